// Difficulty, play and warning boxes; the keep-settings countdown; the
// options box applying and cancelling; the main menu's commands.
#include "Engine/rovovoz/GUICheckBox.h"
#include "Engine/rovovoz/GUISlider.h"
#include <cwctype>
#include <fstream>
#include <string>
#include <vector>

#include "Game.h"
#include "Platform/Strings.h"
#include "PlayerRecord.h"
#include "VideoSettings.h"
#include "menus/MenuTestSupport.h"

namespace {

using menutest::MenuFixture;

class PlayMenus : public MenuFixture {};

// Expert gives difficulty 2 with no tutorial hints, and casual gives 1 with hints; choosing expert
// again after casual shows that a choice overwrites both fields.
TEST_F(PlayMenus, DifficultyChoices) {
  struct SCase {
    const wchar_t* command;
    uint32_t difficulty, tutorialHints;
  };
  for (const SCase& c : {SCase{L"BExpertClick", 2, 0}, SCase{L"BCasualClick", 1, 1}, SCase{L"BExpertClick", 2, 0}}) {
    difficulty->Open();
    EXPECT_EQ(difficulty->GetVisible(), 1);
    // Settled before the command so the box stands, and settled again after it so the closing
    // animation has ended before GetVisible is read.
    Settle(*difficulty);
    Command(c.command);
    Settle(*difficulty);
    EXPECT_EQ(gCurrentPlayer.mDifficulty, c.difficulty);
    EXPECT_EQ(gCurrentPlayer.mTutorialHints, c.tutorialHints);
    EXPECT_EQ(difficulty->GetVisible(), 0);
    EXPECT_EQ(gNextGameState, kStateMainMenu) << "the box changes no screen";
  }
}

// The play menu's two buttons for each game mode: the game, or the warning
// first.
TEST_F(PlayMenus, PlayChoicesByGameMode) {
  struct SCase {
    const char* name;
    const wchar_t* button;
    uint32_t mode, finished;
    bool game, warned;
    uint32_t modeAfter;
    const wchar_t* step;
  };
  // Modes are 0 new, 1 story and 2 bonus. B2 needs a finished game: locked, it changes nothing.
  // New, it sets mode 2 and Step_005. From the other chapter, either button only raises the
  // warning and keeps the mode.
  const SCase cases[] = {
      {"story, new", L"B1", 0, 0, true, false, 1, L"Step_003"},
      {"story, going on", L"B1", 1, 0, true, false, 1, L"Step_003"},
      {"story from the bonus chapter", L"B1", 2, 1, false, true, 2, L"Step_003"},
      {"bonus chapter, new", L"B2", 0, 1, true, false, 2, L"Step_005"},
      {"bonus chapter, going on", L"B2", 2, 1, true, false, 2, L"Step_003"},
      {"bonus chapter from the story", L"B2", 1, 1, false, true, 1, L"Step_003"},
      {"bonus chapter locked", L"B2", 0, 0, false, false, 0, L"Step_003"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset every case, since an earlier case may have left the in-game state.
    gNextGameState = kStateMainMenu;
    gCurrentPlayer.mGameMode = c.mode;
    gCurrentPlayer.mGameFinished = c.finished;
    gCurrentPlayer.mStepName = L"Step_003";
    // Hidden first so that warned reflects this click alone.
    warning->SetVisible(0);
    play->Open();
    Settle(*play);
    rovovoz::CGUIBaseObject* button = play->GetChild(c.button);
    ASSERT_NE(button, nullptr);
    zuzorev::SRect box;
    button->GetBoxRect(box);
    // The box rect counts from the top-left of the screen; subtracting (512, 384) and flipping y
    // gives the cursor's centred, y-up point, so a box centred at (512, 384) maps to (0, 0).
    core.MoveTo((box.left + box.right) / 2.0f - 512.0f, 384.0f - (box.top + box.bottom) / 2.0f);
    core.Click(0);
    core.NextFrame();
    play->Update(0.05f, core.Cursor());
    EXPECT_EQ(gNextGameState == kStateInGame, c.game);
    EXPECT_EQ(warning->GetVisible() == 1, c.warned);
    EXPECT_EQ(gCurrentPlayer.mGameMode, c.modeAfter);
    EXPECT_EQ(gCurrentPlayer.mStepName, c.step);
    core.NextFrame();
  }
}

// With the game unfinished, the plain label is hidden, the grey one shows at alpha 0.55 and B2 is
// disabled.
TEST_F(PlayMenus, TheLockedBonusLabelIsGreyedWithTheMenu) {
  gCurrentPlayer.mGameFinished = 0;
  play->Open();
  Settle(*play);
  rovovoz::CGUIBaseObject* off = play->GetChild(L"L_igratBonus_dis");
  ASSERT_NE(off, nullptr);
  EXPECT_EQ(off->GetVisible(), 1);
  EXPECT_FLOAT_EQ(off->GetAlpha(), 0.55f);
  EXPECT_EQ(play->GetChild(L"B2")->GetEnable(), 0);
  EXPECT_EQ(play->GetChild(L"L_igratBonus")->GetVisible(), 0);
}

// Win state 1 shows the glow once and moves the state to 2, so the second Open shows none.
TEST_F(PlayMenus, TheGlowMarksThePlayMenuOnceAfterTheFirstWin) {
  gCurrentPlayer.mWinState = 1;
  play->Open();
  EXPECT_TRUE(play->IsGlowShown());
  EXPECT_EQ(gCurrentPlayer.mWinState, 2u);
  play->Open();
  EXPECT_FALSE(play->IsGlowShown());
}

TEST_F(PlayMenus, TheWarningSwitchesTheModeOnYesAndNothingOnNo) {
  struct SCase {
    uint32_t mode;
    bool yes;
    const wchar_t* shownText;
    uint32_t modeAfter;
    const wchar_t* step;
    int handedOff;
  };
  // Yes from the story shows Text1, switches to mode 2 and sets Step_005. Yes from the bonus
  // chapter shows Text2, switches to mode 1 and empties the step. No keeps the mode, the step and
  // the main menu.
  const SCase cases[] = {
      {1, true, L"Text1", 2, L"Step_005", kStateInGame},
      {2, true, L"Text2", 1, L"", kStateInGame},
      {1, false, L"Text1", 1, L"Step_009", kStateMainMenu},
  };
  for (const SCase& c : cases) {
    gGameState = gNextGameState = kStateMainMenu;
    gCurrentPlayer.mGameMode = c.mode;
    gCurrentPlayer.mStepName = L"Step_009";
    // Gives the record an item so that clearing it on yes can be seen.
    gCurrentPlayer.AddName(L"Key", 1);
    warning->Open();
    EXPECT_EQ(warning->GetChild(c.shownText)->GetVisible(), 1);
    Settle(*warning);
    rovovoz::CGUIBaseObject* button = warning->GetChild(c.yes ? L"BYes" : L"BNo");
    zuzorev::SRect box;
    button->GetBoxRect(box);
    core.MoveTo((box.left + box.right) / 2.0f - 512.0f, 384.0f - (box.top + box.bottom) / 2.0f);
    core.Click(0);
    core.NextFrame();
    warning->Update(0.05f, core.Cursor());
    // Lets the closing animation finish before the handed-off state is read.
    Settle(*warning);
    core.NextFrame();
    EXPECT_EQ(gCurrentPlayer.mGameMode, c.modeAfter);
    EXPECT_EQ(gCurrentPlayer.mStepName, c.step);
    EXPECT_EQ(gNextGameState, c.handedOff);
    EXPECT_EQ(gCurrentPlayer.mItems.empty(), c.yes) << "yes clears the progress";
    EXPECT_EQ(warning->GetVisible(), 0);
  }
}

TEST_F(PlayMenus, TheCountdownShowsTheNearestWholeSecond) {
  struct SCase {
    float seconds;
    int shown;
  };
  // Halves go down: 14.5 shows 14 and 0.5 shows 0, while 14.6 and 0.51 go up to 15 and 1.
  for (const SCase& c : {SCase{15.0f, 15}, SCase{14.6f, 15}, SCase{14.5f, 14}, SCase{14.4f, 14}, SCase{0.5f, 0},
                         SCase{0.51f, 1}, SCase{0.01f, 0}, SCase{-0.4f, 0}})
    EXPECT_EQ(CSaveOptionsMenu::ShownSeconds(c.seconds), c.shown) << c.seconds;
}

TEST_F(PlayMenus, UnansweredTheKeepQuestionRestoresAfterFifteenIdleSeconds) {
  gGameState = gNextGameState = kStateKeepMode;
  keep->Open();
  rovovoz::CGUIBaseObject* text = keep->GetChild(L"Text");
  ASSERT_NE(text, nullptr);
  EXPECT_NE(text->GetText().find(L" 15 "), std::wstring::npos);
  Settle(*keep);
  int frames = 0;
  // Counts standing frames until closing starts. Fifteen seconds at 0.05 s is 300 frames, and the
  // checks allow one frame either way for float accumulation.
  while (keep->GetShowState() == 0 && frames < 1000) {
    keep->Update(0.05f, core.Cursor());
    ++frames;
  }
  EXPECT_GE(frames, 299);
  EXPECT_LE(frames, 301);
  EXPECT_NE(text->GetText().find(L"\n 0 "), std::wstring::npos) << "the last number shown is 0";
  Settle(*keep);
  // With no answer, the box hands off to restoring the earlier mode.
  EXPECT_EQ(gNextGameState, kStateRestoreMode);
}

// The countdown's number begins its own sentence and stands on one line
// with its word, as the box draws it while it opens and once it stands;
// standing, the number starts a line of its own, which holds the whole
// sentence.
TEST_F(PlayMenus, TheKeepQuestionsNumberBeginsASentenceWithItsWord) {
  gGameState = gNextGameState = kStateKeepMode;
  keep->Open();
  zuzorev::CRenderSystem& render = *core.Get()->GetRender();
  // The first pass renders while the box is still opening; the second renders after it settles and
  // gets one more update.
  for (const char* when : {"opening", "standing"}) {
    SCOPED_TRACE(when);
    if (std::string(when) == "standing") {
      Settle(*keep);
      keep->Update(0.05f, core.Cursor());
    }
    render.Begin();
    keep->Render();
    std::wstring before;  // what is drawn ahead of the number, line by line
    std::wstring counted;
    // Walks the frame's text draws in order. Draws without a digit are added to before; the first
    // draw with a digit is the number's line, and its text ahead of the digit is added too. Later
    // draws are skipped, so "Keep it?" followed by "15 seconds." leaves before ending in '?'.
    for (const zuzorev::SDrawRecord& d : render.GetFrameDraws()) {
      if (d.text.empty() || !counted.empty()) continue;
      const size_t digit = d.text.find_first_of(L"0123456789");
      if (digit == std::wstring::npos) {
        before += d.text + L" ";
        continue;
      }
      counted = d.text;
      before += d.text.substr(0, digit);
    }
    render.End();
    // A narrow copy used only in failure messages.
    const std::string shown(counted.begin(), counted.end());
    ASSERT_FALSE(counted.empty()) << "the countdown is drawn";
    EXPECT_NE(counted.find(L" seconds"), std::wstring::npos) << "the number's line: " << shown;
    if (std::string(when) == "standing") {
      EXPECT_EQ(counted.back(), L'.') << "the number's sentence ends on its line: " << shown;
    }
    // Trailing spaces are skipped; the last real character must be '.', '?' or '!'.
    const size_t last = before.find_last_not_of(L" ");
    ASSERT_NE(last, std::wstring::npos);
    EXPECT_NE(std::wstring(L".?!").find(before[last]), std::wstring::npos)
        << "the words before the number end a sentence: " << std::string(before.begin(), before.end());
  }
}

// Yes copies the new settings into force, stores the size and full screen in the player record,
// and writes them to game.ini.
TEST_F(PlayMenus, KeepingTheNewModeStoresItInTheRecordAndTheSettings) {
  gVideoSettings.Width = 1024;
  gVideoSettings.Height = 768;
  gVideoSettingsNew = gVideoSettings;
  gVideoSettingsNew.Width = 800;
  gVideoSettingsNew.Height = 600;
  gVideoSettingsNew.FullScreen = 1;
  gCurrentPlayer.mName = L"Ada";
  gOptionsReturnState = kStateMainMenu;
  keep->Open();
  Settle(*keep);
  Command(L"SaveOptionsBCYes");
  Settle(*keep);
  EXPECT_EQ(gNextGameState, kStateMainMenu);
  EXPECT_EQ(gVideoSettings.Width, 800);
  EXPECT_EQ(gCurrentPlayer.mWidth, 800u);
  EXPECT_EQ(gCurrentPlayer.mFullScreen, 1u);
  EXPECT_EQ(Ini::GetInt(IniPath(), L"Video", L"Width", 0), 800);
  EXPECT_EQ(Ini::GetInt(IniPath(), L"Video", L"FullScreen", 0), 1);
  // Resets the video globals so later tests start from defaults.
  gVideoSettings = gVideoSettingsNew = zuzorev::SDevInitParams();
}

// Three modes, with 1024 by 768 at 60 Hz in force as index 1. The box is loaded after the list is
// set, and the empty-list test loads it again after clearing the list.
class Options : public MenuFixture {
 protected:
  Options() {
    mModes = gDisplayModes;
    gDisplayModes.Modes = {{800, 600, {60, 75}}, {1024, 768, {60}}, {1280, 1024, {60, 85}}};
    gDisplayModeIndex = 1;
    gVideoSettings = zuzorev::SDevInitParams();
    gVideoSettings.Width = 1024;
    gVideoSettings.Height = 768;
    gVideoSettings.FullScreen = 1;
    gVideoSettings.RefreshRate = 60;
    reloaded = std::make_unique<menutest::Loaded<COptionsMenu>>(gOptionsMenu, core.Get(),
                                                                L"Data\\Interface\\OptionsMenu.xml");
  }
  ~Options() override {
    // Destroyed before the modes are restored; Loaded's destructor nulls gOptionsMenu.
    reloaded.reset();
    gDisplayModes = mModes;
    gVideoSettings = gVideoSettingsNew = zuzorev::SDevInitParams();
  }
  // The reloaded box, not the fixture's options member.
  COptionsMenu& Box() { return **reloaded; }
  template <class T>
  T* Widget(const wchar_t* name) {
    // Null when the child is missing or is not a T.
    return dynamic_cast<T*>(Box().GetChild(name));
  }
  std::unique_ptr<menutest::Loaded<COptionsMenu>> reloaded;

 private:
  zuzorev::SDisplayModeI mModes;
};

TEST_F(Options, ApplyRequestsOnlyTheChangeThatIsNeeded) {
  struct SCase {
    const char* name;
    int step;
    bool full, wide;
    int returnState, handedOff;
  };
  // With no change, Apply returns to the return state (main or pause). A change to wide alone asks
  // for the wide switch, and a new size or windowed mode asks for a display reinit.
  const SCase cases[] = {
      {"nothing changed", 0, true, false, kStateMainMenu, kStateMainMenu},
      {"nothing changed, from the game", 0, true, false, kStatePauseMenu, kStatePauseMenu},
      {"only wide", 0, true, true, kStateMainMenu, kStateSwitchWide},
      {"another size", 1, true, false, kStateMainMenu, kStateReInitDisplay},
      {"windowed", 0, false, false, kStateMainMenu, kStateReInitDisplay},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    gOptionsReturnState = c.returnState;
    // True opens the box as from the pause menu.
    Box().Open(c.returnState == kStatePauseMenu);
    Settle(Box());
    // One step right, from 1024 by 768 to 1280 by 1024.
    if (c.step) Command(L"OptionsBCRight");
    Widget<rovovoz::CGUICheckBox>(L"CheckFull")->SetCheck(c.full);
    Widget<rovovoz::CGUICheckBox>(L"CheckWide")->SetCheck(c.wide);
    Command(L"OptionsBCApply");
    Settle(Box());
    EXPECT_EQ(gNextGameState, c.handedOff);
  }
  // Each case reopens the box, and the last case made no step, so the new width is the 1024 in
  // force.
  EXPECT_EQ(gVideoSettingsNew.Width, 1024);
}

// A box drawn grey (here the wide screen, with no wide mode to offer) is
// one the player cannot change at this size, and the box says so.
TEST_F(Options, TheBoxSaysWhatAGreyBoxMeans) {
  Box().Open(0);
  Settle(Box());
  Box().Update(0.05f, core.Cursor());
  ASSERT_EQ(Widget<rovovoz::CGUICheckBox>(L"CheckWide")->GetEnable(), 0) << "the wide screen's box is grey";
  zuzorev::CRenderSystem& render = *core.Get()->GetRender();
  render.Begin();
  Box().Render();
  bool told = false;
  for (const zuzorev::SDrawRecord& d : render.GetFrameDraws())
    told = told || (d.text.find(L"grey") != std::wstring::npos && d.text.find(L"cannot be changed") != std::wstring::npos);
  render.End();
  EXPECT_TRUE(told) << "no line says what a grey box means";
}

TEST_F(Options, ModeLabelsAndStepsStayInsideTheList) {
  Box().Open(0);
  rovovoz::CGUIBaseObject* label = Box().GetChild(L"LSet");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetText(), L"1024 X 768");
  // Steps stop at the ends of the list instead of wrapping: four steps up stay on 1280 and four
  // steps down stay on 800, index 0.
  for (int i = 0; i < 4; ++i) Box().StepMode(1);
  EXPECT_EQ(label->GetText(), L"1280 X 1024");
  for (int i = 0; i < 4; ++i) Box().StepMode(-1);
  EXPECT_EQ(label->GetText(), L"800 X 600");
  EXPECT_EQ(gOptionsModeIndex, 0);
}

// With no modes, a step changes nothing, and Apply keeps 1024 by 768 at 60 Hz with no screen
// change.
TEST_F(Options, AnEmptyModeListKeepsTheModeInForce) {
  gDisplayModes.Modes.clear();
  reloaded = std::make_unique<menutest::Loaded<COptionsMenu>>(gOptionsMenu, core.Get(),
                                                              L"Data\\Interface\\OptionsMenu.xml");
  Box().Open(0);
  Settle(Box());
  Box().StepMode(1);
  Command(L"OptionsBCApply");
  Settle(Box());
  EXPECT_EQ(gVideoSettingsNew.Width, 1024);
  EXPECT_EQ(gVideoSettingsNew.Height, 768);
  EXPECT_EQ(gVideoSettingsNew.RefreshRate, 60);
  EXPECT_EQ(gNextGameState, kStateMainMenu);
}

// Sliders are heard at once; leaving without applying brings back the
// volumes and the cursor option of the moment the box opened and leaves
// game.ini as it was.
TEST_F(Options, SlidersAreHeardAtOnceAndCancelOrCreditsPutThemBack) {
  struct SCase {
    const wchar_t* command;
    int handedOff;
  };
  for (const SCase& c : {SCase{L"OptionsBCCancel", kStateMainMenu}, SCase{L"OptionsBCCredits", kStateCredits}}) {
    // Set before Open because Cancel and Credits bring back the values held when the box opened.
    gSoundVolume = 0.8f;
    gMusicVolume = 0.6f;
    gEffectVolume = 0.4f;
    gCurrentPlayer.mSoundVolume = 0.1f;
    gCurrentPlayer.mGameCursor = 1;
    Ini::SetFloat(IniPath(), L"Game", L"MusikVolume", 0.6f);
    // A snapshot of game.ini, compared byte for byte after leaving.
    const std::string iniBefore = testsupport::ReadFile(IniPath());
    Box().Open(0);
    Settle(Box());
    Widget<rovovoz::CGUISlider>(L"SlayderMusik")->SetValue(0.2f);
    Widget<rovovoz::CGUICheckBox>(L"CheckCursor")->SetCheck(0);
    // One update makes the slider and the cursor box take effect live.
    Box().Update(0.05f, core.Cursor());
    EXPECT_FLOAT_EQ(gMusicVolume, 0.2f);
    EXPECT_FLOAT_EQ(core.Sound().GetTypeVolume(rovovoz::kSoundTypeMusic), 0.2f);
    EXPECT_EQ(gCurrentPlayer.mGameCursor, 0u) << "the cursor option follows its box live";
    Command(c.command);
    Settle(Box());
    EXPECT_EQ(gNextGameState, c.handedOff);
    EXPECT_EQ(gCurrentPlayer.mGameCursor, 1u) << "the cursor option of the moment the box opened";
    EXPECT_FLOAT_EQ(gMusicVolume, 0.6f);
    EXPECT_FLOAT_EQ(gSoundVolume, 0.8f);
    EXPECT_FLOAT_EQ(core.Sound().GetTypeVolume(rovovoz::kSoundTypeMusic), 0.6f);
    EXPECT_EQ(testsupport::ReadFile(IniPath()), iniBefore);
  }
}

// Apply stores the new music volume in the record, in game.ini and in Ada's saved profile.
TEST_F(Options, ApplyKeepsTheVolumesInTheRecordAndTheSettings) {
  gCurrentPlayer.mName = L"Ada";
  gMusicVolume = 0.6f;
  Box().Open(0);
  Settle(Box());
  Widget<rovovoz::CGUISlider>(L"SlayderMusik")->SetValue(0.25f);
  Box().Update(0.05f, core.Cursor());
  Command(L"OptionsBCApply");
  EXPECT_FLOAT_EQ(gCurrentPlayer.mMusicVolume, 0.25f);
  EXPECT_FLOAT_EQ(Ini::GetFloat(IniPath(), L"Game", L"MusikVolume", 0.0f), 0.25f);
  PlayerRecord stored;
  ASSERT_GE(list->FindPlayer(L"Ada", stored), 0);
  EXPECT_FLOAT_EQ(stored.mMusicVolume, 0.25f);
}

// After one update, turning full screen off unchecks the wide box and disables it.
TEST_F(Options, TheWideBoxIsNeverOnWithoutFullScreen) {
  Box().Open(0);
  Settle(Box());
  Widget<rovovoz::CGUICheckBox>(L"CheckFull")->SetCheck(0);
  Widget<rovovoz::CGUICheckBox>(L"CheckWide")->SetCheck(1);
  Box().Update(0.05f, core.Cursor());
  EXPECT_EQ(Widget<rovovoz::CGUICheckBox>(L"CheckWide")->GetCheck(), 0);
  EXPECT_EQ(Widget<rovovoz::CGUICheckBox>(L"CheckWide")->GetEnable(), 0);
}

TEST_F(Options, FromThePauseMenuTheBoxComesFromAboveAndLeavesLeft) {
  gOptionsReturnState = kStatePauseMenu;
  Box().Open(1);
  // At time zero the box stands 200 units above its place; closing ends at x 0 and half scale.
  Box().UpdateShowAnimation(0.0f);
  EXPECT_NEAR(Box().GetPosition2D().y, -200.0f, 0.01f);
  Settle(Box());
  Command(L"OptionsBCCancel");
  Settle(Box());
  EXPECT_NEAR(Box().GetPosition2D().x, 0.0f, 0.01f);
  EXPECT_NEAR(Box().GetScale().x, 0.5f, 1e-6f);
}

// The main menu's commands write the next state at once.
TEST_F(PlayMenus, MainMenuCommands) {
  struct SCase {
    const char* name;
    const wchar_t* command;
    const wchar_t* player;
    int next, exitRequest;
    bool playMenu;
  };
  // Play and Change without a player ask for a name first. Play with a player only shows the play
  // menu, and Exit only sets the exit request; the next state stays on the main menu.
  const SCase cases[] = {
      {"play without a player", L"MainBCPlay", L"", kStateUserNameFromPlay, kExitNone, false},
      {"play", L"MainBCPlay", L"Ada", kStateMainMenu, kExitNone, true},
      {"change without a player", L"MainBCChange", L"", kStateUserNameNoPlayer, kExitNone, false},
      {"change", L"MainBCChange", L"Ada", kStateUserMenu, kExitNone, false},
      {"options", L"MainBCOptions", L"Ada", kStateOptions, kExitNone, false},
      {"quit", L"MainBCExit", L"Ada", kStateMainMenu, kExitFromMenu, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    gNextGameState = kStateMainMenu;
    gExitRequest = kExitNone;
    // Starts on the pause menu so that MainBCOptions can be seen resetting it.
    gOptionsReturnState = kStatePauseMenu;
    play->SetVisible(0);
    gCurrentPlayer.mName = c.player;
    Command(c.command);
    EXPECT_EQ(gNextGameState, c.next);
    EXPECT_EQ(gExitRequest, c.exitRequest);
    EXPECT_EQ(play->GetVisible() == 1, c.playMenu);
  }
  gOptionsReturnState = kStatePauseMenu;
  Command(L"MainBCOptions");
  EXPECT_EQ(gOptionsReturnState, kStateMainMenu) << "the options come back to the main menu";
}

// Unfinished, Extras opens the bonus notice instead of the extras box.
TEST_F(PlayMenus, ExtrasAreLockedUntilTheGameIsFinished) {
  gCurrentPlayer.mGameFinished = 0;
  Command(L"MainBCExtras");
  EXPECT_EQ(bonus->GetVisible(), 1);
  EXPECT_EQ(extras->GetVisible(), 0);
  bonus->SetVisible(0);
  gCurrentPlayer.mGameFinished = 1;
  Command(L"MainBCExtras");
  EXPECT_EQ(extras->GetVisible(), 1);
}

TEST_F(PlayMenus, TheTitleSceneFliesInForFourAndAHalfSecondsAndEscReplaysIt) {
  mainMenu->ResetTimers();
  int frames = 0;
  while (mainMenu->UpdateScene(0.05f, nullptr) == 1 && frames < 1000) ++frames;
  EXPECT_EQ(frames, 90);
  gCurrentPlayer.mName = L"Ada";
  mainMenu->SetGreeting();
  EXPECT_EQ(mainMenu->GetChild(L"NameUser")->GetText(), L"Ada");
  EXPECT_EQ(mainMenu->GetChild(L"Privet")->GetVisible(), 1);
  PressEsc();
  // The Esc pressed above sets the scene time back to 0.
  mainMenu->Update(0.05f, core.Cursor());
  EXPECT_FLOAT_EQ(mainMenu->GetSceneTime(), 0.0f);
}

// The greeting is one label for every player, the one just made too: it
// may not welcome back a player who has never played.
TEST_F(PlayMenus, TheGreetingIsTrueForAPlayerWhoHasNeverPlayed) {
  gCurrentPlayer = PlayerRecord();
  gCurrentPlayer.mName = L"Ada";
  mainMenu->SetGreeting();
  rovovoz::CGUIBaseObject* greeting = mainMenu->GetChild(L"Privet");
  ASSERT_NE(greeting, nullptr);
  ASSERT_EQ(greeting->GetVisible(), 1);
  std::wstring words = greeting->GetText();
  ASSERT_FALSE(words.empty()) << "the greeting has words";
  // Lowered so that "Back" or "Again" also match.
  for (wchar_t& c : words) c = static_cast<wchar_t>(std::towlower(c));
  for (const wchar_t* back : {L"back", L"again", L"return", L"missed"})
    EXPECT_TRUE(words.find(back) == std::wstring::npos)
        << "the greeting \"" << Platform::WideToUtf8(greeting->GetText()) << "\" meets a new player: it says \""
        << Platform::WideToUtf8(back) << "\"";
}

TEST_F(PlayMenus, AnUnreadableProfileIsShownThenDeletedWhenItsNoticeCloses) {
  // A file of junk in Users makes LoadAll report a bad profile, shown by its stem "abc".
  std::filesystem::create_directories(dir.Path() / "Users");
  {
    std::ofstream bad(dir.Path() / "Users" / "abc.dat", std::ios::binary);
    bad << "not a profile";
  }
  list->LoadAll();
  ASSERT_TRUE(list->HasBadFiles());
  mainMenu->Update(0.05f, core.Cursor());
  ASSERT_EQ(destroy->GetVisible(), 1);
  EXPECT_EQ(destroy->GetChild(L"Name")->GetText(), L"abc");
  Settle(*destroy);
  destroy->Close();
  // Main menu updates run while the notice closes (at most 20); once it has closed, the file is
  // gone and no bad profile remains.
  for (int i = 0; i < 20 && destroy->GetVisible(); ++i) mainMenu->Update(0.05f, core.Cursor());
  EXPECT_FALSE(list->HasBadFiles());
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "Users" / "abc.dat"));
}

}  // namespace

namespace {

class Credits : public menutest::MenuFixture {};

// Page turns wrap both ways: back from page 0 goes to 2, the only page with the logo, and on from
// 2 goes to 0. The last NextPage leaves page 1, yet reopening starts on page 0.
TEST_F(Credits, PagesTurnRoundAndShowTheirLogosOnly) {
  ASSERT_EQ(credits->GetPages().size(), 3u);
  credits->Open();
  Settle(*credits);
  rovovoz::CGUIBaseObject* logo = credits->GetChild(L"LogoLantern");
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->GetVisible(), 0);
  credits->PrevPage();
  EXPECT_EQ(credits->GetPage(), 2) << "back from the first page is the last";
  EXPECT_EQ(logo->GetVisible(), 1);
  EXPECT_EQ(credits->GetChild(L"LogoText")->GetText(), L"Lantern Hall Tale, made for the long evenings");
  credits->NextPage();
  EXPECT_EQ(credits->GetPage(), 0) << "on from the last page is the first";
  EXPECT_EQ(logo->GetVisible(), 0);
  credits->NextPage();
  credits->Close();
  Settle(*credits);
  credits->Open();
  EXPECT_EQ(credits->GetPage(), 0) << "it always opens on the first page";
}

TEST_F(Credits, AColumnPageIsCentredAboveTheMiddleOfItsRectangle) {
  const auto& page = credits->GetPages()[0];
  ASSERT_EQ(page.size(), 6u);
  zuzorev::SRect rect;
  credits->GetChild(L"TextRect")->GetBoxRect(rect);
  const float top = page.front().top;
  const float lastBottom = page.back().bottom;
  EXPECT_GT(page[1].top, page[0].top);
  EXPECT_LT(page[1].height + page[1].top, page[2].bottom + 1) << "text lines follow each other";
  // The lines' block stands centred 70 units above the rectangle's middle.
  const float middle = (rect.top + rect.bottom) / 2.0f - 70.0f;
  EXPECT_NEAR((top + lastBottom) / 2.0f, middle, 20.0f);
  const auto& columns = credits->GetPages()[1];
  // On the column page, entry 1 starts left of the rectangle and entry 3 ends right of it, both at
  // the same top.
  EXPECT_LT(columns[1].left, rect.left) << "the left column moves left";
  EXPECT_GT(columns[3].right, rect.right) << "the right column moves right";
  EXPECT_EQ(columns[1].top, columns[3].top) << "the two columns are centred alike";
}

TEST_F(Credits, APagesElementWithoutStepsAndBrokenLinesIsReadSafely) {
  testsupport::Element form(
      "<Form Name=\"C\"><Marker Name=\"TextRect\" X=\"0\" Y=\"0\" Width=\"100\" Height=\"100\"/>"
      "<Pages><Page><Title/><Logo/><Unknown/></Page><Page><EmptyLine/></Page></Pages></Form>");
  CCreditsMenu menu(core.Get(), nullptr);
  EXPECT_GE(menu.LoadProperty(form.Get(), 0, 3), 0);
  ASSERT_EQ(menu.GetPages().size(), 1u) << "lines without their attribute are dropped, empty pages too";
  // Turning and rendering a one-page list must run through to the end.
  menu.NextPage();
  menu.PrevPage();
  menu.Render();
}

}  // namespace
