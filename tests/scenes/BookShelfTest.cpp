// The book shelf through its per-frame step with clicks fed to the engine's
// input: selecting, swapping in half a second, the message while the shelf
// cannot be finished yet, the distance that counts as home, the globe that
// keeps the shelf shut, a book the scene lacks and the hint button's gate
// while a book slides.
#include <gtest/gtest.h>

#include <string>

#include "Engine/rovovoz/MouseCursor.h"
#include "PlayerRecord.h"
#include "Regions/CloseUps/Region_7_2.h"
#include "scenes/CloseUpsSupport.h"

using namespace scenestest;
using puzzletest::CPuzzleHarness;
using puzzletest::SShape;
using zormath::Vec3f;

namespace {

constexpr wchar_t kNotYet[] = L"a_b7_r2_show_text_mg_could_not_be_complete";
constexpr wchar_t kWin[] = L"a_b7r2_all_books_fine";

std::wstring Two(int n) { return (n < 10 ? L"0" : L"") + std::to_wstring(n); }

// Book i (0..4) over x = 100 i - 200 with its zone over the same rectangle;
// a book left out has neither, a zone left out leaves its book without one.
std::vector<SShape> ShelfShapes(int leftOut = -1, int zoneLeftOut = -1) {
  std::vector<SShape> shapes;
  for (int i = 0; i < CRegion_7_2::kBooks; ++i) {
    if (i == leftOut) continue;
    const float x = 100.0f * static_cast<float>(i) - 200.0f;
    const std::wstring zone = i == zoneLeftOut ? L"" : L"TM_Kniga" + Two(i + 1);
    shapes.push_back({L"S_Kniga_" + Two(i + 1), zone, x - 20, -50, x + 20, 50});
  }
  return shapes;
}

class BookShelf : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CPuzzleHarness::SetUpSuite(); }
  static void TearDownTestSuite() { CPuzzleHarness::TearDownSuite(); }
  void SetUp() override {
    CRegion_7_2::ResetClassState();
    for (const auto& [group, name] : kTasks) gCurrentPlayer.mEpisodInfo.RemoveObjectTask(group, name);
  }
  void TearDown() override { SetUp(); }

  // A shelf opened (after the fake task is done, so no set-up action) and
  // started; the lamp task done unless told.
  CWatched<CRegion_7_2>* OpenShelf(bool completable = true, int leftOut = -1, int zoneLeftOut = -1) {
    SetTask(L"find", L"a_b7r2_fake_task", 1);
    SetTask(L"push", L"B4Fonar", completable ? 3 : 1);
    auto* shelf = rig.Open<CRegion_7_2>(L"Back_7_reg_2.xml", ShelfShapes(leftOut, zoneLeftOut));
    shelf->OnAction(L"a_b7r2_start_play", 0);
    rig.Frame();  // the zones follow the books
    return shelf;
  }
  // The middle of a book where it stands now.
  Vec3f At(CRegion_7_2& shelf, int book) { return shelf.GetBook(book).mObject->GetPosition3D(); }
  void ClickBook(CRegion_7_2& shelf, int book) {
    const Vec3f at = At(shelf, book);
    rig.Click(at.x, at.z);
  }
  // Books a and b swapped by the player, the swap let finish.
  void Swap(CRegion_7_2& shelf, int a, int b) {
    ClickBook(shelf, a);
    ClickBook(shelf, b);
    rig.Frames(40);
  }

  static constexpr std::pair<const wchar_t*, const wchar_t*> kTasks[] = {
      {L"find", L"a_b7r2_fake_task"}, {L"push", L"B4Fonar"}, {L"find", L"B14Globus"}};
  CCloseUpRig rig;
};

}  // namespace

TEST_F(BookShelf, TheFirstVisitSwapsBooksTwoAndFourAndOrdersTheShelfByX) {
  auto* shelf = OpenShelf();
  EXPECT_EQ(CRegion_7_2::IsEnabled(), true);
  EXPECT_NEAR(At(*shelf, 1).x, shelf->GetBook(3).mHome.x, 1e-3f);
  EXPECT_NEAR(At(*shelf, 3).x, shelf->GetBook(1).mHome.x, 1e-3f);
  const int order[] = {0, 3, 2, 1, 4};
  for (int i = 0; i < CRegion_7_2::kBooks; ++i) EXPECT_EQ(shelf->GetOrder(i), order[i]) << "place " << i;
}

TEST_F(BookShelf, SelectClearAndASwapOfHalfASecond) {
  auto* shelf = OpenShelf();
  ClickBook(*shelf, 0);
  EXPECT_EQ(CRegion_7_2::GetSelected(), 0);
  rig.Frames(5);
  EXPECT_EQ(shelf->GetBook(0).mHovered, 1) << "the selected book stays lit";
  ClickBook(*shelf, 0);
  EXPECT_EQ(CRegion_7_2::GetSelected(), -1) << "the same book again clears the selection";
  EXPECT_FLOAT_EQ(shelf->GetBook(0).mProgress, 0.0f) << "without a swap";

  const Vec3f a = At(*shelf, 0), b = At(*shelf, 2);
  ClickBook(*shelf, 0);
  ClickBook(*shelf, 2);
  EXPECT_EQ(CRegion_7_2::GetSelected(), -1);
  EXPECT_GT(shelf->GetBook(0).mProgress, 0.0f);
  // A click during the swap lights the book under it and nothing more.
  ClickBook(*shelf, 4);
  EXPECT_EQ(CRegion_7_2::GetSelected(), -1);
  EXPECT_EQ(shelf->GetBook(4).mHovered, 1);
  EXPECT_FLOAT_EQ(shelf->GetBook(4).mProgress, 0.0f);
  EXPECT_FLOAT_EQ(shelf->GetBook(0).mObject->GetScale().x, 1.1f) << "moving books are larger";
  // 0.5 s at 1/60 s a frame: 30 frames after the click the books have
  // arrived, one frame earlier they have not.
  rig.Frames(27);  // the click above was two frames, its press and its release
  EXPECT_GT(shelf->GetBook(0).mProgress, 0.0f);
  rig.Frame();
  EXPECT_FLOAT_EQ(shelf->GetBook(0).mProgress, 0.0f);
  EXPECT_NEAR(At(*shelf, 0).x, b.x, 1e-3f);
  EXPECT_NEAR(At(*shelf, 2).x, a.x, 1e-3f);
  rig.Frame();
  EXPECT_FLOAT_EQ(shelf->GetBook(0).mObject->GetScale().x, 1.0f);
}

TEST_F(BookShelf, NotCompletableEveryClickSaysSoAndTheOrderCountsOnlyAfterARestart) {
  auto* shelf = OpenShelf(false);
  ClickBook(*shelf, 1);
  ClickBook(*shelf, 1);
  EXPECT_EQ(shelf->Fired(kNotYet), 2) << "on every handled click";
  Swap(*shelf, 1, 3);  // the shelf is in order now
  EXPECT_EQ(shelf->Fired(kNotYet), 4);
  EXPECT_EQ(shelf->Fired(kWin), 0);
  rig.Frames(10);
  EXPECT_FALSE(CRegion_7_2::IsSolved());

  // The lamp done and the close-up started again: the first frame counts.
  SetTask(L"push", L"B4Fonar", 3);
  shelf->OnAction(L"a_back_start", 0);
  shelf->OnAction(L"a_b7r2_start_play", 0);
  rig.Frame();
  EXPECT_EQ(shelf->Fired(kWin), 1);
  EXPECT_TRUE(CRegion_7_2::IsSolved());
  ClickBook(*shelf, 0);
  EXPECT_EQ(CRegion_7_2::GetSelected(), -1) << "a solved shelf takes no clicks";
}

TEST_F(BookShelf, ABookCountsAsHomeUpToADistanceOfOne) {
  struct SCase {
    float off;
    bool home;
  } const cases[] = {{0.0f, true}, {1.0f, true}, {1.01f, false}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.off);
    CRegion_7_2::ResetClassState();
    auto* shelf = OpenShelf();
    // Book 1 stands off its place by the distance; the last swap puts the
    // others home.
    shelf->GetBook(0).mObject->SetPosition3D(shelf->GetBook(0).mHome + Vec3f(c.off, 0.0f, 0.0f));
    Swap(*shelf, 1, 3);
    EXPECT_EQ(shelf->Fired(kWin), c.home ? 1 : 0);
    EXPECT_EQ(CRegion_7_2::IsSolved(), c.home);
  }
}

TEST_F(BookShelf, TheGlobeInHandOrUsedNeverEnablesTheShelf) {
  for (const uint32_t globe : {1u, 3u}) {
    SCOPED_TRACE(globe);
    CRegion_7_2::ResetClassState();
    SetTask(L"find", L"B14Globus", globe);
    auto* shelf = OpenShelf();
    EXPECT_FALSE(CRegion_7_2::IsEnabled());
    rig.Click(-200, 0);  // over the first book
    EXPECT_EQ(CRegion_7_2::GetSelected(), -1);
    EXPECT_TRUE(shelf->fired.empty());
  }
}

TEST_F(BookShelf, AMissingBookTakesNoPartInTheOrderOrTheDrawingAndTheShelfStaysUnsolved) {
  testsupport::LogCapture log;
  auto* shelf = OpenShelf(true, 2);
  EXPECT_EQ(shelf->GetBook(2).mObject, nullptr);
  EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Warning,
                           L"Close-up Back_7_reg_2.xml: no object S_Kniga_03, the piece is left out."));
  EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Warning,
                           L"Close-up Back_7_reg_2.xml: no trigger TM_Kniga03, the piece is left out."));
  rig.Frame();
  const int order[] = {0, 3, 1, 4, -1};
  for (int i = 0; i < CRegion_7_2::kBooks; ++i) EXPECT_EQ(shelf->GetOrder(i), order[i]) << "place " << i;
  shelf->RenderObject(shelf->GetEntry(shelf->GetObjectIndex(L"S_Kniga_05")));
  Swap(*shelf, 1, 3);
  rig.Frame();
  EXPECT_EQ(shelf->Fired(kWin), 0) << "the four books there are home, but the shelf is broken";
  EXPECT_FALSE(CRegion_7_2::IsSolved());
}

// Without the second book the first visit's swap has nothing to swap and
// the books left stand in order at once: a broken shelf, never handed over
// as solved, and the line names the book it lacks. A missing click zone
// breaks nothing of the kind: books 1, 3 and 5 start home and are never
// clicked, so a shelf without one of their zones is still finished; without
// book 2's zone it cannot be, as book 2 never moves.
TEST_F(BookShelf, AShelfShortOfABookIsNeverSolvedButOneShortOfAZoneOfABookAtHomeIs) {
  const struct {
    const char* what;
    int book, zone;  // the book or the zone left out, -1 none
    bool solved;
  } kCases[] = {
      {"no book 2", 1, -1, false}, {"no book 4", 3, -1, false}, {"no zone of book 1", -1, 0, true},
      {"no zone of book 3", -1, 2, true}, {"no zone of book 5", -1, 4, true}, {"no zone of book 2", -1, 1, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    CRegion_7_2::ResetClassState();
    testsupport::LogCapture log;
    auto* shelf = OpenShelf(true, c.book, c.zone);
    // The player puts books 2 and 4 back where they stand.
    if (c.book < 0) Swap(*shelf, 1, 3);
    rig.Frames(10);
    EXPECT_EQ(shelf->Fired(kWin), c.solved ? 1 : 0);
    EXPECT_EQ(CRegion_7_2::IsSolved(), c.solved);
    if (c.book >= 0) {
      EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Error, L"Close-up Back_7_reg_2.xml: the shelf lacks S_Kniga_" +
                                                              Two(c.book + 1) + L" and stays unsolved."));
    } else {
      EXPECT_TRUE(log.Texts(zuzorev::ELogLevel::Error).empty()) << "a missing zone breaks no shelf";
    }
  }
}

// The hint button asks the open close-up whether the scene is idle: its
// mode queue and busy state, not whether a book is sliding.
TEST_F(BookShelf, ASlidingBookLeavesTheSceneIdleForTheHintButton) {
  auto* shelf = OpenShelf();
  const CBaseBack& scene = *shelf;
  EXPECT_TRUE(scene.IsIdle());
  ClickBook(*shelf, 0);
  ClickBook(*shelf, 2);
  ASSERT_GT(shelf->GetBook(0).mProgress, 0.0f);
  EXPECT_TRUE(scene.IsIdle());
}
