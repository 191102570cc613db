#pragma once
// A scene with three plates swaying on their own; a plate the player has
// taken off stops and is no longer drawn.
#include <array>
#include <string>

#include "Engine/zormath/Math.h"
#include "Levels/BaseLevel.h"

class CLevel_8 : public CBaseLevel {
 public:
  static constexpr int kPlates = 3;
  struct SPlate {
    rovovoz::CBaseGeometryObject* object = nullptr;
    float t = 0.0f;
    zormath::Vec3f offset{0.0f, 0.0f, 0.0f};
    zormath::Vec3f direction{0.0f, 0.0f, 1.0f};
    zormath::Vec3f base{0.0f, 0.0f, 0.0f};
    // Where a stopped plate is put (it is not drawn there).
    zormath::Vec3f parked{0.0f, 0.0f, 0.0f};
    float tilt = 0.0f;
    std::wstring name;
    int32_t stopped = 0;
  };

  int32_t OnAction(const std::wstring& name, int mode) override;
  void UpdateLevel(float dt, rovovoz::CMouseCursor* cursor) override;
  void RenderObject(SObjectEntry& entry) override;

  const SPlate& GetPlate(int i) const { return mPlates[static_cast<size_t>(i)]; }

 private:
  std::array<SPlate, kPlates> mPlates;
};
