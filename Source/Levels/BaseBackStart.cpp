// A visit: the chapter attaches the scene and starts it; each mode of the
// mode queue starts when it reaches the front and ends before it leaves;
// the item window and the mini-game frame are driven every frame; a drain
// finishes everything pending at once.
#include "Engine/rovovoz/BaseGeometryObject.h"
#include "Engine/rovovoz/GManagerAmbientSound.h"
#include "Engine/rovovoz/GManagerSound.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/zuzorev/InputSystem.h"
#include "Game.h"
#include "Interface/GamePanel.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "MiniGame/BaseMiniGame.h"
#include "PlayerRecord.h"

namespace {

// Virtual key and scan code of Escape.
constexpr int kVkEscape = 27;
constexpr int kScanEscape = 1;

}  // namespace

// ---- attach and start ---------------------------------------------------------------

void CBaseBack::ResetVisit() {
  // Modes are dropped here without their end step, so mBusy and mNoPick restart from 0 together
  // with them.
  mViewMatrix = zormath::Mat4f::Identity();
  mNoPick = 0;
  mTimedMessages.clear();
  // Only the pointer is cleared; the mini-game is not unloaded here.
  mMiniGame = nullptr;
  mBusy = 0;
  mModes.clear();
  mItemWindowNames.clear();
  mOverlayBursts.clear();
  mShade.mLevel = 1.0f;
  mShade.mTargetAlpha = 1.0f;
  mShade.mState = 0;
  mShade2.mLevel = 1.0f;
  mShade2.mState = 0;
  mRunningPaths.clear();
  mPathRequests.clear();
  mObjectEffects.clear();
  mDelayedActions.clear();
}

void CBaseBack::ResetAttach(CBaseEpisod* episod, CBaseBack* owner) {
  ResetVisit();
  mZoom.mScale = 1.0f;
  mZoom.mScaleTo = 1.0f;
  mDebugFind = 0;
  mZoom.mState = 0;
  mFindItems.clear();
  mZoomRequests.clear();
  mCountdownTime = 0.0f;
  mCountdownState = 0;
  mHintKey.clear();
  mEpisod = episod;
  mOwner = owner;
}

// Unlike AttachToEpisod, a full load also forgets the sound sequences.
int32_t CBaseBack::LoadBack(CBaseEpisod* episod, CBaseBack* owner) {
  ResetAttach(episod, owner);
  mSoundSequences.clear();
  return 1;
}

int32_t CBaseBack::AttachToEpisod(CBaseEpisod* episod, CBaseBack* owner) {
  ResetAttach(episod, owner);
  return 1;
}

int32_t CBaseBack::StartBack(uint32_t flags) {
  ResetVisit();
  mDebugFind = 0;
  if (gGamePanel) {
    // A scene with an owner fades through a different panel screen than a standalone scene.
    mShade.mObject = HasOwner() ? gGamePanel->GetAlphaEkran4() : gGamePanel->GetAlphaEkran3();
    mDirka = gGamePanel->GetDirka();
    if (mDirka) {
      mDirka->SetPosition3D(zormath::Vec3f(0.0f, 250.0f, 0.0f));
      mDirka->SetRender2D(0);
    }
    mShade2.mObject = gGamePanel->GetAlphaEkran2();
  }
  mZoom.mScale = mZoom.mScaleFrom = mZoom.mScaleTo = 1.0f;
  mZoom.mState = 0;
  mZoom.mDrawOverlay = 1;
  SetFindItemsAlpha(1.0f);
  mFindItems.clear();
  mZoomRequests.clear();
  mCountdownTime = 0.0f;
  mCountdownState = 0;

  InitObjects();
  ResetAlphaFades();
  ResetAllZones();
  // Saved state is applied after the zones are reset and before they are updated, so the zones
  // show the saved state rather than the defaults.
  ApplySaveInfo();
  UpdateAllZones(1);
  ApplyObjectRender2D(1);
  mHintKey.clear();

  // A new visit: the ambient loops start over, no effect carries on.
  if (mAmbientSound) mAmbientSound->Start();
  if (mMusic) mMusic->Start();
  if (mSounds) mSounds->Start();

  // With flag 4, entries whose fade state is 0 are moved to state 2; entries already fading keep
  // their state.
  if (flags & 4)
    for (SObjectEntry& entry : mEntries)
      if (entry.mFadeState == 0) entry.mFadeState = 2;
  if (flags & 1) {
    RunActionByName(L"a_back_start", 0, nullptr, kActionMaskAll);
    const std::wstring name = GetName();
    // The count is lowered only when a_back_beg actually ran, i.e. returned nonzero; a scene with
    // the count but no such action keeps its count.
    if (gCurrentPlayer.mEpisodInfo.HasBackCount2(name) &&
        RunActionByName(L"a_back_beg", 0, nullptr, kActionMaskAll) != 0)
      gCurrentPlayer.mEpisodInfo.DecrementBackCount2(name);
  }
  mHintBeamPending = 0;
  mMorphPending = 0;
  return 1;
}

void CBaseBack::QueueZoomRequest(const SZoomRequest& request) {
  mZoomRequests.push_back(request);
  // Each request is taken by one mode 2: its start runs the zoom and its end removes the request.
  PushMode(2, 0);
}

// ---- each mode's start and end -------------------------------------------------------
// A mode's end lowers exactly the counts its start raised, also when a
// drain pops a mode the moment it starts.

void CBaseBack::HoldInput(bool noPick) {
  ++mBusy;
  if (noPick) ++mNoPick;
}

void CBaseBack::ReleaseInput(bool noPick) {
  --mBusy;
  if (noPick) --mNoPick;
}

void CBaseBack::HandleStartEnd(int drain) {
  // Cleared on every call, even when no mode is queued.
  mTipRequest = 0;
  if (mModes.empty()) return;
  const int mode = mModes.front();
  switch (mode) {
    case 1:
      HoldInput(true);
      if (drain) {
        PopMode(drain);
      } else if (!mMiniGame) {
        // Mode 1 without a mini-game ends at once instead of waiting for a game that will never
        // finish.
        PopMode(0);
      } else {
        mMiniGame->Start();
        if (gInputSystem) {
          // The button states are cleared so a press still held from opening the game is not read
          // by it.
          gInputSystem->ClearStateButton(0, 1);
          gInputSystem->ClearStateButton(0, 4);
        }
        if (mMiniGame->PausesSceneSound()) PauseAmbientSounds();
      }
      break;
    case 2: {
      HoldInput(true);
      if (drain) {
        PopMode(drain);
        break;
      }
      if (mZoomRequests.empty()) {
        PopMode(0);
        break;
      }
      const SZoomRequest& request = mZoomRequests.front();
      if (request.mCommand == L"start") {
        // An overlay value of 0 draws the overlay; any other value hides it.
        const int drawOverlay = request.mOverlayValue == 0 ? 1 : 0;
        const bool started =
            request.mObject.empty()
                ? StartZoom(request.mX, request.mY, request.mZ, request.mViewScale, request.mOverlayScale,
                            request.mSpeed, drawOverlay)
                : ZoomToObject(request.mObject, request.mViewScale, request.mOverlayScale, request.mSpeed,
                               drawOverlay);
        // A zoom that cannot start ends the mode at once; otherwise it stays at the front.
        if (!started) PopMode(0);
      } else if (request.mCommand == L"end") {
        if (!EndZoom()) PopMode(0);
      }
      break;
    }
    case 3:
      HoldInput(true);
      if (drain)
        PopMode(drain);
      else if (mTimedMessages.empty())
        PopMode(0);
      break;
    case 6:
      HoldInput(true);
      if (drain)
        PopMode(drain);
      else if (!gGamePanel || mItemWindowNames.empty() || !gGamePanel->ShowPredmet(mItemWindowNames.front()))
        PopMode(0);
      break;
    case 7:
      HoldInput(true);
      if (mPathRequests.empty())
        PopMode(drain);
      else
        StartFrontPathRequest();
      break;
    case 8:
      // Raised also when a drain pops it at once, since its end always
      // lowers it.
      HoldInput(false);
      if (drain) PopMode(drain);
      break;
    case 9:
      HoldInput(true);
      FadeInShade2();
      break;
    case 10:
      HoldInput(true);
      FadeOutShade2();
      break;
    case 4:
    case 5:
    case 11:
      // These modes raise no count at start, so their end step lowers none.
      if (drain) PopMode(drain);
      break;
    default:
      break;
  }
}

// Runs the end step of the front mode, lowering what its start raised and consuming its request.
void CBaseBack::CloseItemMenuAndMiniGame(int drain) {
  if (mModes.empty()) return;
  switch (mModes.front()) {
    case 1:
      ReleaseInput(true);
      if (!drain && mMiniGame) DoAction(L"close_mini_" + mMiniGame->GetName(), 0, nullptr, kActionMaskAll);
      break;
    case 2:
      ReleaseInput(true);
      if (!mZoomRequests.empty()) {
        const std::wstring action = mZoomRequests.front().mAction;
        // During a drain the zoom's end action runs with mode 2 instead of 0.
        if (!action.empty()) DoAction(action, drain ? 2 : 0, nullptr, kActionMaskAll);
        // Checked again because the end action may have changed the request list.
        if (!mZoomRequests.empty()) mZoomRequests.erase(mZoomRequests.begin());
      }
      break;
    case 3:
      ReleaseInput(true);
      if (!mTimedMessages.empty()) mTimedMessages.erase(mTimedMessages.begin());
      break;
    case 6:
      ReleaseInput(true);
      if (!mItemWindowNames.empty()) {
        // Copied before the erase, which would invalidate front().
        const std::wstring item = mItemWindowNames.front();
        mItemWindowNames.erase(mItemWindowNames.begin());
        if (mEpisod) mEpisod->RunAction(L"a_close_pmenu_" + item, 0, nullptr, kActionMaskAll);
      }
      break;
    case 7:
      ReleaseInput(true);
      // Only while draining is the queued move jumped to its end; a normal end comes from
      // UpdatePathObjects.
      if (drain) PathObjectToEnd(0);
      break;
    case 8:
      ReleaseInput(false);
      break;
    case 9:
    case 10:
      ReleaseInput(true);
      break;
    case 12:
      // Mode 12 raised no input count at its start, so only the hint key is cleared.
      mHintKey.clear();
      break;
    default:
      break;
  }
}

int32_t CBaseBack::FinishPending() {
  // Pops, ends one path move, runs the delayed actions, then pops again; the result is always 0.
  PopMode(1);
  PathObjectToEnd(1);
  FlushDelayedActions();
  PopMode(1);
  return 0;
}

// ---- item window and mini-game frame ------------------------------------------------

void CBaseBack::UpdateItemMenu(float dt, rovovoz::CMouseCursor* cursor) {
  if (mModes.empty() || mModes.front() != 6) return;
  if (!gGamePanel) {
    PopMode(0);
    return;
  }
  const int result = gGamePanel->UpdatePredmetMenu(dt, cursor);
  // -1 hands the item over but keeps the window; only -2 closes it through PopMode.
  if (result == -1) {
    // The item goes to the inventory through the chapter; a scene shown
    // outside a chapter has nobody to take it.
    if (mEpisod && !mItemWindowNames.empty()) mEpisod->AddPredmet(mItemWindowNames.front(), L"p_menu");
  } else if (result == -2) {
    PopMode(0);
  }
}

void CBaseBack::CloseMiniGameKeys(float dt, rovovoz::CMouseCursor* cursor) {
  if (mModes.empty() || mModes.front() != 1) return;
  if (!mMiniGame) {
    PopMode(0);
    return;
  }
  if (gInputSystem && gInputSystem->IsVKey(kVkEscape, 1)) gInputSystem->ClearStateKey(kScanEscape, 1);
  mMiniGame->Update(dt, cursor);
  if (!mMiniGame->IsComplete()) return;
  const std::wstring name = mMiniGame->GetName();
  // A won game runs end_mini_, any other finish runs close_mini_.
  if (mMiniGame->IsWon())
    EndMiniGame(name);
  else
    DoAction(L"close_mini_" + name, 0, nullptr, kActionMaskAll);
  // Checked again because the end action may have let the mini-game go.
  if (mMiniGame) {
    if (mMiniGame->PausesSceneSound()) SoundCallA2();
    mMiniGame->UnLoad(3);
  }
  mMiniGame = nullptr;
  // mMiniGame is null by now, so the mode's end step does not run close_mini_ a second time.
  PopMode(0);
}

void CBaseBack::RenderMiniGame() {
  if (!mModes.empty() && mModes.front() == 1 && mMiniGame) mMiniGame->Render();
}

void CBaseBack::EndMiniGame(const std::wstring& name) { DoAction(L"end_mini_" + name, 0, nullptr, kActionMaskAll); }

// Finishes the current mini-game as won and closes mode 1 even when no mini-game is set.
int32_t CBaseBack::WinFrameMiniGame() {
  if (mMiniGame) {
    mMiniGame->Finish();
    EndMiniGame(mMiniGame->GetName());
    // The end action may have let the mini-game go already.
    if (mMiniGame) mMiniGame->UnLoad(3);
    mMiniGame = nullptr;
  }
  PopMode(0);
  return 1;
}

bool CBaseBack::OnRegionEvent(const std::wstring&, const std::wstring&, std::vector<int32_t>& out, int value,
                              const std::wstring&) {
  // Appends the value and always reports success; the other arguments are ignored.
  out.push_back(value);
  return true;
}
