// The story logic's life cycle, its per-frame update and drawing by state,
// and the one-second fades into and out of the story.
#include "Logic/Logic.h"

#include "Engine/rovovoz/DialogManager.h"
#include "Engine/rovovoz/GUIEditBox.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/zorlog/LogHere.h"
#include "Engine/zuzorev/InputSystem.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Game.h"
#include "GameState.h"
#include "Interface/GamePanel.h"
#include "Interface/MainMenu.h"
#include "Interface/PlayMenu.h"
#include "Logic/BaseEpisod.h"
#include "Logic/LogicLists.h"
#include "MiniGame/BaseMiniGame.h"
#include "PlayerRecord.h"
#include "Roliki/BaseRolik.h"

namespace {

// Depth testing is switched off only when a render system exists, so with none this does nothing;
// callers use it around rolik drawing and after rolik or mini-game resources are unloaded.
void SetZEnableOff() {
  if (gRenderSystem) gRenderSystem->SetZEnable(0);
}

}  // namespace

// Nulling the global dialog manager here makes the delete in Release a no-op when nothing has
// created one since.
CLogic::CLogic() { gDialogManager = nullptr; }

CLogic::~CLogic() { Release(); }

// Setting m_TempStep to -1 makes Update skip every step-bound branch and Render draw nothing. Of
// the current parts, only the episod is deleted here; the rolik and mini-game pointers are just
// dropped.
void CLogic::Release() {
  m_EpisodName.clear();
  m_TempStep = -1;
  m_Episods.clear();
  m_Steps.clear();
  DeleteEpisod();
  m_pTempMiniGame = nullptr;
  m_pTempRolik = nullptr;
  gCurrentRolik = nullptr;
  ReleaseLogicLists();
  delete gDialogManager;
  gDialogManager = nullptr;
  delete m_pInfoCodeBox;
  m_pInfoCodeBox = nullptr;
  m_ReplacePredmets.clear();
  m_PushPredmets.clear();
  m_FreePredmets.clear();
  m_FindPredmets.clear();
  m_HogPredmetTexts.clear();
}

// The episod is owned here. Nulling it after the delete lets Play, EndCurrent and the debug reload
// call this again without a double delete.
void CLogic::DeleteEpisod() {
  delete m_pTempEpisod;
  m_pTempEpisod = nullptr;
}

// The start step is the one whose NameStep equals the saved step name in the player record; with
// no saved name it is step 0. Example: a saved name that matches no step is logged, the player's
// logic info is cleared and step 0 is used. The result is 0 when there are no steps, else 1.
int CLogic::Play() {
  zuzorev::LogInfo(L"CLogic::Play");
  m_TempStep = -1;
  m_EpisodName.clear();
  DeleteEpisod();
  m_pTempMiniGame = nullptr;
  m_pTempRolik = nullptr;
  m_State = m_PrevState = kStateNone;
  if (m_pInfoCodeBox) m_pInfoCodeBox->SetVisible(0);

  const std::wstring saved = gCurrentPlayer.mStepName;
  if (!saved.empty()) {
    // With a saved name but no steps, this returns 0 without a log line and the state stays
    // kStateNone.
    if (m_Steps.empty()) return 0;
    for (int i = 0; i < GetStepCount(); ++i) {
      if (m_Steps[static_cast<size_t>(i)].NameStep == saved) {
        m_TempStep = i;
        break;
      }
    }
    if (m_TempStep < 0) {
      zuzorev::LogError(L"No find steps logic Name = %s", saved.c_str());
      ClearInfoLogicPlayer();
      m_TempStep = 0;
    }
  } else {
    if (m_Steps.empty()) {
      zuzorev::LogError(L"Empty steps logic.");
      return 0;
    }
    zuzorev::LogInfo(L"ClearInfoLogicPlayer() Start");
    ClearInfoLogicPlayer();
    zuzorev::LogInfo(L"ClearInfoLogicPlayer() OK");
    m_TempStep = 0;
  }

  // Without a game panel, m_pFadeForm and the fade values are left as they were before this call.
  if (gGamePanel) {
    m_pFadeForm = gGamePanel->GetAlphaEkran();
    m_FadeAlpha = 0.0f;
    m_FadeDir = 0;
  }
  // kStateEnter waits in Update until the fade-in ends, and only then calls StartStep.
  m_State = kStateEnter;
  StartFadeIn();
  return 1;
}

// Debug keys run only while the step index is valid. When a chord command ran, it returns 1 and
// this frame's state update is skipped.
void CLogic::Update(float dt, rovovoz::CMouseCursor* cursor) {
  const bool stepValid = IsStepIndex(m_TempStep);
  if (stepValid && HandleDebugKeys(dt, cursor) != 0) return;

  switch (m_State) {
    case kStateRolik:
      if (!stepValid || !m_pTempRolik) break;
      m_pTempRolik->Update(dt, cursor);
      if (m_pTempRolik->IsEndPlay()) {
        m_pTempRolik->Stop(0);
        NextStep();
      }
      break;
    case kStateEpisod: {
      if (!stepValid) break;
      if (!m_pTempEpisod) {
        zuzorev::LogError(L"Invalid temp episod Number = %s", m_EpisodName.c_str());
        return;
      }
      // Result 1 means the episod finished: it is deleted, its step is calculated and the next
      // step starts. Results 2 and 3 keep the episod paused and ask for the pause menu or the
      // extras screen. kStateSuspended remembers kStateEpisod so that ResumeCurrent can return to
      // it.
      const int32_t result = m_pTempEpisod->Update(dt, cursor);
      if (result == 1) {
        DeleteEpisod();
        CalculateEpisod(m_TempStep);
        NextStep();
      } else if (result == 2 || result == 3) {
        m_State = kStateSuspended;
        m_PrevState = kStateEpisod;
        gNextGameState = result == 2 ? kStatePauseMenu : kStateExtrasOverGame;
        m_pTempEpisod->Pause();
      }
      break;
    }
    case kStateMiniGame:
      if (!stepValid || !m_pTempMiniGame) break;
      m_pTempMiniGame->Update(dt, cursor);
      // Escape sends the game to the main menu without unloading the mini-game, unlike the
      // completion path.
      if (m_pTempMiniGame->IsComplete()) {
        m_pTempMiniGame->UnLoad(rovovoz::ZOR_LM_TEXTURES | rovovoz::ZOR_LM_VERTEX);
        SetZEnableOff();
        NextStep();
      } else if (gInputSystem && gInputSystem->IsVKey(27, zuzorev::kInputDown)) {
        gNextGameState = kStateMainMenu;
      }
      break;
    // The main menu scene keeps moving beneath the fade. When the fade ends, the play menu is
    // hidden and the current step starts.
    case kStateEnter:
      if (gMainMenu) gMainMenu->UpdateScene(dt, cursor);
      if (!UpdateFade(dt)) {
        if (gPlayMenu) gPlayMenu->SetVisible(0);
        StartStep();
      }
      break;
    // Both states first let the fade reach full alpha over the scene. kStateLeave, set by
    // StopEpisod, also saves the step name. Then kStateBackToMenu fades back to 0 over the main
    // menu before switching to it.
    case kStateFadeOut:
    case kStateLeave:
      if (!UpdateFade(dt)) {
        if (m_State == kStateLeave) SaveCurrentStepName(1);
        m_State = kStateBackToMenu;
        StartFadeOut();
      }
      break;
    case kStateSuspended:
      if (!stepValid) break;
      if (!m_pTempEpisod) {
        zuzorev::LogError(L"Invalid temp episod Number = %s", m_EpisodName.c_str());
        return;
      }
      m_pTempEpisod->Tick(dt);
      break;
    case kStateBackToMenu:
      if (gMainMenu) gMainMenu->UpdateScene(dt, cursor);
      if (!UpdateFade(dt)) gNextGameState = kStateMainMenu;
      break;
    default:
      break;
  }
}

// No state draws anything, the fade and the main menu included, unless m_TempStep is a valid step
// index.
void CLogic::Render() {
  if (!IsStepIndex(m_TempStep)) return;
  switch (m_State) {
    case kStateRolik:
      if (m_pTempRolik) {
        SetZEnableOff();
        m_pTempRolik->Render();
        SetZEnableOff();
      }
      break;
    case kStateEpisod:
    case kStateSuspended:
      if (m_pTempEpisod) m_pTempEpisod->Render();
      break;
    case kStateMiniGame:
      if (m_pTempMiniGame) m_pTempMiniGame->Render();
      break;
    case kStateEnter:
    case kStateBackToMenu:
      if (gMainMenu) gMainMenu->Render();
      RenderFade();
      break;
    case kStateFadeOut:
    case kStateLeave:
      // The episod shows under the fade only when the previous state recorded is kStateEpisod and
      // the episod still exists.
      if (m_PrevState == kStateEpisod && m_pTempEpisod) m_pTempEpisod->Render();
      RenderFade();
      break;
    default:
      break;
  }
  // The info-code box draws last, so it sits over whatever the state drew.
  if (m_pInfoCodeBox) m_pInfoCodeBox->Render();
}

// Used when something outside this class drives the frame; it advances a suspended episod and does
// nothing in any other state.
void CLogic::UpdateEpisod(float dt) {
  if (m_State == kStateSuspended && m_pTempEpisod) m_pTempEpisod->Tick(dt);
}

// A suspended episod resumes and the state returns to kStateEpisod. gCurrentRolik is resumed
// whatever the state.
void CLogic::ResumeCurrent() {
  if (m_State == kStateRolik && m_pTempRolik) {
    m_pTempRolik->Resume();
  } else if (m_State == kStateSuspended) {
    if (m_pTempEpisod) m_pTempEpisod->Resume();
    m_State = kStateEpisod;
  }
  if (gCurrentRolik) gCurrentRolik->Resume();
}

// Unloads whatever part runs in the current state; m_State itself is left unchanged.
void CLogic::EndCurrent() {
  switch (m_State) {
    case kStateRolik:
      if (m_pTempRolik) {
        m_pTempRolik->Stop(1);
        m_pTempRolik->UnLoad(rovovoz::ZOR_LM_TEXTURES | rovovoz::ZOR_LM_VERTEX);
        SetZEnableOff();
        m_pTempRolik = nullptr;
      }
      break;
    case kStateEpisod:
    case kStateSuspended:
      if (m_pTempEpisod) {
        m_pTempEpisod->UnLoadCurrent();
        DeleteEpisod();
      }
      break;
    case kStateMiniGame:
      if (m_pTempMiniGame) {
        m_pTempMiniGame->Finish();
        m_pTempMiniGame->UnLoad(rovovoz::ZOR_LM_TEXTURES | rovovoz::ZOR_LM_VERTEX);
        SetZEnableOff();
      }
      m_pTempRolik = nullptr;
      break;
    default:
      break;
  }
}

// The fade starts from alpha 0, and Update saves the step name once it reaches 1.
void CLogic::StopEpisod() {
  m_State = kStateLeave;
  if (m_pTempEpisod) m_pTempEpisod->Stop();
  StartFadeIn();
}

void CLogic::StartFadeIn() {
  m_FadeDir = 1;
  m_FadeAlpha = 0.0f;
  if (m_pFadeForm) m_pFadeForm->SetAlpha(m_FadeAlpha);
}

void CLogic::StartFadeOut() {
  m_FadeDir = -1;
  m_FadeAlpha = 1.0f;
  if (m_pFadeForm) m_pFadeForm->SetAlpha(m_FadeAlpha);
}

// Returns true while a fade runs. Alpha moves by dt on each call, so a fade lasts one second of
// summed dt. Example: with dt 0.25, the fourth call reaches 1.0, stops the fade and returns false.
// With no fade running, it returns false at once, so waiting states advance on the first frame.
bool CLogic::UpdateFade(float dt) {
  if (m_FadeDir == 0) return false;
  bool running = true;
  if (m_FadeDir > 0) {
    m_FadeAlpha += dt;
    if (m_FadeAlpha >= 1.0f) {
      m_FadeAlpha = 1.0f;
      m_FadeDir = 0;
      running = false;
    }
  } else {
    m_FadeAlpha -= dt;
    if (m_FadeAlpha <= 0.0f) {
      m_FadeAlpha = 0.0f;
      m_FadeDir = 0;
      running = false;
    }
  }
  if (m_pFadeForm) m_pFadeForm->SetAlpha(m_FadeAlpha);
  return running;
}

// Once a fade has ended, m_FadeDir is 0 and the form is no longer drawn, even at full alpha.
void CLogic::RenderFade() {
  if (m_FadeDir != 0 && m_pFadeForm) m_pFadeForm->Render();
}
