/*
 * Moves two objects across the close-up using one shared progress value. At back-start each
 * object's path is fixed once, from 600 units right of where it stands to 100 units left of it.
 * Each update adds kSpeed * dt to the progress, and the progress wraps to 0 once it is above 1.
 */
#include "Regions/CloseUps/Region_25_2.h"

namespace {
const wchar_t* const kMoverNames[CRegion_25_2::kMovers] = {L"A_gondola", L"O_gondolyer_01"};
const zormath::Vec3f kStartOffset(600.0f, 0.0f, 0.0f);
const zormath::Vec3f kEndOffset(-100.0f, 0.0f, 0.0f);
constexpr float kSpeed = 0.05f;  // of the crossing per second: twenty seconds
}  // namespace

int32_t CRegion_25_2::OnAction(const std::wstring& name, int mode) {
  if (mode == 1) return 1;
  if (name == L"a_back_start") {
    for (int i = 0; i < kMovers; ++i) {
      mMover[i] = FindNeededObject(kMoverNames[i]);
      // A path that is already set is kept, so a later start taken mid-crossing does not shift the
      // path.
      if (!mMover[i] || mPath[i]) continue;
      const zormath::Vec3f at = mMover[i]->GetPosition3D();
      mPath[i] = SPath{at + kStartOffset, at + kEndOffset};
    }
    mProgress = 0.0f;
  }
  return 1;
}

void CRegion_25_2::UpdateRegionLogic(float dt, rovovoz::CMouseCursor* cursor) {
  if (mProgress > 1.0f)
    mProgress = 0.0f;
  else
    mProgress += kSpeed * dt;
  // The two travel together or not at all.
  if (mMover[0] && mMover[1] && mPath[0] && mPath[1]) {
    // Both movers use the same progress value, so they stay level with each other.
    for (int i = 0; i < kMovers; ++i)
      mMover[i]->SetPosition3D(mPath[i]->start + (mPath[i]->end - mPath[i]->start) * mProgress);
  }
  CBaseRegion::UpdateRegionLogic(dt, cursor);
}
