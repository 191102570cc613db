/*
 * Opens TrueType faces through SDL2_ttf and measures text in virtual pixels. Open sizes the face
 * at the font's height times the raster scale and takes it from OpenFace, a process-wide map
 * guarded by a mutex and holding weak pointers, so fonts of one file, size, weight and outline
 * share a face until the last of them lets go. Every measure divides raster pixels by the raster
 * scale and multiplies by the font's own scale. Release empties all state; Open calls it first, so
 * a failed Open leaves the font not ready.
 */
#include "Engine/zuzorev/Font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <tuple>

#include "Platform/Strings.h"

namespace zuzorev {
namespace {

// Lines a font keeps the width of before it measures afresh.
constexpr size_t kMostMeasured = 512;

// An opened face: of which file's bytes, at which pixel size, bold or not,
// and with which outline (0: none).
struct SFaceKey {
  // The address of the file's string, compared as a number; the fonts hold that string, so the
  // address stays unique while a face made from it lives.
  uintptr_t bytes;
  int pixels, bold, outline;
  // Orders on all four fields, so a lookup finds only a face that matches in every one.
  bool operator<(const SFaceKey& o) const {
    return std::tie(bytes, pixels, bold, outline) < std::tie(o.bytes, o.pixels, o.bold, o.outline);
  }
};

// A live face's bytes are held by the fonts that share it, so a key's
// address cannot name other bytes while its face lives.
std::shared_ptr<TTF_Font> OpenFace(const std::string& bytes, const SFaceKey& key) {
  // Static, so every font and every thread shares one map; weak pointers let a face close when its
  // last font drops it.
  static std::mutex mutex;
  static std::map<SFaceKey, std::weak_ptr<TTF_Font>> faces;
  std::lock_guard<std::mutex> lock(mutex);
  if (auto known = faces.find(key); known != faces.end())
    if (auto face = known->second.lock()) return face;
  // Expired entries are pruned only on a miss, so the map holds the live faces plus those that
  // died since the last miss.
  for (auto it = faces.begin(); it != faces.end();) it = it->second.expired() ? faces.erase(it) : std::next(it);
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The RWops reads the string's memory in place and, with freesrc 1, closes along with the face;
  // the string must therefore outlive the face, which mBytes ensures.
  TTF_Font* opened = rw ? TTF_OpenFontRW(rw, 1, key.pixels) : nullptr;
  if (!opened) return nullptr;
  if (key.bold) TTF_SetFontStyle(opened, TTF_STYLE_BOLD);
  if (key.outline > 0) TTF_SetFontOutline(opened, key.outline);
  std::shared_ptr<TTF_Font> face(opened, TTF_CloseFont);
  faces[key] = face;
  return face;
}

}  // namespace

CFont::~CFont() { Release(); }

void CFont::Release() {
  mWidths.clear();
  mCache.clear();
  mEffectCache.clear();
  mEffectFont.reset();
  mFont.reset();
  mBytes.reset();
  mName.clear();
  mHeight = 0;
}

bool CFont::Open(const std::wstring& name, std::shared_ptr<const std::string> fileBytes, int height, int bold,
                 float rasterScale, EFontEffect effect, int effectSize) {
  Release();
  // Heights outside 1 to 1000, empty bytes and an uninitialised SDL_ttf all fail.
  if (!fileBytes || fileBytes->empty() || height <= 0 || height > 1000 || !TTF_WasInit()) return false;
  if (rasterScale < 0.25f || rasterScale > 8.0f) rasterScale = 1.0f;
  // Example: height 16 at raster scale 1.5 gives 24 pixels; never below 1.
  const int pixels = std::max(1, static_cast<int>(std::lround(height * rasterScale)));
  SFaceKey key{reinterpret_cast<uintptr_t>(fileBytes.get()), pixels, bold ? 1 : 0, 0};
  mFont = OpenFace(*fileBytes, key);
  if (!mFont) return false;
  mEffect = effect;
  mEffectSize = effectSize > 0 ? effectSize : 1;
  if (effect == EFontEffect::Outline) {
    // Example: effect size 2 at scale 1.5 gives an outline of 3. If this face fails to open, Open
    // still succeeds and EffectHandle is null.
    key.outline = static_cast<int>(std::lround(mEffectSize * rasterScale));
    mEffectFont = OpenFace(*fileBytes, key);
  }
  // Fields are set only once the main face has opened.
  mBytes = std::move(fileBytes);
  mName = name;
  mHeight = height;
  mRasterScale = rasterScale;
  return true;
}

int CFont::GetMaxHChar() const {
  if (!mFont) return 0;
  // Example: a face 24 pixels tall at raster scale 1.5 and scale Y 1 gives 16.
  return static_cast<int>(std::lround(TTF_FontHeight(mFont.get()) / mRasterScale * mScaleY));
}

int CFont::GetLineHeight() const {
  if (!mFont) return 0;
  // The default interval of 1 adds nothing; each step above it adds a pixel.
  return static_cast<int>(std::lround(TTF_FontLineSkip(mFont.get()) / mRasterScale * mScaleY)) + mIntervalY - 1;
}

int CFont::GetTextWidth(const std::wstring& text) const {
  if (!mFont || text.empty()) return 0;
  auto found = mWidths.find(text);
  if (found == mWidths.end()) {
    int w = 0, h = 0;
    // A line that fails to measure is cached as width 0.
    if (TTF_SizeUTF8(mFont.get(), Platform::WideToUtf8(text).c_str(), &w, &h) != 0) w = 0;
    // At 512 entries the whole cache is dropped instead of evicting a single entry.
    if (mWidths.size() >= kMostMeasured) mWidths.clear();
    found = mWidths.emplace(text, w).first;
  }
  // Widths are stored in raster pixels and scaled on each call, so a change of scale needs no new
  // measuring.
  return static_cast<int>(std::lround(found->second / mRasterScale * mScaleX));
}

}  // namespace zuzorev
