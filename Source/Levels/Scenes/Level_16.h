#pragma once
// The first train scene: the sky and the ground outside are held still; the
// ride's first sway waits for the scene's "a_back_move".
#include "Levels/Scenes/TrainRideLevel.h"

class CLevel_16 : public CTrainRideLevel {
 public:
  CLevel_16() : CTrainRideLevel(EFirstPause::Scaled) {}
  void RenderObject(SObjectEntry& entry) override { RenderCameraUnderSteam(entry); }
  int32_t IsWaiting() const { return mWaiting; }

 protected:
  void TakeRideObjects() override;
  void OnRideAction(const std::wstring& name) override;

 private:
  int32_t mWaiting = 1;
};
