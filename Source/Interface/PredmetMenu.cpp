/*
 * Shows a window for a received item. SetPredmet takes the item's mesh, text and count from gLogic
 * and starts the appear animation. Update plays it, waits for BOk, then plays the disappear,
 * returning -1 on that click and -2 once hidden. The mesh is drawn with mMatrix at mPlace, read
 * once from a transform in LoadProperty, and ApplyScale scales mesh and window together.
 */
#include "Interface/PredmetMenu.h"

#include <cmath>

#include "Engine/rovovoz/GUILabel.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/zorlog/LogHere.h"
#include "Engine/zormath/Pi.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Interface/InterfaceHelpers.h"
#include "Logic/Logic.h"

namespace {
constexpr int32_t kFail = static_cast<int32_t>(0x80004005u);
using zormath::kHalfPi;
}  // namespace

CPredmetMenu::CPredmetMenu(rovovoz::CGameCore* core, rovovoz::CGUIBaseObject* parent)
    : rovovoz::CGUIForm(core, parent) {}

int32_t CPredmetMenu::LoadProperty(const TiXmlElement* element, int index, uint32_t flags) {
  const int32_t result = rovovoz::CGUIForm::LoadProperty(element, index, flags);
  KorectOpornPoint2D(zormath::Vec3f(512.0f, 384.0f, 0.0f), 1, 1);
  mTextWidget = GetChild(L"Text");
  mBOk = GetChild(L"BOk");
  mLItem = dynamic_cast<rovovoz::CGUILabel*>(GetChild(L"L_Item"));
  mState = kShown;
  mPredmetName.clear();
  mMatrix = zormath::Mat4f::Identity();
  zormath::Mat4f place;
  zuzorev::CRenderSystem* render = GetCore() ? GetCore()->GetRender() : nullptr;
  // Without the render system or that transform, loading fails and mPlace isn't read.
  if (!render || render->GetMatrixTransform(L"Objects_found_window.zort", L"Object_place_T", place) < 0) {
    zuzorev::LogError(L"Load transform for panel object");
    return kFail;
  }
  // mPlace is the translation row of that matrix.
  mPlace = zormath::Vec3f(place(3, 0), place(3, 1), place(3, 2));
  return result;
}

int CPredmetMenu::SetPredmet(const wchar_t* name, int) {
  const std::wstring item = name ? name : L"";
  if (mLItem) {
    mLItem->SetText(L"");
    mLItem->SetVisible(0);
  }
  if (gLogic) {
    const SPredmetInfo* predmet = gLogic->StdPredmetMapFind(item);
    // An unknown item returns 0 before anything starts.
    if (!predmet) {
      zuzorev::LogError(L"SetPredmet. No find logic push predmet.");
      return 0;
    }
    if (predmet->Count > 1 && mLItem) {
      mLItem->SetInt(predmet->Count);
      mLItem->SetVisible(1);
    }
    // The previous item's mesh is freed first; an item with an empty mesh leaves nothing to draw.
    mMesh.Release();
    if (!predmet->Mesh.Empty()) mMesh.Clone(predmet->Mesh, 2);
    mMesh.SetAllSmooth(0);
    if (mTextWidget) mTextWidget->SetText(predmet->TextPanel);
    mMatrix = zormath::Mat4f::Identity();
    mMatrix(3, 0) = mPlace.x;
    mMatrix(3, 1) = mPlace.y;
    mMatrix(3, 2) = mPlace.z;
  }
  mPredmetName = item;
  ClearState();
  SetScale(0.5f, 0.5f, 1.0f);
  mState = kAppearing;
  mMesh.SetAlphaAll(0.0f);
  SetAlpha(0.0f);
  // The same start pose ApplyScale(0.5) gives: x and z halved, and z lifted by 50.
  mMatrix(0, 0) = 0.5f;
  mMatrix(2, 2) = 0.5f;
  mMatrix(3, 0) = mPlace.x * 0.5f;
  mMatrix(3, 2) = mPlace.z * 0.5f + 50.0f;
  mAngle = 0.0f;
  ui::PlaySound(GetCore(), L"Otkrytie_okna");
  return 1;
}

// k 1 gives full size with the mesh lifted 100 on z; GetPredmetPosition returns that same point.
void CPredmetMenu::ApplyScale(float k) {
  mMatrix(0, 0) = k;
  mMatrix(2, 2) = k;
  mMatrix(3, 0) = mPlace.x * k;
  mMatrix(3, 2) = mPlace.z * k + 100.0f * k;
  SetScale(k, k, 1.0f);
  SetPositionZ3D(100.0f * k);
}

void CPredmetMenu::UpdateAppear(float dt) {
  if (mState != kAppearing && mState != kDisappearing) return;
  // The angle grows by 7 per second up to pi/2, so each way takes about 0.22 s, and s is its sine.
  // Appearing fades in and grows from half size, and the pickup sound plays when it ends.
  mAngle += dt * 7.0f;
  float s = 0.0f;
  if (mState == kAppearing) {
    if (mAngle > kHalfPi) {
      mAngle = kHalfPi;
      s = 1.0f;
      mState = kShown;
      mMesh.SetAllSmooth(1);
      ui::PlaySound(GetCore(), L"Poluchenie_obekta");
    } else {
      s = std::sin(mAngle);
    }
    mMesh.SetAlphaAll(s);
    SetAlpha(s);
    ApplyScale(0.5f + 0.5f * s);
    return;
  }
  if (mAngle > kHalfPi) {
    mState = kHidden;
    mAngle = kHalfPi;
    s = 1.0f;
  } else {
    s = std::sin(mAngle);
  }
  // Closing alpha is 1 minus s squared, while the size goes from 1 back to 0.5.
  SetAlpha(1.0f - s * s);
  ApplyScale(1.0f - 0.5f * s);
}

int32_t CPredmetMenu::Update(float dt, rovovoz::CMouseCursor* cursor) {
  if (mState != kShown) {
    UpdateAppear(dt);
    // Returns -2 on every update once hidden, since UpdateAppear does nothing in that state.
    return mState == kHidden ? -2 : 0;
  }
  rovovoz::CGUIBaseObject::Update(dt, cursor);
  if (!ui::IsClicked(mBOk)) return 0;
  // The click is this window's: nobody reads it from the button again.
  mBOk->ClearState();
  mAngle = 0.0f;
  SetScale(1.0f, 1.0f, 1.0f);
  mState = kDisappearing;
  SetAlpha(1.0f);
  mMesh.SetAllSmooth(0);
  ui::PlaySound(GetCore(), L"Zakrytie_okna");
  return -1;
}

int32_t CPredmetMenu::Render() {
  rovovoz::CGUIBaseObject::Render();
  zuzorev::CRenderSystem* render = GetCore() ? GetCore()->GetRender() : nullptr;
  // The mesh isn't drawn while closing; only the form fades.
  if (render && mState != kDisappearing && !mMesh.Empty()) {
    render->SetTransform(256, mMatrix);
    render->RenderMesh(mMesh, 0, 1);
  }
  if (mLItem) mLItem->RenderAlways();
  return 0;
}

int32_t CPredmetMenu::Release(uint32_t flags) {
  mMesh.Release();
  mTextWidget = mBOk = nullptr;
  mLItem = nullptr;
  return rovovoz::CGUIForm::Release(flags);
}

zormath::Vec3f CPredmetMenu::GetPredmetPosition() const { return mPlace + zormath::Vec3f(0.0f, 0.0f, 100.0f); }
