// One frame of the panel: the modes, the slide, the dialog mode, the
// buttons that ask the chapter for the menu and the diary, pop-ups that
// block the panel, and the item window.
#include <algorithm>

#include "AppConfig.h"
#include "Engine/rovovoz/GUILabel.h"
#include "Interface/DialogPlayer.h"
#include "Interface/HintMenu.h"
#include "panel/PanelTestSupport.h"

namespace {

using paneltest::PanelFixture;

class PanelFrame : public PanelFixture {};

// Each name maps to its mode with the fade at 0 right after the switch, and "other" shares mode 3
// with "dialog". Half a second in push brings the fade to 0.5. A switch to minigame starts it
// again from 0, so a quarter second there reads 0.25.
TEST_F(PanelFrame, ModesByNameAndTheirFade) {
  const struct {
    const wchar_t* type;
    int mode;
    float fade;
  } cases[] = {{L"hog", 1, 0.0f}, {L"push", 0, 0.0f}, {L"minigame", 2, 0.0f}, {L"dialog", 3, 0.0f}, {L"other", 3, 0.0f}};
  for (const auto& c : cases) {
    panel->SetPanelMode(c.type);
    EXPECT_EQ(panel->GetPanelMode(), c.mode) << c.type;
    EXPECT_FLOAT_EQ(panel->GetModeFade(), c.fade) << c.type;
  }
  EXPECT_EQ(panel->GetChild(L"LTextMiniGame")->GetText(), L"A puzzle blocks the way");
  panel->SetPanelMode(L"push");
  Run(0.5f, 0.25f);
  EXPECT_FLOAT_EQ(panel->GetModeFade(), 0.5f);
  panel->SetPanelMode(L"minigame");
  Run(0.25f, 0.25f);
  EXPECT_FLOAT_EQ(panel->GetModeFade(), 0.25f);
}

// The road's one puzzle is the last door's mosaic: the panel's puzzle line,
// the form's own, tells how it is played.
TEST_F(PanelFrame, ThePuzzleLineTellsHowTheMosaicIsPlayed) {
  // The tip is read once in minigame and stays the same while the mode switches among push, hog
  // and minigame.
  panel->SetPanelMode(L"minigame");
  const std::wstring line = panel->GetChild(L"LTipsMiniGame")->GetText();
  EXPECT_NE(line.find(L"Click a piece, then the one in its place"), std::wstring::npos) << line;
  for (const wchar_t* mode : {L"push", L"hog", L"minigame"}) {
    panel->SetPanelMode(mode);
    EXPECT_EQ(panel->GetChild(L"LTipsMiniGame")->GetText(), line) << mode;
  }
}

// An unknown name falls back to mode 0, yet the hint button's visibility is still worked out: with
// a 500 s charge it is shown.
TEST_F(PanelFrame, AnUnknownModeStillReevaluatesTheButton) {
  gCurrentPlayer.mHintTimer = 500.0f;
  panel->SetPanelMode(L"nonsense");
  EXPECT_EQ(panel->GetPanelMode(), 0);
  EXPECT_EQ(panel->GetChild(L"BHint")->GetVisible(), 1);
}

// Resting the pointer at z 200 for a second slides the panel to -83. The panel's 88 pixels run up
// from the screen's bottom at -384 to -296, so a pointer at -378, -340 or -300 brings it back to 0
// whatever its x, while -280 lies above and leaves it away. Hog and minigame scenes never slide.
TEST_F(PanelFrame, InAdventureScenesThePanelSlidesAwayAndBackWithThePointer) {
  // The slid-away panel comes back wherever the pointer touches the 88
  // pixels it stands in, not only at the screen's edge.
  const struct {
    float x, z, offset;
  } points[] = {{0.0f, -378.0f, 0.0f}, {300.0f, -300.0f, 0.0f}, {-500.0f, -340.0f, 0.0f}, {0.0f, -280.0f, -83.0f}};
  for (const auto& p : points) {
    SCOPED_TRACE(testing::Message() << "pointer at " << p.x << ", " << p.z);
    // Each point starts from the slid-away panel.
    core.MoveTo(0.0f, 200.0f);
    Run(1.0f);
    EXPECT_FLOAT_EQ(panel->GetSlideOffset(), -83.0f);
    core.MoveTo(p.x, p.z);
    Run(1.0f);
    EXPECT_FLOAT_EQ(panel->GetSlideOffset(), p.offset);
  }
  for (const wchar_t* mode : {L"hog", L"minigame"}) {
    panel->SetPanelMode(mode);
    core.MoveTo(0.0f, 200.0f);
    Run(1.0f);
    EXPECT_FLOAT_EQ(panel->GetSlideOffset(), 0.0f) << mode;
  }
}

// In dialog mode, through 2.5 s, the strip's first item stays flying in, the hint charge stays at
// 10, and the dialog's own start is the only scene action that runs. The dialog's first line
// stands in LTextDialog at half alpha.
TEST_F(PanelFrame, InDialogModeOnlyTheDialogItsSkipButtonAndItsTextRun) {
  panel->AddSimpleObject(L"Key", L"p_menu");
  gCurrentPlayer.mHintTimer = 10.0f;
  // Dialog_Talks.xml is found through the fixtures' panel folder, added to the XML paths.
  core.Get()->GetFileSystem()->InsertPath((testsupport::FixturesDir() / "panel").wstring(), zorfile::kKindXml);
  panel->LoadDialog(L"Dialog_Talks.xml");
  ASSERT_NE(panel->GetDialogPlayer(), nullptr);
  panel->StartDialog();
  panel->SetPanelMode(L"dialog");
  Run(2.5f, 0.5f);
  EXPECT_EQ(panel->GetItem(0).state, SPanelItem::kFlyingIn) << "the strip waits";
  EXPECT_FLOAT_EQ(gCurrentPlayer.mHintTimer, 10.0f) << "the recharge waits";
  EXPECT_EQ(episod.sceneActions, std::vector<std::wstring>{L"a_dialog_start_talk"});
  auto* text = dynamic_cast<rovovoz::CGUILabel*>(panel->GetChild(L"LTextDialog"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetText(), L"So you are the new keeper. The lanterns have gone out again.");
  EXPECT_FLOAT_EQ(text->GetAlpha(), 0.5f);

  // BSkipDialog: x 880..1000, y 722..754 of the screen.
  ClickAt(428.0f, -354.0f);
  // The skip button's centre, x 940 and y 738 on the screen, is 428 and -354 in interface units
  // (940 - 512, 384 - 738). Clicking it passes on a_dialog_end at once and marks the dialog ended.
  EXPECT_EQ(episod.sceneActions.back(), L"a_dialog_end");
  EXPECT_EQ(panel->GetDialogPlayer()->mEnded, 1);
  episod.sceneActions.clear();
  Run(0.5f, 0.5f);
  // A further half second adds no second end action.
  EXPECT_TRUE(episod.sceneActions.empty()) << "the end action runs once";
}

// The dialog's clock is placed directly with Update, then one click frame follows. A click beside
// the button jumps the clock to the next point, 4.9 after the frame. A click on the button ends
// the dialog, and the clock gains only the frame's 0.02 s. At 11.99 s the dialog would end by
// itself in that frame, yet a_dialog_end is still counted once.
TEST_F(PanelFrame, EachDialogClickHasOneOwnerAndTheEndIsPassedOnOnce) {
  core.Get()->GetFileSystem()->InsertPath((testsupport::FixturesDir() / "panel").wstring(), zorfile::kKindXml);
  struct Case {
    const char* what;
    float x, z;     // where the click lands
    float playFor;  // dialog time before the click's frame (it ends after 12 s)
    float time;     // the dialog's clock after that frame
    int ended;
    int ends;  // "a_dialog_end" passed on in all
  } cases[] = {
      {"a click beside the skip button skips to the next point", 0.0f, 0.0f, 1.0f, 4.9f, 0, 0},
      {"the skip button ends the dialog without also skipping", 428.0f, -354.0f, 1.0f, 1.02f, 1, 1},
      {"the skip button in the frame the dialog ends by itself", 428.0f, -354.0f, 11.99f, 12.01f, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    episod.sceneActions.clear();
    // Each case loads the dialog anew after clearing the actions, so the end count covers only
    // this case.
    panel->LoadDialog(L"Dialog_Talks.xml");
    ASSERT_NE(panel->GetDialogPlayer(), nullptr);
    panel->StartDialog();
    panel->SetPanelMode(L"dialog");
    panel->GetDialogPlayer()->Update(c.playFor);
    ClickAt(c.x, c.z);
    EXPECT_NEAR(panel->GetDialogPlayer()->mTime, c.time, 1e-4f);
    EXPECT_EQ(panel->GetDialogPlayer()->mEnded, c.ended);
    Run(0.1f);
    EXPECT_EQ(std::count(episod.sceneActions.begin(), episod.sceneActions.end(), L"a_dialog_end"), c.ends);
  }
}

// A failed load drops the player that was loaded before it, and StartDialog then runs no scene
// action, even in dialog mode.
TEST_F(PanelFrame, ADialogThatDoesNotLoadLeavesNoPlayerAndStartDoesNothing) {
  panel->LoadDialog(L"Data\\Interface\\Dialogs\\Keeper_Hall.xml");
  ASSERT_NE(panel->GetDialogPlayer(), nullptr);
  panel->LoadDialog(L"NoSuchDialog.xml");
  EXPECT_EQ(panel->GetDialogPlayer(), nullptr);
  panel->StartDialog();
  panel->SetPanelMode(L"dialog");
  Run(0.1f);
  EXPECT_TRUE(episod.sceneActions.empty());
}

TEST_F(PanelFrame, TheMenuAndDiaryButtonsAskTheChapter) {
  // BMenu: x 22..122, y 726..758; BDnevnik: y 686..718.
  ClickAt(-440.0f, -358.0f);
  // The click above is at BMenu's centre, x 72 and y 742 on the screen, which is -440 and -358 in
  // interface units. The diary button's centre, at y 702, gives -318.
  EXPECT_EQ(episod.requests, std::vector<std::wstring>{L"menu"});
  core.Quiet();
  ClickAt(-440.0f, -318.0f);
  EXPECT_EQ(episod.requests.back(), L"diary");
  // The diary button also plays the diary's opening sound.
  EXPECT_TRUE(core.Played(L"Otkrytie_dnevnika"));
  episod.requests.clear();
  // With the chapter's state set to 8, the diary button sends no request.
  episod.state = 8;
  ClickAt(-440.0f, -318.0f);
  EXPECT_TRUE(episod.requests.empty()) << "no diary button while the diary is open";
}

// Esc during play asks for the menu like its button; not while a hint
// pop-up is shown.
TEST_F(PanelFrame, EscAsksTheChapterForTheMenu) {
  // One press is a key down and a key up, followed by a single panel frame.
  auto pressEsc = [&] {
    core.Input().HandleEvent(zuzorev::SInputEvent::KeyDown(SDL_SCANCODE_ESCAPE));
    core.Input().HandleEvent(zuzorev::SInputEvent::KeyUp(SDL_SCANCODE_ESCAPE));
    core.NextFrame();
    panel->Update(0.02f, core.Cursor());
  };
  pressEsc();
  EXPECT_EQ(episod.requests, std::vector<std::wstring>{L"menu"});
  // A further frame with no press adds no second request.
  core.NextFrame();
  panel->Update(0.02f, core.Cursor());
  EXPECT_EQ(episod.requests.size(), 1u) << "one press, one request";

  CHintMenu hints(core.Get());
  ASSERT_TRUE(hints.Load(L"Data\\Interface\\HintMenu.xml"));
  CHintMenu* previous = gHintMenu;
  // The panel sees the shown pop-up through the global gHintMenu, which is pointed here at the
  // local menu.
  gHintMenu = &hints;
  ASSERT_TRUE(hints.SelectHint(L"HintPosilka"));
  const float at[3] = {0.0f, 0.0f, 100.0f};
  ASSERT_EQ(hints.Show(at, 1, 0, 0, 0.0f, 0.0f, 1, 4), 1);
  pressEsc();
  gHintMenu = previous;
  EXPECT_EQ(episod.requests.size(), 1u) << "the shown hint pop-up blocks the menu";
}

TEST_F(PanelFrame, AShownHintPopUpBlocksTheButtonsExceptForItsOwnTutorial) {
  CHintMenu hints(core.Get());
  ASSERT_TRUE(hints.Load(L"Data\\Interface\\HintMenu.xml"));
  CHintMenu* previous = gHintMenu;
  gHintMenu = &hints;
  // Restore puts gHintMenu back when the test leaves, also after a failed ASSERT, so the global
  // never keeps pointing at the destroyed local menu.
  struct Restore {
    CHintMenu* p;
    ~Restore() { gHintMenu = p; }
  } restore{previous};
  // A 500 s charge, applied by a zero-length recharge step, lets the hint button take a press when
  // nothing blocks it.
  gCurrentPlayer.mHintTimer = 500.0f;
  panel->UpdateHintRecharge(0.0f);
  episod.hintResult = 1;
  // HintPosilka blocks all three buttons. HintHint lets only the hint button through and
  // HintDnevnik only the diary button, and each of these two runs its a_end_ action on the
  // chapter.
  const struct {
    const wchar_t* hint;
    bool menu, hintButton, diary;
    const wchar_t* endAction;
  } cases[] = {
      {L"HintPosilka", false, false, false, nullptr},
      {L"HintHint", false, true, false, L"a_end_HintHint"},
      {L"HintDnevnik", false, false, true, L"a_end_HintDnevnik"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(hints.SelectHint(c.hint));
    const float at[3] = {0.0f, 0.0f, 100.0f};
    ASSERT_EQ(hints.Show(at, 1, 0, 0, 0.0f, 0.0f, 1, 4), 1);
    ASSERT_EQ(hints.IsShown(), 1);
    episod.requests.clear();
    episod.actions.clear();
    // The charge is set to 61 before the clicks, so an accepted hint press shows as a charge of 0.
    gCurrentPlayer.mHintTimer = 61.0f;
    ClickAt(-440.0f, -358.0f);
    EXPECT_EQ(!episod.requests.empty() && episod.requests.front() == L"menu", c.menu) << c.hint;
    // The hint button's centre sits at 440, -338 in interface units.
    ClickAt(440.0f, -338.0f);
    EXPECT_EQ(gCurrentPlayer.mHintTimer == 0.0f, c.hintButton) << c.hint;
    episod.requests.clear();
    ClickAt(-440.0f, -318.0f);
    EXPECT_EQ(!episod.requests.empty() && episod.requests.back() == L"diary", c.diary) << c.hint;
    if (c.endAction)
      EXPECT_EQ(episod.actions, std::vector<std::wstring>{c.endAction}) << c.hint;
    else
      EXPECT_TRUE(episod.actions.empty()) << c.hint;
    // Closing the pop-up leaves the next case free to show its own.
    hints.CloseHint(1, 0.0f);
  }
}

TEST_F(PanelFrame, TheItemWindowOpensForAKnownItemAndAnswersMinusTwoWhenHidden) {
  // A freshly loaded panel's item window answers 0.
  EXPECT_EQ(panel->UpdatePredmetMenu(0.02f, core.Cursor()), 0) << "shown after loading";
  EXPECT_TRUE(panel->ShowPredmet(L"Key"));
  testsupport::LogCapture log;
  // An unknown item is refused and logged. A panel with no chapter refuses even a known item, and
  // an unloaded panel's window answers -2.
  EXPECT_FALSE(panel->ShowPredmet(L"Nothing"));
  EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Error, L"SetPredmet. No find logic push predmet."));
  panel->SetBack(nullptr);
  EXPECT_FALSE(panel->ShowPredmet(L"Key")) << "no chapter";
  CGamePanel bare(core.Get(), nullptr);
  EXPECT_EQ(bare.UpdatePredmetMenu(0.02f, nullptr), -2);
}

}  // namespace

namespace {

// The guide request needs both the guide switch on and a BStrategy button in the form. The button
// at X 462, Y 100, 100 x 40, has its centre at 512, 120 on the screen, which is 0 and 264 in
// interface units, where the click lands.
TEST(PanelGuide, TheGuideButtonWorksOnlyWithTheGuideSwitchAndTheButtonInTheForm) {
  paneltest::PanelCore core;
  if (!core.Ok()) GTEST_SKIP() << "no headless core";
  testsupport::TempDir dir;
  dir.Write("WithGuide.xml",
            "<Form Name=\"P\"><Button Name=\"BStrategy\" X=\"462\" Y=\"100\" Width=\"100\" Height=\"40\"/></Form>");
  dir.Write("WithoutGuide.xml", "<Form Name=\"P\"/>");
  core.Get()->GetFileSystem()->InsertPath(dir.Path().wstring(), zorfile::kKindXml);
  // Restore puts the guide switch back when the test ends.
  struct Restore {
    int v;
    ~Restore() { gAppConfig.mGuideOn = v; }
  } restore{gAppConfig.mGuideOn};
  const struct {
    const wchar_t* form;
    int guideOn;
    bool asked;
  } cases[] = {{L"WithGuide.xml", 1, true}, {L"WithGuide.xml", 0, false}, {L"WithoutGuide.xml", 1, false}};
  for (const auto& c : cases) {
    gAppConfig.mGuideOn = c.guideOn;
    // Each case builds and loads its own panel from the case's form.
    CGamePanel panel(core.Get(), nullptr);
    ASSERT_EQ(panel.Load(c.form, 3), 0);
    paneltest::TestEpisod episod;
    panel.SetBack(&episod);
    core.MoveTo(0.0f, 264.0f);
    core.Click(0);
    core.NextFrame();
    panel.Update(0.02f, core.Cursor());
    EXPECT_EQ(!episod.requests.empty() && episod.requests.back() == L"guide", c.asked) << c.form << " " << c.guideOn;
  }
}

}  // namespace

namespace {

// The panel's model loader logs a model that does not load with the message
// the panel hands it, at the panel's line that asks for it.
TEST(PanelLoad, AModelThatDoesNotLoadIsLoggedAtTheLineThatAsksForIt) {
  // The headless core's install folder is a temporary directory holding only an empty form, so the
  // panel's models cannot be found.
  std::unique_ptr<rovovoz::CGameCore> core = testsupport::MakeGameCore(zuzorev::EDeviceKind::Headless);
  if (!testsupport::StartWindowAndRender(*core, L"panel")) GTEST_SKIP() << "no headless core";
  testsupport::TempDir dir;
  dir.Write("Bare.xml", "<Form Name=\"P\"/>");
  core->GetFileSystem()->SetInstallFolder(dir.Path());
  core->GetFileSystem()->InsertPath(dir.Path().wstring(), zorfile::kKindXml);
  testsupport::LogCapture log;
  CGamePanel panel(core.get(), nullptr);
  // Without models or the item window's form the load stops, after the
  // panel's own models are asked for.
  EXPECT_LT(panel.Load(L"Bare.xml", 3), 0);
  int checked = 0;
  for (const zuzorev::SLogRecord& record : log.Records()) {
    // Only errors logged from the panel's own source are checked.
    if (record.level != zuzorev::ELogLevel::Error || record.file != L"Source/Interface/GamePanel") continue;
    // The wide text is narrowed one character at a time, which keeps plain ASCII messages intact
    // for the search in the source line.
    const std::string text(record.text.begin(), record.text.end());
    // SourceLineOf gives the source line the record points at, and the message text must appear in
    // it.
    EXPECT_NE(testsupport::SourceLineOf(record).find(text), std::string::npos) << text;
    ++checked;
  }
  // At least the two models named in the message must have been asked for and logged.
  EXPECT_GE(checked, 2) << "Alpha_ekran and Dirka";
}

}  // namespace
