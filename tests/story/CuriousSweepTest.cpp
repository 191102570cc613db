// A curious player who, at each stage of the story, clicks every thing of
// the room before the story asks for it: the story replay's road is played
// step by step, and wherever the player stands quietly in one of the
// story's rooms and the story has moved on since that room was last looked
// at, the road waits while every trigger shape of the room's data is
// clicked, with the hand empty and with each thing the panel holds. Ways
// out and close-ups are taken too, the rooms beyond looked at the same way,
// and the player comes back the way they went. Then the road plays on to
// the end texts. Nothing a player clicks may lose a thing or stall the
// story, nor finish a task whose thing is not in the room clicked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "CuriousLook.h"
#include "Engine/rovovoz/GameCore.h"
#include "Engine/zuzorev/EventQueue.h"
#include "Engine/zuzorev/EventScript.h"
#include "Engine/zuzorev/EventScriptFile.h"
#include "Engine/zuzorev/WindowSystem.h"
#include "GameApp.h"
#include "GameState.h"
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Interface/PredmetMenu.h"
#include "Interface/SelectDifficulty.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/LogicLists.h"
#include "Platform/Strings.h"
#include "PlayerRecord.h"
#include "Regions/BaseRegion.h"
#include "SaveInfo/EpisodTasks.h"
#include "StoryDriver.h"
#include "support/BaseBackProbe.h"
#include "support/TestSupport.h"

namespace curioussweep {

using storytest::SClickLook;
using storytest::STurn;

// An open close-up stands 50 above the scene's middle.
constexpr float kCloseUpRaise = 50.0f;
// The panel rises when the mouse comes to the screen's bottom edge; its
// item strip starts at scene point (-236, -341) and steps 79 across.
constexpr int kPanelEdgeY = 760;
int PanelSlotX(size_t place) { return static_cast<int>(-236 + 79 * place + 512); }
constexpr int kPanelSlotY = 384 + 341;
// A click is judged this many turns after its release: its line, a found
// window or a fade have begun by then.
constexpr int kAnswerTurns = 12;
// Quiet: this many turns in a row with nothing running but the room.
constexpr int kQuietTurns = 4;
// A wait for quiet that lasts longer is a finding.
constexpr int kQuietLimit = 900;
// Where nothing is drawn, to put a held thing back with the right button
// and to move a dialog's line on.
constexpr int kEmptyX = 512, kEmptyY = 100;

// The file name of a scene or close-up ("Back_1.xml"), as the rooms are
// known by.
std::wstring FileOf(const std::wstring& name) {
  const size_t slash = name.find_last_of(L"\\/");
  return slash == std::wstring::npos ? name : name.substr(slash + 1);
}

struct SRoom {
  std::wstring scene, region;  // file names; region "" when no close-up is open
  bool operator==(const SRoom&) const = default;
  std::wstring File() const { return region.empty() ? scene : region; }
  std::string Name() const { return Platform::WideToUtf8(File()); }
};

using storytest::Episod;
CBaseLevel* Level() { return storytest::Current<CBaseLevel>(); }

SRoom RoomNow() {
  SRoom room;
  if (CBaseLevel* level = Level()) {
    room.scene = FileOf(level->GetBackName());
    if (CBaseRegion* region = level->GetOpenRegion()) room.region = FileOf(region->GetBackName());
  }
  return room;
}

CBaseBack* BackNow() {
  CBaseLevel* level = Level();
  if (level && level->GetOpenRegion()) return level->GetOpenRegion();
  return level;
}

// The story's rooms the player wanders: the hall, its desk, the library
// and the lamp room up its hatch.
bool IsStoryRoom(const SRoom& room) {
  for (const wchar_t* file : {L"Back_1.xml", L"Back_1_reg_4.xml", L"Back_2.xml", L"Back_4.xml"})
    if (Platform::EqualsNoCase(room.File(), file)) return true;
  return false;
}

// Whether a task of the chapter is open now (asked for, not yet done).
bool TaskOpen(const std::wstring& list, const std::wstring& name) {
  return gCurrentPlayer.mEpisodInfo.GetObjectTaskValue(list, name) == 1;
}

// The hidden-object list's pieces shown on a row now.
std::set<int> ListedPieces() {
  std::set<int> pieces;
  if (!gGamePanel || gGamePanel->GetPanelMode() != CGamePanel::kModeHog) return pieces;
  for (const SHogListRow& row : gGamePanel->GetHogRows())
    if (row.Found == 0) pieces.insert(row.Pieces.begin(), row.Pieces.end());
  return pieces;
}

// The found-item window is open (it is made shown, and hides after its
// first item's OK).
bool FoundWindowOpen() {
  const CPredmetMenu* found = gGamePanel ? gGamePanel->GetPredmetMenu() : nullptr;
  return found && found->GetVisible() && *found->GetPredmetName();
}

// Nothing runs but the room: no window, cut-scene, fade, lesson or dialog.
// A lesson waiting may be let be: right after a click that left a room,
// it may ask for the way back in, which the player takes anyway.
bool Quiet(bool lessonLetBe = false) {
  CBaseEpisod* episod = Episod();
  CBaseLevel* level = Level();
  if (gGameState != kStateInGame || !episod || !level) return false;
  if (episod->GetState() != CBaseEpisod::kStateScene || episod->IsEndingRequested()) return false;
  // An open close-up holds the scene's input: then the close-up is the room.
  if (CBaseRegion* region = level->GetOpenRegion()) {
    if (SBaseBackProbe::Busy(*region) || region->GetTransitionValue() < 1.0f) return false;
  } else if (SBaseBackProbe::Busy(*level)) {
    return false;
  }
  // A lesson shows in a hint window.
  const bool lesson = !storytest::HallLessonNow().empty();
  if (lesson && !lessonLetBe) return false;
  for (CHintMenu* menu : {gHintMenu, gHintMenu2, gHintMenu3})
    if (menu && menu->IsShown() && !lesson) return false;
  // A new player is asked for the difficulty a little into the first room;
  // until they have answered, the box may open over anything.
  if (gCurrentPlayer.mDifficulty == 0 || (gSelectDifficultyMenu && gSelectDifficultyMenu->GetVisible())) return false;
  if (!gGamePanel || gGamePanel->GetPanelMode() == CGamePanel::kModeDialog) return false;
  if (FoundWindowOpen()) return false;
  return true;
}

// What the story has done and given: a room is looked at again when this
// has changed since its last look (and, in a room with a hidden-object
// list, when the list has).
std::string StageKey(const STurn& turn, bool withList) {
  std::vector<std::wstring> found = turn.found;
  std::sort(found.begin(), found.end());
  std::wstring key;
  for (const std::wstring& f : found) key += f + L",";
  key += L"|";
  for (const std::wstring& item : turn.items) key += item + L",";
  if (withList) {
    key += L"|";
    for (int piece : ListedPieces()) key += std::to_wstring(piece) + L",";
  }
  return Platform::WideToUtf8(key);
}

// One trigger shape of a room's data, where a player clicks it.
struct STarget {
  std::string what;      // "T_Hog_09 (hog Shelf, piece 9)"
  int x = 0, y = 0;      // window point: the middle of its shape
  std::wstring kind;     // its Info group ("" none)
  std::wstring name;     // its name there
  int piece = 0;         // a hidden-object piece's number
  // Clicked in this order: 0 a piece off the list, 1 a thing the story
  // has not asked for, 2 a close-up, 3 a way out, 4 what the story asks for
  // now (an open task): the rooms beyond are seen before this room's task
  // is done.
  int rank = 1;
};

// Every trigger shape of the room's entries, read from the scene now open,
// in the order that hurts most: the hidden-object pieces off the list
// first, the ways out last.
std::vector<STarget> TargetsOf(const CBaseBack& back, bool closeUp) {
  std::map<int, STarget> byEntry;
  for (const auto& [kind, objects] : back.GetZones())
    for (const SZoneObject& object : objects) {
      STarget& t = byEntry[object.ind];
      t.kind = kind;
      t.name = object.mName;
    }
  for (const auto& [kind, sets] : back.GetComplexZones())
    for (const SZoneComplex& set : sets)
      for (const SZoneItem& piece : set.mPieces) {
        STarget& t = byEntry[piece.ind];
        t.kind = kind;
        t.name = set.mName;
        t.piece = piece.num;
      }
  const std::set<int> listed = ListedPieces();
  const std::string model = Platform::WideToUtf8(FileOf(back.GetFileTriangle()));
  std::vector<STarget> targets;
  std::set<std::wstring> seen;
  for (int i = 0; i < back.GetEntryCount(); ++i) {
    const std::wstring& trigger = back.GetEntry(i).mTriggerName;
    // A camera's marker is where the camera flies, not a thing to click.
    if (trigger.empty() || trigger.rfind(L"TPOC_", 0) == 0 || !seen.insert(trigger).second) continue;
    STarget t = byEntry.count(i) ? byEntry[i] : STarget{};
    const testsupport::SScreenBox box = testsupport::ModelScreenBox(model, Platform::WideToUtf8(trigger));
    if (box.right <= box.left) continue;
    t.x = static_cast<int>((box.left + box.right) / 2);
    t.y = static_cast<int>((box.top + box.bottom) / 2 - (closeUp ? kCloseUpRaise : 0.0f));
    t.what = Platform::WideToUtf8(trigger);
    if (!t.kind.empty()) t.what += " (" + Platform::WideToUtf8(t.kind + L" " + t.name) + ")";
    if (t.piece) t.what.insert(t.what.size() - 1, ", piece " + std::to_string(t.piece));
    if (t.kind == L"portal")
      t.rank = 3;
    else if (t.kind == L"region")
      t.rank = 2;
    else if (t.piece && !listed.count(t.piece))
      t.rank = 0;
    else if (!t.kind.empty() && !t.piece && TaskOpen(t.kind, t.name))
      t.rank = 4;
    targets.push_back(t);
  }
  std::stable_sort(targets.begin(), targets.end(), [](const STarget& a, const STarget& b) { return a.rank < b.rank; });
  return targets;
}

// Each row of the hidden-object list names a piece the room still holds:
// its entry shown and in play. One line per row that does not.
std::vector<std::string> ListRowsWithoutTheirThing() {
  std::vector<std::string> lost;
  CBaseBack* back = Level();
  if (!back || !gGamePanel || gGamePanel->GetPanelMode() != CGamePanel::kModeHog) return lost;
  for (const SHogListRow& row : gGamePanel->GetHogRows()) {
    if (row.Found != 0) continue;
    for (int piece : row.Pieces)
      for (const auto& [kind, sets] : back->GetComplexZones())
        for (const SZoneComplex& set : sets)
          for (const SZoneItem& item : set.mPieces) {
            if (item.num != piece || !back->IsEntryIndex(item.ind)) continue;
            const bool inPlay = std::any_of(set.mActivePieces.begin(), set.mActivePieces.end(),
                                            [&](const SZoneItem& a) { return a.num == piece; });
            if (!back->GetEntry(item.ind).mActive || !inPlay)
              lost.push_back("the list's row \"" + Platform::WideToUtf8(row.Text) + "\" waits for piece " +
                             std::to_string(piece) + " of " + Platform::WideToUtf8(set.mName) +
                             ", which is no longer in " + Platform::WideToUtf8(FileOf(back->GetBackName())));
          }
  }
  return lost;
}

// A task of the chapter: its list ("click", "find", "hog", "push"...) and
// its name.
using STaskKey = std::pair<std::wstring, std::wstring>;

std::string TaskWords(const STaskKey& task) {
  return Platform::WideToUtf8(task.first) + " \"" + Platform::WideToUtf8(task.second) + "\"";
}

// Every task of the chapter done now: its things' tasks and its sets.
std::set<STaskKey> DoneTasks() {
  std::set<STaskKey> done;
  for (const auto& [list, tasks] : gCurrentPlayer.mEpisodInfo.mBackObjects)
    for (const SObjectTaskInfo& task : tasks)
      if (task.mValue == 3) done.insert({list, task.mName});
  for (const auto& [list, tasks] : gCurrentPlayer.mEpisodInfo.mBackComplex)
    for (const SComplexTaskInfo& task : tasks)
      if (task.mValue == 3) done.insert({list, task.mName});
  return done;
}

// The tasks the things shown in a room carry: each Info entry's list and
// name whose object is drawn (a hidden thing is not in the room for the
// player, though its trigger may still take a click). A close-up carries
// the task of the scene's thing that opened it as well: that task is done
// when the close-up is.
std::set<STaskKey> ShownTasks(const CBaseBack& back) {
  std::set<STaskKey> shown;
  const auto drawn = [&](int index) { return back.IsEntryIndex(index) && back.GetEntry(index).mActive != 0; };
  for (const auto& [list, things] : back.GetZones())
    for (const SZoneObject& thing : things)
      if (drawn(thing.ind)) shown.insert({list, thing.mName});
  for (const auto& [list, sets] : back.GetComplexZones())
    for (const SZoneComplex& set : sets)
      for (const SZoneItem& piece : set.mPieces)
        if (drawn(piece.ind)) shown.insert({list, set.mName});
  if (const auto* region = dynamic_cast<const CBaseRegion*>(&back))
    shown.insert({L"region", region->GetZoneItemName()});
  return shown;
}

// The rooms whose Info carries each task, every scene and close-up of the
// game: a task no room carries is a mark the story keeps for itself
// ("CupboardOpen": the cupboard stands open), done by its scripts, not a
// thing's.
std::map<STaskKey, std::string> RoomsCarrying() {
  std::map<STaskKey, std::string> rooms;
  const auto add = [&](const CBaseBack* back) {
    if (!back) return;
    const std::string name = Platform::WideToUtf8(back->GetName());
    const auto carry = [&](const STaskKey& task) {
      std::string& list = rooms[task];
      if (list.find(name) == std::string::npos) list += (list.empty() ? "" : ", ") + name;
    };
    for (const auto& [list, things] : back->GetZones())
      for (const SZoneObject& thing : things) carry({list, thing.mName});
    for (const auto& [list, sets] : back->GetComplexZones())
      for (const SZoneComplex& set : sets) carry({list, set.mName});
  };
  for (const CBaseLevel* level : gLevels) add(level);
  for (const CBaseRegion* region : gRegions) add(region);
  return rooms;
}

// Hands the turns of the game's loop to the sweep, which runs on a thread of
// its own as one plain sequence of clicks and waits: the loop's turn waits
// while the sweep acts, and the sweep waits for the next turn. Only one of
// the two runs at a time.
class CTurnBaton {
 public:
  struct SStopped {};

  // The game's side: lets the sweep act on this turn; false once it ended.
  bool Lend() {
    std::unique_lock lock(mMutex);
    if (mDone) return false;
    mSweepTurn = true;
    mChanged.notify_all();
    mChanged.wait(lock, [this] { return !mSweepTurn; });
    return !mDone;
  }
  // The sweep's side: hands the turn back and waits for the next one.
  void Yield() {
    std::unique_lock lock(mMutex);
    mSweepTurn = false;
    mChanged.notify_all();
    mChanged.wait(lock, [this] { return mSweepTurn || mStop; });
    if (mStop) throw SStopped{};
  }
  void WaitFirstTurn() {
    std::unique_lock lock(mMutex);
    mChanged.wait(lock, [this] { return mSweepTurn || mStop; });
    if (mStop) throw SStopped{};
  }
  void Finish() {
    std::unique_lock lock(mMutex);
    mDone = true;
    mSweepTurn = false;
    mChanged.notify_all();
  }
  // The game has ended: a sweep still waiting gives up.
  void Stop() {
    std::unique_lock lock(mMutex);
    mStop = true;
    mChanged.notify_all();
  }

 private:
  std::mutex mMutex;
  std::condition_variable mChanged;
  bool mSweepTurn = false, mDone = false, mStop = false;
};

// The player: the road, and the sweeps between its steps.
class CCuriousPlayer {
 public:
  explicit CCuriousPlayer(const storytest::StoryDriver& driver) : mDriver(driver) {
    std::wstring error;
    mRoad = zuzorev::LoadEventScript(storytest::StoryReplay("story.replay").string(), error);
    if (!mRoad) mFindings.push_back("the story replay did not load: " + Platform::WideToUtf8(error));
    ReadRoadSteps();
  }
  ~CCuriousPlayer() { StopSweep(); }

  // Once a turn, from the game's loop.
  void Turn() {
    for (const std::string& lost : ListRowsWithoutTheirThing()) Note(lost);
    if (!mRoad) return;
    zuzorev::CEventQueue& queue = gGameApp->GetCore()->GetWindow()->GetEvents();
    mQuiet = Quiet() && RoomNow() == mQuietRoom ? mQuiet + 1 : (Quiet() ? 1 : 0);
    mQuietRoom = RoomNow();
    if (mSweep) {
      if (mBaton->Lend()) return;
      StopSweep();
    } else if (ShouldSweep()) {
      StartSweep();
      if (mBaton->Lend()) return;
      StopSweep();
    }
    // The road's next frame (held while a sweep runs); a road that cannot
    // end by itself is ended.
    mRoad->PlayFrame(mStaging);
    for (zuzorev::SInputEvent e; mStaging.Pop(e);) {
      if (e.kind == zuzorev::EInputEvent::MouseUp && RoomNow().region.empty()) {
        mOpenerX = e.x;
        mOpenerY = e.y;
      }
      mLastRoad = e;
      mLastRoadTurn = mDriver.Turns().size();
      queue.Push(e);
    }
    if (mDriver.Turns().size() > kTurnLimit) queue.Push(zuzorev::SInputEvent::Of(zuzorev::EInputEvent::Quit));
  }
  // The game has ended.
  void GameEnded() { StopSweep(); }

  const std::vector<std::string>& Findings() const { return mFindings; }
  size_t Clicks() const { return mClicks; }
  size_t Sweeps() const { return mSweeps; }
  const std::set<std::string>& RoomsSwept() const { return mRoomsSwept; }
  const std::set<std::string>& Stages() const { return mStages; }

 private:
  static constexpr size_t kTurnLimit = 40000;

  void Note(const std::string& finding) {
    if (std::find(mFindings.begin(), mFindings.end(), finding) == mFindings.end()) mFindings.push_back(finding);
  }

  // Between two of the road's steps (its last click released, or its last
  // move a hover that has lasted), in one of the story's rooms that has
  // changed since it was last looked at, nothing running, the hand empty.
  bool ShouldSweep() {
    if (mQuiet < kQuietTurns || !gGamePanel || !gGamePanel->GetCursorName().empty()) return false;
    const bool betweenSteps =
        mLastRoad.kind == zuzorev::EInputEvent::MouseUp ||
        (mLastRoad.kind == zuzorev::EInputEvent::MouseMove && mLastRoad.y != kPanelEdgeY &&
         mDriver.Turns().size() >= mLastRoadTurn + 3);
    const SRoom room = RoomNow();
    return betweenSteps && IsStoryRoom(room) && mSwept[room.File()] != KeyOf(room);
  }

  std::string KeyOf(const SRoom& room) {
    if (room == RoomNow()) {
      const CBaseBack* back = BackNow();
      mListRooms[room.File()] = back && !back->GetComplexZones().empty();
    }
    return StageKey(mDriver.Turns().back(), mListRooms[room.File()]);
  }

  void StartSweep() {
    mBaton = std::make_unique<CTurnBaton>();
    mSweep = std::make_unique<std::thread>([this] {
      try {
        mBaton->WaitFirstTurn();
        ++mSweeps;
        mStack.clear();
        // A close-up the road opened is left and come back to by the
        // road's own click that opened it.
        const SRoom room = RoomNow();
        const SPlace opener{{room.scene, L""}, mOpenerX, mOpenerY};
        SweepRoom(room, room.region.empty() ? nullptr : &opener);
      } catch (const CTurnBaton::SStopped&) {
      } catch (const SGiveUp&) {
      }
      mBaton->Finish();
    });
  }
  void StopSweep() {
    if (!mSweep) return;
    mBaton->Stop();
    mSweep->join();
    mSweep.reset();
    mBaton.reset();
  }

  // ---- the sweep's side: one sequence of clicks and waits ------------------
  struct SGiveUp {};
  struct SPlace {
    SRoom room;
    int inX = 0, inY = 0;  // the click in the room before that led here
  };

  void Turns(int n) {
    for (int i = 0; i < n; ++i) mBaton->Yield();
  }
  void Push(const zuzorev::SInputEvent& e) { gGameApp->GetCore()->GetWindow()->GetEvents().Push(e); }
  void Click(int x, int y, int button = 0) {
    Push(zuzorev::SInputEvent::MouseMove(x, y));
    Turns(1);
    Push(zuzorev::SInputEvent::MouseDown(button, x, y));
    Turns(1);
    Push(zuzorev::SInputEvent::MouseUp(button, x, y));
    Turns(1);
  }
  const STurn& Last() const { return mDriver.Turns().back(); }
  [[noreturn]] void GiveUp(const std::string& why) {
    Note(why);
    throw SGiveUp{};
  }

  // Waits until nothing runs but a room, as a player would: a found
  // window is put away with its OK, a dialog's lines are clicked on.
  void WaitQuiet(const std::string& after, bool lessonLetBe = false) {
    int quiet = 0;
    for (int turn = 0; turn < kQuietLimit; ++turn) {
      quiet = Quiet(lessonLetBe) ? quiet + 1 : 0;
      if (quiet >= kQuietTurns) return;
      CPredmetMenu* found = gGamePanel ? gGamePanel->GetPredmetMenu() : nullptr;
      if (FoundWindowOpen() && found->GetState() == CPredmetMenu::kShown) {
        zuzorev::SRect ok{};
        if (const rovovoz::CGUIBaseObject* button = found->GetChild(L"BOk")) button->GetBoxRect(ok);
        Click((ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2);
        continue;
      }
      if (gGamePanel && gGamePanel->GetPanelMode() == CGamePanel::kModeDialog && turn % 20 == 19) {
        Click(kEmptyX, kEmptyY);
        continue;
      }
      Turns(1);
    }
    GiveUp("after " + after + " the game never came back to a quiet room (in " + RoomNow().Name() + ")");
  }

  // Takes a thing from the panel's strip into the hand.
  bool Take(const std::wstring& item) {
    size_t place = 0;
    while (place < gCurrentPlayer.mItems.size() && gCurrentPlayer.mItems[place].mName != item) ++place;
    if (place == gCurrentPlayer.mItems.size()) return false;
    Push(zuzorev::SInputEvent::MouseMove(PanelSlotX(place), kPanelEdgeY));
    Turns(8);
    Click(PanelSlotX(place), kPanelSlotY);
    Turns(2);
    if (gGamePanel->GetCursorName() == item) return true;
    Note("in " + RoomNow().Name() + " the panel's place " + std::to_string(place) + " did not give " +
         Platform::WideToUtf8(item) + " to the hand");
    return false;
  }
  // Puts the held thing back with the right button.
  void PutBack() {
    if (gGamePanel->GetCursorName().empty()) return;
    Click(kEmptyX, kEmptyY, 1);
    WaitQuiet("putting a thing back");
    if (!gGamePanel->GetCursorName().empty())
      Note("in " + RoomNow().Name() + " the right button did not put " +
           Platform::WideToUtf8(gGamePanel->GetCursorName()) + " back");
  }

  bool OnStack(const SRoom& room) const {
    return std::any_of(mStack.begin(), mStack.end(), [&](const SPlace& p) { return p.room == room; });
  }

  // What the story asks for now, which the road does itself: a thing to
  // find, a piece on the list, the held thing's own use. And the way back
  // to the room before (the sweep goes back that way at the end), a way
  // to a room with nothing new, and, with a thing in hand, the ways out.
  bool Skip(const STarget& t, const std::wstring& held, const SPlace* from) {
    if (t.kind == L"find" && TaskOpen(L"find", t.name)) return true;
    if (t.piece && ListedPieces().count(t.piece)) return true;
    if (!held.empty() && t.kind == L"push" && t.name == held && TaskOpen(L"push", t.name)) return true;
    const bool way = t.kind == L"portal" || t.kind == L"region" || mWayOut.count(RoomNow().File() + L" " + Platform::Utf8ToWide(t.what));
    if (!held.empty() && way) return true;
    if (t.kind == L"portal") {
      const SRoom beyond{t.name + L".xml", L""};
      if (from && from->room == beyond) return true;
      if (IsStoryRoom(beyond) && mSwept[beyond.File()] == KeyOf(beyond)) return true;
    }
    return false;
  }

  // Clicks every trigger shape of the room with the hand empty, then with
  // each thing the panel holds; the rooms a click leads to are looked at
  // the same way, then left the way back.
  void SweepRoom(const SRoom& room, const SPlace* from) {
    mStack.push_back({room, 0, 0});
    mSwept[room.File()] = KeyOf(room);
    mRoomsSwept.insert(room.Name());
    mStages.insert(room.Name() + " " + mSwept[room.File()]);
    CBaseBack* back = BackNow();
    const std::vector<STarget> targets = TargetsOf(*back, !room.region.empty());
    std::vector<std::wstring> hands = {L""};
    for (const SPlayerItem& item : gCurrentPlayer.mItems) hands.push_back(item.mName);
    for (const std::wstring& held : hands) {
      for (const STarget& t : targets) {
        if (RoomNow() != room) ComeBack(room, from, "to click " + t.what);
        if (!held.empty() && gGamePanel->GetCursorName() != held && !Take(held)) break;
        if (Skip(t, held, from)) continue;
        ClickAndJudge(room, t, held, from);
      }
      PutBack();
    }
    if (RoomNow() != room) ComeBack(room, from, "to end its look");
    mStack.pop_back();
  }

  // Back into a room the player has left by a way they did not mean to
  // take: through the way they came in.
  void ComeBack(const SRoom& room, const SPlace* from, const std::string& why) {
    if (!from || RoomNow() != from->room)
      GiveUp("the player could not come back to " + room.Name() + " " + why + " (they are in " + RoomNow().Name() +
             ")");
    Click(from->inX, from->inY);
    WaitQuiet("coming back to " + room.Name());
    if (RoomNow() != room) GiveUp("the way into " + room.Name() + " no longer leads there");
  }

  // Goes back from `room` to the room before: the way out a click found,
  // or the way out named after the room before.
  void GoBack(const SRoom& room, const SPlace& to) {
    if (RoomNow() == to.room) return;
    const std::wstring key = room.File();
    auto way = mWayBack.find(key);
    if (way == mWayBack.end() || way->second.second != to.room.scene) {
      for (const STarget& t : TargetsOf(*BackNow(), !room.region.empty()))
        if (t.kind == L"portal" && t.name + L".xml" == to.room.scene) {
          mWayBack[key] = {{t.x, t.y}, to.room.scene};
          way = mWayBack.find(key);
        }
    }
    if (way == mWayBack.end()) GiveUp("the player found no way back from " + room.Name() + " to " + to.room.Name());
    Click(way->second.first.first, way->second.first.second);
    WaitQuiet("going back from " + room.Name());
    if (RoomNow() != to.room) GiveUp("the way back from " + room.Name() + " led to " + RoomNow().Name());
  }

  void ClickAndJudge(const SRoom& room, const STarget& t, const std::wstring& held, const SPlace* from) {
    const std::string what = "in " + room.Name() + " after \"" + RoadStep() + "\", " +
                             (held.empty() ? std::string("the empty hand") : Platform::WideToUtf8(held)) +
                             " on " + t.what;
    const SClickLook before = storytest::LookAtClick(Last());
    const std::vector<std::wstring> foundBefore = FoundTasks();
    const std::set<STaskKey> doneBefore = DoneTasks();
    const std::set<STaskKey> shownHere = ShownTasks(*BackNow());
    Click(t.x, t.y);
    ++mClicks;
    bool answered = false;
    for (int i = 0; i < kAnswerTurns; ++i) {
      Turns(1);
      const SClickLook now = storytest::LookAtClick(Last());
      answered = answered || (!now.line.empty() && now.line != before.line) ||
                 gGamePanel->GetPanelMode() == CGamePanel::kModeDialog;
    }
    const SClickLook after = storytest::LookAtClick(Last());
    const bool counted = answered || after.items != before.items || after.listFound != before.listFound ||
                         after.leftToFind != before.leftToFind || FoundTasks() != foundBefore ||
                         after.scene != before.scene || after.region != before.region;
    for (const std::string& change : storytest::ShownOrHidden(before, after))
      if (!counted) Note(what + ": " + change + ", counted as nothing");
    WaitQuiet(what, true);
    JudgeTasksDone(what, room, doneBefore, shownHere);
    const SRoom now = RoomNow();
    if (now == room) return;
    if (from && now == from->room) {
      // A way back the player did not know of: remembered, to leave by it
      // at the end.
      mWayOut.insert(room.File() + L" " + Platform::Utf8ToWide(t.what));
      mWayBack[room.File()] = {{t.x, t.y}, now.scene};
      return;
    }
    if (!IsStoryRoom(now) || OnStack(now)) GiveUp(what + " led to " + now.Name() + ", off the story's rooms");
    // A room beyond: looked at if the story has moved on since, then left
    // the way back; the room here is as the player left it.
    const SClickLook left = before;
    mStack.back().inX = t.x;
    mStack.back().inY = t.y;
    const SPlace here = mStack.back();
    if (mSwept[now.File()] != KeyOf(now)) SweepRoom(now, &here);
    GoBack(now, here);
    const SClickLook back = storytest::LookAtClick(Last());
    const bool countedAway = back.items != left.items || back.listFound != left.listFound ||
                             back.leftToFind != left.leftToFind;
    for (const std::string& change : storytest::ShownOrHidden(left, back))
      if (!countedAway && change.find(" vanished") != std::string::npos)
        Note(what + " led to " + now.Name() + "; back in " + room.Name() + ", " + change +
             " while the player was away, counted as nothing");
  }

  // Each task the click finished is carried by a thing shown in the room
  // clicked; one that only a thing of another room carries (or a thing
  // hidden here, of another chapter) was taken from where it waits.
  void JudgeTasksDone(const std::string& what, const SRoom& room, const std::set<STaskKey>& doneBefore,
                      const std::set<STaskKey>& shownHere) {
    for (const STaskKey& task : DoneTasks()) {
      if (doneBefore.count(task) || shownHere.count(task)) continue;
      if (mCarriers.empty()) mCarriers = RoomsCarrying();
      const auto carriers = mCarriers.find(task);
      if (carriers == mCarriers.end()) continue;
      Note(what + " finished the task " + TaskWords(task) + ", which no thing shown in " + room.Name() +
           " carries (the rooms naming it: " + carriers->second + ")");
    }
  }

  // The finds of the chapter: its things found and its hidden-object sets
  // done.
  static std::vector<std::wstring> FoundTasks() {
    std::vector<std::wstring> found;
    const auto finds = gCurrentPlayer.mEpisodInfo.mBackObjects.find(L"find");
    if (finds != gCurrentPlayer.mEpisodInfo.mBackObjects.end())
      for (const SObjectTaskInfo& task : finds->second)
        if (task.mValue == 3) found.push_back(task.mName);
    for (const auto& [list, tasks] : gCurrentPlayer.mEpisodInfo.mBackComplex)
      for (const SComplexTaskInfo& task : tasks)
        if (task.mValue == 3) found.push_back(list + L" " + task.mName);
    return found;
  }

  // The road's steps by the frame they begin in: each step's comment line
  // comes just before its first event.
  void ReadRoadSteps() {
    std::ifstream in(storytest::StoryReplay("story.replay"));
    std::string what;
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("# ", 0) == 0) {
        what = line.substr(2);
        continue;
      }
      int frame = 0;
      if (!what.empty() && std::sscanf(line.c_str(), "%d", &frame) == 1) mRoadSteps[frame] = what;
      what.clear();
    }
  }
  // The road's last step played.
  std::string RoadStep() const {
    auto step = mRoadSteps.upper_bound(mRoad ? mRoad->GetFrame() - 1 : 0);
    return step == mRoadSteps.begin() ? "the start" : std::prev(step)->second;
  }

  const storytest::StoryDriver& mDriver;
  std::map<int, std::string> mRoadSteps;
  std::unique_ptr<zuzorev::CEventScript> mRoad;
  zuzorev::CEventQueue mStaging;
  zuzorev::SInputEvent mLastRoad;
  size_t mLastRoadTurn = 0;
  int mOpenerX = 0, mOpenerY = 0;  // the road's last click in a scene with no close-up open
  int mQuiet = 0;
  SRoom mQuietRoom;
  std::unique_ptr<CTurnBaton> mBaton;
  std::unique_ptr<std::thread> mSweep;
  std::vector<SPlace> mStack;
  std::map<std::wstring, std::string> mSwept;   // room: the stage it was last looked at
  std::map<std::wstring, bool> mListRooms;      // room: holds a hidden-object list
  std::set<std::wstring> mWayOut;               // "room target": a click that leaves the room
  std::map<std::wstring, std::pair<std::pair<int, int>, std::wstring>> mWayBack;  // room: point, to scene
  std::map<STaskKey, std::string> mCarriers;  // task: the rooms whose Info carries it
  std::vector<std::string> mFindings;
  size_t mClicks = 0, mSweeps = 0;
  std::set<std::string> mRoomsSwept, mStages;
};

// The curious player's road: the story replay, played by the test (the
// game's own replay holds only its frame time and seed, and one event so
// far beyond the story's end that it never ends by itself).
TEST(StorySweep, EverythingClickedFirstInEachRoomAtEachStageLosesNothingAndTheStoryEnds) {
  storytest::StoryDriver driver;
  std::wstring error;
  const auto road = zuzorev::LoadEventScript(storytest::StoryReplay("story.replay").string(), error);
  ASSERT_TRUE(road) << Platform::WideToUtf8(error);
  const std::filesystem::path header = driver.User().Path() / "curious.replay";
  {
    std::ofstream out(header);
    out << zuzorev::FormatEventScriptHeader(road->GetFrameTime(), road->GetSeed().value_or(0))
        << zuzorev::FormatEventLine(2000000000, zuzorev::SInputEvent::MouseMove(0, 0)) << "\n";
  }
  CCuriousPlayer player(driver);
  storytest::gExtraProbe = [&] { player.Turn(); };
  std::string reason;
  const bool played = driver.Play(header, reason);
  storytest::gExtraProbe = nullptr;
  player.GameEnded();
  ASSERT_TRUE(played) << reason;

  std::printf("[ curious  ] %zu clicks in %zu looks at %zu rooms over %zu stages, %zu turns\n", player.Clicks(),
              player.Sweeps(), player.RoomsSwept().size(), player.Stages().size(), driver.Turns().size());
  const std::vector<STurn>& turns = driver.Turns();
  EXPECT_TRUE(std::any_of(turns.begin(), turns.end(), [](const STurn& t) { return t.step == L"Final" && t.rolik; }))
      << "the story reached its end texts";
  EXPECT_EQ(storytest::ReadProfile(driver, L"Mira").mGameFinished, 1u) << "the story was finished";
  EXPECT_TRUE(player.Findings().empty()) << "the curious player found:" << storytest::JoinLines(player.Findings());
  EXPECT_EQ(player.RoomsSwept(), (std::set<std::string>{"Back_1.xml", "Back_1_reg_4.xml", "Back_2.xml", "Back_4.xml"}))
      << "every room of the story was looked at";
  storytest::ExpectNothingWrongLogged(driver, "the curious play");
}

}  // namespace curioussweep
