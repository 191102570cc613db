/*
 * Draws a sparkle mesh at every point of a point model. Each point's SGlint runs its own cycle:
 * wait, grow in, hold, and fade out, with spin, alpha and scale drawn from SBleskRange settings.
 * Load loads both meshes and reads the Point, Begin, Center and End settings, then makes one glint
 * per point. Update runs Step on every glint, and Step and UpdateTempMatrix rebuild each glint's
 * render matrix through Place. Render draws the one shared mesh once per glint at that glint's
 * alpha.
 */
#include "Objects/Blesk.h"

#include <tinyxml.h>

#include "Engine/TinyXmlExt/TinyXmlExt.h"
#include "Engine/rovovoz/GameCore.h"
#include "Engine/zorlog/LogHere.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Objects/ObjectSupport.h"
#include "Platform/Random.h"

namespace {

// Point models are read whole.
constexpr uint32_t kPointFlags = 0x0FFFFFFFu;

// f is not clamped: 0 gives a and 1 gives b.
float Lerp(float a, float b, float f) { return (1.0f - f) * a + f * b; }

float ReadNumber(const TiXmlElement* element, const char* name, float fallback) {
  float value = fallback;
  objects::ReadFloat(element, name, value);
  return zormath::Finite(value);
}

// A range from its two keys (defaults when missing), negative bounds raised
// to floor when asked.
SBleskRange ReadRange(const TiXmlElement* element, const char* minName, const char* maxName, float fallback,
                      bool noNegative) {
  SBleskRange range;
  range.min = ReadNumber(element, minName, fallback);
  range.max = ReadNumber(element, maxName, fallback);
  if (noNegative) {
    if (range.min < 0.0f) range.min = 0.0f;
    if (range.max < 0.0f) range.max = 0.0f;
  }
  // Settle runs after the negative bounds are raised, so the random flag reflects the final
  // bounds.
  range.Settle();
  return range;
}

}  // namespace

// A fixed range returns min without drawing a random number; otherwise the result is min plus a
// RandomFloat share of the span.
float SBleskRange::Draw() const {
  if (!random) return min;
  return min + (max - min) * Platform::RandomFloat();
}

// For example, min 2 and max 1 become 2 and 2, which is not random.
void SBleskRange::Settle() {
  if (max < min) max = min;
  random = max > min;
}

CBlesk::CBlesk(rovovoz::CGameCore* core) : rovovoz::CBaseGeometryObject(core) { ResetSettings(); }

CBlesk::~CBlesk() { Release(0); }

void CBlesk::ResetSettings() {
  mScaleRange = {1.0f, 1.0f, false};
  mWait = {0.0f, 0.0f, false};
  mPeakAlpha = {1.0f, 1.0f, false};
  mBeginTime = mCenterTime = mEndTime = {0.0f, 0.0f, false};
  mEndScaleMode = 0;
  mBeginSpin = mCenterSpin = mEndSpin = {1.0f, 1.0f, false};
  mBaseAlpha = 0.0f;
  mBaseScale = 0.1f;
  mEffectAlpha = 1.0f;
}

int32_t CBlesk::Release(uint32_t) {
  mMesh.Release();
  ResetSettings();
  mBeginScaleMode = 0;
  mGlints.clear();
  return 0;
}

int32_t CBlesk::Load(uint32_t flags) {
  if (!mMesh.Empty()) mMesh.Load(flags);
  return 1;
}

int32_t CBlesk::UnLoad(uint32_t flags) {
  if (!mMesh.Empty()) mMesh.UnLoad(flags);
  return 1;
}

int32_t CBlesk::Load(const TiXmlElement* properties, const std::wstring& modelFile, uint32_t flags) {
  // The old glints and mesh go without a full Release, because ReadSettings overwrites the
  // settings anyway.
  mGlints.clear();
  mMesh.Release();
  zuzorev::CRenderSystem* render = objects::RenderOf(mCore);
  // Without its star or its points the object would sparkle nowhere: the
  // scene drops it and says so.
  if (!objects::LoadPropertiesMesh(render, properties, modelFile, flags, mMesh, L"Load blesk model."))
    return objects::kLoadFail;
  std::wstring pointName;
  if (!objects::ReadText(properties, "NamePoint", pointName)) {
    zuzorev::LogError(L"No find attribute  NamePoint%s", objects::FileAndObject(properties).c_str());
    return objects::kLoadFail;
  }
  zuzorev::CMeshPoint points;
  std::wstring pointModel;
  const int32_t loaded = objects::ReadText(properties, "NameModelPoint", pointModel)
                             ? render->LoadMesh(pointName, points, pointModel, kPointFlags)
                             : render->LoadMesh(pointName, points, L"", kPointFlags);
  // A result of 0 also counts as a failure here.
  if (loaded <= 0) {
    zuzorev::LogError(L"Load blesk point model.");
    return objects::kLoadFail;
  }
  if (!ReadSettings(properties)) return objects::kLoadFail;

  const std::vector<zormath::Vec3f>& list = points.GetListPoint();
  if (!list.empty()) {
    // Fixed waits stagger the starts. For example, MinDeltaTime 2 over 4 points gives waits of 0,
    // 0.5, 1 and 1.5 s. With a random wait every glint starts in state 0 and draws its wait on its
    // first step.
    const float step = mWait.min / static_cast<float>(list.size());
    mGlints.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
      SGlint glint;
      if (!mWait.random) {
        // The glints start one after another.
        glint.state = 1;
        glint.duration = static_cast<float>(i) * step;
      } else {
        glint.state = 0;
      }
      glint.time = 0.0f;
      glint.alpha = mBaseAlpha;
      // The point's coordinates go into row 3 of the matrix. render is only the point until
      // UpdateTempMatrix below places every glint.
      glint.point(3, 0) = list[i].x;
      glint.point(3, 1) = list[i].y;
      glint.point(3, 2) = list[i].z;
      glint.render = glint.point;
      glint.scaleRotation(0, 0) = mBaseScale;
      glint.scaleRotation(2, 2) = mBaseScale;
      mGlints.push_back(glint);
    }
  }
  UpdateTempMatrix();
  return 0;
}

bool CBlesk::ReadSettings(const TiXmlElement* properties) {
  const TiXmlElement* point = FirstChildElementUpper(properties, "Point");
  if (!point) {
    zuzorev::LogError(L"No find teg Point%s", objects::FileAndObject(properties).c_str());
    return false;
  }
  mBaseScale = ReadNumber(point, "BaseScale", 0.1f);
  // A negative base scale falls back to 0.1.
  if (mBaseScale < 0.0f) mBaseScale = 0.1f;
  mScaleRange.min = ReadNumber(point, "MinScale", 1.0f);
  mScaleRange.max = ReadNumber(point, "MaxScale", 1.0f);
  if (mScaleRange.min <= 0.0f) mScaleRange.min = 1.0f;
  if (mScaleRange.max <= 0.0f) mScaleRange.max = 1.0f;
  // The drawn scale never falls below the base scale: base 0.5 with MinScale 0.3 gives 0.5.
  if (mScaleRange.min < mBaseScale) mScaleRange.min = mBaseScale;
  mScaleRange.Settle();
  mBaseAlpha = zormath::Clamp(ReadNumber(point, "BaseAlpha", 0.0f), 0.0f, 1.0f);
  mPeakAlpha.min = zormath::Clamp(ReadNumber(point, "MinAlpha", 1.0f), 0.0f, 1.0f);
  if (mPeakAlpha.min < mBaseAlpha) mPeakAlpha.min = mBaseAlpha;
  // MaxAlpha is only raised to 0 here; Settle then raises it to at least the minimum.
  mPeakAlpha.max = ReadNumber(point, "MaxAlpha", 1.0f);
  if (mPeakAlpha.max < 0.0f) mPeakAlpha.max = 0.0f;
  mPeakAlpha.Settle();
  mWait.min = ReadNumber(point, "MinDeltaTime", 0.0f);
  mWait.max = ReadNumber(point, "MaxDeltaTime", 0.0f);
  if (mWait.min < 0.0f) mWait.min = 0.0f;
  // A negative maximum wait becomes 1, while a negative minimum becomes 0.
  if (mWait.max < 0.0f) mWait.max = 1.0f;
  mWait.Settle();

  const TiXmlElement* begin = FirstChildElementUpper(properties, "Begin");
  if (!begin) {
    zuzorev::LogError(L"No find teg Begin%s", objects::FileAndObject(properties).c_str());
    return false;
  }
  // A positive Scale mode grows from the base scale to a drawn scale, a negative one shrinks from
  // a drawn scale to the base, and 0 keeps the base.
  objects::ReadInt(begin, "Scale", mBeginScaleMode);
  mBeginTime = ReadRange(begin, "MinTime", "MaxTime", 0.0f, true);
  mBeginSpin = ReadRange(begin, "MinSpeed", "MaxSpeed", 1.0f, false);

  const TiXmlElement* center = FirstChildElementUpper(properties, "Center");
  if (!center) {
    zuzorev::LogError(L"No find teg Center%s", objects::FileAndObject(properties).c_str());
    return false;
  }
  mCenterTime = ReadRange(center, "MinTime", "MaxTime", 0.0f, true);
  mCenterSpin = ReadRange(center, "MinSpeed", "MaxSpeed", 1.0f, false);

  const TiXmlElement* end = FirstChildElementUpper(properties, "End");
  if (!end) {
    zuzorev::LogError(L"No find teg End%s", objects::FileAndObject(properties).c_str());
    return false;
  }
  objects::ReadInt(end, "Scale", mEndScaleMode);
  mEndTime = ReadRange(end, "MinTime", "MaxTime", 0.0f, true);
  mEndSpin = ReadRange(end, "MinSpeed", "MaxSpeed", 1.0f, false);
  return true;
}

void CBlesk::Place(SGlint& glint) const {
  zormath::Mat4f placed;
  // Combines scaleRotation with the point into placed, then placed with the object's temp matrix
  // into render.
  zormath::MatrixMultiply(glint.scaleRotation.m, placed.m, glint.point.m);
  zormath::MatrixMultiply(placed.m, glint.render.m, GetTempMatrix3D().m);
}

void CBlesk::UpdateTempMatrix() {
  rovovoz::CBaseGeometryObject::UpdateTempMatrix();
  for (SGlint& glint : mGlints) Place(glint);
}

// States: 0 draws a wait and 1 waits for it. 2 is the begin phase, and 3 is its last 10 percent,
// where spin ramps to the center speed. 4 holds for the center time. 5 is the first 10 percent of
// the end, ramping spin to the end speed, and 6 is the rest of the end, after which the glint
// returns to 0.
void CBlesk::Step(SGlint& g, float dt) {
  const int32_t state = g.state;
  switch (state) {
    case 0:
      g.duration = mWait.Draw();
      g.time = 0.0f;
      g.state = 1;
      return;
    case 1:
      g.time += dt;
      if (g.time >= g.duration) {
        g.time = 0.0f;
        g.state = 2;
        g.alphaFrom = g.alpha = mBaseAlpha;
        g.alphaTo = mPeakAlpha.Draw();
        g.spin = mBeginSpin.Draw();
        g.scaleFrom = g.scaleTo = mBaseScale;
        if (mBeginScaleMode > 0) g.scaleTo = mScaleRange.Draw();
        else if (mBeginScaleMode < 0) g.scaleFrom = mScaleRange.Draw();
        g.scale = g.scaleFrom;
        g.duration = mBeginTime.Draw();
        g.scaleRotation = zormath::Mat4f::Identity();
        g.scaleRotation(0, 0) *= g.scale;
        g.scaleRotation(2, 2) *= g.scale;
        Place(g);
        g.angle = 0.0f;
      }
      return;
    case 2:
      g.time += dt;
      // For example, with a begin duration of 1 s and a time of 0.95, f = 1 - 0.05/0.1 = 0.5, so
      // spin is halfway. A step that passes the whole duration goes straight to state 4.
      if (g.time >= 0.9f * g.duration) {
        if (g.time < g.duration) {
          g.state = 3;
          g.spinFrom = g.spin;
          g.spinTo = mCenterSpin.Draw();
          const float f = 1.0f - (g.duration - g.time) / (0.1f * g.duration);
          g.spin = Lerp(g.spinFrom, g.spinTo, f);
        } else {
          g.state = 4;
          g.alpha = g.alphaTo;
          g.scale = g.scaleTo;
          g.spin = mCenterSpin.Draw();
          g.duration = mCenterTime.Draw();
          g.time = 0.0f;
        }
      }
      if (g.state != 4) {
        const float f = g.time / g.duration;
        g.alpha = Lerp(g.alphaFrom, g.alphaTo, f);
        g.scale = Lerp(g.scaleFrom, g.scaleTo, f);
      }
      break;
    case 3:
      g.time += dt;
      if (g.time >= g.duration) {
        g.state = 4;
        g.alpha = g.alphaTo;
        g.spin = g.spinTo;
        g.duration = mCenterTime.Draw();
        g.time = 0.0f;
      } else {
        // Only alpha moves in state 3; scale keeps its last state-2 value.
        g.alpha = Lerp(g.alphaFrom, g.alphaTo, g.time / g.duration);
      }
      break;
    case 4:
      g.time += dt;
      if (g.time >= g.duration) {
        g.state = 5;
        g.spinFrom = g.spin;
        g.spinTo = mEndSpin.Draw();
        g.alphaFrom = g.alpha;
        g.alphaTo = mBaseAlpha;
        // The end phase starts from the current scale. A positive End mode draws a new target, a
        // negative one returns to the base scale, and 0 keeps the current scale.
        g.scaleFrom = g.scaleTo = g.scale;
        if (mEndScaleMode > 0) g.scaleTo = mScaleRange.Draw();
        else if (mEndScaleMode < 0) g.scaleTo = mBaseScale;
        g.duration = mEndTime.Draw();
        g.time = 0.0f;
      }
      break;
    case 5:
      g.time += dt;
      if (g.time < 0.1f * g.duration) {
        g.spin = Lerp(g.spinFrom, g.spinTo, g.time / (0.1f * g.duration));
      } else if (g.time < g.duration) {
        g.state = 6;
        g.spin = g.spinTo;
      } else {
        // When the end finishes, the glint is back at base alpha. States 0 and 1 return before the
        // matrix code below, so the star keeps its last placement.
        g.state = 0;
        g.alpha = mBaseAlpha;
        g.scale = g.scaleTo;
      }
      if (g.state != 0) {
        const float f = g.time / g.duration;
        g.alpha = Lerp(g.alphaFrom, g.alphaTo, f);
        g.scale = Lerp(g.scaleFrom, g.scaleTo, f);
      }
      break;
    case 6:
      g.time += dt;
      if (g.time < g.duration) {
        const float f = g.time / g.duration;
        g.alpha = Lerp(g.alphaFrom, g.alphaTo, f);
        g.scale = Lerp(g.scaleFrom, g.scaleTo, f);
      } else {
        g.state = 0;
        g.alpha = mBaseAlpha;
        g.scale = g.scaleTo;
      }
      break;
    default:
      g.state = 0;
      return;
  }
  // States 2 to 6 turn and size the star.
  g.angle += g.spin * dt;
  zormath::MatrixRotationY(g.scaleRotation.m, g.angle);
  for (int c = 0; c < 3; ++c) {
    g.scaleRotation(0, c) *= g.scale;
    g.scaleRotation(2, c) *= g.scale;
  }
  Place(g);
}

int32_t CBlesk::Update(float dt, rovovoz::CMouseCursor*) {
  for (SGlint& glint : mGlints) Step(glint, dt);
  return 0;
}

int32_t CBlesk::Render() {
  zuzorev::CRenderSystem* render = objects::RenderOf(mCore);
  if (!render || mMesh.Empty()) return 0;
  for (const SGlint& glint : mGlints) {
    float alpha = mEffectAlpha * glint.alpha;
    if (glint.state == 0) {
      // A glint in state 0 is drawn at the base alpha, and skipped entirely when the base alpha is
      // 0.
      if (mBaseAlpha == 0.0f) continue;
      alpha = mEffectAlpha * mBaseAlpha;
    }
    // Alpha is set on the shared mesh before each draw, because one mesh serves every glint.
    mMesh.SetAlphaAll(alpha);
    ApplyTransform(glint.render);
    render->RenderMesh(mMesh, 0, 1);
  }
  return 0;
}
