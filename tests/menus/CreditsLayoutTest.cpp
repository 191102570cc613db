// Every page of the sample's credits, laid out by the credits screen itself
// from the form's markers, reads clean inside its window: each line's
// rectangle stands inside the window, no text is wider than its rectangle
// (the text drawing would wrap it onto the line below), and no line's
// glyphs are drawn on a pixel another line's glyphs cover.
// Lines of different columns keep their rectangles apart, so a longer name
// has room before it meets the next column.
//
// The lines of one column are stacked a little tighter than their
// rectangles (the fonts' height keeps room above the capitals), so the
// rectangles of neighbours overlap by design; what must not meet is the ink.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/zuzorev/RenderSystem.h"
#include "Interface/CreditsMenu.h"
#include "Platform/Strings.h"
#include "panel/PanelTestSupport.h"

namespace {

constexpr int kScreenWidth = 1024, kScreenHeight = 768;
// A glyph pixel this opaque is ink a player sees.
constexpr uint8_t kInk = 64;

// The credits screen with its two fonts in reach, so that each line is
// measured with the font that draws it.
class CreditsWithFonts : public CCreditsMenu {
 public:
  using CCreditsMenu::CCreditsMenu;
  const zuzorev::CFont& FontOf(const SLine& line) const {
    return line.kind == kTitle || line.kind == kDisiners ? mTitleFont : mTextFont;
  }
  // The columns are drawn from their left edge, the rest centred.
  static bool Centred(const SLine& line) { return line.kind != kTextLeft && line.kind != kTextRight; }
  // Which rectangle a line is laid out in: titles and text share the
  // centre's.
  static int Column(const SLine& line) { return line.kind == kTitle ? kText : line.kind; }
};

bool Overlap(const CCreditsMenu::SLine& a, const CCreditsMenu::SLine& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string Utf8(const std::wstring& text) { return Platform::WideToUtf8(text); }

std::string Describe(const CCreditsMenu::SLine& l) {
  std::ostringstream s;
  s << '"' << Utf8(l.text) << "\" (" << l.left << ", " << l.top << ") - (" << l.right << ", " << l.bottom << ")";
  return s.str();
}

// Marks in `owner` (one cell per virtual-screen pixel) the pixels the line's
// glyphs cover, broken and placed as the text drawing does; the lines whose
// ink meets ink marked before, with the pixels they share.
void MarkInk(zuzorev::CRenderSystem& render, const CreditsWithFonts& menu, const CCreditsMenu::SLine& line, int index,
             std::vector<int>& owner, std::vector<int>& shared) {
  const zuzorev::CFont& font = menu.FontOf(line);
  const int width = static_cast<int>(line.right - line.left);
  const int lineHeight = std::max(1, font.GetLineHeight());
  float y = line.top;
  for (const std::wstring& piece : render.WrapText(font, line.text, width)) {
    const float x = CreditsWithFonts::Centred(line) ? line.left + (width - font.GetTextWidth(piece)) * 0.5f : line.left;
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font.Handle(), Utf8(piece).c_str(), SDL_Color{255, 255, 255, 255});
    if (glyphs) {
      SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(glyphs);
      if (argb) {
        SDL_LockSurface(argb);
        const float kx = font.GetScaleX() / font.RasterScale(), ky = font.GetScaleY() / font.RasterScale();
        for (int row = 0; row < argb->h; ++row)
          for (int col = 0; col < argb->w; ++col) {
            const uint32_t texel = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                     static_cast<size_t>(row) * argb->pitch)[col];
            if ((texel >> 24) < kInk) continue;
            const int vx = static_cast<int>(x + col * kx), vy = static_cast<int>(y + row * ky);
            if (vx < 0 || vy < 0 || vx >= kScreenWidth || vy >= kScreenHeight) continue;
            int& cell = owner[static_cast<size_t>(vy * kScreenWidth + vx)];
            if (cell >= 0 && cell != index) ++shared[static_cast<size_t>(cell)];
            cell = index;
          }
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
      }
    }
    y += static_cast<float>(lineHeight);
  }
}

TEST(CreditsLayout, EveryPageStandsInsideItsWindowWithItsColumnsApartAndNoLineOverAnother) {
  paneltest::PanelCore core;
  if (!core.Ok()) GTEST_SKIP() << "no headless core";
  CreditsWithFonts menu(core.Get(), nullptr);
  ASSERT_GE(menu.Load(L"Data\\Interface\\CreditsMenu.xml", 3), 0);
  rovovoz::CGUIBaseObject* windowWidget = menu.GetChild(L"Window");
  ASSERT_NE(windowWidget, nullptr);
  zuzorev::SRect window;
  windowWidget->GetBoxRect(window);
  zuzorev::CRenderSystem& render = *core.Get()->GetRender();

  const auto& pages = menu.GetPages();
  ASSERT_FALSE(pages.empty());
  int drawnLines = 0;
  for (size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    std::vector<int> owner(static_cast<size_t>(kScreenWidth * kScreenHeight), -1);
    const auto& page = pages[p];
    for (size_t i = 0; i < page.size(); ++i) {
      const CCreditsMenu::SLine& l = page[i];
      if (l.text.empty() || l.object || l.right <= l.left) continue;  // logos, empty lines: the form draws those
      ++drawnLines;
      EXPECT_TRUE(l.left >= window.left && l.right <= window.right && l.top >= window.top &&
                  l.bottom <= window.bottom)
          << Describe(l) << " stands outside the window (" << window.left << ", " << window.top << ") - ("
          << window.right << ", " << window.bottom << ")";
      const int textWidth = menu.FontOf(l).GetTextWidth(l.text);
      EXPECT_LE(textWidth, l.right - l.left)
          << Describe(l) << " is " << textWidth << " wide: it wraps onto the line below";
      std::vector<int> shared(page.size(), 0);
      MarkInk(render, menu, l, static_cast<int>(i), owner, shared);
      for (size_t j = 0; j < shared.size(); ++j)
        EXPECT_EQ(shared[j], 0) << Describe(l) << " is drawn over " << Describe(page[j]) << " (" << shared[j]
                                << " pixels of ink meet)";
      for (size_t j = 0; j < i; ++j) {
        const CCreditsMenu::SLine& o = page[j];
        if (o.text.empty() || o.object || CreditsWithFonts::Column(o) == CreditsWithFonts::Column(l)) continue;
        EXPECT_FALSE(Overlap(l, o)) << Describe(l) << " and " << Describe(o)
                                    << " stand in different columns whose rectangles overlap";
      }
    }
  }
  EXPECT_GT(drawnLines, 0) << "the pages hold lines the screen draws";
}

}  // namespace
