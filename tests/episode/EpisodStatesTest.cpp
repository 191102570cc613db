// The chapter's states: opening scenes with their fades, cut-scenes,
// menus, mini-games and the chapter's end, as the logic drives them frame
// by frame.
#include <algorithm>

#include "EpisodTestSupport.h"

namespace episodtest {
namespace {

using zuzorev::ELogLevel;

// The first scene is loaded before StartBack, and play begins under a full overlay (alpha 1)
// fading toward clear (direction -1).
TEST_F(EpisodTest, StartOpensTheFirstSceneUnderAClearingFadeThenPlaysIt) {
  CBaseEpisod& e = StartInHall();
  EXPECT_EQ(e.GetState(), CBaseEpisod::kStateSceneFadeIn);
  EXPECT_EQ(e.GetCurrentScene(), mHall);
  EXPECT_GE(IndexOf(L"Hall.StartBack(1)"), 0);
  EXPECT_LT(IndexOf(L"Hall.Load(1)"), IndexOf(L"Hall.StartBack(1)"));
  EXPECT_EQ(e.GetFadeAlpha(), 1.0f);
  EXPECT_EQ(e.GetFadeDirection(), -1);
  EXPECT_EQ(gCurrentPlayer.mEpisodInfo.mLevelName, L"Hall");

  // Speed 2.0: half a second clears the overlay.
  EXPECT_EQ(Frame(0.25f), 0);
  EXPECT_EQ(e.GetState(), CBaseEpisod::kStateSceneFadeIn);
  EXPECT_EQ(Frame(0.25f), 0);
  EXPECT_EQ(e.GetState(), CBaseEpisod::kStateScene);
  EXPECT_EQ(e.GetFadeDirection(), 0);
  // The frame that ends the fade does not update the scene; its Update and OnEpisodeStarted first
  // run on the next frame.
  EXPECT_FALSE(Called(L"Hall.Update"));
  Frame();
  EXPECT_TRUE(Called(L"Hall.Update"));
  EXPECT_TRUE(Called(L"Hall.OnEpisodeStarted")) << "once after the start";
}

TEST_F(EpisodTest, OpeningAnotherSceneFadesOutClosesTheOldAndStartsTheNew) {
  CBaseEpisod& e = StartInHall();
  RunUntilState(CBaseEpisod::kStateScene);
  Action(L"go_study", {Op(1, 12, L"study", L"hog")});  // names match in any case
  // RunAction only sets the next state and the hidden-object flag; the fade-out begins on the
  // following frame.
  e.RunAction(L"go_study", 0, nullptr, -1);
  EXPECT_EQ(e.GetNextState(), CBaseEpisod::kStateSceneFadeOut);
  EXPECT_TRUE(e.IsHogScene());
  Frame();
  EXPECT_EQ(e.GetState(), CBaseEpisod::kStateSceneFadeOut);
  EXPECT_EQ(e.GetFadeDirection(), 1);
  // After fading out, the old scene is unloaded, the new one is started and the level info is
  // updated before the new fade-in.
  RunUntilState(CBaseEpisod::kStateSceneFadeIn, 10);
  EXPECT_EQ(e.GetCurrentScene(), mStudy);
  EXPECT_TRUE(Called(L"Hall.UnLoad(3)"));
  EXPECT_TRUE(Called(L"Study.StartBack(9)")) << "a hidden-object scene starts with mode 9";
  EXPECT_EQ(gCurrentPlayer.mEpisodInfo.mLevelName, L"Study");
  EXPECT_EQ(gCurrentPlayer.mEpisodInfo.mLevelIsHog, 1u);
}

TEST_F(EpisodTest, ACutSceneEndsBackInTheProgressSceneAndItsEndActionRunsOnTheFirstFrame) {
  FakeRolik* intro = AddRolik(L"Intro");
  // The end action is found by the cut-scene's name after the a_end_rolik_ prefix.
  Action(L"a_end_rolik_Intro", {MarkOp(L"after")});
  CBaseEpisod& e = StartInHall();
  RunUntilState(CBaseEpisod::kStateScene);
  // With 0 as the second argument the video starts at once, with no fade to dark first.
  e.StartRolik(L"Intro", 0);
  EXPECT_EQ(e.GetState(), CBaseEpisod::kStateVideo);
  EXPECT_EQ(gCurrentPlayer.TempRolik, L"Intro") << "kept so that a reload plays it again";
  EXPECT_TRUE(Called(L"Intro.Start"));
  EXPECT_TRUE(mLog.Contains(ELogLevel::Info, L"Load rolik Intro OK"));
  Frame();
  EXPECT_EQ(e.GetState(), CBaseEpisod::kStateVideo);

  intro->ended = true;
  // The frame that sees the video end moves to fade-in and clears the saved name; the end action
  // is only queued as pending.
  Frame();
  EXPECT_EQ(e.GetState(), CBaseEpisod::kStateSceneFadeIn);
  EXPECT_EQ(e.GetPendingAction(), L"a_end_rolik_Intro");
  EXPECT_TRUE(gCurrentPlayer.TempRolik.empty());
  EXPECT_TRUE(Marks().empty());
  Frame();
  // The pending end action runs on the following frame.
  EXPECT_EQ(Marks(), std::vector<std::wstring>{L"after"});
}

TEST_F(EpisodTest, ACutSceneThatStaysOverTheSceneReturnsToPlayAtOnce) {
  FakeRolik* intro = AddRolik(L"Intro");
  intro->SetHideOnLevel();
  CBaseEpisod& e = StartInHall();
  RunUntilState(CBaseEpisod::kStateScene);
  // With 1 the screen first fades to dark (kStateVideoFade), then the video plays while the
  // overlay clears.
  e.StartRolik(L"Intro", 1);
  EXPECT_EQ(e.GetState(), CBaseEpisod::kStateVideoFade) << "the screen darkens first";
  RunUntilState(CBaseEpisod::kStateVideo, 20);
  EXPECT_EQ(e.GetFadeDirection(), -1);
  intro->ended = true;
  // A cut-scene set to hide on the level returns straight to kStateScene with no fade-in.
  e.Update(0.1f, nullptr);
  EXPECT_EQ(e.GetState(), CBaseEpisod::kStateScene);
  EXPECT_EQ(e.GetNextState(), CBaseEpisod::kStateScene);
}

TEST_F(EpisodTest, ACutSceneThatDoesNotLoadIsAFailureAndTheChapterGoesOnAsAfterItsEnd) {
  // Registered so that it fails to load, as the test expects.
  AddRolik(L"Broken", 0);
  Action(L"a_end_rolik_Broken", {MarkOp(L"after")});
  CBaseEpisod& e = StartInHall();
  RunUntilState(CBaseEpisod::kStateScene);
  e.StartRolik(L"Broken", 0);
  // The failure writes an error and no OK line; the cut-scene is never started, kept or made
  // current.
  EXPECT_TRUE(mLog.Contains(ELogLevel::Error, L"Load rolik Broken"));
  for (const std::wstring& line : mLog.Texts(ELogLevel::Info)) EXPECT_EQ(line.find(L"OK"), std::wstring::npos) << line;
  EXPECT_FALSE(Called(L"Broken.Start"));
  EXPECT_TRUE(gCurrentPlayer.TempRolik.empty()) << "nothing is kept to replay";
  EXPECT_EQ(e.GetCurrentVideo(), nullptr);
  // The chapter goes on as if the cut-scene had ended, so its end action still runs.
  RunUntilState(CBaseEpisod::kStateScene, 20);
  EXPECT_EQ(e.GetState(), CBaseEpisod::kStateScene);
  EXPECT_EQ(Marks(), std::vector<std::wstring>{L"after"});
}

TEST_F(EpisodTest, ACutSceneWhoseClipCannotBeMadeIsOneFailureNeverOKAndNothingIsKeptToReplay) {
  testsupport::TempDir own;
  own.Write("Data/Roliki/Lost.xml", "<Rolik><Video Name=\"L\" File=\"Nowhere.ogv\"/></Rolik>");
  // The temporary directory is added to the file search, so Lost.xml is found but its video file
  // is not.
  ASSERT_GE(mCore->GetFileSystem()->InsertPath(own.Path().wstring(), zorfile::kKindAll), 0);
  gRoliki[L"Lost"] = new CBaseRolik(mCore.get(), L"Lost", L"Lost.xml");
  Action(L"a_end_rolik_Lost", {MarkOp(L"after")});
  CBaseEpisod& e = StartInHall();
  RunUntilState(CBaseEpisod::kStateScene);
  e.StartRolik(L"Lost", 0);
  const std::vector<std::wstring> errors = mLog.Texts(ELogLevel::Error);
  // Exactly one error line for the failure, with no duplicate from a deeper layer.
  EXPECT_EQ(std::count(errors.begin(), errors.end(), L"Load rolik Lost"), 1);
  for (const std::wstring& line : mLog.Texts(ELogLevel::Info))
    if (line.find(L"Lost") != std::wstring::npos) { EXPECT_EQ(line.find(L"OK"), std::wstring::npos) << line; }
  EXPECT_TRUE(gCurrentPlayer.TempRolik.empty()) << "the player is not saved with it pending";
  // The cut-scene stays unloaded, so a later start reads the file again.
  EXPECT_FALSE(gRoliki[L"Lost"]->IsLoaded()) << "the next start tries the file again";
  EXPECT_EQ(e.GetCurrentVideo(), nullptr);
  RunUntilState(CBaseEpisod::kStateScene, 20);
  EXPECT_EQ(Marks(), std::vector<std::wstring>{L"after"});
}

TEST_F(EpisodTest, AStartActionThatPlaysACutSceneLeavesTheSavedOnesAlone) {
  AddRolik(L"Intro");
  gCurrentPlayer.mAfterHogItem = L"Key";
  // The scene's start hook begins a cut-scene while the start is still in progress.
  mHall->onStart = [&] { mEpisod->StartRolik(L"Intro", 0); };
  CBaseEpisod& e = StartInHall();
  EXPECT_EQ(e.GetState(), CBaseEpisod::kStateVideo);
  EXPECT_EQ(e.GetFadeDirection(), -1);
  // When a cut-scene starts during the start, the owed item is not handed out and the
  // saved-cut-scene log line is not written.
  EXPECT_EQ(gCurrentPlayer.mAfterHogItem, L"Key") << "the item waits for the next start";
  EXPECT_FALSE(Called(L"Hall.QueueModeName(Key)"));
  EXPECT_FALSE(mLog.Contains(ELogLevel::Info, L"TempPlayer.TempRolik.length()>0"));
}

// A scene started with the item the hidden-object scene before it owes and
// a cut-scene the player left pending: the item goes to the scene and the
// player, both hint buttons charge afresh from nothing, and the saved
// cut-scene plays again, said in the log.
TEST_F(EpisodTest, AStartGivesTheItemOwedWithTheHintsRechargingAndReplaysTheSavedCutScene) {
  AddRolik(L"Intro");
  gCurrentPlayer.mAfterHogItem = L"Key";
  gCurrentPlayer.mHintTimer = 42.0f;
  gCurrentPlayer.mHogHintTimer = 17.0f;
  gCurrentPlayer.TempRolik = L"Intro";
  CBaseEpisod& e = StartInHall();
  // The owed item goes to the scene's queue and is cleared from the player.
  EXPECT_TRUE(Called(L"Hall.QueueModeName(Key)"));
  EXPECT_TRUE(gCurrentPlayer.mAfterHogItem.empty());
  // Both hint timers restart from zero, whatever they held before.
  EXPECT_EQ(gCurrentPlayer.mHintTimer, 0.0f);
  EXPECT_EQ(gCurrentPlayer.mHogHintTimer, 0.0f);
  // The saved cut-scene is replayed, with this log line, and play begins in the video state.
  EXPECT_TRUE(mLog.Contains(ELogLevel::Info, L"TempPlayer.TempRolik.length()>0"));
  EXPECT_TRUE(Called(L"Intro.Start"));
  EXPECT_EQ(e.GetState(), CBaseEpisod::kStateVideo);
}

TEST_F(EpisodTest, MenuRequestsAnswerOnceAndTheChapterGoesOnWithoutAFade) {
  struct SCase {
    bool pause;
    int32_t state;
    int32_t result;
  };
  // The pause request answers 2 and the guide request answers 3, each on a single Update.
  for (const SCase& c : {SCase{true, CBaseEpisod::kStatePauseRequest, 2},
                         SCase{false, CBaseEpisod::kStateExtrasRequest, 3}}) {
    // Recorded calls are cleared so that each case starts from a fresh log of calls.
    Calls().clear();
    CBaseEpisod& e = StartInHall();
    RunUntilState(CBaseEpisod::kStateScene);
    EXPECT_TRUE(c.pause ? e.RequestMenu() : e.RequestGuide());
    // The request shows as a state only after a Render.
    e.Render();
    EXPECT_EQ(e.GetState(), c.state);
    EXPECT_EQ(e.Update(0.1f, nullptr), c.result);
    e.Render();
    // After one answer the chapter is back in the scene with no fade, and the next Update returns
    // 0.
    EXPECT_EQ(e.GetState(), CBaseEpisod::kStateScene);
    EXPECT_EQ(e.GetFadeDirection(), 0);
    EXPECT_EQ(e.Update(0.1f, nullptr), 0);
  }
}

TEST_F(EpisodTest, AMiniGameStartsAfterTheSceneFadesAndItsWinRunsItsAction) {
  FakeMiniGame* lock = AddMiniGame(L"Lock");
  Action(L"a_lock", {Op(4, 4, L"LOCK")});
  Action(L"del_mini_Lock", {MarkOp(L"won")});
  CBaseEpisod& e = StartInHall();
  RunUntilState(CBaseEpisod::kStateScene);
  e.RunAction(L"a_lock", 0, nullptr, -1);
  // The scene fades out first; the mini-game is loaded before it is started.
  RunUntilState(CBaseEpisod::kStateMiniGame, 20);
  ASSERT_EQ(e.GetState(), CBaseEpisod::kStateMiniGame);
  EXPECT_EQ(e.GetCurrentMiniGame(), lock);
  EXPECT_LT(IndexOf(L"Lock.Load"), IndexOf(L"Lock.Start"));
  Frame();
  EXPECT_TRUE(Marks().empty());
  lock->complete = true;
  // A won mini-game runs the del_mini_ action named after it, then returns to the scene it left
  // under a fade-in.
  Frame();
  EXPECT_EQ(Marks(), std::vector<std::wstring>{L"won"});
  EXPECT_EQ(e.GetState(), CBaseEpisod::kStateSceneFadeIn);
  EXPECT_EQ(e.GetCurrentScene(), mHall);
  EXPECT_EQ(e.GetCurrentMiniGame(), nullptr);
}

TEST_F(EpisodTest, TheChapterEndsWhenEveryCountIsDoneAndNoEndIsOpen) {
  Action(L"end_episod", {MarkOp(L"end")});
  Action(L"a_close_end", {Op(4, 7, L"Episode")});
  CBaseEpisod& e = StartInHall();
  RunUntilState(CBaseEpisod::kStateScene);
  // Every scene's count is set to zero, yet the chapter does not end while its end is still held
  // open.
  gCurrentPlayer.mEpisodInfo.mBackTasks[L"Hall"].mCount = 0;
  gCurrentPlayer.mEpisodInfo.mBackTasks[L"Study"].mCount = 0;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Frame(), 0);
  EXPECT_EQ(e.GetState(), CBaseEpisod::kStateScene) << "an open chapter end holds it";
  e.RunAction(L"a_close_end", 0, nullptr, -1);
  // The action closes the end, which shows as mValue 0.
  EXPECT_EQ(gCurrentPlayer.mEpisodInfo.mValue, 0);
  Frame();
  // On the next frame end_episod runs and the scene fades out.
  EXPECT_EQ(Marks(), std::vector<std::wstring>{L"end"});
  EXPECT_EQ(e.GetState(), CBaseEpisod::kStateSceneFadeOut);
  RunUntilState(CBaseEpisod::kStateFinished, 10);
  EXPECT_EQ(e.GetState(), CBaseEpisod::kStateFinished);
  // Once finished, every Update returns 1.
  EXPECT_EQ(e.Update(0.1f, nullptr), 1);
  EXPECT_EQ(e.Update(0.1f, nullptr), 1);
}

TEST_F(EpisodTest, FailedStartsAndMissingScenesFinishTheChapter) {
  struct SCase {
    const wchar_t* opened;
    int32_t startResult;
    const wchar_t* error;
  };
  // Hall failing its start (result 0) logs an error; opening Cellar, which is no known scene,
  // finishes the chapter without that check.
  for (const SCase& c : {SCase{L"Hall", 0, L"Start level Hall"}, SCase{L"Cellar", 1, nullptr}}) {
    mLog.Clear();
    mHall->startResult = c.startResult;
    Action(L"a_episod_start", {Op(1, 12, c.opened)});
    // A fresh episode for each case, so the state of the first case is not carried into the
    // second.
    mEpisod = std::make_unique<CBaseEpisod>();
    ASSERT_TRUE(mEpisod->Init());
    mEpisod->Start();
    // After a failed start, the first Render already shows the finished state.
    mEpisod->Render();
    EXPECT_EQ(mEpisod->GetState(), CBaseEpisod::kStateFinished) << c.opened;
    EXPECT_EQ(mEpisod->Update(0.1f, nullptr), 1);
    if (c.error) {
      EXPECT_TRUE(mLog.Contains(ELogLevel::Error, c.error));
    }
  }
  // Puts the Hall fake back to a start result of 1.
  mHall->startResult = 1;
}

TEST_F(EpisodTest, FadesStopAtTheirEndsAndAnIdleFadeTouchesNothing) {
  CBaseEpisod e;
  // With no fade running, UpdateFade returns 0 and leaves alpha at 0.
  EXPECT_EQ(e.UpdateFade(0.1f), 0);
  EXPECT_EQ(e.GetFadeAlpha(), 0.0f);
  e.StartFadeDark(2.0f);
  // At speed 2.0, 0.25 s adds 0.5 and returns 1 while the fade moves.
  EXPECT_EQ(e.UpdateFade(0.25f), 1);
  EXPECT_FLOAT_EQ(e.GetFadeAlpha(), 0.5f);
  // Another 0.5 s would reach 1.5, so alpha clamps at 1, the direction resets to 0 and the call
  // returns 0.
  EXPECT_EQ(e.UpdateFade(0.5f), 0);
  EXPECT_EQ(e.GetFadeAlpha(), 1.0f);
  EXPECT_EQ(e.GetFadeDirection(), 0);
}

TEST_F(EpisodTest, SceneLookupsIgnoreCaseAndTheItemWindowNeedsAScene) {
  CBaseEpisod& e = StartInHall();
  // Scene lookup by name ignores case, and an unknown name gives null.
  EXPECT_EQ(e.FindBack(L"hALL"), mHall);
  EXPECT_EQ(e.FindBack(L"Cellar"), nullptr);
  CBaseEpisod empty;
  // With no scene there is no item window; SceneDoAction returns 1 and every hidden object reads
  // as marked.
  EXPECT_FALSE(empty.IsSceneItemWindowMode());
  EXPECT_EQ(empty.SceneDoAction(L"a_skip", 0, nullptr, -1), 1);
  EXPECT_TRUE(empty.IsHogObjectMarked(L"THK_Bell_01"));
}

}  // namespace
}  // namespace episodtest
