/*
 * Runs the window close-up. Each update swings every kerchief on the sine of its own phase. The
 * window group is drawn at the post's entry, behind a mask with the depth test on, while the
 * frame, glass, mask and sleepers' own entries draw nothing. Whether the window is open is read
 * from the player's task on a_back_start and set by either open action.
 */
#include "Regions/CloseUps/Region_18_3.h"

#include <cmath>
#include <cwchar>

#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/zormath/Pi.h"
#include "Objects/MaxAnim.h"
#include "Platform/Random.h"
#include "PlayerRecord.h"
#include "Levels/Scenes/SceneHelpers.h"
#include "Regions/CloseUps/CloseUpDraw.h"

int32_t CRegion_18_3::sWindowOpen = 0;

namespace {
using zormath::kPi;
constexpr float kSwaySpeed = 32.0f;
constexpr float kSway = kPi / 30.0f;  // 6 degrees either way
// The sleepers appear once the opening zoom is this far on.
constexpr float kSleepersShownAbove = 0.97f;
constexpr float kPostY = 50.0f;

std::wstring Numbered(const wchar_t* format, int i) {
  wchar_t name[32];
  // %.2d pads the index to two digits, so 1 becomes A_tychi_01.
  std::swprintf(name, sizeof name / sizeof name[0], format, i);
  return name;
}

// The model an animated sleeper moves; any other object is its own model.
rovovoz::CBaseGeometryObject* InnerModel(rovovoz::CBaseGeometryObject* object) {
  if (auto* anim = dynamic_cast<CMaxAnim*>(object)) return anim->GetModel();
  return object;
}
}  // namespace

CRegion_18_3::CRegion_18_3() {
  // Random starting phases keep the kerchiefs from swinging in step.
  for (float& phase : mClothPhase) phase = Platform::RandomFloat() * kPi;
}

int32_t CRegion_18_3::OnAction(const std::wstring& name, int mode) {
  if (mode == 1) return 1;
  if (name == L"a_back_start") {
    for (const wchar_t* own : {L"A_stolb", L"A_Okno", L"S_Okno", L"alfa"}) SetObjectParamA(own, 1);
    for (int i = 0; i < kSleepers; ++i) SetObjectParamA(Numbered(L"A_tychi_%.2d", i + 1), 1);
    mPost = FindNeededObject(L"A_stolb");
    mFrame = FindNeededObject(L"A_Okno");
    mGlass = FindNeededObject(L"S_Okno");
    mMask = FindNeededObject(L"alfa");
    // Stores the model inside each animation, and the post's render draws these models directly.
    for (int i = 0; i < kSleepers; ++i) mSleepers[i] = InnerModel(FindNeededObject(Numbered(L"A_tychi_%.2d", i + 1)));
    for (int i = 0; i < kCloths; ++i) {
      mCloths[i] = FindNeededObject(Numbered(L"A_Platok_%.2d", i + 1));
      mClothPhase[i] = Platform::RandomFloat() * kPi;
      // Set here so the first frame already shows each kerchief's random pose.
      if (mCloths[i]) mCloths[i]->SetAngleAxisY(std::sin(mClothPhase[i]) * kSway);
    }
    // Any task value other than 1 leaves the window closed; the static is set again each time the
    // close-up starts.
    sWindowOpen = gCurrentPlayer.mEpisodInfo.GetObjectTaskValue(L"find", L"B18R3_IsWindowOpened") == 1 ? 1 : 0;
  } else if (name == L"a_b18r3_window_opened" || name == L"a_b18r3_window_set_visible") {
    sWindowOpen = 1;
  }
  return 1;
}

void CRegion_18_3::UpdateRegionLogic(float dt, rovovoz::CMouseCursor* cursor) {
  for (int i = 0; i < kCloths; ++i) {
    // The phase grows 32 radians a second, about five swings, each within plus or minus pi/30.
    mClothPhase[i] += kSwaySpeed * dt;
    if (mCloths[i]) mCloths[i]->SetAngleAxisY(std::sin(mClothPhase[i]) * kSway);
  }
  CBaseRegion::UpdateRegionLogic(dt, cursor);
}

void CRegion_18_3::RenderObject(SObjectEntry& entry) {
  const std::wstring& name = entry.mModelName;
  if (name == L"S_Okno" || name == L"A_Okno" || name == L"alfa") return;  // drawn with the post
  for (int i = 0; i < kSleepers; ++i)
    if (name == Numbered(L"A_tychi_%.2d", i + 1)) return;
  if (name != L"A_stolb") {
    CBaseRegion::RenderObject(entry);
    return;
  }
  // The depth test stays on until depth goes out of scope at the end of this method, covering the
  // mask and everything drawn after it.
  closeups::CDepthTest depth(GetCore());
  if (!depth.IsDrawing()) return;
  scenes::RenderCropped(mMask);
  if (GetTransitionValue() > kSleepersShownAbove)
    for (rovovoz::CBaseGeometryObject* sleeper : mSleepers) closeups::RenderIf(sleeper);
  if (mPost) {
    // The post's height is forced to 50 before every draw.
    mPost->SetPositionY3D(kPostY);
    mPost->Render();
  }
  closeups::RenderIf(mFrame);
  if (sWindowOpen) closeups::RenderIf(mGlass);
}
