/*
 * Turns ARGB pixel buffers into PNG files built entirely in memory. WritePng expands each pixel
 * into a zoom-by-zoom square of RGB bytes and wraps those rows in a zlib stream of stored blocks.
 * It then puts that stream between the IHDR and IEND chunks, each framed by PutChunk with its
 * length and CRC. SaveShot is the entry point the suites call, and it writes only when LHT_SHOTS
 * names a folder.
 */
#include "support/Shots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace testsupport {

namespace {

uint32_t Crc32(const std::string& data) {
  uint32_t crc = ~0u;
  for (unsigned char c : data) {
    crc ^= c;
    // Subtracting the low bit from zero gives all ones when that bit is set and zero otherwise, so
    // the polynomial is XORed in only for odd values, without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void PutBig32(std::string& out, uint32_t v) {
  for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<char>((v >> shift) & 255));
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
  PutBig32(out, static_cast<uint32_t>(data.size()));
  // The CRC covers the four type letters and the data but not the length, as PNG requires.
  const std::string body = std::string(type, 4) + data;
  out += body;
  PutBig32(out, Crc32(body));
}

}  // namespace

bool WritePng(const std::filesystem::path& file, const std::vector<uint32_t>& argb, int width, int height, int zoom) {
  if (width <= 0 || height <= 0 || zoom <= 0 ||
      argb.size() < static_cast<size_t>(width) * static_cast<size_t>(height))
    return false;
  // Each row: a filter byte 0 and the row's RGB.
  std::string raw;
  // Each output row is one filter byte plus three bytes per pixel; width 4 at zoom 2 gives 8*3+1 =
  // 25 bytes a row.
  raw.reserve(static_cast<size_t>(height * zoom) * (static_cast<size_t>(width * zoom) * 3 + 1));
  for (int y = 0; y < height * zoom; ++y) {
    raw.push_back(0);
    for (int x = 0; x < width * zoom; ++x) {
      // Integer division maps each output pixel back to its source pixel: at zoom 3, output rows 0
      // to 2 all read source row 0.
      const uint32_t p = argb[static_cast<size_t>(y / zoom) * static_cast<size_t>(width) + static_cast<size_t>(x / zoom)];
      // The alpha byte above bit 24 is dropped.
      raw.push_back(static_cast<char>((p >> 16) & 255));
      raw.push_back(static_cast<char>((p >> 8) & 255));
      raw.push_back(static_cast<char>(p & 255));
    }
  }
  // A zlib stream of stored (uncompressed) blocks: no compressor needed.
  std::string z = {0x78, 0x01};
  // Adler-32 of the uncompressed rows, which the zlib stream ends with.
  uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521u;
    b = (b + a) % 65521u;
  }
  size_t at = 0;
  do {
    const size_t n = std::min<size_t>(65535, raw.size() - at);
    // A stored block holds at most 65535 bytes; only the block that reaches the end of the rows
    // carries the final flag.
    z.push_back(at + n >= raw.size() ? 1 : 0);
    z.push_back(static_cast<char>(n & 255));
    z.push_back(static_cast<char>(n >> 8));
    z.push_back(static_cast<char>(~n & 255));
    z.push_back(static_cast<char>((~n >> 8) & 255));
    z.append(raw, at, n);
    at += n;
  } while (at < raw.size());
  PutBig32(z, (b << 16) | a);
  std::string header;
  PutBig32(header, static_cast<uint32_t>(width * zoom));
  PutBig32(header, static_cast<uint32_t>(height * zoom));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB
  std::string png = "\x89PNG\r\n\x1a\n";
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", z);
  PutChunk(png, "IEND", "");
  std::ofstream out(file, std::ios::binary);
  out.write(png.data(), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(out);
}

void SaveShot(const std::string& name, const std::vector<uint32_t>& argb, int width, int height, int zoom) {
  const char* folder = std::getenv("LHT_SHOTS");
  if (!folder || !*folder) return;
  std::error_code error;
  // A folder that cannot be made is not reported here; the write that follows fails and reports
  // it.
  std::filesystem::create_directories(folder, error);
  const std::filesystem::path file = std::filesystem::path(folder) / (name + ".png");
  if (!WritePng(file, argb, width, height, zoom)) ADD_FAILURE() << "the shot " << file << " was not written";
}

}  // namespace testsupport
