#pragma once
// A piece of coal seen through a mask: the coal is drawn only with the mask
// in front of it.
#include "Regions/BaseRegion.h"

class CRegion_18_4 : public CBaseRegion {
 public:
  int32_t OnAction(const std::wstring& name, int mode) override;
  void RenderObject(SObjectEntry& entry) override;

 private:
  rovovoz::CBaseGeometryObject* mCoal = nullptr;  // "A_Ygolek"
  rovovoz::CBaseGeometryObject* mMask = nullptr;  // "Alfa_Ygolek"
};
