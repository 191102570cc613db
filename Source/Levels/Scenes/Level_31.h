#pragma once
// An elevator: two door halves slide apart and together, a wall slides up
// and down, a pressure gauge fills; the lift's pointer and the gauge's
// needle show the wall and the pressure. A command given while its part
// moves, or when the part is already there, changes nothing. A hint at the
// elevator's portals points at the handle that works it.
#include "Engine/zormath/Math.h"
#include "Levels/BaseLevel.h"

class CLevel_31 : public CBaseLevel {
 public:
  // The elevator's state is the scene's, kept once however many objects there are.
  struct SElevator {
    float door = 0.0f;  // 0 closed .. 1 open
    int doorOpening = 0;
    float wall = 1.0f;  // 0 down .. 1 up
    int wallUp = 1;
    float pressure = 0.0f;
    float needlePhase = 0.0f;
    zormath::Vec3f wallStart, leftStart, rightStart;
  };

  int32_t OnAction(const std::wstring& name, int mode) override;
  void UpdateLevel(float dt, rovovoz::CMouseCursor* cursor) override;
  int32_t UpdateFromEpisode(float dt, rovovoz::CMouseCursor* cursor) override;
  void RenderObject(SObjectEntry& entry) override;
  void ShowHintAtObject(int index, rovovoz::CBaseGeometryObject* object, int slot) override;

  static const SElevator& GetElevator() { return sElevator; }

 private:
  // The handle's entry for a hint at a portal entry, -1 for any other.
  int HandleFor(int index) const;

  static SElevator sElevator;
  rovovoz::CBaseGeometryObject* mWall = nullptr;       // "A_stena"
  rovovoz::CBaseGeometryObject* mLeftDoor = nullptr;   // "S_dverSleva"
  rovovoz::CBaseGeometryObject* mRightDoor = nullptr;  // "S_dverSprava"
  rovovoz::CBaseGeometryObject* mLiftPointer = nullptr;
  rovovoz::CBaseGeometryObject* mGaugeNeedle = nullptr;
};
