/*
 * Checks and reads attributes of logic XML elements, and logs malformed numbers and unknown child
 * tags together with the file name. The checks parse the trimmed text with std::from_chars only to
 * decide whether to log a complaint. The value that is stored always comes from the library's
 * IntValue or FloatValue, so a complaint never changes what is read.
 */
#include "Logic/LogicXmlRead.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "Engine/TinyXmlExt/TinyXmlExt.h"
#include "Engine/zorlog/LogHere.h"
#include "Platform/Strings.h"

namespace logicxml {
namespace {

// Strips whitespace from both ends, then one leading '+', because std::from_chars rejects a plus
// sign; " +12 " becomes "12".
std::string_view Trimmed(const char* text) {
  std::string_view s(text);
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  return s;
}

// True only when all of the trimmed text parses as an int32_t: "12abc" fails on the end check,
// "3000000000" fails with an out-of-range error, and empty text fails to parse at all.
bool IsWholeInt(const char* text) {
  const std::string_view s = Trimmed(text);
  int32_t value = 0;
  const auto result = std::from_chars(s.data(), s.data() + s.size(), value);
  return result.ec == std::errc() && result.ptr == s.data() + s.size();
}

// Besides the end check, this rejects inf and nan, and values such as "1e39" that fit a double but
// exceed the largest float.
bool IsWholeFloat(const char* text) {
  const std::string_view s = Trimmed(text);
  double value = 0.0;
  const auto result = std::from_chars(s.data(), s.data() + s.size(), value);
  return result.ec == std::errc() && result.ptr == s.data() + s.size() && std::isfinite(value) &&
         std::fabs(value) <= std::numeric_limits<float>::max();
}

void ReportNumber(const TiXmlElement* element, const TiXmlAttribute* attribute, const std::wstring& file) {
  const std::wstring tag = Tag(element);
  const std::wstring name = Platform::Utf8ToWide(attribute->Name());
  const std::wstring value = ValueUtf8(attribute);
  zuzorev::LogError(L"Invalid number %s=\"%s\" in teg %s file %s", name.c_str(), value.c_str(), tag.c_str(),
                    file.c_str());
}

}  // namespace

std::wstring Tag(const TiXmlElement* element) { return Platform::Utf8ToWide(element->Value()); }

// Gives an empty name for a null element, a missing document or a document with no value.
std::wstring FileOf(const TiXmlElement* element) {
  const TiXmlDocument* document = element ? element->GetDocument() : nullptr;
  return document && document->Value() ? Platform::Utf8ToWide(document->Value()) : std::wstring();
}

bool TagIs(const TiXmlElement* element, const char* name) {
  return Platform::EqualsNoCase(std::string_view(element->Value()), std::string_view(name));
}

bool ReadText(const TiXmlElement* element, const char* name, std::wstring& out) {
  const TiXmlAttribute* attribute = FindUpper(element, name);
  if (!attribute) return false;
  out = ValueUtf8(attribute);
  return true;
}

bool ReadInt(const TiXmlElement* element, const char* name, const std::wstring& file, int32_t& out) {
  const TiXmlAttribute* attribute = FindUpper(element, name);
  if (!attribute) return false;
  // A bad number is only reported: the value is still stored and the reader still answers true.
  if (!IsWholeInt(attribute->Value())) ReportNumber(element, attribute, file);
  out = IntValue(attribute);
  return true;
}

bool ReadFloat(const TiXmlElement* element, const char* name, const std::wstring& file, float& out) {
  const TiXmlAttribute* attribute = FindUpper(element, name);
  if (!attribute) return false;
  if (!IsWholeFloat(attribute->Value())) ReportNumber(element, attribute, file);
  out = FloatValue(attribute);
  return true;
}

void ReportUnknownChildren(const TiXmlElement* element, std::initializer_list<const char*> known,
                           const std::wstring& file) {
  // The walk starts with IterateChildrenElement and then follows NextSiblingElement, so only
  // element children are checked.
  for (const TiXmlElement* child = IterateChildrenElement(element, nullptr); child;
       child = child->NextSiblingElement()) {
    bool found = false;
    // Once found is true, the || skips the remaining TagIs calls.
    for (const char* name : known) found = found || TagIs(child, name);
    if (found) continue;
    const std::wstring tag = Tag(child);
    const std::wstring parent = Tag(element);
    zuzorev::LogError(L"Unknown teg %s in teg %s file %s", tag.c_str(), parent.c_str(), file.c_str());
  }
}

}  // namespace logicxml
