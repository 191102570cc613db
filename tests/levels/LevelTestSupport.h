/*
 * Test doubles for the scene classes: each overrides virtual hooks of a base scene, panel or
 * chapter class and either appends the hook's name to a shared Log or returns an answer the test
 * has put in a public field. State the bases keep private is reached through the SBaseBackProbe
 * and SBaseLevelProbe accessors, bound once as reference members. Passing one Log to the panel,
 * the close-up and the scene puts all their calls into a single list in the order they happened.
 * CZoneBack writes entries and zone items straight into the base's tables, keeping the
 * name-to-index maps pointing at the new entry's position. GlobalScope puts a global pointer back
 * when the scope ends, so the value it installs must outlive the scope.
 */
#pragma once
// Helpers of the playable-scene suite: a scene and a close-up that record
// the calls whose order is the behaviour, a game panel and a chapter that
// record what the scene asks of them, and scopes for the globals a scene
// reads (panel, close-up frame, logic).
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Engine/rovovoz/GUIForm.h"
#include "Engine/rovovoz/TriangleObject3D.h"
#include "Interface/GamePanel.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/LogicLists.h"
#include "MiniGame/BaseMiniGame.h"
#include "PlayerRecord.h"
#include "Regions/BaseRegion.h"
#include "scene/SceneRunSupport.h"
#include "scene/SceneTestSupport.h"
#include "support/BaseBackProbe.h"

namespace leveltest {

using Log = std::vector<std::wstring>;

// A global pointer set for the length of a test.
template <class T>
class GlobalScope {
 public:
  // The old value is saved before the new one is written, and the destructor writes it back.
  // Scopes on one global therefore nest: the inner one must end first, which block scoping gives
  // automatically.
  GlobalScope(T*& global, T* value) : mGlobal(global), mSaved(global) { global = value; }
  ~GlobalScope() { mGlobal = mSaved; }
  // Copying is deleted so that the saved value is restored exactly once.
  GlobalScope(const GlobalScope&) = delete;
  GlobalScope& operator=(const GlobalScope&) = delete;

 private:
  // A reference to the global itself, so the destructor writes to the variable the scene reads
  // rather than to a copy.
  T*& mGlobal;
  T* mSaved;
};

// A panel that records the calls a scene makes on it.
class CRecPanel : public CGamePanel {
 public:
  // The base panel is built with two null pointers. A null log means the calls are made but not
  // recorded.
  explicit CRecPanel(Log* log = nullptr) : CGamePanel(nullptr, nullptr), mLog(log) {}
  int32_t Update(float, rovovoz::CMouseCursor*) override {
    Note(L"panel.Update");
    return 0;
  }
  int32_t Render() override {
    Note(L"panel.Render");
    return 0;
  }
  void UpdateCursorObject() override { Note(L"panel.UpdateCursorObject"); }
  void SetCursorMode(int kind, rovovoz::CBaseGeometryObject* target,
                     rovovoz::CBaseGeometryObject* reference) override {
    // Only the last call's arguments are kept; earlier cursor modes are overwritten.
    cursorKind = kind;
    cursorTarget = target;
    cursorTrigger = reference;
  }
  // held drives both answers: an empty name means no object is on the cursor.
  std::wstring GetCursorName() override { return held; }
  bool HasCursorObject() override { return !held.empty(); }
  // Counts the calls; the argument is ignored.
  void DropCursorObject(int) override { ++drops; }
  // The pointer is never over the panel, so no click is taken by it.
  bool IsMouseOverPanel(rovovoz::CMouseCursor*) override { return false; }
  void ShowHintOnItem(const std::wstring& name) override { items.push_back(name); }
  int RenderHintBeam(zormath::Mat4f) override { return 1; }

  int cursorKind = -1;
  rovovoz::CBaseGeometryObject* cursorTarget = nullptr;
  rovovoz::CBaseGeometryObject* cursorTrigger = nullptr;
  std::wstring held;
  int drops = 0;
  std::vector<std::wstring> items;

 private:
  // Appends only when a log was given.
  void Note(const wchar_t* what) {
    if (mLog) mLog->push_back(what);
  }
  Log* mLog;
};

// A chapter that records what its scene asks of it.
class CRecEpisod : public CBaseEpisod {
 public:
  // Every action name is recorded, and the answer is runResult, which defaults to 1.
  int32_t RunAction(const std::wstring& name, int, SLogicAction*, int) override {
    actions.push_back(name);
    return runResult;
  }
  void DeleteSimpleObject(const std::wstring& group, const std::wstring& name) override {
    // Stored as "group/name", so one string comparison checks both parts.
    deleted.push_back(group + L"/" + name);
  }
  bool IsEndingRequested() const override { return ending; }
  int32_t GetState() const override { return state; }
  std::vector<std::wstring> actions;
  std::vector<std::wstring> deleted;
  int32_t runResult = 1;
  bool ending = false;
  int32_t state = 1;
};

// A mini-game that is always in play.
class CIdleMiniGame : public CBaseMiniGame {
 public:
  // The base is given a null pointer and the mini-game is named "Puzzle".
  CIdleMiniGame() : CBaseMiniGame(nullptr) { SetName(L"Puzzle"); }
};

// What both test scenes share: entries and zone items built in code, the
// click answers the test decides, and the hint beams and tips recorded.
template <class Base>
class CZoneBack : public Base {
 public:
  // An entry with a trigger model at the given depth (y).
  int AddEntry(const std::wstring& name, bool trigger = true, float y = 0.0f) {
    // The entry's model name and trigger name are both the given name. Without a trigger, mTrigger
    // is left as the entry's default.
    SObjectEntry entry;
    entry.mModelName = name;
    entry.mTriggerName = name;
    if (trigger) {
      entry.mTrigger = new rovovoz::CTriangleObject3D(nullptr);
      entry.mTrigger->SetPosition3D(0.0f, y, 0.0f);
    }
    // The returned index is the entry's position in the base's vector. Adding the same name twice
    // overwrites both maps with the newer index, while the older entry stays in the vector.
    std::vector<SObjectEntry>& entries = SBaseBackProbe::Entries(*this);
    entries.push_back(entry);
    const int index = static_cast<int>(entries.size()) - 1;
    SBaseBackProbe::ModelIndex(*this)[name] = index;
    SBaseBackProbe::TriggerIndex(*this)[name] = index;
    return index;
  }
  int AddZoneItem(const std::wstring& group, const std::wstring& name, bool trigger = true, float y = 0.0f) {
    // The zone item's ind field ties it to the entry just added, so a zone lookup and an entry
    // lookup reach the same trigger.
    const int index = AddEntry(name, trigger, y);
    SZoneObject item;
    item.mName = name;
    item.ind = index;
    SBaseBackProbe::Zones(*this)[group].push_back(item);
    return index;
  }
  int32_t ClickSimpleComplex(int index, const std::wstring&, const std::wstring&, const std::wstring&,
                             SLogicAction* record, int) override {
    // An index in clickable answers 1 whatever the record. An index in miniGameClicks answers 1
    // only when a non-null record is passed. Any other index answers 0.
    if (clickable.count(index)) return 1;
    return record && miniGameClicks.count(index) ? 1 : 0;
  }
  void ShowHintAtObject(int index, rovovoz::CBaseGeometryObject*, int beam) override {
    // Each call is kept as a pair of object index and beam value, in call order.
    beams.push_back({index, beam});
  }
  void ShowTip(const std::wstring& key, const std::wstring&) override { tips.push_back(key); }

  std::set<int> clickable;
  std::set<int> miniGameClicks;
  std::vector<std::pair<int, int>> beams;
  std::vector<std::wstring> tips;
};

// A close-up whose update result, work counts and answers the test sets;
// every frame call is recorded.
class CTestRegion : public CZoneBack<CBaseRegion> {
 public:
  // The close-up is named "Desk" unless another name is given.
  explicit CTestRegion(Log* log = nullptr, const std::wstring& name = L"Desk") : mLog(log) { SetName(name); }

  int32_t Update(float dt, rovovoz::CMouseCursor* cursor) override {
    Note(L"region.Update");
    // A forcedResult of 0 or more replaces the base update but is still logged. The default of -1
    // runs the base's own update.
    if (forcedResult >= 0) return forcedResult;
    return CBaseRegion::Update(dt, cursor);
  }
  int32_t Render() override {
    Note(L"region.Render");
    return CBaseRegion::Render();
  }
  void RenderTop() override {
    Note(L"region.RenderTop");
    CBaseRegion::RenderTop();
  }
  bool IsMiniGameActive() const override { return miniGameActive; }
  // As with forcedResult, a count of -1 defers to the base's own list update, and any other value
  // is returned as is.
  int32_t UpdateFindList(int flag) override { return findCount >= 0 ? findCount : CBaseRegion::UpdateFindList(flag); }
  int32_t UpdatePushList() override { return pushCount >= 0 ? pushCount : CBaseRegion::UpdatePushList(); }
  int32_t UpdateMouseList() override { return mouseCount >= 0 ? mouseCount : CBaseRegion::UpdateMouseList(); }
  bool HasUsableZoneItems(const std::wstring& kind) override { return usable.count(kind) != 0; }
  // Every action is recorded whatever the mode, and hookResult is returned. The scene's OnAction
  // below records only mode 0.
  int32_t OnAction(const std::wstring& name, int) override {
    actions.push_back(name);
    return hookResult;
  }

  // The base's private state, under the names the base gives it.
  std::vector<int32_t>& mModes = SBaseBackProbe::Modes(*this);
  using CBaseRegion::GetViewMatrix;
  using CBaseRegion::SetViewMatrix;

  // Each count and result here is -1 by default, which means the base computes it.
  int forcedResult = -1;
  bool miniGameActive = false;
  int findCount = -1;
  int pushCount = -1;
  int mouseCount = -1;
  std::set<std::wstring> usable;
  std::vector<std::wstring> actions;
  int32_t hookResult = 1;

 private:
  void Note(const wchar_t* what) {
    if (mLog) mLog->push_back(what);
  }
  Log* mLog;
};

// A playable scene whose actions are built in code, whose click answers,
// hint beams and tips are recorded, and whose frame steps are logged.
class CTestLevel : public CZoneBack<CBaseLevel> {
 public:
  // The scene is named "Hall".
  explicit CTestLevel(Log* log = nullptr) : mLog(log) { SetName(L"Hall"); }

  // ---- set-up ----------------------------------------------------------
  void AddRegion(CBaseRegion* region) { SBaseLevelProbe::Regions(*this)[region->GetName()] = region; }
  // Actions are keyed by their Name, so adding a second action with the same name replaces the
  // first.
  void AddAction(const SLogicActionEntry& entry) { mActions[entry.Name] = entry; }

  // ---- recorded hooks --------------------------------------------------
  bool FindAction(const std::wstring& name, SLogicActionEntry*& entry) override {
    // The returned pointer points into mActions. std::map keeps it valid when other names are
    // added, and re-adding the same name assigns in place.
    const auto found = mActions.find(name);
    if (found == mActions.end()) return false;
    entry = &found->second;
    return true;
  }
  int32_t OnAction(const std::wstring& name, int mode) override {
    // Only mode 0 calls are recorded; every call answers 1.
    if (mode == 0) actions.push_back(name);
    return 1;
  }
  // ---- logged frame steps ------------------------------------------------
#define LEVELTEST_LOG1(op, T1)           \
  void op(T1 a) override {               \
    Note(L## #op);                       \
    CBaseLevel::op(a);                   \
  }
// Each macro overrides one hook to note its own name and then call CBaseLevel's version. The log
// thus shows the order in which the base's frame calls the steps while their behaviour stays the
// base's. L## #op turns the stringised name into a wide literal.
#define LEVELTEST_LOG2(op, T1, T2)       \
  void op(T1 a, T2 b) override {         \
    Note(L## #op);                       \
    CBaseLevel::op(a, b);                \
  }
#define LEVELTEST_LOG0(op)               \
  void op() override {                   \
    Note(L## #op);                       \
    CBaseLevel::op();                    \
  }
  // The names noted in the log are exactly the hook names listed here.
  LEVELTEST_LOG0(ResetPanelCursor)
  LEVELTEST_LOG1(UpdateDelayedActions, float)
  LEVELTEST_LOG1(UpdateOverlayObject, float)
  LEVELTEST_LOG2(UpdateSceneEntries, float, rovovoz::CMouseCursor*)
  LEVELTEST_LOG2(UpdateLevel, float, rovovoz::CMouseCursor*)
  LEVELTEST_LOG2(UpdateZoom, float, int)
  LEVELTEST_LOG2(UpdateAlphaFades, float, float)
  LEVELTEST_LOG1(UpdateHook, float)
  LEVELTEST_LOG1(UpdateTimedMessages, float)
  LEVELTEST_LOG1(UpdatePathObjects, float)
  LEVELTEST_LOG1(UpdateShade, float)
  LEVELTEST_LOG2(UpdateRegion, float, rovovoz::CMouseCursor*)
  LEVELTEST_LOG1(UpdateCountdown, float)
  LEVELTEST_LOG1(UpdateShade2, float)
  LEVELTEST_LOG1(UpdateObjectEffects, float)
  LEVELTEST_LOG1(UpdateSoundSequence, float)
  LEVELTEST_LOG1(UpdateMusic, float)
  LEVELTEST_LOG1(UpdateSounds, float)
  LEVELTEST_LOG2(UpdateHintMenu, float, rovovoz::CMouseCursor*)
  LEVELTEST_LOG2(UpdateItemMenu, float, rovovoz::CMouseCursor*)
  LEVELTEST_LOG0(ProcessDebugKeys)
  LEVELTEST_LOG0(ClearPortalHighlights)
  LEVELTEST_LOG0(RenderShade)
  LEVELTEST_LOG0(RenderZoom)
  LEVELTEST_LOG0(RenderRegion)
  LEVELTEST_LOG0(RenderModeOverlay)
  LEVELTEST_LOG0(RenderRegionTop)
  LEVELTEST_LOG0(RenderHintMenu)
  LEVELTEST_LOG0(RenderShade2)
  LEVELTEST_LOG0(RenderTopLayer)
#undef LEVELTEST_LOG0
#undef LEVELTEST_LOG1
#undef LEVELTEST_LOG2
  // The mini-game frame is only recorded: the test's mini-game is not run.
  void CloseMiniGameKeys(float, rovovoz::CMouseCursor*) override { Note(L"CloseMiniGameKeys"); }
  // Only noted; nothing is drawn.
  void RenderMiniGame() override { Note(L"RenderMiniGame"); }
  void RenderObjects(int pass) override {
    // Pass 0 is logged as "RenderObjects(0)", and every other pass as "RenderObjects(1)".
    Note(pass == 0 ? L"RenderObjects(0)" : L"RenderObjects(1)");
    CBaseLevel::RenderObjects(pass);
  }

  // These references are bound in the member initialisers, which run after the base is fully
  // constructed, so the probes see real base state. Writing through them changes the base's state
  // directly.
  int32_t& mBusy = SBaseBackProbe::Busy(*this);
  CBaseMiniGame*& mMiniGame = SBaseBackProbe::MiniGame(*this);
  std::vector<int32_t>& mModes = SBaseBackProbe::Modes(*this);
  CBaseRegion*& mOpenRegion = SBaseLevelProbe::OpenRegion(*this);
  std::wstring& mPendingRegion = SBaseLevelProbe::PendingRegion(*this);
  float& mVideoFade = SBaseLevelProbe::VideoFade(*this);
  using CBaseLevel::GetViewMatrix;
  using CBaseLevel::SetViewMatrix;
  SZoom& mZoom = SBaseBackProbe::Zoom(*this);
  // Writes the base's chapter pointer. RunAction and the other calls then go to the given
  // CRecEpisod.
  void SetEpisod(CBaseEpisod* episod) { SBaseBackProbe::Episod(*this) = episod; }
  void SetHoveredItemForTest(const std::wstring& item) { SBaseLevelProbe::HoveredRegionItem(*this) = item; }

  std::vector<std::wstring> actions;

 private:
  void Note(const wchar_t* what) {
    if (mLog) mLog->push_back(what);
  }
  Log* mLog;
  // Holds the actions that FindAction serves, filled by AddAction.
  SActionMap mActions;
};

// A script record that opens a close-up.
inline SLogicAction OpenRegionRecord(const std::wstring& region) {
  // A script record that runs an operation on a region target whose first parameter is the
  // close-up's name.
  SLogicAction record;
  record.Operation = actioncodes::kOperationRun;
  record.Type = levelcodes::kTargetRegion;
  record.par1 = region;
  return record;
}

}  // namespace leveltest
