#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "Engine/zuzorev/DeviceHeadless.h"
#include "Engine/zuzorev/TextureManager.h"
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
  EXPECT_FALSE(log.Contains(zuzorev::ELogLevel::Error, L"No load texture key.png."));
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
    EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Error, std::wstring(L"No load texture ") + name + L"."));
    int w = 0, h = 0;
    EXPECT_LT(render.GetTextureRealSize(name, w, h), 0);
  }

  CTexture t;
  ASSERT_GE(render.LoadTexture(L"garbled.png", t, 1, 0), 0);
  EXPECT_EQ(t.GetWidth(), sPictures.at("key.png").width);
  EXPECT_FALSE(log.Contains(zuzorev::ELogLevel::Error, L"No load texture garbled.png."));
  render.GetTextureManager()->EnsureUploaded(*t.Data());
  EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Error, L"No load texture garbled.png."));
  EXPECT_EQ(Headless().Textures().size(), 0u);
  EXPECT_EQ(t.GetDeviceId(), 0u);
  zuzorev::SLockedRect rect;
  EXPECT_LT(t.LockRect(0, rect, 0), 0);
}

}  // namespace
