// Puzzles drawn on the GL device (SDL's offscreen driver), pixels read
// back: a refused log blinks red, and the axe puzzle leaves the depth test
// as the scene had it for the next frame.
#include <gtest/gtest.h>

#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Levels/ObjectEntry.h"
#include "Levels/Puzzles/Level_17_MG_05.h"
#include "Levels/Puzzles/Level_22_MG_06.h"
#include "puzzles/PuzzleFixtures.h"
#include "puzzles/PuzzleHarness.h"
#include "support/CoreSupport.h"

using namespace puzzletest;

namespace {

class PuzzleGL : public CPuzzleGLTest {
 protected:
  void SetUp() override {
    CPuzzleGLTest::SetUp();
    if (!IsSkipped()) testsupport::SetupGameCamera(*CPuzzleHarness::Core());
  }
  static zuzorev::CRenderSystem& Render() { return *CPuzzleHarness::Core()->GetRender(); }
  // The colour at a scene point (x, z).
  static uint32_t Pixel(float x, float z) {
    uint32_t argb = 0;
    EXPECT_TRUE(Render().ReadVirtualPixel(x + 512.0f, 384.0f - z, argb));
    return argb;
  }
  static int Red(uint32_t argb) { return static_cast<int>((argb >> 16) & 255u); }
  static int Green(uint32_t argb) { return static_cast<int>((argb >> 8) & 255u); }
  // One frame of the scene entry drawn by its class.
  static void DrawEntry(CBaseLevel& scene, const wchar_t* name) {
    Render().Clear();
    Render().Begin();
    scene.RenderObject(scene.GetEntry(scene.GetObjectIndex(name)));
  }
  CPuzzleHarness h;
};

}  // namespace

TEST_F(PuzzleGL, ARefusedLogBlinksRed) {
  auto* logs = dynamic_cast<CLevel_17_MG_05*>(h.Load(L"Back_17_MG5.xml", LogShapes()));
  ASSERT_NE(logs, nullptr);
  const SLogBox& log = logs->GetRecords()[0];
  h.Click(log.positionX, log.positionZ);
  ASSERT_TRUE(logs->IsHolding());
  const float x = log.positionX, z = log.positionZ;
  DrawEntry(*logs, L"S_Small_01");
  const uint32_t plain = Pixel(x, z);
  Render().End();
  EXPECT_EQ(Red(plain), Green(plain)) << "no tint before a refusal";
  // Dropped deep into the next log: refused, the log blinks.
  const SLogBox& next = logs->GetRecords()[1];
  h.Hover(next.positionX, next.positionZ);
  h.Click(next.positionX, next.positionZ);
  ASSERT_GT(log.blinkTime, 0.0f);
  DrawEntry(*logs, L"S_Small_01");
  const uint32_t blink = Pixel(log.positionX, log.positionZ);
  Render().End();
  // The red tint takes green and blue out of the white log and keeps its red.
  EXPECT_LT(Green(blink), Green(plain) - 30) << std::hex << blink;
  EXPECT_LT(static_cast<int>(blink & 255u), static_cast<int>(plain & 255u) - 30) << std::hex << blink;
  EXPECT_GE(Red(blink), Red(plain) - 8) << std::hex << blink;
}

TEST_F(PuzzleGL, AfterTheAxeFrameAnObjectBehindAnotherStaysHidden) {
  std::vector<SShape> shapes = AxeShapes();
  shapes.push_back({L"S_Near", L"", 380, 300, 460, 360, 20});
  shapes.push_back({L"S_Far", L"", 400, 310, 480, 370, -20});
  CBaseLevel* scene = h.Load(L"Back_22_MG6.xml", shapes);
  ASSERT_NE(dynamic_cast<CLevel_22_MG_06*>(scene), nullptr);
  auto* nearObject = dynamic_cast<rovovoz::CStaticObject3D*>(scene->GetObject(L"S_Near"));
  auto* farObject = dynamic_cast<rovovoz::CStaticObject3D*>(scene->GetObject(L"S_Far"));
  ASSERT_TRUE(nearObject && farObject);
  // The scene draws with the depth test on; the puzzle draws its frame.
  Render().SetZEnable(1);
  DrawEntry(*scene, L"S_Back_22_MG6");
  Render().End();
  // The next frame: the near object, then the far one in red behind it.
  Render().Clear();
  Render().Begin();
  nearObject->Render();
  farObject->RenderShadow(0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f);
  const uint32_t overlap = Pixel(430.0f, 340.0f);
  const uint32_t farOnly = Pixel(470.0f, 365.0f);
  Render().End();
  Render().SetZEnable(0);
  EXPECT_GT(Red(farOnly), Green(farOnly) + 100) << "the far object draws where nothing hides it";
  EXPECT_EQ(Red(overlap), Green(overlap)) << "and stays hidden behind the near one: " << std::hex << overlap;
}

