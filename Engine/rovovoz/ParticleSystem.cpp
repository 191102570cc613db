/*
 * Runs a set of particle emitters for one scene object and draws their particles as camera-facing
 * quads. Emitters sit in mEmiters under indices from mNextIndex, which only grows. Each emitter
 * copies a type, applies its placement block's overrides and clamps, and owns its particles,
 * texture and render setting. Update ages and moves particles, drops dead ones, and spawns new
 * ones from a pending burst plus a carried fractional rate. Render fills one shared vertex buffer
 * with every emitter's quads and then draws each emitter's slice with that emitter's own texture
 * and setting. mPlaying gates all emission; SetEmiterState drives each emitter between idle,
 * emitting and removal.
 */
#include "Engine/rovovoz/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "Engine/TinyXmlExt/TinyXmlExt.h"
#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/ParticleEmiterXml.h"
#include "Engine/zormath/Math.h"
#include "Engine/zormath/Pi.h"
#include "Engine/zormath/Transform.h"
#include "Engine/zorlog/LogHere.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Platform/Random.h"

namespace rovovoz {
namespace {

// However a type or a caller asks, one emitter never holds more particles
// than this (a runaway rate must not eat the memory).
constexpr int kEmiterHardLimit = 20000;
// And one draw of a system shows at most this many (the vertex buffer stays
// well inside what the render system hands out).
constexpr int kMaxDrawn = 200000;
// Two triangles per particle with no index buffer, so the three corners on the diagonal are
// written twice.
constexpr int kVerticesPerParticle = 6;
using zormath::kPi;

void Log(zuzorev::ELogLevel level, zuzorev::SLogFormat format, const std::wstring& a,
         const std::wstring& b = std::wstring()) {
  zuzorev::Log(level, format, a.c_str(), b.c_str());
}

using zormath::Clamp;

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Per-channel blend of two 0xAARRGGBB colours, the alpha multiplied by k.
uint32_t LerpColor(uint32_t a, uint32_t b, float t, float k) {
  // Walks the four bytes, low to high; shift 24 is the alpha. Example: a 0xFF000000, b 0x00FFFFFF,
  // t 0.5, k 1 gives 127.5 + 0.5 in each channel, which truncates to 128, so 0x80808080. The added
  // 0.5 rounds to the nearest value.
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    float v = Lerp(static_cast<float>((a >> shift) & 255u), static_cast<float>((b >> shift) & 255u), t);
    if (shift == 24) v *= k;
    out |= static_cast<uint32_t>(Clamp(v + 0.5f, 0.0f, 255.0f)) << shift;
  }
  return out;
}

}  // namespace

struct CParticleSystem::SParticle {
  zormath::Vec3f position;
  zormath::Vec3f velocity;
  float age = 0;
  float life = 1;
};

struct CParticleSystem::SEmiter {
  SParticleState type;         // with the block's overrides applied
  std::wstring typeTexture;    // the type's own picture
  CBaseParamInitEmiter block;  // placement
  int32_t state = kEmiterIdle;
  bool timed = false;          // emits for timeLeft seconds, then goes
  float timeLeft = 0;
  bool removeWhenDone = false;
  bool burstPending = false;
  float carry = 0;             // fraction of a particle owed from earlier frames
  std::vector<SParticle> particles;
  zuzorev::CTexture texture;
  // Render setting id from the render system; -1 means none.
  int seting = -1;
  // Set once PrepareLook has run with a render system present; Render checks it and prepares the
  // look lazily.
  bool lookReady = false;

  bool Emitting() const { return state == kEmiterEmitting; }
  // Max 0 means "only the hard cap"; Max 50000 is cut to 20000.
  int Limit() const { return type.max > 0 ? std::min(type.max, kEmiterHardLimit) : kEmiterHardLimit; }
};

CParticleSystem::CParticleSystem(CGameCore* core) : CBaseGeometryObject(core) {}

CParticleSystem::~CParticleSystem() { Release(0); }

// A non-positive size stores 0, which Spawn reads as "no system-wide budget".
int32_t CParticleSystem::Init(int32_t maxParticles) {
  mBudget = maxParticles > 0 ? maxParticles : 0;
  return 1;
}

// Places the system from the matrix of the mesh NameModel in modelFile when it is given. Each
// Emiter element then becomes an emitter that starts emitting untimed, after which the named
// textures are loaded. Returns 0 if at least one emitter was made, and kFail otherwise or on a
// null element.
int32_t CParticleSystem::Load(const TiXmlElement* properties, const std::wstring& modelFile, uint32_t flags) {
  if (!properties) return zuzorev::kFail;
  zuzorev::CRenderSystem* render = mCore ? mCore->GetRender() : nullptr;
  const std::wstring nameModel = ValueUtf8(FindUpper(properties, "NameModel"));
  if (!nameModel.empty() && render) {
    zormath::Mat4f placement = zormath::Mat4f::Identity();
    if (render->GetMatrixTransform(modelFile, nameModel, placement) > 0) {
      SetLocationMatrix3D(placement);
    } else {
      Log(zuzorev::ELogLevel::Warning, L"Particle system: no mesh %s in %s", nameModel, modelFile);
    }
  }
  CParticleStateManager* states = mCore ? mCore->GetParticleStateManager() : nullptr;
  int made = 0;
  for (const TiXmlElement* e = FirstChildElementUpper(properties, "Emiter"); e;
       e = IterateChildrenElementUpper(properties, "Emiter", e)) {
    SParticleState type;
    CBaseParamInitEmiter block;
    ReadEmiterElement(e, states, type, block);
    // AddEmiter with time 0 leaves the emitter idle, so this switch to emitting counts as a change
    // and queues its first burst.
    SetEmiterState(AddEmiter(block, type, 0.0f), kEmiterEmitting, 0.0f);
    ++made;
  }
  // Only an explicit Start="0" pauses; with no Start, mPlaying keeps its current value.
  if (const TiXmlAttribute* start = FindUpper(properties, "Start"); start && IntValue(start) == 0) mPlaying = false;
  Load(flags);
  return made > 0 ? 0 : zuzorev::kFail;
}

// Loads or frees only the textures that carry a name; an emitter without a picture is skipped.
int32_t CParticleSystem::Load(uint32_t) {
  for (auto& [index, e] : mEmiters)
    if (e->texture.IsNamed()) e->texture.Load();
  return 1;
}

int32_t CParticleSystem::UnLoad(uint32_t) {
  for (auto& [index, e] : mEmiters)
    if (e->texture.IsNamed()) e->texture.UnLoad();
  return 1;
}

// Drops every emitter with its particles, and the vertex buffer; the destructor relies on this.
int32_t CParticleSystem::Release(uint32_t) {
  mEmiters.clear();
  mBuffer.reset();
  return 0;
}

int32_t CParticleSystem::AddEmiter(const CBaseParamInitEmiter& block, float time) {
  const CParticleStateManager* states = mCore ? mCore->GetParticleStateManager() : nullptr;
  // The type comes from the state manager under the block's name (with its fallbacks), or from the
  // built-in default when there is no manager.
  return AddEmiter(block, states ? states->Get(block.mName) : DefaultParticleState(), time);
}

// Copies the type, lets the block override the texture, the render setting and a positive rate,
// scales size and life, and clamps as ReadParticleState does. Example: life 2, lifeSpread 1.5 and
// lifeScale 0.5 give life 1 and spread 0.75, under the cap of 0.99.
int32_t CParticleSystem::AddEmiter(const CBaseParamInitEmiter& block, const SParticleState& state, float time) {
  auto e = std::make_unique<SEmiter>();
  e->type = state;
  e->typeTexture = state.texture;
  e->block = block;
  SParticleState& t = e->type;
  if (!block.mTextureFile.empty()) t.texture = block.mTextureFile;
  if (!block.mRenderSeting.empty()) t.render = block.mRenderSeting;
  if (block.mRate > 0) t.rate = block.mRate;
  const float sizeScale = Clamp(block.mSizeScale, 0.0f, 1000.0f);
  const float lifeScale = Clamp(block.mLifeScale, 0.0f, 1000.0f);
  t.size *= sizeScale;
  t.sizeEnd *= sizeScale;
  // The same bounds as a type read from a file: a caller's numbers cannot
  // make particles pile up without end or be born dead.
  t.rate = Clamp(t.rate, 0.0f, 10000.0f);
  t.burst = std::clamp(t.burst, 0, 10000);
  t.life = Clamp(t.life * lifeScale, 0.01f, 3600.0f);
  t.lifeSpread = Clamp(t.lifeSpread * lifeScale, 0.0f, t.life * 0.99f);
  // A positive time makes a one-shot: it emits at once with its burst for time seconds, goes idle,
  // and Update erases it after its last particle dies.
  if (time > 0) {
    e->state = kEmiterEmitting;
    e->timed = true;
    e->timeLeft = time;
    e->removeWhenDone = true;
    e->burstPending = true;
  }
  // Without a render system the texture and setting are resolved later, in Render.
  if (mCore && mCore->GetRender()) PrepareLook(*e);
  // Indices are never reused, so a stale index after removal finds nothing instead of another
  // emitter.
  const int32_t index = mNextIndex++;
  mEmiters.emplace(index, std::move(e));
  return index;
}

// The picture is chosen in this order: the block's own texture, then the type's texture through
// the render system, then the type's original texture if the block's override fails to load. A
// negative LoadTexture result counts as failure.
void CParticleSystem::PrepareLook(SEmiter& e) {
  zuzorev::CRenderSystem* render = mCore ? mCore->GetRender() : nullptr;
  if (!render) return;
  e.lookReady = true;
  if (e.block.mTexture.IsNamed()) {
    e.texture = e.block.mTexture;
    if (!e.texture.IsLoaded()) e.texture.Load();
  } else if (!e.type.texture.empty()) {
    if (render->LoadTexture(e.type.texture, e.texture, 1, 0) < 0) {
      e.texture.Release();
      Log(zuzorev::ELogLevel::Warning, L"Particle emitter %s: no picture %s", e.block.mName, e.type.texture);
      // The type's own picture stands in for one the block names but the
      // data lacks.
      if (!e.typeTexture.empty() && e.typeTexture != e.type.texture &&
          render->LoadTexture(e.typeTexture, e.texture, 1, 0) < 0)
        e.texture.Release();
    }
  }
  // Reset first, so an unknown or empty setting leaves -1, the same value Render binds to clear
  // the setting.
  e.seting = -1;
  if (!e.type.render.empty()) {
    e.seting = render->GetRenderSetingID(e.type.render);
    if (e.seting < 0)
      Log(zuzorev::ELogLevel::Warning, L"Particle emitter %s: no render setting %s", e.block.mName, e.type.render);
  }
}

// Returns 1 on a handled change, and 0 for an unknown index or state. Emitting queues a burst only
// on a change from not emitting, and is timed when value > 0. Remove with value 0 erases at once,
// particles and all; any other value stops emission and lets Update erase the emitter once its
// particles are gone.
int32_t CParticleSystem::SetEmiterState(int32_t index, int32_t state, float value) {
  auto it = mEmiters.find(index);
  if (it == mEmiters.end()) return 0;
  SEmiter& e = *it->second;
  switch (state) {
    case kEmiterIdle:
      e.state = kEmiterIdle;
      e.timed = false;
      e.removeWhenDone = false;
      return 1;
    case kEmiterEmitting:
      if (!e.Emitting()) e.burstPending = true;
      e.state = kEmiterEmitting;
      e.timed = value > 0;
      e.timeLeft = e.timed ? value : 0;
      e.removeWhenDone = false;
      return 1;
    case kEmiterRemove:
      if (value == 0.0f) {
        mEmiters.erase(it);
      } else {
        e.state = kEmiterRemove;
        e.timed = false;
        e.removeWhenDone = true;
      }
      return 1;
    default:
      return 0;
  }
}

// -1 marks an unknown index.
int32_t CParticleSystem::GetEmiterState(int32_t index) const {
  auto it = mEmiters.find(index);
  return it == mEmiters.end() ? -1 : it->second->state;
}

// Resuming from a pause re-fires the bursts of emitters that are in the emitting state; Play while
// already playing changes nothing.
int32_t CParticleSystem::Play(int) {
  if (!mPlaying) {
    mPlaying = true;
    for (auto& [index, e] : mEmiters)
      if (e->Emitting()) e->burstPending = true;
  }
  return 1;
}

// Mode 0 also wipes live particles; any other mode lets them finish. Emitter states stay as they
// are either way.
int32_t CParticleSystem::Stop(int mode) {
  mPlaying = false;
  if (mode == 0) Clear();
  return 1;
}

void CParticleSystem::Clear() {
  for (auto& [index, e] : mEmiters) {
    e->particles.clear();
    // The owed fraction is dropped too, so a restart does not spawn leftovers at once.
    e->carry = 0;
  }
}

bool CParticleSystem::IsEmitting() const {
  if (!mPlaying) return false;
  for (const auto& [index, e] : mEmiters)
    if (e->Emitting()) return true;
  return false;
}

int32_t CParticleSystem::GetParticleCount() const {
  size_t n = 0;
  for (const auto& [index, e] : mEmiters) n += e->particles.size();
  return static_cast<int32_t>(n);
}

std::vector<int32_t> CParticleSystem::GetEmiterIndices() const {
  std::vector<int32_t> out;
  for (const auto& [index, e] : mEmiters) out.push_back(index);
  return out;
}

// Three cases, in order: a random one of the block's points, offset by mPosition; a point in the
// region, at mPosition's height; otherwise a point in the scaled rectangle around the midpoint of
// X1..X2 and Z1..Z2. Example: X1 0, X2 10, scale 1, width 4 and a draw of 0.75 give rx 0.25 and an
// x offset of 5 + 1 = 6.
zormath::Vec3f CParticleSystem::BirthPoint(const SEmiter& e) const {
  const CBaseParamInitEmiter& b = e.block;
  if (!b.mPoints.empty()) return b.mPosition + b.mPoints[static_cast<size_t>(Platform::Random()) % b.mPoints.size()];
  if (b.mAreaKind == kEmiterAreaRegion && !b.mRegion.IsEmpty()) {
    const float r1 = Platform::RandomFloat(), r2 = Platform::RandomFloat(), r3 = Platform::RandomFloat();
    zormath::Vec3f p = b.mRegion.PointAt(r1, r2, r3);
    return zormath::Vec3f(p.x, b.mPosition.y, p.z);
  }
  const float cx = (b.mX1 + b.mX2) * 0.5f * b.mScaleX;
  const float cz = (b.mZ1 + b.mZ2) * 0.5f * b.mScaleZ;
  const float rx = Platform::RandomFloat() - 0.5f;
  const float rz = Platform::RandomFloat() - 0.5f;
  return b.mPosition + zormath::Vec3f(cx + rx * b.mWidth * b.mScaleX, 0.0f, cz + rz * b.mDepth * b.mScaleZ);
}

// A direction is taken from the block's list or from the type, then tilted into a cone of
// half-angle spread. cosT is uniform between cos(spread) and 1, which is uniform over the cap.
// Spread 0 gives cosT 1 and exactly d; spread 180 covers the whole sphere.
zormath::Vec3f CParticleSystem::BirthVelocity(const SEmiter& e) const {
  const std::vector<zormath::Vec3f>& dirs = e.block.mDirections;
  zormath::Vec3f d =
      dirs.empty() ? e.type.direction : dirs[static_cast<size_t>(Platform::Random()) % dirs.size()];
  d = d.Normalized();
  // A direction inside the cone, uniform over its cap.
  const float r1 = Platform::RandomFloat(), r2 = Platform::RandomFloat();
  const float cosSpread = std::cos(e.type.spread * kPi / 180.0f);
  const float cosT = 1.0f - r1 * (1.0f - cosSpread);
  const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
  const float phi = 2.0f * kPi * r2;
  // The helper axis is chosen away from d, so the cross product is not near zero.
  const zormath::Vec3f a = std::fabs(d.x) < 0.9f ? zormath::Vec3f(1, 0, 0) : zormath::Vec3f(0, 1, 0);
  const zormath::Vec3f u = zormath::Cross(d, a).Normalized();
  const zormath::Vec3f v = zormath::Cross(d, u);
  const zormath::Vec3f dir = d * cosT + (u * std::cos(phi) + v * std::sin(phi)) * sinT;
  // A negative speed sends particles backwards along the chosen direction.
  const float speed = e.type.speed + (Platform::RandomFloat() * 2.0f - 1.0f) * e.type.speedSpread;
  return dir * speed;
}

// Example: a Limit of 100 with 95 alive and count 10 spawns 5; the system budget can cut this
// further. A count of zero or less spawns none.
void CParticleSystem::Spawn(SEmiter& e, int count) {
  count = std::min(count, e.Limit() - static_cast<int>(e.particles.size()));
  if (mBudget > 0) count = std::min(count, mBudget - GetParticleCount());
  for (int i = 0; i < count; ++i) {
    SParticle p;
    p.position = BirthPoint(e);
    p.velocity = BirthVelocity(e);
    // lifeSpread is kept below life, so every life here is positive.
    p.life = e.type.life + (Platform::RandomFloat() * 2.0f - 1.0f) * e.type.lifeSpread;
    e.particles.push_back(p);
  }
}

int32_t CParticleSystem::Update(float dt, CMouseCursor*) {
  // A negative or NaN dt acts as 0: particles do not move and nothing is emitted.
  if (!(dt > 0)) dt = 0;  // also NaN
  for (auto it = mEmiters.begin(); it != mEmiters.end();) {
    SEmiter& e = *it->second;
    // Those alive move on; the old ones go.
    for (SParticle& p : e.particles) {
      p.age += dt;
      // Velocity changes before position, so this frame's gravity already moves the particle.
      p.velocity = p.velocity + e.type.gravity * dt;
      p.position = p.position + p.velocity * dt;
    }
    e.particles.erase(std::remove_if(e.particles.begin(), e.particles.end(),
                                     [](const SParticle& p) { return p.age >= p.life; }),
                      e.particles.end());
    // New ones are born.
    if (mPlaying && e.Emitting()) {
      float emitDt = dt;
      bool expired = false;
      if (e.timed) {
        // On the last timed frame only the remaining time emits. Example: timeLeft 0.05, dt 0.1
        // and rate 100 give 5 particles, and then the emitter goes idle.
        emitDt = std::min(dt, e.timeLeft);
        e.timeLeft -= dt;
        expired = e.timeLeft <= 0;
      }
      int count = 0;
      if (e.burstPending) count += e.type.burst;
      e.burstPending = false;
      // The fractional owed amount carries over between frames. Example: rate 30 at dt 1/60 owes
      // 0.5 per frame, so one particle appears every other frame. The cap keeps a long frame from
      // owing without bound.
      e.carry = std::min(e.carry + e.type.rate * emitDt, static_cast<float>(kEmiterHardLimit));
      const int whole = static_cast<int>(e.carry);
      e.carry -= static_cast<float>(whole);
      count += whole;
      Spawn(e, count);
      if (expired) {
        e.state = kEmiterIdle;
        e.timed = false;
      }
    }
    // Only emitters flagged removeWhenDone go, and only once idle and empty; erase returns the
    // next iterator, so the loop goes on from there.
    if (e.removeWhenDone && !e.Emitting() && e.particles.empty()) {
      it = mEmiters.erase(it);
    } else {
      ++it;
    }
  }
  return 0;
}

int32_t CParticleSystem::Render() {
  zuzorev::CRenderSystem* render = mCore ? mCore->GetRender() : nullptr;
  if (!render || !mVisible) return 0;
  // Particles beyond kMaxDrawn are simply not drawn this frame.
  const int total = std::min(GetParticleCount(), kMaxDrawn);
  if (total <= 0) return 0;

  // The buffer grows by doubling from room for 64 particles and never shrinks. Example: 100
  // particles need more than 64, so room for 128 is made.
  const uint32_t need = static_cast<uint32_t>(total) * kVerticesPerParticle * sizeof(zuzorev::SVertex);
  if (!mBuffer || mBuffer->GetSize() < need) {
    uint32_t bytes = 64u * kVerticesPerParticle * sizeof(zuzorev::SVertex);
    while (bytes < need) bytes *= 2;
    // If creation fails nothing is drawn, and the next frame tries again.
    mBuffer.reset(render->CreateVertexBuffer(bytes, sizeof(zuzorev::SVertex), 0, zuzorev::kFvfXyzDiffuseTex1, 1));
    if (!mBuffer) return 0;
  }

  // The quads face the camera: its right and up, brought into the system's
  // own space (normalised, so the world's zoom still scales the quads).
  zormath::Vec3f right(1, 0, 0), up(0, 0, 1);
  // In 3D the camera's right and up are read from the first two columns of the view matrix;
  // degenerate lengths keep the default x and z axes.
  if (!mRender2D) {
    const zormath::Mat4f view = render->GetTransform(zuzorev::kTransformView);
    const zormath::Vec3f r(view(0, 0), view(1, 0), view(2, 0)), u(view(0, 1), view(1, 1), view(2, 1));
    if (r.Length() > 1e-6f && u.Length() > 1e-6f) {
      right = r.Normalized();
      up = u.Normalized();
    }
  }
  // If mTemp has no inverse, the axes are used as they are.
  zormath::Mat4f inverse;
  if (zormath::MatrixInverse(mTemp, inverse)) {
    right = zormath::TransformNormal(right, inverse).Normalized();
    up = zormath::TransformNormal(up, inverse).Normalized();
  }

  auto* v = static_cast<zuzorev::SVertex*>(mBuffer->Lock(0, need, 0));
  if (!v) return 0;
  const float alpha = Clamp(mAlpha, 0.0f, 1.0f);
  // The draw loop below walks mEmiters in the same order and uses these counts, so each emitter's
  // slice starts at the right vertex.
  std::vector<int> drawn;  // per emitter, in map order
  int left = total;
  for (auto& [index, e] : mEmiters) {
    // Emitters earlier in map order take their share of the cap first.
    const int count = std::min(static_cast<int>(e->particles.size()), left);
    drawn.push_back(count);
    left -= count;
    for (int i = 0; i < count; ++i) {
      const SParticle& p = e->particles[static_cast<size_t>(i)];
      // life is always positive, so the ratio is defined; t runs 0 to 1 and blends size and colour
      // from start to end.
      const float t = Clamp(p.age / p.life, 0.0f, 1.0f);
      const float half = Lerp(e->type.size, e->type.sizeEnd, t) * 0.5f;
      const uint32_t color = LerpColor(e->type.color, e->type.colorEnd, t, alpha);
      const zormath::Vec3f r = right * half, u = up * half;
      const zormath::Vec3f tl = p.position - r + u, tr = p.position + r + u;
      const zormath::Vec3f br = p.position + r - u, bl = p.position - r - u;
      const zuzorev::SVertex quad[kVerticesPerParticle] = {
          {tl.x, tl.y, tl.z, color, 0, 0}, {tr.x, tr.y, tr.z, color, 1, 0}, {br.x, br.y, br.z, color, 1, 1},
          {tl.x, tl.y, tl.z, color, 0, 0}, {br.x, br.y, br.z, color, 1, 1}, {bl.x, bl.y, bl.z, color, 0, 1},
      };
      std::copy(quad, quad + kVerticesPerParticle, v);
      v += kVerticesPerParticle;
    }
  }
  mBuffer->Unlock();

  ApplyTransform(mTemp);
  render->BindDeclaration(render->GetDeclarationID(L"XYZDiffuseTex1"));
  render->SetVertexBuffer(0, mBuffer.get(), 0);
  int first = 0;
  size_t batch = 0;
  for (auto& [index, e] : mEmiters) {
    const int count = drawn[batch++];
    if (count == 0) continue;
    if (!e->lookReady) PrepareLook(*e);
    render->BindRenderSeting(e->seting, 1, 0);
    render->BindTexture(0, e->texture.IsNamed() ? &e->texture : nullptr);
    // count * 2 triangles, starting at vertex first.
    render->DrawPrimitive(zuzorev::kPrimTriangleList, first, count * 2);
    first += count * kVerticesPerParticle;
  }
  // The buffer is ours: nobody may draw from it after we are gone.
  render->SetVertexBuffer(0, nullptr, 0);
  // Clears the setting and texture so the next draw does not inherit this emitter's look.
  render->BindRenderSeting(-1, 1, 0);
  render->BindTexture(0, nullptr);
  return 0;
}

}  // namespace rovovoz
