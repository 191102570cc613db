// The real game full screen on a 1280 x 1024 (5:4) display, read back in
// pixels: the virtual screen stands letterboxed in the middle (1280 x 960,
// 32 pixels down), and the intro cut-scene's picture, drawn through the
// scene's camera, lies in it between its own black bars exactly where the
// overlay's 2D bars leave room for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayGLSupport.h"
#include "support/TestSupport.h"

namespace {

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;

// The rows of one column of a frame that are dark (the bars) or lit (the
// picture), as runs from top to bottom: "d0-31 l152-871 ..." .
std::string ColumnRuns(const std::vector<uint32_t>& frame, int x) {
  std::string runs;
  char kind = 0;
  int from = 0;
  for (int y = 0; y <= kScreenHeight; ++y) {
    char now = 0;
    if (y < kScreenHeight) {
      const uint32_t p = frame[static_cast<size_t>(y) * kScreenWidth + x];
      const int sum = static_cast<int>((p >> 16 & 255) + (p >> 8 & 255) + (p & 255));
      now = sum < 24 ? 'd' : 'l';
    }
    if (now == kind) continue;
    if (kind) runs += (runs.empty() ? "" : " ") + std::string(1, kind) + std::to_string(from) + "-" + std::to_string(y - 1);
    kind = now;
    from = y;
  }
  return runs;
}

TEST(PlayGL, FullScreenAt1280x1024TheIntroPictureStandsInTheLetterboxBetweenItsBars) {
  const std::filesystem::path replay = testsupport::FixturesDir() / "playgl" / "full-screen-intro.replay";
  const size_t look = playgl::StepFrame(replay, "the intro is looked at");
  ASSERT_GT(look, 200u) << "the replay has the step of the look";
  storytest::StoryDriver driver(zuzorev::EDeviceKind::GL);
  driver.SetDisplay(kScreenWidth, kScreenHeight, true);
  playgl::FrameGrabber grabber({0, 0, kScreenWidth, kScreenHeight}, {look});
  std::string reason;
  ASSERT_TRUE(driver.Play(replay, reason)) << reason;
  ASSERT_GT(driver.Turns().size(), look);
  EXPECT_TRUE(driver.Turns()[look].rolik) << "the intro cut-scene plays";
  const std::vector<uint32_t>* frame = grabber.At(look);
  ASSERT_TRUE(frame) << "the whole 1280 x 1024 window was read back: it went full screen on the display";
  playgl::SaveShot("full-screen-intro", *frame, kScreenWidth, kScreenHeight);
  // The clip is 1024 x 576 in the 1024 x 768 virtual screen: 96 virtual
  // rows of bar above and below it, 120 window rows at this scale.
  // Columns at both edges, clear of the subtitle and the skip button.
  for (int x : {4, 40, kScreenWidth - 5})
    EXPECT_EQ(ColumnRuns(*frame, x), "d0-151 l152-871 d872-1023") << "column " << x;
  const std::vector<std::string> errors = storytest::ErrorLines(driver);
  EXPECT_TRUE(errors.empty()) << "the start logged errors, the first: " << (errors.empty() ? "" : errors.front());
}

}  // namespace
