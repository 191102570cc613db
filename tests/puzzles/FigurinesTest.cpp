// The figurine swap through the harness: exchanges by clicks that put every
// figurine home (the top row at z 123.456 included) end it once with its
// sound, the lifted one is set down by a second click or the right button,
// clicks are ignored while anything moves, the skip lifts, flies and sets
// down in 0.25 + 1 + 0.25 s, and a missing pick shape or model is left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Levels/ObjectEntry.h"
#include "Levels/Puzzles/Level_51_MG4.h"
#include "puzzles/FigurineShapes.h"
#include "puzzles/PuzzleHarness.h"

using namespace puzzletest;

namespace {

// These are the harness event strings the tests compare. The end action fires once, whether the
// player wins or the skip runs. The win sound comes only with a real win.
const std::wstring kFigurinesEnd = L"action:a_final_b51mg4";
const std::wstring kWinSound = L"sound:51_Vse_figurki_rasstavleny_pravilno";
// The lift sound goes with the first click, the second sound with the click on the other figurine,
// and the set-down sound with putting the lifted one back.
const std::wstring kLift = L"sound:51_Pripodnimaem_figurku";
const std::wstring kSecond = L"sound:51_Klikaem_po_vtoroi_figurke";
const std::wstring kSetDown = L"sound:51_Stavim_figurku";
// Eighths of a second add up exactly: a lift or set-down takes two frames,
// an exchange or the skip's flight eight.
constexpr float kFigurinesStep = 0.125f;

// Each test loads the level with the fixture shapes, starts it and clears the events. Events()
// then holds only what the test's own clicks and frames cause.
class Figurines : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CPuzzleHarness::SetUpSuite(); }
  static void TearDownTestSuite() { CPuzzleHarness::TearDownSuite(); }

  void Load(const std::vector<SShape>& shapes = FigurineShapes()) {
    figurines = dynamic_cast<CLevel_51_MG4*>(h.Load(L"Back_51_MG4.xml", shapes));
    ASSERT_NE(figurines, nullptr);
    h.Action(L"a_start_b51_mg4");
    h.ClearEvents();
  }
  // Each figurine is clicked at its current position. A lifted figurine, raised 5 on z, is still
  // hit.
  zormath::Vec3f At(int k) const { return figurines->PositionOf(k); }
  const zormath::Vec3f& Home(int k) const { return figurines->GetFigurine(k).home; }
  // Passes the test's eighth-second step to the harness along with the click.
  void ClickFigurine(int k, int button = 0) { h.Click(At(k).x, At(k).z, button, kFigurinesStep); }
  // The figurine standing on place p.
  int StandingOn(int p) const {
    // This is a linear search over every figurine. It returns the first one within Near of place
    // p's home, or -1 if none stands there.
    for (int k = 0; k < CLevel_51_MG4::kFigurines; ++k)
      if (Near(At(k), Home(p))) return k;
    return -1;
  }
  // Within a float step (a figurine set down off its own place may miss it by one).
  static bool Near(const zormath::Vec3f& a, const zormath::Vec3f& b) {
    return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f && std::fabs(a.z - b.z) < 1e-3f;
  }
  zormath::Vec3f HighlightAt(int k) const { return figurines->GetFigurine(k).highlight->GetPosition3D(); }

  CPuzzleHarness h;
  CLevel_51_MG4* figurines = nullptr;
};

}  // namespace

// Solves the puzzle place by place, checking the exact positions, the events of each exchange and
// a single end.
TEST_F(Figurines, ExchangesThatBringEveryFigurineHomeEndItOnceWithItsSound) {
  Load();
  // The fixture's top row is a place where up 5 and down 5 miss the float.
  ASSERT_EQ(Home(0).z, 123.456f);
  // The volatile keeps the sum stored as a float. 123.456f + 5 then rounds, so subtracting 5 does
  // not give back the home value. A figurine brought home by adding and removing the lift would
  // then fail the exact check at the place's home.
  volatile float up = Home(0).z + 5.0f;
  ASSERT_NE(up - 5.0f, Home(0).z);
  for (int k = 0; k < 12; ++k) {
    // kStartOn holds 1-based place numbers, hence the - 1.
    EXPECT_TRUE(At(k) == Home(CLevel_51_MG4::kStartOn[k] - 1)) << "figurine " << k + 1 << " starts elsewhere";
  }
  int exchanges = 0;
  // Places before p already hold their own figurines. Figurine p therefore stands on a later
  // place, and each exchange leaves earlier places alone.
  for (int p = 0; p < 12; ++p) {
    const int other = StandingOn(p);
    ASSERT_GE(other, 0) << "place " << p;
    if (other == p) continue;
    h.ClearEvents();
    ClickFigurine(p);
    EXPECT_EQ(figurines->GetFirst(), p);
    h.Frames(2, kFigurinesStep);
    ClickFigurine(other);
    // One frame after the second click, the choice is cleared. The 1 + 9 + 3 frames then cover a
    // lift, the eight-frame exchange and a two-frame set-down (2 + 8 + 2 = 12) with one frame to
    // spare.
    h.Frames(1, kFigurinesStep);
    EXPECT_EQ(figurines->GetFirst(), -1) << "the exchange has begun";
    h.Frames(9, kFigurinesStep);  // the flight, then the set-down begins
    EXPECT_TRUE(figurines->IsAnyMoving());
    h.Frames(3, kFigurinesStep);
    EXPECT_FALSE(figurines->IsAnyMoving());
    ++exchanges;
    EXPECT_TRUE(At(p) == Home(p)) << "figurine " << p + 1 << " home exactly";
    std::vector<std::wstring> expected = {kLift, kSecond};
    // The end action and the win sound belong only to the exchange that brings the home count to
    // 12.
    if (figurines->GetHomeCount() == 12) expected.insert(expected.end(), {kFigurinesEnd, kWinSound});
    EXPECT_EQ(h.Events(), expected) << "place " << p;
  }
  // The fixture's starting layout needs at least seven exchanges, so the loop really moves
  // figurines.
  EXPECT_GT(exchanges, 6);
  EXPECT_EQ(figurines->GetHomeCount(), 12);
  EXPECT_EQ(h.Count(kFigurinesEnd), 1);
  EXPECT_EQ(h.Count(kWinSound), 1);
  EXPECT_FALSE(figurines->IsRunning());
  h.Frames(5, kFigurinesStep);
  // A skip after the win must not fire the end a second time.
  h.Action(L"a_skip");
  h.Frames(20, kFigurinesStep);
  EXPECT_EQ(h.Count(kFigurinesEnd), 1) << "a solved puzzle is not skipped again";
  EXPECT_EQ(h.Count(kWinSound), 1);
}

TEST_F(Figurines, TheLiftedOneIsSetDownByASecondClickOrTheRightButton) {
  // Runs once per button, reloading the level each time so the two runs do not share state.
  for (const int button : {0, 1}) {
    SCOPED_TRACE(button);
    Load();
    const zormath::Vec3f before = At(4);
    ClickFigurine(4);
    h.Frames(2, kFigurinesStep);
    // Two frames (0.25 s) raise the figurine by exactly 5 on z, and its highlight follows.
    EXPECT_TRUE(At(4) == before + zormath::Vec3f(0.0f, 0.0f, 5.0f)) << "lifted by 5";
    EXPECT_TRUE(HighlightAt(4) == At(4)) << "its highlight with it";
    if (button == 0)
      ClickFigurine(4);
    else
      h.Click(450.0f, -300.0f, 1, kFigurinesStep);  // the right button, anywhere
    EXPECT_EQ(figurines->GetFirst(), -1);
    h.Frames(2, kFigurinesStep);
    // Near is used instead of ==, since a set-down may miss by one float step.
    EXPECT_TRUE(Near(At(4), before)) << "set down where it stood";
    EXPECT_FALSE(figurines->IsAnyMoving());
    EXPECT_EQ(h.Events(), (std::vector<std::wstring>{kLift, kSetDown}));
    // After the set-down, a fresh click becomes the first choice again.
    ClickFigurine(7);
    EXPECT_EQ(figurines->GetFirst(), 7) << "and a new choice begins";
  }
}

TEST_F(Figurines, ClicksWhileAnythingMovesAreIgnored) {
  Load();
  ClickFigurine(0);
  // Figurine 0 is still rising, so this click is ignored and no second choice is set.
  ClickFigurine(1);  // figurine 1 still rising
  EXPECT_EQ(figurines->GetSecond(), -1);
  h.Frames(2, kFigurinesStep);
  // Figurine 0 has risen after two frames, so this click picks figurine 1 as the second.
  ClickFigurine(1);
  ClickFigurine(2);  // both rising
  h.Frames(3, kFigurinesStep);  // the exchange flies
  // Both clicks fall during the flight, one with each button, and both must be ignored.
  ClickFigurine(3);
  ClickFigurine(5, 1);
  h.Frames(20, kFigurinesStep);
  // Only one lift and one second-choice sound: the ignored clicks leave no events.
  EXPECT_EQ(h.Events(), (std::vector<std::wstring>{kLift, kSecond}));
  EXPECT_EQ(figurines->GetFirst(), -1);
  // Near is used because exchanged figurines are set down off their own place's exact value.
  EXPECT_TRUE(Near(At(0), Home(CLevel_51_MG4::kStartOn[1] - 1))) << "figurines 1 and 2 exchanged";
  EXPECT_TRUE(Near(At(1), Home(CLevel_51_MG4::kStartOn[0] - 1)));
  EXPECT_TRUE(At(3) == Home(CLevel_51_MG4::kStartOn[3] - 1)) << "figurine 4 was not lifted";
}

// Runs the skip from idle and with one figurine already lifted, and checks each phase at its frame
// count.
TEST_F(Figurines, TheSkipLiftsFliesHomeAndSetsDownInAQuarterOneAndAQuarterSeconds) {
  const struct {
    const char* name;
    bool oneLifted;
  } cases[] = {{"idle", false}, {"one lifted", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Load();
    if (c.oneLifted) {
      ClickFigurine(6);
      h.Frames(2, kFigurinesStep);
    }
    // The positions are taken after any lift. Every figurine is expected 5 above where the skip
    // found it.
    std::vector<zormath::Vec3f> before;
    for (int k = 0; k < 12; ++k) before.push_back(At(k));
    h.ClearEvents();
    h.Action(L"a_skip");
    // The skip stops the normal game and runs its own phases.
    EXPECT_FALSE(figurines->IsRunning());
    EXPECT_TRUE(figurines->IsSkipRunning());
    h.Frames(2, kFigurinesStep);
    for (int k = 0; k < 12; ++k) {
      EXPECT_TRUE(At(k) == before[static_cast<size_t>(k)] + zormath::Vec3f(0.0f, 0.0f, 5.0f)) << "lifted " << k;
      EXPECT_TRUE(HighlightAt(k) == At(k)) << k;
    }
    EXPECT_EQ(figurines->GetSkipPhase(), CLevel_51_MG4::kSetDown) << "the flight home has begun";
    // Eight frames, one second, for the flight home.
    h.Frames(8, kFigurinesStep);
    for (int k = 0; k < 12; ++k) EXPECT_TRUE(At(k) == Home(k) + zormath::Vec3f(0.0f, 0.0f, 5.0f)) << "above home " << k;
    EXPECT_EQ(figurines->GetSkipPhase(), CLevel_51_MG4::kFinish);
    // The set-down takes two frames. The end action comes only on the second, 0.25 + 1 + 0.25 =
    // 1.5 s after the skip.
    h.Frames(1, kFigurinesStep);
    EXPECT_EQ(h.Count(kFigurinesEnd), 0);
    h.Frames(1, kFigurinesStep);
    EXPECT_EQ(h.Events(), std::vector<std::wstring>{kFigurinesEnd}) << "after 1.5 s, without the win's sound";
    for (int k = 0; k < 12; ++k) EXPECT_TRUE(At(k) == Home(k)) << "home " << k;
    EXPECT_FALSE(figurines->IsSkipRunning());
    // Later frames must not repeat the end.
    h.Frames(4, kFigurinesStep);
    EXPECT_EQ(h.Count(kFigurinesEnd), 1);
  }
}

TEST_F(Figurines, AMissingPickShapeOrModelIsLoggedAndLeftOut) {
  const struct {
    const char* name;
    std::vector<int> withoutTrigger, without;
    const wchar_t* logged;
  } cases[] = {{"no pick shape", {3}, {}, L"Figurka3_T"}, {"no model", {}, {5}, L"S_figurka_05"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::LogCapture log;
    Load(FigurineShapes(c.withoutTrigger, c.without));
    bool named = false;
    for (const std::wstring& text : log.Texts(zuzorev::ELogLevel::Warning))
      named = named || text.find(c.logged) != std::wstring::npos;
    EXPECT_TRUE(named);
    // Clicks every figurine three frames apart, the left-out one included. The test then only
    // requires the skip to finish once.
    for (int k = 0; k < 12; ++k) {
      ClickFigurine(k);
      h.Frames(3, kFigurinesStep);
    }
    h.Frames(20, kFigurinesStep);
    h.Action(L"a_skip");
    h.Frames(20, kFigurinesStep);
    EXPECT_EQ(h.Count(kFigurinesEnd), 1);
    for (int k = 0; k < 12; ++k) {
      // Only figurines that kept a trigger are required to be home.
      if (!figurines->GetFigurine(k).trigger) continue;
      EXPECT_TRUE(At(k) == Home(k)) << k;
    }
  }
}
