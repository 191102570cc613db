/*
 * Runs a one-second winch lift. The start action records where the mask, hook, cradle and stone
 * stand, and the winch action starts the progress. Each update then moves all four objects up from
 * those places by the lift times the progress. The progress lives in one static that every
 * instance of the scene shares. Drawing skips the rope's own entry and draws the rope right after
 * its mask, with depth testing on.
 */
#include "Levels/Scenes/Level_21.h"

#include "Engine/rovovoz/GameCore.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Levels/Scenes/SceneHelpers.h"

CLevel_21::SWinch CLevel_21::sWinch;

namespace {
// This is the full offset at progress 1; at 0.5, each object stands 3 less on x and 50 more on z
// than its start.
const zormath::Vec3f kLift(-6.0f, 0.0f, 100.0f);
}  // namespace

int32_t CLevel_21::OnAction(const std::wstring& name, int mode) {
  if (mode == 1) return 1;
  if (scenes::IsAction(name, L"a_back_start")) {
    SetObjectParamA(L"S_AlfaVerevki", 1);
    SetObjectParamA(L"A_Verevka_03", 1);
    mMask = FindNeededObject(L"S_AlfaVerevki");
    mStone = FindNeededObject(L"S_Kamen");
    mRope = FindNeededObject(L"A_Verevka_03");
    mHook = FindNeededObject(L"S_Kryuk");
    mCradle = FindNeededObject(L"S_MebelKamnya");
    rovovoz::CBaseGeometryObject* moving[kMoving] = {mMask, mHook, mCradle, mStone};
    for (int i = 0; i < kMoving; ++i)
      if (moving[i]) sWinch.start[i] = moving[i]->GetPosition3D();
    sWinch.progress = 0.0f;
  } else if (scenes::IsAction(name, L"a_b21_start_winch")) {
    // Any positive progress counts as running, so a small nudge above zero starts the run; a
    // second start while running or finished is ignored.
    if (sWinch.progress <= 0.0f) sWinch.progress = 0.001f;
  }
  return 1;
}

void CLevel_21::UpdateLevel(float dt, rovovoz::CMouseCursor* cursor) {
  if (sWinch.progress > 0.0f) {
    sWinch.progress += dt;
    if (sWinch.progress > 1.0f) {
      sWinch.progress = 1.0f;
      // Asked on every frame past the end; the action's script acts once.
      DoAction(L"a_b21_open_region_find_crown", 0, nullptr, -1);
    }
    rovovoz::CBaseGeometryObject* moving[kMoving] = {mMask, mHook, mCradle, mStone};
    for (int i = 0; i < kMoving; ++i)
      if (moving[i]) moving[i]->SetPosition3D(sWinch.start[i] + kLift * sWinch.progress);
  }
  CBaseLevel::UpdateLevel(dt, cursor);
}

void CLevel_21::RenderObject(SObjectEntry& entry) {
  if (entry.mModelName == L"A_Verevka_03") return;  // drawn with its mask
  if (entry.mModelName == L"S_AlfaVerevki") {
    zuzorev::CRenderSystem* render = GetCore() ? GetCore()->GetRender() : nullptr;
    if (!render || !entry.mObject) return;
    render->SetZEnable(1);
    scenes::RenderCropped(entry.mObject);  // the mask cropped to its scale
    if (mRope && IsObjectActive(L"A_Verevka_03")) mRope->Render();
    render->SetZEnable(0);
    return;
  }
  CBaseLevel::RenderObject(entry);
}
