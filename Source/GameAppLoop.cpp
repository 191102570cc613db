// The main loop: paced turns of input, update, drawing and display changes
// until the game or the window ends it.
#include <chrono>
#include <thread>

#include "AppPaths.h"
#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/GameSoundSystem.h"
#include "Engine/zorlog/LogHere.h"
#include "Engine/zorvideo/VideoPlayer.h"
#include "Engine/zuzorev/InputSystem.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "FramePacer.h"
#include "Game.h"
#include "GameApp.h"
#include "Ini.h"
#include "InputReplay.h"
#include "VideoSettings.h"

namespace {
// Each frame's time is capped at 0.05 s. After a 0.2 s stall, the game still advances only 0.05 s.
constexpr float kMaxFrameTime = 0.05f;
constexpr int kInactiveSleepMs = 100;
// These hooks are empty unless tests set them. The turn hook runs once per loop turn, and the
// frame hook runs inside the drawing, before End.
std::function<void()> gTurnHook;
std::function<void(zuzorev::CRenderSystem&)> gFrameHook;
}  // namespace

void GameApp::SetTurnHookForTests(std::function<void()> hook) { gTurnHook = std::move(hook); }
void GameApp::SetFrameHookForTests(std::function<void(zuzorev::CRenderSystem&)> hook) { gFrameHook = std::move(hook); }

void GameApp::Run() {
  // Without a game, the start is skipped. A failed start returns before the loop and without
  // CloseSequence.
  if (mGame && !mGame->Start()) {
    zuzorev::LogError(L"Start game.");
    return;
  }
  zuzorev::LogInfo(L"Start game [OK].");
  mGameStarted = true;
  // The first BeginFrame happens before the loop, so a quit waiting at the start ends Run before
  // any turn.
  if (mWindowSys && mWindowSys->BeginFrame() == zuzorev::kPeekQuit) {
    mFrameTimer.ZeroTimer();
    return;
  }
  for (;;) {
    ServeInstanceRequests();
    if (!IsActive()) {
      // While inactive, the timer is held at zero, so the first active turn does not see the whole
      // pause as its frame time.
      mFrameTimer.ZeroTimer();
      std::this_thread::sleep_for(std::chrono::milliseconds(kInactiveSleepMs));
    } else {
      // The pacer waits before the frame time is read, so that time includes the wait.
      gFramePacer.WaitFrame();
      float dt = mFrameTimer.GetElapsedTime();
      if (dt > kMaxFrameTime) dt = kMaxFrameTime;
      if (mInputSys) mInputSys->Update();
      if (mVideoPlayer) mVideoPlayer->Update(dt);
      // Sound fades and the end of sounds played once run on frame time.
      if (mSoundSys) mSoundSys->Update(dt);
      if (!UpdateGame(dt)) {
        CloseSequence();
        return;
      }
      gDisplayResult = 0;
      // Drawing is skipped in a turn that has a display request pending. The request is carried
      // out next.
      if (gDisplayRequest == kDisplayNone && !RenderGame(dt)) {
        CloseSequence();
        return;
      }
      bool close = false;
      CarryOutDisplayRequest(close);
      if (close) {
        CloseSequence();
        return;
      }
    }
    // The hook runs after both inactive and active turns.
    if (gTurnHook) gTurnHook();
    if (!mWindowSys || mWindowSys->BeginFrame() == zuzorev::kPeekQuit) {
      mFrameTimer.ZeroTimer();
      return;
    }
  }
}

void GameApp::CarryOutDisplayRequest(bool& close) {
  const int request = gDisplayRequest;
  if (request == kDisplayReInit || request == kDisplayRestore) {
    // Restore and ReInit share one path: CarryOutReInitRequest gets the window step and the render
    // step as callbacks. A false result closes the game.
    const bool ok = CarryOutReInitRequest(
        [this]() -> int32_t {
          if (!mWindowSys) return zuzorev::kFail;
          return mWindowSys->ReInit(gVideoSettingsNew.Width, gVideoSettingsNew.Height, gVideoSettingsNew.FullScreen,
                                    nullptr);
        },
        [this]() -> int32_t {
          if (!mRenderSys) return zuzorev::kFail;
          const int32_t result = mRenderSys->ReInit(mWindowSys->GetHWND(), gVideoSettingsNew, 1);
          // Interface scaling is recomputed only after a successful render ReInit.
          if (result >= 0) rovovoz::CalculateInterfaceKoef(mGameCore);
          return result;
        });
    if (!ok) close = true;
  } else if (request == kDisplayWide) {
    // The request is cleared before the attempt, so a failing wide change is not retried every
    // turn.
    gDisplayRequest = kDisplayNone;
    if (mRenderSys && mRenderSys->ReWide(gVideoSettingsNew) >= 0) {
      std::wstring path;
      // On success, only the new wide flag is written. On failure, the current settings are saved.
      Ini::SetInt(Ini::GetPath(path), L"Video", L"Wide", gVideoSettingsNew.Wide);
    } else {
      SaveVideoConfig();
    }
  }
}

// The loop ends by failure or by the exit state: from now on a close
// request destroys the window, which releases the engine.
void GameApp::CloseSequence() {
  // Only the first call acts.
  if (gCloseAllowed) return;
  gCloseAllowed = 1;
  if (!mWindowSys) return;
  zuzorev::CWindowSystem* window = mWindowSys;
  // Sending WM_CLOSE and pumping once lets WndProc see it with gCloseAllowed already set, so it
  // reaches the default handler.
  window->SendMessageW(zuzorev::WM_CLOSE, 0, 0);
  window->PeekMessageWindow();
  // The calls repeat until ShowCursor reports a non-negative result, undoing the hiding from
  // InitWindow.
  while (window->ShowCursor(1) < 0) {
  }
}

int GameApp::UpdateGame(float dt) {
  if (!mGame) return 1;
  // While the device is lost, the game is not updated, but the loop keeps running.
  if (!mRenderSys || mRenderSys->IsDeviceLost()) return 1;
  if (mGame->Update(dt)) return 1;
  zuzorev::LogError(L"Update game.");
  return 0;
}

int GameApp::RenderGame(float) {
  if (!mRenderSys) return 1;
  const int32_t level = mRenderSys->TestCooperativeLevel();
  if (level >= 0) {
    // A failed Clear or Begin skips this frame without ending the loop.
    if (mRenderSys->Clear() < 0) return 1;
    if (mRenderSys->Begin() < 0) return 1;
    if (mGame) {
      mGame->Render();
      // Depth testing is switched off again after the game draws, matching Init, before the hook
      // and the shots draw.
      mRenderSys->SetZEnable(0);
    }
    if (gFrameHook) gFrameHook(*mRenderSys);
    if (mWindowSys) InputReplay::TakeShots(mWindowSys->GetEvents(), *mRenderSys);
    mRenderSys->End();
    return 1;
  }
  // The loop ends only on a reset-needed device whose desktop is not turned. Every other negative
  // level keeps the loop going.
  if (level != zuzorev::kDeviceNotReset) return 1;
  return CorrectTurnedDisplay(L"RenderFrame") == DisplayCorrection::NotTurned ? 0 : 1;
}
