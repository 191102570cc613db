// The log pile through the harness: fixed steps from stored time, the fall
// onto an obstacle, the placement test, the knock armed by the first
// pick-up, a carried log freezing the rest, and the skip.
#include <gtest/gtest.h>

#include "Levels/Puzzles/Level_17_MG_05.h"
#include "puzzles/PuzzleFixtures.h"
#include "puzzles/PuzzleHarness.h"

using namespace puzzletest;

namespace {

const std::wstring kLogsEnd = L"action:a_end_minigame_b17mg5";
const std::wstring kKnock = L"sound:Brevno_ostanovilos";
constexpr int kFloor = 18;  // "T_01" follows the eighteen logs

class Logs : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CPuzzleHarness::SetUpSuite(); }
  static void TearDownTestSuite() { CPuzzleHarness::TearDownSuite(); }
  void SetUp() override {
    logs = dynamic_cast<CLevel_17_MG_05*>(h.Load(L"Back_17_MG5.xml", LogShapes()));
    ASSERT_NE(logs, nullptr);
  }
  const SLogBox& Log(int i) const { return logs->GetRecords()[static_cast<size_t>(i)]; }
  // Clicks the middle of a log: it is picked up.
  void TakeLog(int i) { h.Click(Log(i).positionX, Log(i).positionZ); }
  CPuzzleHarness h;
  CLevel_17_MG_05* logs = nullptr;
};

}  // namespace

TEST_F(Logs, TheRecordsFollowTheListOrder) {
  ASSERT_EQ(logs->GetRecords().size(), 40u);
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(Log(i).index, i);
    EXPECT_EQ(Log(i).movable, i < 18 ? 1 : 0);
    EXPECT_EQ(Log(i).model == nullptr, i >= 18);
  }
  EXPECT_FLOAT_EQ(Log(7).positionX, LogX(7)) << "placed where its trigger lies";
  EXPECT_FLOAT_EQ(Log(7).right - Log(7).left, LogWidth(7));
  EXPECT_FLOAT_EQ(Log(kFloor).top, kLogFloorZ);
}

TEST_F(Logs, FramesRunWholeStepsAndKeepTheRest) {
  logs->PlaceRecord(0, 0.0f, 200.0f);  // free in the air
  h.Frame(0.05f);
  EXPECT_FLOAT_EQ(Log(0).velocityZ, -62.5f) << "ten steps of 6.25";
  h.Frame(0.004f);
  EXPECT_FLOAT_EQ(Log(0).velocityZ, -62.5f) << "no step in 0.004 s";
  EXPECT_NEAR(logs->Physics().GetStoredTime(), 0.004f, 1e-6);
  h.Frame(0.001f);
  EXPECT_FLOAT_EQ(Log(0).velocityZ, -68.75f) << "the kept time makes the next step";
  // A new board keeps the stored time.
  h.Frame(0.003f);
  h.Action(L"a_back_start");
  EXPECT_NEAR(logs->Physics().GetStoredTime(), 0.003f, 1e-6);
}

TEST_F(Logs, AReleasedLogFallsAndStopsOnAnObstacle) {
  logs->PlaceRecord(0, 450.0f, 100.0f);  // over bare floor
  for (int step = 1; step <= 3; ++step) {
    h.Frame(CLogPhysics::kStep);
    EXPECT_FLOAT_EQ(Log(0).velocityZ, -6.25f * static_cast<float>(step));
  }
  h.Frames(100, 0.05f);
  EXPECT_NEAR(Log(0).positionZ, kLogFloorZ + kLogHeight * 0.5f, 0.05f) << "resting on the floor";
  EXPECT_FLOAT_EQ(Log(0).velocityZ, 0.0f);
  EXPECT_TRUE(logs->Physics().HasKnownContact(kFloor, 0));
  // The speed never passes the clamp on a long fall.
  logs->PlaceRecord(0, 450.0f, 20000.0f);
  h.Frames(20, 0.05f);
  EXPECT_FLOAT_EQ(Log(0).velocityZ, -1000.0f);
}

TEST_F(Logs, CanPlaceRefusesDeepOverlapsAndAcceptsWhatThePushOutFrees) {
  struct SCase {
    const char* name;
    float x, z;    // the held small log 0, against small log 1 at (0, 200)
    float thirdX;  // small log 2 at (thirdX, 200)
    bool placed;
  };
  const SCase cases[] = {
      {"overlap beyond 10 on both axes", 5, 205, 300, false},
      {"5 along x is pushed out", 35, 200, 300, true},
      {"the push-out lands in a third log", 35, 200, 78, false},
      {"equal penetrations give no push-out", 34, 214, 78, true},  // where an x push-out would land
      {"apart", 100, 200, 300, true},
      {"deep in the floor", 0, kLogFloorZ - 10, 300, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    logs->PlaceRecord(1, 0, 200);
    logs->PlaceRecord(2, c.thirdX, 200);
    logs->PlaceRecord(0, c.x, c.z);
    EXPECT_EQ(logs->Physics().CanPlace(0), c.placed);
    EXPECT_FLOAT_EQ(Log(0).positionX, c.x) << "the test never moves the log";
  }
  EXPECT_FALSE(logs->Physics().CanPlace(40));
  EXPECT_FALSE(logs->Physics().CanPlace(-1));
}

TEST_F(Logs, TheKnockSoundsOnlyAfterTheFirstPickUp) {
  logs->PlaceRecord(3, 100.0f, 0.0f);
  h.Frames(40, 0.05f);
  EXPECT_EQ(h.Count(kKnock), 0) << "a fall before any pick-up is silent";
  EXPECT_FALSE(logs->Physics().IsSoundArmed());
  TakeLog(3);
  EXPECT_EQ(h.Count(L"sound:Berem_brevno"), 1);
  ASSERT_TRUE(logs->IsHolding());
  EXPECT_FALSE(logs->Physics().HasKnownContact(3, kFloor)) << "the picked log forgets its contacts";
  EXPECT_TRUE(logs->Physics().HasKnownContact(4, kFloor)) << "the others keep theirs";
  h.Hover(100.0f, 100.0f);
  h.Click(100.0f, 100.0f);
  ASSERT_FALSE(logs->IsHolding());
  h.Frames(40, 0.05f);
  EXPECT_GE(h.Count(kKnock), 1);
}

TEST_F(Logs, ARefusedDropBlinksAndKeepsTheLog) {
  TakeLog(0);
  ASSERT_TRUE(logs->IsHolding());
  // Onto the next log, deep: refused (the drop is tested where the log
  // was carried to before the click).
  h.Hover(Log(1).positionX, Log(1).positionZ + 5.0f);
  h.Click(Log(1).positionX, Log(1).positionZ + 5.0f);
  EXPECT_TRUE(logs->IsHolding());
  EXPECT_EQ(h.Count(L"sound:Nepravilno_vstavlyaem_brevno"), 1);
  EXPECT_GT(Log(0).blinkTime, 0.0f);
  h.Frames(20, 0.05f);
  EXPECT_FLOAT_EQ(Log(0).blinkTime, 0.0f) << "the blink lasts half a second";
  // Outside the drop area: refused too.
  h.Hover(0.0f, 383.0f);
  h.Click(0.0f, 383.0f);
  EXPECT_TRUE(logs->IsHolding());
  EXPECT_EQ(h.Count(L"sound:Nepravilno_vstavlyaem_brevno"), 2);
}

TEST_F(Logs, WhileALogIsCarriedNoOtherReactsAndThereIsNoWin) {
  TakeLog(0);
  ASSERT_TRUE(logs->IsHolding());
  // Seventeen logs on the floor of the pile, eight to a row.
  for (int i = 1; i < 18; ++i) {
    const int slot = i - 1;
    logs->PlaceRecord(i, -470.0f + 60.0f * static_cast<float>(slot % 8),
                      kLogFloorZ + kLogHeight * (0.5f + static_cast<float>(slot / 8)));
  }
  h.Frames(5, 0.05f);
  const float targetX = -410.0f, targetZ = kLogFloorZ + kLogHeight * 2.5f;
  h.Hover(targetX, targetZ);
  h.Hover(Log(5).positionX, Log(5).positionZ);
  EXPECT_EQ(Log(5).state, SLogBox::kIdle) << "no other log reacts";
  h.Hover(targetX, targetZ);
  h.Frames(10);
  ASSERT_TRUE(CLevel_17_MG_05::InWinArea(Log(0)));
  EXPECT_EQ(h.Count(kLogsEnd), 0) << "no win while a log is carried";
  h.Click(targetX, targetZ);
  ASSERT_FALSE(logs->IsHolding());
  h.Frames(5);
  EXPECT_EQ(h.Count(kLogsEnd), 1);
  EXPECT_TRUE(logs->IsDone());
}

TEST_F(Logs, TheSkipEndsOnTheNextFrameOnce) {
  TakeLog(2);
  h.Action(L"a_skip");
  EXPECT_FALSE(logs->IsHolding());
  EXPECT_FLOAT_EQ(Log(5).positionX, -98.5744f);
  EXPECT_FLOAT_EQ(Log(17).positionZ, -200.8742f);
  EXPECT_EQ(h.Count(kLogsEnd), 0);
  h.Frame();
  EXPECT_EQ(h.Count(kLogsEnd), 1);
  h.Action(L"a_skip");
  h.Frames(3);
  EXPECT_EQ(h.Count(kLogsEnd), 1);
}

TEST_F(Logs, MissingLogsAndTriggersAreLoggedAndTheRestPlays) {
  testsupport::LogCapture log;
  logs = dynamic_cast<CLevel_17_MG_05*>(h.Load(L"Back_17_MG5.xml", LogShapes(false)));
  ASSERT_NE(logs, nullptr);
  EXPECT_GE(log.Texts(zuzorev::ELogLevel::Warning).size(), 3u);
  EXPECT_EQ(Log(17).trigger, nullptr);
  TakeLog(0);
  h.Hover(450.0f, 100.0f);
  h.Click(450.0f, 100.0f);
  h.Frames(20, 0.05f);
  EXPECT_NEAR(Log(0).positionZ, kLogFloorZ + kLogHeight * 0.5f, 0.05f);
  h.Action(L"a_skip");
  h.Frame();
  EXPECT_EQ(h.Count(kLogsEnd), 1);
  EXPECT_TRUE(log.Texts(zuzorev::ELogLevel::Error).empty());
}
