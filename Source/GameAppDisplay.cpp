// Display modes: the "Video" settings, the choice of the start mode, and the
// display correction after activation or a turned desktop.
#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/zorlog/LogHere.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Game.h"
#include "GameApp.h"
#include "Ini.h"
#include "Platform/ProfileFile.h"
#include "PlayerList.h"
#include "PlayerRecord.h"
#include "VideoSettings.h"

namespace {

// Ini::GetPath fills the local string and its result is returned as the settings file path.
std::wstring IniPath() {
  std::wstring path;
  return Ini::GetPath(path);
}

}  // namespace

// mVideoConfigRead makes the unread-lines warning appear once, and it is what permits
// SaveVideoConfig to write.
void GameApp::ReadVideoConfig() {
  const std::wstring path = IniPath();
  // Lines the settings reads pass over leave their values at the defaults:
  // said once, when the settings are first read.
  if (const int unread = Platform::CountProfileLinesNotRead(path); unread > 0 && !mVideoConfigRead)
    zuzorev::LogWarning(L"Settings file %s: %i lines not read; their settings keep the defaults.",
                        path.c_str(), unread);
  ReadVideoSettings(path, gVideoSettings);
  mVideoConfigRead = true;
}

void GameApp::SaveVideoConfig() {
  // Until the file has been read, nothing is written, so these settings never overwrite the file
  // before they have been loaded from it.
  if (!mVideoConfigRead) return;
  WriteVideoSettings(IniPath(), gVideoSettings);
}

// ChooseDisplayMode picks from gDisplayModes for the current settings and sets gDisplayModeIndex.
// Its result becomes 1 or 0.
int GameApp::SelectBestMode() { return ChooseDisplayMode(gDisplayModes, gVideoSettings, gDisplayModeIndex) ? 1 : 0; }

// The search asks for 32-bit X8R8G8B8 modes of at least 800 x 600, allows windowed modes and any
// refresh rate, sorts the list, and follows the ini's full-screen choice.
int GameApp::FindStartMode() {
  zuzorev::SFindModeParams params;
  params.Windowed = 1;
  params.AnyRate = 1;
  params.Format = zuzorev::kFormatX8R8G8B8;
  params.PushFormat(zuzorev::kFormatX8R8G8B8);
  params.ColorDepth = 32;
  params.MinWidth = 800;
  params.MinHeight = 600;
  params.SortModes = 1;
  params.FullScreen = gVideoSettings.FullScreen;
  if (!mRenderSys || mRenderSys->FindMode(params, gDisplayModes) < 0) {
    zuzorev::LogError(L"Find mode.");
    return 0;
  }
  zuzorev::LogInfo(L"FindMode. OK.");
  // The first attempt uses the size read from the ini. If it fails, the size falls back to 800 x
  // 600. When that works, the fallback is written to the ini so the next start asks for it
  // directly.
  if (!SelectBestMode()) {
    zuzorev::LogError(L"Find best mode 1024 x 768.");
    gVideoSettings.Width = 800;
    gVideoSettings.Height = 600;
    if (!SelectBestMode()) {
      zuzorev::LogError(L"Find best mode 800 x 600.");
      return 0;
    }
    const std::wstring path = IniPath();
    Ini::SetInt(path, L"Video", L"Width", 800);
    Ini::SetInt(path, L"Video", L"Height", 600);
  }
  zuzorev::LogInfo(L"FindBestMode. OK.");
  return 1;
}

LoadScreenHost::DisplayCorrection GameApp::CorrectTurnedDisplay(const wchar_t* caller) {
  int width = 0, height = 0;
  ReadDesktopSize(width, height);
  zuzorev::LogInfo(L"%s. w = %i h = %i wb = %i hb = %i", caller, width, height, mDesktopWidth, mDesktopHeight);
  // The display counts as turned only when the orientation flips. For example, with a stored 1920
  // x 1080 and a reading of 1080 x 1920, width < height while the stored width > stored height. A
  // square reading never counts as turned.
  const bool turned = (width < height && mDesktopWidth > mDesktopHeight) ||
                      (width > height && mDesktopWidth < mDesktopHeight);
  if (!turned) return DisplayCorrection::NotTurned;
  zuzorev::LogInfo(L"%s. Correct display", caller);
  // Swapping stores 1080 x 1920 in the example, and then the window re-reads the desktop.
  SetDesktopSize(mDesktopHeight, mDesktopWidth);
  if (mWindowSys) mWindowSys->UpdateSizeDesktop(1);
  if (CorrectDisplay()) return DisplayCorrection::Corrected;
  // When the correction fails, the second swap puts the stored size back to what it was.
  SetDesktopSize(mDesktopHeight, mDesktopWidth);
  if (mWindowSys) mWindowSys->UpdateSizeDesktop(1);
  return DisplayCorrection::Failed;
}

void GameApp::DrawFrameOverlay() {
  if (gWideBack) gWideBack->Render();
}

// This returns 0 only when a window or render ReInit fails. With no render system, there is
// nothing to correct.
int GameApp::CorrectDisplay() {
  zuzorev::LogInfo(L"Begin Correct Display setings");
  zuzorev::LogInfo(L"Beginn correct. w = %i h = %i", mDesktopWidth, mDesktopHeight);
  if (!mRenderSys) return 1;

  bool full = false;
  if (mRenderSys->IsFullScreen()) {
    const int w = mRenderSys->GetBackBufferWidth(), h = mRenderSys->GetBackBufferHeight();
    const bool desktopWide = mDesktopWidth > mDesktopHeight;
    // In full screen, a back buffer whose orientation disagrees with the desktop needs a full
    // ReInit. For example, a 1024 x 768 buffer on a 1080 x 1920 desktop gives w > h while the
    // desktop is not wide.
    full = (desktopWide && w < h) || (!desktopWide && w > h);
  } else {
    const auto& modes = gDisplayModes.Modes;
    // A mode index outside the list cannot be looked at: nothing to correct.
    if (gDisplayModeIndex >= 0 && static_cast<size_t>(gDisplayModeIndex) < modes.size() && mWindowSys) {
      const zuzorev::SDisplayMode& mode = modes[static_cast<size_t>(gDisplayModeIndex)];
      // In a window, a full ReInit is needed when the window system judges the chosen mode to fill
      // the screen.
      full = mWindowSys->IsModeFullScreen(mode.Width, mode.Height) != 0;
    }
  }

  if (full) {
    zuzorev::LogInfo(L"Correct Display setings all");
    if (!mWindowSys ||
        mWindowSys->ReInit(gVideoSettings.Width, gVideoSettings.Height, gVideoSettings.FullScreen, nullptr) < 0) {
      zuzorev::LogError(L"Pause. mWindowSys ReInit.");
      return 0;
    }
    // The window goes first because the render ReInit takes its new handle.
    if (mRenderSys->ReInit(mWindowSys->GetHWND(), gVideoSettings, 1) < 0) {
      zuzorev::LogError(L"Pause. mRenderSys ReInit.");
      return 0;
    }
    rovovoz::CalculateInterfaceKoef(mGameCore);
    SaveVideoConfig();
    // With a game running, its logic and forms are re-initialised, and the new size, full-screen
    // and wide values go into the current player's record.
    if (mGame) {
      mGame->ReInitLogic();
      Game::SetupCameraTransform();
      gCurrentPlayer.mHeight = static_cast<uint32_t>(gVideoSettings.Height);
      gCurrentPlayer.mWidth = static_cast<uint32_t>(gVideoSettings.Width);
      gCurrentPlayer.mFullScreen = static_cast<uint32_t>(gVideoSettings.FullScreen);
      gCurrentPlayer.mWide = static_cast<uint32_t>(gVideoSettings.Wide);
      if (gPlayerList) gPlayerList->SavePlayer(gCurrentPlayer);
      SaveVideoConfig();
    }
    zuzorev::LogInfo(L"End Correct Display setings");
    return 1;
  }

  if (gVideoSettings.Wide != 0) {
    zuzorev::LogInfo(L"Correct Display wide");
    // The wide flag is dropped when ReWide succeeds but the render system is not in wide mode. The
    // flag is written to the ini either way.
    if (mRenderSys->ReWide(gVideoSettings) >= 0 && !mRenderSys->IsWideMode()) gVideoSettings.Wide = 0;
    Ini::SetInt(IniPath(), L"Video", L"Wide", gVideoSettings.Wide);
  }
  zuzorev::LogInfo(L"End Correct Display setings");
  return 1;
}
