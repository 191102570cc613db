// The tutorial scenes and the hidden-object and dialog scenes through their
// action hook and their per-frame step, with fixed frame times and a seeded
// random source: what a waiting lesson lets through, what closes it, the
// hall's start timer, the diary's lesson once per player, the guided sofa
// scene's chain, the candle's flame and the talking character's blinks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "Engine/zuzorev/InputSystem.h"
#include "Engine/zuzorev/WindowSystem.h"
#include "Game.h"
#include "Interface/HintMenu.h"
#include "Interface/SelectDifficulty.h"
#include "Levels/Scenes/Back_24_Hog.h"
#include "Levels/Scenes/Back_53_Hog.h"
#include "Levels/Scenes/Back_5_Hog.h"
#include "Levels/Scenes/Dialog_8.h"
#include "Levels/Scenes/Level_1.h"
#include "Levels/Scenes/Level_4.h"
#include "Levels/Scenes/Level_5.h"
#include "Platform/Random.h"
#include "Platform/Strings.h"
#include "PlayerRecord.h"
#include "scenes/ScenesSupport.h"

using namespace scenestest;
using puzzletest::CPuzzleHarness;
using zormath::Vec3f;

namespace {

// A hint window that remembers what it was asked to show and where.
class CShownHints : public CHintMenu {
 public:
  CShownHints() : CHintMenu(nullptr) {}
  // Only the last selected name is kept; Show pairs it with the place and alignments it is given.
  bool SelectHint(const std::wstring& name) override {
    selected = name;
    return true;
  }
  int Show(const float* at, int, int, int, float, float, int hAlign, int vAlign) override {
    // A null place is recorded as the zero vector.
    shown.push_back({selected, at ? Vec3f(at[0], at[1], at[2]) : Vec3f(), hAlign, vAlign});
    return 1;
  }
  int32_t CloseHint(int, float) override { return 0; }
  bool GetCheck() override { return false; }
  struct SShown {
    std::wstring name;
    Vec3f at;
    int hAlign, vAlign;
  };
  std::wstring selected;
  std::vector<SShown> shown;
};

// The difficulty box, counting how often it is opened.
class CAskedDifficulty : public CSelectDifficultyMenu {
 public:
  CAskedDifficulty() : CSelectDifficultyMenu(CPuzzleHarness::Core(), nullptr) {}
  // Returns how many times the box has been opened, this time included; with staysUp it also makes
  // the box visible, which the hall then treats as up.
  int Open() override {
    if (staysUp) SetVisible(1);
    return ++opened;
  }
  int opened = 0;
  bool staysUp = false;  // Open shows the box until the test hides it
};

// A scene of one of the classes with its hint window, started.
struct SScene {
  // SScene owns the scene; asked and waiting reach into it through raw pointers, so they are valid
  // only while scene holds it.
  std::unique_ptr<CBaseLevel> scene;
  std::vector<std::wstring>* asked = nullptr;
  // The scene's current hint while its hint is up, empty otherwise.
  std::function<std::wstring()> waiting;
};

template <class T>
SScene Make(CShownHints& menu) {
  // The hint window is set before the start action so anything the start shows goes to it; menu
  // must outlive the scene.
  auto* built = new CBuilt<T>();
  built->SetHintMenu(&menu);
  built->OnAction(L"a_back_start", 0);
  SScene s;
  s.scene.reset(built);
  s.asked = &built->asked;
  s.waiting = [built]() { return built->IsHintMode() ? built->CurrentHint() : std::wstring(); };
  return s;
}

bool Asked(const std::vector<std::wstring>& asked, const wchar_t* name) {
  return std::find(asked.begin(), asked.end(), name) != asked.end();
}

class TutorialScenes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CPuzzleHarness::SetUpSuite(); }
  static void TearDownTestSuite() { CPuzzleHarness::TearDownSuite(); }
  // Each test starts with lessons on, a difficulty already chosen (so the hall does not open the
  // difficulty box) and the diary lesson unseen.
  void SetUp() override {
    Platform::SeedRandom(11);
    gCurrentPlayer.mTutorialHints = 1;
    gCurrentPlayer.mDifficulty = 1;
    gCurrentPlayer.mHintDnevnikShown = 0;
  }
  // gCurrentPlayer and gInputSystem are globals shared by all tests, so they are put back after
  // each one.
  void TearDown() override {
    gCurrentPlayer.mTutorialHints = 1;
    gCurrentPlayer.mDifficulty = 0;
    gCurrentPlayer.mHintDnevnikShown = 0;
    gInputSystem = nullptr;
  }
  CShownHints menu;
};

using MakeFn = SScene (*)(CShownHints&);

}  // namespace

TEST_F(TutorialScenes, WhileALessonWaitsOnlyItsClicksGoThroughAndItsCloserClosesIt) {
  struct Row {
    MakeFn make;
    std::vector<const wchar_t*> before;  // the lesson's start (and steps before)
    const wchar_t* action;
    int result;
    const wchar_t* after;  // the lesson waiting afterwards, "" none
    const wchar_t* alsoRuns = nullptr;
  } rows[] = {
      {&Make<CLevel_1>, {L"a_HintPosilka"}, L"mc_region_B1R4", 1, L""},
      {&Make<CLevel_1>, {L"a_HintPosilka"}, L"mc_TR_B1R4", 1, L"HintPosilka"},
      {&Make<CLevel_1>, {L"a_HintPosilka"}, L"mc_find_B1Noj", 0, L"HintPosilka"},
      {&Make<CLevel_1>, {L"a_HintPosilka"}, L"mc_portal_Back_2", 0, L"HintPosilka"},
      // The desk's click road ends with its kind's names: they go through.
      {&Make<CLevel_1>, {L"a_HintPosilka"}, L"mm_simple", 1, L"HintPosilka"},
      {&Make<CLevel_1>, {L"a_HintPosilka"}, L"mc_simple", 1, L"HintPosilka"},
      {&Make<CLevel_1>, {L"a_HintPosilka"}, L"mm_complex", 0, L"HintPosilka"},
      {&Make<CLevel_1>, {L"a_HintPosilka"}, L"mc_empty", 0, L"HintPosilka"},
      {&Make<CLevel_1>, {L"a_HintPosilka2"}, L"MC_REGION_B1R4", 1, L""},
      {&Make<CLevel_1>, {L"a_HintFindNoj"}, L"mc_region_B1R4", 0, L"HintFindNoj"},
      {&Make<CLevel_1>, {L"a_HintFindNoj"}, L"del_find_B1Noj", 1, L""},
      {&Make<CLevel_1>, {L"a_HintHint"}, L"mc_region_B1R4", 0, L"HintHint"},
      {&Make<CLevel_1>, {L"a_HintHint"}, L"del_find_B1Noj", 0, L"HintHint"},
      {&Make<CLevel_1>, {L"a_HintHint"}, L"a_end_HintHint", 1, L""},
      {&Make<CLevel_4>, {L"a_HintMorph"}, L"mc_TMO_B4", 1, L"HintMorph"},
      {&Make<CLevel_4>, {L"a_HintMorph"}, L"mc_region_B1R4", 0, L"HintMorph"},
      {&Make<CLevel_4>, {L"a_HintMorph"}, L"del_morph_B4", 1, L"", L"a_test_hint_dnevnik_fake"},
      {&Make<CLevel_4>, {L"a_HintDnevnik"}, L"mc_morph_B4", 0, L"HintDnevnik"},
      {&Make<CLevel_4>, {L"a_HintDnevnik"}, L"a_end_HintDnevnik", 1, L""},
      {&Make<CLevel_5>, {L"a_HintHog"}, L"mc_TH_divan", 1, L"HintHog"},
      {&Make<CLevel_5>, {L"a_HintHog"}, L"mc_click_Cupboard", 0, L"HintHog"},
      {&Make<CLevel_5>, {L"a_HintHog"}, L"mc_hog_divan", 1, L"", L"a_end_HintHog"},
      {&Make<CBack_5_Hog>, {L"a_HintHogSpisok"}, L"mc_THK_Kniga_01", 1, L"HintHogSpisok"},
      {&Make<CBack_5_Hog>, {L"a_HintHogSpisok"}, L"mc_sfind_H5Karandash", 0, L"HintHogSpisok"},
      {&Make<CBack_5_Hog>, {L"a_HintHogSpisok"}, L"del_THK_Kniga_01", 1, L""},
      {&Make<CBack_5_Hog>, {L"a_HintRed"}, L"mc_sfind_H5Karandash", 0, L"HintRed"},
      {&Make<CBack_5_Hog>, {L"a_HintKarandash"}, L"mc_spush_H5Karandash", 0, L"HintKarandash"},
      {&Make<CBack_5_Hog>, {L"a_HintKarandash"}, L"mc_sfind_H5Karandash", 1, L"HintKarandash"},
      {&Make<CBack_5_Hog>, {L"a_HintKarandash"}, L"del_sfind_H5Karandash", 1, L"HintKontk"},
      {&Make<CBack_5_Hog>, {L"a_rehint_panel_H1Spichki"}, L"mc_THK_Kniga_01", 0, L"HintKarandash"},
      {&Make<CBack_5_Hog>, {L"a_HintKarandash", L"del_sfind_H5Karandash"}, L"mc_sfind_H5Karandash", 0, L"HintKontk"},
      {&Make<CBack_5_Hog>, {L"a_HintKarandash", L"del_sfind_H5Karandash"}, L"del_spush_H5Karandash", 1, L""},
      {&Make<CBack_5_Hog>, {L"a_HintHintHOG"}, L"del_THK_Kniga_01", 0, L"HintHintHOG"},
      {&Make<CBack_5_Hog>, {L"a_HintHintHOG"}, L"a_end_HintHintHOG", 1, L"", L"a_end_HintHintHOG"},
  };
  for (const Row& row : rows) {
    // front() needs every row to have at least one step before its action; all rows do.
    SCOPED_TRACE(Platform::WideToUtf8(std::wstring(row.before.front()) + L" then " + row.action));
    SScene s = row.make(menu);
    for (const wchar_t* step : row.before) s.scene->OnAction(step, 0);
    // The query (mode 1) must return 1 in every row; the run (mode 0) then gives the row's result,
    // 1 when the action goes through and 0 when the waiting lesson holds it back.
    EXPECT_EQ(s.scene->OnAction(row.action, 1), 1) << "a query is never refused";
    EXPECT_EQ(s.scene->OnAction(row.action, 0), row.result);
    // Example: with HintPosilka waiting, mc_region_B1R4 goes through and closes it, mc_TR_B1R4
    // goes through and leaves it waiting, and mc_find_B1Noj is held back.
    EXPECT_EQ(s.waiting(), row.after);
    // Some closers also make the scene ask its hook for a follow-on action, which the built scene
    // records in asked.
    if (row.alsoRuns) {
      EXPECT_TRUE(Asked(*s.asked, row.alsoRuns)) << Platform::WideToUtf8(row.alsoRuns);
    }
  }
}

TEST_F(TutorialScenes, EachLessonIsShownAtItsPlaceWithItsArrow) {
  struct Row {
    MakeFn make;
    const wchar_t* action;
    const wchar_t* hint;
    Vec3f at;
    int hAlign, vAlign;
  } rows[] = {
      {&Make<CLevel_1>, L"a_HintPosilka", L"HintPosilka", Vec3f(30, 0, 20), 0, 8},
      {&Make<CLevel_1>, L"a_HintFindNoj", L"HintFindNoj", Vec3f(-410, 0, -130), 0, 8},
      {&Make<CLevel_1>, L"a_HintHint", L"HintHint", Vec3f(478, 0, -307), 2, 8},
      {&Make<CLevel_4>, L"a_HintDnevnik", L"HintDnevnik", Vec3f(-426, 0, -267), 0, 8},
      {&Make<CLevel_4>, L"a_HintMorph", L"HintMorph", Vec3f(390, 0, -190), 2, 8},
      {&Make<CLevel_5>, L"a_HintHog", L"HintHog", Vec3f(326, 0, -160), 2, 8},
      {&Make<CBack_5_Hog>, L"a_HintHogSpisok", L"HintHogSpisok", Vec3f(-291, 0, 353), 0, 0},
      {&Make<CBack_5_Hog>, L"a_HintRed", L"HintRed", Vec3f(-37, 0, -356), 2, 8},
      {&Make<CBack_5_Hog>, L"a_HintHintHOG", L"HintHintHOG", Vec3f(473, 0, -295), 2, 8},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(Platform::WideToUtf8(row.action));
    // menu is shared by the rows, so its record is cleared before each scene is made.
    menu.shown.clear();
    SScene s = row.make(menu);
    s.scene->OnAction(row.action, 0);
    // Exactly one show per lesson; only x and z of its place are compared.
    ASSERT_EQ(menu.shown.size(), 1u);
    EXPECT_EQ(menu.shown[0].name, row.hint);
    EXPECT_EQ(menu.shown[0].at.x, row.at.x);
    EXPECT_EQ(menu.shown[0].at.z, row.at.z);
    EXPECT_EQ(menu.shown[0].hAlign, row.hAlign);
    EXPECT_EQ(menu.shown[0].vAlign, row.vAlign);
  }
}

TEST_F(TutorialScenes, WithTutorialHintsOffNothingIsShownOrRefused) {
  gCurrentPlayer.mTutorialHints = 0;
  struct Row {
    MakeFn make;
    const wchar_t* action;
  } rows[] = {
      {&Make<CLevel_1>, L"a_HintPosilka"}, {&Make<CLevel_1>, L"a_HintHint"},  {&Make<CLevel_4>, L"a_HintMorph"},
      {&Make<CLevel_4>, L"a_HintDnevnik"}, {&Make<CLevel_5>, L"a_HintHog"},   {&Make<CBack_5_Hog>, L"a_HintRed"},
      {&Make<CBack_5_Hog>, L"a_HintKarandash"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(Platform::WideToUtf8(row.action));
    SScene s = row.make(menu);
    // With lessons off, the start action still returns 1, nothing waits, and clicks a waiting
    // lesson would hold back, such as mc_find_B1Noj, go through.
    EXPECT_EQ(s.scene->OnAction(row.action, 0), 1);
    EXPECT_EQ(s.waiting(), L"");
    for (const wchar_t* other : {L"mc_portal_Back_2", L"mc_find_B1Noj", L"mc_click_Cupboard"})
      EXPECT_EQ(s.scene->OnAction(other, 0), 1) << Platform::WideToUtf8(other);
  }
  // Checked once after all rows, since menu collects shows from every scene.
  EXPECT_TRUE(menu.shown.empty());
}

TEST_F(TutorialScenes, TheHallOffersItsFirstLessonOnceThreeSecondsInAndAsksForTheDifficultyOnlyIfUnchosen) {
  CAskedDifficulty difficulty;
  // The global box is swapped for the counting one and put back at the end; only non-fatal checks
  // are used, so the restore always runs.
  CSelectDifficultyMenu* saved = gSelectDifficultyMenu;
  gSelectDifficultyMenu = &difficulty;
  for (uint32_t chosen : {0u, 1u, 2u}) {
    SCOPED_TRACE(chosen);
    gCurrentPlayer.mDifficulty = chosen;
    difficulty.opened = 0;
    CBuilt<CLevel_1> hall;
    for (int visit = 0; visit < 2; ++visit) {
      // Each visit restarts the same hall with the start action, and the offer must come again.
      hall.OnAction(L"a_back_start", 0);
      hall.asked.clear();
      int firstAt = -1, count = 0;
      // The hook's record is cleared every frame, so the frame of the first offer and the total
      // count can be read from it.
      for (int frame = 1; frame <= 600; ++frame) {  // ten seconds at 60 frames a second
        hall.UpdateLevel(1.0f / 60.0f, nullptr);
        const bool offered = Asked(hall.asked, L"a_test_HintPosilka");
        if (offered && firstAt < 0) firstAt = frame;
        count += static_cast<int>(std::count(hall.asked.begin(), hall.asked.end(), L"a_test_HintPosilka"));
        hall.asked.clear();
      }
      EXPECT_EQ(count, 1) << "visit " << visit;
      // 180 frames of 1/60 s make three seconds, so 181 is the first frame past them.
      EXPECT_EQ(firstAt, 181) << "the first frame past three seconds";
      EXPECT_EQ(hall.GetStartTimer(), 10.0f);
    }
    // Two visits give two openings when no difficulty is chosen (0) and none otherwise.
    EXPECT_EQ(difficulty.opened, chosen == 0 ? 2 : 0) << "once a visit, only while unchosen";
  }
  gSelectDifficultyMenu = saved;
}

// A lesson under the difficulty box would be drawn beneath it, unread: the
// hall keeps its first lesson until the box has gone.
TEST_F(TutorialScenes, TheHallsFirstLessonWaitsUntilTheDifficultyBoxHasGone) {
  CAskedDifficulty difficulty;
  // The box stays visible from its first opening until the test hides it.
  difficulty.staysUp = true;
  CSelectDifficultyMenu* saved = gSelectDifficultyMenu;
  gSelectDifficultyMenu = &difficulty;
  gCurrentPlayer.mDifficulty = 0;
  CBuilt<CLevel_1> hall;
  hall.OnAction(L"a_back_start", 0);
  hall.asked.clear();
  // Ten seconds with the box up: it is opened once and no lesson is offered.
  for (int frame = 1; frame <= 600; ++frame) hall.UpdateLevel(1.0f / 60.0f, nullptr);
  EXPECT_EQ(difficulty.opened, 1);
  EXPECT_FALSE(Asked(hall.asked, L"a_test_HintPosilka")) << "offered while the difficulty box is up";
  // Hides the box; within the next second the held-back lesson must be offered exactly once.
  difficulty.SetVisible(0);
  for (int frame = 1; frame <= 60; ++frame) hall.UpdateLevel(1.0f / 60.0f, nullptr);
  EXPECT_EQ(std::count(hall.asked.begin(), hall.asked.end(), L"a_test_HintPosilka"), 1)
      << "offered once the box has gone";
  gSelectDifficultyMenu = saved;
}

TEST_F(TutorialScenes, TheDiaryLessonComesOncePerPlayer) {
  // Each step makes a new CLevel_4 scene and starts the diary lesson with the flag as given: 0
  // shows it once and sets the flag to 1, while 1 shows nothing and leaves it at 1; the last step
  // resets it to 0, as another player would have it.
  struct Step {
    uint32_t shownBefore;  // the player's once-only flag
    int shows;
  } steps[] = {{0, 1}, {1, 0}, {1, 0}, {0, 1}};  // the last: another player
  for (const Step& step : steps) {
    gCurrentPlayer.mHintDnevnikShown = step.shownBefore;
    menu.shown.clear();
    SScene s = Make<CLevel_4>(menu);
    s.scene->OnAction(L"a_HintDnevnik", 0);
    EXPECT_EQ(static_cast<int>(menu.shown.size()), step.shows);
    EXPECT_EQ(gCurrentPlayer.mHintDnevnikShown, 1u);
  }
}
