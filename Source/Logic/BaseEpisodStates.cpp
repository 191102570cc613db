// The chapter's state machine: its start, the change of state at the end of
// every frame, the per-frame update and drawing by state, the screen fades
// and the cut-scenes.
#include "Engine/rovovoz/GManagerAmbientSound.h"
#include "Engine/rovovoz/GManagerSound.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/zorlog/LogHere.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Game.h"
#include "Interface/Dnevnik.h"
#include "Interface/GamePanel.h"
#include "Interface/Map.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/LogicLists.h"
#include "MiniGame/BaseMiniGame.h"
#include "Platform/Strings.h"
#include "PlayerList.h"
#include "PlayerRecord.h"
#include "Roliki/BaseRolik.h"

namespace {

// Cut-scenes are loaded with both textures and vertices.
constexpr uint32_t kLoadAll = rovovoz::ZOR_LM_TEXTURES | rovovoz::ZOR_LM_VERTEX;

void SetZEnableOff() {
  if (gRenderSystem) gRenderSystem->SetZEnable(0);
}

void SaveCurrentPlayer() {
  if (gPlayerList) gPlayerList->SavePlayer(gCurrentPlayer);
}

}  // namespace

bool CBaseEpisod::Start() {
  zuzorev::LogInfo(L"CBaseEpisod::Start");
  // All four music fade values start at 1.
  mMusicVolumeFrom = mMusicVolumeTarget = mMusicFadeDuration = mMusicFadeElapsed = 1.0f;
  mRandomSilence = -3.0f;
  if (gGamePanel) gGamePanel->SetBack(this);
  mStarted = 1;
  if (mAmbient) mAmbient->Start();
  if (mMusic) mMusic->Start();
  if (mEffects) mEffects->Start();
  if (mRandomIndex != -1) StopRandomTrack(0.0f);
  mPendingAction.clear();
  // The start action runs before StartScene, so a next state that it sets is the one entered.
  // Start returns false when no state change is pending.
  RunAction(L"a_episod_start", 0, nullptr, -1);
  return StartScene() != 0;
}

void CBaseEpisod::StartFadeClear(float speed) {
  // Clearing runs the overlay alpha from 1 down to 0. Darkening, below, runs it from 0 up to 1.
  mFadeDirection = -1;
  mFadeAlpha = 1.0f;
  mFadeSpeed = speed;
  if (mFadeOverlay) mFadeOverlay->SetAlpha(1.0f);
}

void CBaseEpisod::StartFadeDark(float speed) {
  mFadeDirection = 1;
  mFadeAlpha = 0.0f;
  mFadeSpeed = speed;
  if (mFadeOverlay) mFadeOverlay->SetAlpha(0.0f);
}

// Returns 1 while the fade is still moving and 0 on the frame it ends, or when no fade runs. For
// example, darkening at speed 2 with dt 0.25 gives alpha 0.5 and returns 1. The next frame clamps
// alpha to 1, sets the direction to 0 and returns 0.
int CBaseEpisod::UpdateFade(float dt) {
  int running = 0;
  if (mFadeDirection == 1) {
    mFadeAlpha += mFadeSpeed * dt;
    if (mFadeAlpha >= 1.0f) {
      mFadeAlpha = 1.0f;
      mFadeDirection = 0;
    } else {
      running = 1;
    }
  } else if (mFadeDirection == -1) {
    mFadeAlpha -= mFadeSpeed * dt;
    if (mFadeAlpha <= 0.0f) {
      mFadeAlpha = 0.0f;
      mFadeDirection = 0;
    } else {
      running = 1;
    }
  } else {
    return 0;
  }
  if (mFadeOverlay) mFadeOverlay->SetAlpha(mFadeAlpha);
  return running;
}

void CBaseEpisod::RenderFade() {
  // The overlay is drawn only while a fade is moving. Once UpdateFade sets the direction to 0, it
  // is no longer drawn.
  if (mFadeDirection != 0 && mFadeOverlay) mFadeOverlay->Render();
}

void CBaseEpisod::QuietSoundManagers(float effectsFade) {
  if (mAmbient) mAmbient->Quiet(1);
  if (mMusic) mMusic->Quiet(1);
  if (mEffects) mEffects->StopAll(effectsFade);
}

int32_t CBaseEpisod::EnterSceneFadeIn() {
  mCurrentScene = mNextScene;
  // Without a next scene, both the current and the next state become finished.
  if (!mCurrentScene) {
    mNextState = mState = kStateFinished;
    return 1;
  }
  mState = kStateSceneFadeIn;
  mCurrentScene->Load(3);
  // Hog scenes start with 9 and others with 1. A failed start unloads the scene again and finishes
  // the chapter.
  if (!mCurrentScene->StartBack(mHogFlag ? 9 : 1)) {
    zuzorev::LogError(L"Start level %s", mCurrentScene->GetName().c_str());
    mCurrentScene->UnLoad(3);
    mState = kStateFinished;
    return 1;
  }
  if (gMap) gMap->SetCurrentLocation(mCurrentScene->GetBackName());
  // The scene's start action may have started a cut-scene: then the item
  // and the saved cut-scene wait for the next start.
  if (mNextState != kStateVideo) {
    // An item saved for after a hog scene is given only on entering a non-hog scene. It is added
    // with count 0, cleared, and both hint timers restart.
    if (!mHogFlag && !gCurrentPlayer.mAfterHogItem.empty()) {
      mCurrentScene->QueueModeName(gCurrentPlayer.mAfterHogItem);
      gCurrentPlayer.AddName(gCurrentPlayer.mAfterHogItem, 0);
      gCurrentPlayer.mAfterHogItem.clear();
      gCurrentPlayer.mHintTimer = 0.0f;
      gCurrentPlayer.mHogHintTimer = 0.0f;
    }
    // TempRolik, saved by EnterVideo and cleared by FinishVideo, restarts a cut-scene that was
    // still playing when progress was saved.
    if (!gCurrentPlayer.TempRolik.empty()) {
      zuzorev::LogInfo(L"TempPlayer.TempRolik.length()>0");
      StartRolik(gCurrentPlayer.TempRolik, 0);
    }
  }
  StartFadeClear(2.0f);
  // mState takes whatever mNextState now holds, normally the fade-in state.
  mState = mNextState;
  return 1;
}

int32_t CBaseEpisod::EnterVideo() {
  if (!mCurrentVideo) {
    mState = mNextState;
    return 1;
  }
  // The darkening variant first fades the scene to black in kStateVideoFade, while the plain one
  // fades the cut-scene in directly.
  const bool dark = mNextState == kStateVideoFade;
  // An already loaded cut-scene is loaded again with Load, and a new one is read with LoadFile.
  if (mCurrentVideo->IsLoaded()) {
    zuzorev::LogInfo(dark ? L"pTempRolik->Load(ZOR_LM_TEXTURES | ZOR_LM_VERTEX); 2"
                       : L"pTempRolik->Load(ZOR_LM_TEXTURES | ZOR_LM_VERTEX);");
    mCurrentVideo->Load(kLoadAll);
  } else if (mCurrentVideo->LoadFile(kLoadAll) > 0) {
    zuzorev::LogInfo(dark ? L"Load rolik %s OK 2" : L"Load rolik %s OK", mCurrentVideo->GetName().c_str());
  } else {
    // A cut-scene that cannot be read is over before it began: the chapter
    // goes on as after its end, and nothing is kept to replay it.
    zuzorev::LogError(L"Load rolik %s", mCurrentVideo->GetName().c_str());
    gCurrentRolik = nullptr;
    mState = kStateVideo;
    FinishVideo();
    return 1;
  }
  // Only a cut-scene flagged hide-on-level becomes gCurrentRolik, which is later drawn over the
  // scene while it fades back in.
  gCurrentRolik = mCurrentVideo->IsHideOnLevel() ? mCurrentVideo : nullptr;
  if (dark) {
    StartFadeDark(1.0f);
    if (mCurrentScene) {
      mCurrentScene->PauseAmbientSounds();
      mCurrentScene->PauseMusic();
    }
  } else {
    StartFadeClear(2.0f);
    if (mCurrentScene) {
      mCurrentScene->SoundCallA4();
      mCurrentScene->SoundCallA5();
    }
  }
  QuietSoundManagers(0.5f);
  if (mRandomIndex != -1) StopRandomTrack(0.5f);
  // The name is saved with the player before starting, so a reload replays this cut-scene from
  // EnterSceneFadeIn.
  gCurrentPlayer.TempRolik = mCurrentVideo->GetName();
  SaveCurrentPlayer();
  mCurrentVideo->Start();
  zuzorev::LogInfo(dark ? L"pTempRolik->Start() %s OK 2" : L"pTempRolik->Start() %s OK",
                   mCurrentVideo->GetName().c_str());
  mState = mNextState;
  return 1;
}

void CBaseEpisod::EnterMiniGame() {
  if (!mCurrentMiniGame) return;
  mCurrentMiniGame->Load(3);
  // A failed start is only logged. StartScene still moves into the mini-game state.
  if (mCurrentMiniGame->Start() < 0) {
    zuzorev::LogError(L"Start minigame %s", mCurrentMiniGame->GetName().c_str());
    return;
  }
  if (mCurrentMiniGame->PausesSceneSound() && mAmbient) mAmbient->Quiet(1);
  if (mEffects) mEffects->StopAll(0.5f);
}

// Returns 0 when no change is pending, otherwise 1. Render calls this at the end of every frame,
// so a state change requested during an update takes effect after that frame is drawn.
int32_t CBaseEpisod::StartScene() {
  if (mNextState == mState) return 0;
  // Leaving the mini-game state unloads the mini-game before the next state is entered.
  if (mState == kStateMiniGame && mCurrentMiniGame) mCurrentMiniGame->UnLoad(3);
  switch (mNextState) {
    case kStateSceneFadeIn:
      return EnterSceneFadeIn();
    case kStateSceneFadeOut:
      StartFadeDark(2.0f);
      if (mCurrentScene) {
        mCurrentScene->PauseAmbientSounds();
        mCurrentScene->PauseMusic();
      }
      mState = mNextState;
      return 1;
    case kStateVideo:
    case kStateVideoFade:
      return EnterVideo();
    case kStateMiniGame:
      EnterMiniGame();
      // A mini-game also gives the diary this chapter as its page back, like the diary-opening
      // state.
      [[fallthrough]];
    case kStateDiaryOpening:
      if (gDnevnik) gDnevnik->SetPageBack(this);
      mState = mNextState;
      return 1;
    default:
      mState = mNextState;
      return 1;
  }
}

void CBaseEpisod::RunPendingAction() {
  if (mPendingAction.empty()) return;
  // Copying and clearing before the run keeps a pending action that the run itself sets for a
  // later frame.
  const std::wstring pending = mPendingAction;
  mPendingAction.clear();
  RunAction(pending, 0, nullptr, -1);
}

bool CBaseEpisod::ReturnToProgressScene() {
  const SEpisodInfo& info = gCurrentPlayer.mEpisodInfo;
  // Uses the level saved in progress when a level was opened. If it is missing, the chapter is
  // finished.
  mNextScene = FindBack(info.mLevelName);
  mHogFlag = static_cast<int32_t>(info.mLevelIsHog);
  mReturnState = kStateFinished;
  if (!mNextScene) {
    mNextState = kStateFinished;
    return false;
  }
  mNextState = kStateSceneFadeIn;
  return true;
}

int32_t CBaseEpisod::UpdateScene(float dt, rovovoz::CMouseCursor* cursor) {
  UpdateRandomMusic(dt);
  UpdateAmbientSounds(dt);
  UpdateMusic(dt);
  UpdateEffects();
  if (!mCurrentScene) return 0;
  RunPendingAction();
  // The pending action may have ended the chapter or left the scene.
  if (!mCurrentScene) return 0;
  const int32_t result = mCurrentScene->Update(dt, cursor);
  // mStarted is set by Start and by every task change in the chapter. The level is told once, on
  // the first scene update after such a change.
  if (mStarted) {
    if (CBaseLevel* level = CurrentLevel()) level->OnEpisodeStarted();
    mStarted = 0;
  }
  // A nonzero scene result skips the end-of-chapter check for this frame.
  if (result != 0) return 0;
  if (IsEpisodFinished()) {
    QuietSoundManagers(0.5f);
    RunAction(L"end_episod", 0, nullptr, -1);
    // The chapter end fades the scene out with finished as the return state, and StartScene begins
    // the darkening at once.
    mNextState = kStateSceneFadeOut;
    mReturnState = kStateFinished;
    if (gGamePanel) gGamePanel->DropCursorObject(0);
    StartScene();
  }
  return 0;
}

int32_t CBaseEpisod::UpdateSceneFadeOut(float dt, rovovoz::CMouseCursor* cursor) {
  if (CBaseLevel* level = CurrentLevel()) level->UpdateNoPick(dt, cursor);
  UpdateAmbientSounds(dt);
  UpdateMusic(dt);
  UpdateEffects();
  // Nothing below runs until the fade-out has finished.
  if (UpdateFade(dt)) return 0;
  // Progress is saved only for a named player and when a player list exists.
  if (gPlayerList && !gCurrentPlayer.mName.empty()) {
    if (gLogic) gLogic->SaveCurrentStepName(0);
    SaveCurrentPlayer();
  }
  if (mCurrentScene) {
    mCurrentScene->StopAllEffects();
    mCurrentScene->CloseRegion(0);
    mCurrentScene->UnLoad(3);
  }
  // The return state was set by whoever started the fade-out: fade-in for a level change, the
  // mini-game for StartMiniGame, or finished for the chapter end. It is reset so that it is used
  // only once.
  mNextState = mReturnState;
  mReturnState = kStateFinished;
  StartScene();
  return 0;
}

void CBaseEpisod::UpdateVideo(float dt, rovovoz::CMouseCursor* cursor) {
  UpdateFade(dt);
  if (!mCurrentVideo) return;
  mCurrentVideo->Update(dt, cursor);
  if (!mCurrentVideo->IsEndPlay()) return;
  zuzorev::LogInfo(L"pTempRolik->IsEndPlay()");
  FinishVideo();
}

// mCurrentVideo must be set. Both callers check it before calling.
void CBaseEpisod::FinishVideo() {
  // A hide-on-level cut-scene with a scene already loaded goes straight to scene state. Otherwise
  // the saved scene fades in anew.
  if (ReturnToProgressScene() && gCurrentRolik && mCurrentScene) {
    // The scene goes on at once while the cut-scene fades out over it.
    mState = mNextState = kStateScene;
  }
  mCurrentVideo->UnLoad(3);
  // The scene runs "a_end_rolik_" plus the cut-scene name on a later update, through
  // RunPendingAction.
  mPendingAction = L"a_end_rolik_" + mCurrentVideo->GetName();
  gCurrentPlayer.TempRolik.clear();
  mCurrentVideo = nullptr;
  ResumeAmbientSounds();
  ResumeMusic();
}

void CBaseEpisod::FinishMiniGame(bool won) {
  // The game is kept before ReturnToProgressScene changes the chapter state. mCurrentMiniGame must
  // be set here.
  CBaseMiniGame* game = mCurrentMiniGame;
  ReturnToProgressScene();
  // Only a won game runs "del_mini_" plus its name.
  if (won) RunAction(L"del_mini_" + game->GetName(), 0, nullptr, -1);
  if (game->PausesSceneSound()) ResumeAmbientSounds();
  game->UnLoad(3);
  mCurrentMiniGame = nullptr;
}

void CBaseEpisod::UpdateMiniGame(float dt, rovovoz::CMouseCursor* cursor) {
  if (!mCurrentMiniGame) return;
  // Ambient sounds advance only when the mini-game leaves the scene sound running.
  if (!mCurrentMiniGame->PausesSceneSound()) UpdateAmbientSounds(dt);
  UpdateMusic(dt);
  mCurrentMiniGame->Update(dt, cursor);
  if (!mCurrentMiniGame->IsComplete()) return;
  SetZEnableOff();
  FinishMiniGame(mCurrentMiniGame->IsWon());
}

// Returns 1 when finished, 2 for a pause request, 3 for an extras request and 0 otherwise.
// Requests put mReturnState back as the next state.
int32_t CBaseEpisod::Update(float dt, rovovoz::CMouseCursor* cursor) {
  UpdateDelayedActions(dt);
  switch (mState) {
    case kStateFinished:
      return 1;
    case kStateScene:
      return UpdateScene(dt, cursor);
    case kStateSceneFadeIn:
      RunPendingAction();
      if (CBaseLevel* level = CurrentLevel()) level->UpdateFromEpisode(dt, cursor);
      if (gCurrentRolik) gCurrentRolik->Update(dt, nullptr);
      // When the fade-in ends, the scene state follows at the end of the frame.
      if (!UpdateFade(dt)) mNextState = kStateScene;
      UpdateMusic(dt);
      UpdateAmbientSounds(dt);
      UpdateEffects();
      return 0;
    case kStateSceneFadeOut:
      return UpdateSceneFadeOut(dt, cursor);
    case kStateVideo:
      UpdateVideo(dt, cursor);
      return 0;
    case kStateMiniGame:
      UpdateMiniGame(dt, cursor);
      return 0;
    case kStatePauseRequest:
      mNextState = mReturnState;
      return 2;
    case kStateDiaryOpening:
    case kStateDiaryClosing: {
      UpdateAmbientSounds(dt);
      UpdateMusic(dt);
      if (mCurrentScene) mCurrentScene->UpdateSoundSequence(dt);
      const int shown = gDnevnik ? gDnevnik->Show(dt) : 1;
      // While opening, any nonzero Show result opens the diary. While closing, only results 1 and
      // 2 return to the scene.
      if (mState == kStateDiaryOpening && shown != 0) mNextState = kStateDiary;
      if (mState == kStateDiaryClosing && (shown == 1 || shown == 2)) mNextState = kStateScene;
      if (gGamePanel) gGamePanel->Update(dt, cursor);
      return 0;
    }
    case kStateDiary:
      UpdateRandomMusic(dt);
      UpdateAmbientSounds(dt);
      UpdateMusic(dt);
      if (mCurrentScene) mCurrentScene->UpdateSoundSequence(dt);
      // A missing diary, or a nonzero Update result, starts closing at once rather than at frame
      // end.
      if (!gDnevnik || gDnevnik->Update(dt, cursor) != 0) {
        mNextState = kStateDiaryClosing;
        StartScene();
      }
      if (gGamePanel) gGamePanel->Update(dt, cursor);
      return 0;
    case kStateVideoFade:
      if (CBaseLevel* level = CurrentLevel()) level->UpdateNoPick(dt, cursor);
      UpdateAmbientSounds(dt);
      UpdateMusic(dt);
      UpdateEffects();
      if (!UpdateFade(dt)) {
        // The cut-scene was loaded and started when the darkening began.
        mNextState = mState = kStateVideo;
        StartFadeClear(2.0f);
      }
      return 0;
    case kStateExtrasRequest:
      mNextState = mReturnState;
      return 3;
    default:
      return 0;
  }
}

int32_t CBaseEpisod::Render() {
  // Fetched once, and shared by the fade-in and diary cases.
  CBaseLevel* level = CurrentLevel();
  auto renderDiary = [&]() {
    if (gDnevnik) gDnevnik->Render();
    if (gGamePanel) {
      gGamePanel->Render();
      gGamePanel->UpdateCursorObject();
    }
  };
  switch (mState) {
    case kStateScene:
      if (mCurrentScene) mCurrentScene->Render();
      break;
    case kStateSceneFadeIn:
      if (level) {
        level->RenderObjectsAndPanel();
        // During fade-in the overlay is drawn only when no hide-on-level cut-scene covers the
        // scene and the level reports its start flag.
        if (!gCurrentRolik && level->GetStartFlag()) RenderFade();
      }
      if (gCurrentRolik) gCurrentRolik->Render();
      break;
    case kStateSceneFadeOut:
    case kStateVideoFade:
      if (mCurrentScene) mCurrentScene->Render();
      RenderFade();
      break;
    case kStateVideo:
      if (mCurrentVideo)
        mCurrentVideo->Render();
      else if (gCurrentRolik)
        gCurrentRolik->Render();
      RenderFade();
      if (mCurrentMiniGame) mCurrentMiniGame->Render();
      break;
    case kStateMiniGame:
      if (mCurrentMiniGame) mCurrentMiniGame->Render();
      break;
    case kStatePauseRequest:
    case kStateExtrasRequest:
      // Pause and extras requests draw whatever they return to.
      if (mReturnState == kStateScene && mCurrentScene) mCurrentScene->Render();
      if (mReturnState == kStateDiary) renderDiary();
      break;
    case kStateDiaryOpening:
    case kStateDiaryClosing:
      if (level) level->RenderWithoutPanel();
      renderDiary();
      break;
    case kStateDiary:
      renderDiary();
      break;
    default:
      break;
  }
  // Applies the state change requested during this frame's update and returns 1 if one was made.
  return StartScene();
}

void CBaseEpisod::Tick(float dt) {
  // Does anything only in the plain scene state.
  if (mState != kStateScene) return;
  UpdateMusic(dt);
  UpdateAmbientSounds(dt);
  if (mCurrentScene) mCurrentScene->UpdateBackSounds(dt);
}

void CBaseEpisod::StartRolik(std::wstring name, int dark) {
  zuzorev::LogInfo(L"StartRolik %s", name.c_str());
  const auto found = gRoliki.find(name);
  // An unknown name, or one with no cut-scene, is ignored.
  if (found == gRoliki.end() || !found->second) return;
  mCurrentVideo = found->second;
  mNextState = dark ? kStateVideoFade : kStateVideo;
  // The state change begins immediately, not at frame end.
  StartScene();
}

int CBaseEpisod::StartMiniGame(const std::wstring& name) {
  // Cleared first, so an unknown name leaves no mini-game selected.
  mCurrentMiniGame = nullptr;
  CBaseMiniGame* game = nullptr;
  for (CBaseMiniGame* candidate : gMiniGames)
    if (candidate && Platform::EqualsNoCase(candidate->GetName(), name)) {
      game = candidate;
      break;
    }
  if (!game) {
    zuzorev::LogError(L"Find mini game %s", name.c_str());
    return 0;
  }
  mCurrentMiniGame = game;
  // Does not call StartScene. The fade-out begins at the end of the frame, and UpdateSceneFadeOut
  // then enters the mini-game.
  mNextState = kStateSceneFadeOut;
  mReturnState = kStateMiniGame;
  return 1;
}

void CBaseEpisod::Stop() {
  if (mCurrentScene) {
    mCurrentScene->PauseAmbientSounds();
    mCurrentScene->PauseMusic();
    mCurrentScene->StopAllEffects();
  }
  QuietSoundManagers(0.5f);
  if (mRandomIndex != -1) StopRandomTrack(1.0f);
}

void CBaseEpisod::Pause() {
  if (mCurrentScene) mCurrentScene->PauseAllEffects();
  // Resume reverses this for the same two sources.
  if (mEffects) mEffects->PauseAll();
}

void CBaseEpisod::Resume() {
  if (mCurrentScene) mCurrentScene->ResumeAllEffects();
  if (mEffects) mEffects->ResumeAll();
}

void CBaseEpisod::UnLoadCurrent() {
  // Only the scene, cut-scene and mini-game states unload anything here. The diary states keep
  // their scene loaded.
  switch (mState) {
    case kStateScene:
    case kStateSceneFadeIn:
    case kStateSceneFadeOut:
    case kStatePauseRequest:
    case kStateExtrasRequest:
      if (mCurrentScene) {
        mCurrentScene->QuietBack();
        mCurrentScene->UnLoad(3);
        mCurrentScene = nullptr;
      }
      break;
    case kStateVideo:
      if (mCurrentVideo) {
        mCurrentVideo->Stop(1);
        mCurrentVideo->UnLoad(3);
        SetZEnableOff();
        mCurrentVideo = nullptr;
        gCurrentRolik = nullptr;
      }
      break;
    case kStateMiniGame:
      if (mCurrentMiniGame) {
        mCurrentMiniGame->Finish();
        SetZEnableOff();
        mCurrentMiniGame->UnLoad(3);
        mCurrentMiniGame = nullptr;
      }
      break;
    default:
      break;
  }
  if (mAmbient) mAmbient->Quiet(0);
  if (mMusic) mMusic->Quiet(0);
  if (mEffects) mEffects->StopAll(0.0f);
  if (mRandomIndex != -1) StopRandomTrack(0.0f);
}

void CBaseEpisod::PrepareSave() {
  // The region is closed both before and after flushing, so a region reopened by a flushed action
  // is closed again.
  if (IsSceneState() && mCurrentScene) mCurrentScene->CloseRegion(0);
  FlushDelayedActions();
  if (IsSceneState() && mCurrentScene) mCurrentScene->CloseRegion(0);
}
