/*
 * Plays a flip-book of numbered meshes from one model file and shows one mesh per frame. Load
 * reads the properties, turns the frame rate and the pause times into a phase measured in passes,
 * and loads up to kMaxFrames meshes. Update advances mPhase and wraps it after each pass plus
 * pause. GetShownFrame maps the phase to a mesh index, and Render draws that mesh plainly or as a
 * doubled overlay. Start and Stop set mPlay and mDirection, and Update only moves the phase while
 * mPlay is 1.
 */
#include "Objects/ROAnimModelLoop.h"

#include <algorithm>
#include <cmath>

#include "Engine/rovovoz/StaticObject3D.h"
#include "Objects/ObjectSupport.h"
#include "Platform/Random.h"

namespace {

constexpr uint32_t kModelFlag = 8;
// A pause range this small (in passes) is no range: the fixed pause stays.
constexpr float kRandomPauseFrom = 0.1f;

// Fractional part taken toward minus infinity, so it stays in [0, 1) for negative input too:
// Fraction(-0.3) is 0.7.
float Fraction(float x) { return x - std::floor(x); }

}  // namespace

CROAnimModelLoop::CROAnimModelLoop(rovovoz::CGameCore* core) : rovovoz::CBaseGeometryObject(core) {}

CROAnimModelLoop::~CROAnimModelLoop() { Release(0); }

void CROAnimModelLoop::DrawPause() {
  const float r = Platform::RandomFloat();
  // Linear between mPauseMin at r = 0 and mPauseMax at r = 1, in the same signed passes as the
  // bounds.
  mPause = r * (mPauseMax - mPauseMin) + mPauseMin;
}

int32_t CROAnimModelLoop::Load(const TiXmlElement* properties, const std::wstring& modelFile, uint32_t flags) {
  Release(0);
  std::wstring base;
  objects::ReadText(properties, "NameModel", base);
  const std::wstring file = objects::TextOr(properties, "FileModel", modelFile);
  objects::ReadInt(properties, "CountKadr", mCount);
  // The cap keeps the loading loop inside mModels. A negative count stays negative, and Load
  // returns before loading any mesh.
  mCount = std::min(mCount, static_cast<int32_t>(kMaxFrames));
  // mSpeed is in passes per second: 20 frames a second over 10 frames gives 2 passes a second.
  // Without CountKadrSek the default 1.0 stays.
  float framesPerSecond = 0.0f;
  if (objects::ReadFloat(properties, "CountKadrSek", framesPerSecond))
    mSpeed = mCount > 0 ? framesPerSecond / static_cast<float>(mCount) : 0.0f;
  objects::ReadInt(properties, "Napr", mDirection);
  // Any negative Napr means backwards; anything else means forwards.
  mDirection = mDirection < 0 ? -1 : 1;
  objects::ReadInt(properties, "Play", mPlay);
  objects::ReadInt(properties, "Infinity", mInfinity);
  // A non-looping object starts stopped, because Update only advances while mPlay is 1.
  if (mInfinity == 0) mPlay = 2;
  objects::ReadInt(properties, "Overlay", mOverlay);
  // Pauses are kept in passes, signed like the direction.
  const float toPhase = mSpeed * static_cast<float>(mDirection);
  // Example: TimeStop 0.5 s at 2 passes a second gives mPause 1.0 forwards and -1.0 backwards.
  if (objects::ReadFloat(properties, "TimeStop", mPause)) mPause *= toPhase;
  if (objects::ReadFloat(properties, "TimeStop1", mPauseMin)) mPauseMin *= toPhase;
  if (objects::ReadFloat(properties, "TimeStop2", mPauseMax)) mPauseMax *= toPhase;
  objects::ReadFloat(properties, "Alpha", mEffectAlpha);
  objects::ReadInt(properties, "StopRender", mStopRender);
  // When a random range is set, a drawn pause replaces the fixed one from the start.
  if (mPauseMax > kRandomPauseFrom) DrawPause();
  mPhase = 0.0f;
  if (mCount < 1) return 0;

  for (int i = 1; i <= mCount; ++i) {
    // A single frame uses NameModel as it is; otherwise each mesh name is built from the base name
    // and its number, 1 to mCount.
    const std::wstring mesh = mCount == 1 ? base : objects::Numbered(base, i);
    rovovoz::CStaticObject3D* model = objects::LoadStaticModel(mCore, file, mesh, flags | kModelFlag);
    // A failed load still fills its slot with null, so slots stay aligned with frame numbers and
    // GetShownFrame reports -1 for that frame.
    mModels[static_cast<size_t>(i - 1)] = model;
    if (!model) continue;
    model->SetRender2D(0);
    model->GetMesh()->SetAllSmooth(0);
  }
  return 0;
}

int32_t CROAnimModelLoop::Load(uint32_t flags) {
  for (rovovoz::CStaticObject3D* model : mModels)
    if (model) model->Load(flags);
  return 1;
}

int32_t CROAnimModelLoop::UnLoad(uint32_t flags) {
  for (rovovoz::CStaticObject3D* model : mModels)
    if (model) model->UnLoad(flags);
  return 1;
}

int32_t CROAnimModelLoop::Release(uint32_t) {
  for (rovovoz::CStaticObject3D*& model : mModels) {
    delete model;
    model = nullptr;
  }
  return 0;
}

int32_t CROAnimModelLoop::Update(float dt, rovovoz::CMouseCursor*) {
  if (mPlay != 1 || mCount < 1) return 0;
  mPhase += mSpeed * dt * static_cast<float>(mDirection);
  if (mDirection == 1) {
    // Forwards, phase 0 to 1 is the visible pass and 1 to 1 + mPause is the pause. Example: mPause
    // 1 and phase 2.3 wrap to Fraction(1.3) = 0.3, which keeps the overshoot so the timing does
    // not drift.
    if (mPhase > mPause + 1.0f) {
      mPhase = Fraction(mPhase - mPause);
      if (mPauseMax > kRandomPauseFrom) DrawPause();
    }
  } else if (mPhase < mPause - 1.0f) {
    mPhase = -Fraction(mPause - mPhase);
    if (mPauseMax > kRandomPauseFrom) DrawPause();
  }
  return 0;
}

int CROAnimModelLoop::GetShownFrame() const {
  if (mCount < 1) return -1;
  // During a pause the phase lies outside [-1, 1]. Nothing is drawn then, unless StopRender is
  // set; in that case the clamp below holds the end frame.
  if ((mPhase < -1.0f || mPhase > 1.0f) && mStopRender == 0) return -1;
  const float x = std::clamp(mPhase, -1.0f, 1.0f);
  // The 0.001 keeps phase 1 on the last frame: with 10 frames, x = 1 gives 9.999 and index 9, and
  // x = 0.5 gives index 4.
  const float span = static_cast<float>(mCount) - 0.001f;
  // Backwards, phase 0 shows the last frame and phase -1 the first: x = -0.3 with 10 frames gives
  // 0.7 * 9.999, index 6.
  const int index = static_cast<int>(mDirection == -1 ? (x + 1.0f) * span : x * span);
  if (index < 0 || index >= mCount) return -1;
  return mModels[static_cast<size_t>(index)] ? index : -1;
}

int32_t CROAnimModelLoop::Render() {
  const int index = GetShownFrame();
  if (index < 0) return 0;
  rovovoz::CStaticObject3D* model = mModels[static_cast<size_t>(index)];
  if (mOverlay == 0) {
    model->Render();
  } else {
    // Twice: a single additive pass is too faint for a glow.
    model->RenderAsOverlay(model->GetAlpha() * mEffectAlpha);
    model->RenderAsOverlay(model->GetAlpha() * mEffectAlpha);
  }
  return 0;
}

void CROAnimModelLoop::LoadTransformForMesh() {
  // Every frame loses its own placement. The first frame's mesh transform becomes this object's
  // location and is then cleared from that frame, so all frames are drawn with the object's matrix
  // alone.
  for (rovovoz::CStaticObject3D* model : mModels)
    if (model) model->SetLocationMatrix3D(zormath::Mat4f::Identity());
  rovovoz::CStaticObject3D* first = mModels[0];
  if (!first) return;
  first->LoadTransformForMesh();
  SetLocationMatrix3D(first->GetLocationMatrix3D());
  first->SetLocationMatrix3D(zormath::Mat4f::Identity());
}

void CROAnimModelLoop::SetAlpha(float alpha) {
  for (rovovoz::CStaticObject3D* model : mModels)
    if (model) model->GetMesh()->SetAlphaAll(alpha);
}

int32_t CROAnimModelLoop::Stop(int mode) {
  if (mode == 1) mPlay = 2;
  mPhase = 0.0f;
  if (mInfinity == 0) mPlay = 2;
  return 2;
}

void CROAnimModelLoop::UpdateTempMatrix() {
  rovovoz::CBaseGeometryObject::UpdateTempMatrix();
  // Each frame model takes this object's world matrix, so whichever frame Render picks is placed
  // the same way.
  for (rovovoz::CStaticObject3D* model : mModels)
    if (model) model->SetWorldMatrix3D(GetWorldMatrix3D());
}

void CROAnimModelLoop::Start(int backwards) {
  mPlay = 1;
  mDirection = backwards != 0 ? -1 : 1;
}

void CROAnimModelLoop::GetModelNames(std::vector<std::wstring>& names) const {
  // Appends to names without clearing it first, and skips frames whose model is missing.
  for (int i = 0; i < mCount; ++i)
    if (const rovovoz::CStaticObject3D* model = mModels[static_cast<size_t>(i)])
      names.push_back(model->GetNameModel());
}

rovovoz::CStaticObject3D* CROAnimModelLoop::GetFrameModel(int i) const {
  // Bounded by kMaxFrames, not mCount; slots from mCount on hold null after Load.
  return i >= 0 && i < kMaxFrames ? mModels[static_cast<size_t>(i)] : nullptr;
}
