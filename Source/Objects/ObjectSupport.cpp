/*
 * Shared helpers for scene objects. They read XML attributes as text, whole numbers or floats,
 * warning with the file name on bad numbers, and build log locations. They also load meshes and
 * static models, logging failures, and wrap phases. Every reader returns false and leaves its
 * output unchanged when the attribute is missing or unusable, so callers set defaults before
 * reading.
 */
#include "Objects/ObjectSupport.h"

#include <tinyxml.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "Engine/TinyXmlExt/TinyXmlExt.h"
#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/zorfile/FileSystem.h"
#include "Engine/zorlog/LogHere.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Platform/Strings.h"

namespace objects {

zuzorev::CRenderSystem* RenderOf(rovovoz::CGameCore* core) { return core ? core->GetRender() : nullptr; }

bool ReadText(const TiXmlElement* element, const char* name, std::wstring& value) {
  const TiXmlAttribute* attribute = element ? FindUpper(element, name) : nullptr;
  if (!attribute) return false;
  value = ValueUtf8(attribute);
  return true;
}

namespace {

// The number a whole attribute text spells (blanks around it allowed), or
// nothing when it is no finite number.
std::optional<double> WholeNumber(const char* text) {
  // Null text counts as empty and is therefore rejected.
  std::string_view s(text ? text : "");
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  // from_chars takes a leading minus but not a plus, so the plus is stripped first; for example, "
  // +2.5 " gives 2.5.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  double value = 0.0;
  const auto result = std::from_chars(s.data(), s.data() + s.size(), value);
  // Trailing text such as "2.5x" fails the end check, out-of-range text fails the error code, and
  // inf or nan fail isfinite.
  if (s.empty() || result.ec != std::errc() || result.ptr != s.data() + s.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// The file the element was read from, as its loader named it; empty when
// it was parsed from text.
std::wstring FileOf(const TiXmlElement* element) {
  const TiXmlDocument* document = element ? element->GetDocument() : nullptr;
  return document && document->Value() ? Platform::Utf8ToWide(document->Value()) : L"";
}

void WarnNoNumber(const TiXmlElement* element, const TiXmlAttribute* attribute) {
  const std::wstring file = FileOf(element);
  const std::wstring name = Platform::Utf8ToWide(attribute->Name());
  const std::wstring text = ValueUtf8(attribute);
  zuzorev::LogWarning(L"File %s: attribute %s=\"%s\" of %s is no number; its default stays", file.c_str(),
                      name.c_str(), text.c_str(), Platform::Utf8ToWide(element->Value()).c_str());
}

}  // namespace

bool ReadInt(const TiXmlElement* element, const char* name, int32_t& value) {
  const TiXmlAttribute* attribute = element ? FindUpper(element, name) : nullptr;
  if (!attribute) return false;
  // A whole number written with a fraction of zero ("64.0") is still one.
  const std::optional<double> number = WholeNumber(attribute->Value());
  // For example, "2.5" is not whole and "3000000000" lies above the int32 range. Both log a
  // warning and leave value as it was, whereas a missing attribute returns false without a
  // warning.
  if (!number || *number != std::trunc(*number) || *number < std::numeric_limits<int32_t>::min() ||
      *number > std::numeric_limits<int32_t>::max()) {
    WarnNoNumber(element, attribute);
    return false;
  }
  value = static_cast<int32_t>(*number);
  return true;
}

bool ReadFloat(const TiXmlElement* element, const char* name, float& value) {
  const TiXmlAttribute* attribute = element ? FindUpper(element, name) : nullptr;
  if (!attribute) return false;
  const std::optional<double> number = WholeNumber(attribute->Value());
  // Only magnitudes beyond the float range are refused, such as "1e39"; tiny values just round.
  if (!number || std::fabs(*number) > std::numeric_limits<float>::max()) {
    WarnNoNumber(element, attribute);
    return false;
  }
  value = static_cast<float>(*number);
  return true;
}

std::wstring TextOr(const TiXmlElement* element, const char* name, const std::wstring& fallback) {
  std::wstring value;
  // An empty attribute also falls back.
  if (!ReadText(element, name, value) || value.empty()) return fallback;
  return value;
}

// For example, -1 and 3 become 0 and 3 and return 1, while 2 and -5 become 2 and 2 and return 0,
// marking an empty range.
int CorrectRange(float& low, float& high) {
  if (low < 0.0f) low = 0.0f;
  if (high < 0.0f || high < low) high = low;
  return low != high ? 1 : 0;
}

std::wstring Numbered(const std::wstring& base, int n) {
  std::wstring digits = std::to_wstring(n);
  // Single digits get a leading zero: 3 gives base + "03", 12 gives "12", and -1 stays "-1".
  if (n >= 0 && n < 10) digits.insert(digits.begin(), L'0');
  return base + digits;
}

bool TextureFileExists(const std::wstring& name) {
  zorfile::CFileSystem* fs = zorfile::GetFileSystem();
  // Without a file system, the answer is no file.
  return fs && fs->FileExist(name, nullptr, 1, zorfile::kKindTextures, 0);
}

std::wstring FileAndObject(const TiXmlElement* element) {
  std::wstring place;
  const std::wstring file = FileOf(element);
  if (!file.empty()) place += L". File: " + file;
  // Searches the element first and then its ancestors, and the nearest NameObj wins. A typical
  // result is ". File: a.xml. Object: Lamp.", and the result is empty when neither part is known.
  for (const TiXmlNode* node = element; node; node = node->Parent()) {
    const TiXmlElement* holder = node->ToElement();
    if (const TiXmlAttribute* name = holder ? FindUpper(holder, "NameObj") : nullptr) {
      place += L". Object: " + ValueUtf8(name);
      break;
    }
  }
  if (!place.empty()) place += L".";
  return place;
}

// render is only tested for null. Every error carries the caller's file and line from
// missingModel, and a missing NameModel logs missingModel's text followed by FileAndObject's
// location.
bool ReadModelSource(const void* render, const TiXmlElement* properties, const std::wstring& modelFile,
                     zuzorev::SLogFormat missingModel, std::wstring& file, std::wstring& model) {
  if (!render) {
    zuzorev::LogError({L"Null render system", missingModel.file, missingModel.line});
    return false;
  }
  if (!properties) {
    zuzorev::LogError({L"Null xml element.", missingModel.file, missingModel.line});
    return false;
  }
  file = TextOr(properties, "NameFile", modelFile);
  if (!ReadText(properties, "NameModel", model)) {
    zuzorev::LogError({L"%s%s", missingModel.file, missingModel.line}, missingModel.text,
                      FileAndObject(properties).c_str());
    return false;
  }
  return true;
}

bool LoadPropertiesMesh(zuzorev::CRenderSystem* render, const TiXmlElement* properties,
                        const std::wstring& modelFile, uint32_t flags, zuzorev::CMesh& mesh,
                        zuzorev::SLogFormat loadFailed) {
  std::wstring file;
  std::wstring model;
  if (!ReadModelSource(render, properties, modelFile,
                       {L"No find attribute  NameModel", loadFailed.file, loadFailed.line}, file, model))
    return false;
  // Only a result above 0 counts as loaded. Otherwise the mesh is released before the caller's
  // message is logged.
  if (render->LoadMesh(file, mesh, model, flags, 0) > 0) return true;
  mesh.Release(0);
  zuzorev::LogError(loadFailed);
  return false;
}

rovovoz::CStaticObject3D* LoadStaticModel(rovovoz::CGameCore* core, const std::wstring& file,
                                          const std::wstring& mesh, uint32_t flags) {
  // The caller owns a returned model and must delete it. Only a LoadModel result of 0 is treated
  // as failure.
  auto* model = new rovovoz::CStaticObject3D(core);
  if (model->LoadModel(file, mesh, flags, 0) == 0) {
    delete model;
    return nullptr;
  }
  return model;
}

void AdoptModelLocation(rovovoz::CBaseGeometryObject& object, rovovoz::CBaseGeometryObject& model) {
  // The placement moves from the model to the object, leaving the model at identity.
  object.SetLocationMatrix3D(model.GetLocationMatrix3D());
  model.SetLocationMatrix3D(zormath::Mat4f::Identity());
}

float AdvancePhase(float phase, float frequency, float dt) {
  phase += frequency * dt;
  // A non-finite phase restarts at 0, and a phase above 2π wraps: 6.0 plus 1 × 0.5 gives 6.5,
  // which becomes about 0.217. Negative phases are returned as they are.
  if (!std::isfinite(phase)) return 0.0f;
  if (phase > kTwoPi) phase = std::fmod(phase, kTwoPi);
  return phase;
}

float WrapUnit(float value) {
  if (!std::isfinite(value)) return 0.0f;
  // fmod keeps the sign, so 2.5 gives 0.5 and -1.5 gives -0.5. Values within [-1, 1] pass
  // unchanged.
  if (value > 1.0f || value < -1.0f) value = std::fmod(value, 1.0f);
  return value;
}

}  // namespace objects
