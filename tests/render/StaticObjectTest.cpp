/*
 * Tests a static 3D object drawn through a headless render device. They cover loading one named
 * object or a whole model file and where it lands, and its world box under scale, rotation and a
 * world matrix. They also check the draw records that each render mode leaves, texture cropping,
 * copies, embedded geometry and lighting. The fixture builds a headless core, loads the render
 * settings and begins a frame, so each Render call appends a record to GetFrameDraws and the
 * device keeps the last vertex list. A last test checks that the game core builds its subsystems
 * and sets the interface factors for its window.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/rovovoz/Core.h"
#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/GameSoundSystem.h"
#include "Engine/rovovoz/GameLight.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/zormath/Transform.h"
#include "Engine/zuzorev/DeviceHeadless.h"
#include "render/RenderTestSupport.h"
#include "support/CoreSupport.h"

namespace {

using rovovoz::CStaticObject3D;

class StaticObjects : public ::testing::Test {
 protected:
  // Settings must be loaded and Begin called before any test draws, since every test reads
  // GetFrameDraws right after rendering.
  StaticObjects() : core(zuzorev::EDeviceKind::Headless), render(core.Render()) {
    render.GetRenderSetingsManager()->LoadSetingsFromXml(L"BaseSetings.xml", 1);
    render.Begin();
  }
  const std::vector<zuzorev::SVertex>& LastVertices() {
    // The cast holds because the core is built with the Headless device kind; another kind would
    // give a null pointer here.
    return dynamic_cast<zuzorev::CDeviceHeadless*>(render.GetDevice())->LastVertices();
  }
  rendertest::Core core;
  zuzorev::CRenderSystem& render;
};

TEST_F(StaticObjects, LoadModelPlacesTheObjectWhereTheFileDoes) {
  CStaticObject3D key(core.Get()), sign(core.Get()), none(core.Get());
  ASSERT_EQ(key.LoadModel(L"Back_1.zorm", L"S_Key", 8, 0), 1);
  ASSERT_EQ(sign.LoadModel(L"Back_1.zorm", std::wstring(L"S_Sign"), 0x0B, 0), 1);
  EXPECT_TRUE(key.GetPosition3D() == zormath::Vec3f(-44, 40, 46));     // the middle of its box
  EXPECT_TRUE(sign.GetPosition3D() == zormath::Vec3f(-272, 15, 256));  // its pivot line, on its top edge
  // A name absent from the file, a missing file and a null core each make LoadModel return 0, and
  // a coreless object's Render also returns 0.
  EXPECT_EQ(none.LoadModel(L"Back_1.zorm", L"S_Nothing", 8, 0), 0);
  EXPECT_EQ(none.LoadModel(L"Nothing.zorm", L"S_Key", 8, 0), 0);
  CStaticObject3D coreless(nullptr);
  EXPECT_EQ(coreless.LoadModel(L"Back_1.zorm", L"S_Key", 8, 0), 0);
  EXPECT_EQ(coreless.Render(), 0);

  // Moved and brought back.
  key.SetPosition3D(0, 0, 0);
  // LoadTransformForMesh puts back the position from the file and an identity orientation, undoing
  // both the move and the turn.
  key.SetAngleAxisY(1.0f);
  key.LoadTransformForMesh();
  EXPECT_TRUE(key.GetPosition3D() == zormath::Vec3f(-44, 40, 46));
  EXPECT_TRUE(key.GetOrientationMatrix3D() == zormath::Mat4f::Identity());
}

TEST_F(StaticObjects, WholeFileLoadsAsOneObject) {
  CStaticObject3D border(core.Get());
  // A null object name loads the whole file as one object; its mesh holds both of the file's
  // parts.
  ASSERT_EQ(border.LoadModel(L"obrezka_screen.zorm", nullptr, 15, 0), 1);
  EXPECT_EQ(border.GetMesh()->GetPartCount(), 2);
  border.SetPosition3D(0, 490, 0);
  zuzorev::SAABBox box = border.GetAABBox(1);
  EXPECT_FLOAT_EQ(box.Min.x, -1312.0f);
  EXPECT_FLOAT_EQ(box.Max.x, 1312.0f);
  // The box's lowest y equals the y just set, so the box's bottom sits at the object's position.
  EXPECT_FLOAT_EQ(box.Min.y, 490.0f);
}

TEST_F(StaticObjects, WorldBoxFollowsScaleRotationAndWorld) {
  CStaticObject3D key(core.Get());
  ASSERT_EQ(key.LoadModel(L"Back_1.zorm", L"S_Key", 8, 0), 1);
  zuzorev::SAABBox box = key.GetAABBox(1);
  // Centre x -44 minus a half-width of 64 gives -108, and centre z 46 plus a half-depth of 32
  // gives 78.
  EXPECT_FLOAT_EQ(box.Min.x, -108.0f);
  EXPECT_FLOAT_EQ(box.Max.z, 78.0f);
  key.SetScale(2, 1, 0.5f);
  key.SetWorldMatrix3D(zormath::MatrixTranslation(100, 0, 0));
  box = key.GetAABBox(1);
  // Scale 2 doubles the half-width to 128 and translation adds 100: -44 - 128 + 100 = -72; scale
  // 0.5 halves the half-depth to 16: 46 + 16 = 62.
  EXPECT_FLOAT_EQ(box.Min.x, -44.0f - 128.0f + 100.0f);
  EXPECT_FLOAT_EQ(box.Max.z, 46.0f + 16.0f);
  key.SetScale(1, 1, 1);
  key.SetAngleAxisY(static_cast<float>(M_PI / 2));
  box = key.GetAABBox(1);
  // Unscaled, the box is 128 wide in x and 64 deep in z, and a quarter turn swaps the two extents.
  EXPECT_NEAR(box.Max.x - box.Min.x, 64.0f, 1e-3f);  // turned a quarter: width and height swap
  EXPECT_NEAR(box.Max.z - box.Min.z, 128.0f, 1e-3f);
}

TEST_F(StaticObjects, DrawingModesReachTheRenderSystem) {
  CStaticObject3D key(core.Get());
  ASSERT_EQ(key.LoadModel(L"Back_1.zorm", L"S_Key", 8, 0), 1);
  key.SetAlpha(0.4f);
  key.Render();
  auto draw = render.GetFrameDraws().back();
  EXPECT_FLOAT_EQ(draw.color[3], 0.4f);
  EXPECT_EQ(draw.blend, zuzorev::EBlend::Alpha);

  key.RenderAsOverlay(0.5f);
  draw = render.GetFrameDraws().back();
  EXPECT_EQ(draw.blend, zuzorev::EBlend::Add);
  EXPECT_FALSE(draw.depthTest);
  // The overlay factor multiplies the object's own alpha: 0.5 times 0.4 gives 0.2.
  EXPECT_FLOAT_EQ(draw.color[3], 0.2f);
  key.RenderAsOverlayZ(1.0f);
  EXPECT_TRUE(render.GetFrameDraws().back().depthTest);

  key.SetAlpha(1.0f);
  key.RenderShadow(16, 16, 0.75f);
  draw = render.GetFrameDraws().back();
  EXPECT_TRUE(draw.flat);
  // Down-right on the screen: +x and -z in the scene.
  EXPECT_FLOAT_EQ(draw.world(3, 0), -44.0f + 16.0f);
  EXPECT_FLOAT_EQ(draw.world(3, 2), 46.0f - 16.0f);

  const size_t before = render.GetFrameDraws().size();
  // Hidden, Render and RenderAsOverlay add no record; RenderAlways draws regardless of visibility.
  key.SetVisible(0);
  key.Render();
  key.RenderAsOverlay(1.0f);
  EXPECT_EQ(render.GetFrameDraws().size(), before);
  key.RenderAlways();
  EXPECT_EQ(render.GetFrameDraws().size(), before + 1);

  // The current material instead of the model's: a red pulse.
  zuzorev::SMaterial red;
  red.Diffuse = {1, 0, 0, 0.3f};
  red.Ambient = {1, 0, 0, 0};
  render.SetMaterial(red);
  key.SetVisible(1);
  // The green channel 0 and the alpha 0.3 in the record come from the red material's diffuse, not
  // from the model.
  key.RenderEx(1, 1, 0, 1);
  draw = render.GetFrameDraws().back();
  EXPECT_FLOAT_EQ(draw.color[1], 0.0f);
  EXPECT_FLOAT_EQ(draw.color[3], 0.3f);
}

TEST_F(StaticObjects, TruncatedTextureIsCroppedNotSqueezed) {
  CStaticObject3D bar(core.Get());
  ASSERT_EQ(bar.LoadModel(L"LHT60_MM.ZORM", L"Alpha_loader_shkala", 0x0B, 0), 1);
  zormath::Vec3f p = bar.GetPosition3D();
  bar.SetPosition3D(p.x, p.y, p.z - 895.0f);
  auto uRange = [&] {
    float lo = 1e9f, hi = -1e9f;
    for (const auto& v : LastVertices()) {
      lo = std::min(lo, v.u);
      hi = std::max(hi, v.u);
    }
    return std::pair{lo, hi};
  };
  // Scaled to a quarter in x, Render still maps u from 0, so the whole picture is squeezed in;
  // RenderTruncateTexture keeps u 0.75 to 1.
  bar.SetScaleX(0.25f);
  bar.Render();
  EXPECT_FLOAT_EQ(uRange().first, 0.0f);  // squeezed: the whole picture
  bar.RenderTruncateTexture();
  // The mask shrinks toward its right end: only the right quarter shows.
  EXPECT_NEAR(uRange().first, 0.75f, 1e-5f);
  EXPECT_NEAR(uRange().second, 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(render.GetFrameDraws().back().world(3, 2), -250.0f);
}

TEST_F(StaticObjects, CopiesAreIndependent) {
  CStaticObject3D key(core.Get());
  ASSERT_EQ(key.LoadModel(L"Back_1.zorm", L"S_Key", 8, 0), 1);
  // The copy's mesh alpha and position change without touching the original, and releasing the
  // original leaves the copy's texture loaded.
  CStaticObject3D copy(key);
  copy.GetMesh()->SetAlphaAll(0.1f);
  copy.SetPosition3D(0, 0, 0);
  EXPECT_FLOAT_EQ(key.GetMesh()->GetAlphaAll(), 1.0f);
  EXPECT_TRUE(key.GetPosition3D() == zormath::Vec3f(-44, 40, 46));
  key.Release(1);
  EXPECT_FALSE(key.IsLoaded());
  ASSERT_TRUE(copy.IsLoaded());
  EXPECT_TRUE(copy.GetMesh()->GetTexture(0, 0)->IsLoaded());
}

TEST_F(StaticObjects, EmbeddedGeometryMovesTheModelInsideIt) {
  CStaticObject3D key(core.Get());
  ASSERT_EQ(key.LoadModel(L"Back_1.zorm", L"S_Key", 8, 0), 1);
  // The geometry's y of 7 adds to the model's y of 40, giving the drawn y of 47.
  key.GetGeometry()->SetPositionY3D(7);
  key.Render();
  EXPECT_FLOAT_EQ(render.GetFrameDraws().back().world(3, 1), 47.0f);
}

TEST_F(StaticObjects, LightAndAmbientColourTheMaterial) {
  CStaticObject3D key(core.Get());
  ASSERT_EQ(key.LoadModel(L"Back_1.zorm", L"S_Key", 8, 0), 1);
  rovovoz::CGameLight light(core.Get());
  light.Init(L"Light");
  light.SetType(3);
  // With the light's diffuse at 0.5 the red channel is 0.5; once the light is disabled it falls to
  // the key's ambient of 0.
  light.SetDiffuse(0.5f, 0.5f, 0.5f, 1);
  light.Enable(1);
  key.Render();
  EXPECT_FLOAT_EQ(render.GetFrameDraws().back().color[0], 0.5f);
  light.Enable(0);
  key.Render();
  EXPECT_FLOAT_EQ(render.GetFrameDraws().back().color[0], 0.0f);  // the key's ambient is 0
}

TEST(GameCore, MakesTheSubsystemsAndTheInterfaceFactors) {
  // The device kind must be set before CGameCore is built, since the core creates its render
  // system in its constructor.
  zuzorev::SetDeviceKind(zuzorev::EDeviceKind::Headless);
  auto core = std::make_unique<rovovoz::CGameCore>();
  ASSERT_NE(core->GetWindow(), nullptr);
  ASSERT_NE(core->GetInput(), nullptr);
  ASSERT_NE(core->GetRender(), nullptr);
  ASSERT_NE(core->GetTextManager(), nullptr);
  ASSERT_NE(core->GetScript(), nullptr);
  // The global file system is the core's own while the core lives, and it is null again after
  // reset.
  EXPECT_EQ(zorfile::GetFileSystem(), core->GetFileSystem());
  ASSERT_NE(core->GetSound(), nullptr);
  ASSERT_NE(core->GetVideoPlayer(), nullptr);
  ASSERT_NE(core->GetCore(), nullptr);
  EXPECT_EQ(core->GetSound()->GetDevice(), core->GetCore()->GetSound());

  core->GetWindow()->SetDesktopSize(4000, 3000);
  int full = 0;
  // With a 2048 x 1536 window, both interface factors below come out as 2.0.
  ASSERT_GE(core->GetWindow()->Init(L"t", L"t", 101, 2048, 1536, full, nullptr, nullptr), 0);
  zuzorev::SDevInitParams params;
  ASSERT_GE(core->GetRender()->Init(core->GetWindow(), params), 0);
  rovovoz::CalculateInterfaceKoef(core.get());
  EXPECT_FLOAT_EQ(rovovoz::GetKW(), 2.0f);
  EXPECT_FLOAT_EQ(rovovoz::GetKH(), 2.0f);

  // Regaining focus ends a lost device.
  core->GetRender()->mDeviceLost = 1;
  // The focus event is fed through the window, and the render system clears its lost flag in
  // response.
  testsupport::Feed(*core->GetWindow(), {zuzorev::SInputEvent::Of(zuzorev::EInputEvent::FocusGained)});
  EXPECT_EQ(core->GetRender()->IsDeviceLost(), 0);

  // Destroying the core must clear the global file system pointer, which the next line checks.
  core.reset();
  EXPECT_EQ(zorfile::GetFileSystem(), nullptr);
}

}  // namespace
