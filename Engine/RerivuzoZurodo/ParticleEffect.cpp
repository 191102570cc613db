/*
 * Wraps a particle system as a placeable geometry object. LoadEffect reads an XML effect file,
 * clamps its Time and adds one emitter per Emiter element. It then places, loads and starts the
 * system, and Start restarts every emitter for mTime seconds unless the effect is infinite. Update
 * and Render reach the system only while the effect is enabled (Render also needs it visible). The
 * transform, 2D, alpha and visibility setters mirror each change onto the system. mTried keeps a
 * property-driven Load from reading a file that LoadEffect already attempted.
 */
#include "Engine/RerivuzoZurodo/ParticleEffect.h"

#include "Engine/TinyXmlExt/TinyXmlExt.h"
#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/ParticleEmiterXml.h"
#include "Engine/zorlog/LogHere.h"
#include "Engine/zuzorev/RenderTypes.h"
#include "Platform/Strings.h"

namespace RerivuzoZurodo {
namespace {

void Log(zuzorev::ELogLevel level, zuzorev::SLogFormat format, const std::wstring& a) {
  zuzorev::Log(level, format, a.c_str());
}

// Effect files are named without their extension.
std::wstring EffectFile(const std::wstring& path) {
  // The extension test ignores case, so "fx/Smoke.XML" is kept as it is while "fx/Smoke" becomes
  // "fx/Smoke.xml"; the size check needs more than the four extension characters.
  if (path.size() > 4 && Platform::EqualsNoCase(std::wstring_view(path).substr(path.size() - 4), L".xml"))
    return path;
  return path + L".xml";
}

}  // namespace

CParticleEffect::CParticleEffect() : CParticleEffect(nullptr) {}

CParticleEffect::CParticleEffect(rovovoz::CGameCore* core) : rovovoz::CBaseGeometryObject(core), mSystem(core) {}

CParticleEffect::~CParticleEffect() = default;

void CParticleEffect::SetGameCore(rovovoz::CGameCore* core) {
  SetCore(core);
  mSystem.SetCore(core);
}

int32_t CParticleEffect::LoadEffect(const std::wstring& path, int infinity, const zormath::Mat4f* matrix,
                                    uint32_t flags) {
  // Releasing first drops the emitters of any earlier load, so a reload never adds to them; mTried
  // is set before any failure path, so Load(properties) will not retry a failed file.
  Release(0);
  mTried = true;
  const std::wstring file = EffectFile(path);
  TiXmlDocument doc;
  if (!LoadXmlDocument(doc, file)) {
    // LoadXmlDocument already logs a file that fails to parse and sets doc.Error(), so only a file
    // that could not be read at all is reported here.
    if (!doc.Error()) Log(zuzorev::ELogLevel::Error, L"Particle effect: cannot read %s", file);
    return 0;
  }
  const TiXmlElement* root = RootElementUpper(doc, "Effect");
  if (!root) {
    Log(zuzorev::ELogLevel::Error, L"Particle effect: %s has no Effect root", file);
    return 0;
  }
  if (const TiXmlAttribute* time = FindUpper(root, "Time")) {
    const float t = FloatValue(time);
    // Time is clamped to [0.01, 3600]: 0 becomes 0.01, 5000 becomes 3600 and 2.5 stays; without
    // the attribute mTime keeps the 1.0 that Release set.
    mTime = t >= 0.01f ? (t < 3600.0f ? t : 3600.0f) : 0.01f;
  }
  // Without a core a null state manager is passed on to ReadEmiterElement.
  const rovovoz::CParticleStateManager* states = mCore ? mCore->GetParticleStateManager() : nullptr;
  for (const TiXmlElement* e = FirstChildElementUpper(root, "Emiter"); e;
       e = IterateChildrenElementUpper(root, "Emiter", e)) {
    rovovoz::SParticleState type;
    rovovoz::CBaseParamInitEmiter block;
    rovovoz::ReadEmiterElement(e, states, type, block);
    mSystem.AddEmiter(block, type, 0.0f);
  }
  // A file without a usable emitter fails, and mLoaded stays false.
  if (mSystem.GetEmiterCount() == 0) {
    Log(zuzorev::ELogLevel::Error, L"Particle effect: %s has no emitter", file);
    return 0;
  }
  // Path and flags are recorded only once emitters exist, so a failed load leaves the object
  // released.
  mPath = path;
  mInfinity = infinity != 0;
  mLoaded = true;
  // A null matrix places the effect at the identity location.
  SetLocationMatrix3D(matrix ? *matrix : zormath::Mat4f::Identity());
  mSystem.Load(flags);
  Start(1);
  return 1;
}

int32_t CParticleEffect::Load(const TiXmlElement* properties, const std::wstring&, uint32_t flags) {
  // An effect file already tried (the scene factory places it first) is
  // not read, and reported, a second time.
  if (!mLoaded && !mTried && properties) {
    const std::wstring path = ValueUtf8(FindUpper(properties, "Path"));
    if (!path.empty()) LoadEffect(path, IntValue(FindUpper(properties, "Infinity")), nullptr, flags);
  }
  // Answers 0 once an effect is loaded, otherwise kFail, including when properties carry no Path.
  return mLoaded ? 0 : zuzorev::kFail;
}

int32_t CParticleEffect::Load(uint32_t flags) { return mSystem.Load(flags); }

int32_t CParticleEffect::UnLoad(uint32_t flags) { return mSystem.UnLoad(flags); }

int32_t CParticleEffect::Release(uint32_t flags) {
  mSystem.Release(flags);
  mSystem.Play(1);
  mPath.clear();
  mTime = 1.0f;
  mInfinity = false;
  mLoaded = false;
  mTried = false;
  return 0;
}

int32_t CParticleEffect::Start(int) {
  // Each emitter starts afresh, its burst included.
  for (int32_t index : mSystem.GetEmiterIndices()) {
    mSystem.SetEmiterState(index, rovovoz::kEmiterIdle, 0.0f);
    // Each emitter is reset to idle and then set emitting for mTime, or for 0 when infinite; with
    // Time="2" every emitter gets 2.
    mSystem.SetEmiterState(index, rovovoz::kEmiterEmitting, mInfinity ? 0.0f : mTime);
  }
  mSystem.Play(1);
  return 1;
}

int32_t CParticleEffect::Stop(int mode) { return mSystem.Stop(mode); }

// The effect has finished only when no emitter is still emitting and every particle is gone.
bool CParticleEffect::IsEffectWorkEnd() const { return !mSystem.IsEmitting() && mSystem.GetParticleCount() == 0; }

void CParticleEffect::Clear() { mSystem.Clear(); }

int32_t CParticleEffect::Update(float dt, rovovoz::CMouseCursor* cursor) {
  // A disabled effect does not advance; the result is always 0.
  if (mEnabled) mSystem.Update(dt, cursor);
  return 0;
}

int32_t CParticleEffect::Render() {
  if (mEnabled && mVisible) mSystem.Render();
  return 0;
}

void CParticleEffect::UpdateTempMatrix() {
  rovovoz::CBaseGeometryObject::UpdateTempMatrix();
  // The system receives the combined matrix, so particles follow this object's scale, orientation,
  // position, location and world.
  mSystem.SetWorldMatrix3D(mTemp);
}

void CParticleEffect::SetRender2D(int on) {
  rovovoz::CBaseGeometryObject::SetRender2D(on);
  mSystem.SetRender2D(on);
}

void CParticleEffect::SetAlpha(float alpha) {
  mAlpha = alpha;
  mSystem.SetAlpha(alpha);
}

void CParticleEffect::SetVisible(int visible) {
  mVisible = visible != 0;
  mSystem.SetVisible(visible);
}

}  // namespace RerivuzoZurodo
