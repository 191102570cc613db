// The two combination locks through their per-frame step with clicks fed
// to the engine's input: digits wrap, one wheel turns per click, a turning
// wheel is left alone, the code opens the lock once, the four-wheel lock
// waits for the coal.
#include <gtest/gtest.h>

#include "Engine/rovovoz/MouseCursor.h"
#include "PlayerRecord.h"
#include "Regions/CloseUps/Region_18_2.h"
#include "Regions/CloseUps/Region_19_3.h"
#include "scenes/CloseUpsSupport.h"

using namespace scenestest;
using puzzletest::CPuzzleHarness;
using puzzletest::SShape;

namespace {

// Wheel i stands at x = 100 i; its down zone below it, its up zone above.
constexpr float kDownZ = -40.0f, kUpZ = 40.0f;
float WheelX(int i) { return 100.0f * static_cast<float>(i); }

std::vector<SShape> LockShapes(const std::vector<std::wstring>& downs, const std::vector<std::wstring>& ups) {
  std::vector<SShape> shapes;
  for (size_t i = 0; i < downs.size(); ++i) {
    const float x = WheelX(static_cast<int>(i));
    shapes.push_back(Model(L"A_cufru_0" + std::to_wstring(i + 1), x - 30, -15, x + 30, 15));
    shapes.push_back(Zone(downs[i], x - 30, kDownZ - 15, x + 30, kDownZ + 15));
    shapes.push_back(Zone(ups[i], x - 30, kUpZ - 15, x + 30, kUpZ + 15));
  }
  return shapes;
}
const std::vector<std::wstring> kDowns3 = {L"T_cufru_01", L"T_cufru_02", L"T_cufru_03"};
const std::vector<std::wstring> kUps3 = {L"T_cufru_01-1", L"T_cufru_02-1", L"T_cufru_03-1"};
const std::vector<std::wstring> kDowns4 = {L"T_cufru1_01", L"T_cufru2_01", L"T_cufru3_01", L"T_cufru4_01"};
const std::vector<std::wstring> kUps4 = {L"T_cufru1_02", L"T_cufru2_02", L"T_cufru3_02", L"T_cufru4_02"};

class DigitLocks : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CPuzzleHarness::SetUpSuite(); }
  static void TearDownTestSuite() { CPuzzleHarness::TearDownSuite(); }
  void SetUp() override { gCurrentPlayer.mEpisodInfo.RemoveObjectTask(L"push", L"B18Ugolek"); }
  void TearDown() override { gCurrentPlayer.mEpisodInfo.RemoveObjectTask(L"push", L"B18Ugolek"); }

  CWatched<CRegion_18_2>* OpenThree() {
    auto* lock = rig.Open<CRegion_18_2>(L"Back_18_reg_2.xml", LockShapes(kDowns3, kUps3));
    lock->OnAction(L"a_b18r2_start", 0);
    return lock;
  }
  CWatched<CRegion_19_3>* OpenFour() {
    return rig.Open<CRegion_19_3>(L"Back_19_reg_3.xml", LockShapes(kDowns4, kUps4));
  }
  // Turns wheel i by count clicks on one of its zones, each turn let finish.
  void Turn(int wheel, int count, bool up) {
    for (int n = 0; n < count; ++n) {
      rig.Click(WheelX(wheel), up ? kUpZ : kDownZ);
      rig.Frames(10);
    }
  }
  CCloseUpRig rig;
};

}  // namespace

TEST_F(DigitLocks, DigitsWrapBetweenNineAndZeroBothWays) {
  struct SCase {
    int downs, ups, shown;
  } const cases[] = {
      {6, 0, 0},  // 6 down to 0
      {7, 0, 9},  // one more down from 0 shows 9
      {0, 3, 9},
      {0, 4, 0},  // up from 9 shows 0
      {7, 1, 0},  // 9 and back up to 0
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.downs << " down, " << c.ups << " up");
    auto* lock = OpenThree();
    Turn(1, c.downs, false);
    Turn(1, c.ups, true);
    EXPECT_EQ(lock->GetWheel(1).mDigit, c.shown);
    EXPECT_EQ(lock->GetWheel(0).mDigit, 6) << "the other wheels stay";
    EXPECT_EQ(lock->GetWheel(2).mDigit, 6);
    // The strip moved a tenth per digit: down scrolls forward, up back.
    EXPECT_NEAR(lock->GetWheel(1).mScroll, 0.1f * static_cast<float>(c.downs - c.ups), 1e-4f);
  }
}

TEST_F(DigitLocks, OneWheelPerClickAndATurningWheelIsPassedOver) {
  // Wheel 1's down zone, wheel 1's up zone and wheel 2's down zone all
  // cover the point (0, 0).
  std::vector<SShape> shapes = LockShapes(kDowns3, kUps3);
  for (SShape& s : shapes) {
    if (s.trigger == L"T_cufru_01" || s.trigger == L"T_cufru_01-1" || s.trigger == L"T_cufru_02")
      s.x0 = -40, s.x1 = 40, s.z0 = -20, s.z1 = 20;
  }
  auto* lock = rig.Open<CRegion_18_2>(L"Back_18_reg_2.xml", shapes);
  lock->OnAction(L"a_b18r2_start", 0);

  rig.Click(0, 0);
  EXPECT_EQ(lock->GetWheel(0).mDigit, 5) << "the first wheel, its down zone first";
  EXPECT_EQ(lock->GetWheel(1).mDigit, 6) << "only one wheel per click";
  EXPECT_GT(lock->GetWheel(0).mProgress, 0.0f);

  // While the first wheel turns a click on the same point goes on to the
  // next zone under it; the first wheel is neither hovered nor turned.
  rig.Click(0, 0);
  EXPECT_EQ(lock->GetWheel(0).mDigit, 5);
  EXPECT_EQ(lock->GetWheel(0).mHovered, 0) << "a turning wheel shows no hover";
  EXPECT_EQ(lock->GetWheel(1).mDigit, 5);
  EXPECT_EQ(lock->GetWheel(1).mHovered, 1);

  // Both turning: the point shows nothing and takes nothing.
  rig.Cursor().SetCursor(L"cur_def", 0);
  rig.Click(0, 0);
  EXPECT_EQ(lock->GetWheel(0).mHovered + lock->GetWheel(1).mHovered + lock->GetWheel(2).mHovered, 0);
  EXPECT_NE(rig.Cursor().GetCursorName(), L"cur_click");
  EXPECT_EQ(lock->GetWheel(0).mDigit, 5);
  EXPECT_EQ(lock->GetWheel(1).mDigit, 5);

  // A turn lasts an eighth of a second, then the wheel is idle again.
  rig.Frames(8);
  EXPECT_FLOAT_EQ(lock->GetWheel(0).mProgress, 0.0f);
  rig.Hover(0, 0);
  EXPECT_EQ(lock->GetWheel(0).mHovered, 1);
  EXPECT_EQ(rig.Cursor().GetCursorName(), L"cur_click");
}

TEST_F(DigitLocks, TheThreeWheelLockOpensOnceOnTheCompletingClickAndThenTakesNothing) {
  auto* lock = rig.Open<CRegion_18_2>(L"Back_18_reg_2.xml", LockShapes(kDowns3, kUps3));
  // Not started by the story: clicks turn nothing.
  rig.Click(WheelX(0), kDownZ);
  rig.Frames(10);
  EXPECT_EQ(lock->GetWheel(0).mDigit, 6);
  lock->OnAction(L"a_b18r2_start", 0);
  EXPECT_FLOAT_EQ(lock->GetFade(), 1.0f);

  Turn(0, 2, false);  // 4
  Turn(1, 4, true);   // 0
  Turn(2, 1, true);   // 7
  EXPECT_TRUE(lock->fired.empty());
  rig.Click(WheelX(2), kUpZ);  // 8: the code is complete
  EXPECT_EQ(lock->Fired(L"a_b18r2_lock_open"), 1) << "fired on the click, before the turn ends";
  EXPECT_GT(lock->GetWheel(2).mProgress, 0.0f);
  EXPECT_TRUE(CRegion_18_2::IsSolved());

  rig.Frames(10);
  Turn(2, 1, true);
  rig.Hover(WheelX(0), kDownZ);
  EXPECT_EQ(lock->Fired(L"a_b18r2_lock_open"), 1) << "once";
  EXPECT_EQ(lock->GetWheel(2).mDigit, 8) << "nothing is handled after solving";
  EXPECT_EQ(lock->GetWheel(0).mHovered, 0);
  // The wheels fade away after solving.
  EXPECT_LT(lock->GetFade(), 1.0f);
  rig.Frames(200);
  EXPECT_FLOAT_EQ(lock->GetFade(), 0.0f);
}

TEST_F(DigitLocks, TheFourWheelLockWaitsForTheCoalAndOpensOnTheFirstFrameAfter) {
  struct SCase {
    uint32_t coal;
  } const cases[] = {{0}, {1}, {2}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.coal);
    gCurrentPlayer.mEpisodInfo.AddObjectTask(L"push", L"B18Ugolek", c.coal);
    auto* lock = OpenFour();
    Turn(0, 1, false);  // 4
    Turn(1, 5, false);  // 0
    Turn(2, 3, true);   // 8
    Turn(3, 3, false);  // 2
    rig.Frames(5);
    EXPECT_TRUE(lock->fired.empty()) << "right digits but the coal is not in";
    EXPECT_FALSE(CRegion_19_3::IsSolved());
    gCurrentPlayer.mEpisodInfo.AddObjectTask(L"push", L"B18Ugolek", 3);
    rig.Frame();
    EXPECT_EQ(lock->Fired(L"a_b19r3_lock_open"), 1);
    rig.Frames(5);
    Turn(3, 1, false);
    EXPECT_EQ(lock->Fired(L"a_b19r3_lock_open"), 1);
    EXPECT_EQ(lock->GetWheel(3).mDigit, 2) << "nothing is handled after solving";
  }
}

TEST_F(DigitLocks, ALockWithoutSomeOfItsObjectsAndZonesPlaysWithTheRest) {
  // Wheel 2's model and both zones of wheel 1 left out: the rest plays,
  // the drawing skips what is missing.
  std::vector<SShape> shapes;
  for (const SShape& s : LockShapes(kDowns3, kUps3))
    if (s.model != L"A_cufru_02" && s.trigger != L"T_cufru_01" && s.trigger != L"T_cufru_01-1") shapes.push_back(s);
  testsupport::LogCapture log;
  auto* lock = rig.Open<CRegion_18_2>(L"Back_18_reg_2.xml", shapes);
  lock->OnAction(L"a_b18r2_start", 0);
  EXPECT_EQ(lock->GetWheel(1).mWheel, nullptr);
  EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Warning,
                           L"Close-up Back_18_reg_2.xml: no object A_cufru_02, the piece is left out."));
  EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Warning,
                           L"Close-up Back_18_reg_2.xml: no trigger T_cufru_01, the piece is left out."));
  EXPECT_EQ(lock->GetWheel(0).mZones[0], nullptr);
  Turn(0, 1, false);
  Turn(1, 2, true);
  Turn(2, 1, false);
  EXPECT_EQ(lock->GetWheel(0).mDigit, 6);
  EXPECT_EQ(lock->GetWheel(1).mDigit, 8) << "a wheel without its model still turns";
  EXPECT_EQ(lock->GetWheel(2).mDigit, 5);
  rig.Region().Render();
  rig.Region().RenderTop();
}
