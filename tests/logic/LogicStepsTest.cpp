// The step list file and the step runner, driven through Update with
// stand-ins for the chapter, the cut-scene and the mini-game frame.
#include "LogicTestSupport.h"

#include "Engine/TinyXmlExt/TinyXmlExt.h"
#include "Levels/BaseLevel.h"

namespace logictest {
namespace {

using zuzorev::ELogLevel;

// ---- the step list file ---------------------------------------------------

TEST_F(LogicTest, StepListReadsEveryKindInAnyLetterCaseAndSkipsTheRest) {
  // Kinds.xml exercises every step kind in mixed letter case, alongside entries that are skipped
  // without an error line.
  ASSERT_EQ(mLogic.LoadSteps(L"Steps\\Kinds.xml"), 1);
  struct SRow {
    uint32_t type;
    const wchar_t* nameStep;
    const wchar_t* name;
    const wchar_t* nameState;
    const wchar_t* value;
    const wchar_t* value2;
  };
  // Values stay as the text written in the file ("12", "-3.5"), the repeated step name A is kept
  // as a second step, and a step with an empty step name is still listed.
  const SRow expected[] = {
      {kStepRolik, L"A", L"Intro", L"", L"", L""},
      {kStepLevel, L"B", L"Ep1", L"InitEpisod", L"12", L"-3.5"},
      {kStepMap, L"C", L"", L"", L"", L""},
      {kStepMiniGame, L"D", L"Lock", L"", L"", L""},
      {kStepRolik, L"A", L"Again", L"", L"", L""},
      {kStepLevel, L"", L"EmptyName", L"", L"", L""},
  };
  ASSERT_EQ(mLogic.GetStepCount(), 6);
  for (int i = 0; i < 6; ++i) {
    const SLogicStep* step = mLogic.GetStep(i);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->Type, expected[i].type) << i;
    EXPECT_EQ(step->NameStep, expected[i].nameStep) << i;
    EXPECT_EQ(step->Name, expected[i].name) << i;
    EXPECT_EQ(step->NameState, expected[i].nameState) << i;
    EXPECT_EQ(step->Value, expected[i].value) << i;
    EXPECT_EQ(step->Value2, expected[i].value2) << i;
  }
  EXPECT_TRUE(mLog.Texts(ELogLevel::Error).empty());
  // An index outside the list is no step.
  EXPECT_EQ(mLogic.GetStep(-1), nullptr);
  // Valid indexes run from 0 to GetStepCount() - 1.
  EXPECT_EQ(mLogic.GetStep(6), nullptr);
}

TEST_F(LogicTest, StepListFilesThatCannotBeReadFailWithTheirNameAndLeaveNoSteps) {
  struct SCase {
    const wchar_t* file;
    int result;
    bool namedAsStepList;
  };
  const SCase cases[] = {
      {L"Steps\\Missing.xml", 0, true},
      {L"Steps\\Empty.xml", 0, true},
      {L"Steps\\Truncated.xml", 0, true},
      {L"Steps\\NoRoot.xml", 1, false},
  };
  for (const SCase& c : cases) {
    // The full sample list is loaded first, so a count of 0 afterwards shows that the failing load
    // cleared the old steps.
    ASSERT_EQ(mLogic.LoadSteps(L"Data\\Logic\\Steps.xml"), 1);
    mLog.Clear();
    EXPECT_EQ(mLogic.LoadSteps(c.file), c.result) << c.file;
    EXPECT_EQ(mLogic.GetStepCount(), 0) << c.file;
    const std::wstring line = std::wstring(L"Load file xml ") + c.file + L" info steps logic.";
    // A file that cannot be read returns 0 and logs the list's name; a file without the root
    // returns 1 and logs nothing, and is read as an empty list.
    EXPECT_EQ(mLog.Contains(ELogLevel::Error, line), c.namedAsStepList) << c.file;
  }
}

TEST_F(LogicTest, TheStepListIsFoundWhateverTheLetterCaseOfItsName) {
  EXPECT_EQ(mLogic.LoadSteps(L"DATA\\logic\\steps.XML"), 1);
  // The sample list holds seven steps.
  EXPECT_EQ(mLogic.GetStepCount(), 7);
}

// ---- starting and resuming ------------------------------------------------


TEST_F(StepRunnerTest, ANewStoryWalksEveryKindOfStepAndEndsBackAtTheMainMenu) {
  // The stale item must be gone after a new story starts, because starting clears the player's
  // story data.
  gCurrentPlayer.mItems.push_back({L"OldKey", 1});
  Enter();
  EXPECT_TRUE(mLog.Contains(ELogLevel::Info, L"ClearInfoLogicPlayer() OK"));
  EXPECT_TRUE(gCurrentPlayer.mItems.empty());

  // The cut-scene: its description is read on its first playback.
  EXPECT_EQ(mLogic.GetState(), CLogic::kStateRolik);
  EXPECT_EQ(gCurrentPlayer.mStepName, L"R_Intro");
  EXPECT_TRUE(Happened("Rolik.LoadFile"));
  EXPECT_TRUE(Happened("Rolik.Start"));
  // Before the cut-scene ends, an update leaves the runner in the cut-scene state.
  mLogic.Update(0.02f, nullptr);
  EXPECT_EQ(mLogic.GetState(), CLogic::kStateRolik);
  // The events are cleared so that the check below sees only what the end of the cut-scene caused.
  Events().clear();
  EndRolik(mIntro);

  // Its end stops it and runs both steps of the chapter in the same frame.
  EXPECT_EQ((std::vector<std::string>{"Rolik.Update", "Rolik.Stop(0)", "Episod.Init(Ep1)", "Episod.Start"}), Events());
  EXPECT_EQ(mLogic.GetState(), CLogic::kStateEpisod);
  EXPECT_EQ(CurrentName(), L"E1");
  EXPECT_EQ(gCurrentPlayer.mEpisodName, L"Ep1");
  EXPECT_EQ(gCurrentPlayer.mEpisodInfo.mName, L"Ep1");
  EXPECT_TRUE(mLog.Contains(ELogLevel::Info, L"pTempEpisod->Init() OK"));
  EXPECT_TRUE(mLog.Contains(ELogLevel::Info, L"StartEpisod OK"));

  // The chapter ends: it is deleted, the saved state of its scenes erased.
  auto* hall = new CBaseLevel();
  hall->SetName(L"Back_1.xml");
  gLevels.push_back(hall);
  gCurrentPlayer.mBackSaves[L"Back_1.xml"];
  gCurrentPlayer.mBackSaves[L"Back_7.xml"];
  // An update result of 1 makes the chapter report that it has finished on the next Update; later
  // tests use 2 and 3 to ask for menus.
  FakeEpisod::sUpdateResult = 1;
  mLogic.Update(0.02f, nullptr);
  EXPECT_EQ(mLogic.GetEpisod(), nullptr);
  EXPECT_EQ(gCurrentPlayer.mBackSaves.count(L"Back_1.xml"), 0u);
  EXPECT_EQ(gCurrentPlayer.mBackSaves.count(L"Back_7.xml"), 1u);
  EXPECT_EQ(CurrentName(), L"R_Middle");
  // The result is reset so that the next chapter does not end on its first frame.
  FakeEpisod::sUpdateResult = 0;

  EndRolik(mMiddle);
  EXPECT_EQ(CurrentName(), L"E2");
  FakeEpisod::sUpdateResult = 1;
  mLogic.Update(0.02f, nullptr);
  FakeEpisod::sUpdateResult = 0;

  // The mini-game runs until it is complete.
  EXPECT_EQ(mLogic.GetState(), CLogic::kStateMiniGame);
  EXPECT_EQ(mLogic.GetTempMiniGame(), mLock);
  EXPECT_TRUE(Happened("Mini.Load"));
  EXPECT_TRUE(Happened("Mini.Start"));
  mLogic.Update(0.02f, nullptr);
  EXPECT_FALSE(Happened("Mini.UnLoad"));
  // The item is added so the check at the end shows that finishing the story clears the items
  // again.
  mLock->mComplete = true;
  gCurrentPlayer.mItems.push_back({L"Wick", 1});
  mLogic.Update(0.02f, nullptr);
  EXPECT_TRUE(Happened("Mini.UnLoad"));

  // Past the last step: the player's story starts over, main menu.
  EXPECT_EQ(gNextGameState, kStateMainMenu);
  EXPECT_TRUE(gCurrentPlayer.mStepName.empty());
  EXPECT_TRUE(gCurrentPlayer.mItems.empty());
  EXPECT_TRUE(mLog.Texts(ELogLevel::Error).empty());
}

// Resuming a chapter step with saved progress calls InitScenes instead of Init, keeps the saved
// scene name and the items, and logs that no chapter object existed yet.
TEST_F(StepRunnerTest, ASavedStepInTheMiddleOfAChapterReloadsItFromTheSavedProgress) {
  gCurrentPlayer.mStepName = L"E1";
  gCurrentPlayer.mEpisodInfo.mName = L"Ep1";
  gCurrentPlayer.mEpisodInfo.mLevelName = L"Back_1.xml";
  gCurrentPlayer.mItems.push_back({L"Key", 1});
  Enter();
  EXPECT_EQ(CurrentName(), L"E1");
  EXPECT_EQ((std::vector<std::string>{"Episod.InitScenes(Ep1)", "Episod.Start"}), Events());
  EXPECT_TRUE(mLog.Contains(ELogLevel::Info, L"pTempEpisod == NULL"));
  EXPECT_TRUE(mLog.Contains(ELogLevel::Info, L"LoadEpisod OK"));
  // The saved progress is kept, and so are the items.
  EXPECT_EQ(gCurrentPlayer.mEpisodInfo.mLevelName, L"Back_1.xml");
  EXPECT_EQ(gCurrentPlayer.mItems.size(), 1u);
  EXPECT_EQ(mLogic.GetState(), CLogic::kStateEpisod);
}

// An unknown saved step logs an error, clears the chapter name, the scene saves, the items and the
// named values, and then starts the story from the first step.
TEST_F(StepRunnerTest, AnUnknownSavedStepForgetsTheProgressAndStartsAtTheFirstStep) {
  gCurrentPlayer.mStepName = L"Gone";
  gCurrentPlayer.mEpisodName = L"Ep9";
  gCurrentPlayer.mBackSaves[L"Back_9.xml"];
  gCurrentPlayer.mItems.push_back({L"Key", 1});
  gCurrentPlayer.mNameValues[L"mark"] = 1;
  Enter();
  EXPECT_TRUE(mLog.Contains(ELogLevel::Error, L"No find steps logic Name = Gone"));
  EXPECT_EQ(CurrentName(), L"R_Intro");
  EXPECT_EQ(gCurrentPlayer.mStepName, L"R_Intro");
  EXPECT_TRUE(gCurrentPlayer.mEpisodName.empty());
  EXPECT_TRUE(gCurrentPlayer.mBackSaves.empty());
  EXPECT_TRUE(gCurrentPlayer.mItems.empty());
  EXPECT_TRUE(gCurrentPlayer.mNameValues.empty());
}

TEST_F(LogicTest, AnEmptyStepListDoesNotStartTheStory) {
  ASSERT_EQ(mLogic.LoadSteps(L"Steps\\NoRoot.xml"), 1);
  // An empty list makes Play return 0 and log "Empty steps logic." once; the second call, with a
  // saved step name, returns 0 without an error line.
  EXPECT_EQ(mLogic.Play(), 0);
  EXPECT_TRUE(mLog.Contains(ELogLevel::Error, L"Empty steps logic."));
  EXPECT_EQ(mLogic.GetState(), CLogic::kStateNone);
  mLog.Clear();
  gCurrentPlayer.mStepName = L"E1";
  EXPECT_EQ(mLogic.Play(), 0);
  EXPECT_TRUE(mLog.Texts(ELogLevel::Error).empty());
  // Nothing runs, nothing breaks.
  mLogic.Update(0.5f, nullptr);
  mLogic.Render();
}

// For each saved name the runner stays in the enter state with no chapter, and an update neither
// advances the step nor calls anything.
TEST_F(LogicTest, AMapStepOrAnotherStateWordStartsNothing) {
  ASSERT_EQ(mLogic.LoadSteps(L"Steps\\MapStep.xml"), 1);
  for (const wchar_t* saved : {L"Map1", L"Odd"}) {
    gCurrentPlayer.mStepName = saved;
    Enter();
    EXPECT_EQ(CurrentName(), saved);
    EXPECT_EQ(mLogic.GetState(), CLogic::kStateEnter);
    EXPECT_EQ(mLogic.GetEpisod(), nullptr);
    mLogic.Update(0.02f, nullptr);
    EXPECT_EQ(CurrentName(), saved);
  }
  EXPECT_TRUE(Events().empty());
}

// ---- steps that cannot start ------------------------------------------------

TEST_F(StepRunnerTest, StepsThatCannotStartAreSkippedWithTheirErrorLine) {
  struct SCase {
    const char* what;
    const wchar_t* saved;
    void (*spoil)(StepRunnerTest&);
    const wchar_t* error;  // null: skipped without a line
    const wchar_t* landsOn;
  };
  // Each case spoils one thing before entering: an unknown cut-scene is skipped silently, an
  // unknown mini-game leaves no step, and every chapter failure is logged and skips ahead to
  // R_Middle.
  const SCase cases[] = {
      {"unknown cut-scene", L"R_Intro", [](StepRunnerTest&) { delete gRoliki[L"Intro"]; gRoliki.erase(L"Intro"); },
       nullptr, L"E1"},
      {"unknown mini-game", L"M_Lock",
       [](StepRunnerTest&) {
         delete gMiniGames[0];
         gMiniGames.clear();
       },
       L"Start mini game Lock", L"<none>"},
      {"unknown chapter", L"E1_Init", [](StepRunnerTest& t) { t.mLogic.m_Episods.erase(L"Ep1"); },
       L"Init episod Name = %", L"R_Middle"},
      {"chapter set-up refused", L"E1_Init", [](StepRunnerTest&) { FakeEpisod::sInitResult = false; },
       L"Init Episod Ep1", L"R_Middle"},
      {"chapter start refused", L"E1_Init", [](StepRunnerTest&) { FakeEpisod::sStartResult = false; },
       L"Start episod Ep1", L"R_Middle"},
      {"chapter object not made", L"E1_Init",
       [](StepRunnerTest&) { SetEpisodFactoryForTests(+[]() -> CBaseEpisod* { return nullptr; }); },
       L"New memory episod Name = %", L"R_Middle"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case rebuilds the whole setup: it reloads the steps, re-adds the chapters, cut-scenes
    // and frame, resets the static results of FakeEpisod and the player record, and only then
    // applies the case's spoiling.
    mLogic.Release();
    ASSERT_EQ(mLogic.LoadSteps(L"Data\\Logic\\Steps.xml"), 1);
    AddEpisod(L"Ep1", {L"Back_1.xml"});
    AddEpisod(L"Ep2", {L"Back_2.xml"});
    AddRolik(L"Intro");
    mMiddle = AddRolik(L"Middle");
    AddMiniGame(L"Lock");
    FakeEpisod::Reset();
    gCurrentPlayer = PlayerRecord();
    gCurrentPlayer.mStepName = c.saved;
    c.spoil(*this);
    mLog.Clear();
    Enter();
    EXPECT_EQ(CurrentName(), c.landsOn);
    if (c.error) {
      EXPECT_TRUE(mLog.Contains(ELogLevel::Error, c.error));
    }
    // No chapter that did not start is left behind to be started later.
    if (std::wstring(c.landsOn) == L"R_Middle") {
      EXPECT_EQ(mLogic.GetEpisod(), nullptr);
    }
  }
}

TEST_F(StepRunnerTest, ACutSceneWhoseDescriptionDoesNotLoadEndsOnTheNextFrame) {
  delete gRoliki[L"Intro"];
  // The cut-scene is added again with 0 as its second argument, and the test expects its
  // description load to fail.
  mIntro = AddRolik(L"Intro", 0);
  Enter();
  // The failure is logged and Start is never called, but the state is still the cut-scene one
  // until the next update moves on to E1.
  EXPECT_TRUE(mLog.Contains(ELogLevel::Error, L"Load rolik Intro"));
  EXPECT_EQ(mLogic.GetState(), CLogic::kStateRolik);
  EXPECT_FALSE(Happened("Rolik.Start"));
  mLogic.Update(0.02f, nullptr);
  EXPECT_EQ(CurrentName(), L"E1");
}

TEST_F(StepRunnerTest, ACutSceneStaysTheCurrentOneOverTheNextSceneWhenItsDescriptionSaysSo) {
  // With this set, the cut-scene stays gCurrentRolik after the runner moves on.
  mIntro->SetHideOnLevel();
  Enter();
  EXPECT_EQ(gCurrentRolik, mIntro);
  // A second playback only loads it again.
  Events().clear();
  gCurrentPlayer.mStepName = L"R_Intro";
  Enter();
  // A second playback calls Load and Start but not LoadFile, since the description was already
  // read on the first playback.
  EXPECT_EQ((std::vector<std::string>{"Rolik.Load", "Rolik.Start"}), Events());
}

// ---- menus over the game, leaving ------------------------------------------

TEST_F(StepRunnerTest, AChapterAskingForAMenuIsSuspendedAndResumed) {
  gCurrentPlayer.mStepName = L"E1";
  Enter();
  struct SCase {
    int32_t result;
    int gameState;
  };
  // An update result of 2 asks for the pause menu and 3 for the extras menu; both suspend the
  // runner and record the chapter state as the previous one.
  for (const SCase c : {SCase{2, kStatePauseMenu}, SCase{3, kStateExtrasOverGame}}) {
    FakeEpisod::sUpdateResult = c.result;
    Events().clear();
    mLogic.Update(0.02f, nullptr);
    FakeEpisod::sUpdateResult = 0;
    EXPECT_EQ(gNextGameState, c.gameState);
    EXPECT_EQ(mLogic.GetState(), CLogic::kStateSuspended);
    EXPECT_EQ(mLogic.GetPrevState(), CLogic::kStateEpisod);
    // Behind the menu the chapter only ticks.
    mLogic.Update(0.02f, nullptr);
    mLogic.UpdateEpisod(0.02f);
    // Update: the frame that returned the request. Pause: the suspension. Then one Tick each from
    // the suspended Update and from UpdateEpisod.
    EXPECT_EQ((std::vector<std::string>{"Episod.Update", "Episod.Pause", "Episod.Tick", "Episod.Tick"}), Events());
    // ResumeCurrent calls the chapter's Resume and brings back the chapter state.
    mLogic.ResumeCurrent();
    EXPECT_TRUE(Happened("Episod.Resume"));
    EXPECT_EQ(mLogic.GetState(), CLogic::kStateEpisod);
  }
}

TEST_F(StepRunnerTest, LeavingTheStorySavesTheStepNameInTheProfileFileAndReturnsToTheMainMenu) {
  UsePlayer(L"Keeper");
  gCurrentPlayer.mStepName = L"E1";
  Enter();
  // The player leaves through the pause menu.
  FakeEpisod::sUpdateResult = 2;
  mLogic.Update(0.02f, nullptr);
  FakeEpisod::sUpdateResult = 0;
  // StopEpisod stops the chapter and enters the leave state, which outlasts a half-second update
  // and ends after a full second of frame time, with the save prepared.
  mLogic.StopEpisod();
  EXPECT_EQ(mLogic.GetState(), CLogic::kStateLeave);
  EXPECT_TRUE(Happened("Episod.Stop"));
  mLogic.Update(0.5f, nullptr);
  EXPECT_EQ(mLogic.GetState(), CLogic::kStateLeave);
  mLogic.Update(0.5f, nullptr);
  EXPECT_EQ(mLogic.GetState(), CLogic::kStateBackToMenu);
  EXPECT_TRUE(Happened("Episod.PrepareSave"));

  // The profile is read back from the user folder, which shows that the step and chapter names
  // were written to the file, not only kept in memory.
  PlayerList reread(mUser.Path());
  reread.Load();
  PlayerRecord saved;
  ASSERT_GE(reread.FindPlayer(L"Keeper", saved), 0);
  EXPECT_EQ(saved.mStepName, L"E1");
  EXPECT_EQ(saved.mEpisodName, L"Ep1");

  // The main menu is requested only on the update after the back-to-menu state.
  EXPECT_NE(gNextGameState, kStateMainMenu);
  mLogic.Update(1.0f, nullptr);
  EXPECT_EQ(gNextGameState, kStateMainMenu);
}

// The profile on disk names the mini-game step as soon as it starts: a game
// that ends inside the mini-game resumes there.
TEST_F(StepRunnerTest, AMiniGameStepSavesThePlayerWhenItStarts) {
  UsePlayer(L"Keeper");
  gCurrentPlayer.mStepName = L"E2";
  Enter();
  ASSERT_EQ(CurrentName(), L"E2");
  FakeEpisod::sUpdateResult = 1;
  mLogic.Update(0.02f, nullptr);
  FakeEpisod::sUpdateResult = 0;
  ASSERT_EQ(mLogic.GetState(), CLogic::kStateMiniGame);

  PlayerList reread(mUser.Path());
  reread.Load();
  PlayerRecord saved;
  ASSERT_GE(reread.FindPlayer(L"Keeper", saved), 0);
  // The file already names the mini-game step even though the mini-game has not finished.
  EXPECT_EQ(saved.mStepName, L"M_Lock");
}

TEST_F(StepRunnerTest, EscapeInAMiniGameStepAsksForTheMainMenuAndLeavesTheMiniGameLoaded) {
  gCurrentPlayer.mStepName = L"M_Lock";
  Enter();
  ASSERT_EQ(mLogic.GetState(), CLogic::kStateMiniGame);
  // Escape is reported as pressed in this frame; the runner asks for the main menu but stays in
  // the mini-game state without unloading it.
  mKeys.Frame({}, {SDL_SCANCODE_ESCAPE});
  mLogic.Update(0.02f, nullptr);
  EXPECT_EQ(gNextGameState, kStateMainMenu);
  EXPECT_FALSE(Happened("Mini.UnLoad"));
  EXPECT_EQ(mLogic.GetState(), CLogic::kStateMiniGame);
}

TEST_F(StepRunnerTest, SavingWithNoCurrentStepWritesAnEmptyStepName) {
  UsePlayer(L"Keeper");
  gCurrentPlayer.mStepName = L"E1";
  // Given 0, the file gets an empty step name even though gCurrentPlayer.mStepName still holds E1.
  mLogic.SaveCurrentStepName(0);
  PlayerList reread(mUser.Path());
  reread.Load();
  PlayerRecord saved;
  ASSERT_GE(reread.FindPlayer(L"Keeper", saved), 0);
  EXPECT_TRUE(saved.mStepName.empty());
}

// Fade steps of 0.25 report true while the fade runs, reach an alpha of 1 on the fourth step, and
// report false from then on; fading out overshoots with 0.75 + 0.5 and still ends at exactly 0.
TEST_F(LogicTest, TheFadeRunsForExactlyOneSecondOfFrameTime) {
  mLogic.StartFadeIn();
  for (int i = 1; i <= 3; ++i) {
    EXPECT_TRUE(mLogic.UpdateFade(0.25f)) << i;
    EXPECT_FLOAT_EQ(mLogic.GetFadeAlpha(), 0.25f * static_cast<float>(i));
  }
  EXPECT_FALSE(mLogic.UpdateFade(0.25f));
  EXPECT_FLOAT_EQ(mLogic.GetFadeAlpha(), 1.0f);
  EXPECT_FALSE(mLogic.UpdateFade(0.25f));
  mLogic.StartFadeOut();
  EXPECT_TRUE(mLogic.UpdateFade(0.75f));
  EXPECT_FALSE(mLogic.UpdateFade(0.5f));
  EXPECT_FLOAT_EQ(mLogic.GetFadeAlpha(), 0.0f);
}

}  // namespace
}  // namespace logictest

namespace logictest {
namespace {

// The data names the task file "logic.xml" in one place and "Logic.xml" in
// another: both reach the one file.
TEST_F(LogicTest, DataNamesReachTheirFileWhateverTheLetterCase) {
  // Three spellings of the task file's path, differing in letter case and separators, must all
  // resolve to the same file, parse, and have a Logic root.
  for (const wchar_t* name : {L"Data\\Logic\\logic.xml", L"Data\\Logic\\Logic.xml", L"data/LOGIC/LOGIC.XML"}) {
    EXPECT_TRUE(mFs.FileExist(name)) << FakeEpisod::Narrow(name);
    TiXmlDocument document;
    EXPECT_TRUE(LoadXmlDocument(document, name, &mFs)) << FakeEpisod::Narrow(name);
    EXPECT_NE(RootElementUpper(document, "Logic"), nullptr);
  }
}

}  // namespace
}  // namespace logictest
