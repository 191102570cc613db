#pragma once
// Fish in a pond: every few seconds one fish that has finished its turn
// (the lowest-numbered idle one) swims again. One timer serves all six, so
// at most one fish starts per expiry.
#include "Regions/BaseRegion.h"

class CMaxAnim;

class CRegion_23_1 : public CBaseRegion {
 public:
  static constexpr int kFish = 6;

  int32_t OnAction(const std::wstring& name, int mode) override;
  void UpdateRegionLogic(float dt, rovovoz::CMouseCursor* cursor) override;

  float GetDelay() const { return mDelay; }
  float GetTimer() const { return mTimer; }

 private:
  CMaxAnim* mFish[kFish] = {};
  float mDelay = 0.0f;
  float mTimer = 0.0f;
};
