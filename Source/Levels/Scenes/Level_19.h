#pragma once
// A train scene with a background and the ground outside held still.
#include "Levels/Scenes/TrainRideLevel.h"

class CLevel_19 : public CTrainRideLevel {
 public:
  CLevel_19() : CTrainRideLevel(EFirstPause::Scaled) {}

 protected:
  void TakeRideObjects() override;
};
