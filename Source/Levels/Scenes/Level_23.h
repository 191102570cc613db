#pragma once
// A snow storm sweeping along one of three paths at a time: the storm
// effect follows the path, stops at its end, the drifting snow fades in and
// out, and when the storm has died down it starts again on a path drawn at
// random.
#include <array>
#include <memory>

#include "Levels/BaseLevel.h"

class CPathMover;
namespace RerivuzoZurodo {
class CParticleEffect;
}

class CLevel_23 : public CBaseLevel {
 public:
  static constexpr int kPaths = 3;
  static constexpr float kSegmentTime = 0.3f;

  CLevel_23();
  ~CLevel_23() override;

  int32_t LoadBack(CBaseEpisod* episod, CBaseBack* owner) override;
  int32_t OnAction(const std::wstring& name, int mode) override;
  void UpdateLevel(float dt, rovovoz::CMouseCursor* cursor) override;

  int GetPathIndex() const { return mPathIndex; }
  const CPathMover& GetPath(int i) const { return *mPaths[static_cast<size_t>(i)]; }

 private:
  CPathMover& Current() { return *mPaths[static_cast<size_t>(mPathIndex)]; }

  int mPathIndex = 0;
  std::array<std::unique_ptr<CPathMover>, kPaths> mPaths;
  RerivuzoZurodo::CParticleEffect* mStorm = nullptr;   // "metel_effect"
  RerivuzoZurodo::CParticleEffect* mDrift = nullptr;   // "sneg_snosit_effect"
  RerivuzoZurodo::CParticleEffect* mSnow = nullptr;    // "sneg_effect"
};
