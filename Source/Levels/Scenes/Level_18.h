#pragma once
// A train scene with trees outside and a kerchief fluttering in the draught;
// the train stops for good on "a_MovePoezdOff_18".
#include "Levels/Scenes/TrainRideLevel.h"

class CLevel_18 : public CTrainRideLevel {
 public:
  CLevel_18() : CTrainRideLevel(EFirstPause::Scaled) {}
  void UpdateTrainRide(float dt) override;
  int32_t IsMoving() const { return mMoving; }
  float GetKerchiefPhase() const { return mKerchiefPhase; }

 protected:
  void TakeRideObjects() override;
  void OnRideAction(const std::wstring& name) override;
  bool IsRiding() const override { return mMoving != 0; }

 private:
  rovovoz::CBaseGeometryObject* mKerchief = nullptr;
  rovovoz::CBaseGeometryObject* mBody = nullptr;
  float mKerchiefPhase = 0.0f;
  int32_t mMoving = 0;
};
