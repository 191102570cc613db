// The disc rings through the harness: the ring turns and their shared
// discs, the fixed scramble, the dials clicking in at zero, the rings
// clicked or dragged, the win once, the start and the saved marker, and
// missing objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "Levels/Puzzles/Level_55_MG19.h"
#include "puzzles/MirrorRingsShapes.h"
#include "puzzles/PuzzleHarness.h"
#include "support/TestSupport.h"

using namespace puzzletest;

namespace {

using Rings = CLevel_55_MG19;
constexpr float kPi = 3.1415927f;
const std::wstring kWin = L"action:winMG19";
const std::wstring kDiscRingsFixed = L"sound:55_Disk_fiksiruetsya";

struct SLayout {
  int slots[Rings::kRings][3];
  int turns[Rings::kDiscs];
  bool operator==(const SLayout& o) const {
    return std::equal(&slots[0][0], &slots[0][0] + 12, &o.slots[0][0]) && std::equal(turns, turns + 9, o.turns);
  }
};

// Where the eleven scramble steps (rings 0, 2, 2, 0, 0, 2, 1, 0, 3, 1, 0,
// one step each) leave the solved rings: every new puzzle starts here.
const SLayout kStartLayout = {{{8, 1, 2}, {8, 6, 4}, {1, 3, 5}, {2, 0, 7}}, {0, 0, 0, 2, 0, 0, 1, 2, 1}};
constexpr int kStartRingTurns[Rings::kRings] = {2, 2, 0, 1};

SLayout LayoutOf(const Rings& rings) {
  SLayout layout{};
  for (int r = 0; r < Rings::kRings; ++r)
    for (int j = 0; j < 3; ++j) layout.slots[r][j] = rings.GetRing(r).slots[j];
  for (int k = 0; k < Rings::kDiscs; ++k) layout.turns[k] = rings.GetDisc(k).turn;
  return layout;
}

// The central ring shares its discs with the first slots of the small
// rings, and every disc sits once on the small rings.
::testing::AssertionResult Consistent(const Rings& rings) {
  int seen[Rings::kDiscs] = {};
  for (int r = 1; r < Rings::kRings; ++r) {
    if (rings.GetRing(0).slots[r - 1] != rings.GetRing(r).slots[0])
      return ::testing::AssertionFailure() << "ring " << r << " does not share its first disc";
    for (int slot : rings.GetRing(r).slots) ++seen[slot];
  }
  for (int k = 0; k < Rings::kDiscs; ++k) {
    if (seen[k] != 1) return ::testing::AssertionFailure() << "disc " << k << " sits " << seen[k] << " times";
    if (rings.GetDisc(k).turn < 0 || rings.GetDisc(k).turn > 2) return ::testing::AssertionFailure() << "turn";
  }
  return ::testing::AssertionSuccess();
}

class DiscRings : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CPuzzleHarness::SetUpSuite(); }
  static void TearDownTestSuite() { CPuzzleHarness::TearDownSuite(); }
  // The start's saved marker stays with the player: each test starts without.
  void TearDown() override {
    if (rings) rings->ClearSavedObjectIntByName(L"S_Back");
  }

  void Load(const std::vector<std::wstring>& without = {}, uint32_t seed = 1) {
    rings = dynamic_cast<Rings*>(h.Load(L"Back_55_MG19.xml", DiscRingShapes(without), seed));
    ASSERT_NE(rings, nullptr);
    h.ClearEvents();
  }
  void Start() {
    h.Action(L"B55MG19Start");
    h.ClearEvents();
  }
  // Undoes the scramble, so the rings stand solved.
  void Unscramble() {
    for (int s = static_cast<int>(std::size(Rings::kScramble)) - 1; s >= 0; --s)
      rings->RotateRing(Rings::kScramble[s], 2);
  }
  static float DialX(float degrees) { return kRingDialX * std::cos(degrees * kPi / 180.0f); }
  static float DialZ(float degrees) { return kRingDialX * std::sin(degrees * kPi / 180.0f); }
  // Takes dial 0 at its trigger and turns it about the centre to the angle.
  void TurnDialTo(float degrees) {
    h.Hover(DialX(0), DialZ(0));
    h.Press(DialX(0), DialZ(0));
    for (float a = 10.0f; a <= degrees + 0.01f; a += 10.0f) h.Hover(DialX(a), DialZ(a));
    if (std::fmod(degrees, 10.0f) != 0.0f) h.Hover(DialX(degrees), DialZ(degrees));
    h.Release(DialX(degrees), DialZ(degrees));
  }

  CPuzzleHarness h;
  Rings* rings = nullptr;
};

}  // namespace

TEST_F(DiscRings, RandomTurnsKeepTheSharedDiscsAndThreeTurnsOfARingChangeNothing) {
  Load();
  std::mt19937 random(2024);
  for (int step = 0; step < 300; ++step) {
    const int r = static_cast<int>(random() % 4), k = 1 + static_cast<int>(random() % 2);
    rings->RotateRing(r, k);
    ASSERT_TRUE(Consistent(*rings)) << "step " << step << ": ring " << r << " by " << k;
    if (step % 50 != 0) continue;
    const SLayout before = LayoutOf(*rings);
    const int turns = rings->GetRing(r).turns;
    for (int q = 0; q < 3; ++q) rings->RotateRing(r, 1);
    EXPECT_TRUE(LayoutOf(*rings) == before) << "a whole turn of ring " << r;
    EXPECT_EQ(rings->GetRing(r).turns, turns);
  }
}

TEST_F(DiscRings, TheScrambleIsAlwaysTheSameAndUndoingItSolvesTheRings) {
  Load({}, 1);
  const SLayout first = LayoutOf(*rings);
  EXPECT_TRUE(first == kStartLayout);
  for (int r = 0; r < Rings::kRings; ++r) EXPECT_EQ(rings->GetRing(r).turns, kStartRingTurns[r]) << r;
  EXPECT_TRUE(Consistent(*rings));
  EXPECT_FALSE(rings->IsSolvedLayout());
  EXPECT_EQ(rings->GetDial(0).position, 6);
  EXPECT_EQ(rings->GetDial(1).position, 3);
  rings->RotateRing(2, 1);
  h.Action(L"a_back_start");
  EXPECT_TRUE(LayoutOf(*rings) == first) << "entering again scrambles the same way";
  Load({}, 977);
  EXPECT_TRUE(LayoutOf(*rings) == first) << "whatever the random seed";
  Unscramble();
  for (int r = 1; r < Rings::kRings; ++r)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(rings->GetRing(r).slots[j], 3 * (r - 1) + j);
  rings->SetDialForTests(0, 0, 0.0f);
  rings->SetDialForTests(1, 0, 0.0f);
  EXPECT_TRUE(rings->IsSolvedLayout());
}

TEST_F(DiscRings, ADialReleasedWithinTwentyDegreesOfZeroClicksIn) {
  // Dial 0 stands at 6: 20 degrees on it steps to 7, and 40 more each step,
  // so zero lies at 120 degrees.
  const struct {
    float degrees;
    int position;
    bool fixed;
  } cases[] = {{130, 0, true}, {110, 0, true}, {121, 0, true}, {60, 8, false}, {145, 1, false}, {165, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.degrees << " degrees");
    Load();
    Start();
    TurnDialTo(c.degrees);
    EXPECT_EQ(rings->GetSelectedDial(), -1) << "let go";
    EXPECT_EQ(rings->GetDial(0).position, c.position);
    const float fraction = rings->GetDial(0).fraction;
    h.Frames(60);
    EXPECT_EQ(rings->GetDial(0).fraction == 0.0f, c.fixed || fraction == 0.0f);
    if (!c.fixed) {
      EXPECT_FLOAT_EQ(rings->GetDial(0).fraction, fraction) << "kept where it was let go";
    }
    EXPECT_EQ(h.Count(kDiscRingsFixed), c.fixed ? 1 : 0);
    EXPECT_EQ(h.Count(L"sound:55_Klikaem_1"), 1);
  }
}

TEST_F(DiscRings, ADialAtZeroCannotBeGrabbed) {
  Load();
  Start();
  rings->SetDialForTests(1, 0, 0.0f);
  h.Hover(-kRingDialX, 0);
  h.Press(-kRingDialX, 0);
  EXPECT_EQ(rings->GetSelectedDial(), -1);
  h.Release(-kRingDialX, 0);
  rings->SetDialForTests(1, 3, 0.0f);
  h.Press(-kRingDialX, 0);
  EXPECT_EQ(rings->GetSelectedDial(), 1);
}

TEST_F(DiscRings, ASmallRingClickedTurnsByAThirdAndTheCentreFollowsItsDrag) {
  Load();
  Start();
  // A click on small ring 2: it turns by itself, then settles.
  const SLayout before = LayoutOf(*rings);
  h.Hover(RingCentreX(2), kSmallRingZ + 30);
  h.Press(RingCentreX(2), kSmallRingZ + 30);
  h.Release(RingCentreX(2), kSmallRingZ + 30);
  EXPECT_EQ(rings->GetSelectedRing(), 2);
  h.Frames(90);
  EXPECT_EQ(rings->GetSelectedRing(), -1);
  EXPECT_EQ(h.Count(kDiscRingsFixed), 1);
  const int* old = before.slots[2];
  EXPECT_EQ(rings->GetRing(2).slots[0], old[1]);
  EXPECT_EQ(rings->GetRing(2).slots[1], old[2]);
  EXPECT_EQ(rings->GetRing(2).slots[2], old[0]);
  EXPECT_TRUE(Consistent(*rings));

  // The centre dragged by 50 degrees about its middle turns one step and
  // snaps to the nearest third when let go.
  const SLayout middle = LayoutOf(*rings);
  h.Hover(100, 0);
  h.Press(100, 0);
  EXPECT_EQ(rings->GetSelectedRing(), 0);
  for (float a = 10.0f; a <= 80.0f; a += 10.0f) h.Hover(100 * std::cos(a * kPi / 180), 100 * std::sin(a * kPi / 180));
  EXPECT_EQ(rings->GetSelectedRing(), 0);
  EXPECT_FALSE(LayoutOf(*rings) == middle) << "past 60 degrees the discs moved on";
  EXPECT_TRUE(Consistent(*rings));
  h.Release(100 * std::cos(80 * kPi / 180), 100 * std::sin(80 * kPi / 180));
  h.Frames(90);
  EXPECT_EQ(rings->GetSelectedRing(), -1);
  EXPECT_EQ(rings->GetRingFraction(), 0.0f);
}

TEST_F(DiscRings, WhereTwoRingsOverlapTheWayThePointerMovesChooses) {
  // Small ring 1 moved to overlap the central ring at x 90 to 120.
  std::vector<SShape> shapes = DiscRingShapes();
  for (SShape& shape : shapes)
    if (shape.model == L"S_SKryg1_01") shape.x0 = 90, shape.z0 = -60, shape.x1 = 210, shape.z1 = 60;
  const struct {
    const char* what;
    float toX;
    int chosen;
  } cases[] = {{"toward the small ring's middle", 110, 1}, {"toward the central ring's middle", 100, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rings = dynamic_cast<Rings*>(h.Load(L"Back_55_MG19.xml", shapes));
    ASSERT_NE(rings, nullptr);
    Start();
    h.Hover(105, 0);
    h.Press(105, 0);
    EXPECT_EQ(rings->GetSelectedRing(), -1) << "a pointer at rest chooses neither";
    h.Hover(c.toX, 0);
    EXPECT_EQ(rings->GetSelectedRing(), c.chosen);
    h.Release(c.toX, 0);
  }
}

TEST_F(DiscRings, TheWinRunsOnceEvenWhenADialAndARingSettleInOneFrame) {
  Load();
  Start();
  Unscramble();
  rings->SetDialForTests(1, 0, 0.0f);
  h.Hover(100, 0);
  h.Press(100, 0);
  h.Hover(100 * std::cos(0.2f), 100 * std::sin(0.2f));
  ASSERT_EQ(rings->GetSelectedRing(), 0);
  const float fraction = rings->GetRingFraction();
  ASSERT_NE(fraction, 0.0f);
  ASSERT_GT(std::fabs(fraction), 0.1f);
  // Dial 0 a little off zero by as much as the ring: both ease back alike.
  rings->SetDialForTests(0, 0, -fraction);
  h.Release(100 * std::cos(0.2f), 100 * std::sin(0.2f));
  int frames = 0;
  while (h.Count(kDiscRingsFixed) == 0 && frames < 200) {
    h.Frame();
    ++frames;
  }
  EXPECT_EQ(h.Count(kDiscRingsFixed), 2) << "dial and ring settled in the same frame";
  EXPECT_TRUE(rings->IsDone());
  EXPECT_EQ(h.Count(kWin), 1);
  h.Frames(80);
  EXPECT_EQ(h.Count(L"sound:55_Vse_sobrano_pravilno"), 1) << "a second after the win";
  h.Press(-kRingDialX, 0);
  EXPECT_TRUE(h.Events().back() != L"sound:55_Klikaem_1") << "no press is taken once done";
}

TEST_F(DiscRings, TheStartTheSavedMarkerAndTheSkip) {
  Load();
  EXPECT_FALSE(rings->IsRunning());
  h.Hover(DialX(0), DialZ(0));
  h.Press(DialX(0), DialZ(0));
  EXPECT_EQ(rings->GetSelectedDial(), -1) << "not started";
  EXPECT_TRUE(h.Events().empty());
  h.Release(DialX(0), DialZ(0));
  h.Action(L"del_push_b55krygcentr");
  EXPECT_TRUE(rings->IsRunning());
  h.Action(L"a_back_start");
  EXPECT_FALSE(rings->IsRunning()) << "no marker saved yet";
  h.Action(L"b55mg19start");
  EXPECT_TRUE(rings->IsRunning());
  // Kept as the scene's saved integer, as the other puzzles keep theirs.
  int saved = 0;
  EXPECT_TRUE(rings->GetSavedObjectIntByName(L"S_Back", saved));
  EXPECT_EQ(saved, 1);
  int state = 0;
  EXPECT_FALSE(rings->GetSavedObjectStateByName(L"S_Back", state) && state != 0) << "not in the 4-bit state";
  h.Action(L"a_back_start");
  EXPECT_TRUE(rings->IsRunning()) << "the saved marker starts it on re-entry";

  h.ClearEvents();
  const SLayout before = LayoutOf(*rings);
  h.Action(L"A_SKIP");
  h.Frames(30);
  EXPECT_EQ(h.Events(), std::vector<std::wstring>{L"sound:55_Vse_sobrano_pravilno"}) << "only the success sound";
  EXPECT_TRUE(LayoutOf(*rings) == before);
  EXPECT_FALSE(rings->IsDone());

  // A marker an earlier visit saved is read back from the same integer.
  rings->ClearSavedObjectIntByName(L"S_Back");
  h.Action(L"a_back_start");
  EXPECT_FALSE(rings->IsRunning());
  rings->SaveObjectIntByName(L"S_Back", 1);
  h.Action(L"a_back_start");
  EXPECT_TRUE(rings->IsRunning());
}

TEST_F(DiscRings, MissingDialDiscAndRingObjectsAreLoggedAndSkipped) {
  testsupport::LogCapture log;
  Load({L"S_Kryg_01", L"S_SKryg2_02", L"S_SKryg3_01", L"T_Small_01"});
  for (const wchar_t* name : {L"S_Kryg_01", L"S_SKryg2_02", L"S_SKryg3_01"})
    EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Warning,
                             std::wstring(L"Puzzle Back_55_MG19.xml: no object ") + name + L", the piece is left out."));
  EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Warning,
                           L"Puzzle Back_55_MG19.xml: no trigger T_Small_01, the piece is left out."));
  Start();
  // Every part of the frame and the drawing runs over the gaps.
  TurnDialTo(120);
  for (int r = 1; r <= 3; ++r) {
    h.Hover(RingCentreX(r), kSmallRingZ + 30);
    h.Press(RingCentreX(r), kSmallRingZ + 30);
    h.Release(RingCentreX(r), kSmallRingZ + 30);
    h.Frames(60);
  }
  EXPECT_EQ(rings->GetRing(3).objects.size(), 0u);
  rings->RenderObject(rings->GetEntry(rings->GetObjectIndex(L"S_SKryg3_03")));
  EXPECT_TRUE(Consistent(*rings));
}
