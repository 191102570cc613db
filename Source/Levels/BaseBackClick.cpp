// Clicks on the scene's entries: the hover chain ("mm_") that runs every
// frame while the mouse rests on an entry, the click chain ("mc_") when the
// button is down, "mc_empty", the panel cursor over each kind of zone, the
// test chain of the hint search and the hint marker on an entry.
#include "Engine/rovovoz/TriangleObject3D.h"
#include "Interface/GamePanel.h"
#include "Levels/BaseBack.h"
#include "Platform/Strings.h"

namespace {

// A chain name runs as a plain click would run it; zero stops the chain.
constexpr int kNoExtra = -1;

// Object names with "S" as second and "_" as third character also run
// "mc_empty" when pressed: they stand for empty scenery.
bool IsSceneryName(const std::wstring& name) { return name.size() >= 3 && name[1] == L'S' && name[2] == L'_'; }

// The zone keyword whose item list holds the item (the maps are keyed by it).
template <class Map, class Item>
std::wstring KindOf(Map& zones, const Item* item) {
  for (auto& [kind, items] : zones)
    for (const auto& candidate : items)
      if (&candidate == item) return kind;
  return std::wstring();
}

}  // namespace

// Returns 0 at once when the hint takes the click, so no chain runs. Otherwise the zone handlers
// run in order, simple zones before complex ones, and the entry's plain actions run only when
// neither zone handler has set kClickInZone. The result gathers the flags of every handler that
// ran.
int32_t CBaseBack::OnClick(int index, int pressed, rovovoz::CMouseCursor* cursor) {
  if (IsClickTakenByHint(cursor)) return 0;
  int32_t result = 0;
  if (index != -1) {
    result = OnPushSimple(index, pressed);
    if (!(result & kClickInZone)) result |= OnPushComplex(index, pressed);
    if (!(result & kClickInZone)) result |= RunObjectActions(index, pressed);
  }
  if (pressed) {
    // The index is checked before mEntries is read because -1 and out-of-range values can reach
    // this line; a trigger name such as "xS_box" counts as scenery, "xs_box" does not.
    const bool scenery = index != -1 && IsEntryIndex(index) && IsSceneryName(mEntries[static_cast<size_t>(index)].mTriggerName);
    // Runs on every press with no entry or on scenery, whatever flags the handlers above returned.
    if (index == -1 || scenery) RunActionByName(L"mc_empty", 0, nullptr, kNoExtra);
  }
  // A click on a zone ends the camera view's hold.
  if ((result & kClickInZone) && pressed == 1 && !mModes.empty() && mModes.front() == 8 && mCountdownState == 2) {
    // Setting the state to -1 means a second zone click cannot call EndZoom again until the state
    // returns to 2.
    mCountdownState = -1;
    EndZoom();
  }
  return result;
}

// Runs the hover chain with an empty kind, which stops after the entry's own "mm_" name. The click
// chain follows only on a fresh press (pressed == 1) and only when no hover action stopped.
int32_t CBaseBack::RunObjectActions(int index, int pressed) {
  const int32_t r = RunMmAction(index, L"", L"", L"");
  if ((r & kClickStopped) || pressed != 1) return r;
  return r | RunMcAction(index, L"", L"", L"");
}

// Returns 0 when the index is in no simple zone, which lets OnClick try the complex zones. Once an
// item is found, kClickInZone is always set, even when a hover action stops, so OnClick makes no
// further attempts.
int32_t CBaseBack::OnPushSimple(int index, int pressed) {
  std::vector<SZoneObject>* items = nullptr;
  SZoneObject* item = nullptr;
  if (!FindZoneItemByIndex(index, items, item)) return 0;
  const std::wstring group = KindOf(mZones, item);
  // group and name are copies, so they stay valid if an action changes the vector that item points
  // into.
  const std::wstring name = item->mName;
  const int32_t r = RunMmAction(index, L"simple", group, name);
  int32_t result = r | kClickInZone;
  if (!(r & kClickStopped)) {
    // Push zones request their glow again on every hover frame; see UpdateObjectEffects for how
    // the request decays.
    if (group == L"push" || group == L"spush") RemoveObjectEffect(index);
    UpdatePanelCursor(group, index);
    if (pressed == 1) result |= RunMcAction(index, L"simple", group, name);
  }
  return result;
}

// Mirrors OnPushSimple for complex zones, but only "push" requests a glow here, and the cursor
// goes through ShowZoneCursor.
int32_t CBaseBack::OnPushComplex(int index, int pressed) {
  std::vector<SZoneComplex>* items = nullptr;
  SZoneComplex* item = nullptr;
  SZoneItem* piece = nullptr;
  if (!FindZone2ItemByIndex(index, items, item, piece)) return 0;
  const std::wstring group = KindOf(mComplexZones, item);
  const std::wstring name = item->mName;
  const int32_t r = RunMmAction(index, L"complex", group, name);
  int32_t result = r | kClickInZone;
  if (!(r & kClickStopped)) {
    if (group == L"push") RemoveObjectEffect(index);
    ShowZoneCursor(group);
    if (pressed == 1) result |= RunMcAction(index, L"complex", group, name);
  }
  return result;
}

// Runs the "mm_" chain from the most specific name to the most general. For trigger "door", kind
// "simple", group "push" and item "lock" it runs mm_door, mm_push_lock, mm_push and mm_simple. The
// first action that returns 0 ends the chain with kClickStopped. An index outside the entries
// returns 0, not a stop.
int32_t CBaseBack::RunMmAction(int index, const std::wstring& kind, const std::wstring& group,
                               const std::wstring& item) {
  auto run = [&](const std::wstring& name) { return RunActionByName(L"mm_" + name, 0, nullptr, kNoExtra) != 0; };
  if (!IsEntryIndex(index)) return 0;
  if (!run(mEntries[static_cast<size_t>(index)].mTriggerName)) return kClickStopped;
  // An empty kind is the plain-object case: only the trigger's action runs.
  if (kind.empty()) return 0;
  if (!group.empty() && !item.empty()) {
    if (!run(group + L"_" + item)) return kClickStopped;
    if (!run(group)) return kClickStopped;
  }
  if (!run(kind)) return kClickStopped;
  return 0;
}

// Does nothing without an episode. Otherwise it follows the same order as RunMmAction with "mc_"
// names, and after the whole chain passes it hands the item to ClickObject or ClickPiece.
int32_t CBaseBack::RunMcAction(int index, const std::wstring& kind, const std::wstring& group,
                               const std::wstring& item) {
  if (!mEpisod || !IsEntryIndex(index)) return 0;
  auto run = [&](const std::wstring& name) { return RunActionByName(L"mc_" + name, 0, nullptr, kNoExtra) != 0; };
  const SObjectEntry& entry = mEntries[static_cast<size_t>(index)];
  // The info sound plays before any action, so it sounds even when the chain then stops.
  if (entry.mState == 1 && mSounds && group == L"lupa" && gGamePanel && gGamePanel->IsCursorEmpty())
    PlaySound(L"I_Info", 1.0f, 0.0f, 1);
  if (!run(entry.mTriggerName)) return kClickStopped;
  // The action may have changed the entry: read its state again.
  if (mEntries[static_cast<size_t>(index)].mState != 1) return kClickStopped;
  if (kind.empty()) return 0;
  if (!group.empty() && !item.empty()) {
    if (!run(group + L"_" + item)) return kClickStopped;
    if (!run(group)) return kClickStopped;
  }
  if (!run(kind)) return kClickStopped;
  // Without a group and item there is no zone item to click, so a passing chain ends with 0.
  if (group.empty() || item.empty()) return 0;
  if (kind == L"simple") return ClickObject(index, group, item);
  if (kind == L"complex") return ClickPiece(index, group, item);
  return 0;
}

// Checks the "mc_" chain in mode 1, using the caller's record and extra, and returns 1 when every
// step passes, 0 otherwise. It asks the same questions as RunMcAction but also needs mUpdating and
// mClickable. The state is read after the trigger's action, so a change made by that action
// counts.
int32_t CBaseBack::ClickSimpleComplex(int index, const std::wstring& kind, const std::wstring& group,
                                      const std::wstring& item, SLogicAction* record, int extra) {
  if (!mEpisod || !IsEntryIndex(index)) return 0;
  auto passes = [&](const std::wstring& name) { return RunActionByName(L"mc_" + name, 1, record, extra) != 0; };
  const SObjectEntry& entry = mEntries[static_cast<size_t>(index)];
  if (!entry.mUpdating) return 0;
  if (!passes(entry.mTriggerName)) return 0;
  if (entry.mState != 1 || !entry.mClickable) return 0;
  if (kind.empty()) return 1;
  if (!group.empty() && !item.empty()) {
    if (!passes(group + L"_" + item)) return 0;
    if (!passes(group)) return 0;
  }
  if (!passes(kind)) return 0;
  if (group.empty() || item.empty()) return 1;
  if (kind == L"simple") return ClickZoneItem(index, group, item, record, extra);
  if (kind == L"complex") return ClickPieceItem(index, group, item, record, extra);
  return 1;
}

// Picks the panel cursor for a simple zone's group. "hog" calls OnHogHover even when there is no
// panel. The find-like groups and "mouse" switch the mode only while the panel reports an empty
// cursor. Groups not listed leave the cursor as it is.
void CBaseBack::UpdatePanelCursor(const std::wstring& group, int index) {
  if (group == L"hog") {
    if (gGamePanel) gGamePanel->SetCursorMode(4);
    OnHogHover(index);
    return;
  }
  if (!gGamePanel) return;
  if (group == L"push" || group == L"spush") {
    gGamePanel->SetCursorMode(1);
  } else if (group == L"find" || group == L"sfind" || group == L"free" || group == L"morph") {
    if (gGamePanel->IsCursorEmpty()) gGamePanel->SetCursorMode(2);
  } else if (group == L"mouse") {
    if (gGamePanel->IsCursorEmpty()) gGamePanel->SetCursorMode(3);
  }
}

// Complex zones change the cursor only for "push"; "spush" and the other groups leave it alone.
void CBaseBack::ShowZoneCursor(const std::wstring& group) {
  if (group == L"push" && gGamePanel) gGamePanel->SetCursorMode(1);
}

// Uses the model's placement when the entry has one, and falls back to the trigger's; it returns
// false when neither exists, and then at is left untouched.
bool CBaseBack::HintPointOf(int index, zormath::Vec3f& at) const {
  if (!IsEntryIndex(index)) return false;
  const SObjectEntry& entry = mEntries[static_cast<size_t>(index)];
  const rovovoz::CBaseGeometryObject* standing =
      entry.mObject ? entry.mObject : static_cast<const rovovoz::CBaseGeometryObject*>(entry.mTrigger);
  if (!standing) return false;
  at = standing->GetPlacement3D();
  return true;
}

void CBaseBack::ShowHintAtObject(int index, rovovoz::CBaseGeometryObject* object, int slot) {
  zormath::Vec3f at;
  if (!HintPointOf(index, at)) return;
  if (gGamePanel) gGamePanel->ShowHintAt(at.x, at.y, at.z, object, slot);
  // Set even when there is no panel; RenderPendingHintBeam clears it once the panel stops asking
  // for more frames.
  mHintBeamPending = 1;
}

// Compares case-insensitively under each of the prefixes "mm_", "mc_" and "del_". An entry name,
// when given, takes the place of the kind, so the kind is not tried then. For group "push" and
// item "lock", "MC_push_lock" matches in the second pass, and "del_push_lock_kus" matches in any
// pass.
bool CBaseBack::MatchObjectActionName(const std::wstring& name, const std::wstring& kind, const std::wstring& group,
                                      const std::wstring& item, const std::wstring& entryName) {
  for (const wchar_t* prefix : {L"mm_", L"mc_", L"del_"}) {
    const std::wstring p = prefix;
    if (!entryName.empty()) {
      if (Platform::EqualsNoCase(name, p + entryName)) return true;
    } else if (!kind.empty() && Platform::EqualsNoCase(name, p + kind)) {
      return true;
    }
    // Without a group (or item) the later prefixes are still tried, so
    // that "mc_" and "del_" names of an entry outside the zones are known.
    if (group.empty()) continue;
    if (Platform::EqualsNoCase(name, p + group)) return true;
    if (item.empty()) continue;
    if (Platform::EqualsNoCase(name, p + group + L"_" + item)) return true;
    if (Platform::EqualsNoCase(name, L"del_" + group + L"_" + item + L"_kus")) return true;
  }
  return false;
}
