/*
 * Alternates two models at the first model's place. Each showing lasts a random time between T1
 * and T2 seconds, and its last two seconds cross-fade into the other model. Start runs a blink
 * instead: the models swap twice, the first fades out, and both stay hidden until blink time 11.
 * The normal cycle then resumes where it paused. Every alpha is scaled by mEffectAlpha from
 * SetAlpha.
 */
#include "Objects/Morfing.h"

#include <algorithm>
#include <cmath>

#include "Engine/rovovoz/StaticObject3D.h"
#include "Objects/ObjectSupport.h"
#include "Platform/Random.h"

namespace {
// Blink: flashes up to 4 units (2 per second), the first model fades out
// by 6, and both stay hidden until 11.
constexpr float kFlashesEnd = 4.0f;
constexpr float kBlinkEnd = 11.0f;
// The cross-fade takes the last two seconds of a showing.
constexpr float kFadeSeconds = 2.0f;
}  // namespace

CMorfing::CMorfing(rovovoz::CGameCore* core) : rovovoz::CBaseGeometryObject(core) {}

CMorfing::~CMorfing() { Release(0); }

int32_t CMorfing::Load(uint32_t flags) {
  if (mFirst) mFirst->Load(flags);
  if (mSecond) mSecond->Load(flags);
  return 1;
}

int32_t CMorfing::UnLoad(uint32_t flags) {
  if (mFirst) mFirst->UnLoad(flags);
  if (mSecond) mSecond->UnLoad(flags);
  return 1;
}

void CMorfing::DrawInterval() {
  const float r = Platform::RandomFloat();
  // For example, T1 5, T2 7 and r 0.5 give an interval of 6 seconds.
  mInterval = r * (mIntervalMax - mIntervalMin) + mIntervalMin;
}

int32_t CMorfing::Load(const TiXmlElement* properties, const std::wstring& modelFile, uint32_t flags) {
  Release(0);
  std::wstring mesh;
  if (objects::ReadText(properties, "NameModel", mesh))
    mFirst = objects::LoadStaticModel(mCore, objects::TextOr(properties, "FileModel", modelFile), mesh, flags);
  if (objects::ReadText(properties, "NameModel2", mesh))
    mSecond = objects::LoadStaticModel(mCore, objects::TextOr(properties, "FileModel2", modelFile), mesh, flags);
  objects::ReadFloat(properties, "T1", mIntervalMin);
  objects::ReadFloat(properties, "T2", mIntervalMax);
  mCurrent = 0;
  DrawInterval();
  mTime = 0.0f;
  if (mFirst) {
    // The object takes the first model's location and both models drop to identity, so both are
    // drawn there through the matrix that UpdateTempMatrix hands down.
    SetLocationMatrix3D(mFirst->GetLocationMatrix3D());
    mFirst->SetLocationMatrix3D(zormath::Mat4f::Identity());
    if (mSecond) mSecond->SetLocationMatrix3D(zormath::Mat4f::Identity());
  }
  // With mTime 0 and an interval of 2 or more, this call shows the first model fully and hides the
  // second.
  Update(0.0f, nullptr);
  return 0;
}

void CMorfing::SetAlphas(float first, float second) {
  if (mFirst) mFirst->SetAlpha(first);
  if (mSecond) mSecond->SetAlpha(second);
}

int32_t CMorfing::Update(float dt, rovovoz::CMouseCursor*) {
  if (mBlinking) {
    // Blink time runs at 2 units per second, so a whole blink lasts 5.5 seconds. mTime does not
    // advance meanwhile.
    mBlinkTime += 2.0f * dt;
    if (mBlinkTime > kBlinkEnd) {
      mBlinking = 0;
      return 0;
    }
    if (mBlinkTime <= kFlashesEnd) {
      // At t 0 the first model shows, at t 1 the second, and at t 2 the first again, so the models
      // have swapped twice by t 4.
      const float w = std::clamp((std::cos(mBlinkTime * objects::kPi) + 1.0f) / 2.0f, 0.0f, 1.0f);
      SetAlphas(mEffectAlpha * w, mEffectAlpha * (1.0f - w));
    } else {
      // From t 4 to t 6 the first model fades from full to 0, and after that both stay at 0 until
      // the blink ends.
      const float v = std::max(1.0f - (mBlinkTime - kFlashesEnd) / 2.0f, 0.0f);
      SetAlphas(mEffectAlpha * v, 0.0f);
    }
    return 0;
  }
  mTime += dt;
  // Each change shows the new model fully and draws a fresh interval.
  if (mTime > mInterval) {
    mTime = 0.0f;
    mCurrent = mCurrent == 0 ? 1 : 0;
    DrawInterval();
    SetAlphas(0.0f, 0.0f);
    if (mCurrent == 0) SetAlphas(mEffectAlpha, 0.0f);
    else SetAlphas(0.0f, mEffectAlpha);
    return 0;
  }
  // For example, an interval of 6 at time 5 gives v 0.5, an even mix. At time 6 the other model
  // shows fully.
  const float v = std::min((mInterval - mTime) / kFadeSeconds, 1.0f);
  if (mCurrent == 0) SetAlphas(mEffectAlpha * v, mEffectAlpha * (1.0f - v));
  else SetAlphas(mEffectAlpha * (1.0f - v), mEffectAlpha * v);
  return 0;
}

int32_t CMorfing::Render() {
  if (mFirst) mFirst->Render();
  if (mSecond) mSecond->Render();
  return 0;
}

// Only the models are freed; timing and alpha values keep their contents.
int32_t CMorfing::Release(uint32_t) {
  delete mFirst;
  delete mSecond;
  mFirst = nullptr;
  mSecond = nullptr;
  return 0;
}

void CMorfing::LoadTransformForMesh() {
  rovovoz::CBaseGeometryObject::LoadTransformForMesh();
  if (mFirst) mFirst->LoadTransformForMesh();
  if (mSecond) mSecond->LoadTransformForMesh();
  // Reloading transforms cancels any running blink.
  mBlinking = 0;
  mBlinkTime = 0.0f;
}

void CMorfing::SetAlpha(float alpha) {
  mEffectAlpha = alpha;
  // Calling Update with dt 0 reapplies the alphas without advancing either timer.
  Update(0.0f, nullptr);
}

zormath::Vec3f CMorfing::GetPlacement3D() const {
  return mFirst ? mFirst->GetPlacement3D() : rovovoz::CBaseGeometryObject::GetPlacement3D();
}

void CMorfing::UpdateTempMatrix() {
  rovovoz::CBaseGeometryObject::UpdateTempMatrix();
  // The models take the world matrix directly, because Load set their own locations to identity.
  if (mFirst) mFirst->SetWorldMatrix3D(GetWorldMatrix3D());
  if (mSecond) mSecond->SetWorldMatrix3D(GetWorldMatrix3D());
}

void CMorfing::SetRender2D(int on) {
  rovovoz::CBaseGeometryObject::SetRender2D(on);
  if (mFirst) mFirst->SetRender2D(on);
  if (mSecond) mSecond->SetRender2D(on);
}

void CMorfing::Start() {
  mBlinking = 1;
  mBlinkTime = 0.0f;
}

zormath::Vec3f CMorfing::GetPosition() const { return mFirst ? mFirst->GetPosition3D() : zormath::Vec3f(0, 0, 0); }

void CMorfing::GetModelNames(std::vector<std::wstring>& names) const {
  if (mFirst) names.push_back(mFirst->GetNameModel());
  if (mSecond) names.push_back(mSecond->GetNameModel());
}
