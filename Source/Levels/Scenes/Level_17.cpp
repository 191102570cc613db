/*
 * Takes the camera, holds the sky still and sets the steam strip's parameter A.
 */
#include "Levels/Scenes/Level_17.h"

void CLevel_17::TakeRideObjects() {
  TakeCamera(L"A_B17Camera");
  HoldStill(L"S_neboFon");
  SetObjectParamA(L"S_kusokPar", 1);
}
