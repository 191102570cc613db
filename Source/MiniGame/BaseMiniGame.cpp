/*
 * Implements the shared frame of a mini-game: a window model, a button form chosen from five XML
 * layouts, and a tutorial hint shown through the global hint menu. Init picks the layout by
 * mButtonsType and hands it to LoadWindow, which rebuilds the window and form and looks up the
 * three buttons. UpdateWindow runs the delay, running and closing states on mTimer, which also
 * serves as the window's alpha. Finish starts the closing state, and IsComplete turns true once
 * UpdateWindow returns to running.
 */
#include "MiniGame/BaseMiniGame.h"

#include "Engine/rovovoz/GUIForm.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/zorlog/LogHere.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Game.h"
#include "Interface/HintMenu.h"
#include "PlayerRecord.h"

namespace {

// Returned by LoadWindow when the window model fails to load.
constexpr int32_t kFail = static_cast<int32_t>(0x80004005u);
// Indexed by mButtonsType, so only the types 0 to 4 load a form.
constexpr const wchar_t* kForms[] = {L"Data\\MiniGame\\MGButtons_v_01.xml", L"Data\\MiniGame\\MGButtons_v_02.xml",
                                     L"Data\\MiniGame\\MGButtons_v_03.xml", L"Data\\MiniGame\\MGButtons_v_04.xml",
                                     L"Data\\MiniGame\\MGButtons_v_05.xml"};
constexpr uint32_t kWindowOptionBit = 0x100;
constexpr float kHintPosition[3] = {0.0f, 360.0f, 0.0f};

}  // namespace

CBaseMiniGame::CBaseMiniGame(rovovoz::CGameCore* core)
    : rovovoz::CBaseObject(), mCore(core), mLoadFlags(rovovoz::ZOR_LM_TEXTURES | rovovoz::ZOR_LM_VERTEX) {
  mMemControl.Add(mWindow);
}

CBaseMiniGame::~CBaseMiniGame() {
  CBaseMiniGame::Release(0);
  mMemControl.ReleaseAll();
}

int32_t CBaseMiniGame::Init(uint32_t) {
  // A type of 5 or more logs an error, and no window or form is loaded.
  if (mButtonsType < std::size(kForms))
    LoadWindow(kForms[mButtonsType]);
  else
    zuzorev::LogError(L"Undefined buttons type. Invalid variable \"ButtonsType\" value in "
                      L"CBaseMiniGame::Init(DWORD InitOptions)!");
  return 0;
}

int32_t CBaseMiniGame::LoadWindow(const wchar_t* formPath) {
  // Any earlier window is replaced; deleting a null pointer does nothing.
  delete mWindow;
  mWindow = new rovovoz::CStaticObject3D(mCore);
  if (mWindow->LoadModel(L"minigame_window.ZORM", L"Alpha_ekran", mWindowOptions | kWindowOptionBit, 0) <= 0) {
    delete mWindow;
    mWindow = nullptr;
    zuzorev::LogError(L"minigame fail load model %s", L"Alpha_ekran");
    return kFail;
  }
  zormath::Vec3f position = mWindow->GetPosition3D();
  // The window sits 250 units above the position its model loaded with.
  position.y += 250.0f;
  mWindow->SetPosition3D(position);
  if (mForm) {
    mForm->Release(0);
    delete mForm;
    mForm = nullptr;
  }
  // The button pointers come from the form, so they are cleared before it is rebuilt and stay null
  // when no form loads.
  mClose = mSkip = mHint = nullptr;
  if (!formPath) {
    zuzorev::LogError(L"MiniGame XML is NULL!");
  } else {
    mForm = new rovovoz::CGUIForm(mCore, nullptr);
    if (mForm->Load(formPath, 3) >= 0) {
      mForm->AddPosition3D(zormath::Vec3f(0.0f, 300.0f, 0.0f));
      mForm->KorectOpornPoint2D(zormath::Vec3f(512.0f, 384.0f, 0.0f), 1, 0);
      mForm->SetWorldMatrix3D(zormath::Mat4f::Identity());
    } else {
      zuzorev::LogWarning(L"Load custom MiniGameMenu");
      delete mForm;
      mForm = nullptr;
    }
  }
  if (mForm) {
    mClose = mForm->GetChild(L"BClose");
    mSkip = mForm->GetChild(L"BSkip");
    mHint = mForm->GetChild(L"BHint");
  }
  return 0;
}

// For a mini-game named "Clock" the key is "Clock_Hint_01".
std::wstring CBaseMiniGame::HintKey() const { return GetName() + L"_Hint_01"; }

void CBaseMiniGame::ShowHint() {
  if (!gHintMenu3) return;
  gHintMenu3->SelectHint(HintKey());
  gHintMenu3->Show(kHintPosition, 1, 0, 0, 0.0f, 2.0f, 1, 4);
}

// In the delay state mTimer counts down from the value given to SetTimer, and the hint appears
// once it reaches 0. In the closing state mTimer climbs by dt until it is at least 1. In every
// state mTimer also becomes the window's alpha.
int32_t CBaseMiniGame::UpdateWindow(float dt, rovovoz::CMouseCursor* cursor) {
  if (mState == kStateDelay) {
    if (mTimer > 0.0f) mTimer -= dt;
    if (mTimer <= 0.0f) {
      mState = kStateRunning;
      ShowHint();
    }
  } else if (mState == kStateClosing) {
    // The frame that finds the fade over ends it, not the one that got there.
    if (mTimer < 1.0f)
      mTimer += dt;
    else
      mState = kStateRunning;
  }
  if (mWindow) mWindow->SetAlpha(mTimer);
  if (mForm) mForm->Update(dt, cursor);
  if (gHintMenu3) {
    const int8_t status = gHintMenu3->Update(dt, cursor);
    if (status < 0 && (status & 0x20)) gCurrentPlayer.mTutorialHints = 0;
  }
  // The hint button shows the hint again only after SetHintButtonEnabled turned it on.
  if (mHint && mHintButton && (mHint->GetEvent() & 0x10)) ShowHint();
  return 0;
}

int32_t CBaseMiniGame::RenderWindow() {
  // With depth testing off, the form, hint and window draw over the scene in that order; depth
  // testing is not turned back on here.
  if (gRenderSystem) gRenderSystem->SetZEnable(0);
  if (mForm) mForm->Render();
  if (gHintMenu3) gHintMenu3->Render();
  if (mWindow) mWindow->Render();
  return 0;
}

int32_t CBaseMiniGame::CloseHint() {
  if (!gHintMenu3) return 0;
  if (gHintMenu3->GetCheck()) gCurrentPlayer.mTutorialHints = 0;
  return gHintMenu3->CloseHint(1, 0.0f);
}

int32_t CBaseMiniGame::Load(uint32_t flags) {
  mLoadFlags = flags;
  return mMemControl.LoadAll(flags) != 0 ? 1 : 0;
}

int32_t CBaseMiniGame::UnLoad(uint32_t) { return 1; }

// Only the form is freed here; the window stays until mMemControl releases its slots in the
// destructor.
int32_t CBaseMiniGame::Release(uint32_t) {
  if (mForm) {
    mForm->Release(0);
    delete mForm;
    mForm = nullptr;
    mClose = mSkip = mHint = nullptr;
  }
  return 0;
}

int CBaseMiniGame::Start() { return 0; }

int32_t CBaseMiniGame::Update(float, rovovoz::CMouseCursor*) { return 0; }

int32_t CBaseMiniGame::Render() { return 0; }

bool CBaseMiniGame::IsActive() const { return true; }

bool CBaseMiniGame::IsComplete() const { return mFinished && mState == kStateRunning; }

bool CBaseMiniGame::IsWon() const { return false; }

bool CBaseMiniGame::PausesSceneSound() const { return false; }

// mTimer is not reset, so the closing state climbs from its current value; if it is already 1 or
// more, the next UpdateWindow ends it.
int CBaseMiniGame::Finish() {
  CloseHint();
  mFinished = 1;
  mState = kStateClosing;
  return 1;
}
