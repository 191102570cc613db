#pragma once
// The four-wheel combination lock: opens on 4-0-8-2 once the coal task
// ("B18Ugolek") is done, with "a_b19r3_lock_open"; each turn clicks.
#include <vector>

#include "Regions/BaseRegion.h"
#include "Regions/CloseUps/DigitWheel.h"

class CRegion_19_3 : public CBaseRegion {
 public:
  static constexpr int kWheels = 4;
  CRegion_19_3();

  int32_t OnAction(const std::wstring& name, int mode) override;
  void UpdateRegionLogic(float dt, rovovoz::CMouseCursor* cursor) override;
  void RenderObject(SObjectEntry& entry) override;

  const closeups::SDigitWheel& GetWheel(int i) const { return mWheels[static_cast<size_t>(i)]; }
  static bool IsEnabled() { return sEnabled; }
  static bool IsSolved() { return sSolved; }

 private:
  std::vector<closeups::SDigitWheel> mWheels;
  rovovoz::CBaseGeometryObject* mBack = nullptr;  // "S_back", drawn after the wheels
  // The lock's state lives with the class for the whole game, never saved.
  static bool sEnabled;
  static bool sSolved;
};
