/*
 * Loads named render settings from an XML document whose RenderSetings root holds Seting entries,
 * each with a Name and optional words or numbers for blending, depth, culling, filtering, a second
 * texture, an alpha cut and lighting. Both loaders parse into a TiXmlDocument and hand it to
 * LoadDocument, which parses each entry with ParseSeting and stores it in mSetings. A name already
 * held, in any letter case, is replaced in place and a new one is appended, so an id from GetID
 * keeps naming the same setting across loads; Get turns an id back into the setting.
 */
#include "Engine/zuzorev/RenderSetings.h"

#include <initializer_list>
#include <utility>

#include "Engine/TinyXmlExt/TinyXmlExt.h"
#include "Engine/zorlog/LogHere.h"
#include "Platform/Strings.h"

namespace zuzorev {
namespace {

// Lowered so the word lists below match any letter case of the attribute's value.
std::wstring Lower(const TiXmlAttribute* a) { return Platform::ToLowerAscii(ValueUtf8(a)); }

// Reads a word attribute (any letter case) as the value listed for it. A
// missing attribute leaves `out` as it is; another word is a problem.
template <class T>
bool ReadWord(const TiXmlElement* e, const char* name, std::initializer_list<std::pair<const wchar_t*, T>> words,
              T& out, std::wstring& problem) {
  const TiXmlAttribute* a = FindUpper(e, name);
  if (!a) return true;
  const std::wstring v = Lower(a);
  for (const auto& [word, value] : words) {
    if (v == word) {
      out = value;
      return true;
    }
  }
  // The problem names the attribute and the lowered word, e.g. "Blend multiply".
  problem = Platform::Utf8ToWide(name) + L" " + v;
  return false;
}

// Fills s over its defaults and stops at the first bad word, so a setting is stored whole or not
// at all; attributes left out keep the SRenderSeting defaults.
bool ParseSeting(const TiXmlElement* e, SRenderSeting& s, std::wstring& problem) {
  s.Name = ValueUtf8(FindUpper(e, "Name"));
  if (s.Name.empty()) {
    problem = L"setting without Name";
    return false;
  }
  if (!ReadWord(e, "Blend", {{L"none", EBlend::None}, {L"alpha", EBlend::Alpha}, {L"add", EBlend::Add}}, s.Blend,
                problem))
    return false;
  // Any nonzero number turns depth testing on; 0, or whatever IntValue reads as 0, turns it off.
  if (const TiXmlAttribute* a = FindUpper(e, "DepthTest")) s.DepthTest = IntValue(a) != 0;
  if (const TiXmlAttribute* a = FindUpper(e, "DepthWrite")) s.DepthWrite = IntValue(a) != 0;
  if (!ReadWord(e, "Cull", {{L"none", ECull::None}, {L"cw", ECull::Clockwise}, {L"ccw", ECull::CounterClockwise}},
                s.Cull, problem))
    return false;
  // Filter has no field of its own: linear and point set the Linear flag.
  if (!ReadWord(e, "Filter", {{L"linear", true}, {L"point", false}}, s.Linear, problem)) return false;
  if (!ReadWord(e, "SecondTex",
                {{L"none", ESecondTex::None}, {L"modulate", ESecondTex::Modulate},
                 {L"multalpha", ESecondTex::MultiplyAlpha}},
                s.SecondTex, problem))
    return false;
  if (const TiXmlAttribute* a = FindUpper(e, "AlphaCut")) {
    int v = IntValue(a);
    // Clamped to 0..255, then scaled to 0..1: 128 gives about 0.502, 300 gives 1, -5 gives 0.
    s.AlphaCut = (v < 0 ? 0 : v > 255 ? 255 : v) / 255.0f;
  }
  if (const TiXmlAttribute* a = FindUpper(e, "Lighting")) s.Lighting = IntValue(a) != 0;
  return true;
}

}  // namespace

int32_t CRenderSetingsManager::LoadSetingsFromXml(const std::wstring& file, int) {
  TiXmlDocument doc;
  if (!LoadXmlDocument(doc, file)) {
    if (!doc.Error())  // else named as not parsed
      zuzorev::LogError(L"No find render setings file %s.", file.c_str());
    return kFail;
  }
  return LoadDocument(doc, file);
}

int32_t CRenderSetingsManager::LoadSetingsFromText(const std::string& xml) {
  TiXmlDocument doc;
  if (!ParseXmlDocument(doc, xml)) return kFail;
  // "(text)" stands for the source in the messages LoadDocument logs.
  return LoadDocument(doc, L"(text)");
}

int32_t CRenderSetingsManager::LoadDocument(const TiXmlDocument& doc, const std::wstring& source) {
  const TiXmlElement* root = FirstChildElementUpper(&doc, "RenderSetings");
  if (!root) {
    zuzorev::LogError(L"No RenderSetings root in %s.", source.c_str());
    return kFail;
  }
  for (const TiXmlElement* e = IterateChildrenElementUpper(root, "Seting", nullptr); e;
       e = IterateChildrenElementUpper(root, "Seting", e)) {
    SRenderSeting s;
    std::wstring problem;
    if (!ParseSeting(e, s, problem)) {
      // One bad entry is reported and skipped; the others still count.
      zuzorev::LogWarning(L"Bad render seting in %s: %s.", source.c_str(), problem.c_str());
      continue;
    }
    // Matching is case-insensitive, so "Glow" and "glow" are one setting; the later entry wins and
    // keeps the earlier id.
    int id = GetID(s.Name);
    if (id >= 0) mSetings[static_cast<size_t>(id)] = s;
    else mSetings.push_back(s);
  }
  // kOk even when every entry was bad or there were none.
  return kOk;
}

// Linear search in load order; -1 when no setting has the name.
int CRenderSetingsManager::GetID(const std::wstring& name) const {
  for (size_t i = 0; i < mSetings.size(); ++i)
    if (Platform::EqualsNoCase(mSetings[i].Name, name)) return static_cast<int>(i);
  return -1;
}

const SRenderSeting* CRenderSetingsManager::Get(int id) const {
  // Null for -1 and for any id past the settings loaded so far.
  if (id < 0 || static_cast<size_t>(id) >= mSetings.size()) return nullptr;
  return &mSetings[static_cast<size_t>(id)];
}

}  // namespace zuzorev
