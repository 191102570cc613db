/*
 * Loads textures through the render system of a headless device and checks the results. It covers
 * size and level format taken from the file's content, TGA reading, refusal of missing, broken and
 * oversized pictures, one image shared by several named textures, and locking and uploading a
 * created texture. Tests that need their own pictures write them under Data/Textures in a
 * temporary directory, open a second ScopedFileSystem on it and load them by bare file name.
 * Render calls report failure with a negative result, so success is checked as at least 0 and
 * failure as below 0.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Engine/zuzorev/DeviceHeadless.h"
#include "Platform/Strings.h"
#include "render/RenderTestSupport.h"

namespace {

using zuzorev::CTexture;

class Textures : public ::testing::Test {
 protected:
  Textures() : device(zuzorev::EDeviceKind::Headless) {}
  // This only holds because the constructor builds the device as Headless; the cast gives access
  // to the headless device's table of device textures, whose size the tests count.
  zuzorev::CDeviceHeadless& Headless() { return *dynamic_cast<zuzorev::CDeviceHeadless*>(device.Render().GetDevice()); }
  rendertest::ScopedFileSystem fs;
  testsupport::LogCapture log;
  rendertest::Device device;
};

// The third case is a PNG under a .jpg name, so the format has to come from the file's content,
// and GetTextureRealSize must report the same size as the loaded texture.
TEST_F(Textures, ImagesLoadWhateverTheirExtensionSays) {
  auto& render = device.Render();
  struct Case {
    const wchar_t* name;
    int width, height, format;
  } cases[] = {
      {L"hall_back.png", 1024, 768, zuzorev::kFormatX8R8G8B8},       // no alpha channel
      {L"hall_key.png", 128, 64, zuzorev::kFormatA8R8G8B8},          // with alpha
      {L"DataLoc\\Logo\\Logo001.jpg", 800, 600, zuzorev::kFormatX8R8G8B8},  // a PNG named .jpg
      {L"DATA\\textures\\HALL_DESK.PNG", 256, 176, zuzorev::kFormatA8R8G8B8},
  };
  for (const auto& c : cases) {
    CTexture t;
    // ASSERT stops the whole test at the first picture that fails to load, and the streamed name
    // shows which one.
    ASSERT_GE(render.LoadTexture(c.name, t, 1, 0), 0) << c.name;
    EXPECT_EQ(t.GetWidth(), c.width);
    EXPECT_EQ(t.GetHeight(), c.height);
    zuzorev::SSurfaceDesc desc;
    ASSERT_GE(t.GetLevelDesc(0, desc), 0);
    EXPECT_EQ(desc.Format, c.format) << c.name;
    int w = 0, h = 0;
    ASSERT_GE(render.GetTextureRealSize(c.name, w, h), 0);
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
  }
}

// Direct colour is converted straight into the texels, a palette through
// SDL's surface conversion: the same two texels either way.
TEST_F(Textures, TgaIsReadByItsName) {
  struct Case {
    const char* what;
    std::vector<unsigned char> tga;  // 2 x 1, bottom-up: a blue and a red texel
    int format;
  } cases[] = {
      {"true colour", {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 24, 0, 255, 0, 0, 0, 0, 255},
       zuzorev::kFormatX8R8G8B8},
      {"true colour with alpha",
       {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 32, 8, 255, 0, 0, 255, 0, 0, 255, 255},
       zuzorev::kFormatA8R8G8B8},
      {"colour-mapped",
       {0, 1, 1, 0, 0, 2, 0, 24, 0, 0, 0, 0, 2, 0, 1, 0, 8, 0, 255, 0, 0, 0, 0, 255, 0, 1},
       zuzorev::kFormatA8R8G8B8},
  };
  // Each case gets its own directory and file system, and both are dropped at the end of the
  // iteration, so every case loads only its own pixel.tga.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    dir.Write("Data/Textures/pixel.tga", std::string(c.tga.begin(), c.tga.end()));
    rendertest::ScopedFileSystem own(dir.Path());
    CTexture t;
    ASSERT_GE(device.Render().LoadTexture(L"pixel.tga", t, 1, 0), 0);
    EXPECT_EQ(t.GetWidth(), 2);
    ASSERT_EQ(t.Data()->texels.size(), 2u);
    // Texels are 32-bit ARGB, so 0xFF0000FF is opaque blue and 0xFFFF0000 opaque red; all three
    // encodings, including the ones without alpha, must give these same opaque values.
    EXPECT_EQ(t.Data()->texels[0], 0xFF0000FFu);
    EXPECT_EQ(t.Data()->texels[1], 0xFFFF0000u);
    EXPECT_EQ(t.Data()->format, c.format);
  }
}

TEST_F(Textures, MissingOrBrokenImagesFail) {
  testsupport::TempDir dir;
  dir.Write("Data/Textures/broken.png", "not an image at all");
  // A JPEG's first bytes, then an SVG's tag: read as a JPEG and refused, not
  // handed to the SVG reader (which leaks on it).
  dir.Write("Data/Textures/svg_inside.jpg", std::string("\xFF\xD8\xFF\xC5\x07", 5) + std::string(43, '\x1C') +
                                                std::string("\xC5\xC5<svg\xC5<svh\x89\x00\x10", 14));
  rendertest::ScopedFileSystem own(dir.Path());
  CTexture t;
  EXPECT_LT(device.Render().LoadTexture(L"missing.png", t, 1, 0), 0);
  // A failed load of a missing file must leave the texture without a name.
  EXPECT_FALSE(t.IsNamed());
  EXPECT_LT(device.Render().LoadTexture(L"svg_inside.jpg", t, 1, 0), 0);
  EXPECT_LT(device.Render().LoadTexture(L"broken.png", t, 1, 0), 0);
  EXPECT_FALSE(t.IsLoaded());
  int w = 5, h = 5;
  EXPECT_LT(device.Render().GetTextureRealSize(L"broken.png", w, h), 0);
  // The exact text is compared, so any change to the loader's message has to be made here too.
  EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Error, L"No load texture broken.png: not PNG, JPEG, BMP or TGA."));
}

// A picture whose header says it has no pixels across or down, or more
// than the game reads, is broken, however little data follows: its decoder
// is not asked to make room for what the header claims.
TEST_F(Textures, PicturesWithoutPixelsOrTooBigFail) {
  struct Case {
    const wchar_t* name;
    // Each side takes two header bytes, low byte first: {0xFF, 0xFF} is 65535 and {0x2D, 0x20} is
    // 0x202D, which is 8237.
    unsigned char width[2], height[2];
  } cases[] = {{L"no_width.tga", {0, 0}, {64, 0}},
               {L"no_height.tga", {2, 0}, {0, 0}},
               {L"huge.tga", {0xFF, 0xFF}, {0x2D, 0x20}}};  // 65535 x 8237
  testsupport::TempDir dir;
  for (const Case& c : cases) {
    // 32-bit true colour, 2 texels of data whatever the header says.
    const unsigned char tga[] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, c.width[0], c.width[1], c.height[0], c.height[1],
                                 32, 8, 255, 0, 0, 255, 0, 0, 255, 255};
    dir.Write("Data/Textures/" + Platform::WideToUtf8(c.name), std::string(std::begin(tga), std::end(tga)));
  }
  // The file system is opened only after all three files are written, so every case below finds
  // its file.
  rendertest::ScopedFileSystem own(dir.Path());
  for (const Case& c : cases) {
    CTexture t;
    EXPECT_LT(device.Render().LoadTexture(c.name, t, 1, 0), 0) << Platform::WideToUtf8(c.name);
    int w = 5, h = 5;
    EXPECT_LT(device.Render().GetTextureRealSize(c.name, w, h), 0);
  }
  // Only the oversized case's warning is checked; 65535 is above the stated limit of 8192.
  EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Warning,
                           L"Picture huge.tga: its header gives 65535 x 8237 pixels; a side must be 1 to 8192."));
}

TEST_F(Textures, NamedTexturesShareOneImageWhileAnyIsLoaded) {
  auto& render = device.Render();
  CTexture a, b;
  ASSERT_GE(render.LoadTexture(L"hall_key.png", a, 0, 0), 0);  // only named
  EXPECT_TRUE(a.IsNamed());
  EXPECT_FALSE(a.IsLoaded());
  // Naming alone makes no device texture; one appears only when the image is uploaded below.
  EXPECT_EQ(Headless().Textures().size(), 0u);
  ASSERT_GE(render.LoadTexture(L"HALL_KEY.PNG", b, 1, 0), 0);
  ASSERT_GE(a.Load(), 0);
  // The upper-case name in b's load and a's later Load both end up on the same image data.
  EXPECT_EQ(a.Data(), b.Data());
  render.GetTextureManager()->EnsureUploaded(*b.Data());  // drawn: one device texture
  EXPECT_EQ(Headless().Textures().size(), 1u);
  b.UnLoad();
  EXPECT_EQ(Headless().Textures().size(), 1u);  // a still holds it
  // Releasing the last holder removes the device texture and the name, so a later Load has nothing
  // to load and fails.
  a.Release(1);
  EXPECT_EQ(Headless().Textures().size(), 0u);
  EXPECT_FALSE(a.IsNamed());
  EXPECT_LT(a.Load(), 0);
}

TEST_F(Textures, CreatedTextureIsLockedWrittenAndUploaded) {
  std::unique_ptr<CTexture> t(device.Render().CreateTexture(16, 8, 1, 0, zuzorev::kFormatA8R8G8B8, 1));
  ASSERT_TRUE(t);
  zuzorev::SSurfaceDesc desc;
  ASSERT_GE(t->GetLevelDesc(0, desc), 0);
  EXPECT_EQ(desc.Width, 16);
  EXPECT_EQ(desc.Height, 8);
  zuzorev::SLockedRect rect;
  ASSERT_GE(t->LockRect(0, rect, 0x800), 0);
  // 16 texels of 4 bytes each in A8R8G8B8 give a pitch of 64.
  EXPECT_EQ(rect.Pitch, 64);
  zuzorev::SLockedRect again;
  EXPECT_LT(t->LockRect(0, again, 0), 0);  // already locked
  // Texel 17 is row 1, column 1 of the 16-wide level (1 x 16 + 1).
  static_cast<uint32_t*>(rect.pBits)[17] = 0x80FF0000u;
  // The created texture is the only device texture here, so begin() is its entry, and the unlock
  // must upload it exactly once.
  const int uploads = Headless().Textures().begin()->second.uploads;
  ASSERT_GE(t->UnlockRect(0), 0);
  EXPECT_EQ(Headless().Textures().begin()->second.uploads, uploads + 1);
  EXPECT_EQ(t->Data()->texels[17], 0x80FF0000u);
  EXPECT_LT(t->UnlockRect(0), 0);
  // A zero width, or format 99, gives no texture at all.
  EXPECT_EQ(device.Render().CreateTexture(0, 8, 1, 0, 21, 1), nullptr);
  EXPECT_EQ(device.Render().CreateTexture(8, 8, 1, 0, 99, 1), nullptr);
}

}  // namespace
