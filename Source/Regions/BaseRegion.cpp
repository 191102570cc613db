// The close-up's attach to its parent scene, its opening zoom from the
// clicked point, its frame update with the result codes for the parent,
// the closing zoom back, its actions and its drawing.
#include "Regions/BaseRegion.h"

#include <cmath>

#include "Engine/rovovoz/Camera.h"
#include "Engine/rovovoz/GUIForm.h"
#include "Engine/rovovoz/MouseCursor.h"
#include "Engine/rovovoz/ParticleSystem.h"
#include "Engine/zorlog/LogHere.h"
#include "Engine/zormath/Pi.h"
#include "Game.h"
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Interface/InterfaceHelpers.h"
#include "Levels/BaseLevel.h"
#include "Logic/LogicLists.h"
#include "MiniGame/BaseMiniGame.h"
#include "Platform/Random.h"
#include "Platform/Strings.h"
#include "PlayerRecord.h"

namespace {

using zormath::kHalfPi;
// Phase speed of both zooms, radians per second.
constexpr float kPhaseSpeed = 3.0f;
// Where every close-up stands when open.
constexpr float kOpenX = 0.0f;
// Depth the close-up sits at when open; StartBack and the "form" command put the frame there.
constexpr float kOpenZ = 50.0f;
constexpr uint32_t kDifficultyExpert = 2;
// Front mode under which the close button can close the "HintKrestik" hint.
constexpr int kModeHint = 12;

void LogNullParent() {
  zuzorev::LogError(L"Null parent back for region");
}

}  // namespace

CBaseRegion::CBaseRegion() = default;

// The qualified call runs this class's Release, which drops the shared frame pointers before the
// base release.
CBaseRegion::~CBaseRegion() { CBaseRegion::Release(0); }

int32_t CBaseRegion::Release(uint32_t flags) {
  // The frame is shared by every close-up.
  mFrameForm = nullptr;
  // The close button is the frame's child, so it is dropped along with the frame, not released.
  mCloseButton = nullptr;
  return CBaseBack::Release(flags);
}

// ---- attach ----------------------------------------------------------------------------

int32_t CBaseRegion::LoadBack(CBaseEpisod* episod, CBaseBack* owner) {
  // The base result isn't checked, and the frame pointer is taken even when the owner check then
  // fails.
  CBaseBack::LoadBack(episod, owner);
  mFrameForm = gRegionForm;
  if (!owner) {
    LogNullParent();
    return 0;
  }
  if (!mFrameForm) return 0;
  mCloseButton = mFrameForm->GetChild(L"B_Close");
  mZoneItemName.clear();
  // Defaults for each load: frame shown, body drawn in the normal pass.
  mOpenParam1 = 1;
  mShowFrame = 1;
  mDrawOnTop = 0;
  return 1;
}

int32_t CBaseRegion::AttachToEpisod(CBaseEpisod* episod, CBaseBack* owner) {
  if (!CBaseBack::AttachToEpisod(episod, owner)) return 0;
  mFrameForm = gRegionForm;
  if (!owner) {
    LogNullParent();
    return 0;
  }
  return 1;
}

bool CBaseRegion::FindAction(const std::wstring& name, SLogicActionEntry*& entry) {
  if (!GetOwner()) return false;
  // Actions are kept in the player's episode progress under the parent scene's name and this
  // close-up's name.
  return gCurrentPlayer.mEpisodInfo.mActions.FindInRegionGroup(GetOwner()->GetName(), GetName(), name, entry);
}

// ---- opening ------------------------------------------------------------------------------

int32_t CBaseRegion::StartBack(uint32_t flags) {
  // Both particle systems are borrowed from the game panel and cleared, so nothing from an earlier
  // close-up shows; without a panel both stay null.
  mParticlesA = nullptr;
  SetOverlay(nullptr);
  if (gGamePanel) {
    mParticlesA = gGamePanel->GetRegionParticlesA();
    if (mParticlesA) mParticlesA->Clear();
    if (rovovoz::CParticleSystem* overlay = gGamePanel->GetRegionParticlesB()) {
      SetOverlay(overlay);
      overlay->Clear();
      overlay->SetWorldMatrix3D(zormath::Mat4f::Identity());
    }
  }
  mTransitionValue = 0.0f;
  // kOpenRequested makes the next Update take the cursor point as the start of the zoom.
  mTransitionState = kOpenRequested;
  mPhase = 0.0f;
  mStartScale = 0.5f;
  mEndScale = 1.0f;
  SetHintMenu(gHintMenu2);
  if (gHintMenu2) gHintMenu2->CloseHint(1, 0.0f);

  // The base start runs between the hint setup and the view placement below, so the opening starts
  // from the half-scale view set here.
  const int32_t result = CBaseBack::StartBack(flags);

  zormath::Mat4f view = GetViewMatrix();
  // Scale 0.5 on x and z matches mStartScale; the x translation is left for Update to set from the
  // cursor.
  view(0, 0) = 0.5f;
  view(2, 2) = 0.5f;
  view(3, 2) = kOpenZ;
  SetViewMatrix(view);
  mCloseRequest = 0;
  if (mFrameForm) {
    mFrameForm->SetPositionZ3D(kOpenZ);
    mFrameForm->SetScale(0.5f, 0.5f, 1.0f);
  }
  // Objects start invisible; the opening raises their alpha with k.
  SetAllObjectsAlpha(0.0f);
  ApplyViewToObjects();
  if (mCloseButton) mCloseButton->ClearState();
  // With bit 0 of flags and an owner, a count recorded as done for parent and close-up is reset to
  // the items still in play now.
  if ((flags & 1) && GetOwner()) {
    SEpisodInfo& progress = gCurrentPlayer.mEpisodInfo;
    const std::wstring parent = GetOwner()->GetName();
    if (progress.IsNamedCountDone(parent, GetName())) progress.SetNamedCount(parent, GetName(), CountOpenWork());
  }
  OnRegionStarted();
  // The sound needs flags to be exactly 1, not just bit 0 set.
  if (flags == 1) ui::PlaySound(GetCore(), L"Otkrytie_okna");
  return result;
}

int32_t CBaseRegion::CountOpenWork() { return UpdateMouseList() + UpdatePushList() + UpdateHogList(); }

void CBaseRegion::PlaceTransition(float k, float s, float x, float z) {
  mTransitionValue = k;
  // A close-up without its frame is never attached; the guard keeps a
  // stray one from touching a missing form.
  if (mFrameForm) {
    mFrameForm->SetAlpha(k);
    mFrameForm->SetScale(s, s, 1.0f);
    mFrameForm->SetPositionZ3D(z);
    mFrameForm->SetPositionX3D(x);
  }
  zormath::Mat4f view = GetViewMatrix();
  view(0, 0) = s;
  view(2, 2) = s;
  view(3, 0) = x;
  view(3, 2) = z;
  SetViewMatrix(view);
  SetAllObjectsAlpha(k);
}

// ---- frame update ---------------------------------------------------------------------------

int32_t CBaseRegion::Update(float dt, rovovoz::CMouseCursor* cursor) {
  if (mTransitionState == kClosing) return 0;
  if (mTransitionState == kOpenRequested) {
    // Without a cursor the screen origin is used; without a camera the screen point serves as the
    // world point.
    zormath::Vec3f screen(0.0f, 0.0f, 0.0f);
    if (cursor) cursor->GetPosition(screen, 1);
    zormath::Vec3f world = screen;
    if (gCamera) gCamera->OrthoScreenToWorld(world, screen, 1);
    mOpeningPoint = world;
    if (mFrameForm) {
      mFrameForm->SetPositionZ3D(world.z);
      mFrameForm->SetPositionX3D(world.x);
    }
    zormath::Mat4f view = GetViewMatrix();
    view(3, 0) = world.x;
    view(3, 2) = world.z;
    SetViewMatrix(view);
    // The state moves to kOpening in the same call, so the first opening step also runs this
    // frame.
    mTransitionState = kOpening;
  }
  if (mTransitionState == kOpening) {
    mPhase += dt * kPhaseSpeed;
    float k;
    // The phase climbs at 3 rad/s to π/2, about 0.52 s, and k = sin(phase) slows near the end.
    // Example: dt 0.1 gives phase 0.3, k ≈ 0.296 and scale 0.5·0.704 + 1·0.296 ≈ 0.648.
    if (mPhase > kHalfPi) {
      mTransitionState = kOpen;
      mPhase = kHalfPi;
      k = 1.0f;
    } else {
      k = std::sin(mPhase);
    }
    const float s = mStartScale * (1.0f - k) + mEndScale * k;
    PlaceTransition(k, s, mOpeningPoint.x * (1.0f - k) + kOpenX * k, mOpeningPoint.z * (1.0f - k) + kOpenZ * k);
    ApplyViewToObjects();
    UpdateObjects(dt);
    UpdateSoundSequence(dt);
    UpdateMusic(dt);
    UpdateSounds(dt);
    // During the opening only objects and sounds run; input waits until the close-up is open.
    return 0;
  }

  // Open.
  if (IsFrameMiniGameActive()) {
    CloseMiniGameKeys(dt, cursor);
    ProcessDebugKeys();
    return 0;
  }
  // A close request from an action is returned every frame until the parent acts on it.
  if (mCloseRequest) return mCloseRequest;
  // Result 3 comes only when nothing is pending: no modes, delayed actions, fades or shade fade,
  // the count recorded as done, and no item left in the three lists.
  if (!HasModes() && !HasDelayedActions() && !HasAlphaFades() && !IsShadeFading() && GetOwner() &&
      gCurrentPlayer.mEpisodInfo.IsNamedCountDone(GetOwner()->GetName(), GetName()) && CountOpenWork() == 0)
    return 3;
  uint32_t event = 0;
  // The button is polled only while the frame shows and the mouse is off the game panel.
  if (mCloseButton && mShowFrame && gGamePanel && !gGamePanel->IsMouseOverPanel(cursor)) {
    mCloseButton->Update(dt, cursor);
    event = mCloseButton->GetEvent();
    const bool pressed = (event & rovovoz::kGuiEventClick) != 0;
    // A click closes with 1 only when no mode or delayed action is pending.
    if (!HasModes() && pressed && !HasDelayedActions()) return 1;
    // Under hint mode the click instead closes the "HintKrestik" hint and then the close-up.
    if (gHintMenu2 && FrontMode() == kModeHint &&
        gHintMenu2->GetCurrentName() == L"HintKrestik" && pressed) {
      OnHintClosed(L"HintKrestik");
      gHintMenu2->CloseHint(1, 0.0f);
      return 1;
    }
  }
  if (GetOverlay()) GetOverlay()->Update(dt, nullptr);
  UpdateDelayedActions(dt);
  // The low bit of the button event goes to the entries as their click flag.
  UpdateEntries(dt, cursor, static_cast<int>(event & 1));
  UpdateOverlayObject(dt);
  UpdateAlphaFades(dt, 1.0f);
  UpdatePathObjects(dt);
  UpdateZoom(dt, 0);
  UpdateRegionLogic(dt, cursor);
  CloseMiniGameKeys(dt, cursor);
  UpdateItemMenu(dt, cursor);
  UpdateTimedMessages(dt);
  UpdateShade(dt);
  UpdateShade2(dt);
  UpdateCountdown(dt);
  UpdateObjectEffects(dt);
  UpdateSoundSequence(dt);
  UpdateMusic(dt);
  UpdateSounds(dt);
  ProcessDebugKeys();
  UpdateHintMenu(dt, cursor);
  return 0;
}

void CBaseRegion::UpdateRegionLogic(float dt, rovovoz::CMouseCursor*) {
  if (GetOverlay()) GetOverlay()->Update(dt, nullptr);
}

// ---- closing -------------------------------------------------------------------------------

int32_t CBaseRegion::Close(float delay) {
  // Only an open close-up can start closing; otherwise the caller gets 0.
  if (mTransitionState != kOpen) return 0;
  mTransitionValue = 1.0f;
  mTransitionState = kClosing;
  // The phase starts negative so that delay seconds pass before the zoom: a delay of 0.5 gives
  // -1.5, which reaches 0 after 0.5 s.
  mPhase = -delay * kPhaseSpeed;
  mStartScale = 1.0f;
  // Shrinks to 0.3, smaller than the 0.5 it opened from.
  mEndScale = 0.3f;
  ui::PlaySound(GetCore(), L"Zakrytie_okna");
  if (gGamePanel && gGamePanel->HasCursorObject()) gGamePanel->DropCursorObject(1);
  RunActionByName(L"close_region", 0, nullptr, kActionMaskAll);
  return 1;
}

bool CBaseRegion::UpdateZoomTransition(float dt, rovovoz::CMouseCursor* cursor) {
  // Outside closing, this returns true while a zoom-in is pending or running and false when open.
  if (mTransitionState != kClosing) return mTransitionState != kOpen;
  mPhase += dt * kPhaseSpeed;
  if (mPhase < 0.0f) {
    // The pause before the zoom back: the close-up stays as it is.
    UpdateAlphaFades(dt, 1.0f);
  } else {
    float v;
    if (mPhase > kHalfPi) {
      // The end of closing sets kOpen again, and the false return is what tells the caller the
      // close-up is gone.
      mTransitionState = kOpen;
      mPhase = kHalfPi;
      v = 1.0f;
    } else {
      v = std::sin(mPhase);
    }
    // k fades alpha from 1 to 0 as v rises, while x and z run from the open spot back to the
    // opening point.
    const float k = 1.0f - v;
    const float s = mStartScale * (1.0f - v) + mEndScale * v;
    PlaceTransition(k, s, kOpenX * (1.0f - v) + mOpeningPoint.x * v, kOpenZ * (1.0f - v) + mOpeningPoint.z * v);
    UpdateAlphaFades(dt, k);
  }
  ApplyViewToObjects();
  UpdateObjects(dt);
  UpdateOverlayObject(dt);
  UpdateRegionLogic(dt, cursor);
  UpdateObjectEffects(dt);
  if (GetHintMenu()) GetHintMenu()->Update(dt, cursor);
  return mTransitionState != kOpen;
}

// ---- actions, queries ---------------------------------------------------------------------

int32_t CBaseRegion::ExecuteAction(SLogicAction& record, int mode, int randomize) {
  if (mode != kActionModeNormal) return CBaseBack::ExecuteAction(record, mode, randomize);
  // A randomized action waits time plus a random share of time2; any positive countdown is queued
  // instead of run.
  if (randomize) record.Countdown = record.time + Platform::RandomFloat() * record.time2;
  if (record.Countdown > 0.0f) {
    QueueDelayedAction(record);
    return 1;
  }
  // Only the first close-region action counts while one is pending; par_i1 gives the result code,
  // with 0 meaning 1.
  if (record.Operation == levelcodes::kOperationClose && record.Type == levelcodes::kTargetRegion && !mCloseRequest)
    mCloseRequest = record.par_i1 != 0 ? record.par_i1 : 1;
  return CBaseBack::ExecuteAction(record, 0, randomize);
}

bool CBaseRegion::IsMiniGameActive() const { return IsFrameMiniGameActive(); }

bool CBaseRegion::IsInputEnabled() const {
  if (mTransitionState != kOpen) return false;
  return CBaseBack::IsInputEnabled();
}

void CBaseRegion::UpdateBackSounds(float dt) {
  UpdateSoundSequence(dt);
  UpdateMusic(dt);
}

// ---- developer words -------------------------------------------------------------------

int32_t CBaseRegion::OnDebugCommand(const std::wstring& command) {
  // "win" solves the mini-game only while it is the front mode; anything else goes to the base.
  if (!Platform::EqualsNoCase(command, L"win") || FrontMode() != kModeMiniGame)
    return CBaseBack::OnDebugCommand(command);
  return WinFrameMiniGame();
}

int32_t CBaseRegion::HandleWordCommand(const std::vector<std::wstring>& words) {
  if (words.empty()) return CBaseBack::HandleWordCommand(words);
  // "win" goes through OnDebugCommand so that the same front-mode check applies.
  if (Platform::EqualsNoCase(words[0], L"win")) return OnDebugCommand(words[0]);
  if (!Platform::EqualsNoCase(words[0], L"form")) return CBaseBack::HandleWordCommand(words);
  // The framework reads the close-up's own form file again (and names a
  // file that fails); the close-up puts it where it stands when open.
  CBaseBack::HandleWordCommand(words);
  if (rovovoz::CGUIForm* form = GetForm()) {
    form->SetPositionZ3D(kOpenZ);
    form->SetPositionX3D(kOpenX);
  }
  return 1;
}

// ---- drawing -----------------------------------------------------------------------------

void CBaseRegion::RenderBody() {
  RenderObjects(0);
  // The overlay is skipped at the expert difficulty, and the frame is skipped when it is hidden.
  if (GetOverlay() && gCurrentPlayer.mDifficulty != kDifficultyExpert) GetOverlay()->Render();
  if (mFrameForm && mShowFrame) mFrameForm->Render();
  RenderPendingHintBeam();
  RenderShade();
  RenderZoom();
}

int32_t CBaseRegion::Render() {
  // While a mini-game owns the frame, only the mini-game is drawn in this pass.
  if (IsMiniGameActive()) {
    RenderMiniGame();
    return 0;
  }
  if (!mDrawOnTop) RenderBody();
  return 0;
}

void CBaseRegion::RenderTop() {
  // With mDrawOnTop the body is drawn here instead of in Render.
  if (mDrawOnTop) RenderBody();
  RenderObjects(1);
  RenderModeOverlay();
  RenderHintMenu();
  RenderMiniGame();
  RenderShade2();
}
