/*
 * Ripples one mesh sideways. At load it copies the rest x of each vertex; at fixed steps, Reshape
 * rewrites each vertex's x as that rest value plus a sine of its depth z and a running phase.
 * Update advances the phase every frame but reshapes at most once per kStep of accumulated time.
 * The copied x values must stay matched to the vertex buffer, and Release clears them together
 * with the model.
 */
#include "Objects/ROOtragenie.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Engine/rovovoz/StaticObject3D.h"
#include "Objects/ObjectSupport.h"

namespace {
// The only vertex layout the ripple reads and writes: x at byte 0 and z at byte 8 of each 24-byte
// vertex.
constexpr uint32_t kVertexStride = 24;
}

CROOtragenie::CROOtragenie(rovovoz::CGameCore* core) : rovovoz::CBaseGeometryObject(core) {}

CROOtragenie::~CROOtragenie() { Release(0); }

int32_t CROOtragenie::Load(uint32_t flags) { return mModel ? mModel->Load(flags) : 1; }

int32_t CROOtragenie::UnLoad(uint32_t flags) { return mModel ? mModel->UnLoad(flags) : 1; }

int32_t CROOtragenie::Release(uint32_t) {
  delete mModel;
  mModel = nullptr;
  mRestX.clear();
  mVertexCount = 0;
  return 0;
}

int32_t CROOtragenie::Load(const TiXmlElement* properties, const std::wstring& modelFile, uint32_t flags) {
  Release(0);
  std::wstring mesh;
  if (objects::ReadText(properties, "NameModel", mesh))
    mModel = objects::LoadStaticModel(mCore, objects::TextOr(properties, "FileModel", modelFile), mesh, flags | 9u);
  if (mModel) {
    mModel->SetRender2D(0);
    mModel->GetMesh()->SetAllSmooth(0);
    zuzorev::CSubMesh sub = mModel->GetMesh()->GetSubMesh(0);
    zuzorev::CVertexBuffer* buffer = sub.GetVertexBuffer();
    // Only meshes laid out as positions first, 24 bytes apart, ripple.
    if (buffer && buffer->GetStride() == kVertexStride) {
      mVertexCount = static_cast<int32_t>(buffer->GetVertexCount());
      mRestX.resize(static_cast<size_t>(mVertexCount));
      const uint8_t* bytes = buffer->Bytes();
      for (int32_t i = 0; i < mVertexCount; ++i)
        std::memcpy(&mRestX[static_cast<size_t>(i)], bytes + static_cast<size_t>(i) * kVertexStride, 4);
    }
    // The sub-mesh handle is released after use, both here and in Reshape.
    sub.Release();
    objects::AdoptModelLocation(*this, *mModel);
  }
  // Opacity defaults to 0.85 unless the file gives Alpha.
  mOwnAlpha = 0.85f;
  objects::ReadFloat(properties, "Amplituda", mAmplitude);
  float percent = 0.0f;
  // StopProcent is a percentage: 150 gives a fade depth of 1.5.
  if (objects::ReadFloat(properties, "StopProcent", percent)) mFadeDepth = percent / 100.0f;
  objects::ReadFloat(properties, "Skorost", mSpeed);
  objects::ReadFloat(properties, "KoefSdvigAmplituda", mWaveFactor);
  objects::ReadFloat(properties, "Alpha", mOwnAlpha);
  if (mModel) mModel->GetMesh()->SetAlphaAll(mOwnAlpha);
  return 0;
}

int32_t CROOtragenie::Update(float dt, rovovoz::CMouseCursor*) {
  if (!mModel) return 0;
  mWaveTime = objects::AdvancePhase(mWaveTime, mSpeed, dt);
  mAccumulator += dt;
  if (mAccumulator > kStep) {
    // One step per frame; a long frame carries the rest.
    mAccumulator -= kStep;
    Reshape();
  }
  return 0;
}

void CROOtragenie::Reshape() {
  const zuzorev::SAABBox& box = mModel->GetMesh()->GetBox();
  const float depth = box.Max.z - box.Min.z;
  // A flat mesh has no wave number: it stays still.
  if (!(depth > 0.0f) || mRestX.empty()) return;
  // Example: 60 vertices, a depth of 2 and a factor of 1 give k = pi * 13 / 2, about 20.4 radians
  // per unit of z.
  const float k = objects::kPi * (static_cast<float>(mVertexCount) / 6.0f + 3.0f) / depth * mWaveFactor;
  zuzorev::CSubMesh sub = mModel->GetMesh()->GetSubMesh(0);
  zuzorev::CVertexBuffer* buffer = sub.GetVertexBuffer();
  auto* bytes = buffer ? static_cast<uint8_t*>(buffer->Lock(0, 0, 0)) : nullptr;
  if (!bytes) return;
  // The shorter of the copy and the live buffer bounds the loop, so a buffer that has changed size
  // is not overrun.
  const size_t count = std::min(mRestX.size(), static_cast<size_t>(buffer->GetVertexCount()));
  for (size_t i = 0; i < count; ++i) {
    uint8_t* vertex = bytes + i * kVertexStride;
    float z;
    std::memcpy(&z, vertex + 8, 4);
    float f = 1.0f;
    // Example: a depth of 2, a fade depth of 1.5 and z of -1.5 give (0.75 / 1.5), so half the
    // amplitude.
    if (mFadeDepth > 1.0f) f = std::min(1.0f, (-z / depth) / mFadeDepth);
    // Starting from the rest x every time keeps successive steps from adding up.
    const float x = mRestX[i] + mAmplitude * f * std::sin(z * k + mWaveTime);
    std::memcpy(vertex, &x, 4);
  }
  buffer->Unlock();
  sub.Release();
  ++mSteps;
}

int32_t CROOtragenie::Render() { return mModel ? mModel->Render() : 0; }

void CROOtragenie::LoadTransformForMesh() {
  if (!mModel) return;
  mModel->LoadTransformForMesh();
  objects::AdoptModelLocation(*this, *mModel);
}

void CROOtragenie::SetAlpha(float alpha) {
  // The given alpha replaces the file's Alpha in mOwnAlpha rather than scaling it.
  mOwnAlpha = alpha;
  if (mModel) mModel->GetMesh()->SetAlphaAll(alpha);
}

zormath::Vec3f CROOtragenie::GetPlacement3D() const {
  // Falls back to the base placement only while no model is loaded.
  return mModel ? mModel->GetPlacement3D() : rovovoz::CBaseGeometryObject::GetPlacement3D();
}

void CROOtragenie::UpdateTempMatrix() {
  rovovoz::CBaseGeometryObject::UpdateTempMatrix();
  if (mModel) mModel->SetWorldMatrix3D(GetWorldMatrix3D());
}
