#pragma once
// A bucket on a rope: turning the handle lowers the rope with the bucket
// and the water below them, then raises them back, and the handle can be
// turned again. The rope itself is never drawn.
#include "Engine/zormath/Math.h"
#include "Regions/BaseRegion.h"

class CRegion_29_3 : public CBaseRegion {
 public:
  int32_t OnAction(const std::wstring& name, int mode) override;
  void UpdateRegionLogic(float dt, rovovoz::CMouseCursor* cursor) override;
  void RenderObject(SObjectEntry& entry) override;

  bool IsMoving() const { return mMoving != 0; }
  bool IsGoingUp() const { return mGoingUp != 0; }
  float GetProgress() const { return mProgress; }

 private:
  rovovoz::CBaseGeometryObject* mRope = nullptr;    // "S_VerevkaCelaya"
  rovovoz::CBaseGeometryObject* mBucket = nullptr;  // "S_Vero"
  rovovoz::CBaseGeometryObject* mWater = nullptr;   // "S_Voda"
  uint8_t mMoving = 0;
  uint8_t mGoingUp = 0;
  zormath::Vec3f mRopeStart, mRopeEnd, mWaterStart, mWaterEnd;
  float mProgress = 0.0f;
};
