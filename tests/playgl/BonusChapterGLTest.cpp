// The bonus chapter on the GL device, read back in pixels: the lamp room on
// a last night with the old keeper, his dialog drawn in the panel's dialog
// mode, and the ghost light caught in the morph effect's glow.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "PlayGLSupport.h"
#include "support/TestSupport.h"

namespace {

using playgl::kHeight;
using playgl::kWidth;

TEST(PlayGLBonusChapter, TheKeeperTalksInTheDialogModeAndTheCaughtGhostGlows) {
  const std::filesystem::path replay = testsupport::FixturesDir() / "playgl" / "bonus.replay";
  const std::map<std::string, size_t> looks = {
      {"play-menu", playgl::StepFrame(replay, "the bonus chapter is chosen in the play menu") - 1},
      {"keeper", playgl::StepFrame(replay, "the keeper is asked to talk") - 1},
      {"dialog", playgl::StepFrame(replay, "the keeper's first line is looked at") + 10},
      {"ghost", playgl::StepFrame(replay, "the ghost light is caught") - 1},
      {"morph", playgl::StepFrame(replay, "the morph is looked at")},
  };
  for (const auto& [name, at] : looks) ASSERT_GT(at, 20u) << "the replay has the step of " << name;
  std::map<std::string, std::vector<uint32_t>> frames;
  storytest::StoryDriver driver(zuzorev::EDeviceKind::GL);
  ASSERT_TRUE(storytest::SeedFinishedPlayer(driver, L"Mira"));
  const std::string failure = playgl::PlayAndKeepFrames(driver, replay, looks, frames, "bonus");
  ASSERT_TRUE(failure.empty()) << failure;
  const auto& keeper = playgl::Kept(frames, "keeper");
  const auto& dialog = playgl::Kept(frames, "dialog");
  const auto& ghost = playgl::Kept(frames, "ghost");
  const auto& morph = playgl::Kept(frames, "morph");
  ASSERT_EQ(keeper.size(), static_cast<size_t>(kWidth) * kHeight);
  ASSERT_EQ(dialog.size(), keeper.size());
  ASSERT_EQ(ghost.size(), keeper.size());
  ASSERT_EQ(morph.size(), keeper.size());

  // The play menu of a player who finished the story: between the bonus
  // chapter's gold-framed button (y 296..352) with its line under it (to
  // 376) and the story's button (382..430), and between that and Back
  // (476..516, from x 412), only the window's own colour, no stray bar
  // (left of the pointer).
  const auto& menu = playgl::Kept(frames, "play-menu");
  ASSERT_EQ(menu.size(), keeper.size());
  for (const playgl::SRect& gap : {playgl::SRect{312, 377, 190, 4}, playgl::SRect{312, 432, 96, 42}}) {
    SCOPED_TRACE(testing::Message() << "the gap at y " << gap.y);
    EXPECT_EQ(playgl::ColourCount(playgl::Crop(menu, gap)), 1) << "something is drawn between the play menu's buttons";
  }

  // The keeper stands in the lamp room.
  const playgl::SRect man = playgl::MeshRect("Back_4.zorm", {"S_Keeper"});
  ASSERT_GT(man.width, 0);
  EXPECT_GE(playgl::ColourCount(playgl::Crop(keeper, man)), 6) << "the keeper is drawn";
  EXPECT_LT(playgl::DifferentPixels(playgl::Crop(keeper, man), playgl::Crop(dialog, man)), man.width * man.height / 10)
      << "the keeper stays while he talks";
  // While he talks the panel's strip gives way to the dialog's bar with his
  // line and the skip button.
  const playgl::SRect bar{112, 700, 800, 68};
  EXPECT_GT(playgl::DifferentPixels(playgl::Crop(keeper, bar), playgl::Crop(dialog, bar)), bar.width * bar.height / 20)
      << "the dialog's bar and line are drawn over the panel's place";
  // The mark over his head shows while he speaks.
  const playgl::SRect mark = playgl::MeshRect("Back_4.zorm", {"S_KeeperTalk"});
  ASSERT_GT(mark.width, 0);
  EXPECT_GT(playgl::DifferentPixels(playgl::Crop(keeper, mark), playgl::Crop(dialog, mark)), mark.width * mark.height / 4)
      << "the talking mark shows while the keeper speaks";
  // Caught, the ghost light glows in the morph effect's blue.
  const playgl::SRect light = playgl::MeshRect("Back_4.zorm", {"S_Ghost"}, 40);
  ASSERT_GT(light.width, 0);
  EXPECT_GT(playgl::DifferentPixels(playgl::Crop(ghost, light), playgl::Crop(morph, light)),
            light.width * light.height / 10)
      << "the morph effect is drawn where the ghost was caught";
  const std::vector<std::string> errors = storytest::ErrorLines(driver);
  EXPECT_TRUE(errors.empty()) << "the bonus chapter logged errors, the first: " << (errors.empty() ? "" : errors.front());
}

}  // namespace
