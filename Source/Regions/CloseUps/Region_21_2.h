#pragma once
// A ladle in water: the ladle, its reflection, its rig, the water poured out
// of it and the water's rig are drawn as one group behind the water's mask.
#include "Regions/BaseRegion.h"

class CRegion_21_2 : public CBaseRegion {
 public:
  int32_t OnAction(const std::wstring& name, int mode) override;
  void RenderObject(SObjectEntry& entry) override;

 private:
  rovovoz::CBaseGeometryObject* mLadle = nullptr;       // "A_Cherpak"
  rovovoz::CBaseGeometryObject* mReflection = nullptr;  // "A_OtrajenieCherpaka"
  rovovoz::CBaseGeometryObject* mLadleRig = nullptr;    // "A_MebelCherpaka"
  rovovoz::CBaseGeometryObject* mPouring = nullptr;     // "A_VoduVilivaem"
  rovovoz::CBaseGeometryObject* mMask = nullptr;        // "S_Alfa"
  rovovoz::CBaseGeometryObject* mWaterRig = nullptr;    // "S_MebelVodi"
};
