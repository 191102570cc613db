// The hexagons through the harness: turns, a click during a turn, the
// skip's turn queue and a missing trigger.
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/rovovoz/StaticObject3D.h"
#include "Levels/Puzzles/Level_05_MG_02.h"
#include "puzzles/PuzzleFixtures.h"
#include "puzzles/PuzzleHarness.h"

using namespace puzzletest;

namespace {

// Each test loads the hexagon level with the fixture shapes and starts it. The seed is passed to
// the harness with the load.
class Hexagon : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CPuzzleHarness::SetUpSuite(); }
  static void TearDownTestSuite() { CPuzzleHarness::TearDownSuite(); }
  // Returns null if the harness made another class, and the start action is sent only on success.
  // "without" is the piece number whose trigger the fixture omits; 0 is the default.
  CLevel_05_MG_02* Load(int without = 0, uint32_t seed = 7) {
    auto* hexagon = dynamic_cast<CLevel_05_MG_02*>(h.Load(L"Back_05_MG1.xml", HexagonShapes(without), seed));
    if (hexagon) h.Action(L"a_start_minigame_b5mg2");
    return hexagon;
  }
  zormath::Vec3f Direction(CLevel_05_MG_02* hexagon, int piece) {
    return hexagon->GetPiece(piece).model->GetDirection3D();
  }
  CPuzzleHarness h;
};

const std::wstring kHexagonEnd = L"action:a_end_minigame_b5mg2";

}  // namespace

// Six turns of kTurnStep bring the direction back. The left button lowers the angle and the right
// raises it.
TEST_F(Hexagon, SixTurnsOneWayRestoreTheDirection) {
  CLevel_05_MG_02* hexagon = Load();
  ASSERT_NE(hexagon, nullptr);
  for (int button : {0, 1}) {
    const zormath::Vec3f before = Direction(hexagon, 3);
    const float angle = hexagon->GetPiece(3).angle;
    for (int turn = 0; turn < 6; ++turn) {
      h.Click(HexagonX(3), 0, button);
      // Ten frames let each turn finish before the next click.
      h.Frames(10);
      EXPECT_NE(hexagon->GetPiece(3).state, CLevel_05_MG_02::kTurning);
    }
    const zormath::Vec3f after = Direction(hexagon, 3);
    EXPECT_NEAR(after.x, before.x, 1e-4f);
    EXPECT_NEAR(after.z, before.z, 1e-4f);
    EXPECT_NEAR(hexagon->GetPiece(3).angle - angle, (button == 0 ? -6 : 6) * CLevel_05_MG_02::kTurnStep, 1e-4f)
        << "the angle keeps growing; only the direction counts";
  }
  // Two buttons times six turns gives 12 turn sounds.
  EXPECT_EQ(h.Count(L"sound:Mozaika_provorachivaetsya"), 12);
}

TEST_F(Hexagon, AClickDuringATurnDoesNothing) {
  CLevel_05_MG_02* hexagon = Load();
  ASSERT_NE(hexagon, nullptr);
  const float angle = hexagon->GetPiece(0).angle;
  h.Click(HexagonX(0), 0);
  EXPECT_EQ(hexagon->GetPiece(0).state, CLevel_05_MG_02::kTurning);
  // A click on the piece that is turning is ignored, while another piece can start its own turn.
  h.Click(HexagonX(0), 0);
  h.Click(HexagonX(2), 0);  // another piece turns meanwhile
  EXPECT_EQ(hexagon->GetPiece(2).state, CLevel_05_MG_02::kTurning);
  h.Frames(10);
  // Only one step is taken, though piece 0 was clicked twice.
  EXPECT_NEAR(hexagon->GetPiece(0).angle, angle - CLevel_05_MG_02::kTurnStep, 1e-5f);
  // One sound for piece 0 and one for piece 2.
  EXPECT_EQ(h.Count(L"sound:Mozaika_provorachivaetsya"), 2);
}

TEST_F(Hexagon, TheSkipTurnsOnePieceAtATimeAndWinsOnce) {
  for (uint32_t seed : {3u, 11u, 12345u}) {
    SCOPED_TRACE(seed);
    CLevel_05_MG_02* hexagon = Load(0, seed);
    ASSERT_NE(hexagon, nullptr);
    h.ClearEvents();
    // Piece 5 starts turning before the skip, so the skip begins mid-turn.
    h.Click(HexagonX(5), 0);  // half-way through a turn when the skip comes
    h.Action(L"a_skip");
    int frames = 0;
    // The 2000 cap stops a skip that never ends from hanging the test.
    while (h.Count(kHexagonEnd) == 0 && frames < 2000) {
      h.Hover(HexagonX(7), 0);
      int turning = 0;
      for (int i = 0; i < 13; ++i) turning += hexagon->GetPiece(i).state == CLevel_05_MG_02::kTurning;
      // At most two pieces turn at once: the player's turn of piece 5 and one turn from the skip.
      ASSERT_LE(turning, 2) << "the skip's own turns run one at a time";
      ++frames;
    }
    EXPECT_EQ(hexagon->GetPiece(7).state, CLevel_05_MG_02::kRest) << "no hover during the skip";
    EXPECT_EQ(h.Count(kHexagonEnd), 1);
    EXPECT_EQ(h.Count(L"sound:OK_3"), 1);
    // The skip's turn queue must be empty once it has ended.
    EXPECT_EQ(hexagon->GetQueueLength(), 0u);
    h.Frames(5);
    EXPECT_EQ(h.Count(kHexagonEnd), 1);
    // After this action, the level's fade must reach exactly 1 within 30 frames.
    h.Action(L"a_b5mg2_need_push_down_UnitedHexagons");
    h.Frames(30);
    EXPECT_EQ(hexagon->GetFade(), 1.0f);
  }
}

TEST_F(Hexagon, AMissingTriggerLeavesItsPieceOut) {
  testsupport::LogCapture log;
  // Omits T_kysok_05. The names count from 1, so this is piece index 4.
  CLevel_05_MG_02* hexagon = Load(5);
  ASSERT_NE(hexagon, nullptr);
  EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Warning,
                           L"Puzzle Back_05_MG1.xml: no trigger T_kysok_05, the piece is left out."));
  // Piece 4 has no trigger, so a click there must not start a turn.
  h.Click(HexagonX(4), 0);
  EXPECT_NE(hexagon->GetPiece(4).state, CLevel_05_MG_02::kTurning) << "not pickable";
  h.Action(L"a_skip");
  for (int i = 0; i < 2000 && h.Count(kHexagonEnd) == 0; ++i) h.Frame();
  EXPECT_EQ(h.Count(kHexagonEnd), 1) << "the rest still plays to the end";
}
