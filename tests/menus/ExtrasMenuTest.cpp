// The extras: the guide's pages as the form lists them (bounded however
// few there are), its arrows and chapters, the galleries' enlarge and
// close, the tabs by opening mode, and the wallpaper through an injected
// desktop service (the tester's desktop is never touched); and the concept
// pages themselves, each a picture of its own, and the last door's
// wallpaper as the opened lock shows it.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "AppConfig.h"
#include "Interface/ExtrasMenu.h"
#include "Platform/Strings.h"
#include "Platform/Wallpaper.h"
#include "menus/MenuTestSupport.h"

namespace {

class FakeDesktop : public Platform::CWallpaperService {
 public:
  bool SetWallpaper(const std::wstring& path, Platform::EWallpaperStyle style) override {
    paths.push_back(path);
    styles.push_back(style);
    return answer;
  }
  std::vector<std::wstring> paths;
  std::vector<Platform::EWallpaperStyle> styles;
  bool answer = true;
};

class Extras : public menutest::MenuFixture {
 protected:
  Extras() : notice(gWallpaperMenu, core.Get(), L"Data\\Interface\\WallpaperOkMenu.xml", 9) {
    mGuideWas = gAppConfig.mGuideOn;
    gAppConfig.mGuideOn = 1;
    guide = std::make_unique<CExtrasMenu>(core.Get(), nullptr);
    loaded = guide->Load(L"Data\\Interface\\ExtrasMenu.xml", 9);
    guide->SetWallpaperService(&desktop);
  }
  ~Extras() override { gAppConfig.mGuideOn = mGuideWas; }

  void OpenSettled(CExtrasMenu& m, int mode) {
    m.Open(mode);
    for (int i = 0; i < 100 && m.GetShowState() != 0; ++i) m.Update(0.05f, core.Cursor());
  }
  // A click on a widget where it stands (lift: how much higher than laid out).
  void ClickOn(CExtrasMenu& m, const wchar_t* name, float lift = 0.0f) {
    rovovoz::CGUIBaseObject* w = m.GetChild(name);
    ASSERT_NE(w, nullptr) << testing::PrintToString(std::wstring(name).size());
    zuzorev::SRect box;
    w->GetBoxRect(box);
    core.MoveTo((box.left + box.right) / 2.0f - 512.0f, 384.0f - (box.top + box.bottom) / 2.0f + lift);
    core.Click(0);
    core.NextFrame();
    m.Update(0.01f, core.Cursor());
    core.NextFrame();
  }
  void ClickAt(CExtrasMenu& m, float x, float z, float dt = 0.01f) {
    core.MoveTo(x, z);
    core.Click(0);
    core.NextFrame();
    m.Update(dt, core.Cursor());
    core.NextFrame();
  }

  menutest::Loaded<CWallpaperMenu> notice;
  FakeDesktop desktop;
  std::unique_ptr<CExtrasMenu> guide;
  int32_t loaded = -1;

 private:
  int mGuideWas = 0;
};

TEST_F(Extras, GuidePageKeysNameTheirScreenshots) {
  struct SCase {
    const char* xml;
    std::wstring key;
    std::array<int, 3> screens;
  };
  const std::string long60(60, '7');
  const SCase cases[] = {
      {"<Page Text=\"12\"/>", L"12", {12, 0, 0}},
      {"<Page Text=\"40-42\"/>", L"40-42", {40, 41, 42}},
      {"<Page Text=\"7-9\" scr1=\"1\" scr2=\"2\" scr3=\"3\"/>", L"7-9", {7, 8, 9}},
      {"<Page Text=\"1-2\" scr3=\"5\"/>", L"1-2", {1, 2, 5}},
      {"<Page Text=\"word\" scr1=\"4\" scr2=\"6\"/>", L"word", {0, 6, 0}},
      {"<Page Text=\"1-2-3\" scr1=\"4\"/>", L"1-2-3", {4, 0, 0}},
      {"<Page TEXT=\"3\" SCR2=\"8\"/>", L"3", {3, 8, 0}},
      // A range longer than the three places fills the three only.
      {"<Page Text=\"1-10\"/>", L"1-10", {1, 2, 3}},
      {"<Page scr2=\"5\"/>", L"", {0, 5, 0}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.xml);
    testsupport::Element page(c.xml);
    const SGuidePage p = CExtrasMenu::ReadPage(page.Get());
    EXPECT_EQ(p.mTextKey, c.key);
    EXPECT_EQ(p.mScreens, c.screens);
  }
  // A key longer than the page record holds is cut to 49 characters.
  testsupport::Element longKey("<Page Text=\"" + long60 + "\"/>");
  EXPECT_EQ(CExtrasMenu::ReadPage(longKey.Get()).mTextKey.size(), 49u);
}

TEST_F(Extras, TheArrowsAndChaptersStayInsideTheShortPageList) {
  ASSERT_GE(loaded, 0);
  ASSERT_TRUE(guide->HasGuidePageWidgets());
  // The sample's guide: general tips, two chapters and the bonus chapter,
  // nine pages; the bonus chapter's page index lies far past them.
  ASSERT_EQ(guide->GetPages().size(), 9u);
  struct SCase {
    const char* name;
    uint32_t finished;
    std::vector<std::pair<const wchar_t*, int>> clicks;  // widget, page after
  };
  const SCase cases[] = {
      {"a chapter past the list opens the last page", 1, {{L"B_bonusniyLevel", 8}}},
      {"right from the last page wraps to the first", 1, {{L"B_bonusniyLevel", 8}, {L"BRight", 0}}},
      {"left from the first wraps to the last", 0, {{L"B_obshiePodskazki", 0}, {L"BLeft", 8}}},
      {"the locked bonus chapter does nothing", 0, {{L"B_bonusniyLevel", -1}}},
      {"a chapter inside the list", 1, {{L"B_glava1", 2}, {L"BRight", 3}}},
      {"the second chapter", 0, {{L"B_glava2", 5}}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    gCurrentPlayer.mGameFinished = c.finished;
    OpenSettled(*guide, 0);
    if (!guide->IsGuideContents()) ClickOn(*guide, L"BHome", 63.0f);
    ASSERT_EQ(guide->IsGuideContents(), 1);
    EXPECT_EQ(guide->GetChild(L"B_bonusniyLevel")->GetAlpha(), c.finished ? 1.0f : 0.5f);
    const int before = guide->GetPage();
    for (const auto& [widget, page] : c.clicks) {
      const bool pageWidget = std::wstring(widget).rfind(L"B_", 0) != 0;
      ClickOn(*guide, widget, pageWidget ? 63.0f : 0.0f);
      EXPECT_EQ(guide->GetPage(), page < 0 ? before : page);
    }
    EXPECT_EQ(guide->GetChild(L"LNomer")->GetText(), std::to_wstring(guide->GetPage() + 1));
    guide->Close();
    for (int i = 0; i < 100 && guide->GetShowState() != 0; ++i) guide->Update(0.05f, core.Cursor());
    EXPECT_EQ(guide->GetVisible(), 0);
  }
}

TEST_F(Extras, AGuideWithoutPagesOrPageWidgetsShowsItsContentsOnly) {
  const struct {
    const char* name;
    const char* xml;
    bool widgets;
  } cases[] = {
      {"no pages", "<Form><Button Name=\"B_glava1\" X=\"0\" Y=\"0\" Width=\"50\" Height=\"50\"/>"
                   "<Button Name=\"BLeft\" X=\"100\" Y=\"100\" Width=\"50\" Height=\"50\"/>"
                   "<Button Name=\"BRight\"/><Button Name=\"BHome\"/><Label Name=\"BFonPage\"/>"
                   "<Label Name=\"LNomer\"/><Label Name=\"LGuideText\"/></Form>",
       true},
      {"no page widgets", "<Form><Button Name=\"B_glava1\" X=\"0\" Y=\"0\" Width=\"50\" Height=\"50\"/>"
                          "<Page Text=\"1\"/></Form>",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::Element form(c.xml);
    testsupport::LogCapture log;
    CExtrasMenu m(core.Get(), nullptr);
    m.LoadProperty(form.Get(), 0, 9);
    EXPECT_EQ(m.HasGuidePageWidgets(), c.widgets);
    EXPECT_EQ(log.Texts(zuzorev::ELogLevel::Error).size(), c.widgets ? 0u : 1u);
    OpenSettled(m, 1);
    ClickOn(m, L"B_glava1");
    EXPECT_EQ(m.IsGuideContents(), 1);
    EXPECT_EQ(m.GetPage(), 0);
    if (m.GetChild(L"BLeft")) ClickOn(m, L"BLeft");
    EXPECT_EQ(m.GetPage(), 0);
    m.Render();
  }
}

TEST_F(Extras, OverTheGameTheTabsAreNeitherDrawnNorUsable) {
  OpenSettled(*guide, 1);
  ClickOn(*guide, L"B1");
  EXPECT_EQ(guide->GetTab(), CExtrasMenu::kTabGuide);
  guide->Close();
  for (int i = 0; i < 100 && guide->GetShowState() != 0; ++i) guide->Update(0.05f, core.Cursor());
  OpenSettled(*guide, 0);
  ClickOn(*guide, L"B1");
  EXPECT_EQ(guide->GetTab(), CExtrasMenu::kTabConcepts);
  EXPECT_EQ(guide->GetChild(L"Title")->GetText(), guide->GetChild(L"B1")->GetText());
  // Esc does nothing here.
  PressEsc();
  guide->Update(0.05f, core.Cursor());
  EXPECT_EQ(guide->GetShowState(), 0);
  EXPECT_EQ(guide->GetVisible(), 1);
}

TEST_F(Extras, WithoutTheGuideTheWindowOpensOnTheConceptArt) {
  gAppConfig.mGuideOn = 0;
  CExtrasMenu plain(core.Get(), nullptr);
  ASSERT_GE(plain.Load(L"Data\\Interface\\ExtrasMenu.xml", 9), 0);
  EXPECT_FLOAT_EQ(plain.GetChild(L"B1")->GetPosition3D().x - guide->GetChild(L"B1")->GetPosition3D().x, 100.0f);
  EXPECT_FLOAT_EQ(plain.GetChild(L"B3")->GetPosition3D().x - guide->GetChild(L"B3")->GetPosition3D().x, -100.0f);
  OpenSettled(plain, 1);
  EXPECT_EQ(plain.GetTab(), CExtrasMenu::kTabConcepts);
}

TEST_F(Extras, AnEnlargedPictureGrowsPagesOnAndTakesHalfASecondToClose) {
  OpenSettled(*guide, 0);
  ClickOn(*guide, L"B1");
  ASSERT_EQ(guide->GetTab(), CExtrasMenu::kTabConcepts);
  ASSERT_EQ(guide->GetConcepts().size(), 13u);
  ClickAt(*guide, -280.0f, 134.0f);  // the first thumbnail
  EXPECT_EQ(guide->GetSelectedConcept(), 0);
  for (int i = 0; i < 25; ++i) guide->Update(0.05f, core.Cursor());
  EXPECT_FLOAT_EQ(guide->GetConceptZoom(), 1.0f);
  ClickAt(*guide, 0.0f, 0.0f);  // anywhere on the picture: the next one
  EXPECT_EQ(guide->GetSelectedConcept(), 1);
  ClickOn(*guide, L"BCloseSmall");
  float t = 0.01f;
  while (guide->GetSelectedConcept() != -1 && t < 3.0f) {
    guide->Update(0.05f, core.Cursor());
    t += 0.05f;
  }
  EXPECT_NEAR(t, 0.5f, 0.06f);
  // The last picture pages on to the first.
  ClickAt(*guide, -280.0f + 2 * 140.0f, 134.0f - 2 * 110.0f);  // the thirteenth
  ASSERT_EQ(guide->GetSelectedConcept(), 12);
  for (int i = 0; i < 25; ++i) guide->Update(0.05f, core.Cursor());
  ClickAt(*guide, 0.0f, 0.0f);
  EXPECT_EQ(guide->GetSelectedConcept(), 0);
}

TEST_F(Extras, AWallpaperGoesToTheDesktopOnlyInAWindowAndTheNoticeOpensEitherWay) {
  OpenSettled(*guide, 0);
  ClickOn(*guide, L"B3");
  ASSERT_EQ(guide->GetTab(), CExtrasMenu::kTabWallpapers);
  ClickOn(*guide, L"L_wallpaper2_1280x800");
  ASSERT_EQ(desktop.paths.size(), 1u);
  const std::filesystem::path set(desktop.paths[0]);
  EXPECT_TRUE(set.is_absolute());
  EXPECT_EQ(set.filename(), "LHT60_wallpaper2_1280x800.jpg");
  EXPECT_TRUE(std::filesystem::exists(set));
  EXPECT_EQ(desktop.styles[0], Platform::EWallpaperStyle::Stretch);
  EXPECT_EQ(gWallpaperMenu->GetVisible(), 1);
  // While the notice is open the window ignores its buttons.
  ClickOn(*guide, L"L_wallpaper1_1024x768");
  EXPECT_EQ(desktop.paths.size(), 1u);

  // A desktop that cannot take it is reported, and the notice still shows.
  desktop.answer = false;
  testsupport::LogCapture log;
  gWallpaperMenu->SetVisible(0);
  guide->SetDesktopWallpaper(L"/x/y.jpg", 1, true);
  EXPECT_EQ(desktop.styles.back(), Platform::EWallpaperStyle::Tile);
  EXPECT_EQ(log.Texts(zuzorev::ELogLevel::Warning).size(), 1u);
  EXPECT_EQ(gWallpaperMenu->GetVisible(), 0);  // quiet: no notice
}

// Each of the nine wallpapers offers both sizes, and each size's button
// hands the desktop a picture of just that size.
TEST_F(Extras, EveryWallpaperOffersEachOfItsSizes) {
  OpenSettled(*guide, 0);
  ClickOn(*guide, L"B3");
  ASSERT_EQ(guide->GetTab(), CExtrasMenu::kTabWallpapers);
  ASSERT_EQ(guide->GetWallpapers().size(), 9u);
  for (int i = 1; i <= 9; ++i)
    for (const auto& [w, h] : {std::pair{1024u, 768u}, std::pair{1280u, 800u}}) {
      const std::wstring size = std::to_wstring(w) + L"x" + std::to_wstring(h);
      const std::wstring button = L"L_wallpaper" + std::to_wstring(i) + L"_" + size;
      SCOPED_TRACE(Platform::WideToUtf8(button));
      gWallpaperMenu->SetVisible(0);
      desktop.paths.clear();
      ClickOn(*guide, button.c_str());
      ASSERT_EQ(desktop.paths.size(), 1u);
      std::ifstream file(std::filesystem::path(desktop.paths[0]), std::ios::binary);
      unsigned char header[24] = {};
      ASSERT_TRUE(file.read(reinterpret_cast<char*>(header), sizeof header));
      auto be32 = [&](int at) {
        return (unsigned{header[at]} << 24) | (unsigned{header[at + 1]} << 16) | (unsigned{header[at + 2]} << 8) |
               unsigned{header[at + 3]};
      };
      EXPECT_EQ(be32(16), w);
      EXPECT_EQ(be32(20), h);
    }
}

// The thirteen concept pages are each a picture of their own: every two
// differ, on the mean, by more than a few steps of a colour channel. Two
// pages of one room or cut-scene at one angle differ by less than seven,
// even when the lanterns burn on one and not on the other; a page that
// looks closer at another part of it differs by over ten. The gallery's
// thumbnail and its enlarged picture are the same 320 x 240 texture.
TEST(ExtrasConceptArt, NoTwoPagesAreOnePicture) {
  constexpr int kPages = 13, kWidth = 320, kHeight = 240;
  constexpr double kLeastMeanDifference = 8.0;
  std::vector<std::vector<uint8_t>> pages;
  for (int i = 1; i <= kPages; ++i) {
    const std::string file = "extras_concept" + std::to_string(i) + ".png";
    const testsupport::SSamplePicture picture = testsupport::ReadSamplePicture(file);
    EXPECT_EQ(picture.width, kWidth) << file;
    EXPECT_EQ(picture.height, kHeight) << file;
    std::vector<uint8_t> page;
    for (uint32_t texel : picture.texels)
      for (int shift : {16, 8, 0}) page.push_back(static_cast<uint8_t>((texel >> shift) & 255));
    pages.push_back(std::move(page));
  }
  for (int a = 0; a < kPages; ++a)
    for (int b = a + 1; b < kPages; ++b) {
      if (pages[a].size() != pages[b].size()) continue;  // a wrong size fails above
      long long sum = 0;
      for (size_t i = 0; i < pages[a].size(); ++i) sum += std::abs(int{pages[a][i]} - int{pages[b][i]});
      const double mean = pages[a].empty() ? 0.0 : static_cast<double>(sum) / static_cast<double>(pages[a].size());
      EXPECT_GT(mean, kLeastMeanDifference) << "concept pages " << a + 1 << " and " << b + 1 << " are one picture";
    }
}

// The last door's wallpaper (the sixth) shows its mosaic as the opened lock
// draws it, every piece at home: not one texel of the pale blue mark the
// lock moves onto a piece in flight (the mark's band read from its own
// texture), in either size or in the gallery's thumbnail.
TEST(ExtrasWallpapers, TheLastDoorsMosaicShowsNoPieceInFlight) {
  const testsupport::SSamplePicture mark = testsupport::ReadSamplePicture("mosaic_flight.png");
  ASSERT_GT(mark.width, 0);
  // The band runs round the mark's edge; the middle of its left side is
  // band, clear of the white corners.
  const uint32_t band = mark.texels[static_cast<size_t>(mark.height / 2) * static_cast<size_t>(mark.width)] & 0xFFFFFFu;
  const std::pair<const char*, const char*> pictures[] = {
      {"LHT60_wallpaper6_1024x768.jpg", "../DataLoc/Wallpapers"},
      {"LHT60_wallpaper6_1280x800.jpg", "../DataLoc/Wallpapers"},
      {"extras_wallpaper6.png", "Textures"},
  };
  for (const auto& [file, folder] : pictures) {
    const testsupport::SSamplePicture picture = testsupport::ReadSamplePicture(file, folder);
    ASSERT_GT(picture.width, 0) << file;
    const auto marked = std::count_if(picture.texels.begin(), picture.texels.end(),
                                      [band](uint32_t texel) { return (texel & 0xFFFFFFu) == band; });
    EXPECT_EQ(marked, 0) << file << " paints the mark of a piece in flight";
  }
}

}  // namespace
