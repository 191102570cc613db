// The application object: construction, engine start-up in its fixed
// order, and the release paths.
#include "GameApp.h"

#include "AppConfig.h"
#include "AppPaths.h"
#include "Engine/rovovoz/Core.h"
#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/GameSoundSystem.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/rovovoz/TextManager.h"
#include "Engine/zorfile/FileSystem.h"
#include "Engine/zorlog/LogHere.h"
#include "Engine/zorvideo/VideoPlayer.h"
#include "Engine/zuzorev/InputSystem.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "FramePacer.h"
#include "Game.h"
#include "LoadProgress.h"
#include "Platform/Paths.h"
#include "Logo.h"
#include "VideoSettings.h"

// The window procedure reaches the application only through this pointer. While it is null,
// WndProc passes every message to the default handler.
GameApp* gGameApp = nullptr;
int gDesktopWidth = 0;
int gDesktopHeight = 0;
// InitRender loads this model and DrawFrameOverlay draws it. Both release paths delete it, and a
// repeated InitRender replaces it. It stays null when the model fails to load.
rovovoz::CStaticObject3D* gWideBack = nullptr;
// This flag is 1 from PrepareProgram until InitGame succeeds in GameMain. While it is set, WndProc
// ignores close requests and NC paints, and Activate records state changes without acting on them.
int gAppStarting = 0;
// CloseSequence turns this flag to 1. Until then, WndProc answers WM_CLOSE by asking the game to
// exit. After that, WM_CLOSE goes to the default handler, which destroys the window.
int gCloseAllowed = 0;
std::wstring gWindowTitleFallback;

GameApp::GameApp() {
  zuzorev::LogInfo(L"GameApp Constructor");
  mGame = new Game();
  zuzorev::LogInfo(L"New Game Ok.");
  mGameCore = new rovovoz::CGameCore();
  zuzorev::LogInfo(L"New Core Ok.");
  // mActive and mAppliedActive both start at 1. An early activation message therefore finds no
  // change and calls neither OnActivate nor OnDeactivate.
  mActive = 1;
  mMinimized = 0;
  mAppliedActive = 1;
  // The window is borrowed only so that ReadDesktopSize can measure the desktop.
  mWindowSys = mGameCore->GetWindow();
  int width = 0, height = 0;
  ReadDesktopSize(width, height);
  // The pointer is cleared again after the read. Init fetches the window together with the other
  // systems.
  mWindowSys = nullptr;
  SetDesktopSize(width, height);
  // The pacer targets 60 frames a second.
  gFramePacer.SetRate(60);
}

GameApp::~GameApp() {
  // Release runs first, and the pacer stops only after everything else is gone.
  Release();
  gFramePacer.Stop();
}

void GameApp::SetDesktopSize(int width, int height) {
  // The chained assignments keep the member copy and the global copy of the desktop size equal.
  mDesktopWidth = gDesktopWidth = width;
  mDesktopHeight = gDesktopHeight = height;
}

void GameApp::ReadDesktopSize(int& width, int& height) const {
  // A window already fetched is preferred. Before Init, it falls back to asking the core directly.
  zuzorev::CWindowSystem* window = mWindowSys ? mWindowSys : (mGameCore ? mGameCore->GetWindow() : nullptr);
  // With no window, the caller gets 0 x 0 rather than stale values.
  width = height = 0;
  if (!window) return;
  window->UpdateSizeDesktop(0);
  width = window->GetDesktopWidth();
  height = window->GetDesktopHeight();
}

int GameApp::Init(const std::wstring& iniFileName) {
  zuzorev::LogInfo(L"Init. Beg");
  mWindowSys = mGameCore->GetWindow();
  mInputSys = mGameCore->GetInput();
  mRenderSys = mGameCore->GetRender();
  mSoundSys = mGameCore->GetSound();
  mTextManager = mGameCore->GetTextManager();
  mFileSystem = mGameCore->GetFileSystem();
  mVideoPlayer = mGameCore->GetVideoPlayer();

  // The install folder is set before the configuration is applied to the file system, so that the
  // configuration works relative to that folder.
  if (mFileSystem && !gInstallPath.empty()) mFileSystem->SetInstallFolder(Platform::ToPath(gInstallPath));
  if (!gAppConfig.ApplyToFileSystem(mFileSystem)) {
    zuzorev::LogError(L"Init FileSystem from ConfigApp.");
    return 0;
  }
  gIniFileName = iniFileName;

  zuzorev::LogInfo(L"Read info for ini. Beg");
  ReadVideoConfig();
  zuzorev::LogInfo(L"Read info for ini. OK.");
  // FindStartMode needs mRenderSys from above and the width, height and full-screen values just
  // read from the ini.
  if (!FindStartMode()) return 0;

  // The || chain stops at the first failure. The text manager comes first because InitWindow takes
  // its title from it. The window comes before render and input because both take its handle.
  if (!InitTextManager() || !InitWindow() || !InitRender() || !InitInput() || !InitSound() || !InitVideo()) return 0;
  zuzorev::LogInfo(L"Init all global. OK.");
  mRenderSys->SetZEnable(0);

  // A logo left by an earlier Init is deleted before the new one is made.
  delete mLogo;
  mLogo = new Logo(gAppConfig.mLogoTimePlus, gAppConfig.mLogoTimeVisible, gAppConfig.mLogoTimeMinus,
                   gAppConfig.mLogoSkip);
  // The logo is optional: when it does not load, it is dropped and Init carries on without it.
  if (!mLogo->Load(L"DataLoc\\Logo", mRenderSys, mInputSys)) {
    delete mLogo;
    mLogo = nullptr;
  }
  zuzorev::LogInfo(L"Init. OK.");

  delete gLoadProgress;
  gLoadProgress = new LoadProgress();
  if (!gLoadProgress->Load(mGameCore, this)) {
    zuzorev::LogError(L"Init load progress");
    return 0;
  }
  gLoadProgress->SetLogo(mLogo);
  // mLogo is cleared after the logo is handed to the load screen, so neither Release nor a later
  // Init deletes it through this pointer.
  mLogo = nullptr;
  zuzorev::LogInfo(L"Init Load Progress. OK.");
  gDisplayRequest = kDisplayNone;
  return 1;
}

int GameApp::InitTextManager() {
  // Having no text manager counts as success.
  if (!mTextManager) return 1;
  // Texts from an earlier load are dropped before the configuration's texts are loaded.
  mTextManager->Release();
  if (!gAppConfig.LoadTexts(mTextManager)) {
    zuzorev::LogError(L"Init TextManager from ConfigApp");
    return 0;
  }
  return 1;
}

int GameApp::InitRender() {
  if (mRenderSys->Init(mWindowSys->GetHWND(), gVideoSettings) < 0) {
    zuzorev::LogError(L"Init render.");
    return 0;
  }
  // SaveVideoConfig writes nothing unless ReadVideoConfig has run, which Init guarantees before
  // this point.
  SaveVideoConfig();
  mRenderSys->GetVertexBufferManager()->SetSaveDirectory(gUserDataPath);
  mRenderSys->GetTextureManager()->SetSaveDirectory(gUserDataPath);
  if (mRenderSys->GetRenderSetingsManager()->LoadSetingsFromXml(L"BaseSetings.xml", 1) < 0) {
    zuzorev::LogError(L"Init render setings.");
    return 0;
  }
  rovovoz::CalculateInterfaceKoef(mGameCore);
  if (!gAppConfig.ApplyRenderSettings(mRenderSys)) {
    zuzorev::LogError(L"Init RenderSystem from ConfigApp");
    return 0;
  }
  mRenderSys->AddInfoBuffer(0, zuzorev::kFvfXyzDiffuseTex1, 1048576, 1);
  mRenderSys->AddInfoBuffer(0, zuzorev::kFvfXyzTex1, 262160, 1);
  mRenderSys->AddInfoBuffer(0, zuzorev::kFvfXyzNormal, 1048576, 1);
  mRenderSys->AddInfoBuffer(0, zuzorev::kFvfTex1, 640000, 1);

  // The wide back model is optional. A load result of 0 or less is logged, the pointer is left
  // null, and InitRender still returns 1.
  delete gWideBack;
  gWideBack = new rovovoz::CStaticObject3D(mGameCore);
  if (gWideBack->LoadModel(L"obrezka_screen.zorm", static_cast<const wchar_t*>(nullptr), 15, 0) <= 0) {
    zuzorev::LogError(L"Load Wide Back model.");
    delete gWideBack;
    gWideBack = nullptr;
  } else {
    gWideBack->SetPosition3D(0.0f, 490.0f, 0.0f);
  }
  zuzorev::LogInfo(L"Init render [OK].");
  return 1;
}

int GameApp::InitInput() {
  if (mInputSys->Init(mWindowSys->GetHWND()) < 0) {
    zuzorev::LogError(L"Init input.");
    return 0;
  }
  // Input is acquired straight after it is initialised. Both release paths un-acquire it in
  // SaveConfigAndReleaseLoadProgress.
  if (mInputSys->Acquire() < 0) {
    zuzorev::LogError(L"Acquire input.");
    return 0;
  }
  zuzorev::LogInfo(L"Init input [OK].");
  return 1;
}

int GameApp::InitSound() {
  if (mSoundSys) {
    // A failed sound start is only logged. The volumes are still set, and InitSound always returns
    // 1.
    if (mSoundSys->Init(4) == 0) zuzorev::LogError(L"Init sound.");
    // Every sound type starts at full volume.
    for (int type = 0; type < rovovoz::kSoundTypeCount; ++type) mSoundSys->SetTypeVolume(type, 1.0f);
  }
  zuzorev::LogInfo(L"Init sound [OK].");
  return 1;
}

int GameApp::InitVideo() {
  // The video player gets the core's sound, or null when there is no core.
  if (mVideoPlayer) mVideoPlayer->Init(mGameCore->GetCore() ? mGameCore->GetCore()->GetSound() : nullptr);
  zuzorev::LogInfo(L"Init video [OK].");
  return 1;
}

int GameApp::InitGame() {
  if (mInputSys) mInputSys->Update();
  // The game is made again here if ReleaseNoWindow has already deleted it.
  if (!mGame) mGame = new Game();
  if (!mGame->Init(mGameCore)) {
    zuzorev::LogError(L"Init game.");
    return 0;
  }
  zuzorev::LogInfo(L"Game init [OK].");
  // The timer is zeroed so that the first frame's time does not include the loading time.
  mFrameTimer.ZeroTimer();
  return 1;
}

// The game is released but not deleted. Release, run by the destructor, deletes it.
void GameApp::ReleaseGame() {
  if (!mGame) return;
  zuzorev::LogInfo(L"Game Release Beg.");
  mGame->Release();
  zuzorev::LogInfo(L"Game Release OK.");
}

// Both release paths store the video settings and drop the loading screen
// before the engine systems go.
void GameApp::SaveConfigAndReleaseLoadProgress() {
  SaveVideoConfig();
  zuzorev::LogInfo(L"SetConfig OK.");
  if (mInputSys) mInputSys->UnAcquire();
  if (gLoadProgress) {
    gLoadProgress->Release();
    delete gLoadProgress;
    gLoadProgress = nullptr;
  }
  zuzorev::LogInfo(L"LoadProgress Release OK.");
}

void GameApp::ReleaseNoWindow() {
  zuzorev::LogInfo(L"Release No Window Beg.");
  // This runs only once the window reports itself deleted. WM_DESTROY calls it.
  if (!mWindowSys || !mWindowSys->IsDelete()) return;
  if (mGame) {
    mGame->Release();
    delete mGame;
    mGame = nullptr;
  }
  zuzorev::LogInfo(L"Game Release OK.");
  delete gWideBack;
  gWideBack = nullptr;
  // Settings are saved, and the input un-acquired, before the input, render and sound systems are
  // released.
  SaveConfigAndReleaseLoadProgress();
  if (mInputSys) mInputSys->Release();
  mInputSys = nullptr;
  if (mRenderSys) mRenderSys->AddLogInfoForBuffers();
  zuzorev::LogInfo(L"InputSys Release OK.");
  if (mRenderSys) mRenderSys->Release();
  mRenderSys = nullptr;
  zuzorev::LogInfo(L"RenderSys Release OK.");
  if (mSoundSys) mSoundSys->Release();
  mSoundSys = nullptr;
  zuzorev::LogInfo(L"SoundSys Release OK.");
  // The window is destroyed only after render and sound, which use its handle.
  mWindowSys->DestroyWnd();
  zuzorev::LogInfo(L"WindowSys Release OK.");
  if (mTextManager) mTextManager->Release();
  mTextManager = nullptr;
  zuzorev::LogInfo(L"TextManager Release OK.");
  if (mFileSystem) mFileSystem->Release();
  mFileSystem = nullptr;
  zuzorev::LogInfo(L"FileSystem Release OK.");
}

void GameApp::Release() {
  zuzorev::LogInfo(L"App Release Beg.");
  delete mGame;
  mGame = nullptr;
  zuzorev::LogInfo(L"Game Release OK.");
  delete mLogo;
  mLogo = nullptr;
  // This must run before mInputSys is cleared below, because it un-acquires the input through that
  // pointer.
  SaveConfigAndReleaseLoadProgress();
  delete gWideBack;
  gWideBack = nullptr;
  zuzorev::LogInfo(L"WideBack Release OK.");
  if (mRenderSys) mRenderSys->AddLogInfoForBuffers();
  zuzorev::LogInfo(L"AddLogInfoForBuffers OK.");
  // Only the pointers are cleared here. Unlike ReleaseNoWindow, this method does not call Release
  // on the systems.
  mWindowSys = nullptr;
  mInputSys = nullptr;
  mRenderSys = nullptr;
  mSoundSys = nullptr;
  mTextManager = nullptr;
  mFileSystem = nullptr;
  mVideoPlayer = nullptr;
  // The single-instance hold is given up before the core is deleted.
  mInstance.Release();
  if (mGameCore) {
    delete mGameCore;
    mGameCore = nullptr;
    zuzorev::LogInfo(L"GameCore Release OK.");
  }
}
