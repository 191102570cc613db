// The desk's lesson asked again on the GL device: a new player shuts the
// desk's close-up with the knife still in it, and the hall's lesson asks
// for the desk once more. Its arrow is measured as every lesson's is, on
// the story's short play of that (story-desk-shut.replay).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LessonArrows.h"
#include "PlayGLSupport.h"
#include "StoryDriver.h"
#include "support/TestSupport.h"

namespace {

class DeskShutLessonPlay : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sDriver = std::make_unique<storytest::StoryDriver>(zuzorev::EDeviceKind::GL);
    storytest::gExtraProbe = [] { lessonarrows::LookAtLessons(sLooks); };
    sPlayed = sDriver->Play(testsupport::FixturesDir() / "story" / "story-desk-shut.replay", sReason);
    storytest::gExtraProbe = nullptr;
  }
  static void TearDownTestSuite() {
    sDriver.reset();
    sLooks.clear();
  }
  void SetUp() override { ASSERT_TRUE(sPlayed) << sReason; }

  static inline std::unique_ptr<storytest::StoryDriver> sDriver;
  static inline std::vector<lessonarrows::SLessonLook> sLooks;
  static inline bool sPlayed = false;
  static inline std::string sReason;
};

TEST_F(DeskShutLessonPlay, TheDeskAskedForAgainIsMarkedByItsLessonsArrow) {
  lessonarrows::ExpectLessonArrows("DeskShutLessonPlay", sLooks);
}

}  // namespace
