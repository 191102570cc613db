#include "Engine/zuzorev/TextureManager.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

#include "Engine/zorfile/FileSystem.h"
#include "Engine/zuzorev/Device.h"
#include "Engine/zuzorev/PictureDecode.h"
#include "Engine/zuzorev/PictureHeader.h"
#include "Engine/zorlog/LogHere.h"
#include "Platform/Paths.h"
#include "Platform/Strings.h"

namespace zuzorev {
namespace {

// The surface's pixels as 0xAARRGGBB rows. Direct colour without a colour
// key is converted straight into the texels (the game starts by decoding a
// few hundred pictures: a converted copy of each was one pass too many);
// a palette or a colour key goes through SDL's surface conversion.
bool ToArgb(SDL_Surface* surface, std::vector<uint32_t>& texels) {
  const int width = surface->w, height = surface->h;
  texels.resize(static_cast<size_t>(width) * height);
  if (!SDL_ISPIXELFORMAT_INDEXED(surface->format->format) && !SDL_HasColorKey(surface)) {
    SDL_LockSurface(surface);
    const bool done = SDL_ConvertPixels(width, height, surface->format->format, surface->pixels, surface->pitch,
                                        SDL_PIXELFORMAT_ARGB8888, texels.data(), width * 4) == 0;
    SDL_UnlockSurface(surface);
    if (done) return true;
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return false;
  SDL_LockSurface(argb);
  for (int y = 0; y < height; ++y)
    std::memcpy(texels.data() + static_cast<size_t>(y) * width,
                static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
                static_cast<size_t>(width) * 4);
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return true;
}

// The reader of that one format (BMP or TGA; PNG and JPEG have decoders
// of their own): SDL_image's reader by type still looks for every other
// format's signature first, and some of those readers (XPM, PNM) believe a
// few bytes of header and fill gigabytes.
SDL_Surface* LoadAs(EPictureType type, SDL_RWops* rw) {
  switch (type) {
    case EPictureType::Bmp: return IMG_LoadBMP_RW(rw);
    case EPictureType::Tga: return IMG_LoadTGA_RW(rw);
    default: return nullptr;
  }
}

// What the header says, checked before any decoder sees the bytes. A
// refusal is logged as a warning naming the file; why gets its reason.
bool CheckHeader(const std::string& bytes, const std::wstring& name, EPictureType& type, int& width, int& height,
                 std::string& why) {
  if (bytes.empty() || bytes.size() > 0x7FFFFFFF) {
    why = bytes.empty() ? "the file is empty" : "the file is too big";
    return false;
  }
  type = PictureType(bytes, name);
  if (type == EPictureType::Unknown) {
    zuzorev::LogWarning(L"Picture %s is not PNG, JPEG, BMP or TGA.", name.c_str());
    why = "not PNG, JPEG, BMP or TGA";
    return false;
  }
  int claimedWidth = 0, claimedHeight = 0;
  if (!ReadPictureSize(bytes, type, claimedWidth, claimedHeight)) {
    zuzorev::LogWarning(L"Picture %s: its header is cut short or gives no size.", name.c_str());
    why = "its header is cut short or gives no size";
    return false;
  }
  if (claimedWidth <= 0 || claimedHeight <= 0 || claimedWidth > kMaxPictureSide || claimedHeight > kMaxPictureSide) {
    zuzorev::LogWarning(L"Picture %s: its header gives %d x %d pixels; a side must be 1 to %d.", name.c_str(),
                        claimedWidth, claimedHeight, kMaxPictureSide);
    why = "its header gives a side out of range";
    return false;
  }
  if (type == EPictureType::Jpeg && JpegIsArithmetic(bytes)) {
    zuzorev::LogWarning(L"Picture %s is arithmetic-coded, which the game does not read.", name.c_str());
    why = "it is arithmetic-coded, which the game does not read";
    return false;
  }
  if (const char* shortfall = PictureDataShortfall(bytes, type, claimedWidth, claimedHeight)) {
    zuzorev::LogWarning(L"Picture %s: its header gives %d x %d pixels, %s (%d bytes).", name.c_str(), claimedWidth,
                        claimedHeight, Platform::Utf8ToWide(shortfall).c_str(), static_cast<int>(bytes.size()));
    why = std::string("its header gives ") + shortfall;
    return false;
  }
  width = claimedWidth;
  height = claimedHeight;
  return true;
}

// The pixels of bytes whose header passed. PNG and JPEG go straight into
// the texels, refused when their decoder warned; BMP and TGA through SDL's
// surface. False with the reason in why.
bool DecodePixels(const std::string& bytes, EPictureType type, int& width, int& height, int& format,
                  std::vector<uint32_t>& texels, std::string& why) {
  if (type == EPictureType::Png || type == EPictureType::Jpeg) {
    bool hasAlpha = false;
    const bool done = type == EPictureType::Png ? DecodePng(bytes, width, height, hasAlpha, texels, why)
                                                : DecodeJpeg(bytes, width, height, texels, why);
    if (!done) return false;
    format = hasAlpha ? kFormatA8R8G8B8 : kFormatX8R8G8B8;
    return true;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    why = SDL_GetError();
    return false;
  }
  SDL_Surface* surface = LoadAs(type, rw);
  SDL_RWclose(rw);
  if (!surface) {
    why = IMG_GetError();
    return false;
  }
  // The decoder's own reading of the header is the one that counts.
  if (surface->w <= 0 || surface->h <= 0 || surface->w > kMaxPictureSide || surface->h > kMaxPictureSide) {
    why = "the decoder found no size it can use";
    SDL_FreeSurface(surface);
    return false;
  }
  const bool hasAlpha = surface->format->Amask != 0 || surface->format->palette != nullptr;
  if (!ToArgb(surface, texels)) {
    why = SDL_GetError();
    SDL_FreeSurface(surface);
    return false;
  }
  width = surface->w;
  height = surface->h;
  format = hasAlpha ? kFormatA8R8G8B8 : kFormatX8R8G8B8;
  SDL_FreeSurface(surface);
  if (!hasAlpha)
    for (auto& t : texels) t |= 0xFF000000u;
  return true;
}

// A named picture read through the file system: its size from the header,
// and its pixels now, or (when `later` is given and the file looks whole)
// its bytes kept in *later for a decode on first need.
bool ReadPicture(const std::wstring& name, int& width, int& height, int& format, std::vector<uint32_t>& texels,
                 std::string* later, std::string& why) {
  zorfile::CFileSystem* fs = zorfile::GetFileSystem();
  std::string bytes;
  EPictureType type = EPictureType::Unknown;
  int w = 0, h = 0;
  if (!fs || !fs->ReadFile(name, bytes, zorfile::kKindTextures)) {
    why = "the file cannot be read";
    return false;
  }
  if (!CheckHeader(bytes, name, type, w, h, why)) return false;
  if (later && PictureLooksWhole(bytes, type)) {
    width = w;
    height = h;
    *later = std::move(bytes);
    return true;
  }
  return DecodePixels(bytes, type, width, height, format, texels, why);
}

void LogFailedLoad(const std::wstring& name, const std::string& why) {
  zuzorev::LogError(L"No load texture %s: %s.", name.c_str(), Platform::Utf8ToWide(why).c_str());
}

}  // namespace

template <typename F>
void CTextureManager::ForEachLive(F f) {
  for (auto it = mByKey.begin(); it != mByKey.end();) {
    if (auto d = it->second.lock()) {
      f(*d);
      ++it;
    } else {
      it = mByKey.erase(it);
    }
  }
  for (auto it = mCreated.begin(); it != mCreated.end();) {
    if (auto d = it->lock()) {
      f(*d);
      ++it;
    } else {
      it = mCreated.erase(it);
    }
  }
}

std::shared_ptr<STextureData> CTextureManager::Find(const std::wstring& name) {
  zorfile::CFileSystem* fs = zorfile::GetFileSystem();
  if (name.empty() || !fs || !fs->FileExist(name, nullptr, 1, zorfile::kKindTextures)) return nullptr;
  std::filesystem::path disk = fs->ResolveOnDisk(name, zorfile::kKindTextures);
  std::wstring key = disk.empty() ? Platform::DataNameKey(name) : Platform::DataNameKey(Platform::FromPath(disk));
  auto it = mByKey.find(key);
  if (it != mByKey.end())
    if (auto data = it->second.lock()) return data;
  auto data = std::make_shared<STextureData>();
  data->name = name;
  mByKey[key] = data;
  return data;
}

std::shared_ptr<STextureData> CTextureManager::Create(int width, int height, int format) {
  if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) return nullptr;
  auto data = std::make_shared<STextureData>();
  data->name = L"#created";
  data->created = true;
  data->width = width;
  data->height = height;
  data->format = format;
  data->texels.assign(static_cast<size_t>(width) * height, 0u);
  mCreated.push_back(data);
  return data;
}

bool CTextureManager::Decode(const std::string& bytes, const std::wstring& name, int& width, int& height,
                             int& format, std::vector<uint32_t>& texels, std::string* why) {
  EPictureType type = EPictureType::Unknown;
  int w = 0, h = 0;
  std::string ignored;
  std::string& reason = why ? *why : ignored;
  if (!CheckHeader(bytes, name, type, w, h, reason)) return false;
  return DecodePixels(bytes, type, width, height, format, texels, reason);
}

bool CTextureManager::ReadSize(const std::wstring& name, int& width, int& height) {
  int format = 0;
  std::vector<uint32_t> texels;
  std::string later, why;
  return ReadPicture(name, width, height, format, texels, &later, why);
}

bool CTextureManager::MakeResident(STextureData& data) {
  if (data.failed) return false;  // logged once, not read again until forgotten
  if (data.texels.empty() && data.encoded.empty()) {
    if (data.created) return false;
    std::string why;
    if (!ReadPicture(data.name, data.width, data.height, data.format, data.texels, &data.encoded, why)) {
      LogFailedLoad(data.name, why);
      data.failed = true;
      data.texels.clear();
      data.encoded.clear();
      return false;
    }
  }
  // A picture whose decode waits is handed to the device when first drawn.
  if (!data.texels.empty()) EnsureUploaded(data);
  return true;
}

bool CTextureManager::Decoded(STextureData& data) {
  if (!data.texels.empty()) {
    data.encoded.clear();  // texels written over a waiting decode are the content
    return true;
  }
  if (data.failed || data.encoded.empty()) return false;
  const std::string bytes = std::move(data.encoded);
  data.encoded.clear();
  int width = 0, height = 0, format = data.format;
  std::string why;
  bool done = DecodePixels(bytes, PictureType(bytes, data.name), width, height, format, data.texels, why);
  if (done && (width != data.width || height != data.height)) {
    why = "the decoder found " + std::to_string(width) + " x " + std::to_string(height) + " pixels, its header gave " +
          std::to_string(data.width) + " x " + std::to_string(data.height);
    done = false;
  }
  if (!done) {
    LogFailedLoad(data.name, why);
    data.failed = true;
    data.texels.clear();
    data.texels.shrink_to_fit();
    return false;
  }
  data.format = format;
  return true;
}

void CTextureManager::EnsureUploaded(STextureData& data) {
  if (data.deviceId == 0 && mDevice && Decoded(data))
    data.deviceId = mDevice->CreateTexture(data.width, data.height, data.texels.data());
}

void CTextureManager::Upload(STextureData& data) {
  if (!mDevice || !Decoded(data)) return;
  if (data.deviceId == 0)
    data.deviceId = mDevice->CreateTexture(data.width, data.height, data.texels.data());
  else
    mDevice->UpdateTexture(data.deviceId, data.width, data.height, data.texels.data());
}

void CTextureManager::Evict(STextureData& data) {
  if (data.deviceId && mDevice) mDevice->DeleteTexture(data.deviceId);
  data.deviceId = 0;
  if (!data.created) {  // a made texture keeps its content
    data.texels.clear();
    data.encoded.clear();
  }
}

void CTextureManager::Forget(STextureData& data) {
  if (data.deviceId && mDevice) mDevice->DeleteTexture(data.deviceId);
  data.deviceId = 0;
  data.failed = false;  // a name given again is read afresh
}

size_t CTextureManager::ResidentCount() const {
  size_t n = 0;
  for (auto& [key, weak] : mByKey)
    if (auto d = weak.lock(); d && d->residents > 0) ++n;
  for (auto& weak : mCreated)
    if (auto d = weak.lock(); d && d->deviceId) ++n;
  return n;
}

void CTextureManager::DropDeviceTextures() {
  ForEachLive([this](STextureData& d) {
    if (d.deviceId && mDevice) mDevice->DeleteTexture(d.deviceId);
    d.deviceId = 0;
  });
}

}  // namespace zuzorev
