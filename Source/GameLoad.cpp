// The game object's data load behind the loading screen, the player choice,
// and its release at the end.
#include "Game.h"

#include "Engine/rovovoz/Camera.h"
#include "Engine/rovovoz/GameLight.h"
#include "Engine/rovovoz/GameSoundSystem.h"
#include "Engine/rovovoz/MouseCursor.h"
#include "Engine/rovovoz/ParticleStateManager.h"
#include "Engine/zorlog/LogHere.h"
#include "GameState.h"
#include "Ini.h"
#include "Interface/MainMenu.h"
#include "LoadProgress.h"
#include "Logic/Logic.h"
#include "PlayerList.h"
#include "PlayerRecord.h"

namespace {

// Start calls this factory to build the logic object when it is set; while it is null, Start
// builds a plain CLogic.
Game::LogicFactory gLogicFactory = nullptr;
// Calls of the sound loader's progress callback so far.
int gSoundLoadCalls = 0;

// Moves the loading screen on by one step. Start calls it between load stages, so the bar advances
// as each kind of data arrives.
void Tick() {
  if (gLoadProgress) gLoadProgress->Tick(0);
}

// Logs the message and returns false. Start's int result turns that into 0, so the first stage
// that fails ends Start with 0.
bool Fail(zuzorev::SLogFormat text) {
  zuzorev::LogError(text);
  return false;
}

}  // namespace

void Game::SetLogicFactoryForTests(LogicFactory factory) { gLogicFactory = factory; }

// Volumes missing from the ini default to 1.0. The music volume uses the key MusikVolume, the same
// key Release writes, so the two must change together.
int Game::Start() {
  if (gMouseCursor) gMouseCursor->SetVisible(1);

  std::wstring path;
  Ini::GetPath(path);
  gSoundVolume = Ini::GetFloat(path, L"Game", L"SoundVolume", 1.0f);
  gMusicVolume = Ini::GetFloat(path, L"Game", L"MusikVolume", 1.0f);
  gEffectVolume = Ini::GetFloat(path, L"Game", L"EffectVolume", 1.0f);
  if (gSoundSystem) {
    gSoundSystem->SetTypeVolume(rovovoz::kSoundTypeSound, gSoundVolume);
    gSoundSystem->SetTypeVolume(rovovoz::kSoundTypeEffect, gEffectVolume);
    gSoundSystem->SetTypeVolume(rovovoz::kSoundTypeMusic, gMusicVolume);
    gSoundSystem->SetTypeVolume(rovovoz::kSoundTypeOther, 1.0f);
  }

  // Any logic object from an earlier Start is deleted first, so a second call still leaves only
  // one.
  delete gLogic;
  gLogic = gLogicFactory ? gLogicFactory() : new CLogic();

  if (!LoadSounds()) return Fail(L"Load sound !!!");
  Tick();
  if (!LoadParticles()) return Fail(L"Load particles info");
  Tick();
  if (!gLogic->LoadSteps(L"Data\\Logic\\Steps.xml")) return Fail(L"load steps!!!");
  Tick();
  if (!gLogic->LoadLevels()) return Fail(L"load levels !!!");
  Tick();
  if (!gLogic->LoadRegions()) return Fail(L"load regions !!!");
  Tick();
  if (!gLogic->LoadMiniGames()) return Fail(L"load mini games !!!");
  Tick();
  if (!gLogic->LoadRoliki()) return Fail(L"load roliki !!!");
  Tick();
  if (!gLogic->LoadPredmets(L"Data\\Logic\\predmets.xml")) return Fail(L"load predmets !!!");
  Tick();
  if (!gLogic->LoadHogPredmets(L"Data\\Logic\\hog_predmets.xml")) return Fail(L"load hog_predmets !!!");
  Tick();
  // No Tick follows the dialogs, so the dialogs and the interface together advance the bar by one
  // step.
  if (!gLogic->LoadDialogs()) return Fail(L"load dialogs personag!!!");
  if (!LoadInterface()) return Fail(L"Load interface !!!");
  Tick();
  if (!gLogic->LoadSadanies(L"Data\\Logic\\logic.xml")) return Fail(L"load sadanies!!!");
  Tick();

  // With no list, or an empty one, the player has no name. Release then saves no player.
  if (!gPlayerList || gPlayerList->Count() == 0) {
    gCurrentPlayer.mName.clear();
  } else {
    std::wstring name;
    Ini::GetString(path, L"Game", L"PlayerName", name, L"");
    // The name stored in the ini is tried first, and the first player in the list second.
    // Whichever one is chosen is written back so the next start finds it; if both fail, the name
    // is cleared.
    if (gPlayerList->FindPlayer(name, gCurrentPlayer) >= 0 || gPlayerList->SelectPlayer(0, gCurrentPlayer))
      Ini::SetString(path, L"Game", L"PlayerName", gCurrentPlayer.mName);
    else
      gCurrentPlayer.mName.clear();
    if (gMainMenu) gMainMenu->SetGreeting();
  }

  // Setting the current and the next state together leaves ChangeState nothing to switch, so no
  // leave or entry actions run for the loading state.
  gNextGameState = gGameState = kStateLoading;
  if (gLoadProgress) {
    gLoadProgress->SaveProgress();
    gLoadProgress->Tick(0);
  }
  return 1;
}

// Having no sound system counts as success. Only the first list must load; the result of the
// second is ignored.
int Game::LoadSounds() {
  if (!gSoundSystem) return 1;
  // Reset here so that OnSoundLoaded skips the first callback of this load.
  gSoundLoadCalls = 0;
  if (gSoundSystem->LoadSoundList(L"DataLoc\\Sounds\\Sounds.xml", &Game::OnSoundLoaded) == 0) {
    zuzorev::LogError(L"Load games sound.");
    return 0;
  }
  gSoundSystem->LoadSoundList(L"DataLoc\\SoundsCE\\Sounds.xml", &Game::OnSoundLoaded);
  return 1;
}

// The first call only marks the counter. Each later call ticks the bar and asks for the menu
// music. With three calls, the first is skipped and the other two each tick once.
void Game::OnSoundLoaded() {
  if (gSoundLoadCalls == 0) {
    gSoundLoadCalls = 1;
    return;
  }
  if (gLoadProgress) {
    gLoadProgress->Tick(0);
    gLoadProgress->RequestMenuMusic();
  }
}

int Game::LoadParticles() {
  // Having no particle manager counts as success.
  if (!gParticleStateManager) return 1;
  if (gParticleStateManager->LoadEmiters(L"Data\\Particles\\Emiters.xml") == 0) {
    zuzorev::LogError(L"Load particle emiter info from file");
    return 0;
  }
  return 1;
}

int Game::Release() {
  // The step name is saved only when the story is on screen. That means in game, in the pause
  // menu, or in options opened from the pause menu.
  if (gPlayerList && !gCurrentPlayer.mName.empty()) {
    const bool inPlay = gGameState == kStateInGame || gGameState == kStatePauseMenu ||
                        (gGameState == kStateOptions && gOptionsReturnState == kStatePauseMenu);
    if (inPlay && gLogic) gLogic->SaveCurrentStepName(0);
    gPlayerList->SavePlayer(gCurrentPlayer);
  }
  DeleteInterface();
  // Each pointer is set to null after its delete, so a second Release deletes nothing twice.
  delete gLogic;
  gLogic = nullptr;
  delete gMouseCursor;
  gMouseCursor = nullptr;
  delete gGameLight;
  gGameLight = nullptr;
  if (gPlayerList) {
    gPlayerList->Release();
    delete gPlayerList;
    gPlayerList = nullptr;
  }
  delete gCamera;
  gCamera = nullptr;

  std::wstring path;
  Ini::GetPath(path);
  Ini::SetFloat(path, L"Game", L"SoundVolume", gSoundVolume);
  Ini::SetFloat(path, L"Game", L"MusikVolume", gMusicVolume);
  Ini::SetFloat(path, L"Game", L"EffectVolume", gEffectVolume);
  // The name is written even when it is empty.
  Ini::SetString(path, L"Game", L"PlayerName", gCurrentPlayer.mName);
  return 1;
}
