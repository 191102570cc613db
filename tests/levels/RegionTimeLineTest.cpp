// A close-up's opening and closing time line, its result codes and how the
// scene closes it for each, and the attach that keeps a close-up without
// its frame out of the scene.
#include <cmath>

#include "levels/LevelTestSupport.h"

using namespace leveltest;

namespace {

// Members are built in declaration order, so the frame and panel scopes install gRegionForm and
// gGamePanel before the level and the close-up are constructed. The close-up is always the Desk of
// the Hall scene, with episod as its chapter.
class RegionTimeLine : public ::testing::Test {
 protected:
  scenetest::SceneCore core;
  scenetest::FreshPlayer player;
  rovovoz::CGUIForm frame{core.Get(), nullptr};
  GlobalScope<rovovoz::CGUIForm> frameScope{gRegionForm, &frame};
  CRecPanel panel;
  GlobalScope<CGamePanel> panelScope{gGamePanel, &panel};
  CTestLevel level;
  CTestRegion region;
  CRecEpisod episod;

  void SetUp() override {
    ASSERT_TRUE(core.Ok());
    // Work left in the close-up: it does not finish by itself.
    gCurrentPlayer.mEpisodInfo.mBackTasks[L"Hall"].mCounters[L"Desk"] = 1;
    // LoadBack answers 1 when the close-up joins its parent; with a null parent it answers 0 and
    // logs an error, as ACloseUpWithoutParentSaysSo shows.
    ASSERT_EQ(region.LoadBack(&episod, &level), 1);
    level.SetEpisod(&episod);
    level.AddRegion(&region);
  }
  // The view matrix carries the uniform scale in element (0,0) and the x and z offsets in its
  // bottom row, (3,0) and (3,2).
  float Scale() { return region.GetViewMatrix()(0, 0); }
  float X() { return region.GetViewMatrix()(3, 0); }
  float Z() { return region.GetViewMatrix()(3, 2); }
  // The close-up open and idle, as after its opening.
  void OpenFully() {
    // Ten frames of 0.1 s make one second, well past the roughly 0.52 s the opening needs, so the
    // state must have settled on kOpen.
    region.StartBack(1);
    for (int i = 0; i < 10; ++i) region.Update(0.1f, nullptr);
    ASSERT_EQ(region.GetTransitionState(), CBaseRegion::kOpen);
  }
};

}  // namespace

// StartBack only requests the opening: the close-up sits at half size on the click point with
// input off until Update advances it.
TEST_F(RegionTimeLine, OpeningGrowsFromHalfSizeAtTheClickToFullSizeInASixthOfPi) {
  region.StartBack(1);
  EXPECT_EQ(region.GetTransitionState(), CBaseRegion::kOpenRequested);
  EXPECT_FLOAT_EQ(Scale(), 0.5f);
  EXPECT_FALSE(region.IsInputEnabled());
  struct Frame {
    int state;
    float k;
  };
  // 0.1 s frames: phase 0.3, 0.6 ... passes pi/2 on the sixth.
  const Frame frames[] = {{1, std::sin(0.3f)}, {1, std::sin(0.6f)}, {1, std::sin(0.9f)},
                          {1, std::sin(1.2f)}, {1, std::sin(1.5f)}, {0, 1.0f}};
  // The phase grows by 3 per second and k is its sine, clamped to 1 once past pi/2, so the opening
  // lasts pi/6 s. On the third frame k = sin(0.9) ≈ 0.783, giving scale ≈ 0.892, z ≈ 39.2 and
  // frame alpha ≈ 0.783.
  for (const Frame& f : frames) {
    // Update answers 0 while no close has been asked for and tasks remain.
    EXPECT_EQ(region.Update(0.1f, nullptr), 0);
    EXPECT_EQ(region.GetTransitionState(), f.state);
    EXPECT_NEAR(region.GetTransitionValue(), f.k, 1e-5f);
    EXPECT_NEAR(Scale(), 0.5f + 0.5f * f.k, 1e-5f);
    EXPECT_NEAR(Z(), 50.0f * f.k, 1e-4f) << "from the click point (0, 0) to the open place";
    EXPECT_NEAR(frame.GetAlpha(), f.k, 1e-5f);
  }
  EXPECT_TRUE(region.IsInputEnabled());
  // A close is taken only in the open state; CloseIsRefusedWhileOpening shows that both the
  // requested and the opening states refuse it.
  EXPECT_EQ(region.Close(0.0f) == 1, true) << "open: the close is taken";
}

// Close starts the zoom back once and runs the close_region action at once. The delay argument is
// waited out before the close-up shrinks.
TEST_F(RegionTimeLine, ClosingWaitsItsDelayThenShrinksBackToTheClickPoint) {
  OpenFully();
  region.actions.clear();
  EXPECT_EQ(region.Close(1.0f), 1);
  EXPECT_EQ(region.Close(1.0f), 0) << "a second close is refused";
  EXPECT_FALSE(region.IsInputEnabled());
  EXPECT_EQ(region.actions, (std::vector<std::wstring>{L"close_region"}));
  struct Frame {
    bool running;
    float k;  // alpha; the scale is 1.0 - 0.7 * (1 - k)
  };
  // 0.25 s frames: a second of waiting (phase -3 .. 0), then the zoom back.
  const Frame frames[] = {{true, 1.0f},
                          {true, 1.0f},
                          {true, 1.0f},
                          {true, 1.0f},
                          {true, 1.0f - std::sin(0.75f)},
                          {true, 1.0f - std::sin(1.5f)},
                          {false, 0.0f}};
  // The phase starts at minus three times the delay and grows by 3 per second. Frames at -2.25,
  // -1.5, -0.75 and 0 keep k at 1. At 0.75, k = 1 - sin(0.75) ≈ 0.318 and scale ≈ 0.523. At 2.25
  // the zoom is done, with scale 0.3 and z 0.
  for (const Frame& f : frames) {
    EXPECT_EQ(region.UpdateZoomTransition(0.25f, nullptr), f.running);
    EXPECT_NEAR(region.GetTransitionValue(), f.k, 1e-5f);
    EXPECT_NEAR(Scale(), 1.0f - 0.7f * (1.0f - f.k), 1e-5f);
    EXPECT_NEAR(Z(), 50.0f * f.k, 1e-4f);
  }
  // The click point was (0, 0), so x ends where it began.
  EXPECT_NEAR(X(), 0.0f, 1e-6f);
  EXPECT_FALSE(region.UpdateZoomTransition(0.25f, nullptr)) << "done stays done";
}

// While the close-up is still requested or opening, a close gives 0 and does not disturb the
// transition.
TEST_F(RegionTimeLine, CloseIsRefusedWhileOpening) {
  region.StartBack(1);
  EXPECT_EQ(region.Close(0.0f), 0);
  region.Update(0.1f, nullptr);
  EXPECT_EQ(region.Close(0.0f), 0);
  EXPECT_EQ(region.GetTransitionState(), CBaseRegion::kOpening);
}

// A close record of the region target turns par_i1 into a close request, mapping 0 to 1. Once set,
// the request stays set against later records, and the next Update reports it as its result.
TEST_F(RegionTimeLine, ACloseRecordLatchesItsCodeOnce) {
  OpenFully();
  SLogicAction close;
  close.Operation = levelcodes::kOperationClose;
  close.Type = levelcodes::kTargetRegion;
  close.par_i1 = 0;
  region.ExecuteAction(close, 0, 0);
  EXPECT_EQ(region.GetCloseRequest(), 1) << "0 means a plain close";
  close.par_i1 = 3;
  region.ExecuteAction(close, 0, 0);
  EXPECT_EQ(region.GetCloseRequest(), 1);
  EXPECT_EQ(region.Update(0.02f, nullptr), 1);
}

// The done result 3 comes from the scene's counter for this close-up. When the counter is made
// non-zero again, the next Update answers 0, so the counter is read on each update.
TEST_F(RegionTimeLine, WithNothingLeftTheCloseUpReportsItselfDone) {
  gCurrentPlayer.mEpisodInfo.mBackTasks[L"Hall"].mCounters[L"Desk"] = 0;
  OpenFully();
  EXPECT_EQ(region.Update(0.02f, nullptr), 3);
  gCurrentPlayer.mEpisodInfo.mBackTasks[L"Hall"].mCounters[L"Desk"] = 1;
  EXPECT_EQ(region.Update(0.02f, nullptr), 0) << "its counter is not done";
}

// How the scene closes its close-up for each result.
TEST_F(RegionTimeLine, TheSceneClosesItsCloseUpByTheResult) {
  // For results 1 and 3, the scene pushes a closing mode and waits for the zoom back. For result 2
  // it drops the close-up at once, with no mode. Only result 3 deletes the hovered item, named
  // under region/.
  struct Case {
    int result;
    int modeWhileClosing;  // 0: closed at once
    std::vector<std::wstring> deleted;
  };
  const Case cases[] = {{1, kModeRegionClosing, {}}, {2, 0, {}}, {3, kModeRegionDone, {L"region/TR_Desk"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    level.actions.clear();
    episod.deleted.clear();
    level.mModes.clear();
    // The hovered item gives the name of the entry deleted for result 3.
    level.SetHoveredItemForTest(L"TR_Desk");
    ASSERT_EQ(level.OpenRegion(L"Desk", 1, 1, 0), 1);
    level.PushMode(kModeRegionOpen, 0);
    for (int i = 0; i < 10; ++i) level.UpdateRegion(0.1f, nullptr);
    ASSERT_EQ(level.GetOpenRegion(), &region);
    // forcedResult makes the close-up's next Update answer this code. Setting it back to -1 leaves
    // the following updates unforced.
    region.forcedResult = c.result;
    level.UpdateRegion(0.02f, nullptr);
    region.forcedResult = -1;
    if (c.modeWhileClosing == 0) {
      EXPECT_EQ(level.actions, (std::vector<std::wstring>{L"close_region_Desk"})) << "closed at once";
      EXPECT_EQ(level.GetOpenRegion(), nullptr);
      EXPECT_TRUE(level.mModes.empty());
      continue;
    }
    EXPECT_EQ(level.mModes, (std::vector<int32_t>{c.modeWhileClosing}));
    EXPECT_TRUE(level.actions.empty()) << "the closing action waits for the zoom back";
    // Up to four seconds of frames, stopping as soon as the mode stack empties.
    for (int i = 0; i < 40 && !level.mModes.empty(); ++i) level.UpdateRegion(0.1f, nullptr);
    EXPECT_TRUE(level.mModes.empty());
    EXPECT_EQ(level.GetOpenRegion(), nullptr);
    EXPECT_EQ(level.actions, (std::vector<std::wstring>{L"close_region_Desk"}));
    EXPECT_EQ(episod.deleted, c.deleted);
  }
  // mBusy is checked after all three cases, so every pushed mode must have been popped with its
  // count.
  EXPECT_EQ(level.mBusy, 0) << "every close-up mode gave its count back";
}

// One action that opens two close-ups gets only the first: the second open finds one already held
// and queues no mode.
TEST_F(RegionTimeLine, OneCloseUpAtATimeAndOnlyOneTheSceneHolds) {
  CTestRegion other(nullptr, L"Shelf");
  ASSERT_EQ(other.LoadBack(&episod, &level), 1);
  level.AddRegion(&other);
  level.AddAction(scenetest::Action(L"a_open", {OpenRegionRecord(L"Desk"), OpenRegionRecord(L"Shelf")}));
  level.DoAction(L"a_open", 0, nullptr, -1);
  EXPECT_EQ(level.GetOpenRegion(), &region);
  EXPECT_EQ(level.mModes, (std::vector<int32_t>{kModeRegionOpen})) << "the second opening queued nothing";
  EXPECT_EQ(region.GetTransitionState(), CBaseRegion::kOpenRequested) << "mode 4 at the front started it";

  // A name with no close-up attached opens nothing and answers 0.
  EXPECT_EQ(level.OpenRegion(L"Nowhere", 1, 1, 0), 0);
}

// The dry mode only records which close-up would open, leaving modes and the held close-up
// untouched.
TEST_F(RegionTimeLine, ATestRunNamesTheCloseUpAndOpensNothing) {
  level.AddAction(scenetest::Action(L"mc_region_TR_Desk", {OpenRegionRecord(L"Desk")}));
  level.DoAction(L"mc_region_TR_Desk", kActionModeDry, nullptr, -1);
  EXPECT_EQ(level.mPendingRegion, L"Desk");
  EXPECT_EQ(level.GetOpenRegion(), nullptr);
  EXPECT_TRUE(level.mModes.empty());
}

// An action the scene does not know is offered to its close-up first. The close-up's answer
// becomes the result, and the scene's own hook runs only when the close-up answered 1.
TEST_F(RegionTimeLine, TheScenesActionsReachItsCloseUps) {
  struct Case {
    int32_t regionAnswer;
    int mode;
    SLogicAction* probe;
    int32_t result;
    bool sceneHookAsked;
  };
  const Case cases[] = {
      {1, 0, nullptr, 1, true},
      {0, 0, nullptr, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.regionAnswer << " " << c.mode);
    region.actions.clear();
    level.actions.clear();
    region.hookResult = c.regionAnswer;
    EXPECT_EQ(level.DoAction(L"a_unknown", c.mode, c.probe, -1), c.result);
    EXPECT_EQ(region.actions, (std::vector<std::wstring>{L"a_unknown"})) << "the close-up was asked";
    EXPECT_EQ(!level.actions.empty(), c.sceneHookAsked);
  }
  // The scene's own runner by name leaves the close-ups out.
  region.actions.clear();
  // RunActionByName works on the scene's actions alone and never consults the close-ups.
  level.RunActionByName(L"a_unknown", 0, nullptr, -1);
  EXPECT_TRUE(region.actions.empty());
}

// Close-ups are picked up from the global gRegions list during the scene's LoadBack. Without a
// region frame, the load still succeeds but attaches none.
TEST(RegionAttach, ACloseUpWithoutItsFrameIsNotAttached) {
  scenetest::SceneCore core;
  ASSERT_TRUE(core.Ok());
  scenetest::FreshPlayer player;
  CLogic logic;
  GlobalScope<CLogic> logicScope{gLogic, &logic};
  CTestLevel level;
  auto region = std::make_unique<CTestRegion>(nullptr, L"Desk");
  gRegions.push_back(region.get());
  // The Hall scene needs a task entry naming the Desk for LoadBack to succeed.
  gCurrentPlayer.mEpisodInfo.mBackTasks[L"Hall"].mCounters[L"Desk"] = 1;
  {
    GlobalScope<rovovoz::CGUIForm> noFrame{gRegionForm, nullptr};
    EXPECT_EQ(level.LoadBack(nullptr, nullptr), 1);
    EXPECT_TRUE(level.GetRegions().empty());
  }
  rovovoz::CGUIForm frame(core.Get(), nullptr);
  {
    GlobalScope<rovovoz::CGUIForm> withFrame{gRegionForm, &frame};
    EXPECT_EQ(level.LoadBack(nullptr, nullptr), 1);
    EXPECT_EQ(level.GetRegions().size(), 1u);
  }
  // The close-up is taken out of the global list before the unique_ptr frees it at scope end, so
  // gRegions holds no dangling pointer.
  std::erase(gRegions, region.get());
}

// A fresh player has no task entry for the Hall scene, so the load is refused with exactly one
// error line.
TEST(RegionAttach, ASceneWithoutTaskInfoIsRefused) {
  scenetest::SceneCore core;
  ASSERT_TRUE(core.Ok());
  scenetest::FreshPlayer player;
  CLogic logic;
  GlobalScope<CLogic> logicScope{gLogic, &logic};
  testsupport::LogCapture log;
  CTestLevel level;
  EXPECT_EQ(level.LoadBack(nullptr, nullptr), 0);
  EXPECT_EQ(log.Texts(zuzorev::ELogLevel::Error), (std::vector<std::wstring>{L"No find info sadanies back Hall"}));
}

// Without a parent scene, the close-up refuses to load and logs an error, even with a frame
// installed.
TEST(RegionAttach, ACloseUpWithoutParentSaysSo) {
  scenetest::SceneCore core;
  ASSERT_TRUE(core.Ok());
  testsupport::LogCapture log;
  rovovoz::CGUIForm frame(core.Get(), nullptr);
  GlobalScope<rovovoz::CGUIForm> withFrame{gRegionForm, &frame};
  CTestRegion region;
  EXPECT_EQ(region.LoadBack(nullptr, nullptr), 0);
  EXPECT_EQ(log.Texts(zuzorev::ELogLevel::Error), (std::vector<std::wstring>{L"Null parent back for region"}));
}
