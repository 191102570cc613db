#include "Regions/CloseUps/Region_29_3.h"

#include <algorithm>

namespace {
constexpr float kDrop = 100.0f;
constexpr float kSpeed = 0.5f;  // of the way per second: two seconds down, two up

zormath::Vec3f Lerp(const zormath::Vec3f& a, const zormath::Vec3f& b, float t) { return a + (b - a) * t; }
}  // namespace

int32_t CRegion_29_3::OnAction(const std::wstring& name, int mode) {
  if (mode == 1) return 1;
  if (name == L"a_back_start") {
    mRope = FindNeededObject(L"S_VerevkaCelaya");
    mBucket = FindNeededObject(L"S_Vero");
    mWater = FindNeededObject(L"S_Voda");
    if (mRope) {
      mRopeStart = mRope->GetPosition3D();
      mRopeEnd = mRopeStart - zormath::Vec3f(0.0f, 0.0f, kDrop);
    }
    if (mWater) {
      mWaterStart = mWater->GetPosition3D();
      mWaterEnd = mWaterStart - zormath::Vec3f(0.0f, 0.0f, kDrop);
    }
  }
  if (name == L"B29_Rotate_ruchka") {
    mMoving = 1;
    mGoingUp = 0;
    mProgress = 0.0f;
  }
  return 1;
}

void CRegion_29_3::UpdateRegionLogic(float dt, rovovoz::CMouseCursor* cursor) {
  if (mMoving) {
    if (mProgress <= 1.0f) mProgress += kSpeed * dt;
    // The last step may pass the end; the rope stops there, so that the
    // next start takes the same place as before.
    const float t = std::min(mProgress, 1.0f);
    const zormath::Vec3f rope = mGoingUp ? Lerp(mRopeEnd, mRopeStart, t) : Lerp(mRopeStart, mRopeEnd, t);
    const zormath::Vec3f water = mGoingUp ? Lerp(mWaterEnd, mWaterStart, t) : Lerp(mWaterStart, mWaterEnd, t);
    // The bucket hangs where the rope's end is.
    if (mRope) mRope->SetPosition3D(rope);
    if (mRope && mBucket) mBucket->SetPosition3D(rope);
    if (mWater) mWater->SetPosition3D(water);
    if (mProgress >= 1.0f) {
      mProgress = 0.0f;
      if (mGoingUp)
        mMoving = 0;
      else
        mGoingUp = 1;
    }
  }
  CBaseRegion::UpdateRegionLogic(dt, cursor);
}

void CRegion_29_3::RenderObject(SObjectEntry& entry) {
  if (entry.mModelName == L"S_VerevkaCelaya") return;
  CBaseRegion::RenderObject(entry);
}
