/*
 * Makes two items under the pillow share the pillow's alpha. At scene start the three objects get
 * param A set to 1 and the stored alpha resets to 0. During rendering, the pillow's alpha is read
 * when its own entry is drawn and copied onto each item, so an item drawn before the pillow uses
 * the previous frame's value.
 */
#include "Levels/Scenes/Back_24_Hog.h"

#include "Levels/Scenes/SceneHelpers.h"

namespace {
const wchar_t* const kPillow = L"S_PodushkaPodnyata";
const wchar_t* const kUnderPillow[] = {L"HK_Kartina_02", L"HK_Korablik_10"};
}  // namespace

int32_t CBack_24_Hog::OnAction(const std::wstring& name, int mode) {
  if (mode == 1) return 1;
  if (scenes::IsAction(name, L"a_back_start")) {
    for (const wchar_t* object : {kPillow, kUnderPillow[0], kUnderPillow[1]})
      if (FindNeededObject(object)) SetObjectParamA(object, 1);
    mPillowAlpha = 0.0f;
  }
  return 1;
}

void CBack_24_Hog::RenderObject(SObjectEntry& entry) {
  if (entry.mObject) {
    if (entry.mModelName == kPillow) mPillowAlpha = entry.mObject->GetAlpha();
    for (const wchar_t* item : kUnderPillow)
      if (entry.mModelName == item) entry.mObject->SetAlpha(mPillowAlpha);
  }
  CBaseLevel::RenderObject(entry);
}
