// Close-ups inside a playable scene: opening one by script, watching the
// open one every frame through its closing, what the scene runs when it
// closes, the "region" zone items that lead into close-ups, and the scene
// operations that the close-ups take part in.
#include "Engine/rovovoz/TriangleObject3D.h"
#include "Game.h"
#include "Interface/GamePanel.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Regions/BaseRegion.h"
#include "SaveInfo/EpisodTasks.h"

// ---- opening and supervision ---------------------------------------------------

int32_t CBaseLevel::OpenRegion(const std::wstring& name, int flag1, int flag2, int flag3) {
  // Only one close-up is held at a time. The call answers 0, and changes nothing, while one is
  // open, when the name is not in mRegions, or when it maps to null.
  if (mOpenRegion) return 0;
  const auto found = mRegions.find(name);
  if (found == mRegions.end() || !found->second) return 0;
  mOpenRegion = found->second;
  // The "region" zone item the pointer is on is stored on the close-up, so that closing it through
  // kModeRegionDone can later delete that same item from the episode.
  mOpenRegion->SetZoneItemName(mHoveredRegionItem);
  mOpenRegion->SetOpenParam1(flag1);
  mOpenRegion->SetShowFrame(flag2);
  mOpenRegion->SetDrawOnTop(flag3);
  return 1;
}

// Runs the scene action named after the close-up, so a close-up named "desk" runs
// "close_region_desk". Callers must hold an open close-up when they call it.
void CBaseLevel::RunCloseRegionAction() {
  RunActionByName(L"close_region_" + mOpenRegion->GetName(), 0, nullptr, kActionMaskAll);
}

void CBaseLevel::UpdateRegion(float dt, rovovoz::CMouseCursor* cursor) {
  const int front = FrontMode();
  if (front == kModeRegionOpen) {
    // A region mode with no close-up behind it is simply popped.
    if (!mOpenRegion) {
      PopMode(0);
      return;
    }
    // Result 1 zooms back out, result 3 zooms back out and then removes the entry item, and result
    // 2 closes at once. Any other result leaves the close-up open for another frame.
    switch (mOpenRegion->Update(dt, cursor)) {
      case 1:
        // When Close refuses, the mode stays kModeRegionOpen, and the close-up is updated and
        // asked again next frame.
        if (mOpenRegion->Close(0.0f)) {
          mOpenRegion->PauseAmbientSounds();
          mOpenRegion->PauseMusic();
          FadeOutShade(0.0f);
          SetFrontMode(kModeRegionClosing);
        }
        break;
      case 2:
        // Closed by the player: gone at once, without the zoom back.
        DropShade();
        RunCloseRegionAction();
        // The close action is a script run, so the pointer is checked again before the sounds are
        // paused.
        if (mOpenRegion) {
          mOpenRegion->PauseAmbientSounds();
          mOpenRegion->PauseMusic();
        }
        // An object carried on the cursor is dropped, so that it does not stay in hand once the
        // close-up is gone.
        if (gGamePanel && gGamePanel->HasCursorObject()) gGamePanel->DropCursorObject(1);
        PopMode(0);
        break;
      case 3:
        if (mOpenRegion->Close(1.0f)) {
          mOpenRegion->PauseAmbientSounds();
          mOpenRegion->PauseMusic();
          FadeOutShade(1.0f);
          SetFrontMode(kModeRegionDone);
        }
        break;
      default:
        break;
    }
    return;
  }
  // Any other front mode is not a close-up's, so nothing is done here.
  if (front != kModeRegionClosing && front != kModeRegionDone) return;
  if (!mOpenRegion) {
    PopMode(0);
    return;
  }
  // True means the zoom is still running; the close action and the pop wait until it ends.
  if (mOpenRegion->UpdateZoomTransition(dt, cursor)) return;
  RunCloseRegionAction();
  // The mode is read again after the close action has run. Only kModeRegionDone deletes the
  // "region" item that led in, so a close-up finished this way cannot be entered again.
  if (FrontMode() == kModeRegionDone && GetEpisod() && mOpenRegion)
    GetEpisod()->DeleteSimpleObject(L"region", mOpenRegion->GetZoneItemName());
  // Clearing the pointer is what lets OpenRegion accept the next close-up.
  mOpenRegion = nullptr;
  PopMode(0);
}

void CBaseLevel::UpdateRegionSounds(float dt) {
  if (FrontIsRegionMode() && mOpenRegion) mOpenRegion->UpdateBackSounds(dt);
}

void CBaseLevel::RenderRegion() {
  if (FrontIsRegionMode() && mOpenRegion) mOpenRegion->Render();
}

void CBaseLevel::RenderRegionTop() {
  if (FrontIsRegionMode() && mOpenRegion) mOpenRegion->RenderTop();
}

// The open close-up is told to close first. The close action and the item deletion for
// kModeRegionDone then run only while the front mode is still a region mode and the close-up is
// still held. The scene's own close always follows.
int32_t CBaseLevel::CloseRegion(int arg) {
  if (HasModes() && mOpenRegion) {
    CBaseRegion* region = mOpenRegion;
    region->CloseRegion(arg);
    if (FrontIsRegionMode() && mOpenRegion) {
      RunCloseRegionAction();
      if (FrontMode() == kModeRegionDone && GetEpisod() && mOpenRegion)
        GetEpisod()->DeleteSimpleObject(L"region", mOpenRegion->GetZoneItemName());
    }
  }
  return CBaseBack::CloseRegion(arg);
}

// Only "region" items are handled here. The dry run of "mc_region_<item>" is expected to leave the
// name of the close-up it leads to in mPendingRegion, and "del_region_<item>" is tried when the
// first leaves it empty. For example, the item "box" runs "mc_region_box".
bool CBaseLevel::OnRegionEvent(const std::wstring& group, const std::wstring& item, std::vector<int32_t>& out,
                               int value, const std::wstring& kind) {
  if (group != L"region") return CBaseBack::OnRegionEvent(group, item, out, value, kind);
  mPendingRegion.clear();
  DoAction(L"mc_region_" + item, kActionModeDry, nullptr, kActionMaskAll);
  if (mPendingRegion.empty()) {
    mPendingRegion.clear();
    DoAction(L"del_region_" + item, kActionModeDry, nullptr, kActionMaskAll);
    if (mPendingRegion.empty()) return false;
  }
  const auto found = mRegions.find(mPendingRegion);
  if (found == mRegions.end() || !found->second) return false;
  CBaseRegion* region = found->second;
  bool work = false;
  // An empty kind asks whether the close-up holds anything at all to find, push or click.
  // "find"/"hog" look only at the find list, push and mouse kinds ask whether usable zone items of
  // that kind exist, and any other kind answers false.
  if (kind.empty())
    work = region->UpdateFindList(1) + region->UpdatePushList() + region->UpdateMouseList() >= 1;
  else if (kind == L"find" || kind == L"hog")
    work = region->UpdateFindList(0) > 0;
  else if (kind == L"push" || kind == L"spush" || kind == L"mouse")
    work = region->HasUsableZoneItems(kind);
  // value is added to out only when the item leads to a close-up that has work of the given kind.
  if (work) out.push_back(value);
  return work;
}

// ---- "region" zone items -----------------------------------------------------------

void CBaseLevel::ResetZoneItem(const std::wstring& kind, const SZoneObject& item) {
  // Only "region" items are handled here; every other kind goes to the scene's own reset.
  if (kind != L"region") {
    CBaseBack::ResetZoneItem(kind, item);
    return;
  }
  // The trigger's picking shape is made again once it is ready.
  if (!IsEntryIndex(item.ind)) return;
  // An entry with no trigger, or whose trigger shape is not ready yet, is left as it is.
  rovovoz::CTriangleObject3D* trigger = GetEntry(item.ind).mTrigger;
  if (trigger && trigger->GetRegion().IsReady()) trigger->CreateRegion();
}

// ---- operations that ask the open close-up first -----------------------------------

bool CBaseLevel::QueueModeName(const std::wstring& name) {
  // Only a fully open close-up takes queued modes; while it is zooming out, the scene takes them.
  if (FrontMode() == kModeRegionOpen && mOpenRegion) return mOpenRegion->QueueModeName(name);
  return CBaseBack::QueueModeName(name);
}

// With no modes pushed and nothing busy, the scene is idle. A fully open close-up decides for
// itself, and any other front mode, including a close-up that is zooming out, counts as not idle.
bool CBaseLevel::IsIdle() const {
  if (!HasModes() && !IsBusy()) return true;
  if (FrontMode() == kModeRegionOpen && mOpenRegion) return mOpenRegion->IsIdle();
  return false;
}

// The item window always answers true, an open close-up answers for itself, and every other case
// is false.
bool CBaseLevel::GetFrontMode() const {
  if (FrontMode() == kModeItemWindow) return true;
  if (FrontMode() == kModeRegionOpen && mOpenRegion) return mOpenRegion->GetFrontMode();
  return false;
}

bool CBaseLevel::IsInputEnabled() const {
  // In a region mode the close-up alone decides whether input reaches anything; with no close-up
  // held, input is off.
  if (FrontIsRegionMode()) return mOpenRegion ? mOpenRegion->IsInputEnabled() : false;
  return CBaseBack::IsInputEnabled();
}

void CBaseLevel::UpdateBackSounds(float dt) {
  // The close-up's back sounds come first, and the scene's sound sequence and music are updated
  // every time, whatever the mode.
  if (FrontIsRegionMode() && mOpenRegion) mOpenRegion->UpdateBackSounds(dt);
  UpdateSoundSequence(dt);
  UpdateMusic(dt);
}

// The scene's sound managers, then the open close-up's.
#define LEVEL_SOUND_FORWARD(op) \
  void CBaseLevel::op() {       \
    CBaseBack::op();            \
    if (mOpenRegion) mOpenRegion->op(); \
  }
// These differ from the mode checks above: they reach the held close-up whatever the front mode,
// after the scene's own managers.
LEVEL_SOUND_FORWARD(PauseAllEffects)
LEVEL_SOUND_FORWARD(ResumeAllEffects)
LEVEL_SOUND_FORWARD(StopAllEffects)
LEVEL_SOUND_FORWARD(SoundCallA4)
LEVEL_SOUND_FORWARD(SoundCallA5)
LEVEL_SOUND_FORWARD(ResumeAmbientSounds)
LEVEL_SOUND_FORWARD(ResumeMusic)
LEVEL_SOUND_FORWARD(PauseAmbientSounds)
LEVEL_SOUND_FORWARD(PauseMusic)
#undef LEVEL_SOUND_FORWARD

// ---- operations handed on to every close-up -----------------------------------------

int32_t CBaseLevel::ReInitForm() {
  // Every close-up is re-initialised before the scene. Only the scene's result is returned; the
  // close-ups' results are not looked at.
  for (auto& [name, region] : mRegions)
    if (region) region->ReInitForm();
  return CBaseBack::ReInitForm();
}

int32_t CBaseLevel::ReapplyState(int arg) {
  // The scene goes first. The first failure, the scene's or any close-up's, answers 0 at once, and
  // the close-ups after it are not reached.
  if (!CBaseBack::ReapplyState(arg)) return 0;
  for (auto& [name, region] : mRegions)
    if (region && !region->ReapplyState(arg)) return 0;
  return 1;
}

void CBaseLevel::CollectZoneItems(const std::wstring& kind, SComplexTaskInfo& target) {
  // The scene's items and then every close-up's are gathered into the same target.
  CBaseBack::CollectZoneItems(kind, target);
  for (auto& [name, region] : mRegions)
    if (region) region->CollectZoneItems(kind, target);
}

bool CBaseLevel::HasEnabledZoneItem(const std::wstring& kind, const std::wstring& name) {
  // True as soon as the scene or any close-up has the named item enabled.
  if (CBaseBack::HasEnabledZoneItem(kind, name)) return true;
  for (auto& [regionName, region] : mRegions)
    if (region && region->HasEnabledZoneItem(kind, name)) return true;
  return false;
}

int32_t CBaseLevel::UpdateFindList(int flag) {
  // The counts add up. For example, a scene count of 2 and two close-ups with 1 and 0 answer 3.
  int32_t count = CBaseBack::UpdateFindList(flag);
  for (auto& [name, region] : mRegions)
    if (region) count += region->UpdateFindList(flag);
  return count;
}

int32_t CBaseLevel::UpdatePushList() {
  int32_t count = CBaseBack::UpdatePushList();
  for (auto& [name, region] : mRegions)
    if (region) count += region->UpdatePushList();
  return count;
}

int32_t CBaseLevel::UpdateMouseList() {
  int32_t count = CBaseBack::UpdateMouseList();
  for (auto& [name, region] : mRegions)
    if (region) count += region->UpdateMouseList();
  return count;
}

// True if the object is rotating in the scene or in any close-up.
bool CBaseLevel::IsObjectRotating2(const std::wstring& name) {
  if (CBaseBack::IsObjectRotating2(name)) return true;
  for (auto& [regionName, region] : mRegions)
    if (region && region->IsObjectRotating2(name)) return true;
  return false;
}

void CBaseLevel::SetObjectRotating3(const std::wstring& name, int value) {
  // The value is set by name in the scene and in every close-up, whichever of them has the object.
  CBaseBack::SetObjectRotating3(name, value);
  for (auto& [regionName, region] : mRegions)
    if (region) region->SetObjectRotating3(name, value);
}

bool CBaseLevel::QueryMark(const std::wstring& name, const zormath::Vec3f& point) {
  // Only close-ups are asked; the scene's own marks are not checked here, and a level with no
  // close-ups answers false.
  for (auto& [regionName, region] : mRegions)
    if (region && region->QueryMark(name, point)) return true;
  return false;
}

// Only the close-ups hear of the picked item; the scene's own handler is not called from here.
void CBaseLevel::OnPickItem(const std::wstring& item) {
  for (auto& [name, region] : mRegions)
    if (region) region->OnPickItem(item);
}

void CBaseLevel::ResetSaveState(int arg) {
  // Every close-up is reset before the scene. The same order is used for ResetSaveState2 and
  // RefreshPushZones below.
  for (auto& [name, region] : mRegions)
    if (region) region->ResetSaveState(arg);
  CBaseBack::ResetSaveState(arg);
}

void CBaseLevel::ResetSaveState2(int arg) {
  for (auto& [name, region] : mRegions)
    if (region) region->ResetSaveState2(arg);
  CBaseBack::ResetSaveState2(arg);
}

void CBaseLevel::RefreshPushZones() {
  for (auto& [name, region] : mRegions)
    if (region) region->RefreshPushZones();
  CBaseBack::RefreshPushZones();
}

void CBaseLevel::OnHogClick(const std::wstring& group, const std::wstring& item, const std::wstring& command,
                            int clickThrough) {
  // The scene handles the click first, then every close-up; the camera moves below use the same
  // order.
  CBaseBack::OnHogClick(group, item, command, clickThrough);
  for (auto& [name, region] : mRegions)
    if (region) region->OnHogClick(group, item, command, clickThrough);
}

void CBaseLevel::OnPushClick(const std::wstring& group, const std::wstring& item) {
  CBaseBack::OnPushClick(group, item);
  for (auto& [name, region] : mRegions)
    if (region) region->OnPushClick(group, item);
}

void CBaseLevel::CameraMoveSimple(const std::wstring& group, const std::wstring& item, int visible,
                                  const std::wstring& command, int reload) {
  CBaseBack::CameraMoveSimple(group, item, visible, command, reload);
  for (auto& [name, region] : mRegions)
    if (region) region->CameraMoveSimple(group, item, visible, command, reload);
}

void CBaseLevel::CameraMoveComplex(const std::wstring& group, const std::wstring& item, int visible,
                                   const std::wstring& command, int reload) {
  CBaseBack::CameraMoveComplex(group, item, visible, command, reload);
  for (auto& [name, region] : mRegions)
    if (region) region->CameraMoveComplex(group, item, visible, command, reload);
}

int32_t CBaseLevel::HasAction(const std::wstring& name) {
  // The close-ups are checked before the scene, and the first one that has the action answers 1.
  for (auto& [regionName, region] : mRegions)
    if (region && region->HasAction(name)) return 1;
  return CBaseBack::HasAction(name);
}

// ---- owner operations that name a close-up ----------------------------------------------

CBaseBack* CBaseLevel::RegionTarget(const std::wstring& region) {
  // An empty name means the scene itself. A name not in mRegions, or one mapped to null, gives
  // null.
  if (region.empty()) return this;
  const auto found = mRegions.find(region);
  return found != mRegions.end() ? found->second : nullptr;
}

int32_t CBaseLevel::DoActionInRegion(const std::wstring& region, const std::wstring& name, int mode,
                                     SLogicAction* record, int mask) {
  CBaseBack* target = RegionTarget(region);
  // A close-up name that cannot be found runs nothing and answers 0.
  return target ? target->DoAction(name, mode, record, mask) : 0;
}

int32_t CBaseLevel::RunActionByNameInRegion(const std::wstring& region, const std::wstring& name, int mode,
                                            SLogicAction* record, int mask) {
  CBaseBack* target = RegionTarget(region);
  return target ? target->RunActionByName(name, mode, record, mask) : 0;
}

void CBaseLevel::SetObjectRotating2InRegion(const std::wstring& region, const std::wstring& name, int value) {
  // When the target cannot be found, the setters below do nothing and log nothing.
  if (CBaseBack* target = RegionTarget(region)) target->SetObjectRotating2(name, value);
}

void CBaseLevel::SetObjectRender2DInRegion(const std::wstring& region, const std::wstring& name, int value) {
  if (CBaseBack* target = RegionTarget(region)) target->SetObjectRender2D(name, value);
}

void CBaseLevel::SetObjectTopLayerInRegion(const std::wstring& region, const std::wstring& name, int value) {
  if (CBaseBack* target = RegionTarget(region)) target->SetObjectTopLayer(name, value);
}

void CBaseLevel::ShowObjectInRegion(const std::wstring& region, const std::wstring& name, int visible,
                                    const std::wstring& command, int reload) {
  if (CBaseBack* target = RegionTarget(region)) target->ShowObject(name, visible, command, reload);
}

void CBaseLevel::SetObjectClickableInRegion(const std::wstring& region, const std::wstring& name, int value) {
  if (CBaseBack* target = RegionTarget(region)) target->SetObjectClickable(name, value);
}

void CBaseLevel::ShowObjectGroupInRegion(const std::wstring& region, const std::wstring& prefix, int visible,
                                         const std::wstring& command, int reload, int first, int last) {
  if (CBaseBack* target = RegionTarget(region)) target->ShowObjectGroup(prefix, visible, command, reload, first, last);
}

void CBaseLevel::SetObjectGroupClickableInRegion(const std::wstring& region, const std::wstring& prefix, int value,
                                                 int first, int last) {
  if (CBaseBack* target = RegionTarget(region)) target->SetObjectGroupClickable(prefix, value, first, last);
}

bool CBaseLevel::IsObjectRotatingInRegion(const std::wstring& region, const std::wstring& name) {
  // A close-up that cannot be found answers false, and so do the other queries below.
  CBaseBack* target = RegionTarget(region);
  return target ? target->IsObjectRotating(name) : false;
}

bool CBaseLevel::IsObjectActiveInRegion(const std::wstring& region, const std::wstring& name) {
  CBaseBack* target = RegionTarget(region);
  return target ? target->IsObjectActive(name) : false;
}

bool CBaseLevel::IsObjectParamCSetInRegion(const std::wstring& region, const std::wstring& name) {
  CBaseBack* target = RegionTarget(region);
  return target ? target->IsObjectParamCSet(name) : false;
}
