#include "Regions/CloseUps/Region_11_3.h"

#include "Platform/Random.h"
#include "PlayerRecord.h"

int32_t CRegion_11_3::OnAction(const std::wstring& name, int mode) {
  if (mode == 1) return 1;
  if (name == L"a_back_start") {
    mSitTimer = 0.0f;
    mPeckTimer = 0.0f;
    mSitDelay = Platform::RandomFloat() * 0.5f;
    mPeckDelay = Platform::RandomFloat() * 0.5f;
  }
  // "a_ptica_start" is the script's; the bird needs nothing more for it.
  return 1;
}

void CRegion_11_3::UpdateRegionLogic(float dt, rovovoz::CMouseCursor* cursor) {
  mSitTimer += dt;
  mPeckTimer += dt;
  SEpisodInfo& progress = gCurrentPlayer.mEpisodInfo;
  // Once the grain is used (task value 3) the bird stops shifting about.
  if (progress.GetObjectTaskValue(L"push", L"B11Zerno") != 3 && mSitTimer > mSitDelay) {
    mSitTimer = 0.0f;
    mSitDelay = Platform::RandomFloat() + 1.2f;
    DoAction(Platform::RandomFloat() > 0.5f ? L"a_ptica_sidit_anim1" : L"a_ptica_sidit_anim2", 0, nullptr, -1);
  }
  if (progress.GetObjectTaskValue(L"find", L"PticaKluet") == 1 && mPeckTimer > mPeckDelay) {
    mPeckTimer = 0.0f;
    mPeckDelay = Platform::RandomFloat() + 0.5f;
    DoAction(L"a_ptica_kluet_anim", 0, nullptr, -1);
  }
  CBaseRegion::UpdateRegionLogic(dt, cursor);
}
