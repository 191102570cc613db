/*
 * Shared helpers for the suites. They cover temporary folders that are removed again, capture of
 * the engine's log, and the fixture and game folders. They also read sample pictures, the sample's
 * cursors and a mesh's screen box from the game's data. LogCapture keeps no records of its own:
 * every query reads the engine's captured log.
 */
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "Engine/zuzorev/PictureDecode.h"

namespace testsupport {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  auto base = std::filesystem::temp_directory_path();
  for (;;) {
    // create_directories returns false when the folder already exists, so the process id and a
    // rising counter are tried until a new name is free.
    auto candidate = base / ("lht-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::error_code ec;
    if (std::filesystem::create_directories(candidate, ec)) {
      mPath = candidate;
      break;
    }
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(mPath, ec);
}

std::filesystem::path TempDir::Write(const std::string& relative, const std::string& bytes) const {
  auto path = mPath / relative;
  std::filesystem::create_directories(path.parent_path());
  // Binary mode writes the bytes exactly as given.
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return path;
}

LogCapture::LogCapture() {
  zuzorev::StartLogCapture();
  // Clearing right after starting leaves only records logged since this capture began.
  zuzorev::ClearCapturedLog();
}

LogCapture::~LogCapture() { zuzorev::StopLogCapture(); }

const std::vector<zuzorev::SLogRecord>& LogCapture::Records() const { return zuzorev::GetCapturedLog(); }

std::vector<std::wstring> LogCapture::Texts(zuzorev::ELogLevel level) const {
  std::vector<std::wstring> out;
  for (const auto& r : Records())
    if (r.level == level) out.push_back(r.text);
  return out;
}

bool LogCapture::Contains(zuzorev::ELogLevel level, const std::wstring& text) const {
  for (const auto& r : Records())
    if (r.level == level && r.text == text) return true;
  return false;
}

void LogCapture::Clear() { zuzorev::ClearCapturedLog(); }

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::filesystem::path FixturesDir() { return LHT_FIXTURES_DIR; }
std::filesystem::path GameDir() { return LHT_GAME_DIR; }

// record.file is a path without extension, relative to the parent of GameDir. Lines are counted
// from 1, and the first file that opens decides: a .cpp too short for the line returns "" and the
// .h is not tried.
std::string SourceLineOf(const zuzorev::SLogRecord& record) {
  const std::filesystem::path tag = GameDir().parent_path() / std::filesystem::path(record.file);
  for (const char* extension : {".cpp", ".h"}) {
    std::ifstream in(tag.string() + extension);
    if (!in) continue;
    std::string line;
    for (int n = 1; std::getline(in, line); ++n)
      if (n == record.line) return line;
    return std::string();
  }
  return std::string();
}

SSamplePicture ReadSamplePicture(const std::string& name, const std::string& folder) {
  SSamplePicture picture;
  const std::filesystem::path file = GameDir() / "Data" / folder / name;
  bool alpha = false;
  std::string why;
  if (!zuzorev::DecodePng(ReadFile(file), picture.width, picture.height, alpha, picture.texels, why)) {
    ADD_FAILURE() << file.string() << ": " << why;
    // A picture that fails to decode comes back empty, with zero size, so callers see no texels.
    picture = {};
  }
  return picture;
}

const std::vector<SSampleCursor>& SampleCursors() {
  // Built once per process; a list that failed to read stays empty for later calls as well.
  static const std::vector<SSampleCursor> cursors = [] {
    std::vector<SSampleCursor> list;
    TiXmlDocument doc((GameDir() / "Data" / "Cursors" / "Cursors.xml").string());
    if (!doc.LoadFile() || !doc.RootElement()) {
      ADD_FAILURE() << "the sample's cursor list reads";
      return list;
    }
    for (const TiXmlElement* e = doc.RootElement()->FirstChildElement("Cursor"); e;
         e = e->NextSiblingElement("Cursor")) {
      SSampleCursor cursor;
      cursor.name = e->Attribute("Name") ? e->Attribute("Name") : "";
      std::string file = e->Attribute("Image") ? e->Attribute("Image") : "";
      std::replace(file.begin(), file.end(), '\\', '/');
      // Without the attribute, the hot spot keeps its default.
      e->QueryIntAttribute("HotX", &cursor.hotX);
      e->QueryIntAttribute("HotY", &cursor.hotY);
      // "Data/Cursors/cur_def.png": a picture of the folder Cursors of Data.
      const std::filesystem::path path(file);
      cursor.picture =
          ReadSamplePicture(path.filename().string(), path.parent_path().lexically_relative("Data").string());
      list.push_back(std::move(cursor));
    }
    return list;
  }();
  return cursors;
}

SScreenBox ModelScreenBox(const std::string& modelFile, const std::string& mesh) {
  std::ifstream file(GameDir() / "Data" / "Models" / modelFile);
  // The box starts inverted so that the first vertex sets all four sides.
  SScreenBox box{1e9f, 1e9f, -1e9f, -1e9f};
  bool inside = false, found = false;
  for (std::string line; std::getline(file, line);) {
    std::istringstream in(line);
    std::string kind;
    in >> kind;
    // Every "o" or "g" line with the mesh's name starts counting vertices again, and any other
    // name stops it.
    if (kind == "o" || kind == "g") {
      std::string name;
      in >> name;
      inside = name == mesh;
    } else if (inside && kind == "v") {
      float x = 0, y = 0, z = 0;
      in >> x >> y >> z;
      // Model x is shifted by 512 and model z flips into screen y from 384: a vertex at x 0, z 100
      // lands at 512, 284. Model y is ignored.
      box = {std::min(box.left, x + 512), std::min(box.top, 384 - z), std::max(box.right, x + 512),
             std::max(box.bottom, 384 - z)};
      found = true;
    }
  }
  // A missing file or mesh, or a mesh with no vertices, gives the default box.
  return found ? box : SScreenBox{};
}

}  // namespace testsupport
