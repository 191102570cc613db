// The screen-state machine: per-frame update and drawing by the current
// state, the state change with its leave and entry actions, the display
// steps that follow a change of mode, and the cheat keys.
#include "GameState.h"

#include <algorithm>

#include "AppConfig.h"
#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/GameSoundSystem.h"
#include "Engine/rovovoz/MouseCursor.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/rovovoz/Camera.h"
#include "Engine/zorlog/LogHere.h"
#include "Engine/zuzorev/InputSystem.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Game.h"
#include "GameApp.h"
#include "Ini.h"
#include "Interface/CreditsMenu.h"
#include "Interface/EscMenu.h"
#include "Interface/ExitMenu.h"
#include "Interface/ExtrasMenu.h"
#include "Interface/MainMenu.h"
#include "Interface/OptionsMenu.h"
#include "Interface/SaveOptionsMenu.h"
#include "Interface/SelectDifficulty.h"
#include "Interface/UserDeleteMenu.h"
#include "Interface/UserExistMenu.h"
#include "Interface/UserMenu.h"
#include "Interface/UserNameMenu.h"
#include "Interface/UserNameMenuMnogo.h"
#include "LoadProgress.h"
#include "Logic/Logic.h"
#include "PlayerList.h"
#include "PlayerRecord.h"
#include "VideoSettings.h"

namespace {

// Null forms are skipped. Every form is updated with the shared cursor.
void UpdateForm(rovovoz::CBaseObject* form, float t) {
  if (form) form->Update(t, gMouseCursor);
}

void RenderForm(rovovoz::CBaseObject* form) {
  if (form) form->Render();
}

// No name check is made here: callers make it where it matters.
void SavePlayer() {
  if (gPlayerList) gPlayerList->SavePlayer(gCurrentPlayer);
}

// The states in which the story is on screen behind a menu.
bool IsGameBehind(int state) {
  // Options and credits count only when gOptionsReturnState shows they were opened from the pause
  // menu.
  return state == kStateInGame || state == kStatePauseMenu ||
         ((state == kStateOptions || state == kStateCredits) && gOptionsReturnState == kStatePauseMenu);
}

// Copies the mode's four display fields into the player record as unsigned values.
void StoreDisplayInPlayer(const zuzorev::SDevInitParams& settings) {
  gCurrentPlayer.mHeight = static_cast<uint32_t>(settings.Height);
  gCurrentPlayer.mFullScreen = static_cast<uint32_t>(settings.FullScreen);
  gCurrentPlayer.mWidth = static_cast<uint32_t>(settings.Width);
  gCurrentPlayer.mWide = static_cast<uint32_t>(settings.Wide);
}

std::wstring IniPath() {
  std::wstring path;
  return Ini::GetPath(path);
}

}  // namespace

// gGameState is the state in force. Other code writes gNextGameState, and ChangeState at the end
// of Render makes the switch.
int gGameState = kStateLoading;
int gNextGameState = kStateLoading;
int gPendingGameState = kStateMainMenu;
// The state options, credits and the display steps go back to. kStatePauseMenu means the game is
// behind them.
int gOptionsReturnState = kStateMainMenu;
// The state that was in force when the exit dialog opened. Update and OnExitDialogClosed read it.
int gExitReturnState = kStateMainMenu;
// A pending exit request. Update consumes it in the next frame and always resets it to kExitNone.
int gExitRequest = kExitNone;
// While this is nonzero, Update runs only the exit dialog and the scene behind it, and Render
// holds back ChangeState.
int gExitMenuShown = 0;
// Multiplies every frame's dt. Only the cheat keys change it.
float gGameSpeed = 1.0f;

// Returns false once the state is kStateExit. That covers an exit set by a closed window, by the
// exit dialog, or by a failed display restore.
bool Game::Update(float dt) {
  if (gMouseCursor) {
    gMouseCursor->SetWindowsCursor(static_cast<int>(gCurrentPlayer.mGameCursor));
    gMouseCursor->SetCursor(L"cur_def", 0);
    gMouseCursor->SetVisible(1);
    gMouseCursor->UpdatePosition();
  }
  const float t = dt * gGameSpeed;

  if (gExitRequest != kExitNone) {
    // While the dialog is already up, any new request is dropped.
    if (gExitMenuShown) {
      gExitRequest = kExitNone;
    } else if (gExitRequest == kExitFromMenu) {
      gExitMenuShown = 1;
      if (gExitMenu) gExitMenu->Open();
      gExitReturnState = gGameState;
      gExitRequest = kExitNone;
    } else if (gExitRequest == kExitWindowClosed) {
      // Unlike the menu request, a closed window skips the dialog and leaves at once, saving first
      // when a named player exists.
      gNextGameState = kStateExit;
      if (gPlayerList && !gCurrentPlayer.mName.empty()) {
        if (IsGameBehind(gExitReturnState) && gLogic) gLogic->SaveCurrentStepName(0);
        if ((gGameState == kStateInGame || gGameState == kStatePauseMenu) && gLogic) gLogic->SaveCurrentStepName(0);
        SavePlayer();
      }
      gExitRequest = kExitNone;
    }
  }

  // The state's own update and the cheat keys wait while the dialog is up. Only the title scene or
  // the episode behind it keeps moving.
  if (gExitMenuShown) {
    UpdateForm(gExitMenu, t);
    const int s = gGameState;
    if (s == kStateMainMenu || s == kStateUserMenu || s == kStateUserName || s == kStateUserNameFromPlay ||
        s == kStateUserDelete || s == kStateUserExists || s == kStateUserNameNoPlayer ||
        ((s == kStateOptions || s == kStateCredits) && gOptionsReturnState == kStateMainMenu))
      UpdateTitleScene(t);
    if (IsGameBehind(s) && gLogic) gLogic->UpdateEpisod(t);
    // gExitMenuShown turning zero during this update means the dialog closed in this frame. The
    // closing actions therefore run once, and the branch is not entered again.
    if (!gExitMenuShown) OnExitDialogClosed(gExitReturnState);
    if (gMouseCursor) gMouseCursor->Update(t);
    return gGameState != kStateExit;
  }

  // Read after t is computed, so a speed change takes effect from the next frame.
  CheckCheatKeys();
  if (gGameState == kStateExit) return false;
  UpdateState(t);
  if (gMouseCursor) gMouseCursor->Update(t);
  return gGameState != kStateExit;
}

// The exit dialog closed during this update: back to the game it was opened
// over, or, when the player chose to leave, store the step and save.
void Game::OnExitDialogClosed(int returnState) {
  // The game is resumed only when the dialog opened over the game itself, not over the pause menu.
  if (returnState == kStateInGame && gLogic) gLogic->ResumeCurrent();
  // A pending kStateExit means the player chose to leave. The step and the player are saved only
  // for a named player.
  if (gNextGameState == kStateExit && !gCurrentPlayer.mName.empty()) {
    if (IsGameBehind(returnState) && gLogic) gLogic->SaveCurrentStepName(0);
    SavePlayer();
  }
}

void Game::UpdateTitleScene(float t) {
  if (gMainMenu) gMainMenu->UpdateScene(t, gMouseCursor);
}

bool Game::ReturnsToGame() const { return gOptionsReturnState == kStatePauseMenu; }

// Menu states over the title keep its scene moving behind the form. Options, credits and keep-mode
// do so only when they were not opened from the game.
void Game::UpdateState(float t) {
  switch (gGameState) {
    case kStateMainMenu:
      UpdateTitleScene(t);
      UpdateForm(gMainMenu, t);
      break;
    case kStateOptions:
      if (!ReturnsToGame()) UpdateTitleScene(t);
      UpdateForm(gOptionsMenu, t);
      break;
    case kStateCredits:
      if (!ReturnsToGame()) UpdateTitleScene(t);
      UpdateForm(gCreditsMenu, t);
      break;
    case kStateUserMenu:
      UpdateTitleScene(t);
      UpdateForm(gUserMenu, t);
      break;
    case kStateUserName:
    case kStateUserNameFromPlay:
    case kStateUserNameNoPlayer:
      UpdateTitleScene(t);
      UpdateForm(gUserNameMenu, t);
      break;
    case kStateInGame: {
      // A visible difficulty menu holds back the logic. The extras menu, when visible, takes the
      // logic's place.
      const bool difficulty = gSelectDifficultyMenu && gSelectDifficultyMenu->GetVisible();
      if (difficulty) gSelectDifficultyMenu->Update(t, gMouseCursor);
      if (gExtrasMenu && gExtrasMenu->GetVisible()) {
        gExtrasMenu->Update(t, gMouseCursor);
        // The extras menu closed during this update, so the story resumes in the same frame.
        if (!gExtrasMenu->GetVisible() && gLogic) gLogic->ResumeCurrent();
      } else if (!difficulty && gLogic) {
        gLogic->Update(t, gMouseCursor);
      }
      break;
    }
    case kStatePauseMenu:
      UpdateForm(gEscMenu, t);
      // The logic keeps updating under the pause menu.
      if (gLogic) gLogic->Update(t, gMouseCursor);
      break;
    // The display states are polled every frame until their step picks the next state.
    case kStateAfterReInit: UpdateAfterReInit(); break;
    case kStateAfterWide: UpdateAfterWide(); break;
    case kStateAfterRestore: UpdateAfterRestore(); break;
    case kStateUserDelete:
      UpdateTitleScene(t);
      UpdateForm(gUserDeleteMenu, t);
      break;
    case kStateUserExists:
      UpdateTitleScene(t);
      UpdateForm(gUserExistMenu, t);
      break;
    // The loading screen is freed on the first frame here. The title scene then runs until
    // UpdateScene returns 0, or at once with no main menu, and then the game goes to
    // kStateToMainMenu.
    case kStateLoadingDone:
      if (gLoadProgress) {
        gLoadProgress->Release();
        delete gLoadProgress;
        gLoadProgress = nullptr;
      }
      if (!gMainMenu || gMainMenu->UpdateScene(t, gMouseCursor) == 0) gNextGameState = kStateToMainMenu;
      break;
    case kStateKeepMode:
      if (!ReturnsToGame()) UpdateTitleScene(t);
      UpdateForm(gSaveOptionsMenu, t);
      break;
    case kStateTooManyUsers:
      UpdateTitleScene(t);
      UpdateForm(gUserNameMenuMnogo, t);
      break;
    case kStateLoading:
      if (gLoadProgress) gLoadProgress->UpdateLogo();
      break;
    default: break;
  }
}

// ChangeState runs after everything is drawn, so a change asked for in Update or Render shows from
// the next frame. It is held while the exit dialog is up.
bool Game::Render() {
  if (gRenderSystem && gCamera) {
    gRenderSystem->SetTransform(zuzorev::kTransformView, gCamera->GetViewMatrix());
    gRenderSystem->SetTransform(zuzorev::kTransformProjection, gCamera->GetProjectionMatrix(1));
    gRenderSystem->SetZEnable(0);
  }
  RenderState();
  if (gExitMenuShown) RenderForm(gExitMenu);
  if (gWideBack) gWideBack->Render();
  if (gGameState != kStateLoading && gMouseCursor) {
    // With a nonzero game cursor and no always-draw flag, only the hint is drawn. Otherwise the
    // whole cursor is drawn.
    if (gCurrentPlayer.mGameCursor != 0 && gMouseCursor->mAlwaysDraw == 0)
      gMouseCursor->RenderHint();
    else
      gMouseCursor->Render();
  }
  if (!gExitMenuShown) ChangeState();
  return true;
}

// The main menu, or the story when the menu is opened over the game.
void Game::RenderMenuOrGame() {
  if (ReturnsToGame()) {
    if (gLogic) gLogic->Render();
  } else {
    RenderForm(gMainMenu);
  }
}

void Game::RenderState() {
  switch (gGameState) {
    case kStateMainMenu:
    case kStateLoadingDone: RenderForm(gMainMenu); break;
    // The display steps draw the options form too, so it stays on screen while the mode changes.
    case kStateOptions:
    case kStateAfterReInit:
    case kStateAfterWide:
    case kStateAfterRestore:
      RenderMenuOrGame();
      RenderForm(gOptionsMenu);
      break;
    case kStateCredits:
      RenderMenuOrGame();
      RenderForm(gCreditsMenu);
      break;
    case kStateUserMenu:
      RenderForm(gMainMenu);
      RenderForm(gUserMenu);
      break;
    case kStateUserName:
    case kStateUserNameFromPlay:
    case kStateUserNameNoPlayer:
      RenderForm(gMainMenu);
      RenderForm(gUserNameMenu);
      break;
    case kStateInGame:
      if (gLogic) gLogic->Render();
      RenderForm(gSelectDifficultyMenu);
      RenderForm(gExtrasMenu);
      break;
    case kStatePauseMenu:
      if (gLogic) gLogic->Render();
      RenderForm(gEscMenu);
      break;
    case kStateUserDelete:
      RenderForm(gMainMenu);
      RenderForm(gUserDeleteMenu);
      break;
    case kStateUserExists:
      RenderForm(gMainMenu);
      RenderForm(gUserExistMenu);
      break;
    case kStateKeepMode:
      RenderMenuOrGame();
      RenderForm(gSaveOptionsMenu);
      break;
    case kStateTooManyUsers:
      RenderForm(gMainMenu);
      RenderForm(gUserNameMenuMnogo);
      break;
    case kStateLoading:
      if (gLoadProgress) {
        // Once the loading screen reports a nonzero state, the game moves on to kStateLoadingDone.
        gLoadProgress->Tick(1);
        // A window closed in this very frame still ends the game.
        if (gLoadProgress->GetState() != 0 && gNextGameState != kStateExit) gNextGameState = kStateLoadingDone;
      }
      break;
    default: break;
  }
}

// EnterState reads gGameState while it still holds the old state, for example to open options in
// their pause-menu form. An entry may rewrite gNextGameState, and the rewritten value is the one
// stored. For example, kStateToMainMenu becomes kStateMainMenu in one pass, without a second
// entry.
void Game::ChangeState() {
  if (gNextGameState == gGameState) return;
  LeaveState(gGameState);
  EnterState();
  gGameState = gNextGameState;
}

// Leaving the profile menu puts the chosen profile's volumes and display into force. Leaving name
// entry stores the settings in force into the new profile and saves it.
void Game::LeaveState(int state) {
  switch (state) {
    case kStateUserMenu:
      ApplyPlayerVolumes();
      ApplyPlayerDisplaySettings();
      break;
    case kStateUserName:
    case kStateUserNameFromPlay:
    case kStateUserNameNoPlayer:
      StoreSettingsInPlayer();
      SavePlayer();
      break;
    default: break;
  }
}

// States whose entry rewrites gNextGameState never become gGameState: ToMainMenu, SwitchWide,
// ReInitDisplay, RestoreMode, LeaveGame, ContinueGame and ExtrasOverGame.
void Game::EnterState() {
  switch (gNextGameState) {
    case kStateMainMenu:
    case kStateToMainMenu:
      if (gNextGameState == kStateToMainMenu) {
        StoreDisplayInPlayer(gVideoSettings);
        SavePlayer();
        gNextGameState = kStateMainMenu;
        zuzorev::LogInfo(L"Main menu [OK].");
      }
      // gGameState is still the state being left here, so coming from the game stores the current
      // step.
      if ((gGameState == kStateInGame || gGameState == kStatePauseMenu) && gLogic) gLogic->SaveCurrentStepName(0);
      if (gMainMenu) gMainMenu->Enter();
      if (gSoundSystem) {
        gSoundSystem->PlayLoop(L"Music_Menu", 0.0f);
        gSoundSystem->PlayLoop(L"AS_Dojd_s_grozoi", 5.0f);
      }
      break;
    case kStateOptions:
      // Options get 1 when they are opened over the pause menu, and 0 otherwise.
      if (gOptionsMenu) gOptionsMenu->Open(gGameState == kStatePauseMenu ? 1 : 0);
      break;
    case kStateCredits:
      if (gCreditsMenu) gCreditsMenu->Open();
      break;
    case kStateUserMenu:
      if (gUserMenu) gUserMenu->Open();
      break;
    case kStateUserName:
    case kStateUserNameFromPlay:
    case kStateUserNameNoPlayer:
      if (gUserNameMenu) gUserNameMenu->Open();
      break;
    case kStateInGame:
      if (!gLogic) break;
      if (gSoundSystem) {
        gSoundSystem->Stop(L"Music_Menu", 2.0f);
        gSoundSystem->Stop(L"AS_Dojd_s_grozoi", 2.0f);
      }
      zuzorev::LogInfo(L"gLogic->Play(): Start");
      // When Play fails, the game goes back to the main menu. A window-close request still pending
      // sends it to kStateExit instead.
      if (!gLogic->Play()) {
        if (gExitRequest == kExitWindowClosed) {
          gNextGameState = kStateExit;
        } else {
          gNextGameState = kStateMainMenu;
          if (gMainMenu) gMainMenu->Enter();
        }
      }
      break;
    case kStatePauseMenu:
      if (gEscMenu) gEscMenu->Open();
      break;
    case kStateUserDelete:
      if (gUserDeleteMenu) gUserDeleteMenu->Open();
      break;
    case kStateUserExists:
      if (gUserExistMenu) gUserExistMenu->Open();
      break;
    case kStateLoadingDone:
      if (gMainMenu) {
        gMainMenu->Enter();
        gMainMenu->ResetTimers();
        // Zero time and no cursor put the title scene in place before its first frame.
        gMainMenu->UpdateScene(0.0f, nullptr);
      }
      break;
    case kStateSwitchWide:
      // The display change itself happens elsewhere, on gDisplayRequest. UpdateAfterWide then
      // finishes it.
      gNextGameState = kStateAfterWide;
      gDisplayRequest = kDisplayWide;
      break;
    case kStateReInitDisplay:
      gNextGameState = kStateAfterReInit;
      gDisplayRequest = kDisplayReInit;
      break;
    case kStateKeepMode:
      if (gSaveOptionsMenu) gSaveOptionsMenu->Open();
      break;
    case kStateRestoreMode:
      // The restore asks for the mode in force by making it the new mode too.
      gVideoSettingsNew = gVideoSettings;
      gDisplayRequest = kDisplayRestore;
      gNextGameState = kStateAfterRestore;
      break;
    case kStateTooManyUsers:
      if (gUserNameMenuMnogo) gUserNameMenuMnogo->Open();
      break;
    case kStateLeaveGame:
      if (gLogic) gLogic->StopEpisod();
      // The state becomes kStateInGame without the in-game entry actions, so Play is not called
      // again. The same holds for the two cases below.
      gNextGameState = kStateInGame;
      break;
    case kStateContinueGame:
      if (gLogic) gLogic->ResumeCurrent();
      gNextGameState = kStateInGame;
      break;
    case kStateExtrasOverGame:
      if (gExtrasMenu) gExtrasMenu->Open(1);
      gNextGameState = kStateInGame;
      break;
    default: break;
  }
}

// The globals are set even when the core has no sound system. The volumes are applied only through
// the core's sound system, not through gSoundSystem.
void Game::ApplyPlayerVolumes() {
  gSoundVolume = gCurrentPlayer.mSoundVolume;
  gEffectVolume = gCurrentPlayer.mEffectVolume;
  gMusicVolume = gCurrentPlayer.mMusicVolume;
  rovovoz::CGameSoundSystem* sound = gGameCore ? gGameCore->GetSound() : nullptr;
  if (!sound) return;
  sound->SetTypeVolume(rovovoz::kSoundTypeSound, gSoundVolume);
  sound->SetTypeVolume(rovovoz::kSoundTypeEffect, gEffectVolume);
  sound->SetTypeVolume(rovovoz::kSoundTypeMusic, gMusicVolume);
}

// A profile carries its own display settings: leaving the profile menu
// switches to them when the display offers them, else the profile takes the
// mode in force.
void Game::ApplyPlayerDisplaySettings() {
  const PlayerRecord& p = gCurrentPlayer;
  const int width = static_cast<int>(p.mWidth), height = static_cast<int>(p.mHeight);
  const int fullScreen = static_cast<int>(p.mFullScreen), wide = static_cast<int>(p.mWide);
  // Same size: for example, a profile at 1024x768 in full screen with the window at 1024x768
  // windowed re-initialises with only FullScreen changed. If only Wide differs, the wide switch
  // runs; if nothing differs, nothing happens.
  if (height == gVideoSettings.Height && width == gVideoSettings.Width) {
    if (fullScreen != gVideoSettings.FullScreen) {
      gVideoSettingsNew = gVideoSettings;
      gVideoSettingsNew.FullScreen = fullScreen;
      gOptionsReturnState = kStateMainMenu;
      gNextGameState = kStateReInitDisplay;
    } else if (wide != gVideoSettings.Wide) {
      gVideoSettingsNew = gVideoSettings;
      gVideoSettingsNew.Wide = wide;
      gOptionsReturnState = kStateMainMenu;
      gNextGameState = kStateSwitchWide;
    }
    return;
  }
  // Only the first min(labels, modes) modes are searched. With 5 labels and 8 modes, modes 5 to 7
  // can never be chosen.
  const size_t listed = std::min(gOptionsModeLabels.size(), gDisplayModes.Modes.size());
  for (size_t i = 0; i < listed; ++i) {
    const zuzorev::SDisplayMode& mode = gDisplayModes.Modes[i];
    if (mode.Width != width || mode.Height != height) continue;
    gVideoSettingsNew = gVideoSettings;
    gVideoSettingsNew.Width = width;
    gVideoSettingsNew.Height = height;
    gVideoSettingsNew.Wide = wide;
    gVideoSettingsNew.FullScreen = fullScreen;
    // The last listed refresh rate is taken. An empty list keeps the rate in force.
    if (!mode.RefreshRates.empty()) gVideoSettingsNew.RefreshRate = mode.RefreshRates.back();
    // Kept so the options form can show the chosen mode.
    gOptionsModeIndex = static_cast<int>(i);
    gOptionsReturnState = kStateMainMenu;
    gNextGameState = kStateReInitDisplay;
    return;
  }
  // No listed mode fits, so the profile takes the mode in force and is saved.
  StoreDisplayInPlayer(gVideoSettings);
  SavePlayer();
}

void Game::StoreSettingsInPlayer() {
  gCurrentPlayer.mSoundVolume = gSoundVolume;
  gCurrentPlayer.mEffectVolume = gEffectVolume;
  gCurrentPlayer.mMusicVolume = gMusicVolume;
  StoreDisplayInPlayer(gVideoSettings);
}

// The tried mode is now the mode in force: into the player's record, saved,
// and into the "Video" section.
void Game::AdoptNewVideoSettings() {
  StoreDisplayInPlayer(gVideoSettingsNew);
  gVideoSettings = gVideoSettingsNew;
  SavePlayer();
  WriteVideoMode(IniPath(), gVideoSettings);
}

void Game::UpdateAfterReInit() {
  // The state stays kStateAfterReInit, so the restore's result is polled here in the following
  // frames.
  if (gDisplayResult == 1) {
    // The device failed in the new mode: back to the old one in this turn.
    gVideoSettingsNew = gVideoSettings;
    gDisplayRequest = kDisplayRestore;
  } else if (gDisplayResult == 2) {
    // Result 2 takes the mode without asking. Any other result asks the player through
    // kStateKeepMode before anything is saved.
    ReInitLogic();
    SetupCameraTransform();
    AdoptNewVideoSettings();
    gNextGameState = gOptionsReturnState;
  } else {
    ReInitLogic();
    SetupCameraTransform();
    gNextGameState = kStateKeepMode;
  }
}

void Game::UpdateAfterWide() {
  // Unlike the re-init, no result is checked here.
  SetupCameraTransform();
  AdoptNewVideoSettings();
  gNextGameState = gOptionsReturnState;
}

void Game::UpdateAfterRestore() {
  if (gDisplayResult == 2) {
    ReInitLogic();
    SetupCameraTransform();
    StoreDisplayInPlayer(gVideoSettings);
    SavePlayer();
    gNextGameState = gOptionsReturnState;
  } else {
    // Any result but 2 ends the game.
    gNextGameState = kStateExit;
  }
}

void Game::CheckCheatKeys() {
  // Only with cheats on, and only while the first key is held. One key adds 0.33 to the speed, one
  // subtracts it with a floor of 0, and one resets it to 1. From 1.0, four subtractions give 0.67,
  // 0.34, 0.01 and then 0, since -0.32 is clamped.
  if (!gAppConfig.IsCheatOn() || !gGameCore) return;
  zuzorev::CInputSystem* input = gGameCore->GetInput();
  if (!input || !input->IsVKey(0x70, zuzorev::kInputHeld)) return;
  if (input->IsKey(0xC9, zuzorev::kInputDown)) gGameSpeed += 0.33f;
  if (input->IsKey(0xD1, zuzorev::kInputDown)) {
    gGameSpeed -= 0.33f;
    if (gGameSpeed < 0.0f) gGameSpeed = 0.0f;
  }
  if (input->IsKey(0xC7, zuzorev::kInputDown)) gGameSpeed = 1.0f;
}
