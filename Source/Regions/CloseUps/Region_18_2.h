#pragma once
// The three-wheel combination lock: playable once the story starts it
// ("a_b18r2_start"), opens on 4-0-8 with "a_b18r2_lock_open" and then
// fades its wheels away.
#include <vector>

#include "Regions/BaseRegion.h"
#include "Regions/CloseUps/DigitWheel.h"

class CRegion_18_2 : public CBaseRegion {
 public:
  static constexpr int kWheels = 3;
  CRegion_18_2();

  int32_t OnAction(const std::wstring& name, int mode) override;
  void UpdateRegionLogic(float dt, rovovoz::CMouseCursor* cursor) override;
  void RenderObject(SObjectEntry& entry) override;

  const closeups::SDigitWheel& GetWheel(int i) const { return mWheels[static_cast<size_t>(i)]; }
  float GetFade() const { return mFade; }
  static bool IsEnabled() { return sEnabled; }
  static bool IsSolved() { return sSolved; }

 private:
  std::vector<closeups::SDigitWheel> mWheels;
  rovovoz::CBaseGeometryObject* mWheelsBack = nullptr;  // "S_kolesa"
  rovovoz::CBaseGeometryObject* mShading = nullptr;     // "S_zateneniya"
  rovovoz::CBaseGeometryObject* mFront = nullptr;       // "S_back_03"
  float mFade = 0.0f;
  // The lock's state lives with the class for the whole game, never saved.
  static bool sEnabled;
  static bool sSolved;
};
