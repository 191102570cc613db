#pragma once
// The sofa room teaches a hidden-object zone; while its hint waits, only the
// zone's click goes through. A fuse burns along its path once lit: the
// flame rides a spline mover and the burnt part is hidden behind a mask
// that follows the flame.
#include "Engine/zormath/Math.h"
#include "Levels/BaseLevel.h"

class CROMoveSpline;

class CLevel_5 : public CBaseLevel {
 public:
  int32_t OnAction(const std::wstring& name, int mode) override;
  int32_t ShowHint(const std::wstring& key) override;
  void UpdateLevel(float dt, rovovoz::CMouseCursor* cursor) override;
  void RenderObject(SObjectEntry& entry) override;

  bool IsBurning() const { return mBurning != 0; }
  const zormath::Vec3f& GetMaskPosition() const { return mMaskAt; }

 private:
  CROMoveSpline* mMover = nullptr;                 // "A_ogonFitil_move"
  rovovoz::CBaseGeometryObject* mFlame = nullptr;  // "A_ogonFitil"
  zormath::Vec3f mMaskAt;                          // where "Alpha_fitil" is drawn
  int32_t mBurning = 0;
};
