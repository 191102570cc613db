#pragma once
// A window with curtains: three kerchiefs sway in the draught; the window's
// posts, frame and glass are drawn as one group behind a mask, the sleepers
// seen through it only once the close-up has nearly finished opening, and
// the open window only after it was opened. Whether it is open is the
// class's, shared by every instance and never saved.
#include "Regions/BaseRegion.h"

class CRegion_18_3 : public CBaseRegion {
 public:
  static constexpr int kSleepers = 6;
  static constexpr int kCloths = 3;

  CRegion_18_3();
  int32_t OnAction(const std::wstring& name, int mode) override;
  void UpdateRegionLogic(float dt, rovovoz::CMouseCursor* cursor) override;
  void RenderObject(SObjectEntry& entry) override;

  static int32_t IsWindowOpen() { return sWindowOpen; }
  float GetClothPhase(int i) const { return mClothPhase[i]; }

 private:
  static int32_t sWindowOpen;
  rovovoz::CBaseGeometryObject* mPost = nullptr;    // "A_stolb"
  rovovoz::CBaseGeometryObject* mFrame = nullptr;   // "A_Okno"
  rovovoz::CBaseGeometryObject* mGlass = nullptr;   // "S_Okno"
  rovovoz::CBaseGeometryObject* mMask = nullptr;    // "alfa"
  rovovoz::CBaseGeometryObject* mSleepers[kSleepers] = {};
  rovovoz::CBaseGeometryObject* mCloths[kCloths] = {};
  float mClothPhase[kCloths] = {};
};
