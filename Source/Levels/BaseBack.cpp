// The scene's life cycle, its small queries and hooks, and the forwarding
// of the region forms of a few operations to the owner scene.
#include "Levels/BaseBack.h"

#include "Engine/rovovoz/GManagerAmbientSound.h"
#include "Engine/rovovoz/GManagerSound.h"
#include "Engine/rovovoz/GUIForm.h"
#include "Engine/rovovoz/TriangleObject3D.h"
#include "Engine/zorlog/LogHere.h"
#include "Game.h"
#include "MiniGame/BaseMiniGame.h"
#include "Platform/Strings.h"

int gHideMode = 0;

// Both helpers only forward to Platform, unchanged.
void SplitString(const std::wstring& text, const std::wstring& delimiters, std::vector<std::wstring>& out) {
  Platform::SplitString(text, delimiters, out);
}

void SplitPath(const std::wstring& path, std::wstring* drive, std::wstring* directory, std::wstring* name,
               std::wstring* extension) {
  Platform::SplitPath(path, drive, directory, name, extension);
}

// The form has no parent and belongs to the scene. The destructor deletes it, and Release leaves
// it alone.
CBaseBack::CBaseBack() : mCore(gGameCore) { mForm = new rovovoz::CGUIForm(mCore, nullptr); }

CBaseBack::~CBaseBack() {
  delete mForm;
  mForm = nullptr;
  // The call is qualified, so the base Release runs here. The sound managers are nulled there, so
  // an earlier Release followed by this one deletes nothing twice.
  CBaseBack::Release(0);
}

int32_t CBaseBack::Render() { return 0; }

int32_t CBaseBack::Update(float, rovovoz::CMouseCursor*) { return 0; }

int32_t CBaseBack::Release(uint32_t) {
  for (SObjectEntry& entry : mEntries) {
    // A shared object belongs to the form; the trigger model is always the
    // scene's own.
    if (!entry.mShared) delete entry.mObject;
    delete entry.mTrigger;
    entry.mObject = nullptr;
    entry.mTrigger = nullptr;
  }
  // The name maps hold positions in mEntries. They empty with it, or a lookup by name would return
  // an index past the end.
  mEntries.clear();
  mModelIndex.clear();
  mTriggerIndex.clear();
  mZones.clear();
  mComplexZones.clear();
  mModes.clear();
  mAlphaFades.clear();
  mOverlayBursts.clear();
  mObjectEffects.clear();
  mFindItems.clear();
  mItemWindowNames.clear();
  mSoundSequences.clear();
  // These pointers are only forgotten, not deleted; the mini-game is not owned by the scene.
  mEpisod = nullptr;
  mOwner = nullptr;
  mMiniGame = nullptr;
  mShade.mObject = nullptr;
  mShade2.mObject = nullptr;
  // The three sound managers are the scene's own. Deleting a null one after a previous Release
  // does nothing.
  delete mAmbientSound;
  delete mMusic;
  delete mSounds;
  mAmbientSound = nullptr;
  mMusic = nullptr;
  mSounds = nullptr;
  return 0;
}

// The models free their data, but the entries and objects stay for a later Load.
int32_t CBaseBack::UnLoad(uint32_t flags) {
  for (SObjectEntry& entry : mEntries) {
    if (entry.mObject) entry.mObject->UnLoad(flags);
    if (entry.mTrigger) entry.mTrigger->UnLoad(flags);
  }
  return 1;
}

void CBaseBack::InitObjects() {
  const zormath::Mat4f identity = zormath::Mat4f::Identity();
  for (SObjectEntry& entry : mEntries) {
    entry.mActive = 1;
    entry.mClickable = 1;
    entry.mState = 0;
    entry.mDepthTest = 0;
    entry.mEffectFlag = 0;
    entry.mUpdating = 1;
    entry.mRender2D = 1;
    entry.mClickThrough = 0;
    if (entry.mObject) {
      entry.mObject->LoadTransformForMesh();
      // A shared object belongs to the form and keeps its world matrix. Owned objects and every
      // trigger model go back to identity.
      if (!entry.mShared) entry.mObject->SetWorldMatrix3D(identity);
      entry.mObject->Stop(0);
      entry.mObject->SetAlpha(1.0f);
      entry.mObject->SetRender2D(1);
    }
    if (entry.mTrigger) {
      entry.mTrigger->LoadTransformForMesh();
      entry.mTrigger->SetWorldMatrix3D(identity);
    }
  }
  // The form goes back to the origin at scale 1, undoing any zoom or move applied to it.
  if (mForm) {
    mForm->SetPositionZ3D(0.0f);
    mForm->SetPositionX3D(0.0f);
    mForm->SetScale(1.0f, 1.0f, 1.0f);
  }
}

int32_t CBaseBack::ReInitForm() {
  if (mForm) mForm->ReInit();
  return 0;
}

// The order matters. Every zone is switched off first, then the saved state is put onto the
// entries, and only then are the zones brought in line. Flag 0 marks this as a reload, so no
// sparkle or effect starts. The argument is ignored.
int32_t CBaseBack::ReapplyState(int) {
  ResetAllZones();
  ApplySaveInfo();
  UpdateAllZones(0);
  return 1;
}

std::wstring CBaseBack::GetBackName() const { return mFileName; }

// True when no delayed action records wait.
bool CBaseBack::IsRecordListEmpty() const { return mDelayedActions.empty(); }

// Idle needs both an empty mode queue and no input hold. A mode at the front keeps the scene busy
// even with input free.
bool CBaseBack::IsIdle() const { return mModes.empty() && mBusy == 0; }

bool CBaseBack::IsInputEnabled() const {
  // An open mini-game that owns the frame takes the input.
  if (IsFrameMiniGameActive()) return false;
  return mBusy == 0;
}

// True only when mode 1 is at the front, a mini-game is set, and it still reports itself active.
bool CBaseBack::IsFrameMiniGameActive() const { return FrontMode() == 1 && mMiniGame && mMiniGame->IsActive(); }

// An empty queue answers false, as does any front mode other than 6.
bool CBaseBack::GetFrontMode() const { return !mModes.empty() && mModes.front() == 6; }

// The argument is ignored; closing ends whatever FinishPending ends.
int32_t CBaseBack::CloseRegion(int) { return FinishPending(); }

// ---- hooks of the scene classes ---------------------------------------------

int32_t CBaseBack::OnAction(const std::wstring&, int) { return 1; }
// The base answers every hook neutrally: 0, false or nothing. OnAction above answers 1, because 0
// would fail the action that called it.
int32_t CBaseBack::ExtraHookA(int) { return 0; }
int32_t CBaseBack::ExtraHookB(int) { return 0; }
int32_t CBaseBack::ExtraQuery() { return 0; }
int32_t CBaseBack::HasActiveObjects() { return 0; }
bool CBaseBack::QueryMark(const std::wstring&, const zormath::Vec3f&) { return false; }
void CBaseBack::OnHogHover(int) {}
void CBaseBack::OnPickItem(const std::wstring&) {}
void CBaseBack::UpdateBackSounds(float) {}
bool CBaseBack::FindAction(const std::wstring&, SLogicActionEntry*&) { return false; }

// ---- owner forwarding ----------------------------------------------------------
// A region hands these to the scene it is opened in; a scene without an
// owner answers neutrally.

int32_t CBaseBack::DoActionInRegion(const std::wstring& region, const std::wstring& name, int mode,
                                    SLogicAction* record, int mask) {
  // If the owner does not override the region form itself, the call moves on to the owner's own
  // owner. The chain ends at the first scene without one, which answers 0.
  return mOwner ? mOwner->DoActionInRegion(region, name, mode, record, mask) : 0;
}

int32_t CBaseBack::RunActionByNameInRegion(const std::wstring& region, const std::wstring& name, int mode,
                                           SLogicAction* record, int mask) {
  return mOwner ? mOwner->RunActionByNameInRegion(region, name, mode, record, mask) : 0;
}

void CBaseBack::SetObjectRotating2InRegion(const std::wstring& region, const std::wstring& name, int value) {
  if (mOwner) mOwner->SetObjectRotating2InRegion(region, name, value);
}

void CBaseBack::SetObjectRender2DInRegion(const std::wstring& region, const std::wstring& name, int value) {
  if (mOwner) mOwner->SetObjectRender2DInRegion(region, name, value);
}

void CBaseBack::SetObjectTopLayerInRegion(const std::wstring& region, const std::wstring& name, int value) {
  if (mOwner) mOwner->SetObjectTopLayerInRegion(region, name, value);
}

void CBaseBack::ShowObjectInRegion(const std::wstring& region, const std::wstring& name, int visible,
                                   const std::wstring& command, int reload) {
  if (mOwner) mOwner->ShowObjectInRegion(region, name, visible, command, reload);
}

void CBaseBack::SetObjectClickableInRegion(const std::wstring& region, const std::wstring& name, int value) {
  if (mOwner) mOwner->SetObjectClickableInRegion(region, name, value);
}

void CBaseBack::ShowObjectGroupInRegion(const std::wstring& region, const std::wstring& prefix, int visible,
                                        const std::wstring& command, int reload, int first, int last) {
  if (mOwner) mOwner->ShowObjectGroupInRegion(region, prefix, visible, command, reload, first, last);
}

void CBaseBack::SetObjectGroupClickableInRegion(const std::wstring& region, const std::wstring& prefix, int value,
                                                int first, int last) {
  if (mOwner) mOwner->SetObjectGroupClickableInRegion(region, prefix, value, first, last);
}

bool CBaseBack::IsObjectRotatingInRegion(const std::wstring& region, const std::wstring& name) {
  // The queries answer false without an owner, so a scene outside any close-up reports every
  // region object as not rotating, not active and not set.
  return mOwner ? mOwner->IsObjectRotatingInRegion(region, name) : false;
}

bool CBaseBack::IsObjectActiveInRegion(const std::wstring& region, const std::wstring& name) {
  return mOwner ? mOwner->IsObjectActiveInRegion(region, name) : false;
}

bool CBaseBack::IsObjectParamCSetInRegion(const std::wstring& region, const std::wstring& name) {
  return mOwner ? mOwner->IsObjectParamCSetInRegion(region, name) : false;
}

// Empty for a scene without an owner.
std::wstring CBaseBack::OwnerName() const { return mOwner ? mOwner->GetName() : std::wstring(); }

void CBaseBack::LogInvalidCast(const std::wstring& name) const {
  // Both names go into the log line, so the error points at the scene file as well as the object
  // that had the wrong type.
  zuzorev::LogError(L"Invalid dynamic cast.!!! BackName = %s ObjectName = %s", GetName().c_str(), name.c_str());
}
