#pragma once
// Helpers shared by the test suites.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/zorlog/Log.h"

namespace testsupport {

// A fresh temporary folder, removed with everything in it on destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return mPath; }
  // Writes a file below the folder (parents created) and returns its path.
  std::filesystem::path Write(const std::string& relative, const std::string& bytes) const;

 private:
  std::filesystem::path mPath;
};

// Captures every log record emitted while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  const std::vector<zuzorev::SLogRecord>& Records() const;
  // Texts of the records at one level.
  std::vector<std::wstring> Texts(zuzorev::ELogLevel level) const;
  bool Contains(zuzorev::ELogLevel level, const std::wstring& text) const;
  void Clear();
};

std::string ReadFile(const std::filesystem::path& path);

// Folders of the repository that tests read.
std::filesystem::path FixturesDir();
std::filesystem::path GameDir();

// The source line a log record names (its file's tag with ".cpp", else
// ".h", below the project root); empty when there is none.
std::string SourceLineOf(const zuzorev::SLogRecord& record);

// A picture of the sample's textures (Data/Textures, or another folder of
// Data such as Cursors), as 0xAARRGGBB texels, row 0 at the top; empty
// (width 0) with a test failure when it does not read.
struct SSamplePicture {
  std::vector<uint32_t> texels;
  int width = 0, height = 0;
};
SSamplePicture ReadSamplePicture(const std::string& name, const std::string& folder = "Textures");

// The sample's pointers as its cursor list (Data/Cursors/Cursors.xml) names
// them, each with its hot spot and picture; read once a process, with a test
// failure when the list does not read.
struct SSampleCursor {
  std::string name;
  int hotX = 0, hotY = 0;
  SSamplePicture picture;
};
const std::vector<SSampleCursor>& SampleCursors();

// A box of the 1024 x 768 screen, in pixels.
struct SScreenBox {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool Overlaps(const SScreenBox& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
  bool Holds(const SScreenBox& o) const {
    return o.left >= left && o.right <= right && o.top >= top && o.bottom <= bottom;
  }
};

// Where a mesh of one of the sample's model files stands on the screen (a
// scene point x, z is the screen point x + 512, 384 - z); empty when the
// file has no such mesh.
SScreenBox ModelScreenBox(const std::string& modelFile, const std::string& mesh);

}  // namespace testsupport
