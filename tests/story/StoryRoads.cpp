#include "StoryRoads.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "CuriousLook.h"
#include "Engine/rovovoz/DialogManager.h"
#include "Engine/rovovoz/GUIBaseObject.h"
#include "Engine/rovovoz/GUIForm.h"
#include "Game.h"
#include "GameState.h"
#include "Interface/GamePanel.h"
#include "Interface/Map.h"
#include "Levels/BaseLevel.h"
#include "Levels/HintSearch.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/LogicAction.h"
#include "Logic/LogicLists.h"
#include "Platform/Strings.h"
#include "Regions/BaseRegion.h"
#include "support/BaseBackProbe.h"

namespace storytest {

const std::vector<SStoryRoad>& StoryRoads() {
  static const std::vector<SStoryRoad> roads = {
      // The whole story, the lantern lit before the key turns, with every
      // curious click on the way.
      {"story/story.replay", "StoryReplay"},
      // The key found and turned before the desk and the lantern, the
      // cupboard opened once the lantern burns, a shelf thing found before
      // the keeper talks, the lamp room climbed to after he has.
      {"story/story-hints-off.replay", "StoryReplay"},
      {"story/story-desk-shut.replay", "StoryReplay"},
      // The lamp room before the keeper talks; the evening left in the
      // library and played on.
      {"story/story-first-half.replay", "FirstEvening"},
      {"story/story-continue.replay", "FirstEvening"},
      // The compass clicked before it is on the list; the lock skipped.
      {"story/story-door-skip.replay", "PuzzleRooms"},
      // The bonus chapter: the keeper's talk, then the ghost light.
      {"story/story-bonus.replay", "BonusChapter"},
      {"story/menu-casual.replay", "MenuWalk"},
      {"story/menu-expert.replay", "MenuWalk"},
      {"story/menu-first-evening.replay", "MenuWalk"},
      {"story/menu-map-travel.replay", "MenuWalk"},
      {"story/menu-diary-notes.replay", "MenuWalk"},
      // The GL plays: the hall with the cupboard opened after the lantern,
      // the tutorial, the library left and come back to, the lock reached
      // and solved, the bonus chapter.
      {"playgl/hall.replay", "HallPlay"},
      {"playgl/tutorial.replay", "TutorialPlay"},
      {"playgl/library-leave.replay", "LibraryPlay"},
      {"playgl/library-hint.replay", "LibraryPlay"},
      {"playgl/library-back.replay", "LibraryPlay"},
      {"playgl/door-reach.replay", "DoorLockPlay"},
      {"playgl/door-solve.replay", "DoorLockPlay"},
      {"playgl/bonus.replay", "PlayGLBonusChapter"},
  };
  return roads;
}

const std::map<std::string, std::string>& ReplaysOffTheRoads() {
  static const std::map<std::string, std::string> off = {
      {"story/story-puzzle-rooms.replay",
       "each of its suites leaves the road by the developer's words at a moment of its own; its road to the "
       "library is the lessons, the lantern, the key and the keeper of story.replay"},
      {"story/story-hall-room.replay", "played over spoilt copies of the data"},
      {"playgl/puzzle-rooms.replay", "the hall's lessons, then puzzle rooms opened by the developer's words"},
      {"playgl/title.replay", "the title scene only"},
      {"playgl/win-notice.replay", "the menus only"},
      {"story/menu-second-evening.replay", "the menus only"},
      {"playgl/full-screen-intro.replay", "up to the intro cut-scene only"},
  };
  return off;
}

namespace {

// "story/story.replay" for a replay under tests/fixtures/story.
std::string RoadName(const std::filesystem::path& replay) {
  return replay.parent_path().filename().string() + "/" + replay.filename().string();
}

bool RoadHas(const std::vector<std::wstring>& list, const std::wstring& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

std::string BoxText(const SScreenBox& b) {
  std::ostringstream out;
  out << "(" << b.left << ", " << b.top << ") - (" << b.right << ", " << b.bottom << ")";
  return out.str();
}

}  // namespace

const SStoryRoad* FindStoryRoad(const std::filesystem::path& replay) {
  const std::string name = RoadName(replay);
  for (const SStoryRoad& road : StoryRoads())
    if (name == road.replay) return &road;
  return nullptr;
}

std::vector<SCuriousClick> CuriousClicks(const std::filesystem::path& replay) {
  const std::string mark = "# a curious click: ";
  std::vector<SCuriousClick> clicks;
  std::ifstream in(replay);
  std::string what;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(mark, 0) == 0) {
      what = line.substr(mark.size());
      continue;
    }
    std::istringstream words(line);
    SCuriousClick click;
    std::string verb;
    int button = -1;
    if (what.empty() || !(words >> click.frame >> verb) || verb != "down") continue;
    words >> button >> click.x >> click.y;
    click.what = what;
    const size_t close = what.rfind('"'), open = close == std::string::npos ? close : what.rfind('"', close - 1);
    if (open != std::string::npos) click.answer = what.substr(open + 1, close - open - 1);
    clicks.push_back(click);
    what.clear();
  }
  return clicks;
}

// The black line the panel shows along the screen's top while a dialog
// plays: its model, which the panel lifts by 29 (half its height) when it
// loads it.
SScreenBox DialogTopLine() {
  SScreenBox line = ModelScreenBox("Rolik_interface.zorm", "Rolik_interface_01");
  line.top -= 29;
  line.bottom -= 29;
  return line;
}

// Watches the curious clicks of a play: each click is looked at the turn
// before it and a little after it.
class CWholePlay::CCuriousWatch {
 public:
  // A click is judged this many turns after it (the thing's line, a found
  // window or a fade have begun by then; the next step comes later).
  static constexpr size_t kAfter = 15;

  explicit CCuriousWatch(std::vector<SCuriousClick> clicks) : mClicks(std::move(clicks)) {}

  void Look(const std::vector<STurn>& turns) {
    const size_t turn = turns.size() - 1;
    for (const SCuriousClick& click : mClicks) {
      if (turn + 1 == click.frame) mBefore[click.frame] = LookAtClick(turns.back());
      if (turn == click.frame) mBefore[click.frame].pressed = LookAtClick(turns.back()).pressed;
      if (turn == click.frame + kAfter) mAfter[click.frame] = LookAtClick(turns.back());
    }
  }

  // Each click landed, in the same place it was made; whatever it hid or
  // showed was counted (an item came to the inventory or left it, or the
  // list had a find), and a thing asked to answer showed its line.
  std::string Findings() const {
    std::ostringstream out;
    for (const SCuriousClick& click : mClicks) {
      const std::string at = "\n  " + click.what + " at turn " + std::to_string(click.frame) + ": ";
      if (!mBefore.count(click.frame) || !mAfter.count(click.frame)) {
        out << at << "the play did not come to the click and go on after it";
        continue;
      }
      const SClickLook& before = mBefore.at(click.frame);
      const SClickLook& after = mAfter.at(click.frame);
      if (!before.pressed) out << at << "the button did not go down in the click's turn";
      if (after.scene != before.scene || after.region != before.region) {
        out << at << "the click left the room: " << Platform::WideToUtf8(before.scene) << " "
            << Platform::WideToUtf8(before.region) << " became " << Platform::WideToUtf8(after.scene) << " "
            << Platform::WideToUtf8(after.region);
        continue;
      }
      if (after.shown.size() != before.shown.size()) continue;
      const bool counted = after.items != before.items || after.listFound != before.listFound;
      if (!counted)
        for (const std::string& change : ShownOrHidden(before, after)) out << at << change << ", counted as nothing";
      if (click.answer.empty()) continue;
      const std::string line = Platform::WideToUtf8(after.line);
      if (after.line == before.line || line.find(click.answer) == std::string::npos)
        out << at << "the line after the click (\"" << line << "\", before it \""
            << Platform::WideToUtf8(before.line) << "\") does not hold \"" << click.answer << "\"";
    }
    return out.str();
  }

 private:
  std::vector<SCuriousClick> mClicks;
  std::map<size_t, SClickLook> mBefore, mAfter;
};

CWholePlay::CWholePlay(const SStoryRoad& road, const std::filesystem::path& replay)
    : mRoad(road), mCurious(std::make_unique<CCuriousWatch>(CuriousClicks(replay))) {}

CWholePlay::~CWholePlay() = default;

void CWholePlay::Look(const std::vector<STurn>& turns) {
  if (turns.empty()) return;
  mLines.push_back(LineOnScreen());
  LookForTheHint(turns.size() - 1);
  LookAtTheBars();
  mCurious->Look(turns);
}

namespace {

// Every entry a stage of the hint search would point at now in the scene
// or the open close-up (a press takes the first stage that has any and
// picks one of its entries at random).
std::vector<int32_t> HintCandidates(CBaseBack& back, bool closeUp) {
  CHintSearch search(back);
  std::vector<int32_t> all;
  auto take = [&](bool found) {
    if (found) all.insert(all.end(), search.pool.begin(), search.pool.end());
  };
  take(search.FindItems());
  std::vector<int32_t> pickUp, useOn;
  std::vector<std::wstring> pickUpNames, useOnNames;
  search.PickUpAndUse(!closeUp, pickUp, pickUpNames, useOn, useOnNames);
  all.insert(all.end(), pickUp.begin(), pickUp.end());
  all.insert(all.end(), useOn.begin(), useOn.end());
  SLogicAction miniGame;
  miniGame.Operation = actioncodes::kOperationRun;
  miniGame.Type = levelcodes::kTargetMiniGame;
  take(search.PushItems(nullptr, kActionMaskAll, CHintSearch::EItemFilter::InTable));
  take(search.PushItems(&miniGame, 3, CHintSearch::EItemFilter::InTable));
  take(search.ActiveItems(L"mouse", true, false));
  take(search.ActiveItems(L"mouse", false, true));
  if (closeUp) return all;
  take(search.ActiveItems(L"hog", false, false));
  for (const wchar_t* kind : {L"find", L"hog", L"push", L"spush", L"mouse"}) take(search.RegionItems(kind));
  take(search.ActiveItems(L"region", true, false));
  return all;
}

// Whether the chapter still holds a task to do (its tips aside). Once the
// last is done the chapter only says its last word before it ends, and the
// hint rightly has nothing to show.
bool ChapterHasWorkLeft() {
  for (const auto& [group, tasks] : gCurrentPlayer.mEpisodInfo.mBackObjects)
    if (group != L"tips")
      for (const SObjectTaskInfo& task : tasks)
        if (task.mValue == 1) return true;
  for (const auto& [group, tasks] : gCurrentPlayer.mEpisodInfo.mBackComplex)
    for (const SComplexTaskInfo& task : tasks)
      if (task.mValue == 1) return true;
  return false;
}

}  // namespace

// Wherever the player stands in the story, a press of the hint button shows
// something while the chapter has work left: the open close-up's work, the
// scene's, or the door toward a place with work left. Asked as the button
// asks, without showing anything, every turn the chapter runs its scene
// and the button takes a press (in a puzzle the panel holds the skip
// button, in a talk nothing): an open close-up answers first; one with
// nothing left and nothing pending is shut by the press, and the scene
// answers.
void CWholePlay::LookForTheHint(size_t turn) {
  CBaseEpisod* episod = gLogic ? gLogic->GetEpisod() : nullptr;
  auto* level = episod ? dynamic_cast<CBaseLevel*>(episod->GetCurrentScene()) : nullptr;
  if (!level || episod->GetState() != 1 || gGameState != kStateInGame) return;
  mScenePlayed = true;
  if (gGamePanel && (gGamePanel->GetPanelMode() == CGamePanel::kModeMiniGame ||
                     gGamePanel->GetPanelMode() == CGamePanel::kModeDialog))
    return;
  // Nor does it take a press while a found thing's window is up.
  if (episod->GetSceneFrontMode() != 0) return;
  if (!ChapterHasWorkLeft()) return;
  ++mHintAsked;
  CBaseRegion* region = level->GetOpenRegion();
  const std::vector<int32_t>& modes = SBaseBackProbe::Modes(*level);
  bool shows = false, sceneAsked = true;
  if (!modes.empty() && modes.front() == kModeRegionOpen) {
    sceneAsked = false;
    if (region) {
      const int32_t answer = region->FindHintTarget(1);
      if (answer == 1) {
        shows = true;
        LookWhereTheHintPoints(*region, HintCandidates(*region, true), turn);
      } else if (answer == -1 && region->IsRecordListEmpty()) {
        // With nothing left in it the press shuts it, and the scene answers
        // in the same press unless something else waits in its queue.
        sceneAsked = modes.size() == 1;
        shows = !sceneAsked;
      }
    }
  }
  if (sceneAsked) {
    if (level->FindHintTarget(1) != 0) {
      shows = true;
      LookWhereTheHintPoints(*level, HintCandidates(*level, false), turn);
    } else if (gMap && !gMap->FindHintPortal(level->GetName(), episod).empty()) {
      shows = true;
    }
  }
  if (shows) return;
  std::string where = Platform::WideToUtf8(level->GetBackName());
  if (region) where += " / " + Platform::WideToUtf8(region->GetBackName());
  if (!mSilent.empty() && mSilent.back().where == where && mSilent.back().first + mSilent.back().turns == turn) {
    ++mSilent.back().turns;
    return;
  }
  mSilent.push_back({where, turn, 1});
}

// The marker goes where the hint search reads each thing's place; it must
// fall on the thing as the model files draw it (its shape or its trigger's,
// before the scene's zoom, which moves both alike).
void CWholePlay::LookWhereTheHintPoints(CBaseBack& back, const std::vector<int32_t>& entries, size_t turn) {
  auto shape = [&](const std::wstring& file, const std::wstring& mesh) {
    if (file.empty() || mesh.empty()) return SScreenBox{};
    const auto key = std::make_pair(file, mesh);
    auto known = mShapes.find(key);
    if (known == mShapes.end())
      known = mShapes.emplace(key, ModelScreenBox(Platform::WideToUtf8(file), Platform::WideToUtf8(mesh))).first;
    return known->second;
  };
  for (const int32_t index : entries) {
    zormath::Vec3f at;
    if (!back.HintPointOf(index, at)) continue;
    const SObjectEntry& entry = back.GetEntry(index);
    const SScreenBox drawn = shape(back.GetFileRender(), entry.mModelName);
    const SScreenBox trigger = shape(back.GetFileTriangle(), entry.mTriggerName);
    // A scene point x, z stands at x + 512, 384 - z on the screen.
    const SScreenBox point{at.x + 512, 384 - at.z, at.x + 512, 384 - at.z};
    auto on = [&](const SScreenBox& b) { return b.right > b.left && b.Holds(point); };
    if (on(drawn) || on(trigger)) continue;
    const std::string where = Platform::WideToUtf8(back.GetBackName());
    const std::string name =
        Platform::WideToUtf8(entry.mModelName.empty() ? entry.mTriggerName : entry.mModelName);
    auto missed = std::find_if(mMissed.begin(), mMissed.end(),
                               [&](const SMissed& m) { return m.where == where && m.entry == name; });
    if (missed != mMissed.end()) {
      if (missed->last != turn) ++missed->turns;
      missed->last = turn;
      continue;
    }
    std::ostringstream how;
    how << "the marker at (" << point.left << ", " << point.top << ")";
    if (drawn.right > drawn.left) how << ", the thing drawn in " << BoxText(drawn);
    if (trigger.right > trigger.left) how << ", its trigger in " << BoxText(trigger);
    mMissed.push_back({where, name, how.str(), turn, 1, turn});
  }
}

// The bars shown over a titled room this turn: a character dialog's bar
// where its form lays it out, and the dialog's top line.
void CWholePlay::LookAtTheBars() {
  CBaseEpisod* episod = gLogic ? gLogic->GetEpisod() : nullptr;
  const CBaseBack* scene = episod ? episod->GetCurrentScene() : nullptr;
  if (!scene) return;
  std::string room;
  for (const char* titled : kTitledRooms)
    if (EndsWith(scene->GetBackName(), Platform::Utf8ToWide(std::string(titled) + ".xml"))) room = titled;
  if (room.empty()) return;
  if (gDialogManager && gDialogManager->IsPlaying())
    if (const rovovoz::CGUIForm* form = gDialogManager->GetDialog(gDialogManager->GetCurrentName()))
      if (const rovovoz::CGUIBaseObject* panel = form->GetChild(L"Panel")) {
        zuzorev::SRect r;
        panel->GetBoxRect(r);
        mBars[room][Platform::WideToUtf8(gDialogManager->GetCurrentName())] = {
            static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right),
            static_cast<float>(r.bottom)};
      }
  if (gGamePanel && gGamePanel->GetPanelMode() == CGamePanel::kModeDialog)
    mBars[room]["the dialog's top line"] = DialogTopLine();
}

std::string ShelfListFindings(const std::vector<STurn>& turns) {
  constexpr size_t kShelfItems = 9, kRows = 8;
  std::ostringstream out;
  size_t seen = 0;
  bool done = false;
  for (size_t i = 0; i < turns.size(); ++i) {
    const STurn& t = turns[i];
    if (!InScene(t, L"Back_2.xml")) continue;
    // Done in the library, not before the play came to it.
    done = done || RoadHas(t.found, L"hog_Shelf");
    if (t.hogFound.size() == seen) continue;
    seen = t.hogFound.size();
    std::vector<std::wstring> shown;
    for (const std::wstring& row : t.hogRows)
      if (!row.empty()) shown.push_back(row);
    for (const std::wstring& name : t.hogFound)
      if (RoadHas(shown, name))
        out << "\n  turn " << i << ", " << seen << " found: the found " << Platform::WideToUtf8(name)
            << " is still listed";
    if (shown.size() != std::min(kRows, kShelfItems - seen))
      out << "\n  turn " << i << ", " << seen << " found: " << shown.size() << " rows shown, not "
          << std::min(kRows, kShelfItems - seen);
  }
  if (done && seen != kShelfItems)
    out << "\n  the list was done with " << seen << " of its " << kShelfItems << " things seen found";
  return out.str();
}

std::string StaleLineFindings(const std::vector<STurn>& turns, const std::vector<std::wstring>& lines) {
  // Words of a line that ask for a step, and the task done by that step.
  struct SAsks {
    const wchar_t* words;
    const wchar_t* done;
  };
  static const SAsks kAsks[] = {
      {L"Light the lantern", L"push_Wick"},
      {L"The lantern wants a wick", L"push_Wick"},
      {L"in the lock by the door's knob", L"push_Key"},
      {L"Its key must be somewhere", L"find_Key"},
      {L"Something sharp would cut it", L"push_B1Noj"},
  };
  std::ostringstream out;
  std::wstring reported;
  for (size_t i = 0; i < turns.size() && i < lines.size(); ++i)
    for (const SAsks& asks : kAsks) {
      if (lines[i].find(asks.words) == std::wstring::npos || !RoadHas(turns[i].found, asks.done)) continue;
      if (lines[i] == reported) continue;
      reported = lines[i];
      out << "\n  turn " << i << ": \"" << Platform::WideToUtf8(lines[i]) << "\" with "
          << Platform::WideToUtf8(asks.done) << " done";
    }
  return out.str();
}

std::map<std::string, std::string> CWholePlay::Findings(const std::vector<STurn>& turns) const {
  std::map<std::string, std::string> findings;
  std::ostringstream silent;
  if (!mScenePlayed) silent << "\n  the road never played a scene";
  for (const SSilent& s : mSilent)
    silent << "\n  " << s.where << ": " << s.turns << " turns from turn " << s.first;
  findings[kHintCheck] = silent.str();
  std::ostringstream missed;
  for (const SMissed& m : mMissed)
    missed << "\n  " << m.where << ", entry " << m.entry << ": " << m.how << "; " << m.turns << " turns from turn "
           << m.first;
  findings[kHintPlaceCheck] = missed.str();
  findings[kShelfListCheck] = ShelfListFindings(turns);
  std::ostringstream covered;
  for (const auto& [room, shown] : mBars) {
    const SScreenBox title = ModelScreenBox(room + ".zorm", "S_Title");
    if (title.right <= title.left) {
      covered << "\n  " << room << " has no title (S_Title in " << room << ".zorm)";
      continue;
    }
    for (const auto& [bar, box] : shown)
      if (title.Overlaps(box))
        covered << "\n  " << bar << " " << BoxText(box) << " covers " << room << "'s title " << BoxText(title);
  }
  findings[kTitleCheck] = covered.str();
  findings[kCuriousCheck] = mCurious->Findings();
  findings[kStaleLineCheck] = StaleLineFindings(turns, mLines);
  return findings;
}

void CWholePlay::ExpectHeld(const std::vector<STurn>& turns) const {
  for (const auto& [check, found] : Findings(turns))
    EXPECT_TRUE(found.empty()) << "on the road " << mRoad.replay << ", not held: " << check << found;
}

}  // namespace storytest
