/*
 * Shows the loading screen. Load builds one static model per name in kObjectNames from one model
 * file, each pushed 895 units back in z. The loader then calls Tick repeatedly: it first plays the
 * logo, then fills a bar whose scale follows the tracker's progress. Tick answers 1 while it wants
 * more ticks and 0 when the logo has just ended or the load is done. SaveProgress stores the
 * tracker and pushes progress past 100, and Release, also run by the destructor, frees the models
 * and the logo.
 */
#include "LoadProgress.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/GameSoundSystem.h"
#include "Engine/rovovoz/MouseCursor.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/zorlog/LogHere.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Game.h"
#include "GameState.h"
#include "LoadScreenHost.h"
#include "Logo.h"
#include "ProgressTracker.h"

namespace {

const wchar_t* const kModelFile = L"LHT60_MM.ZORM";
const wchar_t* const kObjectNames[LoadProgress::kObjectCount] = {
    L"S_nebo",        L"S_neboVerh", L"S_logoCE", L"S_loader_podlojka", L"Alpha_loader_shkala", L"S_loader_shkala",
    L"S_loader_decor"};

void SleepBetweenTries() { std::this_thread::sleep_for(std::chrono::milliseconds(100)); }

}  // namespace

LoadProgress* gLoadProgress = nullptr;
// Waits 100 ms between display recovery tries; SetRetrySleepForTests swaps it, and null restores
// this default.
LoadProgress::RetrySleep LoadProgress::sRetrySleep = &SleepBetweenTries;

void LoadProgress::SetRetrySleepForTests(RetrySleep sleep) { sRetrySleep = sleep ? sleep : &SleepBetweenTries; }

LoadProgress::LoadProgress() = default;

LoadProgress::~LoadProgress() { Release(); }

void LoadProgress::SetLogo(Logo* logo) { mLogo.reset(logo); }

rovovoz::CStaticObject3D* LoadProgress::GetObject(int index) const {
  // An index outside the table gives null rather than a read past it.
  return index >= 0 && index < kObjectCount ? mObjects[index].model : nullptr;
}

int LoadProgress::Load(rovovoz::CGameCore* core, LoadScreenHost* host) {
  mHost = host;
  mTracker = std::make_unique<ProgressTracker>();
  mTracker->Load();
  mProgress = 0.0f;
  mDone = 0;
  mCore = core;
  mRender = core ? core->GetRender() : nullptr;
  mInput = core ? core->GetInput() : nullptr;
  mTimer.ZeroTimer();
  // Models from an earlier Load are freed first, so Load may run again. On a failed load the
  // function returns at once; the failed model stays allocated with loaded 0, so drawing skips it
  // and Release still frees it.
  for (int i = 0; i < kObjectCount; ++i) {
    SObject& object = mObjects[i];
    if (object.model) {
      object.model->Release(1);
      delete object.model;
    }
    object.loaded = 0;
    object.model = new rovovoz::CStaticObject3D(core);
    if (object.model->LoadModel(kModelFile, kObjectNames[i], 0x0B, 0) == 0) {
      zuzorev::LogError(L"Load objects load progress. Object = %s", kObjectNames[i]);
      return 0;
    }
    zormath::Vec3f position = object.model->GetPosition3D();
    position.z -= 895.0f;
    object.model->SetPosition3D(position);
    object.loaded = 1;
  }
  // Zeroed again so the time spent loading models is not counted as the first tick's dt.
  mTimer.ZeroTimer();
  return 1;
}

void LoadProgress::PumpAndRecoverDisplay() {
  // Only a failed display correction loops. Pumped events answering true, no renderer, a device
  // not in the not-reset state, or a correction that did not fail all end the loop.
  for (int tries = 1;; ++tries) {
    if (!mHost || mHost->PumpEvents() || !mRender) return;
    if (mRender->TestCooperativeLevel() != zuzorev::kDeviceNotReset) return;
    if (mHost->CorrectTurnedDisplay(L"LoadProgres") != LoadScreenHost::DisplayCorrection::Failed) return;
    // The load goes on without the display after a while, or at once when
    // the player asked to leave.
    if (tries >= kMaxDisplayRecoveryTries || gExitRequest != kExitNone) {
      zuzorev::LogWarning(L"LoadProgres. Display not corrected after %i tries", tries);
      return;
    }
    sRetrySleep();
  }
}

int LoadProgress::Tick(int insideFrame) {
  ++mTickCount;
  if (gMouseCursor) {
    gMouseCursor->SetWindowsCursor(1);
    gMouseCursor->SetCursor(L"cur_def", 0);
    gMouseCursor->SetVisible(1);
    gMouseCursor->UpdatePosition();
  }
  // Events are pumped only between frames, never inside the game's own frame.
  if (insideFrame == 0) PumpAndRecoverDisplay();

  float dt = mTimer.GetElapsedTime();
  // A long stall moves the logo by at most 0.1 s.
  if (dt > 0.1f) dt = 0.1f;
  if (mTracker) mProgress = mTracker->AddPoint();
  // Progress below 0 means nothing is drawn this tick and another tick is wanted.
  if (mProgress < 0.0f) return 1;  // too soon after the last tick shown
  if (mProgress > 100.0f) mProgress = 100.0f;

  float step = dt;
  // While the device is lost the logo gets a zero step and the camera transform is left alone.
  if (mRender && mRender->IsDeviceLost())
    step = 0.0f;
  else
    Game::SetupCameraTransform();

  if (mLogo) {
    // While the logo's update answers nonzero the logo alone is drawn and the bar waits.
    if (mLogo->Update(step, insideFrame == 0 ? 1 : 0)) {
      mLogo->Render(insideFrame);
      return 1;
    }
  }
  // The first tick past the logo returns 0 and keeps the progress reached then as the bar's
  // starting point.
  if (!mLogoFinished) {
    // Without a logo (it may have failed to load) the loading picture
    // follows at once, as after a logo that has just ended.
    mLogoFinished = 1;
    mProgressAtLogoEnd = mProgress;
    return 0;
  }

  if (mMenuMusicRequest) {
    mMenuMusicRequest = 0;
    if (rovovoz::CGameSoundSystem* sound = mCore ? mCore->GetSound() : nullptr) sound->Play(L"Music_Menu", 0.0f, 0);
  }

  if (SObject& bar = mObjects[kBarObject]; bar.loaded && bar.model) {
    const float p0 = mProgressAtLogoEnd;
    float k = 0.0f;
    // The bar shows the part still to load since the logo ended: with p0 = 40 and progress 70, k =
    // 1 - 30/60 = 0.5. When p0 is at 99.99 or above, k stays 0, avoiding a division by almost
    // zero.
    if (p0 < 99.99f) k = std::clamp(1.0f - (mProgress - p0) / (100.0f - p0), 0.0f, 1.0f);
    bar.model->SetScaleX(k);
  }
  if (mProgress >= 100.0f) mDone = 1;

  if (mRender) mRender->SetTransformIdentity();
  if (gMouseCursor) gMouseCursor->Update(dt);
  if (mRender) {
    if (insideFrame == 0) {
      // Between frames Tick runs its own Clear, Begin and End, and draws only when all of them
      // succeed. Inside the game's frame it draws into the frame already begun.
      if (mRender->TestCooperativeLevel() >= 0 && mRender->Clear() >= 0 && mRender->Begin() >= 0) {
        DrawObjects(0);
        if (mHost) mHost->DrawFrameOverlay();
        mRender->End();
      }
    } else {
      DrawObjects(1);
    }
  }
  return mDone ? 0 : 1;
}

void LoadProgress::DrawObjects(int insideFrame) {
  // Between files the bar is cut to its scale; inside the game's frame the
  // upper sky is.
  const int truncated = insideFrame ? 1 : kBarObject;
  mRender->SetZEnable(1);
  for (int i = 0; i < kObjectCount; ++i) {
    if (!mObjects[i].loaded || !mObjects[i].model) continue;
    if (i == truncated)
      mObjects[i].model->RenderTruncateTexture();
    else
      mObjects[i].model->Render();
  }
  mRender->SetZEnable(0);
}

int LoadProgress::GetState() const {
  // 2 when the load was already complete as the logo ended; 1 when it is complete and the logo is
  // over; 0 while the load runs.
  if (mProgress >= 100.0f && mProgressAtLogoEnd >= 100.0f) return 2;
  if (mProgress < 100.0f) return 0;
  return mLogoFinished ? 1 : 0;
}

void LoadProgress::UpdateLogo() {
  if (mLogo) mLogo->Update(0.0f, 0);
}

void LoadProgress::SaveProgress() {
  if (mTracker) {
    mTracker->Save();
    mTracker.reset();
  }
  // 101 makes GetState see a finished load, and with the tracker gone Tick no longer overwrites
  // it.
  mProgress = 101.0f;
}

int LoadProgress::Release() {
  mHost = nullptr;
  mRender = nullptr;
  mInput = nullptr;
  for (SObject& object : mObjects) {
    if (object.model) {
      object.model->Release(1);
      delete object.model;
    }
    object.model = nullptr;
    object.loaded = 0;
  }
  mLogo.reset();
  return 1;
}
