// Any bytes as the rail puzzle's grid file, read through the file system
// over the sample game's grid, then every shape laid, traced and lifted
// across the whole board. The flags are checked against a reading of the
// harness's own: a file that is no grid of the right size changes no cell,
// a cell is buildable only for a whole number above 0, a spoilt value is
// logged and not built on, a cell without the value keeps its flag, and
// every line the reader writes names the file.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/TinyXmlExt/TinyXmlExt.h"
#include "Engine/zorlog/Log.h"
#include "FuzzSupport.h"
#include "Levels/Puzzles/RailGrid.h"

namespace {

constexpr char kFile[] = "a_b12_mg4_GridInfo.xml";

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "FuzzRailGrid: %s\n", what);
  std::abort();
}

// A whole decimal number of the int range, blanks around it and a leading
// '+' allowed ("-0" is 0): its value capped at 2, or -1 for anything else
// (no number, a fraction, a negative number, out of range).
int Whole(const char* text) {
  std::string_view s(text);
  const std::string_view blanks = " \t\n\r\f\v";
  const size_t first = s.find_first_not_of(blanks);
  if (first == std::string_view::npos) return -1;
  s = s.substr(first, s.find_last_not_of(blanks) - first + 1);
  bool negative = false;
  if (s.front() == '+' || s.front() == '-') {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty() || s.find_first_not_of("0123456789") != std::string_view::npos) return -1;
  s.remove_prefix(std::min(s.find_first_not_of('0'), s.size()));
  if (s.empty()) return 0;
  if (negative || s.size() > 10 || (s.size() == 10 && s > "2147483647")) return -1;
  return s == "1" ? 1 : 2;
}

bool Logged(zuzorev::ELogLevel level) {
  for (const zuzorev::SLogRecord& record : zuzorev::GetCapturedLog())
    if (record.level == level) return true;
  return false;
}

// The flags the file should leave over the sample's, and whether it is one
// the reader must complain of at level Warning or above.
std::vector<uint32_t> Expected(const std::wstring& file, const std::vector<uint32_t>& before, bool& fault,
                               bool& refused) {
  std::vector<uint32_t> flags = before;
  fault = refused = true;
  TiXmlDocument document;
  if (!LoadXmlDocument(document, file)) return flags;
  const TiXmlElement* root = document.FirstChildElement("GridInfo");
  const char* size = root ? root->Attribute("Size") : nullptr;
  if (!size || Whole(size) < 0 || std::stoi(size) != CRailGrid::kSize) return flags;
  refused = false;
  fault = false;
  int index = 0;
  for (const TiXmlElement* child = root->FirstChildElement(); child; child = child->NextSiblingElement(), ++index) {
    if (index >= CRailGrid::kCells) continue;
    const char* value = child->Attribute("isSuitableForConstruction");
    if (!value) continue;
    const int whole = Whole(value);
    if (whole < 0) fault = true;
    flags[static_cast<size_t>(index)] = whole > 0 ? 1 : 0;
  }
  if (index != CRailGrid::kCells) fault = true;
  return flags;
}

std::vector<uint32_t> Flags(const CRailGrid& grid) {
  std::vector<uint32_t> flags;
  for (int row = 0; row < CRailGrid::kSize; ++row)
    for (int column = 0; column < CRailGrid::kSize; ++column) flags.push_back(grid.Cell(column, row).isSuitable);
  return flags;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::SetUp();
  fuzzsupport::SampleCore();
  static const bool capturing = (zuzorev::StartLogCapture(), true);
  (void)capturing;
  const std::wstring file = fuzzsupport::WriteInput(data, size, kFile);
  static const CRailGrid loaded = [] {
    CRailGrid sampleGrid;
    sampleGrid.LoadGridInfo(L"Data\\Animation\\a_b12_mg4_GridInfo.xml");
    return sampleGrid;
  }();
  static const std::vector<uint32_t> sample = Flags(loaded);
  CRailGrid grid = loaded;
  zuzorev::ClearCapturedLog();
  grid.LoadGridInfo(file);
  const std::vector<uint32_t> flags = Flags(grid);
  for (uint32_t flag : flags) Check(flag <= 1, "a flag other than 0 or 1");
  bool fault = false, refused = false;
  Check(flags == Expected(file, sample, fault, refused), "the flags differ from the file's own reading");
  if (refused) Check(Logged(zuzorev::ELogLevel::Error), "a file refused without an error");
  if (fault) Check(Logged(zuzorev::ELogLevel::Warning) || Logged(zuzorev::ELogLevel::Error), "a fault taken silently");
  const std::wstring name(kFile, kFile + sizeof(kFile) - 1);
  for (const zuzorev::SLogRecord& record : zuzorev::GetCapturedLog())
    Check(record.text.find(name) != std::wstring::npos, "a line that does not name the file");
  zuzorev::ClearCapturedLog();

  grid.ResetBoard();
  SGridCell& start = grid.Cell(CRailGrid::kStartColumn, CRailGrid::kStartRow);
  SGridCell& end = grid.Cell(CRailGrid::kEndColumn, CRailGrid::kEndRow);
  int piece = 0;
  for (int row = 0; row < CRailGrid::kSize; ++row) {
    for (int column = 0; column < CRailGrid::kSize; ++column) {
      const std::vector<SShapeCell>& shape = RailShape((row * CRailGrid::kSize + column) % 8);
      const zormath::Vec3f at = grid.Cell(column, row).position;
      zormath::Vec3f snapped;
      if (grid.CanPlace(shape, at)) grid.Place(shape, at, piece++ % 21, snapped);
    }
  }
  grid.TraceRail(start, end, true, [](int) {});
  grid.TraceRail(end, start, true, nullptr);
  for (int row = 0; row < CRailGrid::kSize; row += 2)
    for (int column = 0; column < CRailGrid::kSize; column += 3)
      grid.Lift(RailShape(column % 7), grid.Cell(column, row).position);
  grid.TraceRail(start, end, true, nullptr);
  return 0;
}
