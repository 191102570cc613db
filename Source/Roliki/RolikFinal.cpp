/*
 * Plays the closing cut-scene of the game on a timeline kept in mWindowTime: the base clip (if
 * any) under a fading text frame, closing text scrolling up, a back frame and a growing logo from
 * 42 s, end labels from 46 s and a recurring sheen over the logo. Update advances the time, starts
 * the music and, once kContinueTime has passed, lets a button or key stop sound and video and
 * start the menu fade; Render then draws every layer for that time. LoadFromXML builds the end
 * window and the models, and Release frees both before the base class. Start also records the
 * finished game in the current player's profile and saves it.
 */
#include "Roliki/RolikFinal.h"

#include <algorithm>
#include <cmath>

#include "Engine/rovovoz/GUIForm.h"
#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/GameSoundSystem.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/rovovoz/TextManager.h"
#include "Engine/rovovoz/VideoObject3D.h"
#include "Engine/zorlog/LogHere.h"
#include "Engine/zormath/Pi.h"
#include "Engine/zuzorev/InputSystem.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Interface/RolikInterfaceMenu.h"
#include "Platform/Random.h"
#include "PlayerList.h"
#include "PlayerRecord.h"

namespace {

const wchar_t* const kModels = L"Final_text_window.ZORM";
const wchar_t* const kTrack = L"track03";
using zormath::kPi;
// The closing text starts this far below its laid-out place and scrolls up.
constexpr float kTextStart = -650.0f;
constexpr float kTextSpeed = 30.0f;

// Returns null when loading fails; with negativeFails only a negative result counts as failure,
// otherwise a zero result does.
std::unique_ptr<rovovoz::CStaticObject3D> LoadModel(rovovoz::CGameCore* core, const wchar_t* name,
                                                     bool negativeFails) {
  auto model = std::make_unique<rovovoz::CStaticObject3D>(core);
  const int32_t result = model->LoadModel(kModels, name, 11);
  if (negativeFails ? result < 0 : result == 0) return nullptr;
  model->SetRender2D(1);
  return model;
}

}  // namespace

CRolikFinal::CRolikFinal(rovovoz::CGameCore* core, const std::wstring& name, const std::wstring& file)
    : CBaseRolik(core, name, file) {
  // Calls this class's own loader by name, so the end window and the models are built along with
  // the base data.
  CRolikFinal::LoadFromXML(file, 11);
}

// Frees this class's models and window before the base class releases the rest.
CRolikFinal::~CRolikFinal() { CRolikFinal::Release(0); }

// Fades in over the first 5 s, holds, then fades out from 42 s: 2.5 s gives 0.5, 44.5 s gives 0.5,
// and after 47 s the value drops below zero, which Render does not draw.
float CRolikFinal::TextFrameAlpha(float t) {
  if (t > 42.0f) return 1.0f - (t - 42.0f) / 5.0f;
  return std::min(t / 5.0f, 1.0f);
}

// Zero before 42 s and full from 44 s; 43 s gives 0.5.
float CRolikFinal::BackFrameAlpha(float t) { return std::clamp((t - 42.0f) * 0.5f, 0.0f, 1.0f); }

// Fades in over 46–48 s; 47 s gives 0.5.
float CRolikFinal::EndLabelAlpha(float t) {
  if (t > 48.0f) return 1.0f;
  return t > 46.0f ? (t - 46.0f) * 0.5f : 0.0f;
}

// Fades in over 48–50 s; 49 s gives 0.5.
float CRolikFinal::ContinueLabelAlpha(float t) {
  if (t > 50.0f) return 1.0f;
  return t > 48.0f ? (t - 48.0f) * 0.5f : 0.0f;
}

// Grows from 0 at 42 s; 43.5 s gives 1.4 × 1.5 / 3 = 0.7, and 1.2 is reached near 44.57 s.
float CRolikFinal::LogoGrowScale(float t) {
  float f = 1.4f * (t - 42.0f) / 3.0f;
  // It overshoots to 1.2 and settles back to 1.0 at 45 s.
  if (f > 1.2f) f = 1.2f - (f - 1.2f);
  return f;
}

int32_t CRolikFinal::LoadFromXML(const std::wstring& file, uint32_t flags) {
  mWindowTime = 0.0f;
  mContinued = 0;
  // A zero result is a failed base load.
  int32_t result = CBaseRolik::LoadFromXML(file, flags);
  if (!result && mDescribed) {
    // The end texts, frames and logo close the story without the clip.
    mLoaded = 1;
    result = 1;
  }

  // Dropped before reloading, so the child pointers, which point into the window, never outlive
  // it.
  mWindow.reset();
  mLText = mLEnd = mLContinue = nullptr;
  auto window = std::make_unique<rovovoz::CGUIForm>(mCore);
  if (window->Load(L"Data\\Interface\\FinalRolik.xml", 3) < 0) {
    // No end texts then: the frames and the logo still close the story.
    zuzorev::LogError(L"Load FinalRolik window");
  } else {
    mWindow = std::move(window);
    mLText = mWindow->GetChild(L"Text");
    mLEnd = mWindow->GetChild(L"TheEnd");
    mLContinue = mWindow->GetChild(L"ClickToContinue");
    if (mLText) {
      // Shifted once here; Render adds the scroll for the current time on top, so at 10 s the text
      // sits at −650 + 300 = −350.
      mLText->AddPositionZ3D(kTextStart);
      std::wstring text;
      rovovoz::CTextManager* texts = mCore ? mCore->GetTextManager() : nullptr;
      // Joins the six entries t_final_text_01 to t_final_text_06 with blank lines between; without
      // a text manager the text stays empty.
      for (int i = 1; i <= 6 && texts; ++i) {
        if (i > 1) text += L"\n\n";
        text += texts->GetText(L"Video", L"t_final_text_0" + std::to_wstring(i));
      }
      mLText->SetText(text);
    }
  }
  LoadModels();
  return result;
}

void CRolikFinal::LoadModels() {
  mTextFrame = LoadModel(mCore, L"Text_black_rect", false);
  mBackFrame = LoadModel(mCore, L"Back_black_rect", false);
  mLogo = LoadModel(mCore, L"S_logo", false);
  mLogoSheen = LoadModel(mCore, L"S_logoBlik", true);
  zuzorev::CRenderSystem* render = mCore ? mCore->GetRender() : nullptr;
  // On any failure the texture is released, so RenderSheen binds no second texture.
  if (!render || render->LoadTexture(L"MM_Start_Screenline.tga", mSheenTexture) < 0) mSheenTexture.Release();
}

int32_t CRolikFinal::Release(uint32_t flags) {
  mTextFrame.reset();
  mBackFrame.reset();
  mLogo.reset();
  mWindow.reset();
  // These point into the window, so they are cleared together with it.
  mLText = mLEnd = mLContinue = nullptr;
  mLogoSheen.reset();
  mSheenTexture.Release();
  return CBaseRolik::Release(flags);
}

// Shared by Start and Replay: rewinds the timeline and restarts the clip from zero at full volume,
// looped or once as mLoop says.
void CRolikFinal::Restart() {
  mWindowTime = 0.0f;
  mContinued = 0;
  CBaseRolik::Start();
  if (!mVideo) return;
  mVideo->Stop(0.0f);
  mVideo->SetVolume(1.0f);
  if (mLoop)
    mVideo->PlayLoop(0.0f);
  else
    mVideo->Play(0.0f);
  mVideo->Update(0.0f, nullptr);
}

int32_t CRolikFinal::Start() {
  // Starting above 1 keeps the sheen invisible at first: the timer falls 0.2 per second only after
  // 46 s, so it reaches 1.0 and starts glinting at 46.5 s.
  mSheenTimer = 1.1f;
  Restart();
  // Even a final cut-scene skipped at once has finished the game.
  gCurrentPlayer.Clear();
  gCurrentPlayer.mWinState += 1;
  gCurrentPlayer.mGameFinished = 1;
  // Saved only when a player list exists and the player has a name; a failed save is only logged.
  if (gPlayerList && !gCurrentPlayer.mName.empty() && !gPlayerList->SavePlayer(gCurrentPlayer))
    zuzorev::LogError(L"Save player %s", gCurrentPlayer.mName.c_str());
  return 0;
}

int32_t CRolikFinal::Replay() {
  // Rewinds without touching the player record or the sheen timer, so a replay does not count the
  // win again.
  Restart();
  return 0;
}

int32_t CRolikFinal::Update(float dt, rovovoz::CMouseCursor* cursor) {
  AdvancePlayback(dt);
  mWindowTime += dt;
  rovovoz::CGameSoundSystem* sound = mCore ? mCore->GetSound() : nullptr;
  // The track is started in the 0.5–0.7 s window, and only when it is neither playing nor paused.
  if (sound && mWindowTime > 0.5f && mWindowTime < 0.7f) {
    const int32_t state = sound->GetState(kTrack);
    if (state != rovovoz::kSoundPaused && state != rovovoz::kSoundPlaying) sound->Play(kTrack, 0.0f, 1);
  }
  if (mWindowTime > 46.0f) {
    mSheenTimer -= dt * 0.2f;
    // After each glint the wait restarts at a random value from 1.0 to 2.2, from Random() divided
    // by 32767.
    if (mSheenTimer < 0.0f) mSheenTimer = static_cast<float>(Platform::Random()) / 32767.0f * 1.2f + 1.0f;
  }
  // The final cut-scene cannot be skipped: its skip button fades away.
  if (gRolikInterfaceMenu) gRolikInterfaceMenu->SetSkipAlpha(1.0f - mWindowTime);
  UpdateTextsAndSkip(dt, cursor);
  // mContinued makes the exit run only once, even if input stays down over later frames.
  if (mWindowTime > kContinueTime && !mContinued) {
    zuzorev::CInputSystem* input = mCore ? mCore->GetInput() : nullptr;
    if (input && (input->IsButton(0, 1) || input->IsAnyVKeys())) {
      if (sound) sound->Stop(kTrack, 1.0f);
      StopTracks();
      if (mVideo) mVideo->Stop(1.0f);
      gCurrentRolik = nullptr;
      mContinued = 1;
      if (gRolikInterfaceMenu) gRolikInterfaceMenu->StartFade();
    }
  }
  StartEndFade();
  return 0;
}

void CRolikFinal::RenderLogo(float t) {
  // Nothing is drawn before 42 s.
  if (!mLogo || t <= 42.0f) return;
  if (t <= 45.0f) {
    const float f = LogoGrowScale(t);
    mLogo->SetScale(f, 1.0f, f);
    mLogo->SetAlpha((t - 42.0f) / 3.0f);
    mLogo->Render();
  } else if (t <= 46.0f) {
    // A flash over the logo as it settles.
    const float flash = std::sin((t - 45.0f) * kPi);
    mLogo->SetScale(1.0f, 1.0f, 1.0f);
    mLogo->SetAlpha(1.0f);
    mLogo->Render();
    mLogo->SetAlpha(flash);
    mLogo->RenderAsOverlay(0.4f * flash);
    // Reset to full so the plain draws after 46 s are opaque.
    mLogo->SetAlpha(1.0f);
  } else {
    mLogo->Render();
  }
}

void CRolikFinal::RenderSheen() {
  zuzorev::CRenderSystem* render = mCore ? mCore->GetRender() : nullptr;
  if (!mLogoSheen || !render || mWindowTime <= 46.0f) return;
  // The sheen glints as its timer runs out, then waits for the next turn.
  mLogoSheen->SetAlpha(std::clamp(1.0f - mSheenTimer, 0.0f, 1.0f));
  // The second texture stage carries the sheen line while this setting is active.
  render->BindTexture(1, mSheenTexture.IsNamed() ? &mSheenTexture : nullptr);
  const int sheen = render->GetRenderSetingID(L"MT_TEXTURE_ALPHA_SMOOTH_SECONDTEX_MULTALPHA");
  if (sheen >= 0) mLogoSheen->SetRenderSeting(sheen);
  mLogoSheen->Render();
  const int smooth = render->GetRenderSetingID(L"MT_TEXTURE_ALPHA_SMOOTH");
  // The smooth setting and an empty second stage are restored, so later draws do not pick up the
  // sheen texture.
  if (smooth >= 0) mLogoSheen->SetRenderSeting(smooth);
  render->BindTexture(1, nullptr);
}

int32_t CRolikFinal::Render() {
  // Every layer reads the time Update last set; the order below is the drawing order, so the back
  // frame covers the scrolling text from 42 s on.
  const float t = mWindowTime;
  if (mVideo) mVideo->Render();
  if (mTextFrame) {
    const float alpha = TextFrameAlpha(t);
    if (alpha > 0.0f) {
      mTextFrame->SetAlpha(alpha);
      mTextFrame->Render();
    }
  }
  if (mLText) {
    // The scroll is added only for this draw and taken back after it, so the stored position keeps
    // only the kTextStart offset.
    mLText->AddPositionZ3D(t * kTextSpeed);
    mLText->Render();
    mLText->AddPositionZ3D(-t * kTextSpeed);
  }
  if (mBackFrame) {
    mBackFrame->SetAlpha(BackFrameAlpha(t));
    mBackFrame->Render();
  }
  RenderLogo(t);
  if (mLEnd && t > 46.0f) {
    mLEnd->SetAlpha(EndLabelAlpha(t));
    mLEnd->Render();
  }
  if (mLContinue && t > 48.0f) {
    mLContinue->SetAlpha(ContinueLabelAlpha(t));
    mLContinue->Render();
  }
  RenderSheen();
  RenderOverlay();
  return 0;
}
