// The game object: its globals, start-up of the engine pointers, camera,
// light and cursor, and its reaction to activation.
#include "Game.h"

#include "AppPaths.h"
#include "Engine/rovovoz/Camera.h"
#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/GameLight.h"
#include "Engine/rovovoz/MouseCursor.h"
#include "Engine/zorlog/LogHere.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "GameState.h"
#include "Interface/OptionsMenu.h"
#include "LoadProgress.h"
#include "Logic/Logic.h"
#include "Platform/Paths.h"
#include "PlayerList.h"
#include "PlayerRecord.h"

// Subsystem pointers copied from the core in Init; nothing here deletes them, only resets them to
// null.
rovovoz::CGameCore* gGameCore = nullptr;
zuzorev::CWindowSystem* gWindowSystem = nullptr;
zuzorev::CInputSystem* gInputSystem = nullptr;
zuzorev::CRenderSystem* gRenderSystem = nullptr;
rovovoz::CGameSoundSystem* gSoundSystem = nullptr;
rovovoz::CAnimModelManager* gAnimModelManager = nullptr;
rovovoz::CTextManager* gTextManager = nullptr;
zorvideo::CVideoPlayer* gVideoPlayer = nullptr;
rovovoz::CParticleStateManager* gParticleStateManager = nullptr;

// Objects Game creates itself; Init deletes any earlier one before making a new one, so calling
// Init again replaces them.
rovovoz::CCamera* gCamera = nullptr;
rovovoz::CGameLight* gGameLight = nullptr;
rovovoz::CMouseCursor* gMouseCursor = nullptr;
CLogic* gLogic = nullptr;

float gSoundVolume = 1.0f;
float gMusicVolume = 1.0f;
float gEffectVolume = 1.0f;

Game::Game() {
  gGameCore = nullptr;
  gWindowSystem = nullptr;
  gInputSystem = nullptr;
  gRenderSystem = nullptr;
  gTextManager = nullptr;
  gSoundSystem = nullptr;
  gVideoPlayer = nullptr;
  gParticleStateManager = nullptr;
  gMouseCursor = nullptr;
  gPlayerList = nullptr;
}

Game::~Game() {
  gGameCore = nullptr;
  gWindowSystem = nullptr;
  gInputSystem = nullptr;
  gRenderSystem = nullptr;
  gSoundSystem = nullptr;
  gAnimModelManager = nullptr;
  gTextManager = nullptr;
  gVideoPlayer = nullptr;
  gParticleStateManager = nullptr;
}

// Returns 1 on success and 0 on a null core or a failed cursor load; the player name is cleared
// first, even when Init fails.
int Game::Init(rovovoz::CGameCore* core) {
  gCurrentPlayer.mName.clear();
  gGameCore = core;
  if (!gGameCore) {
    zuzorev::LogError(L"Null core.");
    return 0;
  }
  gWindowSystem = core->GetWindow();
  gInputSystem = core->GetInput();
  gRenderSystem = core->GetRender();
  gSoundSystem = core->GetSound();
  gAnimModelManager = core->GetAnimModelManager();
  gTextManager = core->GetTextManager();
  gVideoPlayer = core->GetVideoPlayer();
  gParticleStateManager = core->GetParticleStateManager();

  delete gCamera;
  gCamera = new rovovoz::CCamera(gGameCore);
  SetupCameraTransform();
  if (gRenderSystem) gRenderSystem->Set2DOrthoInfo(1024.0f, 768.0f);

  delete gGameLight;
  gGameLight = new rovovoz::CGameLight(gGameCore);
  gGameLight->Init(L"Light");
  gGameLight->SetType(3);
  gGameLight->SetDiffuse(1, 1, 1, 1);
  gGameLight->SetAmbient(0, 0, 0, 1);
  gGameLight->SetSpecular(1, 1, 1, 1);
  gGameLight->SetDirection(0, -1, 0);
  gGameLight->SetRange(1000.0f);
  gGameLight->SetAttenuation0(1.0f);
  gGameLight->SetAttenuation1(0.0f);
  gGameLight->SetAttenuation2(0.0f);
  gGameLight->Enable(1);

  if (gRenderSystem) {
    gRenderSystem->SetTransform(zuzorev::kTransformView, gCamera->GetViewMatrix());
    gRenderSystem->SetTransform(zuzorev::kTransformProjection, gCamera->GetProjectionMatrix(1));
    gRenderSystem->SetTransform(zuzorev::kTransformWorld, zormath::Mat4f::Identity());
    gRenderSystem->SetRenderState(zuzorev::kRsAmbient, 0xFEFEFEFEu);
  }

  delete gMouseCursor;
  gMouseCursor = new rovovoz::CMouseCursor(gGameCore);
  // A load result of zero or less counts as a failure, and the camera and light already made stay.
  if (gMouseCursor->Load(L"Data\\Cursors\\Cursors.xml") <= 0) {
    zuzorev::LogError(L"Load info for mouse cursor.");
    return 0;
  }
  // Centres the cursor on the back buffer; a 1280 by 720 buffer puts it at 640, 360.
  if (gRenderSystem)
    gMouseCursor->SetPosition(gRenderSystem->GetBackBufferWidth() / 2.0f, gRenderSystem->GetBackBufferHeight() / 2.0f,
                              1);

  delete gPlayerList;
  // The list is rooted at the user data folder, and Load reads what is already saved there.
  gPlayerList = new PlayerList(Platform::ToPath(gUserDataPath));
  gPlayerList->Load();

  if (gLoadProgress) gLoadProgress->Tick(0);
  // Current and next state are both set to loading, so no state change is pending at start.
  gNextGameState = gGameState = kStateLoading;
  return 1;
}

// Does nothing without a camera. The camera sits at height 1010 above the origin looking down -Y
// with +Z as up; with the far distance at 1110, the plane y = 0 lies 1010 away, inside the near
// and far range.
void Game::SetupCameraTransform() {
  if (!gCamera) return;
  gCamera->SetProjectionType(0);
  gCamera->SetFovX(1024.0f);
  gCamera->SetFovY(768.0f);
  if (gRenderSystem) gCamera->SetWideKoef(gRenderSystem->GetWideKoefX(), gRenderSystem->GetWideKoefY());
  gCamera->SetFarDist(1110.0f);
  gCamera->SetNearDist(0.1f);
  gCamera->SetPosition(0.0f, 1010.0f, 0.0f);
  gCamera->SetDirection(zormath::Vec3f(0.0f, -1.0f, 0.0f), zormath::Vec3f(0.0f, 0.0f, 1.0f));
  // An update with zero elapsed time computes the matrices before they are read below.
  gCamera->Update(0.0f, nullptr);
  if (gRenderSystem) {
    gRenderSystem->SetTransform(zuzorev::kTransformView, gCamera->GetViewMatrix());
    gRenderSystem->SetTransform(zuzorev::kTransformProjection, gCamera->GetProjectionMatrix(1));
  }
}

void Game::Activate() {
  // The wide factors are read afresh, so a window change made while inactive reaches the camera.
  SetupCameraTransform();
  if (gGameState == kStateOptions && gOptionsMenu) gOptionsMenu->RefreshVideoControls();
}

void Game::Deactivate() {
  // A change requested in the last frame is applied before the pause.
  if (gGameState == kStateInGame && gLogic) ChangeState();
}

// Only sets the flag; nothing in this function acts on it.
void Game::RequestExit() { gExitRequest = 1; }
