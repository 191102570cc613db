/*
 * Builds a table of particle emitter types, keyed by name, from an XML list, and hands them out by
 * name. LoadEmiters walks each Emiter element under an Emiters root. Each entry starts from the
 * built-in default, takes the element's attributes through ReadParticleState (which clamps every
 * number into a fixed range), and is stored under its Name. A later entry with the same name
 * replaces the earlier one. Get falls back first to a stored entry named like the default and then
 * to the built-in default, and warns once per unknown name.
 */
#include "Engine/rovovoz/ParticleStateManager.h"

#include <charconv>
#include <cstring>

#include "Engine/TinyXmlExt/TinyXmlExt.h"
#include "Engine/zormath/Math.h"
#include "Engine/zorlog/LogHere.h"
#include "Platform/Strings.h"

namespace rovovoz {
namespace {

// Formats through zuzorev::Log; b defaults to an empty string so that a format with one %s still
// gets a valid second pointer.
void Log(zuzorev::ELogLevel level, zuzorev::SLogFormat format, const std::wstring& a,
         const std::wstring& b = std::wstring()) {
  zuzorev::Log(level, format, a.c_str(), b.c_str());
}

using zormath::Clamp;

// An absent attribute leaves value as it was; otherwise the read number is clamped, so
// Rate="50000" with hi 10000 stores 10000.
void ReadFloat(const TiXmlElement* e, const char* name, float& value, float lo, float hi) {
  if (const TiXmlAttribute* a = FindUpper(e, name)) value = Clamp(FloatValue(a), lo, hi);
}

// Same rule for integers, clamped inline: Burst="-3" with lo 0 stores 0.
void ReadInt(const TiXmlElement* e, const char* name, int32_t& value, int32_t lo, int32_t hi) {
  if (const TiXmlAttribute* a = FindUpper(e, name)) {
    const int v = IntValue(a);
    value = v < lo ? lo : v > hi ? hi : v;
  }
}

// "x y z" (blanks or commas between); false unless three finite numbers.
bool ParseVector(const char* text, zormath::Vec3f& out) {
  // out is written only at the end, so any failure leaves the caller's vector untouched.
  float v[3];
  const char* p = text;
  const char* end = text + std::strlen(text);
  for (int i = 0; i < 3; ++i) {
    while (p < end && (*p == ' ' || *p == '\t' || *p == ',')) ++p;
    // A NaN or infinity fails the range test, because comparisons with NaN are false; "1, 2,3"
    // parses, while "1 2" fails on the third number.
    auto r = std::from_chars(p, end, v[i]);
    if (r.ec != std::errc() || !(v[i] > -1e9f && v[i] < 1e9f)) return false;
    p = r.ptr;
  }
  while (p < end && (*p == ' ' || *p == '\t')) ++p;
  // Trailing text fails the parse: "1 2 3 x" and "1 2 3," are both rejected, since commas are not
  // skipped after the last number.
  if (p != end) return false;
  out = zormath::Vec3f(v[0], v[1], v[2]);
  return true;
}

// An absent attribute changes nothing; a malformed one keeps the old value and logs the
// attribute's name and text.
void ReadVector(const TiXmlElement* e, const char* name, zormath::Vec3f& value) {
  const TiXmlAttribute* a = FindUpper(e, name);
  if (!a) return;
  if (!ParseVector(a->Value(), value))
    Log(zuzorev::ELogLevel::Warning, L"Particle emitter: %s is not three numbers (\"%s\")",
        Platform::Utf8ToWide(a->Name()), ValueUtf8(a));
}

}  // namespace

// Built once, on the first call; its name is the one Get looks up as the stored fallback type.
const SParticleState& DefaultParticleState() {
  static const SParticleState kDefault = [] {
    SParticleState s;
    s.name = L"TBaseEmiter";
    return s;
  }();
  return kDefault;
}

// Only attributes that are present change s, so the caller's starting values stand for everything
// else; a null element leaves s as it is.
void ReadParticleState(const TiXmlElement* e, SParticleState& s) {
  if (!e) return;
  if (const TiXmlAttribute* a = FindUpper(e, "Texture")) s.texture = ValueUtf8(a);
  if (const TiXmlAttribute* a = FindUpper(e, "Render")) s.render = ValueUtf8(a);
  // Bounds keep every emitter finite: no value here can ask for millions of
  // particles in one frame or for lives that never end.
  ReadFloat(e, "Rate", s.rate, 0.0f, 10000.0f);
  ReadInt(e, "Burst", s.burst, 0, 10000);
  ReadFloat(e, "Life", s.life, 0.01f, 3600.0f);
  ReadFloat(e, "LifeSpread", s.lifeSpread, 0.0f, 3600.0f);
  ReadFloat(e, "Speed", s.speed, -1e6f, 1e6f);
  ReadFloat(e, "SpeedSpread", s.speedSpread, 0.0f, 1e6f);
  ReadVector(e, "Direction", s.direction);
  ReadFloat(e, "Spread", s.spread, 0.0f, 180.0f);
  ReadVector(e, "Gravity", s.gravity);
  ReadFloat(e, "Size", s.size, 0.0f, 1e5f);
  ReadFloat(e, "SizeEnd", s.sizeEnd, 0.0f, 1e5f);
  // Colours are read whole as 0xAARRGGBB words with no clamping.
  if (const TiXmlAttribute* a = FindUpper(e, "Color")) s.color = DwordValue(a);
  if (const TiXmlAttribute* a = FindUpper(e, "ColorEnd")) s.colorEnd = DwordValue(a);
  // Max 0 is allowed here; the particle system's Limit treats 0 as its hard cap.
  ReadInt(e, "Max", s.max, 0, 1000000);
  // A spread larger than the life would give particles that never lived.
  if (s.lifeSpread >= s.life) s.lifeSpread = s.life * 0.99f;
}

// Returns 1 once the root is found, even if no Emiter is read, and 0 on a load or root failure;
// entries from earlier calls stay unless replaced.
int32_t CParticleStateManager::LoadEmiters(const std::wstring& file) {
  TiXmlDocument doc;
  if (!LoadXmlDocument(doc, file)) {
    // A parse error is left to the loader's own report, so only a read with no parse error is
    // logged here.
    if (!doc.Error()) Log(zuzorev::ELogLevel::Error, L"Particle emitters: cannot read %s", file);
    return 0;
  }
  const TiXmlElement* root = RootElementUpper(doc, "Emiters");
  if (!root) {
    Log(zuzorev::ELogLevel::Error, L"Particle emitters: %s has no Emiters root", file);
    return 0;
  }
  for (const TiXmlElement* e = FirstChildElementUpper(root, "Emiter"); e;
       e = IterateChildrenElementUpper(root, "Emiter", e)) {
    const std::wstring name = ValueUtf8(FindUpper(e, "Name"));
    // Entries with an empty name are skipped, so no type is stored under an empty key.
    if (name.empty()) {
      Log(zuzorev::ELogLevel::Warning, L"Particle emitters: an Emiter without Name in %s is skipped", file);
      continue;
    }
    // A type starts from the built-in defaults, not from an earlier entry.
    SParticleState state = DefaultParticleState();
    state.name = name;
    ReadParticleState(e, state);
    // Assignment overwrites any earlier type of this name, whether from this file or an earlier
    // one.
    mStates[name] = state;
  }
  return 1;
}

const SParticleState* CParticleStateManager::Find(const std::wstring& name) const {
  auto it = mStates.find(name);
  return it == mStates.end() ? nullptr : &it->second;
}

// Example: Get(L"Smoke") with no Smoke entry logs once, because mWarned holds the name after the
// first time, then returns the stored TBaseEmiter entry if one was loaded, else the built-in
// default.
const SParticleState& CParticleStateManager::Get(const std::wstring& name) const {
  if (const SParticleState* s = Find(name)) return *s;
  if (mWarned.insert(name).second)
    Log(zuzorev::ELogLevel::Warning, L"Particle emitters: unknown type %s, the default is used", name);
  if (const SParticleState* s = Find(DefaultParticleState().name)) return *s;
  return DefaultParticleState();
}

}  // namespace rovovoz
