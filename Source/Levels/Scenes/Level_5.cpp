/*
 * Burns a fuse. The start action finds the spline mover, the flame and the mask, and records the
 * mask's place. The burn action starts the mover. Each update puts the flame at the mover's
 * position plus an offset and, while burning, moves the mask's z along. The fuse is drawn right
 * after its mask with depth testing on. The sofa lesson's hint is shown and its step guarded here
 * too.
 */
#include "Levels/Scenes/Level_5.h"

#include "Engine/rovovoz/GameCore.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Levels/Scenes/SceneHelpers.h"
#include "Objects/ROMoveSpline.h"

namespace {
const scenes::SHintPlace kHints[] = {{L"HintHog", zormath::Vec3f(326.0f, 0.0f, -160.0f), 2, 8}};
const scenes::STutorialStep kHog = {L"HintHog", L"simple", L"hog", L"divan", L"TH_divan", L"mc_hog_divan"};
// The mask stands this high and this far before the flame.
constexpr float kMaskHeight = 160.0f;
const zormath::Vec3f kFlameOffset(-125.0f, 0.0f, -55.0f);
constexpr float kMaskAhead = 39.0f;
}  // namespace

int32_t CLevel_5::OnAction(const std::wstring& name, int mode) {
  if (mode == 1) return 1;
  if (scenes::IsAction(name, L"a_back_start")) {
    mMover = FindNeededObjectAs<CROMoveSpline>(L"A_ogonFitil_move");
    mFlame = FindNeededObject(L"A_ogonFitil");
    if (rovovoz::CBaseGeometryObject* mask = FindNeededObject(L"Alpha_fitil")) mMaskAt = mask->GetPosition3D();
    // The height is fixed whatever the mask's own y was.
    mMaskAt.y = kMaskHeight;
    SetObjectParamA(L"Alpha_fitil", 1);
    SetObjectParamA(L"S_fitil", 1);
    mBurning = 0;
    return 1;
  }
  if (scenes::IsAction(name, L"a_shnur_gorit")) {
    mBurning = 1;
    if (mMover) {
      mMover->Start();
      mMover->Resume();
    }
    return 1;
  }
  if (scenes::IsAction(name, L"a_HintHog")) {
    ShowHint(L"HintHog");
    return 1;
  }
  switch (scenes::GuardStep(*this, GetHintKey(), name, kHog)) {
    case scenes::EStep::kRefused: return 0;
    // When the guarded step reports the hint closed, the hint's end action is fired so its script
    // runs too.
    case scenes::EStep::kClosed: DoAction(L"a_end_HintHog", 0, nullptr, kActionMaskAll); break;
    default: break;
  }
  return 1;
}

int32_t CLevel_5::ShowHint(const std::wstring& key) {
  if (!scenes::ShowTutorialHint(GetHintMenu(), key, kHints)) return 0;
  return CBaseLevel::ShowHint(key);
}

void CLevel_5::UpdateLevel(float dt, rovovoz::CMouseCursor* cursor) {
  if (mMover && mFlame) {
    const zormath::Vec3f p = mMover->GetPosition();
    mFlame->SetPosition3D(p + kFlameOffset);
    // With the mover at z 100, the flame stands at z 45 and the mask at z 84 (100 − 55 + 39).
    if (mBurning) mMaskAt.z = p.z + kFlameOffset.z + kMaskAhead;
  }
  CBaseLevel::UpdateLevel(dt, cursor);
}

void CLevel_5::RenderObject(SObjectEntry& entry) {
  if (entry.mModelName == L"Alpha_fitil") return;  // drawn with the fuse
  if (entry.mModelName != L"S_fitil") {
    CBaseLevel::RenderObject(entry);
    return;
  }
  zuzorev::CRenderSystem* render = GetCore() ? GetCore()->GetRender() : nullptr;
  // The mask and fuse are drawn together here, as the mask's own entry is skipped above.
  if (render) render->SetZEnable(1);
  if (rovovoz::CBaseGeometryObject* mask = GetObject(L"Alpha_fitil")) {
    mask->SetPosition3D(mMaskAt);
    scenes::RenderCropped(mask);
  }
  if (entry.mObject) entry.mObject->Render();
  if (render) render->SetZEnable(0);
}
