#include "Engine/zuzorev/TextureManager.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

#include "Engine/zorfile/FileSystem.h"
#include "Engine/zuzorev/Device.h"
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

// The reader of that one format: SDL_image's reader by type still looks
// for every other format's signature first, and some of those readers
// (XPM, PNM) believe a few bytes of header and fill gigabytes.
SDL_Surface* LoadAs(EPictureType type, SDL_RWops* rw) {
  switch (type) {
    case EPictureType::Png: return IMG_LoadPNG_RW(rw);
    case EPictureType::Jpeg: return IMG_LoadJPG_RW(rw);
    case EPictureType::Bmp: return IMG_LoadBMP_RW(rw);
    case EPictureType::Tga: return IMG_LoadTGA_RW(rw);
    case EPictureType::Unknown: break;
  }
  return nullptr;
}

// What the header says, checked before any decoder sees the bytes.
bool CheckHeader(const std::string& bytes, const std::wstring& name, EPictureType& type, int& width, int& height) {
  if (bytes.empty() || bytes.size() > 0x7FFFFFFF) return false;
  type = PictureType(bytes, name);
  if (type == EPictureType::Unknown) {
    zuzorev::LogWarning(L"Picture %s is not PNG, JPEG, BMP or TGA.", name.c_str());
    return false;
  }
  int claimedWidth = 0, claimedHeight = 0;
  if (!ReadPictureSize(bytes, type, claimedWidth, claimedHeight)) {
    zuzorev::LogWarning(L"Picture %s: its header is cut short or gives no size.", name.c_str());
    return false;
  }
  if (claimedWidth <= 0 || claimedHeight <= 0 || claimedWidth > kMaxPictureSide || claimedHeight > kMaxPictureSide) {
    zuzorev::LogWarning(L"Picture %s: its header gives %d x %d pixels; a side must be 1 to %d.", name.c_str(),
                        claimedWidth, claimedHeight, kMaxPictureSide);
    return false;
  }
  width = claimedWidth;
  height = claimedHeight;
  return true;
}

// The pixels of bytes whose header passed.
bool DecodePixels(const std::string& bytes, EPictureType type, int& width, int& height, int& format,
                  std::vector<uint32_t>& texels) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return false;
  SDL_Surface* surface = LoadAs(type, rw);
  SDL_RWclose(rw);
  if (!surface) return false;
  // The decoder's own reading of the header is the one that counts.
  if (surface->w <= 0 || surface->h <= 0 || surface->w > kMaxPictureSide || surface->h > kMaxPictureSide) {
    SDL_FreeSurface(surface);
    return false;
  }
  const bool hasAlpha = surface->format->Amask != 0 || surface->format->palette != nullptr;
  if (!ToArgb(surface, texels)) {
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
                 std::string* later) {
  zorfile::CFileSystem* fs = zorfile::GetFileSystem();
  std::string bytes;
  EPictureType type = EPictureType::Unknown;
  int w = 0, h = 0;
  if (!fs || !fs->ReadFile(name, bytes, zorfile::kKindTextures) || !CheckHeader(bytes, name, type, w, h)) return false;
  if (later && PictureLooksWhole(bytes, type)) {
    width = w;
    height = h;
    *later = std::move(bytes);
    return true;
  }
  return DecodePixels(bytes, type, width, height, format, texels);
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
                             int& format, std::vector<uint32_t>& texels) {
  EPictureType type = EPictureType::Unknown;
  int w = 0, h = 0;
  return CheckHeader(bytes, name, type, w, h) && DecodePixels(bytes, type, width, height, format, texels);
}

bool CTextureManager::ReadSize(const std::wstring& name, int& width, int& height) {
  int format = 0;
  std::vector<uint32_t> texels;
  std::string later;
  return ReadPicture(name, width, height, format, texels, &later);
}

bool CTextureManager::MakeResident(STextureData& data) {
  if (data.texels.empty() && data.encoded.empty()) {
    if (data.created) return false;
    if (!ReadPicture(data.name, data.width, data.height, data.format, data.texels, &data.encoded)) {
      zuzorev::LogError(L"No load texture %s.", data.name.c_str());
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
  if (data.encoded.empty()) return false;
  const std::string bytes = std::move(data.encoded);
  data.encoded.clear();
  int width = 0, height = 0, format = data.format;
  if (!DecodePixels(bytes, PictureType(bytes, data.name), width, height, format, data.texels) ||
      width != data.width || height != data.height) {
    zuzorev::LogError(L"No load texture %s.", data.name.c_str());
    data.texels.clear();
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
