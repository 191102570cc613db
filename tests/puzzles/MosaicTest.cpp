// The mosaic through the harness: solved by clicks, skipped before and
// after its start, fixed steps, the selection, frames without a cursor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "Engine/rovovoz/GameCore.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Levels/Puzzles/Level_04_MG_01.h"
#include "puzzles/PuzzleFixtures.h"
#include "puzzles/PuzzleHarness.h"

using namespace puzzletest;

namespace {

// Drives the 5 × 5 mosaic through the puzzle harness. Each piece carries the row and column of the
// cell it lies in or flies to, and it is home when that cell equals its own number. Tests click
// pairs of cells to swap pieces, step frames until no piece is in flight, and check piece states,
// sounds and the end action in the event list. FlightMarks records one render of the board entry
// to find where the flight mark is drawn.
class Mosaic : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CPuzzleHarness::SetUpSuite(); }
  static void TearDownTestSuite() { CPuzzleHarness::TearDownSuite(); }
  void SetUp() override {
    mosaic = dynamic_cast<CLevel_04_MG_01*>(h.Load(L"Back_4_MG3.xml", MosaicShapes()));
    ASSERT_NE(mosaic, nullptr);
  }
  void ClickCell(int cell) { h.Click(MosaicCellX(cell), MosaicCellZ(cell)); }
  // The cell the piece is in (or flies to).
  int CellOf(int piece) const { return mosaic->GetPiece(piece).row * 5 + mosaic->GetPiece(piece).column; }
  int PieceIn(int cell) const {
    for (int i = 0; i < 25; ++i)
      if (CellOf(i) == cell) return i;
    // Returns -1 when no piece's row and column name the cell.
    return -1;
  }
  bool Resting() const {
    for (int i = 0; i < 25; ++i)
      if (mosaic->GetPiece(i).state == CLevel_04_MG_01::kFlying) return false;
    return true;
  }
  void Settle() {
    // Runs at most 600 frames; the assertion fails the test if a piece still flies after them.
    for (int i = 0; i < 600 && !Resting(); ++i) h.Frame();
    ASSERT_TRUE(Resting());
  }

  // Where the board's drawing puts the flight mark ("S_Flight"), one
  // scene point a draw; and how many draws the mark's own entry makes.
  std::vector<std::pair<float, float>> FlightMarks(int* ownDraws = nullptr) {
    zuzorev::CRenderSystem* render = CPuzzleHarness::Core()->GetRender();
    // Recording lets the frame's draws be read back; it is switched off again after End.
    render->SetDrawRecording(true);
    std::vector<std::pair<float, float>> marks;
    render->Begin();
    mosaic->RenderObject(mosaic->GetEntry(mosaic->GetObjectIndex(L"S_Ten")));
    for (const zuzorev::SDrawRecord& draw : render->GetFrameDraws())
      if (draw.mesh == L"S_Flight") marks.emplace_back(draw.world(3, 0), draw.world(3, 2));
    // The draw count taken before the second render separates the draws that the mark's own entry
    // adds.
    const size_t before = render->GetFrameDraws().size();
    mosaic->RenderObject(mosaic->GetEntry(mosaic->GetObjectIndex(L"S_Flight")));
    if (ownDraws) *ownDraws = static_cast<int>(render->GetFrameDraws().size() - before);
    render->End();
    render->SetDrawRecording(false);
    return marks;
  }

  CPuzzleHarness h;
  CLevel_04_MG_01* mosaic = nullptr;
};

const std::wstring kMosaicEnd = L"action:a_end_minigame_b4mg1";

}  // namespace

TEST_F(Mosaic, EnteringLaysOutTheStartAndAsksTheQuery) {
  EXPECT_EQ(h.Count(L"action:a_test_del_push_B4KysokPazl"), 1);
  for (int i = 0; i < 25; ++i) {
    EXPECT_EQ(CellOf(i), CLevel_04_MG_01::kStartCell[i]);
    EXPECT_NE(CellOf(i), i) << "no piece starts at home";
    EXPECT_FLOAT_EQ(mosaic->GetPiece(i).position.x, MosaicCellX(CellOf(i)));
    EXPECT_FLOAT_EQ(mosaic->GetPiece(i).position.z, MosaicCellZ(CellOf(i)));
  }
  // Loading lays the pieces out but leaves the puzzle stopped until the start action.
  EXPECT_FALSE(mosaic->IsRunning());
  EXPECT_EQ(mosaic->GetEntry(mosaic->GetObjectIndex(L"S_Ten")).mEffectFlag, 1) << "the board is drawn by the class";
}

TEST_F(Mosaic, SelectionSortClicksSolveItWithTheSoundThenTheEndActionOnce) {
  h.Action(L"a_start_minigame_b4mg1");
  int swaps = 0;
  for (int cell = 0; cell < 25; ++cell) {
    // A selection sort over cells: piece number cell belongs in cell cell, so a cell already
    // holding it is passed over, and every earlier cell stays solved.
    if (PieceIn(cell) == cell) continue;
    ASSERT_EQ(h.Count(kMosaicEnd), 0) << "not before the last swap";
    ClickCell(CellOf(cell));  // the piece that belongs here
    // The selection holds the piece clicked, here the piece numbered cell.
    ASSERT_EQ(mosaic->GetSelected(), cell);
    ClickCell(cell);  // the piece lying here
    ++swaps;
    // Both pieces land before the next pair is clicked.
    Settle();
  }
  EXPECT_GT(swaps, 15);
  EXPECT_EQ(h.Count(L"sound:Smena_kusochkov_mozaiki"), swaps);
  // Each of the two counted sounds plays once per pair of clicks, not once per click.
  EXPECT_EQ(h.Count(L"sound:Klik_po_kusochku_mozaiki"), swaps);
  ASSERT_EQ(h.Count(kMosaicEnd), 1);
  ASSERT_EQ(h.Count(L"sound:OK_01"), 1);
  const auto& e = h.Events();
  // The OK sound is the event just before the end action.
  EXPECT_EQ(std::find(e.begin(), e.end(), L"sound:OK_01") + 1, std::find(e.begin(), e.end(), kMosaicEnd));
  EXPECT_TRUE(mosaic->IsDone());
  for (int i = 0; i < 25; ++i) EXPECT_EQ(mosaic->GetPiece(i).state, CLevel_04_MG_01::kHome);
  h.Action(L"a_skip");
  h.Frames(3);
  EXPECT_EQ(h.Count(kMosaicEnd), 1);
}

TEST_F(Mosaic, TheSkipBeforeTheStartMovesNothingAndWinsOnTheNextRunningFrame) {
  h.Action(L"a_skip");
  // Before the start action no frame moves the pieces: they stay in the flight state on their
  // start cells.
  h.Frames(5);
  EXPECT_EQ(h.Count(kMosaicEnd), 0);
  for (int i = 0; i < 25; ++i) {
    EXPECT_EQ(mosaic->GetPiece(i).state, CLevel_04_MG_01::kFlying);
    EXPECT_FLOAT_EQ(mosaic->GetPiece(i).position.x, MosaicCellX(CLevel_04_MG_01::kStartCell[i])) << "nothing moved";
  }
  h.Action(L"a_start_minigame_b4mg1");
  // One running frame is enough: the skip has already set every piece's cell home, and the win is
  // counted on cells while the pieces still fly.
  h.Frame();
  EXPECT_EQ(h.Count(kMosaicEnd), 1) << "the count is taken on cells, not on rest";
  EXPECT_EQ(h.Count(L"sound:OK_01"), 1);
  Settle();
  for (int i = 0; i < 25; ++i) EXPECT_EQ(mosaic->GetPiece(i).state, CLevel_04_MG_01::kHome);
}

TEST_F(Mosaic, OneFrameOfFiveHundredthsIsFiveFramesOfOneHundredth) {
  // A second harness with its own copy of the scene runs the same clicks with another frame step.
  CPuzzleHarness other;
  auto* twin = dynamic_cast<CLevel_04_MG_01*>(other.Load(L"Back_4_MG3.xml", MosaicShapes()));
  ASSERT_NE(twin, nullptr);
  for (CPuzzleHarness* run : {&h, &other}) {
    run->Action(L"a_start_minigame_b4mg1");
    run->Click(MosaicCellX(0), MosaicCellZ(0), 0, 0.0f);
    run->Click(MosaicCellX(24), MosaicCellZ(24), 0, 0.0f);
  }
  h.Frame(0.05f);
  other.Frames(5, 0.01f);
  for (int piece : {8, 15}) {  // the pieces that lay in cells 0 and 24
    // Exact equality, not a tolerance: five steps of 0.01 must leave the pieces where one step of
    // 0.05 does.
    EXPECT_EQ(mosaic->GetPiece(piece).position.x, twin->GetPiece(piece).position.x);
    EXPECT_EQ(mosaic->GetPiece(piece).position.z, twin->GetPiece(piece).position.z);
    EXPECT_EQ(mosaic->GetPiece(piece).state, CLevel_04_MG_01::kFlying);
  }
}

TEST_F(Mosaic, ASecondClickOnTheSelectedPieceDropsTheSelection) {
  h.Action(L"a_start_minigame_b4mg1");
  ClickCell(7);
  const int piece = PieceIn(7);
  EXPECT_EQ(mosaic->GetSelected(), piece);
  EXPECT_EQ(mosaic->GetPiece(piece).state, CLevel_04_MG_01::kSelected);
  ClickCell(7);
  // A second click on the selected piece drops the selection and returns the piece to idle without
  // a swap.
  EXPECT_EQ(mosaic->GetSelected(), -1);
  EXPECT_EQ(mosaic->GetPiece(piece).state, CLevel_04_MG_01::kIdle);
  EXPECT_EQ(PieceIn(7), piece) << "nothing moved";
  EXPECT_EQ(h.Count(L"sound:Smena_kusochkov_mozaiki"), 0);
  h.Hover(MosaicCellX(3), MosaicCellZ(3));
  EXPECT_EQ(mosaic->GetPiece(PieceIn(3)).state, CLevel_04_MG_01::kHovered);
}

TEST_F(Mosaic, AFrameWithoutCursorTakesNoClickAndMovesNothing) {
  h.Action(L"a_start_minigame_b4mg1");
  ClickCell(0);
  const int first = PieceIn(0), second = PieceIn(1);
  // The last argument false makes this a frame without a cursor.
  h.Click(MosaicCellX(1), MosaicCellZ(1), 0, 0.05f, false);
  EXPECT_EQ(mosaic->GetSelected(), first) << "the second click needed a cursor";
  EXPECT_EQ(PieceIn(1), second);
  EXPECT_EQ(h.Count(L"sound:Smena_kusochkov_mozaiki"), 0);
  EXPECT_EQ(mosaic->GetPiece(first).state, CLevel_04_MG_01::kSelected) << "no step ran either";
}

TEST_F(Mosaic, AFlyingPieceWearsTheFlightMarkUntilItLandsNotJustUntilItLooksSettled) {
  h.Action(L"a_start_minigame_b4mg1");
  EXPECT_EQ(mosaic->GetEntry(mosaic->GetObjectIndex(L"S_Flight")).mEffectFlag, 1) << "the mark is drawn by the class";
  EXPECT_TRUE(FlightMarks().empty()) << "nothing flies yet";
  const int first = PieceIn(0), second = PieceIn(24);
  ClickCell(0);
  EXPECT_TRUE(FlightMarks().empty()) << "a selected piece is not in flight";
  ClickCell(24);
  // Frame by frame until both have landed: every piece in flight wears one
  // mark where it is, and no other piece does.
  int settledLooking = 0, frames = 0;
  for (; frames < 600 && !Resting(); ++frames) {
    int own = -1;
    const auto marks = FlightMarks(&own);
    // Every mark comes from the board entry's drawing; the S_Flight entry itself adds no draws.
    EXPECT_EQ(own, 0) << "the mark's own entry draws nothing";
    std::vector<std::pair<float, float>> flying;
    // Stays true when no chosen piece flies, but such frames are not counted below.
    bool nearHome = true;
    for (int piece : {first, second}) {
      const auto& p = mosaic->GetPiece(piece);
      if (p.state != CLevel_04_MG_01::kFlying) continue;
      flying.emplace_back(p.position.x, p.position.z);
      const int cell = CellOf(piece);
      nearHome = nearHome && std::fabs(p.position.x - MosaicCellX(cell)) < 4.0f &&
                 std::fabs(p.position.z - MosaicCellZ(cell)) < 4.0f;
    }
    // Sorting both lists pairs marks with pieces whatever order they are drawn in.
    std::sort(flying.begin(), flying.end());
    auto sorted = marks;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted.size(), flying.size()) << "frame " << frames;
    for (size_t k = 0; k < sorted.size(); ++k) {
      EXPECT_NEAR(sorted[k].first, flying[k].first, 0.01f) << "frame " << frames;
      EXPECT_NEAR(sorted[k].second, flying[k].second, 0.01f) << "frame " << frames;
    }
    // Counts frames where every flying piece is within 4 of its cell yet still in flight and still
    // marked.
    if (!flying.empty() && nearHome) ++settledLooking;
    h.Frame();
  }
  ASSERT_TRUE(Resting());
  EXPECT_GT(settledLooking, 15) << "the pieces lay within a few pixels of their cells for a quarter of a second "
                                   "and more before landing, marked all the while";
  EXPECT_TRUE(FlightMarks().empty()) << "landed, the pieces wear no mark";
}
