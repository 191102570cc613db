#pragma once
// A flare gun whose shot leaves a trail: while the gun's animation plays,
// the trail and its start follow the gun's animated node.
#include "Levels/BaseLevel.h"

class CMaxAnim;

class CLevel_27 : public CBaseLevel {
 public:
  int32_t OnAction(const std::wstring& name, int mode) override;
  void UpdateLevel(float dt, rovovoz::CMouseCursor* cursor) override;

 private:
  rovovoz::CBaseGeometryObject* mTrail = nullptr;       // "A_raketaSled"
  rovovoz::CBaseGeometryObject* mTrailStart = nullptr;  // "A_raketaSledStart"
  CMaxAnim* mGun = nullptr;                             // "A_raketnica"
};
