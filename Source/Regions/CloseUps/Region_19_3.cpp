/*
 * Runs the four-wheel lock close-up. a_back_start sets the wheels to 5 and enables the lock. Each
 * update feeds clicks with one sound per turn, and it opens once the wheels show the code and the
 * coal task is at 3. The wheels are drawn before the backdrop, at the backdrop's entry.
 */
#include "Regions/CloseUps/Region_19_3.h"

#include "Interface/InterfaceHelpers.h"
#include "PlayerRecord.h"

namespace {
constexpr const wchar_t* kWheelNames[] = {L"A_cufru_01", L"A_cufru_02", L"A_cufru_03", L"A_cufru_04"};
constexpr const wchar_t* kDownNames[] = {L"T_cufru1_01", L"T_cufru2_01", L"T_cufru3_01", L"T_cufru4_01"};
constexpr const wchar_t* kUpNames[] = {L"T_cufru1_02", L"T_cufru2_02", L"T_cufru3_02", L"T_cufru4_02"};
constexpr int kCode[] = {4, 0, 8, 2};
constexpr int kStartDigit = 5;
constexpr const wchar_t* kBackdrop = L"S_back";

// The lock opens only after the coal has been used.
bool CoalDone() { return gCurrentPlayer.mEpisodInfo.GetObjectTaskValue(L"push", L"B18Ugolek") == 3; }
}  // namespace

bool CRegion_19_3::sEnabled = false;
bool CRegion_19_3::sSolved = false;

CRegion_19_3::CRegion_19_3() : mWheels(kWheels) {}

int32_t CRegion_19_3::OnAction(const std::wstring& name, int mode) {
  if (mode == 1) return 1;
  if (name == L"a_back_start") {
    closeups::SetUpWheels(mWheels, *this, kWheelNames, kDownNames, kUpNames, kStartDigit);
    SetObjectParamA(kBackdrop, 1);
    mBack = FindNeededObject(kBackdrop);
    sSolved = false;
    sEnabled = true;
  }
  return 1;
}

void CRegion_19_3::UpdateRegionLogic(float dt, rovovoz::CMouseCursor* cursor) {
  if (sEnabled && !sSolved && cursor) {
    // StepWheelInput reports only turns started this frame, so each turn sounds once.
    if (closeups::StepWheelInput(mWheels, GetCore(), cursor, dt)) ui::PlaySound(GetCore(), L"Provorachivaetsya_odna_cifra");
    // The right code alone does nothing while the coal is unused; the check repeats every frame
    // with a cursor, so using the coal later opens the lock on the next such update.
    if (closeups::ShowsCode(mWheels, kCode) && CoalDone()) {
      sSolved = true;
      DoAction(L"a_b19r3_lock_open", 0, nullptr, -1);
    }
  }
  closeups::AnimateWheels(mWheels, dt);
  CBaseRegion::UpdateRegionLogic(dt, cursor);
}

void CRegion_19_3::RenderObject(SObjectEntry& entry) {
  if (!sEnabled || entry.mModelName != kBackdrop || !GetCore()) {
    CBaseRegion::RenderObject(entry);
    return;
  }
  const float alpha = GetTransitionValue();
  for (const closeups::SDigitWheel& wheel : mWheels) closeups::DrawWheel(GetCore(), wheel, alpha, false);
  closeups::DrawAtAlpha(mBack, alpha);
}
