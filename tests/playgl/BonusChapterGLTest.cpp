// The bonus chapter on the GL device, read back in pixels: the lamp room on
// a last night with the old keeper, his dialog drawn in the panel's dialog
// mode, the ghost light caught in the morph effect's glow, and the diary
// button lit for the chapter's new page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Engine/zuzorev/RenderSystem.h"
#include "Interface/GamePanel.h"
#include "PlayGLSupport.h"
#include "support/TestSupport.h"

namespace {

using playgl::kHeight;
using playgl::kWidth;

// A pixel's relative luminance (sRGB), 0 .. 1.
double BonusLuminance(uint32_t argb) {
  double sum = 0.0;
  const double weights[3] = {0.2126, 0.7152, 0.0722};
  for (int i = 0; i < 3; ++i) {
    const double c = ((argb >> (16 - 8 * i)) & 255) / 255.0;
    sum += weights[i] * (c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
  }
  return sum;
}

// The contrast of a caption against its ground in a patch of both: the
// ground is the patch's middle luminance, the caption the far end (the
// darkest or the lightest fiftieth) that stands further from it.
double CaptionContrast(const std::vector<uint32_t>& patch) {
  std::vector<double> l;
  for (uint32_t p : patch) l.push_back(BonusLuminance(p));
  if (l.empty()) return 0.0;
  std::sort(l.begin(), l.end());
  const double ground = l[l.size() / 2], dark = l[l.size() / 50], light = l[l.size() - 1 - l.size() / 50];
  const auto ratio = [](double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); };
  return std::max(ratio(ground, dark), ratio(ground, light));
}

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
  // The diary button while the chapter's new page is announced (the lit
  // button and its halo stand from 0.5 s into the 5 s effect to 0.5 s
  // before its end): inside the button (GamePanel.xml's BDnevnikClose,
  // x 22 .. 122, y 686 .. 718), within the halo's rim.
  const playgl::SRect caption{29, 693, 86, 18};
  std::vector<uint32_t> lit;
  const auto diaryLit = [&](zuzorev::CRenderSystem& render, size_t) {
    const float timer = gGamePanel ? gGamePanel->GetDnevnikTimer() : 0.0f;
    if (lit.empty() && timer > 1.5f && timer < 3.5f)
      render.ReadPixels(caption.x, caption.y, caption.width, caption.height, lit);
  };
  const std::string failure = playgl::PlayAndKeepFrames(driver, replay, looks, frames, "bonus", diaryLit);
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
  // Lit, the diary button's caption stands out of its glowing ground as
  // plainly as a caption should (a contrast of 4.5 at least).
  ASSERT_EQ(lit.size(), static_cast<size_t>(caption.width) * caption.height) << "the diary button was lit";
  EXPECT_GE(CaptionContrast(lit), 4.5) << "the lit diary button's caption against its ground";
  const std::vector<std::string> errors = storytest::ErrorLines(driver);
  EXPECT_TRUE(errors.empty()) << "the bonus chapter logged errors, the first: " << (errors.empty() ? "" : errors.front());
}

}  // namespace
