/*
 * Keeps the candle flame on the candle's wick while the candle is lit. Lighting looks up the two
 * objects once and keeps them, and putting the candle out drops them, so the next lighting looks
 * them up again. The flame is moved only on updates that pass a cursor and only when both objects
 * were found.
 */
#include "Levels/Scenes/Back_53_Hog.h"

#include "Levels/Scenes/SceneHelpers.h"

namespace {
// The flame stands on the candle's wick.
const zormath::Vec3f kWick(2.0f, 0.0f, 30.0f);
}  // namespace

int32_t CBack_53_Hog::OnAction(const std::wstring& name, int mode) {
  if (mode == 1) return 1;
  if (scenes::IsAction(name, L"a_on_svecha_b53h")) {
    if (!mCandle) mCandle = FindNeededObject(L"SF_H53Svecha");
    if (!mFlame) mFlame = FindNeededObject(L"O_OgonSvechi_01");
    mLit = 1;
  } else if (scenes::IsAction(name, L"a_off_svecha_b53h")) {
    mCandle = nullptr;
    mFlame = nullptr;
    mLit = 0;
  }
  return 1;
}

void CBack_53_Hog::UpdateLevel(float dt, rovovoz::CMouseCursor* cursor) {
  if (cursor && mCandle && mFlame && mLit) mFlame->SetPosition3D(mCandle->GetPosition3D() + kWick);
  CBaseLevel::UpdateLevel(dt, cursor);
}
