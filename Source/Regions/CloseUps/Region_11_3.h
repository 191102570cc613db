#pragma once
// A bird on a sill: now and then it shifts on its perch (one of two
// animations) until the grain has been used, and it pecks while the pecking
// task is open. Both animations are actions of the close-up's script.
#include "Regions/BaseRegion.h"

class CRegion_11_3 : public CBaseRegion {
 public:
  int32_t OnAction(const std::wstring& name, int mode) override;
  void UpdateRegionLogic(float dt, rovovoz::CMouseCursor* cursor) override;

  float GetSitDelay() const { return mSitDelay; }
  float GetPeckDelay() const { return mPeckDelay; }

 private:
  float mSitTimer = 0.0f;
  float mSitDelay = 0.0f;
  float mPeckTimer = 0.0f;
  float mPeckDelay = 0.0f;
};
