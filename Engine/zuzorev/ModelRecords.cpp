/*
 * Walks OBJ text line by line and marks each "v" record as refused or not, in file order, so the
 * list lines up with vertex numbers. It also gives a warning for each refused vertex and for each
 * point or poly-line index that names no vertex read so far. CheckModelRecords splits the lines
 * and feeds them to CChecker::Line, which passes them to Vertex or Indices. Refuse counts every
 * refusal but names only the first eight, and Finish adds one line for the rest.
 */
#include "Engine/zuzorev/ModelRecords.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "Platform/Format.h"
#include "Platform/Strings.h"

namespace zuzorev {
namespace {

// A file full of broken records is named by its first few; the rest are
// counted in one line.
constexpr size_t kRecordsNamed = 8;
// A shown record is cut to 60 characters and ends in "..." when longer.
constexpr size_t kRecordShown = 60;

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// Splits on spaces and tabs only, so a run of them makes no empty token.
std::vector<std::string_view> Tokens(std::string_view rest) {
  std::vector<std::string_view> tokens;
  size_t i = 0;
  while (i < rest.size()) {
    while (i < rest.size() && IsSpace(rest[i])) ++i;
    const size_t start = i;
    while (i < rest.size() && !IsSpace(rest[i])) ++i;
    if (i > start) tokens.push_back(rest.substr(start, i - start));
  }
  return tokens;
}

// Why a coordinate cannot be used; null when it can.
const wchar_t* CoordinateFault(std::string_view token) {
  // A leading '+' is stripped because from_chars rejects it; "+-1" keeps it and so fails. Example:
  // "+2.5" is read as "2.5".
  if (!token.empty() && token[0] == '+' && token.size() > 1 && token[1] != '-') token.remove_prefix(1);
  float value = 0.0f;
  const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
  // Trailing text such as "1.0x" is not a number; "inf" and "nan" parse but fail the finite check.
  if (ec == std::errc::invalid_argument || end != token.data() + token.size()) return L"is not a number";
  if (ec == std::errc::result_out_of_range || !std::isfinite(value)) return L"is not a finite number";
  if (!UsableModelCoordinate(value)) return L"is out of range";
  return nullptr;
}

class CChecker {
 public:
  explicit CChecker(SModelRecordCheck& out) : mOut(out) {}

  void Line(std::string_view line, size_t number) {
    size_t start = 0;
    while (start < line.size() && IsSpace(line[start])) ++start;
    line.remove_prefix(start);
    // Needs a one-letter keyword followed by a space or tab, so "vt" and "vn" lines are skipped.
    if (line.size() < 2 || !IsSpace(line[1])) return;
    if (line[0] == 'v') Vertex(line, number);
    if (line[0] == 'p' || line[0] == 'l') Indices(line, number);
  }

  void Finish() {
    // Example: 11 refusals name eight records and add "3 more records like these left out".
    if (mRefused > kRecordsNamed)
      mOut.warnings.push_back(Platform::FormatWide(L"%d more records like these left out",
                                                   static_cast<int>(mRefused - kRecordsNamed)));
  }

 private:
  void Vertex(std::string_view line, size_t number) {
    const std::vector<std::string_view> tokens = Tokens(line.substr(2));
    std::wstring fault;
    // Only the first three tokens are checked and only the first fault is kept.
    for (size_t i = 0; i < 3 && fault.empty(); ++i) {
      if (i >= tokens.size()) {
        fault = L"a coordinate is missing";
      } else if (const wchar_t* why = CoordinateFault(tokens[i])) {
        fault = Platform::FormatWide(L"the coordinate %s %s", Platform::Utf8ToWide(std::string(tokens[i])).c_str(),
                                     why);
      }
    }
    // One entry per "v" line, refused or not, which keeps the index equal to the vertex number.
    mOut.refusedVertices.push_back(!fault.empty());
    if (!fault.empty()) Refuse(line, number, fault + L"; the vertex is left out");
  }

  void Indices(std::string_view line, size_t number) {
    // Only vertices read so far count, so an index that points forward names no vertex.
    const long count = static_cast<long>(mOut.refusedVertices.size());
    for (std::string_view token : Tokens(line.substr(2))) {
      // As the OBJ reader takes it: the number before any '/'; negative
      // counts back from the last vertex read so far; 0 fails the file.
      const std::string text(token.substr(0, token.find('/')));
      const long index = std::strtol(text.c_str(), nullptr, 10);
      // Index 0, or a token strtol cannot read, ends the check of this line.
      if (index == 0) return;
      // Example: with 5 vertices read, -1 resolves to 4 and is kept, while 6 resolves to 5 and is
      // refused.
      const long resolved = index > 0 ? index - 1 : count + index;
      if (resolved >= 0 && resolved < count) continue;
      Refuse(line, number,
             Platform::FormatWide(L"the index %s names no vertex (%d read so far); the point is left out",
                                  Platform::Utf8ToWide(text).c_str(), static_cast<int>(count)));
    }
  }

  void Refuse(std::string_view line, size_t number, const std::wstring& fault) {
    // Every refusal is counted, but only the first eight are named.
    if (++mRefused > kRecordsNamed) return;
    std::string shown(line.substr(0, kRecordShown));
    if (line.size() > kRecordShown) shown += "...";
    mOut.warnings.push_back(Platform::FormatWide(L"line %d \"%s\": %s", static_cast<int>(number),
                                                 Platform::Utf8ToWide(shown).c_str(), fault.c_str()));
  }

  SModelRecordCheck& mOut;
  size_t mRefused = 0;
};

}  // namespace

// The bound is inclusive: exactly 1.0e7 is usable.
bool UsableModelCoordinate(float value) { return std::isfinite(value) && std::fabs(value) <= kMaxModelCoordinate; }

SModelRecordCheck CheckModelRecords(const std::string& objText) {
  SModelRecordCheck check;
  CChecker checker(check);
  // Lines end at "\n", "\r\n" or a lone "\r", as the OBJ reader splits them.
  size_t number = 0, start = 0;
  while (start < objText.size()) {
    size_t end = objText.find_first_of("\r\n", start);
    if (end == std::string::npos) end = objText.size();
    checker.Line(std::string_view(objText).substr(start, end - start), ++number);
    // "\r\n" counts as one line end; a lone "\r" or "\n" is one too. Blank lines are numbered but
    // skipped.
    start = end + (end < objText.size() && objText[end] == '\r' && end + 1 < objText.size() && objText[end + 1] == '\n' ? 2 : 1);
  }
  checker.Finish();
  return check;
}

}  // namespace zuzorev
