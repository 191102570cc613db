// The lessons of the rooms off the road on the GL device: one play of the
// game, in which a new casual player answers the hall's lessons, then goes
// by the developer's words (F1, with cheats on) to the lamp room, where
// "diary" starts the diary's lesson; the diary opened, the map's lesson
// comes with it (the diary's first opening where the map is on, as in the
// bonus chapter), and, the diary shut, the morphing thing's. Then "fuse":
// the fuse room's lesson points at its sofa, whose click opens the sofa's
// search, where the lessons of the list, the red cover, the pencil, its use
// and the hint button follow one another. Each is answered as it asks (a
// lesson no click answers stops the play). Every lesson's arrow is
// measured against what it marks, and the table of what each lesson marks
// names every lesson of the hint menu.
// (The play runs on the puzzle rooms' replay, the hall's lessons answered;
// its own steps after it are the CStepPlay below.)
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AppConfig.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Interface/HintMenu.h"
#include "Interface/Map.h"
#include "LessonArrows.h"
#include "PlayGLSupport.h"
#include "Platform/Strings.h"
#include "support/TestSupport.h"

namespace {

using playgl::SPoint;

// Whether a hint pop-up shows the lesson, faded in whole.
bool LessonShows(const wchar_t* lesson) {
  for (CHintMenu* menu : {gHintMenu, gHintMenu2, gHintMenu3})
    if (menu && menu->IsShown() && !menu->GetQueue().empty() && menu->GetQueue().front().Name == lesson &&
        menu->GetQueue().front().State == SHintInfo::kOpen)
      return true;
  return false;
}

// Whether a hint pop-up holds a lesson (shown or fading).
bool LessonWaits() {
  for (CHintMenu* menu : {gHintMenu, gHintMenu2, gHintMenu3})
    if (menu && !menu->GetQueue().empty()) return true;
  return false;
}

// The middle of a scene's shape (a window point).
SPoint ShapeMiddle(const char* modelFile, const char* mesh) {
  const playgl::SRect r = playgl::MeshRect(modelFile, {mesh});
  return {r.x + r.width / 2, r.y + r.height / 2};
}

// The middle of a form's widget as its file places it.
SPoint WidgetMiddle(const char* file, const char* name) {
  const testsupport::SScreenBox box = lessonarrows::FormWidgetBox(file, name);
  return {static_cast<int>((box.left + box.right) / 2), static_cast<int>((box.top + box.bottom) / 2)};
}

// The panel rises when the mouse comes to the screen's bottom edge.
constexpr SPoint kLessonPanelEdge{512, 760};

class LessonRoomsPlay : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sPlay = std::make_unique<playgl::CStepPlay>();
    playgl::CStepPlay& play = *sPlay;
    const auto look = [](const std::string& name) { return [name] { sShot = &sFrames[name]; }; };
    // To the lamp room, and its diary's lesson.
    play.Add("lamproom is typed", playgl::PuzzleRoomsReplayDone(), [] { return playgl::InScene(L"Back_1.xml"); },
             [&play] { play.Hands().Command("lamproom"); });
    play.Add("diary is typed", 20, [] { return playgl::InScene(L"Back_4.xml"); },
             [&play] { play.Hands().Command("diary"); });
    play.Add("the diary's lesson is looked at", 4, [] { return LessonShows(L"HintDnevnik"); }, look("diary lesson"));
    play.Add("the panel is raised", 2, nullptr, [&play] { play.Hands().Move(kLessonPanelEdge); });
    play.Click("the panel's diary button is pressed", 20, nullptr, [] { return WidgetMiddle("GamePanel.xml", "BDnevnik"); });
    // The diary open, the map's lesson shows over it.
    play.Add("the map's lesson is looked at", 4, [] { return LessonShows(L"HintKarta"); }, look("map lesson"));
    play.Click("the diary's map tab is pressed", 4, nullptr, [] { return WidgetMiddle("Dnevnik.xml", "BKarta"); });
    play.Click("the map is closed", 30, [] { return gMap && gMap->GetVisible(); },
               [] { return WidgetMiddle("Map.xml", "BClose"); });
    // Shut, the morphing thing's lesson; a click on the thing answers it.
    play.Add("the morphing thing's lesson is looked at", 4, [] { return LessonShows(L"HintMorph"); }, look("morph lesson"));
    play.Click("the morphing thing is clicked", 10, nullptr, [] { return ShapeMiddle("Back_4_tr.zorm", "TMO_B4"); });
    // The fuse room: six seconds in, the sofa's lesson; a click on the sofa
    // answers it.
    play.Add("fuse is typed", 10, [] { return playgl::InScene(L"Back_4.xml") && !LessonWaits(); },
             [&play] { play.Hands().Command("fuse"); });
    play.Add("the sofa's lesson is looked at", 4, [] { return LessonShows(L"HintHog"); }, look("fuse lesson"));
    play.Click("the sofa is clicked", 4, nullptr, [] { return ShapeMiddle("Back_5_tr.zorm", "TH_divan"); });
    // Its search, the guided sofa: the list's lesson, the red cover's, the
    // pencil's, its use's and the hint button's, one after another, each
    // answered.
    play.Add("the list's lesson is looked at", 4, [] { return LessonShows(L"HintHogSpisok"); }, look("list lesson"));
    play.Click("the book on the list is clicked", 4, nullptr, [] { return ShapeMiddle("Back_5_Hog_tr.zorm", "THK_Kniga_01"); });
    play.Add("the red cover's lesson is looked at", 4, [] { return LessonShows(L"HintRed"); }, look("red lesson"));
    play.Click("the red cover is clicked", 22, nullptr, [] { return SPoint{512, 400}; });
    play.Add("the pencil's lesson is looked at", 4, [] { return LessonShows(L"HintKarandash"); }, look("pencil lesson"));
    play.Click("the pencil is taken", 4, nullptr, [] { return ShapeMiddle("Back_5_Hog_tr.zorm", "TSF_H5Karandash"); });
    play.Add("the pencil's use lesson is looked at", 4, [] { return LessonShows(L"HintKontk"); }, look("use lesson"));
    play.Click("the pencil is used", 4, nullptr, [] { return ShapeMiddle("Back_5_Hog_tr.zorm", "TSP_H5Karandash"); });
    play.Add("the hint button's lesson is looked at", 4, [] { return LessonShows(L"HintHintHOG"); }, look("hint lesson"));
    play.Add("the panel is raised once more", 2, nullptr, [&play] { play.Hands().Move(kLessonPanelEdge); });
    play.Click("the hint button is pressed", 20, nullptr, [] { return ShapeMiddle("LHT60_GP.zorm", "B_hint_def"); });
    // The last step's end ends the play.
    play.Add("the sofa is looked at once more", 10, [] { return !LessonWaits(); }, nullptr);

    storytest::gExtraProbe = [] {
      gAppConfig.mCheatOn = 1;
      sPlay->Turn();
      lessonarrows::LookAtLessons(sLooks);
    };
    storytest::gFrameProbe = [](zuzorev::CRenderSystem& render, size_t) {
      if (!sShot) return;
      render.ReadPixels(0, 0, playgl::kWidth, playgl::kHeight, *sShot);
      sShot = nullptr;
    };
    sDriver = std::make_unique<storytest::StoryDriver>(zuzorev::EDeviceKind::GL);
    std::string reason;
    if (!sDriver->Play(playgl::PuzzleRoomsReplay(), reason)) sReason = "the game: " + reason;
    storytest::gExtraProbe = nullptr;
    storytest::gFrameProbe = nullptr;
    gAppConfig.mCheatOn = 0;
    if (sReason.empty() && !play.Failure().empty()) sReason = play.Failure();
    for (const auto& [name, pixels] : sFrames)
      if (!pixels.empty()) playgl::SaveShot("lesson-rooms-" + name, pixels, playgl::kWidth, playgl::kHeight);
  }
  static void TearDownTestSuite() {
    sDriver.reset();
    sPlay.reset();
    sFrames.clear();
    sLooks.clear();
  }

  static inline std::unique_ptr<storytest::StoryDriver> sDriver;
  static inline std::unique_ptr<playgl::CStepPlay> sPlay;
  static inline std::vector<lessonarrows::SLessonLook> sLooks;
  static inline std::map<std::string, std::vector<uint32_t>> sFrames;
  static inline std::vector<uint32_t>* sShot = nullptr;
  static inline std::string sReason;
};

// Each lesson of the rooms points down at what it names, and leaves it and
// its box's words in sight. The code fixes each lesson's point and its
// arrow's turn; the rooms, the diary and the texts lie around them.
TEST_F(LessonRoomsPlay, EachLessonsArrowPointsAtWhatItNamesAndLeavesItInSight) {
  ASSERT_TRUE(sReason.empty()) << sReason;
  lessonarrows::ExpectLessonArrows("LessonRoomsPlay", sLooks);
}

TEST_F(LessonRoomsPlay, TheRoomsLogNoError) {
  ASSERT_TRUE(sReason.empty()) << sReason;
  playgl::ExpectNoErrorLogged(*sDriver);
}

// The table of what each lesson marks names every lesson of the hint menu,
// and no other; each lesson the sample shows with an arrow marks something
// of the sample's data.
TEST(LessonArrowTable, NamesEveryLessonOfTheHintMenu) {
  const std::vector<std::string> names = lessonarrows::LessonNames();
  ASSERT_FALSE(names.empty()) << "HintMenu.xml's lessons were read";
  for (const std::string& name : names) EXPECT_NE(lessonarrows::FindLessonMark(name), nullptr) << name << " is in the table";
  for (const lessonarrows::SLessonMark& mark : lessonarrows::LessonMarks())
    EXPECT_NE(std::find(names.begin(), names.end(), mark.lesson), names.end())
        << mark.lesson << " of the table is a lesson of HintMenu.xml";
}

}  // namespace
