/*
 * Drives one bone of a jointed-arm puzzle and the angle test that goes with it. Each Update does
 * four things in order: it finds hover through the trigger's pick, starts or ends a drag on the
 * cursor button, turns the bone to follow the pointer, and then moves the child to the bone's end
 * and gives it the bone's world angle as its base. Because of this, updating a parent before its
 * child lets the child work from this frame's end point. The world angle is always mAngle plus
 * mBaseAngle: Turn hands it to the model and the trigger, and GetEnd measures along it.
 * IsAngleNear compares two angles after wrapping both onto the circle.
 */
#include "Levels/Puzzles/Bone.h"

#include <algorithm>
#include <cmath>

#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/MouseCursor.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/rovovoz/TriangleObject3D.h"
#include "Engine/zorlog/LogHere.h"
#include "Engine/zormath/Pi.h"
#include "Engine/zuzorev/InputSystem.h"

namespace {

using zormath::kPiD;

// The angle on the circle, in (-pi, pi]; an angle already there is kept
// exactly, so a difference of exactly eps stays eps.
double Wrap(double a) { return a - 2.0 * kPiD * std::ceil((a - kPiD) / (2.0 * kPiD)); }

}  // namespace

// Both angles are wrapped first, so that whole turns added to either one do not matter.
bool IsAngleNear(float a, float b, float eps) {
  if (static_cast<double>(eps) >= kPiD) {
    zuzorev::LogError(L"Epsilon can't be equal or more then Pi.");
    return false;
  }
  // The second test catches angles on opposite sides of the ±pi seam. For example, a=3.1, b=-3.1
  // and eps=0.1 give d=6.2, and 2pi-6.2≈0.083 is below 0.1, so the answer is true. Both tests are
  // strict, so a gap of exactly eps is false.
  const double d = std::fabs(Wrap(a) - Wrap(b));
  return d < eps || std::fabs(2.0 * kPiD - d) < eps;
}

void CBone::Reset() {
  // The pivot, grab vector and core are left as they were, so a bone that is reset and then set up
  // again keeps its old hinge point until SetPosition is called.
  mHovered = mGrabbed = 0;
  mGrabAngle = mGrabRadius = mLength = mAngle = mBaseAngle = mGlow = mTargetAngle = 0.0f;
  mModel = mJoint = nullptr;
  mTrigger = nullptr;
  mChild = nullptr;
}

void CBone::SetModels(rovovoz::CStaticObject3D* model, rovovoz::CStaticObject3D* joint,
                      rovovoz::CTriangleObject3D* trigger) {
  mModel = model;
  mJoint = joint;
  mTrigger = trigger;
}

void CBone::SetPosition(float x, float, float z) {
  mPivot.x = x;
  mPivot.z = z;
  // The model, joint and trigger all share the pivot, so they turn about the same point.
  if (mModel) mModel->SetPosition3D(mPivot);
  if (mJoint) mJoint->SetPosition3D(mPivot);
  if (mTrigger) mTrigger->SetPosition3D(mPivot);
}

// Only the model's x and z become the pivot. The joint and trigger are then moved to match the
// model.
void CBone::SyncFromModel() {
  if (!mModel) return;
  const zormath::Vec3f p = mModel->GetPosition3D();
  SetPosition(p.x, p.y, p.z);
}

// The joint is not turned. Only the model and the trigger take the world angle, so picking follows
// what is drawn.
void CBone::Turn() {
  if (mModel) mModel->SetAngleAxisY(mAngle + mBaseAngle);
  if (mTrigger) mTrigger->SetAngleAxisY(mAngle + mBaseAngle);
}

void CBone::SetAngle(float angle) {
  mAngle = angle;
  Turn();
}

void CBone::SetBaseAngle(float angle) {
  mBaseAngle = angle;
  Turn();
}

bool CBone::IsButton(int button, int mode) const {
  zuzorev::CInputSystem* input = mCore ? mCore->GetInput() : nullptr;
  return input && input->IsButton(button, mode);
}

// For example, pivot (0,0,0), length 2, mAngle 0 and base pi/2 give about (0, 0, 2). A negative
// length points the other way along the same line.
zormath::Vec3f CBone::GetEnd() const {
  const float a = mAngle + mBaseAngle;
  return zormath::Vec3f(mPivot.x + mLength * std::cos(a), mPivot.y, mPivot.z + mLength * std::sin(a));
}

bool CBone::Connect(CBone* child) {
  if (!child) {
    zuzorev::LogError(L"Received pointer to bone is NULL.");
    return false;
  }
  if (mChild) {
    zuzorev::LogError(L"The bone already has a pointer to the connected bone. Please use Reset method, if you "
                      L"need to do reconnecting.");
    return false;
  }
  mChild = child;
  return true;
}

int CBone::Update(float dt, rovovoz::CMouseCursor* cursor, CBoneListener& listener) {
  if (mTrigger && cursor && mTrigger->PickOrthoPointY(cursor->GetPosition3D(1))) {
    mHovered = 1;
    if (IsButton(0, 1)) {
      listener.PlayBoneSound(L"Najimaem_klavishei_na_ruku");
      mGrabbed = 1;
      // The grab offset is flattened to the floor plane. Its length is the radius the pointer will
      // be held to, and the bone's angle at this moment is the start that later drags add to.
      mGrabVector = cursor->GetPosition3D(1) - mPivot;
      mGrabVector.y = 0.0f;
      mGrabRadius = mGrabVector.Length();
      mGrabAngle = mAngle;
    }
  } else {
    mHovered = 0;
  }
  // Release needs no hover: letting go anywhere ends the drag, and the listener hears it before
  // Drag would run.
  if (mGrabbed && IsButton(0, 4)) {
    mGrabbed = 0;
    listener.PlayBoneSound(L"Otpuskaem_klavishu_s_ruki");
    listener.OnBoneReleased();
  }
  Drag(cursor);
  // The child is placed after Drag, so it follows this frame's angle and not last frame's.
  if (mChild) {
    const zormath::Vec3f end = GetEnd();
    mChild->SetPosition(end.x, end.y, end.z);
    mChild->SetBaseAngle(mAngle + mBaseAngle);
  }
  // At kGlowSpeed 4 the glow takes 0.25 s to go fully up or down. For example, dt=0.1 moves it by
  // 0.4, and clamp keeps it within 0..1.
  const float step = kGlowSpeed * dt;
  mGlow = std::clamp(mHovered ? mGlow + step : mGlow - step, 0.0f, 1.0f);
  return mGrabbed;
}

void CBone::Drag(rovovoz::CMouseCursor* cursor) {
  if (!mGrabbed || !cursor) return;
  const zormath::Vec3f at = cursor->GetPosition3D(1);
  zormath::Vec3f v(at.x - mPivot.x, -mPivot.y, at.z - mPivot.z);
  v.Normalize();
  // The pointer is pulled back onto the circle of the grab radius, so it stays the same distance
  // from the hinge during the drag.
  cursor->SetPosition3D(mPivot + v * mGrabRadius, 1);
  // The turn is taken relative to the grab. For example, a grab at direction (1,0,0) (atan2 0)
  // with mAngle 0.5, followed by the pointer moving to direction (0,0,1) (atan2 pi/2), gives
  // mAngle 0.5+pi/2.
  SetAngle(std::atan2(v.z, v.x) - std::atan2(mGrabVector.z, mGrabVector.x) + mGrabAngle);
}

// The model and the joint are each drawn at the given alpha and then again as an overlay scaled by
// the glow. The trigger is drawn only when asked for.
void CBone::Render(float alpha, bool showTrigger) {
  for (rovovoz::CStaticObject3D* part : {mModel, mJoint}) {
    if (!part) continue;
    part->SetAlpha(alpha);
    part->Render();
    part->RenderAsOverlay(mGlow * alpha);
  }
  if (showTrigger && mTrigger) mTrigger->Render();
}
