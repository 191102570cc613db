/*
 * Draws the coal only at the mask's entry, the mask first and then the coal with the depth test
 * on; the coal's own entry draws nothing.
 */
#include "Regions/CloseUps/Region_18_4.h"

#include "Levels/Scenes/SceneHelpers.h"
#include "Regions/CloseUps/CloseUpDraw.h"

int32_t CRegion_18_4::OnAction(const std::wstring& name, int mode) {
  if (mode == 1) return 1;
  if (name == L"a_back_start") {
    SetObjectParamA(L"A_Ygolek", 1);
    SetObjectParamA(L"Alfa_Ygolek", 1);
    mCoal = FindNeededObject(L"A_Ygolek");
    mMask = FindNeededObject(L"Alfa_Ygolek");
  }
  return 1;
}

void CRegion_18_4::RenderObject(SObjectEntry& entry) {
  if (entry.mModelName == L"A_Ygolek") return;  // drawn with its mask
  if (entry.mModelName != L"Alfa_Ygolek") {
    CBaseRegion::RenderObject(entry);
    return;
  }
  closeups::CDepthTest depth(GetCore());
  // Without a core nothing is drawn here, the mask included.
  if (!depth.IsDrawing()) return;
  scenes::RenderCropped(mMask);
  closeups::RenderIf(mCoal);
}
