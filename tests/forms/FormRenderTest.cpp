// Drawing forms: what the headless device records, and the pixels the GL
// device shows (SDL's offscreen driver on Mesa): fills in their boxes, the
// pointer-over look, a label's text where the label stands, one character
// of a text, and the same draws on both devices.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "Engine/rovovoz/GUICheckBox.h"
#include "Engine/rovovoz/GUIForm.h"
#include "Engine/rovovoz/GUILabel.h"
#include "forms/FormsTestSupport.h"

namespace {

using rovovoz::CGUIForm;

// Draws the form as one frame: the target is cleared and a frame begun before Render, and the
// draws recorded for that frame are returned. The GL tests ignore the list and read pixels
// instead.
std::vector<zuzorev::SDrawRecord> DrawOnce(formstest::Core& core, CGUIForm& form) {
  zuzorev::CRenderSystem& render = core.Render();
  render.SetZEnable(0);
  render.Clear();
  render.Begin();
  form.Render();
  return render.GetFrameDraws();
}

// True when any recorded draw carries exactly this text. A draw of part of it, such as one letter
// from RenderChar, does not match.
bool HasText(const std::vector<zuzorev::SDrawRecord>& draws, const std::wstring& text) {
  return std::any_of(draws.begin(), draws.end(), [&](const auto& d) { return d.text == text; });
}

TEST(FormRenderHeadless, DrawsVisibleWidgetsWithTheirTextsAndSkipsHiddenOnes) {
  formstest::Core core;
  ASSERT_TRUE(core.Ok());
  CGUIForm form(core.Get(), nullptr);
  ASSERT_GT(form.Load(L"TestForm.xml", 3), 0);
  auto draws = DrawOnce(core, form);
  EXPECT_TRUE(HasText(draws, L"Keeper's log"));
  EXPECT_TRUE(HasText(draws, L"OK"));
  EXPECT_TRUE(HasText(draws, L"Cancel"));

  // Only the title is hidden, so the check is that its text alone leaves the frame.
  form.GetChild(L"Title")->SetVisible(0);
  draws = DrawOnce(core, form);
  EXPECT_FALSE(HasText(draws, L"Keeper's log"));
  // RenderAlways draws a hidden label; RenderChar only its one letter.
  auto* title = dynamic_cast<rovovoz::CGUILabel*>(form.GetChild(L"Title"));
  // Begin is called without Clear or a form Render, so the record holds just the two label calls
  // below. That gives two draws: the whole text, then the character at index 2 of "Keeper's log"
  // (K is 0, e is 1, e is 2).
  core.Render().Begin();
  title->RenderAlways();
  title->RenderChar(2);
  title->RenderChar(99);  // past the end: nothing
  draws = core.Render().GetFrameDraws();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].text, L"Keeper's log");
  EXPECT_EQ(draws[1].text, L"e");

  // Hiding the form alone empties the frame, though each child keeps its own visibility, so the
  // form's flag covers its children.
  form.SetVisible(0);
  EXPECT_TRUE(DrawOnce(core, form).empty());
}

TEST(FormRenderHeadless, LabelMeasuresAndSetsItsText) {
  formstest::Core core;
  ASSERT_TRUE(core.Ok());
  CGUIForm form(core.Get(), nullptr);
  ASSERT_GT(form.Load(L"TestForm.xml", 3), 0);
  auto* title = dynamic_cast<rovovoz::CGUILabel*>(form.GetChild(L"Title"));
  ASSERT_NE(title, nullptr);
  // SetInt writes the number as decimal text. The width of "35" is then compared with "3535",
  // which should measure about twice as wide, within 2 pixels.
  title->SetInt(35);
  EXPECT_EQ(title->GetText(), L"35");
  const int two = title->GetTextWidth();
  title->SetText(L"3535");
  EXPECT_GT(two, 0);
  EXPECT_NEAR(title->GetTextWidth(), 2 * two, 2);
  EXPECT_GT(title->GetTextHeight(), 20);
  // The colour reads back unchanged, alpha byte included.
  title->SetColor(0xFF800000u);
  EXPECT_EQ(title->GetColor(), 0xFF800000u);
}

// ---- GL -------------------------------------------------------------------

class FormRenderGL : public ::testing::Test {
 protected:
  // Each GL test builds its own core on the GL device. Where no context can be made, the test is
  // skipped, not failed.
  void SetUp() override {
    core = std::make_unique<formstest::Core>(zuzorev::EDeviceKind::GL);
    if (!core->Ok()) GTEST_SKIP() << "no OpenGL context through SDL's offscreen driver (needs libegl-mesa0)";
  }
  // Reads the pixel at the centre of cell (x, y), hence the 0.5 offsets. It drops the alpha byte
  // so the tests compare plain 0xRRGGBB values, and a failed read fails the test.
  uint32_t Pixel(int x, int y) {
    uint32_t argb = 0;
    EXPECT_TRUE(core->Render().ReadVirtualPixel(x + 0.5f, y + 0.5f, argb));
    return argb & 0xFFFFFFu;
  }
  std::unique_ptr<formstest::Core> core;
};

TEST_F(FormRenderGL, FillsStandInTheirBoxesAndFollowThePointer) {
  CGUIForm drawn(core->Get(), nullptr);
  ASSERT_GT(drawn.Load(L"TestForm.xml", 3), 0);
  DrawOnce(*core, drawn);
  const struct {
    int x, y;
    uint32_t rgb;
    const char* what;
  } cases[] = {
      {210, 300, 0x202040u, "background"}, {255, 535, 0x406040u, "OK button"},
      {305, 205, 0x101010u, "edit box"},    {100, 100, 0x000000u, "outside the form"},
  };
  // One point inside each of three widgets' boxes and one outside the form, where the cleared
  // target stays black.
  for (const auto& c : cases) EXPECT_EQ(Pixel(c.x, c.y), c.rgb) << c.what;

  // The pointer moves onto the OK button and one frame runs, so the form sees it before the
  // redraw.
  core->MoveTo(310, 550);
  core->Frame(drawn);
  DrawOnce(*core, drawn);
  EXPECT_EQ(Pixel(255, 535), 0x60A060u) << "pointer over: the over look";
}

TEST_F(FormRenderGL, LabelTextShowsInItsColourCentredInItsBox) {
  CGUIForm drawn(core->Get(), nullptr);
  ASSERT_GT(drawn.Load(L"TestForm.xml", 3), 0);
  auto* title = dynamic_cast<rovovoz::CGUILabel*>(drawn.GetChild(L"Title"));
  DrawOnce(*core, drawn);
  // The title's box: x 300..700, y 110..150; text 0xFFE080 on 0x202040.
  int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN, count = 0;
  // Scans a 10-pixel margin around the title's box for text pixels. The threshold keeps 0xFFE080
  // (r 255, g 224, b 128) and rejects the background 0x202040 (r 32, g 32, b 64).
  for (int y = 100; y < 160; ++y)
    for (int x = 290; x < 710; ++x) {
      const uint32_t p = Pixel(x, y);
      const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      if (r < 200 || g < 160 || b > 170) continue;
      ++count;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  // More than 100 matches shows that text was drawn before the bounds are trusted.
  ASSERT_GT(count, 100) << "no text pixels";
  // The box x 300..700 and y 110..150 centres at (500, 130), and the lit width should equal
  // GetTextWidth within 6 pixels.
  EXPECT_NEAR((left + right) / 2.0, 500.0, 4.0);
  EXPECT_NEAR((top + bottom) / 2.0, 130.0, 6.0);
  EXPECT_NEAR(right - left + 1, title->GetTextWidth(), 6.0);
  EXPECT_EQ(Pixel(320, 130), 0x202040u) << "left of the centred text: background";
}

TEST_F(FormRenderGL, ACheckBoxOfPlainColoursIsAnOutlinedSquareWithTheTickInside) {
  CGUIForm drawn(core->Get(), nullptr);
  ASSERT_GT(drawn.Load(L"TestForm.xml", 3), 0);
  auto* check = dynamic_cast<rovovoz::CGUICheckBox*>(drawn.GetChild(L"CheckFull"));
  ASSERT_NE(check, nullptr);
  // The box: x 220..252, y 480..512; clear 0x808080, ticked 0x40C040, the
  // outline in the text colour; across its middle row, left to right.
  constexpr uint32_t kClear = 0x808080u, kTicked = 0x40C040u;
  // The same pixels are checked clear and then ticked; only the middle one may change between the
  // two.
  for (const int ticked : {0, 1}) {
    SCOPED_TRACE(ticked ? "ticked" : "clear");
    check->SetCheck(ticked);
    DrawOnce(*core, drawn);
    // x 221 lies just inside the left edge at 220, and y 496 is the middle row of 480..512, so the
    // pixel falls on the outline.
    const uint32_t edge = Pixel(221, 496);
    EXPECT_NE(edge, kClear) << "the square has an outline";
    EXPECT_NE(edge, kTicked);
    EXPECT_EQ(Pixel(251, 496), edge) << "on both sides";
    EXPECT_EQ(Pixel(236, 481), edge) << "and at the top";
    EXPECT_EQ(Pixel(224, 496), kClear) << "inside the outline: the clear colour";
    EXPECT_EQ(Pixel(236, 496), ticked ? kTicked : kClear) << "the middle: the tick when ticked";
  }
}

// The same form file on a GL core and a headless core must give draw lists of equal length. Their
// text, vertex count and world matrix must match entry by entry.
TEST_F(FormRenderGL, BothDevicesIssueTheSameDraws) {
  core->Render().SetDrawRecording(true);  // kept by the headless device alone unless asked
  CGUIForm gl(core->Get(), nullptr);
  ASSERT_GT(gl.Load(L"TestForm.xml", 3), 0);
  const auto glDraws = DrawOnce(*core, gl);
  formstest::Core headless;
  ASSERT_TRUE(headless.Ok());
  CGUIForm hl(headless.Get(), nullptr);
  ASSERT_GT(hl.Load(L"TestForm.xml", 3), 0);
  const auto hlDraws = DrawOnce(headless, hl);
  ASSERT_EQ(glDraws.size(), hlDraws.size());
  for (size_t i = 0; i < glDraws.size(); ++i) {
    EXPECT_EQ(glDraws[i].text, hlDraws[i].text) << i;
    EXPECT_EQ(glDraws[i].vertexCount, hlDraws[i].vertexCount) << i;
    EXPECT_EQ(glDraws[i].world, hlDraws[i].world) << i;
  }
}

}  // namespace
