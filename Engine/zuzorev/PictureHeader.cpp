#include "Engine/zuzorev/PictureHeader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "Platform/Strings.h"

namespace zuzorev {
namespace {

uint32_t Byte(const std::string& b, size_t at) { return static_cast<uint8_t>(b[at]); }
uint32_t Big16(const std::string& b, size_t at) { return Byte(b, at) << 8 | Byte(b, at + 1); }
uint32_t Big32(const std::string& b, size_t at) { return Big16(b, at) << 16 | Big16(b, at + 2); }
uint32_t Little16(const std::string& b, size_t at) { return Byte(b, at) | Byte(b, at + 1) << 8; }
uint32_t Little32(const std::string& b, size_t at) { return Little16(b, at) | Little16(b, at + 2) << 16; }

bool StartsWith(const std::string& bytes, const char* signature, size_t length) {
  return bytes.size() >= length && std::memcmp(bytes.data(), signature, length) == 0;
}

// A side as the caller gets it: its length (a BMP's negative height only
// says its rows run top down), held to an int's range.
int Side(int64_t value) {
  if (value < 0) value = -value;
  return static_cast<int>(std::min<int64_t>(value, std::numeric_limits<int>::max()));
}

// The frame header of a JPEG: its marker (which says how the scan is coded)
// and its size. False when the file reaches its scan or its end first.
bool JpegFrame(const std::string& b, uint32_t& frameMarker, int& width, int& height) {
  size_t i = 2;  // after the start-of-image marker
  while (i + 1 < b.size()) {
    if (Byte(b, i) != 0xFF) return false;
    const uint32_t marker = Byte(b, i + 1);
    if (marker == 0xFF) {  // a fill byte before the marker
      ++i;
      continue;
    }
    i += 2;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // markers without a length
    if (marker == 0xD9 || marker == 0xDA) return false;  // the end, or the scan, before any frame
    if (i + 2 > b.size()) return false;
    const size_t length = Big16(b, i);
    if (length < 2) return false;
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (i + 7 > b.size()) return false;  // length, precision, height, width
      frameMarker = marker;
      height = Side(Big16(b, i + 3));
      width = Side(Big16(b, i + 5));
      return true;
    }
    i += length;
  }
  return false;
}

bool PngLooksWhole(const std::string& b) {
  size_t i = 8;  // after the signature
  bool header = false, data = false;
  while (i + 12 <= b.size()) {
    const uint64_t length = Big32(b, i);
    if (length > 0x7FFFFFFFu || i + 12 + length > b.size()) return false;
    const std::string type = b.substr(i + 4, 4);
    if (!header && type != "IHDR") return false;
    header = true;
    if (type == "IDAT") data = true;
    if (type == "IEND") return data;
    i += 12 + length;
  }
  return false;
}

bool JpegLooksWhole(const std::string& b) {
  size_t i = 2;  // after the start-of-image marker
  bool frame = false;
  while (i + 1 < b.size()) {
    if (Byte(b, i) != 0xFF) return false;
    const uint32_t marker = Byte(b, i + 1);
    if (marker == 0xFF) {
      ++i;
      continue;
    }
    i += 2;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;
    if (marker == 0xD9) return false;
    if (i + 2 > b.size()) return false;
    const size_t length = Big16(b, i);
    if (length < 2 || i + length > b.size()) return false;
    if (marker == 0xDA) return frame && i + length < b.size();  // the scan's header, then its data
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) frame = true;
    i += length;
  }
  return false;
}

}  // namespace

EPictureType PictureType(const std::string& bytes, const std::wstring& name) {
  if (StartsWith(bytes, "\x89PNG\r\n\x1a\n", 8)) return EPictureType::Png;
  if (StartsWith(bytes, "\xFF\xD8\xFF", 3)) return EPictureType::Jpeg;
  if (StartsWith(bytes, "BM", 2)) return EPictureType::Bmp;
  std::wstring ext;
  Platform::SplitPath(name, nullptr, nullptr, nullptr, &ext);
  return Platform::EqualsNoCase(ext, L".tga") ? EPictureType::Tga : EPictureType::Unknown;
}

bool ReadPictureSize(const std::string& b, EPictureType type, int& width, int& height) {
  switch (type) {
    case EPictureType::Png:
      // The first chunk is the image header: its width and height lead it.
      if (b.size() < 24 || b.compare(12, 4, "IHDR") != 0) return false;
      width = Side(Big32(b, 16));
      height = Side(Big32(b, 20));
      return true;
    case EPictureType::Bmp:
      // The file header (14 bytes), then the bitmap header: the old 12-byte
      // one has 16-bit sides, every later one signed 32-bit sides (a
      // negative height runs top down).
      if (b.size() < 18) return false;
      if (Little32(b, 14) == 12) {
        if (b.size() < 22) return false;
        width = Side(Little16(b, 18));
        height = Side(Little16(b, 20));
        return true;
      }
      if (b.size() < 26) return false;
      width = Side(static_cast<int32_t>(Little32(b, 18)));
      height = Side(static_cast<int32_t>(Little32(b, 22)));
      return true;
    case EPictureType::Tga:
      if (b.size() < 18) return false;
      width = Side(Little16(b, 12));
      height = Side(Little16(b, 14));
      return true;
    case EPictureType::Jpeg: {
      uint32_t marker = 0;
      return JpegFrame(b, marker, width, height);
    }
    case EPictureType::Unknown:
      break;
  }
  return false;
}

bool PictureLooksWhole(const std::string& bytes, EPictureType type) {
  switch (type) {
    case EPictureType::Png: return PngLooksWhole(bytes);
    case EPictureType::Jpeg: return JpegLooksWhole(bytes);
    default: return false;
  }
}

bool JpegIsArithmetic(const std::string& bytes) {
  uint32_t marker = 0;
  int width = 0, height = 0;
  return JpegFrame(bytes, marker, width, height) && marker >= 0xC9;
}

const char* PictureDataShortfall(const std::string& b, EPictureType type, int width, int height) {
  constexpr const char* kShort = "more pixels than its data can fill";
  const uint64_t w = static_cast<uint64_t>(std::max(width, 0)), h = static_cast<uint64_t>(std::max(height, 0));
  const uint64_t size = b.size();
  switch (type) {
    case EPictureType::Png: {
      if (b.size() < 26) return kShort;
      const uint64_t depth = Byte(b, 24);
      uint64_t channels = 1;
      switch (Byte(b, 25)) {
        case 2: channels = 3; break;
        case 4: channels = 2; break;
        case 6: channels = 4; break;
        default: break;
      }
      const uint64_t raw = h * (1 + (w * channels * depth + 7) / 8);
      return raw > 1032 * size ? kShort : nullptr;
    }
    case EPictureType::Jpeg: {
      if (JpegIsArithmetic(b)) return "arithmetic-coded, which the game does not read";
      return ((w + 7) / 8) * ((h + 7) / 8) > 8 * size ? kShort : nullptr;
    }
    case EPictureType::Bmp: {
      if (b.size() < 30) return kShort;
      const bool old = Little32(b, 14) == 12;
      const uint64_t bits = old ? Little16(b, 24) : Little16(b, 28);
      const uint32_t compression = old || b.size() < 34 ? 0 : Little32(b, 30);
      if (compression == 1 || compression == 2) return w * h > 128 * size ? kShort : nullptr;
      return h * ((w * bits + 31) / 32 * 4) > size ? kShort : nullptr;
    }
    case EPictureType::Tga: {
      if (b.size() < 18) return kShort;
      const uint64_t bytesPerPixel = (Byte(b, 16) + 7) / 8;
      if (Byte(b, 2) & 8) return w * h > 64 * size ? kShort : nullptr;
      return w * h * bytesPerPixel > size ? kShort : nullptr;
    }
    case EPictureType::Unknown:
      break;
  }
  return nullptr;
}

}  // namespace zuzorev
