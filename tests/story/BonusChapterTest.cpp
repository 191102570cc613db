// The bonus chapter played by the real game, headless: an expert (lessons
// off) who has finished the story chooses it in the play menu; it opens in the lamp room
// at its own step, the keeper talks through the panel's dialog mode (his
// first line skipped with a click; before that the diary is opened on the
// chapter's own page and its map on the lamp room), the ghost light is caught with the
// morph effect and the ghost window, and the chapter ends back in the main
// menu. Its arrival tip shows in the mode without lessons, as the words of
// the difficulty box say; its lamp room leaves out the hatch down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <functional>
#include <string>
#include <vector>

#include "GameState.h"
#include "Interface/DialogPlayer.h"
#include "Interface/Dnevnik.h"
#include "Interface/GamePanel.h"
#include "Interface/Map.h"
#include "Engine/rovovoz/DialogManager.h"
#include "Engine/rovovoz/GUIForm.h"
#include "Engine/zuzorev/RenderTypes.h"
#include "Logic/LogicLists.h"
#include "Interface/SelectDifficulty.h"
#include "Levels/BaseLevel.h"
#include "Platform/Strings.h"
#include "PlayerRecord.h"
#include "StoryDriver.h"
#include "support/TestSupport.h"

namespace {

using storytest::InScene;
using storytest::STurn;

// What the panel showed in a turn, beside the story's look at it.
struct SPanelLook {
  int mode = -1;            // the panel's mode (3 while a dialog plays)
  std::wstring text;        // the dialog's subtitle
  int morph = 0;            // the morph effect runs
  int ghostWindow = 0;      // the ghost window is shown
  int ghosts = 0;           // the player's ghost count
  std::wstring ghostCount;  // the ghost window's count
  std::wstring tip;         // the text of a tip on the screen ("" none)
  zuzorev::SRect tipBox;    // where the tip's panel stood
  zuzorev::SRect countBox, captionBox;  // where the ghost window's count and caption stood
  std::wstring pageTitle;  // the title of the diary's left page, while the diary is open
  // While the diary's map is open: the places it draws with their pictures,
  // and those of the bonus chapter where the player stands.
  int mapPlaces = 0, mapBonusHere = 0;
  int lessons = -1;        // the player's lessons (tutorial hints) on
  std::wstring modeWords;  // the difficulty box's words for the player's choice
  // The lamp room's hatch down: its picture drawn, its way taking clicks.
  int hatchShown = -1, hatchClickable = -1;
};

// The lamp room's hatch down as the bonus chapter shows it.
void LookAtHatch(SPanelLook& look) {
  const CBaseLevel* room = storytest::Current<CBaseLevel>();
  if (!room || !storytest::EndsWith(room->GetBackName(), L"Back_4.xml")) return;
  const int picture = room->GetObjectIndex(L"S_HatchDown");
  // Without a picture of its own the hatch is drawn in the room's.
  look.hatchShown = picture < 0 ? 1 : room->GetEntry(picture).mActive;
  const int way = room->GetObjectIndex2(L"T_HatchDown");
  look.hatchClickable = way < 0 ? 0 : room->GetEntry(way).mClickable;
}

// What the open diary and its map show.
void LookAtDiary(SPanelLook& look) {
  if (!gDnevnik || gDnevnik->GetPhase() <= 0.99f) return;
  if (const rovovoz::CGUIForm* page = gDnevnik->GetLeftForm())
    if (const rovovoz::CGUIBaseObject* title = page->GetChild(L"Title")) look.pageTitle = title->GetText();
  if (!gMap || !gDnevnik->IsMapShown() || gMap->GetPhase() < 0.99f) return;
  const std::vector<SMapLocation>& places = gMap->GetLocations();
  for (size_t i = 0; i < places.size(); ++i) {
    const SMapLocation& l = places[i];
    if (l.InMap != 1 || !l.Shown || !gMap->HasPicture(i)) continue;
    ++look.mapPlaces;
    if (l.Bonus && l.Visited && l.Current) ++look.mapBonusHere;
  }
}

bool Overlap(const zuzorev::SRect& a, const zuzorev::SRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(BonusChapter, AFinishedPlayerPlaysTheBonusChapterWithItsDialogAndItsMorphBackToTheMainMenu) {
  storytest::StoryDriver driver;
  // An expert, who chose the mode without lessons.
  ASSERT_TRUE(storytest::SeedFinishedPlayer(driver, L"Mira", 0, true));
  std::vector<SPanelLook> panel;
  storytest::gExtraProbe = [&panel] {
    SPanelLook look;
    if (gGamePanel) {
      look.mode = gGamePanel->GetPanelMode();
      if (const CDialogPlayer* dialog = gGamePanel->GetDialogPlayer()) look.text = dialog->GetCurrentText();
      look.morph = gGamePanel->IsMorphActive();
      look.ghostWindow = gGamePanel->IsGhostShown();
      if (const rovovoz::CGUIBaseObject* count = gGamePanel->GetChild(L"LGhost")) {
        look.ghostCount = count->GetText();
        count->GetBoxRect(look.countBox);
      }
      if (const rovovoz::CGUIBaseObject* caption = gGamePanel->GetChild(L"LGhost2")) caption->GetBoxRect(look.captionBox);
    }
    if (gDialogManager && gDialogManager->GetCurrentName() == L"tips2_gp")
      if (rovovoz::CGUIForm* tip = gDialogManager->GetDialog(L"tips2_gp")) {
        if (const rovovoz::CGUIBaseObject* text = tip->GetChild(L"Text")) look.tip = text->GetText();
        if (const rovovoz::CGUIBaseObject* back = tip->GetChild(L"Panel")) back->GetBoxRect(look.tipBox);
      }
    look.ghosts = static_cast<int>(gCurrentPlayer.mGhostCount);
    look.lessons = static_cast<int>(gCurrentPlayer.mTutorialHints);
    if (gSelectDifficultyMenu)
      if (const rovovoz::CGUIBaseObject* words =
              gSelectDifficultyMenu->GetChild(gCurrentPlayer.mDifficulty == 2 ? L"LExpert" : L"LCasual"))
        look.modeWords = words->GetText();
    LookAtDiary(look);
    LookAtHatch(look);
    panel.push_back(look);
  };
  std::string reason;
  const bool played = driver.Play(testsupport::FixturesDir() / "story" / "story-bonus.replay", reason);
  storytest::gExtraProbe = nullptr;
  ASSERT_TRUE(played) << reason;
  const std::vector<STurn>& turns = driver.Turns();
  ASSERT_EQ(panel.size(), turns.size()) << "the panel was looked at in every turn";

  // Each milestone after the one before; the failure names the first that
  // never came.
  struct SMilestone {
    const char* name;
    std::function<bool(size_t)> reached;
  };
  const std::vector<SMilestone> road = {
      {"main menu", [&](size_t i) { return turns[i].state == kStateMainMenu; }},
      {"the bonus chapter starts at its own step", [&](size_t i) { return turns[i].step == L"Step_005"; }},
      {"the lamp room of the bonus chapter",
       [&](size_t i) { return turns[i].step == L"Episod_5" && InScene(turns[i], L"Back_4.xml"); }},
      {"a tip on arrival says to talk to the keeper",
       [&](size_t i) { return panel[i].tip.find(L"Click the old keeper") != std::wstring::npos; }},
      {"the diary opens on the chapter's own page", [&](size_t i) { return panel[i].pageTitle == L"The last night"; }},
      {"its map draws the lamp room alone, where the player stands",
       [&](size_t i) { return panel[i].mapPlaces == 1 && panel[i].mapBonusHere == 1; }},
      {"the keeper's first line in the dialog mode",
       [&](size_t i) { return panel[i].mode == 3 && panel[i].text.find(L"One last night") == 0; }},
      {"the keeper's second line after the skip",
       [&](size_t i) { return panel[i].mode == 3 && panel[i].text.find(L"Catch the ghost") == 0; }},
      {"the panel is back after the dialog", [&](size_t i) { return panel[i].mode == 0 && panel[i].text.empty(); }},
      {"the ghost light caught: the morph and the ghost window",
       [&](size_t i) { return panel[i].morph == 1 && panel[i].ghostWindow == 1 && panel[i].ghosts == 1; }},
      {"the ghost window counts the one ghost the game hides", [&](size_t i) { return panel[i].ghostCount == L"1/1"; }},
      {"a closing tip says the hall is the keeper's",
       [&](size_t i) { return panel[i].tip.find(L"the hall is yours") != std::wstring::npos; }},
      {"the chapter ends in the main menu",
       [&](size_t i) { return turns[i].state == kStateMainMenu && turns[i].step.empty(); }},
  };
  size_t from = 0;
  std::vector<size_t> at;
  for (const SMilestone& m : road) {
    size_t i = from;
    while (i < turns.size() && !m.reached(i)) ++i;
    if (i >= turns.size()) {
      std::string warnings;
      for (const std::string& line : storytest::LogLinesOf(driver.ReadLog("log.html"), "warning")) warnings += "\n  " + line;
      for (const std::string& line : storytest::ErrorLines(driver)) warnings += "\n  " + line;
      FAIL() << "the bonus chapter broke at \"" << m.name << "\" (looked from turn " << from << " of " << turns.size()
             << "); the log's warnings and errors:" << warnings;
    }
    at.push_back(i);
    from = i;
  }
  // A chapter's texts show in every mode, the mode without lessons too: the
  // arrival tip shows to the expert, and the words the expert chose by in
  // the difficulty box do not promise a game without tips.
  const SPanelLook& arrival = panel[at[3]];
  EXPECT_EQ(arrival.lessons, 0) << "the expert's lessons are off";
  std::wstring words = arrival.modeWords;
  for (wchar_t& c : words) c = static_cast<wchar_t>(std::towlower(c));
  EXPECT_FALSE(words.empty()) << "the difficulty box's words for expert were read";
  EXPECT_EQ(words.find(L"no tips"), std::wstring::npos)
      << "the expert chose by \"" << Platform::WideToUtf8(arrival.modeWords) << "\", yet the chapter's tip shows";

  // The night is spent in the lamp room alone: its hatch down, which leads
  // nowhere in this chapter, is neither drawn nor a way to click.
  bool inRoom = false;
  for (size_t i = at[2]; i < at[12]; ++i) {
    if (panel[i].hatchShown < 0) continue;
    inRoom = true;
    EXPECT_EQ(panel[i].hatchShown, 0) << "turn " << i << ": the lamp room's hatch down is drawn";
    EXPECT_EQ(panel[i].hatchClickable, 0) << "turn " << i << ": the lamp room's hatch down takes clicks";
    if (HasFailure()) break;
  }
  EXPECT_TRUE(inRoom) << "the lamp room was looked at";

  // The skip cut the first line short: spoken in full it runs 3.6 s (72
  // turns) before the second.
  EXPECT_LT(at[7] - at[6], 60u) << "the click skipped to the second line";
  EXPECT_TRUE(std::none_of(turns.begin(), turns.end(), [](const STurn& t) { return t.step == L"Intro"; }))
      << "the bonus chapter did not replay the story from its start";

  // The closing tip stands clear of the ghost window, its count and caption
  // read while the tip is up.
  bool seen = false;
  for (size_t i = at[10]; i < panel.size(); ++i) {
    const SPanelLook& look = panel[i];
    if (look.tip.empty() || !look.ghostWindow) continue;
    seen = true;
    EXPECT_FALSE(Overlap(look.tipBox, look.countBox)) << "turn " << i << ": the tip covers the ghost count";
    EXPECT_FALSE(Overlap(look.tipBox, look.captionBox)) << "turn " << i << ": the tip covers the ghost caption";
    if (HasFailure()) break;
  }
  EXPECT_TRUE(seen) << "the closing tip and the ghost window were up together";

  const std::vector<std::string> errors = storytest::ErrorLines(driver);
  std::string first = errors.empty() ? "" : errors.front();
  EXPECT_TRUE(errors.empty()) << "the bonus chapter logged errors, the first: " << first;
}

}  // namespace
