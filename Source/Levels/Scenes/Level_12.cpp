/*
 * Sets parameter A of the cupboard object to 1 on each scene start; every other action passes
 * through unchanged.
 */
#include "Levels/Scenes/Level_12.h"

#include "Levels/Scenes/SceneHelpers.h"

int32_t CLevel_12::OnAction(const std::wstring& name, int mode) {
  if (mode == 1) return 1;
  if (scenes::IsAction(name, L"a_back_start")) SetObjectParamA(L"A_Shked_01", 1);
  return 1;
}
