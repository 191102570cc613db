/*
 * Moves one loaded model about a fixed rest position along x and z, each axis on its own sine.
 * Load takes the rest position from the model and reads the amplitude, frequency and start shift
 * for each axis. Each Update advances both phases and rebuilds the offset. Render and Update both
 * place the model at rest plus offset. The object owns its model: Release deletes it, and Load and
 * the destructor call Release.
 */
#include "Objects/ROPlavaet.h"

#include <tinyxml.h>

#include <cmath>

#include "Engine/TinyXmlExt/TinyXmlExt.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Objects/ObjectSupport.h"
#include "Platform/Random.h"

namespace {

// A random start within the swing: the object made here starts anywhere in
// its whole period; one read from data, only in its first half. A still
// axis (frequency 0) starts at 0 rather than at an infinite phase.
float RandomShift(float periods, float frequency) {
  const float r = Platform::RandomFloat();
  // Example: periods 2, frequency 0.5, r 0.25 gives 2 · π · 0.25 / 0.5 = π.
  return frequency != 0.0f ? periods * objects::kPi * r / frequency : 0.0f;
}

// One axis of PropertiesX / PropertiesZ.
void ReadAxis(const TiXmlElement* axis, float& amplitude, float& frequency, float& shift) {
  objects::ReadFloat(axis, "Amplituda", amplitude);
  objects::ReadFloat(axis, "Chastota", frequency);
  // The frequency is read before this line, so the random shift uses the data's frequency; a
  // "dAlpha" attribute read next takes the place of this default.
  shift = RandomShift(1.0f, frequency);
  objects::ReadFloat(axis, "dAlpha", shift);
}

}  // namespace

CROPlavaet::CROPlavaet(rovovoz::CGameCore* core) : rovovoz::CBaseGeometryObject(core) {
  // These use the header's default frequencies of 0.5 and 0.7; Load replaces the shift of any axis
  // that has a Properties element.
  mShift.x = RandomShift(2.0f, mFrequency.x);
  mShift.z = RandomShift(2.0f, mFrequency.z);
}

CROPlavaet::~CROPlavaet() { Release(0); }

int32_t CROPlavaet::Load(uint32_t flags) { return mModel ? mModel->Load(flags) : 1; }

int32_t CROPlavaet::UnLoad(uint32_t flags) { return mModel ? mModel->UnLoad(flags) : 1; }

int32_t CROPlavaet::Load(const TiXmlElement* properties, const std::wstring& modelFile, uint32_t flags) {
  // Drops any model from an earlier Load, so loading again never keeps two.
  Release(0);
  std::wstring mesh;
  if (objects::ReadText(properties, "NameModel", mesh))
    mModel = objects::LoadStaticModel(mCore, objects::TextOr(properties, "FileModel", modelFile), mesh, flags);
  // The rest position is taken only after the model has been placed, so the swings are centred on
  // where the model file puts it.
  if (mModel) {
    objects::AdoptModelLocation(*this, *mModel);
    mRest = mModel->GetPosition3D();
    mModel->SetRender2D(0);
    mModel->GetMesh()->SetAllSmooth(0);
  }
  // Axes are read even when no model loaded; Load reports 0 either way.
  if (const TiXmlElement* x = properties ? FirstChildElementUpper(properties, "PropertiesX") : nullptr)
    ReadAxis(x, mAmplitude.x, mFrequency.x, mShift.x);
  if (const TiXmlElement* z = properties ? FirstChildElementUpper(properties, "PropertiesZ") : nullptr)
    ReadAxis(z, mAmplitude.z, mFrequency.z, mShift.z);
  return 0;
}

int32_t CROPlavaet::Update(float dt, rovovoz::CMouseCursor*) {
  mPhase.x = objects::AdvancePhase(mPhase.x, mFrequency.x, dt);
  mPhase.z = objects::AdvancePhase(mPhase.z, mFrequency.z, dt);
  // From the rest place every time, so nothing drifts away.
  mOffset = zormath::Vec3f(mAmplitude.x * std::sin(mShift.x + mPhase.x), 0.0f,
                           mAmplitude.z * std::sin(mShift.z + mPhase.z));
  if (mModel) mModel->SetPosition3D(mRest + mOffset);
  return 0;
}

int32_t CROPlavaet::Render() {
  if (!mModel) return 0;
  // Set again here so that a position given to the model between Update and Render cannot show.
  mModel->SetPosition3D(mRest + mOffset);
  mModel->Render();
  return 0;
}

int32_t CROPlavaet::Release(uint32_t) {
  delete mModel;
  mModel = nullptr;
  return 0;
}

void CROPlavaet::LoadTransformForMesh() {
  if (!mModel) return;
  mModel->LoadTransformForMesh();
  objects::AdoptModelLocation(*this, *mModel);
}

void CROPlavaet::SetAlpha(float alpha) {
  if (mModel) mModel->GetMesh()->SetAlphaAll(alpha);
}

zormath::Vec3f CROPlavaet::GetPlacement3D() const {
  return mModel ? mModel->GetPlacement3D() : rovovoz::CBaseGeometryObject::GetPlacement3D();
}

void CROPlavaet::UpdateTempMatrix() {
  rovovoz::CBaseGeometryObject::UpdateTempMatrix();
  // The model keeps its own world matrix, so it must be handed this object's new one each time it
  // is rebuilt.
  if (mModel) mModel->SetWorldMatrix3D(GetWorldMatrix3D());
}
