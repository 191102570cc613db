// Scene rooms drawn on the GL device (SDL's offscreen driver), pixels read
// back: while a train carriage sways its wall moves and the landscape
// behind the window stays; the winch's mask hides the rope behind it; a
// lock wheel shows its digit and leaves the texture unscrolled after it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Engine/rovovoz/GameCore.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Levels/Scenes/Level_16.h"
#include "Levels/Scenes/Level_21.h"
#include "Objects/MaxAnim.h"
#include "PlayerRecord.h"
#include "Regions/CloseUps/Region_19_3.h"
#include "scenes/CloseUpsSupport.h"
#include "scenes/ScenesSupport.h"
#include "support/CoreSupport.h"

using puzzletest::CPuzzleHarness;

namespace {

class ScenesGL : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    CPuzzleHarness::SetUpSuite(zuzorev::EDeviceKind::GL);
    scenestest::CopySceneRooms();
  }
  static void TearDownTestSuite() { CPuzzleHarness::TearDownSuite(); }
  void SetUp() override {
    if (!CPuzzleHarness::DrawsPixels()) GTEST_SKIP() << "no OpenGL context through SDL's offscreen driver";
    testsupport::SetupGameCamera(*CPuzzleHarness::Core());
  }
  static zuzorev::CRenderSystem& Render() { return *CPuzzleHarness::Core()->GetRender(); }
  // The colour at a scene point (x, z), alpha left out.
  static uint32_t Pixel(float x, float z) {
    uint32_t argb = 0;
    EXPECT_TRUE(Render().ReadVirtualPixel(x + 512.0f, 384.0f - z, argb));
    return argb & 0xFFFFFFu;
  }
  // The same colour but for the light's rounding.
  static bool Alike(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16})
      if (std::abs(static_cast<int>((a >> shift) & 255u) - static_cast<int>((b >> shift) & 255u)) > 4) return false;
    return true;
  }
  static void BeginFrame() {
    Render().SetZEnable(0);
    Render().Clear();
    Render().Begin();
  }
  CPuzzleHarness h;
};

}  // namespace

TEST_F(ScenesGL, DuringASwayTheCarriageMovesWhileTheLandscapeStays) {
  auto* train = dynamic_cast<CLevel_16*>(h.LoadScene(L"Back_16.xml"));
  ASSERT_NE(train, nullptr);
  ASSERT_NE(train->GetCamera(), nullptr);
  // A quarter into its swing the camera stands right of and above its rest.
  train->GetCamera()->PlayLoop();
  train->GetCamera()->Update(0.25f, nullptr);
  const zormath::Vec3f swing = train->GetCamera()->GetAnimPosition();
  ASSERT_GT(swing.x, 8.0f);
  ASSERT_GT(swing.z, 6.0f);
  // Points of the window (520 x 300 round (0, 120)): inside its left edge,
  // and either side of where the sky meets the ground (z 150).
  struct SPoint {
    float x, z;
    bool moves;  // the carriage's wall comes over it during the sway
  } points[] = {{-256, 200, true}, {0, 153, false}, {0, 147, false}, {100, -27, true}};
  uint32_t still[std::size(points)], swaying[std::size(points)];
  for (int pass = 0; pass < 2; ++pass) {
    train->SetRideTimer(pass == 0 ? -10.0f : 1.0f);  // no sway, then full sway
    h.Frame(0.0f);
    BeginFrame();
    train->RenderObjects(0);
    for (size_t i = 0; i < std::size(points); ++i) (pass == 0 ? still : swaying)[i] = Pixel(points[i].x, points[i].z);
    Render().End();
  }
  EXPECT_FALSE(Alike(still[1], still[2])) << "sky above, ground below";
  for (size_t i = 0; i < std::size(points); ++i) {
    if (points[i].moves)
      EXPECT_FALSE(Alike(swaying[i], still[i])) << "the wall moved over (" << points[i].x << ", " << points[i].z << ")";
    else
      EXPECT_TRUE(Alike(swaying[i], still[i])) << "the landscape stayed at (" << points[i].x << ", " << points[i].z << ")";
  }
}

TEST_F(ScenesGL, TheWinchsMaskHidesTheRopeBehindIt) {
  auto* winch = dynamic_cast<CLevel_21*>(h.LoadScene(L"Back_21.xml"));
  ASSERT_NE(winch, nullptr);
  // The rope runs from z -80 to 300 at x 0; the mask covers z -100 to 20.
  BeginFrame();
  winch->RenderObjects(0);
  const uint32_t masked = Pixel(0, -40), rope = Pixel(0, 150), wall = Pixel(-200, -40);
  Render().End();
  EXPECT_TRUE(Alike(masked, wall)) << "behind the mask the rope is hidden";
  EXPECT_FALSE(Alike(rope, wall)) << "above the mask the rope shows";
  // The rope drawn on its own, as the scene never does, would cover the mask.
  BeginFrame();
  winch->RenderObjects(0);
  winch->GetObject(L"A_Verevka_03")->Render();
  EXPECT_TRUE(Alike(Pixel(0, -40), rope));
  Render().End();
}

TEST_F(ScenesGL, ALockWheelShowsItsDigitsBandAndTheNextObjectIsNotScrolled) {
  // The sample's four-wheel lock: its wheels carry a strip of the digits,
  // each on its own colour (tools/make_lock_shelf_rooms.py): 5 on
  // 0x28C8C8, 4 on 0xC828C8. Wheel i stands at x = 110 i - 165, its down
  // zone 95 below.
  constexpr float kWheelX[] = {-165.0f, -55.0f};
  constexpr float kDownZ = -95.0f;
  constexpr uint32_t kStripFive = 0x28C8C8u, kStripFour = 0xC828C8u;
  gCurrentPlayer.mEpisodInfo.RemoveObjectTask(L"push", L"B18Ugolek");
  scenestest::CCloseUpRig rig;
  auto* lock = rig.OpenSample<CRegion_19_3>(L"Back_19_reg_3.xml");
  ASSERT_NE(lock->GetWheel(0).mWheel, nullptr);
  lock->SetOpen();
  SObjectEntry& back = lock->GetEntry(lock->GetObjectIndex(L"S_back"));
  const auto drawLock = [&] {
    BeginFrame();
    lock->RenderObject(back);
  };
  drawLock();
  const uint32_t five = Pixel(kWheelX[0], 0);
  EXPECT_TRUE(Alike(five, kStripFive)) << std::hex << five;
  EXPECT_TRUE(Alike(Pixel(kWheelX[1], 0), five)) << "every wheel starts at 5";
  Render().End();

  // Wheel 1 down to 4: its band is another colour; the next wheel is not
  // touched by its scroll.
  rig.Click(kWheelX[0], kDownZ);
  rig.Frames(10);
  ASSERT_EQ(lock->GetWheel(0).mDigit, 4);
  drawLock();
  const uint32_t four = Pixel(kWheelX[0], 0);
  EXPECT_TRUE(Alike(four, kStripFour)) << std::hex << four;
  EXPECT_FALSE(Alike(four, five));
  EXPECT_TRUE(Alike(Pixel(kWheelX[1], 0), five));
  Render().End();
  // Wheel 2 down to 4 too: the same band.
  rig.Click(kWheelX[1], kDownZ);
  rig.Frames(10);
  drawLock();
  EXPECT_TRUE(Alike(Pixel(kWheelX[1], 0), four));
  // Drawn once more on its own after the lock, wheel 1 shows the band its
  // texture coordinates frame: the scroll was put back.
  lock->GetWheel(0).mWheel->Render();
  EXPECT_TRUE(Alike(Pixel(kWheelX[0], 0), five));
  Render().End();
  EXPECT_EQ(Render().GetTextureStageState(0, zuzorev::kTssTextureTransformFlags), 0u);
}
