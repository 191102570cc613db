// The win notice over the title, read back in pixels: it darkens the menus
// under it, whose buttons wait for its OK, as the exit question does; once
// it is put away the play menu stands over the title with no lit window of
// the house sticking out beside its edges. The replay also keeps a picture
// of the notice by its "shot" line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "PlayGLSupport.h"
#include "support/TestSupport.h"

namespace {

using playgl::kHeight;
using playgl::kWidth;

// How many pixels have the house's lit-window yellow (250, 210, 120, dimmed
// or not: red well above blue, green between).
int WindowYellowPixels(const std::vector<uint32_t>& pixels) {
  int count = 0;
  for (uint32_t p : pixels) {
    const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
    if (r > 90 && r > b + 60 && g > b + 30) ++count;
  }
  return count;
}

TEST(PlayGLWinNotice, ItDarkensTheMenusUnderItAndNoWindowOfTheHouseFramesThePlayMenu) {
  const std::filesystem::path replay = testsupport::FixturesDir() / "playgl" / "win-notice.replay";
  const std::map<std::string, size_t> looks = {
      {"notice", playgl::StepFrame(replay, "the win notice is put away") - 1},
      {"menu", playgl::StepFrame(replay, "the play menu is looked at") + 2},
  };
  for (const auto& [name, at] : looks) ASSERT_GT(at, 20u) << "the replay has the step of " << name;
  std::map<std::string, std::vector<uint32_t>> frames;
  storytest::StoryDriver driver(zuzorev::EDeviceKind::GL);
  ASSERT_TRUE(storytest::SeedFinishedPlayer(driver, L"Mira", 1));
  // The replay's "shot win-notice" line writes its own picture into the
  // folder LHT_SHOTS names (the suite's shots, when kept, go elsewhere).
  const char* keptShots = std::getenv("LHT_SHOTS");
  const std::string shotsWere = keptShots ? keptShots : "";
  const std::filesystem::path replayShots = driver.User().Path() / "replay-shots";
  ::setenv("LHT_SHOTS", replayShots.string().c_str(), 1);
  const std::string failure = playgl::PlayAndKeepFrames(driver, replay, looks, frames, "");
  if (shotsWere.empty())
    ::unsetenv("LHT_SHOTS");
  else
    ::setenv("LHT_SHOTS", shotsWere.c_str(), 1);
  ASSERT_TRUE(failure.empty()) << failure;
  for (const auto& [name, pixels] : frames) playgl::SaveShot("win-" + name, pixels, kWidth, kHeight);
  const auto& notice = playgl::Kept(frames, "notice");
  const auto& menu = playgl::Kept(frames, "menu");
  ASSERT_EQ(notice.size(), static_cast<size_t>(kWidth) * kHeight);
  ASSERT_EQ(menu.size(), notice.size());

  // The title's "Change player" button, below both boxes: dimmed while the
  // notice waits, full bright again under the play menu.
  const playgl::SRect change{392, 540, 240, 44};
  const double dimmed = playgl::Brightness(playgl::Crop(notice, change));
  const double bright = playgl::Brightness(playgl::Crop(menu, change));
  EXPECT_LT(dimmed, 0.6 * bright) << "the buttons under the notice are dimmed (" << dimmed << " against " << bright
                                  << ")";
  // The strips just outside the play menu's window (x 262..762, y 215..534).
  for (const playgl::SRect& side : {playgl::SRect{252, 215, 10, 320}, playgl::SRect{762, 215, 10, 320}}) {
    SCOPED_TRACE(testing::Message() << "beside the play menu at x " << side.x);
    EXPECT_EQ(WindowYellowPixels(playgl::Crop(menu, side)), 0) << "a lit window of the house shows at the box's edge";
  }
  // The replay's picture: the whole window, the notice standing as it does
  // a few turns later.
  const std::vector<uint32_t> picture = playgl::ReadPicture(replayShots / "win-notice.png");
  ASSERT_EQ(picture.size(), notice.size()) << "the replay's shot line wrote the frame";
  const playgl::SRect window{262, 207, 500, 263};
  EXPECT_EQ(playgl::DifferentPixels(playgl::Crop(picture, window), playgl::Crop(notice, window)), 0)
      << "the shot holds the frame drawn";
  storytest::ExpectNoErrorLogged(driver, "the win notice's play");
}

}  // namespace
