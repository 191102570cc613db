#pragma once
// A gondola and its gondolier crossing the close-up from right to left in
// twenty seconds, over and over. Their path is taken from where they stand
// the first time the close-up starts and kept for the close-up's life.
#include <optional>

#include "Engine/zormath/Math.h"
#include "Regions/BaseRegion.h"

class CRegion_25_2 : public CBaseRegion {
 public:
  static constexpr int kMovers = 2;  // the gondola, the gondolier
  struct SPath {
    zormath::Vec3f start;
    zormath::Vec3f end;
  };

  int32_t OnAction(const std::wstring& name, int mode) override;
  void UpdateRegionLogic(float dt, rovovoz::CMouseCursor* cursor) override;

  float GetProgress() const { return mProgress; }
  const std::optional<SPath>& GetPath(int i) const { return mPath[i]; }

 private:
  rovovoz::CBaseGeometryObject* mMover[kMovers] = {};  // "A_gondola", "O_gondolyer_01"
  std::optional<SPath> mPath[kMovers];
  float mProgress = 0.0f;
};
