#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "Engine/zuzorev/DeviceHeadless.h"
#include "Engine/zuzorev/TextureManager.h"
#include "Platform/Strings.h"
#include "render/PictureFixtures.h"
#include "render/RenderTestSupport.h"

namespace {

using zuzorev::CTexture;

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A 40 x 30 colour ramp saved as a JPEG.
std::string MakeJpeg() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_LockSurface(s);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x)
      static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] = 0xFF000000u | (x * 6) << 16 | (y * 8) << 8 | 0x40;
  SDL_UnlockSurface(s);
  std::vector<char> buffer(64 * 1024);
  SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  const bool saved = IMG_SaveJPG_RW(s, rw, 0, 90) == 0;
  const auto size = static_cast<size_t>(SDL_RWtell(rw));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return saved ? std::string(buffer.data(), size) : std::string();
}

// A PNG chunk's checksum (the CRC-32 of its type and data), so that a
// spoilt header is read as the header it claims to be.
uint32_t Crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (const char c : bytes) {
    crc ^= static_cast<uint8_t>(c);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}
void PutBig32(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<char>(value >> (24 - 8 * i));
}
// The PNG with its header's size and colour type replaced (null: kept).
std::string WithPngHeader(std::string png, const uint32_t* width, const uint32_t* height, const int* colourType) {
  if (width) PutBig32(png, 16, *width);
  if (height) PutBig32(png, 20, *height);
  if (colourType) png[25] = static_cast<char>(*colourType);
  PutBig32(png, 29, Crc32(png.substr(12, 17)));  // IHDR's type and data
  return png;
}
// The JPEG with its frame header's height and width replaced.
std::string WithJpegSize(std::string jpeg, uint16_t width, uint16_t height) {
  const size_t frame = jpeg.find("\xFF\xC0");
  if (frame == std::string::npos) return std::string();
  jpeg[frame + 5] = static_cast<char>(height >> 8);
  jpeg[frame + 6] = static_cast<char>(height & 0xFF);
  jpeg[frame + 7] = static_cast<char>(width >> 8);
  jpeg[frame + 8] = static_cast<char>(width & 0xFF);
  return jpeg;
}
// How many error lines of the log begin with text.
int LinesStartingWith(const testsupport::LogCapture& log, const std::wstring& text) {
  int n = 0;
  for (const auto& r : log.Records())
    if (r.level == zuzorev::ELogLevel::Error && r.text.rfind(text, 0) == 0) ++n;
  return n;
}

// The sample's pictures and a JPEG in a folder of the suite's own, with
// each one's eager decode.
class LazyPictures : public ::testing::Test {
 protected:
  struct SPicture {
    std::string bytes;
    int width = 0, height = 0, format = 0;
    std::vector<uint32_t> texels;
  };

  static void SetUpTestSuite() {
    const std::filesystem::path textures = testsupport::GameDir() / "Data" / "Textures";
    sDir = new testsupport::TempDir();
    const std::pair<std::string, std::string> files[] = {{"key.png", ReadBytes(textures / "hall_key.png")},
                                                         {"back.png", ReadBytes(textures / "hall_back.png")},
                                                         {"photo.jpg", MakeJpeg()}};
    for (const auto& [name, bytes] : files) {
      SPicture& p = sPictures[name];
      p.bytes = bytes;
      ASSERT_TRUE(zuzorev::CTextureManager::Decode(bytes, L"x", p.width, p.height, p.format, p.texels)) << name;
      sDir->Write("Data/Textures/" + name, bytes);
    }
  }
  static void TearDownTestSuite() {
    delete sDir;
    sDir = nullptr;
    sPictures.clear();
  }

  LazyPictures() : fs(sDir->Path()), device(zuzorev::EDeviceKind::Headless) {}
  zuzorev::CDeviceHeadless& Headless() { return *dynamic_cast<zuzorev::CDeviceHeadless*>(device.Render().GetDevice()); }

  static testsupport::TempDir* sDir;
  static std::map<std::string, SPicture> sPictures;
  rendertest::ScopedFileSystem fs;
  testsupport::LogCapture log;
  rendertest::Device device;
};

testsupport::TempDir* LazyPictures::sDir = nullptr;
std::map<std::string, LazyPictures::SPicture> LazyPictures::sPictures;

// A loaded picture reports its size before anything decodes it, and is not
// handed to the device; drawn, locked or asked its format it has the
// texels and format of an eager decode.
TEST_F(LazyPictures, SizeAtLoadPixelsOnFirstUse) {
  auto& render = device.Render();
  enum class EUse { Drawn, Locked, Described };
  for (const char* name : {"key.png", "back.png", "photo.jpg"})
    for (EUse use : {EUse::Drawn, EUse::Locked, EUse::Described}) {
      SCOPED_TRACE(std::string(name) + " use " + std::to_string(static_cast<int>(use)));
      const SPicture& eager = sPictures.at(name);
      const std::wstring wide(name, name + std::strlen(name));
      CTexture t;
      ASSERT_GE(render.LoadTexture(wide, t, 1, 0), 0);
      EXPECT_EQ(t.GetWidth(), eager.width);
      EXPECT_EQ(t.GetHeight(), eager.height);
      int w = 0, h = 0;
      ASSERT_GE(render.GetTextureRealSize(wide, w, h), 0);
      EXPECT_EQ(w, eager.width);
      EXPECT_EQ(h, eager.height);
      EXPECT_TRUE(t.Data()->texels.empty()) << "decoded before first use";
      EXPECT_EQ(Headless().Textures().size(), 0u) << "handed to the device before first use";

      switch (use) {
        case EUse::Drawn:
          render.GetTextureManager()->EnsureUploaded(*t.Data());  // what a draw does first
          EXPECT_EQ(Headless().Textures().size(), 1u);
          EXPECT_NE(t.GetDeviceId(), 0u);
          break;
        case EUse::Locked: {
          zuzorev::SLockedRect rect;
          ASSERT_GE(t.LockRect(0, rect, 0), 0);
          EXPECT_EQ(rect.Pitch, eager.width * 4);
          EXPECT_EQ(std::memcmp(rect.pBits, eager.texels.data(), eager.texels.size() * 4), 0);
          ASSERT_GE(t.UnlockRect(0), 0);
          break;
        }
        case EUse::Described: {
          zuzorev::SSurfaceDesc desc;
          ASSERT_GE(t.GetLevelDesc(0, desc), 0);
          EXPECT_EQ(desc.Format, eager.format);
          EXPECT_EQ(desc.Width, eager.width);
          break;
        }
      }
      EXPECT_EQ(t.Data()->format, eager.format);
      EXPECT_TRUE(t.Data()->texels == eager.texels);
    }
  EXPECT_EQ(LinesStartingWith(log, L"No load texture "), 0);
}

// A picture cut short or garbled in its structure still fails at load. One
// whose structure is whole but whose compressed pixels are garbage loads by
// its header and fails at first use: logged as a failed load, nothing given
// to the device, no texels to lock.
TEST_F(LazyPictures, BrokenPicturesFailAtLoadOrFirstUse) {
  const std::string& key = sPictures.at("key.png").bytes;
  const std::string& photo = sPictures.at("photo.jpg").bytes;
  std::string garbled = key;
  const size_t data = garbled.find("IDAT");
  ASSERT_NE(data, std::string::npos);
  for (size_t i = data + 4; i < data + 36 && i < garbled.size(); ++i) garbled[i] = '\xFF';
  const size_t scan = photo.find("\xFF\xDA");
  ASSERT_NE(scan, std::string::npos);
  testsupport::TempDir dir;
  dir.Write("Data/Textures/cut.png", key.substr(0, key.size() / 2));
  dir.Write("Data/Textures/cut.jpg", photo.substr(0, scan));
  dir.Write("Data/Textures/garbled.png", garbled);
  rendertest::ScopedFileSystem own(dir.Path());
  auto& render = device.Render();

  for (const wchar_t* name : {L"cut.png", L"cut.jpg"}) {
    CTexture t;
    EXPECT_LT(render.LoadTexture(name, t, 1, 0), 0);
    EXPECT_EQ(LinesStartingWith(log, std::wstring(L"No load texture ") + name + L": "), 1);
    int w = 0, h = 0;
    EXPECT_LT(render.GetTextureRealSize(name, w, h), 0);
  }

  CTexture t;
  ASSERT_GE(render.LoadTexture(L"garbled.png", t, 1, 0), 0);
  EXPECT_EQ(t.GetWidth(), sPictures.at("key.png").width);
  EXPECT_EQ(LinesStartingWith(log, L"No load texture garbled.png: "), 0);
  render.GetTextureManager()->EnsureUploaded(*t.Data());
  EXPECT_EQ(LinesStartingWith(log, L"No load texture garbled.png: libpng: "), 1);
  EXPECT_EQ(Headless().Textures().size(), 0u);
  EXPECT_EQ(t.GetDeviceId(), 0u);
  zuzorev::SLockedRect rect;
  EXPECT_LT(t.LockRect(0, rect, 0), 0);
}

// The picture decoders against SDL2_image's reading of the same files: the
// same texels, row 0 at the top, 0xAARRGGBB (an opaque picture all alpha).
TEST_F(LazyPictures, PngAndJpegDecodeAsSdlImageReadsThem) {
  for (const char* name : {"key.png", "back.png", "photo.jpg"}) {
    SCOPED_TRACE(name);
    const SPicture& ours = sPictures.at(name);
    SDL_RWops* rw = SDL_RWFromConstMem(ours.bytes.data(), static_cast<int>(ours.bytes.size()));
    SDL_Surface* read = IMG_Load_RW(rw, 1);
    ASSERT_NE(read, nullptr);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(read);
    ASSERT_NE(argb, nullptr);
    ASSERT_EQ(ours.width, argb->w);
    ASSERT_EQ(ours.height, argb->h);
    int differing = 0;
    for (int y = 0; y < argb->h; ++y)
      for (int x = 0; x < argb->w; ++x) {
        uint32_t theirs = static_cast<const uint32_t*>(argb->pixels)[y * argb->pitch / 4 + x];
        if (ours.format == zuzorev::kFormatX8R8G8B8) theirs |= 0xFF000000u;
        if (ours.texels[static_cast<size_t>(y * argb->w + x)] != theirs) ++differing;
      }
    SDL_FreeSurface(argb);
    EXPECT_EQ(differing, 0);
  }
  EXPECT_EQ(sPictures.at("photo.jpg").format, zuzorev::kFormatX8R8G8B8);
  EXPECT_EQ(sPictures.at("key.png").format, zuzorev::kFormatA8R8G8B8);
}

// A progressive JPEG keeps every coefficient of the picture until its last
// scan (at 640 x 480 more than the decoder's rows and tables take):
// whatever its colours and sampling, it decodes to the very pixels of the
// same picture written in one baseline scan. So does one of many scans
// (64, one coefficient each), short of the most the game reads.
TEST_F(LazyPictures, ProgressiveJpegsDecodeAsTheirBaselineTwins) {
  using picturefixtures::EJpegColours;
  using picturefixtures::EJpegScans;
  const struct {
    const char* what;
    picturefixtures::SJpegShape shape;
  } cases[] = {
      {"4:4:4", {EJpegColours::YCbCr, 1, 1, EJpegScans::Progressive, 640, 480}},
      {"4:2:2", {EJpegColours::YCbCr, 2, 1, EJpegScans::Progressive, 640, 480}},
      {"4:2:0", {EJpegColours::YCbCr, 2, 2, EJpegScans::Progressive, 640, 480}},
      {"CMYK", {EJpegColours::Cmyk, 1, 1, EJpegScans::Progressive, 640, 480}},
      {"grey, 64 scans", {EJpegColours::Grey, 1, 1, EJpegScans::EachCoefficient, 640, 480}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    picturefixtures::SJpegShape baseline = c.shape;
    baseline.scans = EJpegScans::Baseline;
    SPicture twins[2];
    const std::string files[2] = {picturefixtures::Jpeg(baseline), picturefixtures::Jpeg(c.shape)};
    ASSERT_NE(files[0], files[1]);
    for (int i = 0; i < 2; ++i) {
      std::string why;
      ASSERT_TRUE(zuzorev::CTextureManager::Decode(files[i], L"twin.jpg", twins[i].width, twins[i].height,
                                                   twins[i].format, twins[i].texels, &why))
          << (i ? "progressive: " : "baseline: ") << why;
    }
    EXPECT_EQ(twins[1].width, 640);
    EXPECT_EQ(twins[1].height, 480);
    EXPECT_EQ(twins[1].format, zuzorev::kFormatX8R8G8B8);
    EXPECT_TRUE(twins[1].texels == twins[0].texels);
  }
}

// Spoilt copies made here from the suite's pictures: the decoder only warns
// and would draw noise, grey or wrong colours; a palette picture whose
// pixels index past its palette would be drawn black there; a JPEG of more
// scans than any encoder writes would hold the game while it reads them
// all. Each is refused at its first use with one line naming the file and
// the reason.
TEST_F(LazyPictures, APictureTheGameWouldGuessAtOrBeHeldByIsRefusedWithItsReason) {
  using picturefixtures::EJpegColours;
  using picturefixtures::EJpegScans;
  const std::string& key = sPictures.at("key.png").bytes;
  const std::string& photo = sPictures.at("photo.jpg").bytes;
  const size_t scan = photo.find("\xFF\xDA");
  ASSERT_NE(scan, std::string::npos);
  const size_t data = scan + 2 + ((static_cast<uint8_t>(photo[scan + 2]) << 8) | static_cast<uint8_t>(photo[scan + 3]));
  std::string garbage = photo;
  for (size_t i = data + 10; i < garbage.size() - 2; ++i) garbage[i] = static_cast<char>((i * 37) % 251);
  const int rgb = 2;  // the key's RGBA rows said to be RGB
  std::string arithmetic = photo;
  const size_t frame = arithmetic.find("\xFF\xC0");
  ASSERT_NE(frame, std::string::npos);
  arithmetic[frame + 1] = '\xC9';  // the same frame, its scans said to be coded arithmetically
  struct Case {
    const char* name;
    std::string bytes;
    const wchar_t* reason;  // how the line's reason begins
  } const cases[] = {
      {"garbage.jpg", garbage, L"libjpeg: Corrupt JPEG data"},
      {"cut.jpg", photo.substr(0, data + 16), L"libjpeg: "},
      {"rgb.png", WithPngHeader(key, nullptr, nullptr, &rgb), L"libpng: "},
      {"just-past.png", picturefixtures::PalettePng(4), L"a pixel gives colour 4 of a palette of 4"},
      {"far-past.png", picturefixtures::PalettePng(9), L"a pixel gives colour 9 of a palette of 4"},
      {"scans.jpg", picturefixtures::Jpeg({EJpegColours::Grey, 1, 1, EJpegScans::EachBit}),
       L"it has more than 100 scans, more than any encoder writes"},
      {"arithmetic.jpg", arithmetic, L"it is arithmetic-coded, which the game does not read"},
  };
  testsupport::TempDir dir;
  for (const Case& c : cases) dir.Write(std::string("Data/Textures/") + c.name, c.bytes);
  rendertest::ScopedFileSystem own(dir.Path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring name(c.name, c.name + std::strlen(c.name));
    int w = 0, h = 0, format = 0;
    std::vector<uint32_t> texels;
    std::string why;
    EXPECT_FALSE(zuzorev::CTextureManager::Decode(c.bytes, name, w, h, format, texels, &why));
    EXPECT_TRUE(texels.empty());

    log.Clear();
    CTexture t;
    if (device.Render().LoadTexture(name, t, 1, 0) >= 0) device.Render().GetTextureManager()->EnsureUploaded(*t.Data());
    EXPECT_EQ(t.GetDeviceId(), 0u);
    EXPECT_EQ(LinesStartingWith(log, L"No load texture " + name + L": " + c.reason), 1) << why;
    EXPECT_EQ(LinesStartingWith(log, L"No load texture "), 1);
  }
}

// A header may not claim far more pixels than the file's bytes can fill: a
// few hundred bytes saying 8192 x 8192 are refused before any decoder makes
// room for them, with a line saying so.
TEST_F(LazyPictures, AHeaderClaimingMorePixelsThanItsDataCanFillIsRefusedUnread) {
  const uint32_t side = 8192;
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"huge.png", WithPngHeader(sPictures.at("key.png").bytes, &side, &side, nullptr)},
      {"huge.jpg", WithJpegSize(sPictures.at("photo.jpg").bytes, 8192, 8192)},
  };
  testsupport::TempDir dir;
  for (const auto& c : cases) dir.Write(std::string("Data/Textures/") + c.name, c.bytes);
  rendertest::ScopedFileSystem own(dir.Path());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring name(c.name, c.name + std::strlen(c.name));
    log.Clear();
    CTexture t;
    EXPECT_LT(device.Render().LoadTexture(name, t, 1, 0), 0);
    EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Warning,
                             L"Picture " + name + L": its header gives 8192 x 8192 pixels, more pixels than its data "
                                                  L"can fill (" + std::to_wstring(c.bytes.size()) + L" bytes)."));
    EXPECT_EQ(LinesStartingWith(log, L"No load texture " + name + L": "), 1);
  }
}

// A picture that failed is remembered as failed while its name is held: no
// read, decode or line again however often it is loaded or drawn (a broken
// cursor is asked for every frame). Forgotten by every holder, it is read
// afresh.
TEST_F(LazyPictures, AFailedPictureIsLoggedOnceAndNotReadAgainUntilForgotten) {
  std::string garbled = sPictures.at("key.png").bytes;
  const size_t data = garbled.find("IDAT");
  ASSERT_NE(data, std::string::npos);
  for (size_t i = data + 4; i < data + 36 && i < garbled.size(); ++i) garbled[i] = '\xFF';
  testsupport::TempDir dir;
  dir.Write("Data/Textures/cur.png", garbled);
  dir.Write("Data/Textures/cut.png", garbled.substr(0, garbled.size() / 2));
  rendertest::ScopedFileSystem own(dir.Path());
  auto& render = device.Render();
  for (const wchar_t* name : {L"cur.png", L"cut.png"}) {
    SCOPED_TRACE(Platform::WideToUtf8(name));
    log.Clear();
    {
      CTexture held;
      render.LoadTexture(name, held, 1, 0);
      for (int frame = 0; frame < 20; ++frame) {
        if (held.IsNamed()) render.GetTextureManager()->EnsureUploaded(*held.Data());
        CTexture again;
        render.LoadTexture(name, again, 1, 0);
        held.UnLoad();
        held.Load();
      }
      EXPECT_EQ(LinesStartingWith(log, L"No load texture "), 1);
    }
    CTexture afresh;
    render.LoadTexture(name, afresh, 1, 0);
    if (afresh.IsNamed()) render.GetTextureManager()->EnsureUploaded(*afresh.Data());
    EXPECT_EQ(LinesStartingWith(log, L"No load texture "), 2) << "forgotten, then read again";
  }
}

// The picture fuzz harness starts from these fixtures too: its seed files
// are what the fixtures write (LHT_WRITE_PICTURE_SEEDS=1 writes them anew).
TEST(PictureSeeds, AreTheFixtures) {
  const std::filesystem::path folder = testsupport::GameDir().parent_path() / "tools" / "fuzz" / "seeds" / "Picture";
  const bool write = std::getenv("LHT_WRITE_PICTURE_SEEDS") != nullptr;
  for (const auto& seed : picturefixtures::Seeds()) {
    SCOPED_TRACE(seed.name);
    if (write) std::ofstream(folder / seed.name, std::ios::binary) << seed.bytes;
    EXPECT_TRUE(ReadBytes(folder / seed.name) == seed.bytes) << "run the suite with LHT_WRITE_PICTURE_SEEDS=1";
  }
}

}  // namespace
