// A new casual player's hall on the GL device: the tutorial's lessons, one
// at a time. The desk's lesson comes first and the key's click is refused
// while it waits; the desk opened, the knife found and the close-up shut,
// the hint button's lesson waits and refuses the key again; the button
// pressed, the hall plays freely and the door leads on. Each lesson's window
// is read back where it stands. (A player with the lessons off plays the
// hall freely in the hall play.)
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/zuzorev/RenderSystem.h"
#include "PlayGLSupport.h"
#include "support/TestSupport.h"

namespace {

using playgl::SRect;

using playgl::kHeight;
using playgl::kWidth;

std::filesystem::path Replay() { return testsupport::FixturesDir() / "playgl" / "tutorial.replay"; }

size_t TutorialStep(const std::string& what) { return playgl::ExpectedStepFrame(Replay(), what); }

bool HasFound(const storytest::STurn& t, const wchar_t* name) {
  return std::find(t.found.begin(), t.found.end(), name) != t.found.end();
}

class TutorialPlay : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sLooks = {
        {"desk lesson", TutorialStep("the desk's lesson is looked at") + 10},
        {"hint lesson", TutorialStep("the hint button's lesson is looked at") + 10},
        {"no lesson", TutorialStep("the hall without a lesson is looked at") + 10},
        {"knife window", TutorialStep("the knife's window is put away") - 1},
    };
    sDriver = std::make_unique<storytest::StoryDriver>(zuzorev::EDeviceKind::GL);
    storytest::gExtraProbe = [] { sLessons.Look(); };
    storytest::gFrameProbe = [](zuzorev::CRenderSystem& render, size_t turn) {
      for (const auto& [name, at] : sLooks)
        if (at == turn) render.ReadPixels(0, 0, kWidth, kHeight, sFrames[name]);
    };
    sPlayed = sDriver->Play(Replay(), sReason);
    storytest::gExtraProbe = nullptr;
    storytest::gFrameProbe = nullptr;
    for (const auto& [name, pixels] : sFrames) playgl::SaveShot("tutorial-" + name, pixels, kWidth, kHeight);
  }
  static void TearDownTestSuite() {
    sDriver.reset();
    sFrames.clear();
  }
  void SetUp() override { ASSERT_TRUE(sPlayed) << sReason; }

  static const std::vector<uint32_t>& Frame(const std::string& name) { return playgl::Kept(sFrames, name); }

  // The first turn at which `done` holds, or the number of turns.
  template <class Done>
  static size_t FirstTurn(Done done) {
    const std::vector<storytest::STurn>& turns = sDriver->Turns();
    return static_cast<size_t>(std::find_if(turns.begin(), turns.end(), done) - turns.begin());
  }

  static inline std::unique_ptr<storytest::StoryDriver> sDriver;
  static inline storytest::SLessonTrail sLessons;
  static inline std::map<std::string, size_t> sLooks;
  static inline std::map<std::string, std::vector<uint32_t>> sFrames;
  static inline bool sPlayed = false;
  static inline std::string sReason;
};

TEST_F(TutorialPlay, EachLessonWaitsForItsOwnClickAndRefusesTheKey) {
  EXPECT_EQ(sLessons.trail, "HintPosilka shown, closed, HintHint shown, closed") << "the lessons, one by one";
  const size_t keyFound = FirstTurn([](const storytest::STurn& t) { return HasFound(t, L"find_Key"); });
  EXPECT_GT(keyFound, TutorialStep("the hint button is pressed as its lesson asks"))
      << "the key's clicks while a lesson waited were refused";
  EXPECT_LT(keyFound, sDriver->Turns().size()) << "once the lessons were answered the key was found";
  const size_t library =
      FirstTurn([](const storytest::STurn& t) { return storytest::InScene(t, L"Back_2.xml"); });
  EXPECT_LT(library, sDriver->Turns().size()) << "the lit lantern's door led to the library";
  playgl::ExpectNoErrorLogged(*sDriver);
}

TEST_F(TutorialPlay, EachLessonsWindowIsDrawnOverTheHall) {
  struct SCase {
    const char* look;
    SRect box;  // where its window stands
  } const cases[] = {
      {"desk lesson", {560, 160, 300, 150}},
      {"hint lesson", {670, 470, 300, 160}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.look);
    const std::vector<uint32_t> lesson = playgl::Crop(Frame(c.look), c.box);
    const std::vector<uint32_t> hall = playgl::Crop(Frame("no lesson"), c.box);
    ASSERT_FALSE(lesson.empty());
    EXPECT_GT(playgl::DifferentPixels(lesson, hall), c.box.width * c.box.height / 2) << "its window is drawn";
  }
}

// The found-item window over the desk's close-up is opaque: beside its
// title, where the typewriter's keys lie under it, only its own fill
// (0xFF302018; it stands 100 above its layout, x 332..692 from y 214).
TEST_F(TutorialPlay, TheFoundWindowHidesTheCloseUpUnderIt) {
  const std::vector<uint32_t> ground = playgl::Crop(Frame("knife window"), {336, 222, 64, 36});
  ASSERT_FALSE(ground.empty());
  const std::vector<uint32_t> fill(ground.size(), 0xFF302018u);
  EXPECT_EQ(playgl::DifferentPixels(ground, fill, 2), 0) << "the close-up shows through the found-item window";
}

}  // namespace
