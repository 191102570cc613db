/*
 * Draws a water jet as one mesh rendered once for each layer, each layer with a texture matrix
 * whose v offset scrolls. A state machine moves the jet from off through growing in length,
 * widening and running, then shrinking and off again. Update walks the states and scrolls the
 * layers. Apply turns the current length, width and fade into the render matrix and the material
 * alpha. SetState starts or redirects the machine, and Stop ends it or restarts it with the state
 * read by Load.
 */
#include "Objects/Struya.h"

#include <tinyxml.h>

#include <cmath>

#include "Engine/TinyXmlExt/TinyXmlExt.h"
#include "Engine/rovovoz/GameCore.h"
#include "Engine/zorlog/LogHere.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Objects/ObjectSupport.h"

namespace {

// Stages end on sums of frame steps; a tenth added ten times is not
// exactly 1 in float, so a hair short of the mark counts as there.
constexpr float kReach = 1e-5f;

// The texture offset after a step: whole textures are the same picture.
float Scroll(float offset, float step) {
  // The result stays within (−1, 1): starting at 0.3 with a step of 1.5 gives −1.2 and then −0.2.
  // A step of 2.7 from 0 gives −2.7, then −1.7, which fmod turns into −0.7.
  offset -= step;
  if (!std::isfinite(offset)) return 0.0f;
  if (offset <= -1.0f) offset += 1.0f;
  if (offset <= -1.0f || offset >= 1.0f) offset = std::fmod(offset, 1.0f);
  return offset;
}

}  // namespace

CStruya::CStruya(rovovoz::CGameCore* core) : rovovoz::CBaseGeometryObject(core) {}

CStruya::~CStruya() { Release(0); }

int32_t CStruya::Load(uint32_t flags) { return mMesh.Empty() ? 1 : mMesh.Load(flags); }

int32_t CStruya::UnLoad(uint32_t flags) { return mMesh.Empty() ? 1 : mMesh.UnLoad(flags); }

// Every size, time and state is reset here, so a later Load starts from defaults.
int32_t CStruya::Release(uint32_t) {
  mStreams.clear();
  mMesh.Release();
  mTimeBegin = mTimeEnd = mTimeScale = mTime = 0.0f;
  mLength = mWidth = 1.0f;
  mState = kOff;
  mAlphaFactor = 0.0f;
  mLoadState = kOff;
  return 0;
}

int32_t CStruya::Load(const TiXmlElement* properties, const std::wstring& modelFile, uint32_t flags) {
  Release(0);
  zuzorev::CRenderSystem* render = objects::RenderOf(mCore);
  if (!render) {
    zuzorev::LogError(L"Null render system");
    return objects::kLoadFail;
  }
  if (!properties) {
    zuzorev::LogError(L"Null xml element.");
    return objects::kLoadFail;
  }
  // The file defaults to the one passed in; the model name is required.
  mModelFile = objects::TextOr(properties, "NameFile", modelFile);
  mModelName.clear();
  if (!objects::ReadText(properties, "NameModel", mModelName)) {
    zuzorev::LogError(L"No find attribute  NameModel%s", objects::FileAndObject(properties).c_str());
    return objects::kLoadFail;
  }
  // A jet without its model shows nothing: the scene drops it and says so.
  if (render->LoadMesh(mModelFile, mMesh, mModelName, flags) <= 0) {
    zuzorev::LogError(L"Load struya model.");
    mMesh.Release();
    return objects::kLoadFail;
  }
  objects::ReadFloat(properties, "TimeBegin", mTimeBegin);
  objects::ReadFloat(properties, "TimeScale", mTimeScale);
  objects::ReadFloat(properties, "Time", mTime);
  objects::ReadFloat(properties, "TimeEnd", mTimeEnd);
  mTimeBegin = zormath::Finite(mTimeBegin);
  mTimeScale = zormath::Finite(mTimeScale);
  mTime = zormath::Finite(mTime);
  mTimeEnd = zormath::Finite(mTimeEnd);
  int32_t state = kOff;
  objects::ReadInt(properties, "State", state);
  // A state outside the enum's range is treated as off.
  if (state < kOff || state > kRunning) state = kOff;
  for (const TiXmlElement* child = IterateChildrenElementUpper(properties, "Struya", nullptr); child;
       child = IterateChildrenElementUpper(properties, "Struya", child)) {
    SStruyaStream stream;
    objects::ReadFloat(child, "dv", stream.offset);
    objects::ReadFloat(child, "Speed", stream.speed);
    stream.offset = zormath::Finite(stream.offset);
    stream.speed = zormath::Finite(stream.speed);
    // Row 2, column 1 of the texture matrix carries the v offset; Render loads it as the texture
    // transform of stage 0.
    stream.texture(2, 1) = stream.offset;
    mStreams.push_back(stream);
  }
  // The untouched mesh matrix and material are kept as bases, so Apply's scaling and alpha never
  // build on their own earlier results.
  mMeshMatrix = mMesh.GetTransform();
  mMaterial = mMesh.GetD3DMaterial(0);
  mSeting = render->GetRenderSetingID(L"MT_STRUYA");
  Apply();
  mLoadState = state;
  // Mode 1 makes the jet run for ever once it runs.
  if (state != kOff) SetState(1, state, 1);
  return 0;
}

void CStruya::SetState(int32_t mode, int32_t s, int32_t immediate) {
  mMode = mode;
  // An immediate request, or one made while off, sets the sizes afresh. Otherwise a jet that is
  // shrinking turns back to growing from its present sizes, and a jet in any other state keeps
  // that state.
  const bool fresh = immediate != 0 || mState == kOff;
  switch (s) {
    case kGrowing:
      if (fresh) {
        mState = kGrowing;
        mLength = 0.2f;
        mWidth = 0.5f;
        mAlphaFactor = 0.0f;
      } else if (mState == kShrinking) {
        mState = kGrowing;
      }
      break;
    case kWidening:
      if (fresh) {
        mState = kWidening;
        mLength = 1.0f;
        mWidth = 0.5f;
        mAlphaFactor = 1.0f;
      } else if (mState == kShrinking) {
        mState = kGrowing;
      }
      break;
    case kRunning:
      if (fresh) {
        mState = kRunning;
        mLength = mWidth = mAlphaFactor = 1.0f;
      } else if (mState == kShrinking) {
        mState = kGrowing;
      }
      break;
    case kShrinking:
      // Shrinking can start without the immediate flag only when the jet is on; with it, the jet
      // shrinks from full size.
      if (immediate != 0) {
        mState = kShrinking;
        mLength = mWidth = mAlphaFactor = 1.0f;
      } else if (mState != kOff) {
        mState = kShrinking;
      }
      break;
    default:
      break;
  }
  mClock = 0.0f;
  Apply();
}

int32_t CStruya::Stop(int flag) {
  // Mode 0 means a running jet begins to shrink once its running time is over.
  mMode = 0;
  if (flag != 0) return 0;
  mState = kOff;
  // The scene puts its objects back to their start with this call: a jet
  // whose data starts it runs again as loaded.
  if (mLoadState != kOff) SetState(1, mLoadState, 1);
  return 0;
}

int32_t CStruya::Update(float dt, rovovoz::CMouseCursor*) {
  if (mState == kOff) return 0;
  switch (mState) {
    case kGrowing:
      // With no growth time the jet is full length at once, and skips widening when there is no
      // width time.
      if (mTimeBegin <= 0.0f) {
        mState = mTimeScale != 0.0f ? kWidening : kRunning;
        mClock = 0.0f;
        mLength = 1.0f;
        if (mTimeScale == 0.0f) mWidth = 1.0f;
        mAlphaFactor = 1.0f;
      } else {
        // Example: TimeBegin 2 and dt 0.1 give f = 0.05, so the length goes from 0.2 to 1 in 16
        // steps while the alpha, at five times that rate, is full after 4.
        const float f = dt / mTimeBegin;
        mLength += f;
        // Without a widening stage, the width grows with the length and is capped at 1.
        if (mTimeScale == 0.0f) mWidth = std::fmin(mWidth + f, 1.0f);
        if (mLength >= 1.0f - kReach) {
          mLength = 1.0f;
          mAlphaFactor = 1.0f;
          // The state becomes widening even when TimeScale is 0; the next Update then passes at
          // once to running.
          mState = kWidening;
        }
        mAlphaFactor = std::fmin(mAlphaFactor + 5.0f * f, 1.0f);
      }
      break;
    case kWidening:
      if (mTimeScale <= 0.0f) {
        mState = kRunning;
        mWidth = 1.0f;
        mClock = 0.0f;
      } else {
        mWidth += dt / mTimeScale;
        if (mWidth >= 1.0f - kReach) {
          mWidth = 1.0f;
          mState = kRunning;
          mClock = 0.0f;
        }
      }
      break;
    case kRunning:
      mClock += dt;
      // A running time of 0 lets the jet shrink on its first running Update unless mode is 1.
      if (mClock >= mTime) {
        mClock = 0.0f;
        if (mMode != 1) mState = kShrinking;
      }
      break;
    case kShrinking:
      if (mTimeEnd <= 0.0f) {
        mState = kOff;
        mAlphaFactor = 0.0f;
        mWidth = 0.1f;
        mClock = 0.0f;
      } else {
        const float f = dt / mTimeEnd;
        // The fade starts only at width 0.2 and runs ten times faster than the narrowing, so the
        // alpha falls from 1 to 0 just as the width falls from 0.2 to 0.1.
        if (mWidth <= 0.2f) mAlphaFactor = std::fmax(mAlphaFactor - 10.0f * f, 0.0f);
        mWidth -= f;
        if (mWidth <= 0.1f) {
          mState = kOff;
          mWidth = 0.1f;
          mClock = 0.0f;
          mAlphaFactor = 0.0f;
        }
      }
      break;
    default:
      break;
  }
  // Layers scroll only while the jet is on.
  if (mState != kOff) {
    for (SStruyaStream& stream : mStreams) {
      stream.offset = Scroll(stream.offset, stream.speed * dt);
      stream.texture(2, 1) = stream.offset;
    }
  }
  Apply();
  return 0;
}

void CStruya::Apply() {
  zormath::Mat4f sized = mMeshMatrix;
  for (int c = 0; c < 3; ++c) {
    // Only the first three entries of rows 0 and 2 are scaled, so the width and length change and
    // the rest of the matrix is left as it is.
    sized(0, c) *= mWidth;
    sized(2, c) *= mLength;
  }
  // Combines the sized mesh matrix with the object's temp matrix into mRenderMatrix, which Render
  // uses.
  zormath::MatrixMultiply(sized.m, mRenderMatrix.m, GetTempMatrix3D().m);
  if (mMesh.Empty()) return;
  zuzorev::SMaterial material = mMaterial;
  // The alpha is the object's alpha times the fade, so a fully faded jet is invisible whatever
  // SetAlpha gave.
  material.Diffuse.a = mEffectAlpha * mAlphaFactor;
  material.Ambient.a = mEffectAlpha * mAlphaFactor;
  mMesh.SetD3DMaterial(0, material);
}

int32_t CStruya::Render() {
  zuzorev::CRenderSystem* render = objects::RenderOf(mCore);
  if (mState == kOff || !render || mMesh.Empty()) return 0;
  ApplyTransform(mRenderMatrix);
  // The texture transform is switched on for the layers and afterwards put back to identity and
  // switched off, so later draws are not shifted.
  render->SetTextureStageState(0, zuzorev::kTssTextureTransformFlags, zuzorev::kTextureTransformCount2);
  for (const SStruyaStream& stream : mStreams) {
    render->SetTransform(zuzorev::kTransformTexture0, stream.texture);
    render->BindRenderSeting(mSeting, 1, 0);
    render->RenderMeshEx(mMesh, 0, 1, 1, 1);
  }
  render->SetTransform(zuzorev::kTransformTexture0, zormath::Mat4f::Identity());
  render->SetTextureStageState(0, zuzorev::kTssTextureTransformFlags, 0);
  return 0;
}

void CStruya::SetAlpha(float alpha) {
  mEffectAlpha = zormath::Clamp(alpha, 0.0f, 1.0f);
  // A zero step reapplies the material with the new alpha; it can still move the state on where a
  // stage time is 0.
  Update(0.0f, nullptr);
}

void CStruya::UpdateTempMatrix() {
  rovovoz::CBaseGeometryObject::UpdateTempMatrix();
  Apply();
}

void CStruya::LoadTransformForMesh() {
  rovovoz::CBaseGeometryObject::LoadTransformForMesh();
  // The mesh's own matrix may have changed, so it is taken again as the base for sizing.
  if (!mMesh.Empty()) mMeshMatrix = mMesh.GetTransform();
  Apply();
}
