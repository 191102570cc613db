// Every page of the sample's credits, laid out by the credits screen itself
// from the form's markers, reads clean inside its window: each line's
// rectangle stands inside the window, no text is wider than its rectangle
// (the text drawing would wrap it onto the line below), and no line's
// glyphs are drawn on a pixel another line's glyphs cover.
// Lines of different columns keep their rectangles apart, so a longer name
// has room before it meets the next column, and the thanks page's last
// line stands below everything above it, the two columns too. Every marker
// the lines are laid out in has a width and a height, and so has every
// line the screen draws: a line with no room is drawn nowhere.
//
// The lines of one column are stacked a little tighter than their
// rectangles (the fonts' height keeps room above the capitals), so the
// rectangles of neighbours overlap by design; what must not meet is the ink.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/zuzorev/RenderSystem.h"
#include "Interface/CreditsMenu.h"
#include "Platform/Strings.h"
#include "panel/PanelTestSupport.h"
#include "support/TestSupport.h"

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

// The markers the screen lays the pages out in: the centre's, the two
// columns' and the last line's.
const wchar_t* const kCreditsMarkers[] = {L"TextRect", L"TextRectLeft", L"TextRectRight", L"Disiners"};
// The screen draws the last line this far above its marker.
constexpr int kLastLineRaise = 168;

// The lines the screen draws itself; logos and their text are widgets of
// the form, an empty line a gap.
bool DrawnByScreen(const CCreditsMenu::SLine& l) {
  const int kind = l.kind;
  return !l.text.empty() && !l.object &&
         (kind == CCreditsMenu::kTitle || kind == CCreditsMenu::kText || kind == CCreditsMenu::kTextLeft ||
          kind == CCreditsMenu::kTextRight || kind == CCreditsMenu::kDisiners);
}

// What is wrong with the pages of a credits form as the screen lays them
// out: one line a fault, none when every page reads clean.
std::vector<std::string> LayoutFaults(rovovoz::CGameCore* core, const std::wstring& form) {
  std::vector<std::string> faults;
  CreditsWithFonts menu(core, nullptr);
  if (menu.Load(form, 3) < 0) return {"the form " + Utf8(form) + " does not load"};
  const rovovoz::CGUIBaseObject* windowWidget = menu.GetChild(L"Window");
  if (!windowWidget) return {"the form has no Window"};
  zuzorev::SRect window;
  windowWidget->GetBoxRect(window);
  zuzorev::CRenderSystem& render = *core->GetRender();

  for (const wchar_t* name : kCreditsMarkers) {
    const rovovoz::CGUIBaseObject* marker = menu.GetChild(name);
    if (!marker) {
      faults.push_back("the form has no marker " + Utf8(name) + ": the screen lays out no page");
      continue;
    }
    zuzorev::SRect box;
    marker->GetBoxRect(box);
    if (box.right <= box.left || box.bottom <= box.top)
      faults.push_back("the marker " + Utf8(name) + " is " + std::to_string(box.right - box.left) + " x " +
                       std::to_string(box.bottom - box.top) + ": a line laid out in it has no room");
  }

  const auto& pages = menu.GetPages();
  int drawnLines = 0;
  for (size_t p = 0; p < pages.size(); ++p) {
    const std::string onPage = "page " + std::to_string(p + 1) + ": ";
    std::vector<int> owner(static_cast<size_t>(kScreenWidth * kScreenHeight), -1);
    const auto& page = pages[p];
    for (size_t i = 0; i < page.size(); ++i) {
      const CCreditsMenu::SLine& l = page[i];
      if (!DrawnByScreen(l)) continue;
      ++drawnLines;
      if (l.right <= l.left || l.bottom <= l.top) {
        faults.push_back(onPage + Describe(l) + " is laid out with no room: the screen draws it nowhere");
        continue;
      }
      if (!(l.left >= window.left && l.right <= window.right && l.top >= window.top && l.bottom <= window.bottom)) {
        std::ostringstream s;
        s << onPage << Describe(l) << " stands outside the window (" << window.left << ", " << window.top << ") - ("
          << window.right << ", " << window.bottom << ")";
        faults.push_back(s.str());
      }
      const int textWidth = menu.FontOf(l).GetTextWidth(l.text);
      if (textWidth > l.right - l.left)
        faults.push_back(onPage + Describe(l) + " is " + std::to_string(textWidth) +
                         " wide: it wraps onto the line below");
      std::vector<int> shared(page.size(), 0);
      MarkInk(render, menu, l, static_cast<int>(i), owner, shared);
      for (size_t j = 0; j < shared.size(); ++j)
        if (shared[j] != 0)
          faults.push_back(onPage + Describe(l) + " is drawn over " + Describe(page[j]) + " (" +
                           std::to_string(shared[j]) + " pixels of ink meet)");
      for (size_t j = 0; j < page.size(); ++j) {
        const CCreditsMenu::SLine& o = page[j];
        if (j == i || !DrawnByScreen(o) || o.right <= o.left || o.bottom <= o.top) continue;
        if (j < i && CreditsWithFonts::Column(o) != CreditsWithFonts::Column(l) && Overlap(l, o))
          faults.push_back(onPage + Describe(l) + " and " + Describe(o) +
                           " stand in different columns whose rectangles overlap");
        // The last line closes the page under the columns.
        if (l.kind == CCreditsMenu::kDisiners && l.top < o.bottom)
          faults.push_back(onPage + "the last line " + Describe(l) + " does not stand below " + Describe(o));
      }
    }
  }
  if (drawnLines == 0) faults.push_back("no page holds a line the screen draws");
  return faults;
}

// One headless core over the sample game for the suite.
class CreditsLayout : public testing::Test {
 protected:
  static void SetUpTestSuite() { sCore = new paneltest::PanelCore(); }
  static void TearDownTestSuite() {
    delete sCore;
    sCore = nullptr;
  }
  void SetUp() override {
    if (!sCore->Ok()) GTEST_SKIP() << "no headless core";
  }
  static inline paneltest::PanelCore* sCore = nullptr;
};

TEST_F(CreditsLayout, EveryPageStandsInsideItsWindowWithItsColumnsApartAndNoLineOverAnother) {
  const std::vector<std::string> faults = LayoutFaults(sCore->Get(), L"Data\\Interface\\CreditsMenu.xml");
  std::string text;
  for (const std::string& fault : faults) text += "\n  " + fault;
  EXPECT_TRUE(faults.empty()) << "the credits read wrong:" << text;
}

// The value of one attribute of a marker of the form's text ("" none).
std::string MarkerValue(const std::string& form, const std::string& marker, const std::string& attribute) {
  std::smatch found;
  const std::regex pattern("<Marker Name=\"" + marker + "\"[^>]*\\s" + attribute + "=\"([^\"]*)\"");
  return std::regex_search(form, found, pattern) ? found[1].str() : std::string();
}

// The form's text with one attribute of a marker set to `value`.
std::string WithMarkerValue(const std::string& form, const std::string& marker, const std::string& attribute,
                            const std::string& value) {
  std::smatch found;
  const std::regex pattern("<Marker Name=\"" + marker + "\"[^>]*\\s" + attribute + "=\"([^\"]*)\"");
  if (!std::regex_search(form, found, pattern)) return form;
  return form.substr(0, static_cast<size_t>(found.position(1))) + value +
         form.substr(static_cast<size_t>(found.position(1) + found.length(1)));
}

// A copy of the sample's form spoilt at one marker is caught, by the fault
// it shows.
TEST_F(CreditsLayout, AFormSpoiltAtOneMarkerIsCaught) {
  const std::string sample = testsupport::ReadFile(testsupport::GameDir() / "Data" / "Interface" / "CreditsMenu.xml");
  const auto raisedTo = [&](const char* marker) {
    return std::to_string(std::stoi(MarkerValue(sample, marker, "Y")) + kLastLineRaise);
  };
  struct SCase {
    const char* what;
    const char* marker;
    const char* attribute;
    std::string value;
    std::vector<std::string> faults;  // a piece of each fault it must show
  };
  const SCase cases[] = {
      {"the last line rises into the columns", "Disiners", "Y", raisedTo("TextRectLeft"), {"does not stand below"}},
      {"the last line rises to the page's top, clear of every other line", "Disiners", "Y", raisedTo("TextRect"),
       {"does not stand below"}},
      {"a column's marker has no width", "TextRectLeft", "Width", "0",
       {"the marker TextRectLeft is 0 x", "laid out with no room"}},
      {"the last line's marker has no height", "Disiners", "Height", "0",
       {"the marker Disiners is", " x 0:", "laid out with no room"}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string spoilt = WithMarkerValue(sample, c.marker, c.attribute, c.value);
    ASSERT_NE(spoilt, sample) << "the form has a marker " << c.marker << " with " << c.attribute;
    testsupport::TempDir dir;
    const std::vector<std::string> faults =
        LayoutFaults(sCore->Get(), dir.Write("CreditsMenu.xml", spoilt).wstring());
    std::string text;
    for (const std::string& fault : faults) text += "\n  " + fault;
    for (const std::string& piece : c.faults)
      EXPECT_TRUE(std::any_of(faults.begin(), faults.end(),
                              [&](const std::string& fault) { return fault.find(piece) != std::string::npos; }))
          << "no fault shows \"" << piece << "\"; the faults:" << text;
  }
}

}  // namespace
