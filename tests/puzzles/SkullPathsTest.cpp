// The skull paths through the harness: the clicks that solve it, a blocked
// skull, no click while a skull travels, the travel's time, and paths that
// did not load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Levels/Puzzles/Level_20_MG_09.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "MiniGame/PathMover.h"
#include "puzzles/PuzzleFixtures.h"
#include "puzzles/PuzzleHarness.h"

using namespace puzzletest;

namespace {

using Skulls = CLevel_20_MG_09;
const std::wstring kSkullPathsEnd = L"action:a_pre_WinMG09";
const std::wstring kMoved = L"sound:Cherep_peredvinulsya";
const std::wstring kNoWay = L"sound:Cherepu_nekuda_dvigatsya";
const std::wstring kDontMove = L"action:a_dont_move";

class SkullPaths : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CPuzzleHarness::SetUpSuite(); }
  static void TearDownTestSuite() { CPuzzleHarness::TearDownSuite(); }
  void SetUp() override { Enter(); }
  // As the chapter attaches the scene and starts the puzzle.
  void Enter() {
    skulls = dynamic_cast<Skulls*>(h.Load(L"Back_20_MG9.xml", SkullShapes()));
    ASSERT_NE(skulls, nullptr);
    skulls->LoadBack(nullptr, nullptr);
    h.Action(L"a_back_start");
    h.Action(L"a_startMG09");
    h.ClearEvents();
  }
  void PressPlace(int p, float dt = CPuzzleHarness::kDt) {
    h.Press(SkullPlaceX(p), SkullPlaceZ(p), 0, dt);
    h.Release(SkullPlaceX(p), SkullPlaceZ(p), 0, dt);
  }
  bool Moving() const {
    for (int p = 0; p < 4; ++p)
      if (skulls->GetPlace(p).movingOwn || skulls->GetPlace(p).movingSecond) return true;
    return false;
  }
  // Frames until the travelling skull has arrived; the number of frames run.
  int Travel(float dt = CPuzzleHarness::kDt, bool withCursor = true) {
    int frames = 0;
    while (Moving() && frames < 300) h.Frame(dt, withCursor), ++frames;
    h.Frame(dt, withCursor);  // the frame that sees no skull moving
    return frames;
  }
  // The paths file changed: read it anew, enter and start again.
  void Reload() {
    CPuzzleHarness::Core()->GetRender()->Models().Clear();
    skulls->LoadBack(nullptr, nullptr);
    h.Action(L"a_back_start");
    h.Action(L"a_startMG09");
    h.ClearEvents();
  }
  int SkullsAt() const {  // the skulls on places 0..3 as digits
    int digits = 0;
    for (int p = 0; p < 4; ++p) digits = digits * 10 + skulls->GetPlace(p).skull;
    return digits;
  }

  CPuzzleHarness h;
  Skulls* skulls = nullptr;
};

}  // namespace

TEST_F(SkullPaths, ScriptedClicksBringSilverGoldAndCopperHomeAndWinOnce) {
  EXPECT_EQ(SkullsAt(), 2013);
  EXPECT_EQ(h.CursorImages().size(), 0u);
  // Copper 3 -> 1, gold 0 -> 3, silver 2 -> 0, copper 1 -> 2, gold 3 -> 1:
  // every one forward on the path its place owns.
  const struct {
    int place;
    int after;
  } steps[] = {{3, 2310}, {0, 312}, {2, 1302}, {1, 1032}, {3, 1230}};
  for (const auto& step : steps) {
    PressPlace(step.place);
    EXPECT_TRUE(skulls->GetPlace(step.place).movingOwn);
    EXPECT_EQ(h.CursorImages().front(), L"cur_vzat") << "image number 2 over a skull";
    Travel();
    EXPECT_EQ(SkullsAt(), step.after);
  }
  EXPECT_EQ(h.Count(kMoved), 5);
  EXPECT_EQ(h.Count(kSkullPathsEnd), 1);
  EXPECT_FALSE(skulls->IsRunning());
  // Each skull stands where its place's trigger lies.
  for (int id = 1; id <= 3; ++id) {
    const zormath::Vec3f at = skulls->GetSkull(id)->GetPosition3D();
    EXPECT_NEAR(at.x, SkullPlaceX(id - 1), 1e-3f);
    EXPECT_NEAR(at.z, SkullPlaceZ(id - 1), 1e-3f);
  }
  // Nothing more: no click, no second end, and "a_skip" does nothing.
  PressPlace(0);
  h.Action(L"a_skip");
  h.Frames(10);
  EXPECT_EQ(h.Count(kSkullPathsEnd), 1);
  EXPECT_EQ(SkullsAt(), 1230);
}

TEST_F(SkullPaths, ABlockedSkullPlaysTheNoWaySoundOncePerPress) {
  // Gold on place 0: copper on 3 ahead, silver on 2 behind.
  PressPlace(0);
  EXPECT_EQ(h.Count(kNoWay), 1);
  EXPECT_EQ(h.Count(kDontMove), 1);
  h.Press(SkullPlaceX(0), SkullPlaceZ(0));
  h.Frames(5);  // held: no new press
  h.Release(SkullPlaceX(0), SkullPlaceZ(0));
  EXPECT_EQ(h.Count(kNoWay), 2);
  EXPECT_EQ(h.Count(kDontMove), 2);
  EXPECT_EQ(h.Count(kMoved), 0);
  EXPECT_EQ(SkullsAt(), 2013);
  // Silver on place 2: gold ahead on 0, place 1 behind is free: backward.
  PressPlace(2);
  EXPECT_TRUE(skulls->GetPlace(2).movingSecond);
  EXPECT_EQ(skulls->GetPlace(2).second->GetState(), CPathMover::kBackward);
  Travel();
  EXPECT_EQ(SkullsAt(), 2103);
}

TEST_F(SkullPaths, NoClickWhileASkullTravelsWhichTakesTheTimeOfItsSegments) {
  // Copper's path 4 has four segments; a quarter of a segment a frame.
  const float dt = Skulls::kSegmentTime / 4.0f;
  PressPlace(3, dt);
  ASSERT_EQ(skulls->GetTravelling(), 3);
  PressPlace(2, dt);  // silver could go to place 1 once copper is there: not now
  PressPlace(0, dt);
  EXPECT_EQ(h.Count(kMoved), 1);
  EXPECT_EQ(h.Count(kNoWay), 0);
  // Without a cursor the skull goes on.
  const int frames = 6 + Travel(dt, false);
  EXPECT_EQ(frames, 4 * 4 + 1) << "four segments of four frames, then the arrival";
  EXPECT_EQ(SkullsAt(), 2310);
}

TEST_F(SkullPaths, APathThatDidNotLoadIsNeverTaken) {
  namespace fs = std::filesystem;
  const fs::path paths = CPuzzleHarness::DataDir() / "Models" / "Back_20_MG9.ZORP";
  // Only path 2 in the file: copper's own path 4 is missing, so copper
  // cannot go forward and gold blocks its way back; silver still goes back
  // to place 1 on path 2.
  std::ofstream(paths) << "o P_Pyt_02\nv 150 0 -100\nv -150 0 -100\nl 1 2\n";
  testsupport::LogCapture log;
  Reload();
  EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Error, L"Load P_Pyt_04 from Back_20_MG9.ZORP"));
  PressPlace(3);
  EXPECT_EQ(h.Count(kNoWay), 1);
  EXPECT_EQ(SkullsAt(), 2013);
  PressPlace(2);
  Travel();
  EXPECT_EQ(SkullsAt(), 2103);
  // Silver on 1: forward to 2 on path 2; path 4 behind it is missing too.
  PressPlace(1);
  Travel();
  EXPECT_EQ(SkullsAt(), 2013);

  // No path file at all: every press gets the no-way sound.
  fs::remove(paths);
  Reload();
  for (int p : {0, 2, 3}) PressPlace(p);
  h.Frames(10);
  EXPECT_EQ(h.Count(kNoWay), 3);
  EXPECT_EQ(h.Count(kMoved), 0);
  EXPECT_EQ(SkullsAt(), 2013);
  SkullShapes();  // the paths back for the tests that follow
  CPuzzleHarness::Core()->GetRender()->Models().Clear();
}

TEST_F(SkullPaths, ATravellingSkullLeavesTheSceneIdleForTheHintButton) {
  // The skulls' own idle flag answers for the skulls only; the scene's
  // IsIdle, which gates the hint button, stays about its mode queue.
  PressPlace(3);
  ASSERT_TRUE(Moving());
  EXPECT_FALSE(skulls->AreSkullsIdle());
  const CBaseBack& scene = *skulls;
  EXPECT_TRUE(scene.IsIdle());
  Travel();
  EXPECT_TRUE(skulls->AreSkullsIdle());
  EXPECT_TRUE(scene.IsIdle());
}
