#pragma once
// Four flowers put into four places, each into its own: a flower is picked
// up with a click, follows the cursor and is set down on a free place.
// "a_win_flowers" runs when all four stand right.
#include <array>
#include <string>

#include "Regions/BaseRegion.h"

namespace rovovoz {
class CTriangleObject3D;
}

class CRegion_8_2 : public CBaseRegion {
 public:
  static constexpr int kFlowers = 4;
  struct SFlowerPlace {
    std::wstring mTopName;     // the flower where it lies at first
    std::wstring mBottomName;  // the flower as carried and set down
    int mFlower = -1;          // standing on this place, -1 none
    zormath::Vec3f mPlace;
    rovovoz::CTriangleObject3D* mPickZone = nullptr;
    rovovoz::CTriangleObject3D* mPlaceZone = nullptr;
  };

  CRegion_8_2();
  int32_t OnAction(const std::wstring& name, int mode) override;
  void UpdateRegionLogic(float dt, rovovoz::CMouseCursor* cursor) override;
  int32_t Render() override;

  const SFlowerPlace& GetPlace(int r) const { return mPlaces[static_cast<size_t>(r)]; }
  int GetCarried() const { return mCarried; }
  bool IsCarrying() const { return mCarrying != 0; }
  bool IsEnabled() const { return mEnabled != 0; }

 private:
  void HandleRecord(int r, rovovoz::CMouseCursor* cursor, const zormath::Vec3f& at, bool pressed);
  void TestWin();

  std::array<SFlowerPlace, kFlowers> mPlaces;
  std::array<int, kFlowers> mExpected{};
  rovovoz::CBaseGeometryObject* mCarriedObject = nullptr;  // borrowed
  int mCarrying = 0;
  int mEnabled = 0;
  int mCarried = -1;
};
