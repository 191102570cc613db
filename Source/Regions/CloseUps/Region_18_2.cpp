/*
 * Runs the three-wheel lock close-up. a_back_start binds the wheels and overlay objects and resets
 * the lock, and a_b18r2_start makes it playable at full fade. Each update then feeds clicks to the
 * wheels until they show the code, fires the open action and fades everything out. While enabled,
 * the overlays and wheels are drawn in place of the backdrop's entry.
 */
#include "Regions/CloseUps/Region_18_2.h"

#include <algorithm>

namespace {
constexpr const wchar_t* kWheelNames[] = {L"A_cufru_01", L"A_cufru_02", L"A_cufru_03"};
constexpr const wchar_t* kDownNames[] = {L"T_cufru_01", L"T_cufru_02", L"T_cufru_03"};
constexpr const wchar_t* kUpNames[] = {L"T_cufru_01-1", L"T_cufru_02-1", L"T_cufru_03-1"};
constexpr int kCode[] = {4, 0, 8};
constexpr int kStartDigit = 6;
constexpr float kFadeSpeed = 0.5f;
constexpr const wchar_t* kBackdrop = L"S_back_01";
}  // namespace

bool CRegion_18_2::sEnabled = false;
bool CRegion_18_2::sSolved = false;

// The vector gets kWheels wheels before SetUpWheels fills them; the name tables and kCode must
// have at least that many entries.
CRegion_18_2::CRegion_18_2() : mWheels(kWheels) {}

int32_t CRegion_18_2::OnAction(const std::wstring& name, int mode) {
  if (mode == 1) return 1;
  if (name == L"a_back_start") {
    closeups::SetUpWheels(mWheels, *this, kWheelNames, kDownNames, kUpNames, kStartDigit);
    SetObjectParamA(kBackdrop, 1);
    mWheelsBack = FindNeededObject(L"S_kolesa");
    mShading = FindNeededObject(L"S_zateneniya");
    mFront = FindNeededObject(L"S_back_03");
    sEnabled = false;
    sSolved = false;
    mFade = 0.0f;
  } else if (name == L"a_b18r2_start") {
    SetObjectParamA(kBackdrop, 1);
    mFade = 1.0f;
    sEnabled = true;
    sSolved = false;
  }
  return 1;
}

void CRegion_18_2::UpdateRegionLogic(float dt, rovovoz::CMouseCursor* cursor) {
  if (sEnabled && !sSolved && cursor) {
    // Input runs only while the lock is enabled, unsolved and under a cursor, so a solved lock
    // ignores clicks.
    closeups::StepWheelInput(mWheels, GetCore(), cursor, dt);
    if (closeups::ShowsCode(mWheels, kCode)) {
      sSolved = true;
      DoAction(L"a_b18r2_lock_open", 0, nullptr, -1);
    }
  }
  closeups::AnimateWheels(mWheels, dt);
  // After solving, alpha falls 0.5 per second, so from 1 the wheels are gone in 2 s.
  if (sSolved) mFade = std::max(0.0f, mFade - kFadeSpeed * dt);
  CBaseRegion::UpdateRegionLogic(dt, cursor);
}

void CRegion_18_2::RenderObject(SObjectEntry& entry) {
  if (!sEnabled || entry.mModelName != kBackdrop || !GetCore()) {
    CBaseRegion::RenderObject(entry);
    return;
  }
  const float alpha = mFade * GetTransitionValue();
  closeups::DrawAtAlpha(mWheelsBack, alpha);
  for (const closeups::SDigitWheel& wheel : mWheels) closeups::DrawWheel(GetCore(), wheel, alpha, true);
  closeups::DrawAtAlpha(mFront, alpha);
  closeups::DrawAtAlpha(mShading, alpha);
}
