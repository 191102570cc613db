// A picture's format and size read from its header before a decoder sees
// it, for each format the game reads, and headers cut short.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "Engine/zuzorev/PictureHeader.h"

namespace {

using zuzorev::EPictureType;

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

const std::string kPng = Bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                0, 0, 0x04, 0x00, 0, 0, 0x03, 0x00});  // 1024 x 768
// Start of image, a JFIF segment, a fill byte, then a baseline frame of
// 640 x 480.
const std::string kJpeg = Bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 'J', 'F', 0xFF, 0xFF, 0xC0, 0, 11, 8, 0x01, 0xE0,
                                 0x02, 0x80, 3});
const std::string kBmp = Bytes({'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0,
                                0x20, 0, 0, 0, 0xF0, 0xFF, 0xFF, 0xFF});  // 32 x -16: top down
const std::string kOldBmp = Bytes({'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 26, 0, 0, 0, 12, 0, 0, 0, 7, 0, 5, 0});
const std::string kTga = Bytes({0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0x2D, 0x20, 32, 8});

TEST(PictureHeader, TypeComesFromTheSignatureElseATgaName) {
  struct Case {
    std::string bytes;
    const wchar_t* name;
    EPictureType type;
  } cases[] = {
      {kPng, L"a.jpg", EPictureType::Png},  // a PNG whatever its name says
      {kJpeg, L"a.png", EPictureType::Jpeg},
      {kBmp, L"a", EPictureType::Bmp},
      {kTga, L"Data\\a.TGA", EPictureType::Tga},  // no signature: by name only
      {kTga, L"a.png", EPictureType::Unknown},
      {"/* XPM */", L"a.xpm", EPictureType::Unknown},  // formats the game never reads
      {"GIF89a", L"a.gif", EPictureType::Unknown},
      {"", L"a.png", EPictureType::Unknown},
  };
  for (const Case& c : cases) EXPECT_EQ(zuzorev::PictureType(c.bytes, c.name), c.type) << c.bytes;
}

TEST(PictureHeader, SizesAsTheHeadersGiveThem) {
  struct Case {
    const char* what;
    std::string bytes;
    EPictureType type;
    int width, height;
  } cases[] = {
      {"PNG", kPng, EPictureType::Png, 1024, 768},
      {"JPEG after a segment and a fill byte", kJpeg, EPictureType::Jpeg, 640, 480},
      {"BMP, top down", kBmp, EPictureType::Bmp, 32, 16},
      {"BMP, the old header", kOldBmp, EPictureType::Bmp, 7, 5},
      {"TGA claiming 65535 x 8237", kTga, EPictureType::Tga, 65535, 8237},
      {"PNG claiming 2^32 - 1 a side", Bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D',
                                              'R', 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
       EPictureType::Png, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
      {"BMP claiming -2^31 rows", Bytes({'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 0, 0,
                                         0, 0x80}),
       EPictureType::Bmp, 1, std::numeric_limits<int>::max()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int width = -1, height = -1;
    ASSERT_TRUE(zuzorev::ReadPictureSize(c.bytes, c.type, width, height));
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
  }
}

TEST(PictureHeader, HeadersCutShortOrWithoutASizeAreRefused) {
  struct Case {
    const char* what;
    std::string bytes;
    EPictureType type;
  } cases[] = {
      {"PNG cut inside its header", kPng.substr(0, 23), EPictureType::Png},
      {"PNG whose first chunk is not the header", kPng.substr(0, 12) + "IDAT" + kPng.substr(16), EPictureType::Png},
      {"JPEG cut inside its frame", kJpeg.substr(0, kJpeg.size() - 2), EPictureType::Jpeg},
      {"JPEG whose scan comes before a frame", Bytes({0xFF, 0xD8, 0xFF, 0xDA, 0, 2}), EPictureType::Jpeg},
      {"JPEG with a segment shorter than its length", Bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 1}), EPictureType::Jpeg},
      {"JPEG with bytes where a marker belongs", Bytes({0xFF, 0xD8, 0x12, 0x34}), EPictureType::Jpeg},
      {"BMP cut inside its header", kBmp.substr(0, 25), EPictureType::Bmp},
      {"old BMP cut inside its header", kOldBmp.substr(0, 21), EPictureType::Bmp},
      {"TGA cut inside its header", kTga.substr(0, 17), EPictureType::Tga},
      {"no type", kPng, EPictureType::Unknown},
  };
  for (const Case& c : cases) {
    int width = 0, height = 0;
    EXPECT_FALSE(zuzorev::ReadPictureSize(c.bytes, c.type, width, height)) << c.what;
  }
}

}  // namespace

namespace {

// A header padded to size bytes with data.
std::string Padded(std::string header, size_t size) {
  header.resize(std::max(size, header.size()), '\x55');
  return header;
}

// Each format's least cost of a pixel, at its edge: the claim that just fits
// the file's bytes passes, one row or one pixel more is refused.
TEST(PictureHeader, AClaimBeyondWhatTheBytesCanFillIsRefused) {
  std::string rgba = kPng + Bytes({8, 6});                  // 8-bit RGBA
  std::string arithmetic = kJpeg;
  arithmetic[10] = static_cast<char>(0xC9);                 // the frame coded arithmetically
  const std::string bmp24 = Bytes({'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                   0, 0, 1, 0, 24, 0, 0, 0, 0, 0});
  std::string bmpRle = bmp24;
  bmpRle[30] = 1;                                           // run-length coded
  std::string tgaRle = kTga;
  tgaRle[2] = 10;
  struct Case {
    const char* what;
    std::string bytes;
    EPictureType type;
    int width, height;
    bool refused;
  } const cases[] = {
      // 25 x 4 bytes a row and its filter byte: 1021 rows in 100 x 1032 bytes.
      {"PNG that fits", Padded(rgba, 100), EPictureType::Png, 25, 1021, false},
      {"PNG a row over", Padded(rgba, 100), EPictureType::Png, 25, 1022, true},
      // 8 x 100 blocks of 8 x 8 in 100 bytes.
      {"JPEG that fits", Padded(kJpeg, 100), EPictureType::Jpeg, 320, 160, false},
      {"JPEG a block row over", Padded(kJpeg, 100), EPictureType::Jpeg, 320, 161, true},
      {"arithmetic JPEG", Padded(arithmetic, 100000), EPictureType::Jpeg, 8, 8, true},
      // Rows of 12 bytes (4 pixels of 3 bytes).
      {"BMP that fits", Padded(bmp24, 120), EPictureType::Bmp, 4, 10, false},
      {"BMP a row over", Padded(bmp24, 120), EPictureType::Bmp, 4, 11, true},
      {"RLE BMP that fits", Padded(bmpRle, 100), EPictureType::Bmp, 128, 100, false},
      {"RLE BMP over", Padded(bmpRle, 100), EPictureType::Bmp, 129, 100, true},
      {"TGA that fits", Padded(kTga, 400), EPictureType::Tga, 10, 10, false},
      {"TGA a row over", Padded(kTga, 400), EPictureType::Tga, 10, 11, true},
      {"RLE TGA that fits", Padded(tgaRle, 100), EPictureType::Tga, 64, 100, false},
      {"RLE TGA over", Padded(tgaRle, 100), EPictureType::Tga, 65, 100, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(zuzorev::PictureDataShortfall(c.bytes, c.type, c.width, c.height) != nullptr, c.refused) << c.what;
}

}  // namespace
