// The title logo's glint, the map's name plate and places, and the options'
// tick boxes on the GL device (SDL's offscreen driver), pixels read back:
// the glint lightens the logo only where its streak stands, the plate is cut
// to the name's width, the map with no game mode chosen looks as the
// story's, and a tick box reads ticked or clear at a glance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Engine/rovovoz/GUICheckBox.h"
#include "Engine/rovovoz/GUIForm.h"
#include "Engine/rovovoz/GUILabel.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/zuzorev/DeviceGLTexels.h"
#include "Engine/zuzorev/VertexBuffer.h"
#include "Interface/MainMenu.h"
#include "Interface/Map.h"
#include "PlayerRecord.h"
#include "menus/MenuTestSupport.h"
#include "panel/PanelTestSupport.h"
#include "support/GLSceneSupport.h"
#include "support/PixelSupport.h"

namespace {

using testsupport::Pixel;
using testsupport::SRgb;

// The sample game's core drawing on GL.
class MenuGLCore {
 public:
  explicit MenuGLCore(zuzorev::EDeviceKind kind) : mCore(kind) {}
  bool Ok() const { return mCore.Ok(); }
  rovovoz::CGameCore* Get() { return mCore.Get(); }
  zuzorev::CRenderSystem& Render() { return *mCore.Get()->GetRender(); }
  void SetupCamera() { testsupport::SetupGameCamera(*mCore.Get()); }

 private:
  paneltest::PanelCore mCore;
};

using TitleMapGL = testsupport::GLSceneTest<MenuGLCore>;

class LogoProbe : public CMainMenu {
 public:
  using CMainMenu::CMainMenu;
  // The logo where the fly-in leaves it, and its glint at this timer.
  void DrawLogo(float glintTimer) {
    mGlintTimer = glintTimer;
    DrawAt(mLogo.get(), 53.0f - 895.0f);
    RenderGlint(53.0f - 895.0f);
  }
  bool Ready() const { return mLogo && mGlint && mScreenLine.IsNamed(); }
  // The glint as the menu keeps it, swapped with another.
  void SwapGlint(std::unique_ptr<rovovoz::CStaticObject3D>& other) { std::swap(mGlint, other); }
  const zuzorev::CMesh::SPart* GlintPart() const { return mGlint ? mGlint->GetMesh()->GetPart(0) : nullptr; }
};

float Sum(const SRgb& c) { return c.r + c.g + c.b; }

TEST_F(TitleMapGL, TheGlintLightensTheLogoUnderItsStreakOnly) {
  LogoProbe menu(core->Get(), nullptr);
  ASSERT_GE(menu.Load(L"Data\\Interface\\MainMenu.xml", 3), 0);
  ASSERT_TRUE(menu.Ready());
  // The logo (640 x 160) ends centred 131 below the screen's top: screen x
  // 192 .. 832; its title's letters fill rows 91 .. 133.
  const float y = 112.0f;
  auto row = [&](float timer) {
    BeginFrame();
    menu.DrawLogo(timer);
    std::vector<SRgb> px;
    for (float x = 192.0f; x < 832.0f; x += 2.0f) px.push_back(Pixel(core->Render(), x, y));
    core->Render().End();
    return px;
  };
  const std::vector<SRgb> plain = row(1.5f);  // no glint from 1 up
  // The streak's middle stands at 1 - 2 x timer of the logo's width: at a
  // tenth of it for 0.45; it fades out two thirds of the width either side
  // (the line's texture is squeezed to half), so the last fifth stays dark.
  const std::vector<SRgb> glint = row(0.45f);
  ASSERT_EQ(plain.size(), glint.size());
  const size_t n = plain.size();
  float lightest = 0.0f;
  for (size_t i = 0; i < n / 5; ++i) lightest = std::max(lightest, Sum(glint[i]) - Sum(plain[i]));
  EXPECT_GT(lightest, 60.0f) << "the letters under the streak light up";
  for (size_t i = n * 4 / 5; i < n; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(Sum(glint[i]), Sum(plain[i]), 6.0f) << "away from the streak the logo is unchanged";
  }
  for (size_t i = 0; i < n; ++i) ASSERT_GE(Sum(glint[i]) + 6.0f, Sum(plain[i])) << "the glint never darkens";
  // The render states are put back: the next model draws as before.
  const std::vector<SRgb> after = row(1.5f);
  for (size_t i = 0; i < n; ++i) ASSERT_NEAR(Sum(after[i]), Sum(plain[i]), 6.0f);
}

// The glint's picture is mostly fully transparent: the menu draws it over
// the cells that show anything only, and the title must come out as with
// the whole quad at every stage of its sweep (within the rasteriser's
// rounding: a step).
TEST_F(TitleMapGL, TheGlintDrawnOverItsCellsGivesThePixelsOfTheWholeQuad) {
  LogoProbe menu(core->Get(), nullptr);
  ASSERT_GE(menu.Load(L"Data\\Interface\\MainMenu.xml", 3), 0);
  ASSERT_TRUE(menu.Ready());
  const zuzorev::CMesh::SPart* cut = menu.GlintPart();
  ASSERT_NE(cut, nullptr);
  // Of its 40 x 10 cells, fewer than half show anything.
  EXPECT_GT(cut->indices.size(), 6u) << "the glint is cut into cells";
  EXPECT_LT(cut->indices.size(), 400u * 6u / 2u) << "the empty cells are left out";
  auto whole = std::make_unique<rovovoz::CStaticObject3D>(core->Get());
  ASSERT_EQ(whole->LoadModel(L"LHT60_MM.ZORM", L"S_logoBlikCE", 11, 0), 1);
  ASSERT_EQ(whole->GetMesh()->GetPart(0)->indices.size(), 6u);
  // The logo's rows and a margin (screen x 192 .. 832, y 51 .. 211).
  const int x0 = 176, y0 = 35, w = 672, h = 192;
  auto title = [&](float timer) {
    BeginFrame();
    menu.DrawLogo(timer);
    std::vector<uint32_t> px;
    EXPECT_TRUE(core->Render().ReadPixels(x0, y0, w, h, px));
    core->Render().End();
    return px;
  };
  for (float timer : {0.95f, 0.7f, 0.45f, 0.3f, 0.1f}) {
    SCOPED_TRACE(timer);
    const std::vector<uint32_t> cells = title(timer);
    menu.SwapGlint(whole);
    const std::vector<uint32_t> quad = title(timer);
    menu.SwapGlint(whole);
    ASSERT_EQ(cells.size(), quad.size());
    ASSERT_FALSE(cells.empty());
    int worst = 0;
    for (size_t i = 0; i < cells.size(); ++i)
      for (int shift : {16, 8, 0})
        worst = std::max(worst, std::abs(static_cast<int>((cells[i] >> shift) & 255) -
                                         static_cast<int>((quad[i] >> shift) & 255)));
    EXPECT_LE(worst, 1) << "the largest step between the two";
  }
}

// The stretched pictures of the title scene whose edges differ (the two
// trees, the house, the fountain and the urn) carry a one-texel border
// from their opposite edges and are drawn inside it: sampled no nearer an
// edge than half a texel, the device clamps them (what a repeating picture
// showed there, on the rasteriser's fast path).
TEST_F(TitleMapGL, TheStretchedTitleSetIsDrawnInsideItsBorderSoItClamps) {
  for (const wchar_t* name : {L"S_derevoSleva", L"S_derevoSprava", L"S_dom", L"S_fontan", L"S_urnaSleva"}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
    rovovoz::CStaticObject3D tree(core->Get());
    ASSERT_EQ(tree.LoadModel(L"LHT60_MM.ZORM", name, 11, 0), 1);
    const zuzorev::CMesh::SPart* part = tree.GetMesh()->GetPart(0);
    ASSERT_TRUE(part && part->vertices && part->textures[0].Data());
    const zuzorev::STextureData& picture = *part->textures[0].Data();
    const auto* v = reinterpret_cast<const zuzorev::SVertex*>(part->vertices->Bytes());
    EXPECT_TRUE(zuzorev::gldevice::UvsWithinTexelCentres(v, static_cast<int>(part->vertices->GetVertexCount()),
                                                         picture.width, picture.height));
  }
}

class PlateProbe : public CMap {
 public:
  using CMap::CMap;
  void DrawSheet() { mMapBack->Render(); }
  void DrawPlate(const SMapLocation& l, const zormath::Vec3f& at) { RenderNamePlate(l, at, 1.0f); }
  bool Ready() const { return mMapBack && mNameBack && mAlphaLeft && mAlphaRight && mNameLeft && mNameRight; }
};

TEST_F(TitleMapGL, TheNamePlateIsCutToTheNamesWidthAndClosedByItsCaps) {
  PlateProbe map(core->Get(), nullptr);
  ASSERT_GE(map.Load(L"Data\\Interface\\Map.xml", 3), 0);
  ASSERT_TRUE(map.Ready());
  // A blank name: the plate shows without letters over it.
  SMapLocation place;
  place.Text = L"                ";
  auto* label = dynamic_cast<rovovoz::CGUILabel*>(map.GetChild(L"LLocation"));
  ASSERT_NE(label, nullptr);
  label->SetText(place.Text);
  const float h = static_cast<float>(label->GetTextWidth()) * 0.5f;
  ASSERT_GT(h, 10.0f);
  const zormath::Vec3f at(-150.0f, 30.0f, 90.0f);
  struct SProbe {
    const char* what;
    float dx;
    bool plate;
  } const probes[] = {
      {"middle", 0.0f, true},
      {"inside the right end", h - 4.0f, true},
      {"inside the left end", 4.0f - h, true},
      {"right cap", h + 6.0f, true},
      {"left cap", -h - 6.0f, true},
      {"right of the plate", h + 30.0f, false},
      {"left of the plate", -h - 30.0f, false},
  };
  auto frame = [&](bool plate) {
    BeginFrame();
    map.DrawSheet();
    if (plate) map.DrawPlate(place, at);
    std::vector<SRgb> px;
    for (const SProbe& p : probes) px.push_back(Pixel(core->Render(), 512.0f + at.x + p.dx, 384.0f - at.z));
    core->Render().End();
    return px;
  };
  const std::vector<SRgb> sheet = frame(false);
  const std::vector<SRgb> plated = frame(true);
  for (size_t i = 0; i < std::size(probes); ++i) {
    SCOPED_TRACE(probes[i].what);
    if (probes[i].plate) {
      EXPECT_LT(Sum(plated[i]), Sum(sheet[i]) - 150.0f) << "the dark plate";
    } else {
      EXPECT_NEAR(Sum(plated[i]), Sum(sheet[i]), 6.0f) << "the bare sheet";
    }
  }
}

// A player who typed a name at the first Play has chosen no mode (0), and
// that mode shows the bonus chapter's places too: the story's map must look
// the same then as in the story's own mode, whatever the lamp room shows.
// The bonus chapter's map draws its own lamp room.
TEST_F(TitleMapGL, WithNoModeChosenTheMapLooksAsTheStorysAndTheBonusMapShowsItsLampRoom) {
  menutest::TaskMap map(core->Get(), nullptr);
  ASSERT_GE(map.Load(L"Data\\Interface\\Map.xml", 3), 0);
  const PlayerRecord saved = gCurrentPlayer;
  paneltest::TestEpisod chapter;
  gCurrentPlayer.mMapLocations = {L"Back_1", L"Back_2", L"Back_4"};
  gCurrentPlayer.mLocationName = L"Back_4";
  // The map's sheet (600 x 440 round the screen's middle, 5 up).
  const int x0 = 212, y0 = 159, w = 600, h = 440;
  auto draw = [&](uint32_t mode) {
    gCurrentPlayer.mGameMode = mode;
    map.Open(&chapter);
    map.UpdateShowAnimation(1.0f);  // fully open
    BeginFrame();
    map.Render();
    std::vector<uint32_t> px;
    EXPECT_TRUE(core->Render().ReadPixels(x0, y0, w, h, px));
    core->Render().End();
    return px;
  };
  // The story's lamp room's place on the screen: its highlight's quad.
  rovovoz::CStaticObject3D highlight(core->Get());
  ASSERT_EQ(highlight.LoadModel(L"LHT60_map.ZORM", L"Back_4_ef2", 11, 0), 1);
  const zuzorev::CMesh::SPart* quad = highlight.GetMesh()->GetPart(0);
  ASSERT_TRUE(quad && quad->vertices);
  const auto* v = reinterpret_cast<const zuzorev::SVertex*>(quad->vertices->Bytes());
  float left = 1e9f, right = -1e9f, top = -1e9f, bottom = 1e9f;
  for (uint32_t i = 0; i < quad->vertices->GetVertexCount(); ++i) {
    left = std::min(left, v[i].x);
    right = std::max(right, v[i].x);
    top = std::max(top, v[i].z);
    bottom = std::min(bottom, v[i].z);
  }
  const int roomX = static_cast<int>(512.0f + left), roomY = static_cast<int>(384.0f - top);
  const int roomW = static_cast<int>(right - left), roomH = static_cast<int>(top - bottom);
  ASSERT_GT(roomW, 0);
  int inRoom = 0, outside = 0;
  for (const std::set<std::wstring>& tasks : {std::set<std::wstring>{}, std::set<std::wstring>{L"Back_4"}}) {
    SCOPED_TRACE(tasks.empty() ? "no task in the lamp room" : "a task in the lamp room");
    map.tasks = tasks;
    const std::vector<uint32_t> none = draw(0), story = draw(1), bonus = draw(2);
    ASSERT_EQ(none.size(), static_cast<size_t>(w) * h);
    ASSERT_EQ(story.size(), none.size());
    // Frame to frame the device may round a step or two apart (a still
    // picture kept from an earlier frame); anything drawn more is further.
    auto unlike = [](uint32_t a, uint32_t b) {
      for (int shift : {16, 8, 0})
        if (std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)) > 3) return true;
      return false;
    };
    int more = 0;
    for (size_t i = 0; i < none.size(); ++i) more += unlike(none[i], story[i]);
    EXPECT_EQ(more, 0) << "with no mode chosen the map shows more than the story's";
    inRoom = outside = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const size_t i = static_cast<size_t>(y) * w + x;
        if (!unlike(bonus[i], story[i])) continue;
        const bool there = x0 + x >= roomX && x0 + x < roomX + roomW && y0 + y >= roomY && y0 + y < roomY + roomH;
        ++(there ? inRoom : outside);
      }
    EXPECT_GT(inRoom, roomW * roomH / 3) << "the bonus map draws its own lamp room there";
    EXPECT_GT(outside, w * h / 4) << "the bonus map's sheet is its own";
  }
  gCurrentPlayer = saved;
}

// The options' tick box: clear, a light box; ticked, a dark tick across
// its middle (where the form lays the box out, 28 x 28; the tick crosses
// its middle).
TEST_F(TitleMapGL, AnOptionsTickBoxReadsTickedOrClear) {
  rovovoz::CGUIForm options(core->Get(), nullptr);
  ASSERT_GE(options.Load(L"Data\\Interface\\OptionsMenu.xml", 3), 0);
  auto* box = dynamic_cast<rovovoz::CGUICheckBox*>(options.GetChild(L"CheckCursor"));
  ASSERT_NE(box, nullptr);
  zuzorev::SRect place;
  box->GetBoxRect(place);
  ASSERT_EQ(place.right - place.left, 28);
  ASSERT_EQ(place.bottom - place.top, 28);
  const float x = static_cast<float>(place.left + place.right) / 2.0f;
  const float y = static_cast<float>(place.top + place.bottom) / 2.0f;
  auto middle = [&](int check) {
    box->SetCheck(check);
    BeginFrame();
    options.Render();
    const SRgb c = Pixel(core->Render(), x, y);
    core->Render().End();
    return c;
  };
  EXPECT_GT(Sum(middle(0)), 600.0f) << "a clear box is light inside";
  EXPECT_LT(Sum(middle(1)), 300.0f) << "a ticked box shows its dark tick";
}

}  // namespace
