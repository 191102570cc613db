#pragma once
// A train scene with a strip of sky outside and steam drawn over the
// camera object.
#include "Levels/Scenes/TrainRideLevel.h"

class CLevel_17 : public CTrainRideLevel {
 public:
  CLevel_17() : CTrainRideLevel(EFirstPause::Plain) {}
  void RenderObject(SObjectEntry& entry) override { RenderCameraUnderSteam(entry); }

 protected:
  void TakeRideObjects() override;
};
