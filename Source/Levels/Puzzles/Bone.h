#pragma once
// One rotating segment of a jointed arm: a hinge (pivot), a signed length
// and an angle, drawn as a model and a hinge model and picked by a trigger
// that turns with it. A bone carries at most one child at its end, which it
// places and turns with itself every update. The player drags a bone about
// its hinge; the pointer is held on the circle where the drag began.
#include <cstdint>

#include "Engine/zormath/Math.h"

namespace rovovoz {
class CGameCore;
class CMouseCursor;
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace rovovoz

// The angles lie within eps of each other on the circle. An eps of pi or
// more cannot tell anything apart: it is logged and answers false.
bool IsAngleNear(float a, float b, float eps);

// What a bone tells the scene it belongs to.
class CBoneListener {
 public:
  virtual ~CBoneListener() = default;
  virtual void PlayBoneSound(const wchar_t* name) = 0;
  // The player let go of a dragged bone.
  virtual void OnBoneReleased() = 0;
};

class CBone {
 public:
  static constexpr float kNear = 0.7853982f;  // a quarter of pi
  static constexpr float kGlowSpeed = 4.0f;

  // The core whose input the drag reads: the owning scene's (null for none).
  explicit CBone(rovovoz::CGameCore* core) : mCore(core) {}

  // Zeroes the state, the angles, the models and the child; the core, the
  // pivot and the grab vector stay.
  void Reset();
  void SetLength(float length) { mLength = length; }
  void SetTargetAngle(float angle) { mTargetAngle = angle; }
  void SetModels(rovovoz::CStaticObject3D* model, rovovoz::CStaticObject3D* joint,
                 rovovoz::CTriangleObject3D* trigger);
  // The pivot's x and z (y stays), carried to the model, joint and trigger.
  void SetPosition(float x, float y, float z);
  void SyncFromModel();
  void SetAngle(float angle);
  void SetBaseAngle(float angle);
  zormath::Vec3f GetEnd() const;
  // False (and logged) for a null child or when a child is already there.
  bool Connect(CBone* child);
  bool IsAtTarget() const { return IsAngleNear(mTargetAngle, mAngle, kNear); }
  void Release() { mGrabbed = 0; }

  // Hover, grab, release, drag and the child; returns grabbed.
  int Update(float dt, rovovoz::CMouseCursor* cursor, CBoneListener& listener);
  void Drag(rovovoz::CMouseCursor* cursor);
  void Render(float alpha, bool showTrigger);

  int IsHovered() const { return mHovered; }
  int IsGrabbed() const { return mGrabbed; }
  float GetAngle() const { return mAngle; }
  float GetBaseAngle() const { return mBaseAngle; }
  float GetGlow() const { return mGlow; }
  float GetGrabRadius() const { return mGrabRadius; }
  const zormath::Vec3f& GetPivot() const { return mPivot; }
  CBone* GetChild() const { return mChild; }
  rovovoz::CStaticObject3D* GetModel() const { return mModel; }

 private:
  void Turn();
  // The button edge of the core's input; false without one.
  bool IsButton(int button, int mode) const;

  rovovoz::CGameCore* mCore = nullptr;
  int32_t mHovered = 0;
  int32_t mGrabbed = 0;
  float mGrabAngle = 0.0f;
  float mGrabRadius = 0.0f;
  float mLength = 0.0f;
  float mAngle = 0.0f;
  float mBaseAngle = 0.0f;
  float mGlow = 0.0f;
  float mTargetAngle = 0.0f;
  rovovoz::CStaticObject3D* mModel = nullptr;
  rovovoz::CStaticObject3D* mJoint = nullptr;
  rovovoz::CTriangleObject3D* mTrigger = nullptr;
  zormath::Vec3f mGrabVector;
  zormath::Vec3f mPivot;
  CBone* mChild = nullptr;
};
