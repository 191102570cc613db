/*
 * Reads a binary animation file into SAnimData; the file's name is built from an export file's
 * name and a node name. ReadCompanion opens the file through the engine file system and reads a
 * 20-byte header of little-endian fields through CFieldReader. It checks the header, then checks
 * that the file size covers every key record before it allocates any keys, and then reads optional
 * per-key vertex frames. Every refusal logs an error and returns false, leaving out
 * default-constructed.
 */
#include "Objects/AnimCompanion.h"

#include <cmath>
#include <cstring>

#include "Engine/zorfile/FileSystem.h"
#include "Engine/zorlog/LogHere.h"

namespace animfile {

namespace {

// Five 4-byte header words: count, frameRate, ticksPerFrame, textureOffset and length.
constexpr uint64_t kHeaderBytes = 20;
// Sixteen words per key: four vectors of three floats, alpha, one skipped word, offsetU and
// offsetV.
constexpr uint64_t kKeyBytes = 64;
constexpr uint64_t kVertexBytes = 12;

// Reads little-endian 32-bit fields one after the other; a short read is
// remembered and later reads still run (they deliver zeros).
class CFieldReader {
 public:
  explicit CFieldReader(zorfile::CFile& file) : mFile(file) {}
  uint32_t Word() {
    uint8_t b[4] = {};
    // The bytes stay zero after a short read, so the returned word is 0.
    if (mFile.Read(b, 4, 1) != 4) mShort = true;
    return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
           static_cast<uint32_t>(b[3]) << 24;
  }
  int32_t Int() { return static_cast<int32_t>(Word()); }
  float Float() {
    const uint32_t w = Word();
    float f;
    std::memcpy(&f, &w, 4);
    return f;
  }
  zormath::Vec3f Vec() {
    zormath::Vec3f v;
    v.x = Float();
    v.y = Float();
    v.z = Float();
    return v;
  }
  bool Short() const { return mShort; }

 private:
  zorfile::CFile& mFile;
  bool mShort = false;
};

bool Refuse(const std::wstring& name, const wchar_t* why) {
  zuzorev::LogError(L"Animation file %s: %s", name.c_str(), why);
  return false;
}

}  // namespace

std::wstring CompanionName(const std::wstring& exportFile, const std::wstring& node) {
  // With no dot, find returns npos and substr keeps the whole name. Only the first dot counts:
  // "a.b.xml" with node "Box" gives "a.Box.anim".
  const size_t dot = exportFile.find(L'.');
  return exportFile.substr(0, dot) + L"." + node + L".anim";
}

bool CompanionExists(const std::wstring& name) {
  zorfile::CFileSystem* fs = zorfile::GetFileSystem();
  return fs && fs->FileExist(name, nullptr, 1, zorfile::kKindAnimations, 0);
}

bool ReadCompanion(const std::wstring& name, SAnimData& out) {
  // Reset first, so every early return leaves out empty.
  out = SAnimData();
  zorfile::CFile file;
  if (!file.OpenFS(name, 1, nullptr, 1, zorfile::kKindAnimations)) return Refuse(name, L"not found");
  const uint64_t size = file.GetSize();
  CFieldReader read(file);
  SAnimData anim;
  const int32_t count = read.Int();
  anim.frameRate = read.Int();
  anim.ticksPerFrame = read.Int();
  anim.textureOffset = read.Int();
  anim.length = read.Float();
  // This is tested before the values, because a short read would zero them and trip the checks
  // below with a misleading reason.
  if (read.Short()) return Refuse(name, L"short header");
  if (count < 1) return Refuse(name, L"no sample");
  if (anim.frameRate <= 0 || anim.ticksPerFrame <= 0) return Refuse(name, L"no frame rate");
  if (!std::isfinite(anim.length) || anim.length < 0.0f) return Refuse(name, L"bad length");
  // Nothing is allocated before the file is known to hold it.
  const uint64_t keysEnd = kHeaderBytes + kKeyBytes * static_cast<uint64_t>(count);
  // The +4 covers the vertexAnimation word after the keys. For example, count 2 gives keysEnd
  // 20+128=148, so the file needs at least 152 bytes.
  if (keysEnd + 4 > size) return Refuse(name, L"short key records");
  anim.keys.resize(static_cast<size_t>(count));
  for (SAnimKey& key : anim.keys) {
    key.position = read.Vec();
    key.direction = read.Vec();
    key.up = read.Vec();
    key.scale = read.Vec();
    key.alpha = read.Float();
    read.Word();  // the vertex frame's place, meaningless on disk
    key.offsetU = read.Float();
    key.offsetV = read.Float();
  }
  anim.vertexAnimation = read.Int();
  if (anim.vertexAnimation != 0) {
    const int32_t vertices = read.Int();
    if (read.Short()) return Refuse(name, L"short vertex header");
    if (vertices < 0) return Refuse(name, L"negative vertex count");
    const uint64_t frameBytes = kVertexBytes * static_cast<uint64_t>(vertices);
    // The +8 covers the vertexAnimation word and the vertex count. For example, 2 keys of 10
    // vertices need 148+8+2*120=396 bytes.
    if (keysEnd + 8 + frameBytes * static_cast<uint64_t>(count) > size) return Refuse(name, L"short vertex frames");
    for (SAnimKey& key : anim.keys) {
      key.vertices.resize(static_cast<size_t>(vertices));
      for (zormath::Vec3f& v : key.vertices) v = read.Vec();
    }
  }
  file.Close();
  // A short read anywhere in the keys or the vertex frames still refuses the whole file.
  if (read.Short()) return Refuse(name, L"short read");
  // out changes only on full success.
  out = std::move(anim);
  return true;
}

}  // namespace animfile
