/*
 * Draws six objects as one group behind a mask. The back-start action sets parameter A to 1 on
 * each of them and caches their pointers. After that, only the render call for "S_Alfa" draws
 * anything: it draws the mask cropped and then the other five, while the other five entries draw
 * nothing themselves.
 */
#include "Regions/CloseUps/Region_21_2.h"

#include "Levels/Scenes/SceneHelpers.h"
#include "Regions/CloseUps/CloseUpDraw.h"

namespace {
const wchar_t* const kGroup[] = {L"A_Cherpak", L"A_OtrajenieCherpaka", L"A_MebelCherpaka", L"A_VoduVilivaem",
                                 L"S_Alfa", L"S_MebelVodi"};
}

int32_t CRegion_21_2::OnAction(const std::wstring& name, int mode) {
  if (mode == 1) return 1;
  if (name == L"a_back_start") {
    for (const wchar_t* own : kGroup) SetObjectParamA(own, 1);
    mLadle = FindNeededObject(L"A_Cherpak");
    mReflection = FindNeededObject(L"A_OtrajenieCherpaka");
    mLadleRig = FindNeededObject(L"A_MebelCherpaka");
    mPouring = FindNeededObject(L"A_VoduVilivaem");
    mMask = FindNeededObject(L"S_Alfa");
    mWaterRig = FindNeededObject(L"S_MebelVodi");
  }
  return 1;
}

void CRegion_21_2::RenderObject(SObjectEntry& entry) {
  const std::wstring& name = entry.mModelName;
  if (name != L"S_Alfa") {
    // Every other kGroup name is skipped here, since the "S_Alfa" entry draws them.
    for (const wchar_t* own : kGroup)
      if (name == own) return;  // drawn with the mask
    CBaseRegion::RenderObject(entry);
    return;
  }
  closeups::CDepthTest depth(GetCore());
  // When the depth test is not drawing, the whole group is skipped for this call, the mask
  // included.
  if (!depth.IsDrawing()) return;
  scenes::RenderCropped(mMask);
  // The five objects are drawn in this fixed order after the cropped mask.
  for (rovovoz::CBaseGeometryObject* object : {mReflection, mLadle, mPouring, mLadleRig, mWaterRig})
    closeups::RenderIf(object);
}
