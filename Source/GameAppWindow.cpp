// The application's window: one instance at a time, the window procedure,
// activation and deactivation.
#include <SDL2/SDL.h>

#include "AppPaths.h"
#include "Engine/rovovoz/GameSoundSystem.h"
#include "Engine/rovovoz/TextManager.h"
#include "Engine/zorlog/LogHere.h"
#include "Engine/zorvideo/VideoPlayer.h"
#include "Engine/zuzorev/InputSystem.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Game.h"
#include "GameApp.h"
#include "Platform/Paths.h"
#include "VideoSettings.h"

int GameApp::InitWindow() {
  std::wstring title;
  // The title comes from the texts; when the text is empty or there is no text manager, the
  // fallback set by PrepareProgram is used.
  if (mTextManager) title = mTextManager->GetText(L"window_app_name_CE");
  if (title.empty()) title = gWindowTitleFallback;

  // Another game already runs for this player folder: it raises its window
  // and this start ends quietly.
  const std::filesystem::path folder = Platform::ToPath(gUserDataPath);
  // The hold is kept per player folder. Poke asks the holder to raise its window, and then Init
  // fails.
  if (!mInstance.Acquire(folder)) {
    SingleInstance::Poke(folder);
    return 0;
  }

  mWindowSys->UpdateSizeDesktop(0);
  if (mWindowSys->Init(title, title, 101, gVideoSettings.Width, gVideoSettings.Height, gVideoSettings.FullScreen,
                       &GameApp::WndProc, nullptr) < 0) {
    zuzorev::LogError(L"Init window.");
    return 0;
  }
  // The cursor stays hidden until CloseSequence shows it again.
  mWindowSys->ShowCursor(0);
  zuzorev::LogInfo(L"Init window [OK].");
  return 1;
}

bool GameApp::ServeInstanceRequests() {
  // This returns true only when a raise request was waiting and was taken.
  if (!mInstance.TakeRaiseRequest()) return false;
  if (mWindowSys) BringToFront(mWindowSys->GetHWND(), 1);
  return true;
}

bool GameApp::PumpEvents() {
  int result = zuzorev::kPeekNothing;
  if (mWindowSys) {
    // Handled messages are drained until none is left or a quit arrives. Only a quit makes
    // PumpEvents return true.
    while ((result = mWindowSys->PeekMessageWindow()) == zuzorev::kPeekHandled) {
    }
  }
  ServeInstanceRequests();
  return result == zuzorev::kPeekQuit;
}

bool GameApp::BringToFront(zuzorev::WindowHandle window, int restore) {
  SDL_Window* sdl = window ? window->GetSDLWindow() : nullptr;
  if (!sdl) return false;
  const Uint32 flags = SDL_GetWindowFlags(sdl);
  // With restore at 0, a minimised window counts as success and is neither restored nor raised.
  if ((flags & SDL_WINDOW_MINIMIZED) && (flags & SDL_WINDOW_SHOWN)) {
    if (!restore) return true;
    SDL_RestoreWindow(sdl);
  }
  if (SDL_GetWindowFlags(sdl) & SDL_WINDOW_INPUT_FOCUS) return true;
  SDL_RaiseWindow(sdl);
  // The result is whether the window holds input focus after the raise.
  return (SDL_GetWindowFlags(sdl) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

intptr_t GameApp::WndProc(zuzorev::WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  GameApp* app = gGameApp;
  if (app) {
    switch (message) {
      case zuzorev::WM_DESTROY:
        // After the release, WM_DESTROY still falls through to the default handler.
        app->ReleaseNoWindow();
        break;
      case zuzorev::WM_SIZE:
        // A minimise sets mMinimized. Any other size message clears it, and then Activate checks
        // for a change.
        app->mMinimized = wParam == zuzorev::SIZE_MINIMIZED ? 1 : 0;
        app->Activate();
        return 0;
      case zuzorev::WM_CLOSE:
        // During start-up, close requests are swallowed. After that, until CloseSequence, a close
        // only asks the game to exit.
        if (gAppStarting) return 0;
        if (!gCloseAllowed) {
          Game::RequestExit();
          return 0;
        }
        break;
      case zuzorev::WM_SETTINGCHANGE:
        // While inactive, a settings change re-reads the desktop size into the window, the render
        // system and the stored size.
        if (!app->IsActive()) {
          if (app->mWindowSys) app->mWindowSys->UpdateSizeDesktop(0);
          if (app->mRenderSys) app->mRenderSys->UpdateSizeDesktop();
          int width = 0, height = 0;
          app->ReadDesktopSize(width, height);
          app->SetDesktopSize(width, height);
        }
        return 0;
      case zuzorev::WM_ACTIVATEAPP:
        app->mActive = wParam != 0 ? 1 : 0;
        app->Activate();
        return 0;
      case zuzorev::WM_NCPAINT:
        // While inactive, NC paints redraw a frame, except during start-up and once closing is
        // allowed.
        if (!gAppStarting && !app->IsActive() && !gCloseAllowed) app->RenderGame(0.0f);
        return 0;
      default:
        break;
    }
  }
  return zuzorev::DefWindowProcW(window, message, wParam, lParam);
}

void GameApp::Activate() {
  const int active = IsActive();
  // Outside start-up, every call clears the input state, even when the active state has not
  // changed.
  if (!gAppStarting && mInputSys) mInputSys->ClearAllState();
  if (active == mAppliedActive) return;
  mAppliedActive = active;
  // During start-up, the new state is recorded but neither handler runs, so a later change is
  // measured from it.
  if (gAppStarting) return;
  zuzorev::LogInfo(L"Activate. Active = %i", mActive);
  if (active)
    OnActivate();
  else
    OnDeactivate();
}

void GameApp::OnDeactivate() {
  if (mInputSys) mInputSys->ClearAllState();
  if (mSoundSys) mSoundSys->PauseAll();
  if (mVideoPlayer) mVideoPlayer->Frozen();
  if (mGame) mGame->Deactivate();
  // Leaving a full-screen window loses the device until the window is back.
  if (mRenderSys && mRenderSys->mFullScreen) mRenderSys->mDeviceLost = 1;
}

void GameApp::OnActivate() {
  if (mSoundSys) mSoundSys->ResumeAll();
  if (mVideoPlayer) mVideoPlayer->UnFrozen();
  // The display is corrected before the input is refreshed and the game is told it is active
  // again.
  CorrectDisplay();
  if (mInputSys) {
    mInputSys->ClearAllState();
    mInputSys->Update();
  }
  if (mGame) mGame->Activate();
}
