/*
 * Restarts six fish animations from one shared random timer. The back-start action caches fish
 * A_Ribka_01 to A_Ribka_06 and sets a first delay of RandomFloat() * 0.5. Each update adds dt to
 * the timer. A held or stopped fish plays again once the timer passes the delay, and the next
 * delay is RandomFloat() * 3 + 1.
 */
#include "Regions/CloseUps/Region_23_1.h"

#include "Objects/MaxAnim.h"
#include "Platform/Random.h"

int32_t CRegion_23_1::OnAction(const std::wstring& name, int mode) {
  if (mode == 1) return 1;
  if (name == L"a_back_start") {
    mDelay = Platform::RandomFloat() * 0.5f;
    mTimer = 0.0f;
    for (int i = 0; i < kFish; ++i) {
      // A zero pad is added below 10, so i = 0 gives A_Ribka_01.
      const std::wstring fish = std::wstring(L"A_Ribka_") + (i + 1 < 10 ? L"0" : L"") + std::to_wstring(i + 1);
      mFish[i] = GetObjectAs<CMaxAnim>(fish);
    }
  }
  return 1;
}

void CRegion_23_1::UpdateRegionLogic(float dt, rovovoz::CMouseCursor* cursor) {
  mTimer += dt;
  for (CMaxAnim* fish : mFish) {
    if (!fish) continue;
    const int32_t state = fish->GetPlayState();
    if ((state == CMaxAnim::kHeld || state == CMaxAnim::kStopped) && mTimer > mDelay) {
      mTimer = 0.0f;
      mDelay = Platform::RandomFloat() * 3.0f + 1.0f;
      fish->PlayOnce();
      fish->PlayAndHold();
    }
  }
  CBaseRegion::UpdateRegionLogic(dt, cursor);
}
