// The real game on the GL device in a virtual X server: the logo clicked
// away, the main menu over its title scene.
#include <gtest/gtest.h>

#include "Engine/zuzorev/DeviceSkipUnchanged.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "GameState.h"
#include "PlayGLSupport.h"
#include "support/TestSupport.h"

namespace {

TEST(PlayGL, TheMainMenuStandsOverAMovingTitleSceneWithNoErrorLogged) {
  storytest::StoryDriver driver(zuzorev::EDeviceKind::GL);
  // The whole window, 1 s apart, once the menu has flown in.
  const size_t first = 300, second = 320;
  playgl::FrameGrabber grabber({0, 0, 1024, 768}, {first, second});
  std::string reason;
  ASSERT_TRUE(driver.Play(testsupport::FixturesDir() / "playgl" / "title.replay", reason)) << reason;
  ASSERT_GT(driver.Turns().size(), second);
  EXPECT_EQ(driver.Turns()[first].state, kStateMainMenu);
  const std::vector<uint32_t>* a = grabber.At(first);
  const std::vector<uint32_t>* b = grabber.At(second);
  ASSERT_TRUE(a && b) << "the frames were read back";
  playgl::SaveShot("main-menu", *a, 1024, 768);
  EXPECT_GT(playgl::ColourCount(*a), 50) << "the title scene is drawn, not a plain fill";
  EXPECT_GT(playgl::DifferentPixels(*a, *b), 200) << "rain, windows and branches move in a second";
  const std::vector<std::string> errors = storytest::ErrorLines(driver);
  EXPECT_TRUE(errors.empty()) << "the start logged errors, the first: " << (errors.empty() ? "" : errors.front());
}

// The menu at rest drawn from the still layer's picture, whose draws (the
// house, the trees, the fountain) lie above windows that light up and go
// dark and under rain that moves: each frame must read back exactly as the
// same frame drawn whole in its own order.
TEST(PlayGL, TheMainMenuFromItsStillPictureGivesThePixelsOfTheFrameDrawnWhole) {
  storytest::StoryDriver driver(zuzorev::EDeviceKind::GL);
  constexpr size_t kFrom = 250, kTo = 340;
  int compared = 0, differing = 0;
  size_t most = 0, aboveMoving = 0;
  std::string first;
  storytest::gFrameProbe = [&](zuzorev::CRenderSystem& render, size_t turn) {
    auto* skip = dynamic_cast<zuzorev::CSkipUnchangedDevice*>(render.GetDevice());
    if (turn < kFrom || turn > kTo || !skip) return;
    std::vector<uint32_t> still, whole;
    if (!render.ReadPixels(0, 0, 1024, 768, still)) return;
    const std::vector<size_t>& at = skip->Layer().UsedAt();
    if (skip->Layer().Uses() > 0 && !at.empty()) {
      most = std::max(most, at.size());
      if (at.back() + 1 > at.size()) ++aboveMoving;  // a command below the picture's last is not in it
    }
    const zuzorev::SFrame& frame = skip->FrameBeingMade();
    for (size_t i = 0, run = 1; i < frame.commands.size(); i += run) {
      run = frame.AddedRun(i, frame.commands.size());
      frame.SendRun(i, run, skip->Drawing());
    }
    if (!skip->Drawing().ReadPixels(0, 0, 1024, 768, whole)) return;
    ++compared;
    const int d = playgl::DifferentPixels(still, whole, 0);
    if (d > 0 && differing++ == 0) first = "turn " + std::to_string(turn) + ": " + std::to_string(d) + " pixels";
  };
  std::string reason;
  const bool played = driver.Play(testsupport::FixturesDir() / "playgl" / "title.replay", reason);
  storytest::gFrameProbe = nullptr;
  ASSERT_TRUE(played) << reason;
  EXPECT_EQ(compared, static_cast<int>(kTo - kFrom + 1));
  EXPECT_EQ(differing, 0) << "frames read back apart from the frame drawn whole, the first " << first;
  EXPECT_GE(most, 8u) << "the picture stands for the house, trees, branches, urn and fountain";
  EXPECT_GT(aboveMoving, 0u) << "still draws above the changing windows join the picture";
}

}  // namespace
