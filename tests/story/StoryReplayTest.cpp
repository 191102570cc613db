// The sample story played by the real game through its main loop, headless,
// from recorded replays: a new player from the main menu through the hall,
// its close-up and the library's hidden-object list to the end texts and
// back to the main menu, clicking on the way every thing the road does not
// need; and a player who leaves half-way and comes back. The rooms' titles
// stand clear of the bars the game shows over the rooms.
// Each check names the step of the story it watches, so a broken click
// handler, loader or save shows up as the step that did not happen.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Engine/rovovoz/DialogManager.h"
#include "Engine/rovovoz/GUIBaseObject.h"
#include "Engine/rovovoz/GUIForm.h"
#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/MouseCursor.h"
#include "Engine/zuzorev/InputSystem.h"
#include "Game.h"
#include "GameApp.h"
#include "GameState.h"
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Interface/Map.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/LogicLists.h"
#include "Regions/BaseRegion.h"
#include "Platform/Paths.h"
#include "Platform/Strings.h"
#include "PlayerFile.h"
#include "PlayerFileName.h"
#include "PlayerRecord.h"
#include "SaveInfo/EpisodTasks.h"
#include "CuriousLook.h"
#include "StoryDriver.h"
#include "StoryRoads.h"
#include "support/TestSupport.h"

namespace {

using storytest::EndsWith;
using storytest::InScene;
using storytest::STurn;

using storytest::StoryReplay;

bool Has(const std::vector<std::wstring>& list, const std::wstring& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// A step of the story, seen in a turn.
struct SMilestone {
  const char* name;
  std::function<bool(const STurn&)> reached;
};

// Where the game went: each change of state, step or scene with its turn.
std::string Trail(const std::vector<STurn>& turns) {
  std::string trail;
  for (size_t i = 0; i < turns.size(); ++i) {
    const STurn& t = turns[i];
    if (i > 0 && t.state == turns[i - 1].state && t.step == turns[i - 1].step && t.scene == turns[i - 1].scene)
      continue;
    trail += "\n  turn " + std::to_string(i) + ": state " + std::to_string(t.state) + " step \"" +
             Platform::WideToUtf8(t.step) + "\" scene \"" + Platform::WideToUtf8(t.scene) + "\"";
  }
  return trail;
}

// The first turn of each milestone, each after the one before; the failure
// names the first milestone that never came.
void ExpectMilestonesInOrder(const std::vector<STurn>& turns, const std::vector<SMilestone>& milestones,
                             std::vector<size_t>* at = nullptr) {
  size_t from = 0;
  const char* last = "the game's start";
  for (const SMilestone& m : milestones) {
    const auto it = std::find_if(turns.begin() + static_cast<std::ptrdiff_t>(from), turns.end(), m.reached);
    ASSERT_NE(it, turns.end()) << "the story broke at \"" << m.name << "\": it never came after \"" << last
                               << "\" (turn " << from << " of " << turns.size() << "); the game went:" << Trail(turns);
    from = static_cast<size_t>(it - turns.begin());
    if (at) at->push_back(from);
    last = m.name;
  }
}

using storytest::JoinLines;

using storytest::ReadProfile;

std::vector<std::wstring> FoundTasks(const PlayerRecord& record) {
  std::vector<std::wstring> found;
  for (const auto& [list, tasks] : record.mEpisodInfo.mBackObjects)
    for (const SObjectTaskInfo& task : tasks)
      if (task.mValue == 3) found.push_back(list + L"_" + task.mName);
  return found;
}

std::vector<std::wstring> Items(const PlayerRecord& record) {
  std::vector<std::wstring> items;
  for (const SPlayerItem& item : record.mItems) items.push_back(item.mName);
  return items;
}

// The main road through the hall, in the order the replays play it.
std::vector<SMilestone> HallMilestones() {
  return {
      {"hall entered", [](const STurn& t) { return t.step == L"Episod_1" && InScene(t, L"Back_1.xml"); }},
      // The first lesson asks for the desk before anything else.
      {"close-up opened", [](const STurn& t) { return EndsWith(t.region, L"Back_1_reg_4.xml"); }},
      {"knife found in the close-up", [](const STurn& t) { return Has(t.items, L"B1Noj"); }},
      // The knife has its use: it cuts the desk's rope, which frees the
      // wick, and leaves the panel.
      {"rope cut, the wick freed",
       [](const STurn& t) { return Has(t.found, L"push_B1Noj") && Has(t.items, L"Wick") && !Has(t.items, L"B1Noj"); }},
      {"close-up closed", [](const STurn& t) { return t.region.empty() && Has(t.found, L"region_B1R4"); }},
      {"key found", [](const STurn& t) { return Has(t.found, L"find_Key"); }},
      {"wick held", [](const STurn& t) { return t.cursorItem == L"Wick"; }},
      {"lantern lit", [](const STurn& t) { return Has(t.found, L"push_Wick") && !Has(t.items, L"Wick"); }},
      // The key has its use: it unlocks the door, and leaves the panel.
      {"key used on the door's lock", [](const STurn& t) { return Has(t.found, L"push_Key") && !Has(t.items, L"Key"); }},
      {"library entered", [](const STurn& t) { return InScene(t, L"Back_2.xml"); }},
      // The old keeper, clicked, talks through the panel's dialog mode: his
      // first line skipped by a click, then his second; then the list.
      {"the keeper's first line", [](const STurn& t) { return t.dialog.find(L"The hall's lantern") == 0; }},
      {"the keeper's second line", [](const STurn& t) { return t.dialog.find(L"Find every thing") == 0; }},
      {"the shelf's list after the keeper",
       [](const STurn& t) { return t.dialog.empty() && InScene(t, L"Back_2.xml") && !t.hogRows.empty(); }},
  };
}

// Where and when a step of a replay (by its text) moves the mouse: the
// frame of its first line, a click's button going down the frame after;
// frame -1 when the replay has no such step.
struct SReplayStep {
  long frame = -1;
  int x = 0, y = 0;
};

SReplayStep ReplayStep(const std::filesystem::path& replay, const std::string& what) {
  std::ifstream in(replay);
  bool next = false;
  for (std::string line; std::getline(in, line);) {
    if (line == "# " + what) {
      next = true;
    } else if (next) {
      std::istringstream words(line);
      SReplayStep step;
      std::string verb;
      if (words >> step.frame >> verb && verb == "move" && words >> step.x >> step.y) return step;
      return {};
    }
  }
  return {};
}

// The line on the screen after each turn of a play (the tips' bar's text,
// "" none), index for index with the play's turns.
using SLinesByTurn = std::vector<std::wstring>;

// The turn a task is first done at (0: never), and the new line that came
// up within a quarter of a second of it (a line that was not showing just
// before it; "" none).
struct STaskDone {
  size_t turn = 0;
  std::string line;
};

// What the keeper said as the key turned in the door's lock, and whether
// the lantern burned by then.
struct SKeyTurned : STaskDone {
  bool turned = false, lanternLit = false;
};

STaskDone LineAfterTaskDone(const std::vector<STurn>& turns, const SLinesByTurn& lines, const wchar_t* task) {
  constexpr size_t kAfter = 15;
  STaskDone seen;
  for (size_t i = 1; i < turns.size() && i < lines.size(); ++i) {
    if (!Has(turns[i].found, task) || Has(turns[i - 1].found, task)) continue;
    seen.turn = i;
    for (size_t j = i; j < lines.size() && j <= i + kAfter; ++j)
      if (!lines[j].empty() && lines[j] != lines[i - 1]) {
        seen.line = Platform::WideToUtf8(lines[j]);
        break;
      }
    break;
  }
  return seen;
}

SKeyTurned KeyTurnedInTheLock(const std::vector<STurn>& turns, const SLinesByTurn& lines) {
  SKeyTurned seen;
  static_cast<STaskDone&>(seen) = LineAfterTaskDone(turns, lines, L"push_Key");
  seen.turned = seen.turn > 0;
  seen.lanternLit = seen.turned && Has(turns[seen.turn].found, L"push_Wick");
  return seen;
}

std::string Describe(const storytest::SScreenBox& b) {
  std::ostringstream out;
  out << "(" << b.left << ", " << b.top << ") - (" << b.right << ", " << b.bottom << ")";
  return out.str();
}

// The bars the game shows over every room from time to time, by name: the
// dialog's top line and the character dialogs' bars (each dialog's panel
// where its form lays it out: "tips_gp" the old keeper's, "tips2_gp" the
// tips').
std::vector<std::pair<std::string, storytest::SScreenBox>> BarsOverTheRooms() {
  std::vector<std::pair<std::string, storytest::SScreenBox>> bars = {{"the dialog's top line", storytest::DialogTopLine()}};
  TiXmlDocument dialogs;
  if (!dialogs.LoadFile((testsupport::GameDir() / "Data" / "Interface" / "GPDialogs.xml").string().c_str()))
    return bars;
  for (const TiXmlElement* d = dialogs.RootElement()->FirstChildElement("Dialog"); d;
       d = d->NextSiblingElement("Dialog"))
    for (const TiXmlElement* e = d->FirstChildElement("Background"); e; e = e->NextSiblingElement("Background")) {
      if (std::string(e->Attribute("Name") ? e->Attribute("Name") : "") != "Panel") continue;
      float x = 0, y = 0, w = 0, h = 0;
      e->QueryFloatAttribute("X", &x);
      e->QueryFloatAttribute("Y", &y);
      e->QueryFloatAttribute("Width", &w);
      e->QueryFloatAttribute("Height", &h);
      bars.emplace_back(d->Attribute("Name"), storytest::SScreenBox{x, y, x + w, y + h});
    }
  return bars;
}

TEST(StoryReplay, ANewPlayerPlaysTheStoryFromTheMainMenuToItsEndAndBack) {
  storytest::StoryDriver driver;
  std::string reason;
  // The same play watches the hall's lessons: a new casual player is taught
  // the desk and, the knife found and the close-up shut, the hint button,
  // each closed by its own click.
  storytest::SLessonTrail lessons;
  // In the close-up, the found knife's lessons show it in the panel, then,
  // once it is taken, the rope it cuts.
  std::string closeUpLessons;
  // The desk's rope (its close-up's entry 2), each time it shows or goes
  // while the close-up is open.
  std::string rope;
  // The player clicks everything on the way, and the bars shown over the
  // rooms are measured against their titles: the road's whole-play checks
  // (StoryRoads.h) judge both.
  storytest::gExtraProbe = [&] {
    lessons.Look();
    CBaseEpisod* episod = gLogic ? gLogic->GetEpisod() : nullptr;
    auto* level = episod ? dynamic_cast<CBaseLevel*>(episod->GetCurrentScene()) : nullptr;
    const CBaseRegion* desk = level ? level->GetOpenRegion() : nullptr;
    if (desk && EndsWith(desk->GetBackName(), L"Back_1_reg_4.xml")) {
      const std::string now = desk->GetEntry(2).mActive ? "shown" : "gone";
      if (rope.size() < now.size() || rope.compare(rope.size() - now.size(), now.size(), now) != 0)
        rope += (rope.empty() ? "" : ", ") + now;
    }
    const std::string now = gHintMenu2 && gHintMenu2->IsShown() ? Platform::WideToUtf8(gHintMenu2->GetCurrentName()) : "";
    if (!now.empty() && closeUpLessons.find(now) == std::string::npos)
      closeUpLessons += (closeUpLessons.empty() ? "" : ", ") + now;
  };
  const bool played = driver.Play(StoryReplay("story.replay"), reason);
  storytest::gExtraProbe = nullptr;
  ASSERT_TRUE(played) << reason;
  EXPECT_EQ(lessons.trail, "HintPosilka shown, closed, HintHint shown, closed")
      << "the hall's tutorial, lesson by lesson";
  EXPECT_EQ(closeUpLessons, "HintNojPanel, HintNojVerevka") << "the close-up's lessons";
  EXPECT_EQ(rope, "shown, gone") << "the rope shows in the close-up until the knife cuts it";
  // The desk stands where the desk's lesson points (its arrow's tip, screen
  // point 542, 364), and each lesson's box stands clear of the hall's
  // things and of its sign.
  const storytest::SScreenBox desk = storytest::ModelScreenBox("Back_1.zorm", "S_Desk");
  EXPECT_TRUE(desk.left < 542 && 542 < desk.right && desk.top < 364 && 364 < desk.bottom)
      << "the desk (" << desk.left << ", " << desk.top << ") - (" << desk.right << ", " << desk.bottom << ")";
  // The old keeper's tips bar (GPDialogs.xml, screen x 16 .. 536, y 16 .. 120)
  // leaves the door's sign whole.
  const storytest::SScreenBox sign = storytest::ModelScreenBox("Back_1.zorm", "S_Sign");
  EXPECT_FALSE(sign.Overlaps(storytest::SScreenBox{16, 16, 536, 120}))
      << "the sign (" << sign.left << ", " << sign.top << ") - (" << sign.right << ", " << sign.bottom << ")";
  // The bars that showed over the rooms while they were played (the
  // keeper's word and the tips in the hall, the keeper's dialog in the
  // library), which the road's check of the titles measured.
  ASSERT_NE(driver.WholePlay(), nullptr) << "story.replay is a road of the story";
  const storytest::SBarsByRoom& bars = driver.WholePlay()->Bars();
  EXPECT_EQ(bars.count("Back_1") ? bars.at("Back_1").count("tips_gp") : 0u, 1u) << "the keeper's bar showed in the hall";
  EXPECT_EQ(bars.count("Back_2") ? bars.at("Back_2").count("the dialog's top line") : 0u, 1u)
      << "the keeper's dialog played in the library";
  EXPECT_GT(driver.WholePlay()->HintAsked(), 1000u) << "the hint was asked all the way";
  for (const char* lesson : {"HintPosilka", "HintHint"}) {
    SCOPED_TRACE(lesson);
    ASSERT_EQ(lessons.boxes.count(lesson), 1u);
    const storytest::SScreenBox box = lessons.boxes[lesson];
    EXPECT_GT(box.right - box.left, 100.0f) << "the box was measured";
    for (const char* thing :
         {"S_Sign", "S_Title", "S_Desk", "S_Key", "S_LanternDark", "S_Wick", "S_Cat", "S_Cupboard"}) {
      const storytest::SScreenBox at = storytest::ModelScreenBox("Back_1.zorm", thing);
      ASSERT_GT(at.right, at.left) << thing;
      EXPECT_FALSE(box.Overlaps(at)) << "the box (" << box.left << ", " << box.top << ") - (" << box.right << ", "
                                     << box.bottom << ") covers " << thing;
    }
  }
  const std::vector<STurn>& turns = driver.Turns();

  std::vector<SMilestone> road = {
      {"main menu at start", [](const STurn& t) { return t.state == kStateMainMenu; }},
      {"name asked", [](const STurn& t) { return t.state == kStateUserNameFromPlay; }},
      {"intro playing", [](const STurn& t) { return t.step == L"Intro" && t.rolik; }},
  };
  for (SMilestone& m : HallMilestones()) road.push_back(std::move(m));
  road.push_back({"list complete", [](const STurn& t) { return Has(t.found, L"hog_Shelf"); }});
  // The last door's lock opens only when its mosaic is solved by the
  // replay's clicks: its end action ends the chapter.
  road.push_back({"last door's lock", [](const STurn& t) { return InScene(t, L"Back_4_MG3.xml"); }});
  road.push_back({"chapter finished", [](const STurn& t) { return t.step == L"Final" && t.rolik; }});
  road.push_back({"main menu", [](const STurn& t) { return t.state == kStateMainMenu && t.step.empty(); }});
  std::vector<size_t> at;
  ExpectMilestonesInOrder(turns, road, &at);
  if (HasFatalFailure()) return;
  // The intro's skip button cut it short: watched, it runs twice as long.
  EXPECT_LT(at[3] - at[2], 60u) << "intro skipped: the hall came long after the intro started";
  // The click on the room cut the keeper's first line short: spoken in
  // full it runs 3.4 s (68 turns) before the second.
  EXPECT_LT(at[14] - at[13], 50u) << "the click skipped to the keeper's second line";
  EXPECT_EQ(turns.back().state, kStateExit) << "the quit at the replay's end closes the game";

  // The shelf's list after each find, all nine of them once the list is
  // done, is a whole-play check of the road (StoryRoads.h).

  // The road from the menu, with the desk's close-up and its typewriter,
  // and every curious click on the way, warns of nothing but the machine's
  // missing sound card.
  storytest::ExpectNothingWrongLogged(driver);

  const PlayerRecord profile = ReadProfile(driver, L"Mira");
  EXPECT_EQ(profile.mName, L"Mira");
  EXPECT_EQ(profile.mGameFinished, 1u) << "the end texts mark the game finished";
  EXPECT_TRUE(profile.mStepName.empty() || profile.mStepName == L"Intro")
      << "a finished story starts over at its first step, saved: " << Platform::WideToUtf8(profile.mStepName);
}

// A new player whose tutorial hints are off (as the lesson window's box
// leaves them) is shown no lesson: the hall's things answer in the player's
// own order, the key before the desk, and the way on opens.
TEST(StoryReplay, WithTutorialHintsOffTheHallShowsNoLessonAndPlaysFreely) {
  storytest::SLessonTrail lessons;
  // With no lesson to hold it back, the knife tried on the typewriter has
  // the keeper's word (a curious click the road's checks judge).
  storytest::StoryDriver driver;
  storytest::gExtraProbe = [&] {
    if (gCurrentPlayer.mDifficulty == 0) gCurrentPlayer.mTutorialHints = 0;
    lessons.Look();
  };
  std::string reason;
  const bool played = driver.Play(StoryReplay("story-hints-off.replay"), reason);
  storytest::gExtraProbe = nullptr;
  ASSERT_TRUE(played) << reason;
  ASSERT_NE(driver.WholePlay(), nullptr) << "story-hints-off.replay is a road of the story";
  const SLinesByTurn& lines = driver.WholePlay()->Lines();
  EXPECT_EQ(lessons.trail, "") << "no lesson waited";
  const std::vector<STurn>& turns = driver.Turns();
  ExpectMilestonesInOrder(
      turns, {
                 {"hall entered", [](const STurn& t) { return t.step == L"Episod_1" && InScene(t, L"Back_1.xml"); }},
                 {"key found", [](const STurn& t) { return Has(t.found, L"find_Key"); }},
                 {"desk opened after the key", [](const STurn& t) { return !t.region.empty(); }},
                 {"rope cut", [](const STurn& t) { return Has(t.found, L"push_B1Noj"); }},
                 {"lantern lit", [](const STurn& t) { return Has(t.found, L"push_Wick"); }},
                 {"library entered", [](const STurn& t) { return InScene(t, L"Back_2.xml"); }},
             });
  EXPECT_TRUE(std::none_of(turns.begin(), turns.end(),
                           [](const STurn& t) { return !t.region.empty() && !Has(t.found, L"find_Key"); }))
      << "the desk waited for the player, who found the key first";
  // The key, found first, is turned in the door's lock at once, while the
  // lantern is still cold: the door stays shut, and the keeper says why.
  const SKeyTurned key = KeyTurnedInTheLock(turns, lines);
  ASSERT_TRUE(key.turned) << "the key was used on the door's lock";
  EXPECT_FALSE(key.lanternLit) << "the replay turns the key before it lights the lantern";
  EXPECT_TRUE(key.line.find("unlocked") != std::string::npos && key.line.find("Light the lantern") != std::string::npos)
      << "the key turned before the lantern burns is answered by the door unlocked but dark beyond; the line "
         "after it: \"" << key.line << "\"";
  // The lantern lit after it opens the door: the word on the dark gives way
  // to one on the way ahead, so no tip still asks for the lantern once it
  // burns.
  const STaskDone lit = LineAfterTaskDone(turns, lines, L"push_Wick");
  ASSERT_GT(lit.turn, 0u) << "the lantern was lit";
  EXPECT_TRUE(lit.line.find("library") != std::string::npos && lit.line.find("Light the lantern") == std::string::npos)
      << "the lantern lit after the key turned is answered by the way into the library; the line after it: \""
      << lit.line << "\"";
  storytest::ExpectNoErrorLogged(driver);
}

// The desk shut with the knife still in it: the lesson asks for the desk
// again, holds the key's click back while it waits, and the desk opened
// once more closes it.
TEST(StoryReplay, TheDeskShutWithTheKnifeInsideIsAskedForAgain) {
  storytest::SLessonTrail lessons;
  storytest::gExtraProbe = [&] { lessons.Look(); };
  storytest::StoryDriver driver;
  std::string reason;
  const bool played = driver.Play(StoryReplay("story-desk-shut.replay"), reason);
  storytest::gExtraProbe = nullptr;
  ASSERT_TRUE(played) << reason;
  EXPECT_EQ(lessons.trail, "HintPosilka shown, closed, HintPosilka2 shown, closed");
  const std::vector<STurn>& turns = driver.Turns();
  ExpectMilestonesInOrder(turns, {
                                     {"close-up opened", [](const STurn& t) { return !t.region.empty(); }},
                                     {"close-up shut", [](const STurn& t) { return t.region.empty(); }},
                                     {"close-up opened again", [](const STurn& t) { return !t.region.empty(); }},
                                 });
  EXPECT_TRUE(std::none_of(turns.begin(), turns.end(), [](const STurn& t) { return Has(t.found, L"find_Key"); }))
      << "the key's click was held back while the desk's lesson waited";
  storytest::ExpectNoErrorLogged(driver);
}

// A new player's first evening, played once for the checks that look at
// it: through the hall into the library, up to the lamp room and back
// before the keeper talks, then the keeper; the window closes there.
class FirstEvening : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sDriver = new storytest::StoryDriver;
    storytest::gExtraProbe = [] {
      const storytest::SClickLook look = storytest::LookAtClick(sDriver->Turns().back());
      SPointer pointer;
      if (gMouseCursor && gMouseCursor->GetVisible())
        pointer.cursor = Platform::WideToUtf8(gMouseCursor->GetCursorName());
      for (const auto& [name, shown] : look.shown)
        if (name == L"S_KeeperTalk" && EndsWith(look.scene, L"Back_2.xml")) pointer.markShown = shown;
      sPointers.push_back(pointer);
    };
    sPlayed = sDriver->Play(StoryReplay("story-first-half.replay"), sReason);
    storytest::gExtraProbe = nullptr;
    sTurns = sDriver->Turns();
    // The road's whole-play checks kept the evening's lines.
    if (sDriver->WholePlay()) sLines = sDriver->WholePlay()->Lines();
  }
  static void TearDownTestSuite() {
    delete sDriver;
    sDriver = nullptr;
    sTurns.clear();
    sLines.clear();
    sPointers.clear();
  }
  // The pointer after a turn: its cursor ("" hidden), and whether the
  // library keeper's mark showed then.
  struct SPointer {
    std::string cursor;
    bool markShown = false;
  };
  static storytest::StoryDriver* sDriver;
  static bool sPlayed;
  static std::string sReason;
  static std::vector<STurn> sTurns;  // the first evening's, kept while later plays go on over its profile
  static SLinesByTurn sLines;        // and its lines, turn by turn
  static std::vector<SPointer> sPointers;
};
storytest::StoryDriver* FirstEvening::sDriver = nullptr;
bool FirstEvening::sPlayed = false;
std::string FirstEvening::sReason;
std::vector<STurn> FirstEvening::sTurns;
SLinesByTurn FirstEvening::sLines;
std::vector<FirstEvening::SPointer> FirstEvening::sPointers;

// The key turned in the door's lock once the lantern burns opens the door,
// and the keeper says so: no word of the dark beyond comes up, then or at
// any turn of the evening.
TEST_F(FirstEvening, TheKeyTurnedAfterTheLanternOpensTheDoorWithNoWordOfTheDark) {
  ASSERT_TRUE(sPlayed) << sReason;
  const SKeyTurned key = KeyTurnedInTheLock(sTurns, sLines);
  ASSERT_TRUE(key.turned) << "the key was used on the door's lock";
  EXPECT_TRUE(key.lanternLit) << "the evening lights the lantern before it turns the key";
  EXPECT_TRUE(key.line.find("door opens") != std::string::npos && key.line.find("library") != std::string::npos)
      << "the key turned once the lantern burns is answered by the door open on the way into the library; the "
         "line that came up as the key turned: \"" << key.line << "\"";
  for (size_t i = 0; i < sLines.size(); ++i)
    ASSERT_EQ(Platform::WideToUtf8(sLines[i]).find("dark beyond"), std::string::npos)
        << "turn " << i << ": \"" << Platform::WideToUtf8(sLines[i]) << "\"";
}

// While the old keeper waits to talk, the mark beside his head takes the
// click as he does: his trigger shape holds the mark's picture and lies
// over no other thing one clicks in the library; pointed at, the mark shows
// the pointer shown over him; clicked at its middle, it asks him to talk.
TEST_F(FirstEvening, AClickOnTheKeepersMarkAsksHimToTalk) {
  const storytest::SScreenBox keeper = storytest::ModelScreenBox("Back_2_tr.zorm", "T_Keeper");
  const storytest::SScreenBox mark = storytest::ModelScreenBox("Back_2.zorm", "S_KeeperTalk");
  ASSERT_GT(mark.right, mark.left) << "the mark is a picture of its own";
  EXPECT_TRUE(keeper.Holds(mark)) << "the keeper's trigger shape " << Describe(keeper) << " holds his mark "
                                  << Describe(mark);
  for (const std::string& mesh : storytest::ModelMeshNames("Back_2_tr.zorm")) {
    if (mesh == "T_Keeper" || mesh.rfind("TPOC_", 0) == 0) continue;
    const storytest::SScreenBox at = storytest::ModelScreenBox("Back_2_tr.zorm", mesh);
    EXPECT_FALSE(keeper.Overlaps(at)) << "the keeper's trigger shape " << Describe(keeper) << " lies over " << mesh
                                      << " " << Describe(at);
  }
  ASSERT_TRUE(sPlayed) << sReason;
  const std::filesystem::path replay = StoryReplay("story-first-half.replay");
  const SReplayStep him = ReplayStep(replay, "the keeper himself is pointed at");
  const SReplayStep pointed = ReplayStep(replay, "the keeper's mark beside his head is pointed at");
  const SReplayStep click = ReplayStep(replay, "the keeper is asked to talk by a click on his mark");
  ASSERT_GT(him.frame, 0) << "the replay points at the keeper";
  ASSERT_GT(pointed.frame, him.frame) << "then at his mark";
  ASSERT_GT(click.frame, pointed.frame) << "and then clicks it";
  const auto down = static_cast<size_t>(click.frame + 1);
  ASSERT_LT(down + 40, sTurns.size()) << "the play went on after the click";
  EXPECT_NEAR(click.x, (mark.left + mark.right) / 2, 1.0f) << "the click at the mark's middle";
  EXPECT_NEAR(click.y, (mark.top + mark.bottom) / 2, 1.0f) << "the click at the mark's middle";
  const auto before = down - 1;
  EXPECT_TRUE(sPointers[before].markShown) << "the mark showed beside the waiting keeper";
  EXPECT_FALSE(Has(sTurns[before].found, L"click_Keeper")) << "the keeper had not talked yet";
  // Over the mark the pointer shows, the cursor shown over the keeper
  // himself.
  const std::string overHim = sPointers[static_cast<size_t>(pointed.frame) - 1].cursor;
  EXPECT_FALSE(overHim.empty()) << "the pointer shows over the keeper";
  for (size_t i = static_cast<size_t>(pointed.frame) + 1; i < down; ++i)
    EXPECT_EQ(sPointers[i].cursor, overHim) << "turn " << i << ": the pointer over the keeper's mark";
  size_t talks = 0;
  for (size_t i = down; i < down + 40 && !talks; ++i)
    if (sTurns[i].dialog.find(L"The hall's lantern") == 0) talks = i;
  EXPECT_TRUE(Has(sTurns[down].found, L"click_Keeper")) << "the click on the mark did the keeper's click task";
  EXPECT_NE(talks, 0u) << "the keeper's first line came within 2 s of the click on his mark";
}

// Task names belong to the chapter: the lamp room's bare floor, where the
// bonus chapter's keeper stands hidden in the story, takes no task of the
// story's. Clicked before the library's keeper has talked, it leaves him
// waiting there, and he talks when clicked.
TEST_F(FirstEvening, TheLampRoomsHiddenGuestLeavesTheLibraryKeeperWaitingToTalk) {
  ASSERT_TRUE(sPlayed) << sReason;
  std::vector<size_t> at;
  ExpectMilestonesInOrder(sTurns,
                          {
                              {"library entered", [](const STurn& t) { return InScene(t, L"Back_2.xml"); }},
                              {"lamp room entered", [](const STurn& t) { return InScene(t, L"Back_4.xml"); }},
                              {"library entered again", [](const STurn& t) { return InScene(t, L"Back_2.xml"); }},
                          },
                          &at);
  if (HasFatalFailure()) return;
  for (size_t i = at[1]; i < at[2]; ++i)
    ASSERT_FALSE(Has(sTurns[i].found, L"click_Keeper"))
        << "turn " << i << ": a click on the lamp room's bare floor did the library keeper's task";
  const auto talks = std::find_if(sTurns.begin() + static_cast<std::ptrdiff_t>(at[2]), sTurns.end(),
                                  [](const STurn& t) { return t.dialog.find(L"The hall's lantern") == 0; });
  ASSERT_NE(talks, sTurns.end()) << "back in the library, the keeper waited and talked when clicked";
  EXPECT_TRUE(InScene(*talks, L"Back_2.xml")) << "the keeper talks in the library";
}

TEST_F(FirstEvening, APlayerWhoLeavesInTheLibraryComesBackToItWithWhatWasFound) {
  ASSERT_TRUE(sPlayed) << sReason;
  storytest::StoryDriver& driver = *sDriver;
  std::string reason;
  ExpectMilestonesInOrder(sTurns, HallMilestones());
  if (HasFatalFailure()) return;
  storytest::ExpectNoErrorLogged(driver, "the first half");

  // Closing the window saved where the player is and what was done.
  const PlayerRecord saved = ReadProfile(driver, L"Mira");
  EXPECT_EQ(saved.mStepName, L"Episod_1") << "saved step";
  EXPECT_EQ(saved.mEpisodInfo.mName, L"Episod_1");
  EXPECT_TRUE(EndsWith(saved.mEpisodInfo.mLevelName, L"Back_2.xml")) << "saved scene";
  EXPECT_EQ(saved.mEpisodInfo.mLevelIsHog, 1u) << "the library is saved as a hidden-object scene";
  const std::vector<std::wstring> found = FoundTasks(saved);
  for (const wchar_t* task : {L"find_Key", L"push_B1Noj", L"push_Wick", L"region_B1R4"})
    EXPECT_TRUE(Has(found, task)) << "found item saved: " << Platform::WideToUtf8(task);
  EXPECT_FALSE(Has(found, L"hog_Shelf")) << "the shelf's list is not done yet";
  const std::vector<std::wstring> items = Items(saved);
  EXPECT_FALSE(Has(items, L"B1Noj")) << "inventory saved: the knife cut the rope and left the panel";
  EXPECT_FALSE(Has(items, L"Wick")) << "inventory saved: the wick went into the lantern";
  EXPECT_EQ(saved.mGameFinished, 0u);

  // The second evening: Play goes on in the library, with no intro and no
  // new name.
  ASSERT_TRUE(driver.Play(StoryReplay("story-continue.replay"), reason)) << reason;
  const std::vector<STurn>& turns = driver.Turns();
  ExpectMilestonesInOrder(turns, {
                                     {"main menu", [](const STurn& t) { return t.state == kStateMainMenu; }},
                                     {"story resumed", [](const STurn& t) { return t.state == kStateInGame; }},
                                     {"library entered again",
                                      [](const STurn& t) { return t.step == L"Episod_1" && InScene(t, L"Back_2.xml"); }},
                                 });
  EXPECT_TRUE(std::none_of(turns.begin(), turns.end(), [](const STurn& t) { return t.step == L"Intro"; }))
      << "the story continued rather than restarted";
  EXPECT_TRUE(std::none_of(turns.begin(), turns.end(), [](const STurn& t) { return InScene(t, L"Back_1.xml"); }))
      << "the hall was not started again";
  EXPECT_TRUE(std::none_of(turns.begin(), turns.end(),
                           [](const STurn& t) { return t.state == kStateUserNameFromPlay; }))
      << "the remembered player was not asked for a name";
  storytest::ExpectNoErrorLogged(driver, "the second evening");
  const PlayerRecord again = ReadProfile(driver, L"Mira");
  EXPECT_TRUE(Has(FoundTasks(again), L"find_Key")) << "what was found stays found";
}

// Each room's title, and the desk close-up's, is drawn by its scene, on its
// picture above the panel, and stands where no bar the game shows over a
// scene hides it (the character dialogs' bars as their forms lay them out,
// the dialog's top line), nor over anything one clicks in the scene. A
// close-up stands 50 up the screen from where its model places it. No bar
// hides what a scene shows beside its title either: the desk close-up's
// typewriter and the sheet in it, which the keeper's word on the
// typewriter speaks of.
TEST(RoomLayout, EachTitleStandsClearOfTheBarsOverEveryRoomAndOfWhatOneClicks) {
  const auto bars = BarsOverTheRooms();
  ASSERT_EQ(bars.size(), 3u) << "the top line, the keeper's bar and the tips' bar";
  struct STitled {
    std::string level;  // below Data
    std::string model;
    float raise;
    std::vector<std::string> inSight;  // meshes of the scene's model no bar covers
  };
  std::vector<STitled> scenes;
  for (const char* room : storytest::kTitledRooms) scenes.push_back({std::string("Level/") + room + ".xml", room, 0.0f, {}});
  scenes.push_back({"Regions/Back_1_reg_4.xml", "Back_1_reg_4", 50.0f, {"S_mashinka", "S_kusokCifri"}});
  for (const STitled& scene : scenes) {
    SCOPED_TRACE(scene.model);
    const auto onScreen = [&](const std::string& file, const std::string& mesh) {
      storytest::SScreenBox box = storytest::ModelScreenBox(file, mesh);
      box.top -= scene.raise;
      box.bottom -= scene.raise;
      return box;
    };
    std::ifstream level(testsupport::GameDir() / "Data" / scene.level);
    const std::string text((std::istreambuf_iterator<char>(level)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("<Object NameModel=\"S_Title\"/>"), std::string::npos) << "the scene draws its title";
    const storytest::SScreenBox title = onScreen(scene.model + ".zorm", "S_Title");
    if (title.right <= title.left) {
      ADD_FAILURE() << "the scene's model has no title";
      continue;
    }
    const storytest::SScreenBox picture = onScreen(scene.model + ".zorm", "S_" + scene.model);
    EXPECT_TRUE(picture.Holds(title)) << "the title " << Describe(title) << " on the scene's picture "
                                      << Describe(picture);
    EXPECT_TRUE((storytest::SScreenBox{0, 0, 1024, 676}.Holds(title)))
        << "the title " << Describe(title) << " on the screen, above the panel";
    for (const auto& [bar, box] : bars)
      EXPECT_FALSE(title.Overlaps(box)) << bar << " " << Describe(box) << " covers the title " << Describe(title);
    for (const std::string& mesh : scene.inSight) {
      const storytest::SScreenBox shown = onScreen(scene.model + ".zorm", mesh);
      EXPECT_GT(shown.right, shown.left) << mesh << " in the scene's model";
      for (const auto& [bar, box] : bars)
        EXPECT_FALSE(shown.Overlaps(box)) << bar << " " << Describe(box) << " covers " << mesh << " "
                                          << Describe(shown);
    }
    int clickable = 0;
    for (const std::string& mesh : storytest::ModelMeshNames(scene.model + "_tr.zorm")) {
      if (mesh.rfind("TPOC_", 0) == 0) continue;  // where the camera flies, not a thing to click
      ++clickable;
      const storytest::SScreenBox at = onScreen(scene.model + "_tr.zorm", mesh);
      EXPECT_FALSE(title.Overlaps(at)) << "the title " << Describe(title) << " lies over " << mesh << " "
                                       << Describe(at);
    }
    EXPECT_GT(clickable, 3) << "the scene's trigger shapes were read";
  }
  // The desk's close-up, open over the hall, covers the hall's title whole:
  // no end of it peeks out beside the close-up.
  storytest::SScreenBox closeUp = storytest::ModelScreenBox("Back_1_reg_4.zorm", "S_Back_1_reg_4");
  closeUp.top -= 50.0f;
  closeUp.bottom -= 50.0f;
  const storytest::SScreenBox hallTitle = storytest::ModelScreenBox("Back_1.zorm", "S_Title");
  EXPECT_TRUE(closeUp.Holds(hallTitle)) << "the desk's close-up " << Describe(closeUp) << " covers the hall's title "
                                        << Describe(hallTitle);
}

int Channel(uint32_t colour, int shift) { return static_cast<int>((colour >> shift) & 255); }

// The ways out take the click where they are drawn: the library's doorway
// back to the hall (drawn on the wall) with the hall's banner hanging in
// it, its hatch up to the lamp room, and the lamp room's hatch down. Each
// trigger shape holds its picture, stands above the panel when it rises
// (the hint's arrow stands at its middle) and clear of the bars shown over
// the room (a tip or the keeper's word may be showing when the player looks
// for the way), and lies over no other thing one clicks in the room; its
// word stays clear of the hint's arrow.
TEST(RoomLayout, EachWayOutHoldsItsPictureAboveThePanelAndClearOfBarsAndOtherClicks) {
  const auto bars = BarsOverTheRooms();
  ASSERT_EQ(bars.size(), 3u) << "the top line, the keeper's bar and the tips' bar";
  struct SWay {
    const char* room;  // its models' name
    const char* trigger;
    const char* picture;
    const char* texture;  // the picture's
  };
  const SWay ways[] = {
      {"Back_2", "T_DoorBack", "S_Flag", "library_flag.png"},
      {"Back_2", "T_Hatch", "S_Hatch", "library_hatch.png"},
      {"Back_4", "T_HatchDown", "S_HatchDown", "lamproom_hatch.png"},
  };
  // The hint's arrow over a way out stands at the way's middle, as wide and
  // as tall as this; the way's word (its paper-coloured letters) stays
  // clear of it.
  constexpr float kHintArrowHalf = 28.0f;
  auto isPaper = [](uint32_t texel) {
    return Channel(texel, 24) >= 128 && std::abs(Channel(texel, 16) - 238) < 16 &&
           std::abs(Channel(texel, 8) - 226) < 16 && std::abs(Channel(texel, 0) - 196) < 16;
  };
  for (const SWay& w : ways) {
    SCOPED_TRACE(std::string(w.room) + " " + w.trigger);
    const std::string triggers = std::string(w.room) + "_tr.zorm";
    const storytest::SScreenBox way = storytest::ModelScreenBox(triggers, w.trigger);
    const storytest::SScreenBox shown = storytest::ModelScreenBox(std::string(w.room) + ".zorm", w.picture);
    ASSERT_GT(way.right, way.left);
    EXPECT_LE(way.bottom, 676.0f) << "above the panel: " << Describe(way);
    ASSERT_GT(shown.right, shown.left) << w.picture << " is a picture of its own";
    EXPECT_TRUE(way.Holds(shown)) << w.picture << " " << Describe(shown) << " lies outside " << Describe(way);
    for (const auto& [bar, box] : bars)
      EXPECT_FALSE(way.Overlaps(box)) << bar << " " << Describe(box) << " covers the way " << Describe(way);
    const testsupport::SSamplePicture picture = testsupport::ReadSamplePicture(w.texture);
    const float midX = (way.left + way.right) * 0.5f, midY = (way.top + way.bottom) * 0.5f;
    int letters = 0, covered = 0;
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x) {
        if (!isPaper(picture.texels[static_cast<size_t>(y) * picture.width + x])) continue;
        ++letters;
        const float sx = shown.left + (x + 0.5f) * (shown.right - shown.left) / picture.width;
        const float sy = shown.top + (y + 0.5f) * (shown.bottom - shown.top) / picture.height;
        if (std::abs(sx - midX) < kHintArrowHalf && std::abs(sy - midY) < kHintArrowHalf) ++covered;
      }
    EXPECT_GT(letters, 0) << w.texture << " has a word";
    EXPECT_EQ(covered, 0) << "the hint's arrow at the way's middle (" << midX << ", " << midY << ") covers "
                          << covered << " texels of the word in " << w.texture;
    for (const std::string& mesh : storytest::ModelMeshNames(triggers)) {
      if (mesh == w.trigger || mesh.rfind("TPOC_", 0) == 0) continue;
      const storytest::SScreenBox at = storytest::ModelScreenBox(triggers, mesh);
      EXPECT_FALSE(way.Overlaps(at)) << Describe(way) << " lies over " << mesh << " " << Describe(at);
    }
  }
}

constexpr int kScreenWidth = 1024, kScreenHeight = 768;

// A room's screen as the game draws it under the pointer: the background
// stretched over the whole screen, a thing's picture stretched over its
// quad's box on it.
std::vector<uint32_t> RoomScreen(const testsupport::SSamplePicture& back, const testsupport::SSamplePicture& shown,
                                 const storytest::SScreenBox& box) {
  std::vector<uint32_t> screen(static_cast<size_t>(kScreenWidth) * kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      screen[static_cast<size_t>(y) * kScreenWidth + x] =
          back.texels[static_cast<size_t>(y * back.height / kScreenHeight) * back.width +
                      x * back.width / kScreenWidth];
  const int left = static_cast<int>(box.left), top = static_cast<int>(box.top);
  const int width = static_cast<int>(box.right - box.left), height = static_cast<int>(box.bottom - box.top);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint32_t over =
          shown.texels[static_cast<size_t>(y * shown.height / height) * shown.width + x * shown.width / width];
      uint32_t& under = screen[static_cast<size_t>(top + y) * kScreenWidth + left + x];
      const int a = Channel(over, 24);
      auto mix = [&](int shift) {
        return static_cast<uint32_t>((Channel(over, shift) * a + Channel(under, shift) * (255 - a)) / 255) << shift;
      };
      under = mix(16) | mix(8) | mix(0);
    }
  return screen;
}

// How much of a pointer drawn with its hot spot at (px, py) shows against
// the screen beneath: the part of its drawn pixels with a colour channel
// clearly unlike the pixel they cover.
double ShowingPart(const std::vector<uint32_t>& screen, const testsupport::SSamplePicture& pointer, int hotX, int hotY,
                   int px, int py) {
  constexpr int kClearDifference = 40;
  int drawn = 0, showing = 0;
  for (int y = 0; y < pointer.height; ++y)
    for (int x = 0; x < pointer.width; ++x) {
      const uint32_t c = pointer.texels[static_cast<size_t>(y) * pointer.width + x];
      const int sx = px - hotX + x, sy = py - hotY + y;
      if (Channel(c, 24) < 128 || sx < 0 || sy < 0 || sx >= kScreenWidth || sy >= kScreenHeight) continue;
      ++drawn;
      const uint32_t beneath = screen[static_cast<size_t>(sy) * kScreenWidth + sx];
      for (int shift : {16, 8, 0})
        if (std::abs(Channel(c, shift) - Channel(beneath, shift)) >= kClearDifference) {
          ++showing;
          break;
        }
    }
  return drawn ? static_cast<double>(showing) / drawn : 0.0;
}

// The finger pointer (the cursor over the library's tall candle, a "mouse"
// thing, and over the piano's keys) shows over the paper-coloured things it
// points at: at every point of the thing's trigger shape, most of the
// pointer drawn at its hot spot differs clearly from the room's screen
// beneath. A pointer that shows only its thin outline there seems gone.
TEST(RoomLayout, TheFingerPointerShowsOverThePaperThingsItPointsAt) {
  TiXmlDocument list;
  ASSERT_TRUE(list.LoadFile((testsupport::GameDir() / "Data" / "Cursors" / "Cursors.xml").string().c_str()));
  const TiXmlElement* finger = list.RootElement()->FirstChildElement("Cursor");
  while (finger && std::string(finger->Attribute("Name")) != "cur_click") finger = finger->NextSiblingElement("Cursor");
  ASSERT_NE(finger, nullptr) << "the cursor list names the finger";
  const std::string image = finger->Attribute("Image");
  int hotX = 0, hotY = 0;
  finger->QueryIntAttribute("HotX", &hotX);
  finger->QueryIntAttribute("HotY", &hotY);
  const testsupport::SSamplePicture pointer =
      testsupport::ReadSamplePicture(image.substr(image.find_last_of('\\') + 1), "Cursors");
  ASSERT_GT(pointer.width, 0);

  struct SThing {
    const char* what;
    const char* background;
    const char* model;
    const char* mesh;
    const char* picture;  // the mesh's texture
    const char* triggerModel;
    const char* trigger;
  };
  const SThing things[] = {
      {"the library's tall candle", "library_back.png", "Back_2.zorm", "S_Candle", "library_candle.png",
       "Back_2_tr.zorm", "T_Candle"},
      {"the piano's key 5", "piano_back.png", "Back_13_MG11.zorm", "A_Klavisha5_01", "piano_key_5_up.png",
       "Back_13_MG11_tr.zorm", "T_Klavisha5_01"},
  };
  for (const SThing& thing : things) {
    SCOPED_TRACE(thing.what);
    const testsupport::SSamplePicture back = testsupport::ReadSamplePicture(thing.background);
    const testsupport::SSamplePicture shown = testsupport::ReadSamplePicture(thing.picture);
    const storytest::SScreenBox box = storytest::ModelScreenBox(thing.model, thing.mesh);
    const storytest::SScreenBox at = storytest::ModelScreenBox(thing.triggerModel, thing.trigger);
    ASSERT_GT(back.width, 0);
    ASSERT_GT(shown.width, 0);
    ASSERT_GT(box.right, box.left);
    ASSERT_GT(at.right, at.left);
    const std::vector<uint32_t> screen = RoomScreen(back, shown, box);
    double worst = 1.0;
    int worstX = 0, worstY = 0;
    for (int py = static_cast<int>(at.top); py < static_cast<int>(at.bottom); ++py)
      for (int px = static_cast<int>(at.left); px < static_cast<int>(at.right); ++px) {
        const double part = ShowingPart(screen, pointer, hotX, hotY, px, py);
        if (part < worst) {
          worst = part;
          worstX = px;
          worstY = py;
        }
      }
    EXPECT_GT(worst, 0.5) << "pointing at (" << worstX << ", " << worstY << "), only "
                          << static_cast<int>(worst * 100 + 0.5) << "% of the finger pointer differs from "
                          << thing.picture << " and the room beneath it";
  }
}

}  // namespace
