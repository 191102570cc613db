/*
 * Takes the camera, holds the background and the ground still, and takes the sleepers.
 */
#include "Levels/Scenes/Level_19.h"

void CLevel_19::TakeRideObjects() {
  TakeCamera(L"A_Cam");
  HoldStill(L"S_fon");
  HoldStill(L"A_zemlya");
  TakeSleepers();
}
