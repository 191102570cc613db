/*
 * Animates falling leaves over a 1024 by 768 virtual screen, each drawn with one of the loaded
 * leaf models. Load reads the wind cone and the swing and scale settings, loads models M1, M2 ...
 * from one file, and starts every leaf with a random head start. Update moves each leaf along a
 * straight path plus a pendulum swing and restarts it once its life is spent. Render sets a shared
 * model's orientation, scale and position for each leaf in turn and draws it. Leaves point into
 * mModels, so Release clears both together.
 */
#include "Objects/ROListopad.h"

#include <cmath>

#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/zorlog/LogHere.h"
#include "Objects/ObjectSupport.h"
#include "Platform/Random.h"

namespace {

constexpr uint32_t kModelFlags = 8;
constexpr float kScreenWidth = 1024.0f;
constexpr float kScreenHeight = 768.0f;

float Draw() { return Platform::RandomFloat(); }

// (x, z) turned about y by a: (x cos a - z sin a, x sin a + z cos a).
zormath::Vec3f TurnY(const zormath::Vec3f& v, float a) {
  return {v.x * std::cos(a) - v.z * std::sin(a), 0.0f, v.x * std::sin(a) + v.z * std::cos(a)};
}

}  // namespace

CROListopad::CROListopad(rovovoz::CGameCore* core) : rovovoz::CBaseGeometryObject(core) {}

CROListopad::~CROListopad() { Release(0); }

int32_t CROListopad::Load(uint32_t flags) {
  for (rovovoz::CStaticObject3D* model : mModels)
    if (model) model->Load(flags);
  return 1;
}

int32_t CROListopad::UnLoad(uint32_t flags) {
  for (rovovoz::CStaticObject3D* model : mModels)
    if (model) model->UnLoad(flags);
  return 1;
}

int32_t CROListopad::Load(const TiXmlElement* properties, const std::wstring&, uint32_t flags) {
  Release(0);
  mModelCount = 0;
  mNum = kDefaultNum;
  objects::ReadInt(properties, "Num", mNum);
  // Num is capped at kMaxNum. Zero or a negative Num leaves mLeaves empty, since Release has
  // cleared it.
  if (mNum > kMaxNum) {
    zuzorev::LogWarning(L"ROListopad Num %i cut to %i%s", mNum, kMaxNum,
                        objects::FileAndObject(properties).c_str());
    mNum = kMaxNum;
  }
  if (mNum > 0) mLeaves.assign(static_cast<size_t>(mNum), SLeaf{});

  objects::ReadFloat(properties, "Scale", mLeafScale);
  objects::ReadFloat(properties, "AddScale", mAddScale);
  objects::ReadFloat(properties, "R", mR);
  objects::ReadFloat(properties, "AddR", mAddR);
  objects::ReadFloat(properties, "Margin", mMargin);
  objects::ReadFloat(properties, "Razmah", mRazmah);
  objects::ReadFloat(properties, "Rot3D", mRot3D);
  objects::ReadFloat(properties, "Alpha", mEffectAlpha);
  float vx = 0.0f;
  float vy = -100.0f;
  float dAngle = 1.0f;
  objects::ReadFloat(properties, "vx", vx);
  objects::ReadFloat(properties, "vy", vy);
  objects::ReadFloat(properties, "dAngle", dAngle);
  // vy is the wind along z. The two cone edges are this wind turned by half of dAngle, in radians,
  // each way.
  const zormath::Vec3f wind(vx, 0.0f, vy);
  mLeftWind = TurnY(wind, -dAngle / 2.0f);
  mRightWind = TurnY(wind, dAngle / 2.0f);

  std::wstring file;
  if (!objects::ReadText(properties, "File", file)) {
    zuzorev::LogError(L"No find attribute File%s", objects::FileAndObject(properties).c_str());
    return objects::kLoadFail;
  }
  // Models are read from M1 on and stop at the first missing name, with at most kMaxModels.
  for (int i = 1; i <= kMaxModels; ++i) {
    std::wstring name;
    if (!objects::ReadText(properties, ("M" + std::to_string(i)).c_str(), name)) break;
    rovovoz::CStaticObject3D* model = objects::LoadStaticModel(mCore, file, name, flags | kModelFlags);
    if (!model) {
      zuzorev::LogWarning(L"ROListopad failed load model %s", name.c_str());
      // Leaves never started must not be started later by Update.
      mLeaves.clear();
      return objects::kLoadFail;
    }
    model->SetRender2D(0);
    model->SetAlpha(mEffectAlpha);
    mModels[static_cast<size_t>(mModelCount++)] = model;
  }
  // Without a leaf model there is nothing to start or draw.
  if (mModelCount == 0) return 0;
  for (SLeaf& leaf : mLeaves) StartLeaf(leaf, true);
  return 0;
}

void CROListopad::StartLeaf(SLeaf& leaf, bool headStart) {
  const float r1 = Draw();
  // The extra size is mAddScale times the product of two draws.
  leaf.mScale = mAddScale * r1 * Draw() + mLeafScale;
  Draw();  // drawn and not used, so the sequence of draws stays as the data was tuned for
  // Each leaf picks a model at random, so many leaves share one model.
  leaf.mModel = mModels[static_cast<size_t>(Platform::Random() % mModelCount)];
  leaf.mSwing = (mAddR * Draw() + mR) * leaf.mScale;
  leaf.mSwingAngle = Draw() * 0.2f + mRazmah;
  leaf.mTumble = Draw() + 0.5f;
  leaf.mRhythm = Draw() * 2.0f;
  // Rhythm is the swing frequency; its random sign puts leaves out of step.
  if (Platform::Random() % 2 == 0) leaf.mRhythm = -leaf.mRhythm;
  const float r = Draw();
  // The velocity lies between the two cone edges, with r weighting the left one.
  leaf.mVelocity = mLeftWind * r + mRightWind * (1.0f - r);

  const float ax = std::fabs(leaf.mVelocity.x);
  const float az = std::fabs(leaf.mVelocity.z);
  // A leaf without wind never crosses: it has no life and is never drawn.
  if (ax <= az)
    leaf.mLife = az > 0.0f ? std::fabs((2.0f * mMargin + kScreenHeight) / leaf.mVelocity.z) : 0.0f;
  else
    leaf.mLife = std::fabs((2.0f * mMargin + kScreenWidth) / leaf.mVelocity.x);
  if (!std::isfinite(leaf.mLife)) leaf.mLife = 0.0f;

  const float side = Draw();
  const float across = Draw();
  // The entry edge is chosen with odds in proportion to speed: the x edge with share |vx| / (|vx|
  // + |vz|), otherwise the z edge. The other coordinate is spread across the screen.
  if (ax + az > 0.0f && side <= ax / (ax + az))
    leaf.mStart = zormath::Vec3f(mMargin + kScreenWidth / 2.0f, 0.0f, (0.5f - across) * kScreenHeight + mR);
  else
    leaf.mStart = zormath::Vec3f((0.5f - across) * kScreenWidth, 0.0f, mMargin + kScreenHeight / 2.0f + mR);
  // It enters on the side it moves away from.
  if (leaf.mVelocity.z > 0.0f) leaf.mStart.z = -leaf.mStart.z;
  if (leaf.mVelocity.x > 0.0f) leaf.mStart.x = -leaf.mStart.x;
  // A head start at load spreads the first leaves along their paths instead of all entering at
  // once.
  leaf.mElapsed = headStart ? Draw() * leaf.mLife : 0.0f;
  leaf.mPosition = leaf.mStart;
  leaf.mAngle = 0.0f;
}

int32_t CROListopad::Update(float dt, rovovoz::CMouseCursor*) {
  if (mModelCount == 0) return 0;
  for (SLeaf& leaf : mLeaves) {
    // A spent leaf is restarted and does not move in this update.
    if (leaf.mLife <= leaf.mElapsed) {
      StartLeaf(leaf, false);
      continue;
    }
    leaf.mElapsed += dt;
    const float wave = std::sin(leaf.mElapsed * leaf.mRhythm);
    leaf.mAngle = wave * leaf.mTumble;
    // p swings between -mSwingAngle and mSwingAngle. The offset (sin p, 0, 1 - cos p) times mSwing
    // traces an arc of radius mSwing about the straight path, so the leaf rocks like a pendulum.
    const float p = wave * leaf.mSwingAngle;
    leaf.mPosition = leaf.mStart + leaf.mVelocity * leaf.mElapsed +
                     zormath::Vec3f(std::sin(p), 0.0f, 1.0f - std::cos(p)) * leaf.mSwing;
  }
  return 0;
}

int32_t CROListopad::Render() {
  const zormath::Mat4f& location = GetLocationMatrix3D();
  // Only the location's translation shifts the leaves; the rest of the location matrix is not used
  // here.
  const zormath::Vec3f offset(location(3, 0), location(3, 1), location(3, 2));
  for (const SLeaf& leaf : mLeaves) {
    if (!leaf.mModel || !(leaf.mElapsed < leaf.mLife)) continue;
    const float a = leaf.mAngle;
    const float b = mRot3D * a;
    // Turns by a about y and tilts by mRot3D * a. With Rot3D 0 the matrix is a plain y rotation.
    zormath::Mat4f orientation = zormath::Mat4f::Identity();
    orientation(0, 0) = std::cos(a);
    orientation(0, 2) = std::sin(a);
    orientation(1, 1) = std::cos(b);
    orientation(1, 2) = std::sin(b);
    orientation(2, 0) = -std::sin(a);
    orientation(2, 2) = std::cos(b) * std::cos(a);
    // A shared model gets its orientation, scale and position set right before each leaf's draw,
    // so one leaf's settings never carry over to another.
    leaf.mModel->SetOrientationMatrix3D(orientation);
    const float s = leaf.mScale * 0.5f;
    leaf.mModel->SetScale(s, s, s);
    leaf.mModel->SetPosition3D(leaf.mPosition + offset);
    leaf.mModel->Render();
  }
  return 0;
}

int32_t CROListopad::Release(uint32_t) {
  for (rovovoz::CStaticObject3D*& model : mModels) {
    delete model;
    model = nullptr;
  }
  mModelCount = 0;
  mLeaves.clear();
  return 0;
}

void CROListopad::SetAlpha(float alpha) {
  mObjectAlpha = alpha;
  for (rovovoz::CStaticObject3D* model : mModels)
    if (model) model->SetAlpha(mEffectAlpha * alpha);
}

void CROListopad::SetWorldMatrix3D(const zormath::Mat4f& m) {
  rovovoz::CBaseGeometryObject::SetWorldMatrix3D(m);
  // Each leaf model follows this object's world matrix.
  for (rovovoz::CStaticObject3D* model : mModels)
    if (model) model->SetWorldMatrix3D(m);
}
