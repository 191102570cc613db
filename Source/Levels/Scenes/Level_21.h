#pragma once
// A winch lifts a stone on a rope: once started, the rope's mask, the hook,
// the stone's cradle and the stone rise together for a second; the rope is
// drawn only where its mask lets it through (depth test).
#include "Engine/zormath/Math.h"
#include "Levels/BaseLevel.h"

class CLevel_21 : public CBaseLevel {
 public:
  static constexpr int kMoving = 4;  // mask, hook, cradle, stone
  // The winch's state is the scene's, kept once however many objects there are.
  struct SWinch {
    float progress = 0.0f;  // 0 idle, running up to 1.0 (finished)
    zormath::Vec3f start[kMoving];
  };

  int32_t OnAction(const std::wstring& name, int mode) override;
  void UpdateLevel(float dt, rovovoz::CMouseCursor* cursor) override;
  void RenderObject(SObjectEntry& entry) override;

  static const SWinch& GetWinch() { return sWinch; }

 private:
  static SWinch sWinch;
  rovovoz::CBaseGeometryObject* mMask = nullptr;  // "S_AlfaVerevki"
  rovovoz::CBaseGeometryObject* mStone = nullptr;
  rovovoz::CBaseGeometryObject* mRope = nullptr;
  rovovoz::CBaseGeometryObject* mHook = nullptr;
  rovovoz::CBaseGeometryObject* mCradle = nullptr;
};
