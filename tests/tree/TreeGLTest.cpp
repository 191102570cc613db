// The lamp, the rays and the tree on the GL device (SDL's offscreen driver,
// Mesa's software GL), pixels read back: the dust over the rays moves
// between two frames, a dark lamp's glow shows its MinAlpha in the scene and
// in 2D, and a pushed twig leaves its place.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "Engine/zuzorev/DeviceSkipUnchanged.h"

#include "Objects/Derevo.h"
#include "Objects/Lampa.h"
#include "Objects/LuchiPil.h"
#include "support/GLSceneSupport.h"
#include "support/PixelSupport.h"
#include "tree/TreeTestSupport.h"

namespace {

using testsupport::ExpectRgb;
using testsupport::Pixel;
using testsupport::SRgb;
using treetest::LoadObject;
using treetest::TreeCore;

using TreeGL = testsupport::GLSceneTest<TreeCore>;

TEST_F(TreeGL, DustOverTheRaysMovesBetweenTwoFrames) {
  // The rays (white, alpha 0.5, added) cover screen x 748 .. 876, y 120 ..
  // 248 at depth 1000 from the camera; the dust's upper half is white, its
  // lower half black, one texture every 128 units up the screen. Half a
  // texture of scroll over the depth is 0.0005.
  auto rays = LoadObject<CLuchiPil>(
      *core, "<Properties NameModel=\"Rays\" TexturePil=\"dust.png\"><Pil su=\"0.0078125\" sv=\"0.0078125\" "
             "Speed=\"0.0005\"/></Properties>");
  rays->Load(3);
  float first = 0.0f;
  for (int frame = 0; frame < 2; ++frame) {
    BeginFrame();
    rays->Render();
    const SRgb p = Pixel(core->Render(), 812, 224);
    core->Render().End();
    EXPECT_NEAR(p.r, p.g, 2.0f);
    if (frame == 0) {
      first = p.r;
      rays->Update(1.0f, nullptr);
    } else {
      EXPECT_NEAR(std::fabs(p.r - first), 128.0f, 8.0f) << "the dust stripe under the point changed";
      EXPECT_NEAR(std::fmin(p.r, first), 128.0f, 8.0f) << "the rays alone where the dust is dark";
    }
  }
}

// The rays and their two dust layers drawn in one pass give exactly the
// pixels of the three passes one by one: random colours and alphas in the
// rays' picture and the dust, a fractional alpha on the rays, and the rays
// drawn three times so the later ones land on a varied screen and run into
// white.
TEST_F(TreeGL, RaysWithDustInOnePassGiveThePixelsOfTheirPasses) {
  auto rays = LoadObject<CLuchiPil>(
      *core, "<Properties NameModel=\"Rays\" TexturePil=\"dust.png\"><Pil su=\"0.011\" sv=\"0.0078125\"/>"
             "<Pil du=\"0.3\" su=\"0.023\" sv=\"0.017\"/></Properties>");
  rays->Load(3);
  rays->SetAlpha(0.68f);
  rays->Update(0.37f, nullptr);
  zuzorev::CRenderSystem& render = core->Render();
  auto* device = dynamic_cast<zuzorev::CSkipUnchangedDevice*>(render.GetDevice());
  ASSERT_NE(device, nullptr);
  std::mt19937 random(34);
  zuzorev::CMesh& mesh = const_cast<zuzorev::CMesh&>(rays->GetMesh());
  for (zuzorev::STextureData* data : {mesh.GetTexture(0, 0)->Data().get(), rays->GetDustTexture().Data().get()}) {
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(render.GetTextureManager()->Decoded(*data));  // not drawn yet
    for (uint32_t& t : data->texels) t = static_cast<uint32_t>(random()) | 0x80000000u;
    render.GetTextureManager()->Upload(*data);
  }
  std::vector<uint32_t> pixels[2];
  for (int onePass = 0; onePass < 2; ++onePass) {
    device->SetAddedRuns(onePass != 0);
    const long long before = device->AddedRuns();
    BeginFrame();
    for (int i = 0; i < 3; ++i) rays->Render();
    ASSERT_TRUE(render.ReadPixels(0, 0, 1024, 768, pixels[onePass]));
    render.End();
    EXPECT_EQ(device->AddedRuns() - before, onePass ? 3 : 0);
  }
  size_t differing = 0, lit = 0, white = 0, first = 0;
  for (size_t p = 0; p < pixels[0].size(); ++p) {
    if (pixels[1][p] != pixels[0][p] && differing++ == 0) first = p;
    lit += (pixels[0][p] & 0xFFFFFFu) != 0;
    white += (pixels[0][p] & 0xFFu) == 0xFFu;
  }
  EXPECT_EQ(differing, 0u) << "the first at " << first % 1024 << "," << first / 1024 << ": " << std::hex
                           << pixels[1][first] << " in one pass against " << pixels[0][first];
  EXPECT_GT(lit, 10000u) << "the rays cover their square";
  EXPECT_GT(white, 100u) << "some sums reach white";
}

TEST_F(TreeGL, DarkLampGlowReadsItsMinAlphaInTheSceneAndIn2D) {
  // The glow: white, screen x 180 .. 244, y 152 .. 216; alpha-blended over black.
  auto lamp = LoadObject<CLampa>(
      *core, "<Properties NameModel=\"Glow\" TimeVis=\"1\" TimeUnVis=\"1\" MinAlpha=\"0.25\" MaxAlpha=\"1\"/>");
  lamp->Load(3);
  for (int mode = 0; mode < 2; ++mode) {
    lamp->SetRender2D(mode);
    BeginFrame();
    lamp->Render();
    ExpectRgb(Pixel(core->Render(), 212, 184), SRgb{64, 64, 64}, mode ? "dark glow in 2D" : "dark glow");
    ExpectRgb(Pixel(core->Render(), 260, 184), SRgb{0, 0, 0}, "beside the glow");
    core->Render().End();
  }
  lamp->Update(1.0f, nullptr);
  BeginFrame();
  lamp->Render();
  ExpectRgb(Pixel(core->Render(), 212, 184), SRgb{255, 255, 255}, "lit glow");
  core->Render().End();
}

TEST_F(TreeGL, PushedTwigLeavesItsPlace) {
  // The twig (green) covers screen x 432 .. 452, y 304 .. 324 at rest.
  auto tree = LoadObject<CDerevo>(
      *core, "<Properties><Korni><Koren NameModel=\"B_Trunk\"><Child NameModel=\"B_Left\" KoefUprugosti=\"0.5\" "
             "SilaUprugosti=\"1\"><Child NameModel=\"B_Twig\"/></Child></Koren></Korni></Properties>");
  tree->Load(3);
  BeginFrame();
  tree->Render();
  ExpectRgb(Pixel(core->Render(), 442, 314), SRgb{0, 255, 0}, "twig at rest");
  core->Render().End();
  tree->PushBranch(L"B_Left", zormath::Vec3f(1, 0, 0), 0.05f, 1.0f);
  for (int i = 0; i < 20; ++i) tree->Update(0.05f, nullptr);
  BeginFrame();
  tree->Render();
  ExpectRgb(Pixel(core->Render(), 442, 314), SRgb{0, 0, 0}, "twig bent away");
  core->Render().End();
}

}  // namespace
