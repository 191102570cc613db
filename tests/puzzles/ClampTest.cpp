// The clamp and strip puzzle through the harness: the geometry of its
// conflicts, picking and inserting clamps, the reset button, the skip and
// the red of a crossed strip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/RerivuzoZurodo/ParticleEffect.h"
#include "Engine/rovovoz/GameCore.h"
#include "Engine/zuzorev/InputSystem.h"
#include "Game.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Levels/Puzzles/Level_19_MG_07.h"
#include "puzzles/ClampShapes.h"
#include "support/CoreSupport.h"
#include "puzzles/PuzzleHarness.h"

using namespace puzzletest;

namespace {

using Clamps = CLevel_19_MG_07;
using V = zormath::Vec3f;
// The completion event is counted to check that the solved layout and the skip each end the puzzle
// once.
const std::wstring kClampEnd = L"action:a_b19_mg7_complete";

class ClampPuzzle : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CPuzzleHarness::SetUpSuite(); }
  static void TearDownTestSuite() { CPuzzleHarness::TearDownSuite(); }

  void Load(bool withGui = true) {
    clamps = dynamic_cast<Clamps*>(h.Load(L"Back_19_MG7.xml", ClampShapes(withGui)));
    ASSERT_NE(clamps, nullptr);
    // As the chapter attaches the scene: its button and effect, then the set-up.
    clamps->LoadBack(nullptr, nullptr);
    h.Action(L"a_back_start");
    // Dropping what the set-up played makes every count in a test start from zero.
    h.ClearEvents();
  }
  // Points form a 4 × 4 grid spaced 166 apart from (-250, -216), and GetPoint indexes them as 4 i
  // + j. For example, Point(1, 2) is (-84, 0, 116).
  static V Point(int i, int j) { return V(-250.0f + 166.0f * i, 0.0f, -216.0f + 166.0f * j); }
  void Take(int clamp) {
    // Taking a clamp means clicking at its own current position.
    const V at = clamps->GetClamp(clamp).position;
    h.Click(at.x, at.z);
  }
  // Carries the clamp held to (x, z), clicks there and lets a glide end.
  void DropAt(float x, float z) {
    // Hovering first carries the held clamp there before the click. Six frames then let the glide
    // into the point finish.
    h.Hover(x, z);
    h.Click(x, z);
    h.Frames(6);
  }
  void Move(int clamp, int i, int j) {
    Take(clamp);
    DropAt(Point(i, j).x, Point(i, j).z);
  }
  int Crossed() const {
    int n = 0;
    for (int k = 0; k < Clamps::kStrips; ++k) n += clamps->GetStrip(k).crossed ? 1 : 0;
    return n;
  }
  // The strips drawn a second time as a silhouette (their red), beyond the
  // silhouettes every strip's shadow makes.
  int RedDraws() {
    zuzorev::CRenderSystem* render = CPuzzleHarness::Core()->GetRender();
    render->SetDrawRecording(true);
    render->Begin();
    clamps->RenderObject(clamps->GetEntry(clamps->GetObjectIndex(L"S_Back")));
    int red = 0;
    for (const zuzorev::SDrawRecord& draw : render->GetFrameDraws())
      red += draw.flat && draw.mesh == L"A_Poloska" ? 1 : 0;
    render->End();
    // Each strip's shadow adds one flat draw, so subtracting kStrips leaves only the red ones.
    return red - Clamps::kStrips;
  }

  CPuzzleHarness h;
  Clamps* clamps = nullptr;
};

}  // namespace

TEST_F(ClampPuzzle, SegmentsCrossOnlyInsideBothAndNeverWhenParallel) {
  const struct {
    const char* what;
    V p1, p2, p3, p4;
    bool cross;
  } cases[] = {
      {"an X", {0, 0, 0}, {10, 0, 10}, {0, 0, 10}, {10, 0, 0}, true},
      {"a shared end clamp", {0, 0, 0}, {10, 0, 0}, {0, 0, 0}, {0, 0, 10}, false},
      {"a T touching at an end", {0, 0, 0}, {10, 0, 0}, {5, 0, 0}, {5, 0, 10}, false},
      {"parallel", {0, 0, 0}, {10, 0, 0}, {0, 0, 5}, {10, 0, 5}, false},
      {"collinear and overlapping", {0, 0, 0}, {20, 0, 0}, {5, 0, 0}, {15, 0, 0}, false},
      {"crossing beyond one end", {0, 0, 0}, {10, 0, 0}, {12, 0, -5}, {12, 0, 5}, false},
      {"crossing just inside the margin", {0, 0, 0}, {100, 0, 0}, {98, 0, -5}, {98, 0, 5}, true},
      {"crossing within the end margin", {0, 0, 0}, {100, 0, 0}, {99.5f, 0, -5}, {99.5f, 0, 5}, false},
  };
  for (const auto& c : cases) {
    V at;
    // at receives the crossing point. The swapped call passes no point and must still give the
    // same answer.
    EXPECT_EQ(Clamps::SegmentsCross(c.p1, c.p2, c.p3, c.p4, &at), c.cross) << c.what;
    EXPECT_EQ(Clamps::SegmentsCross(c.p3, c.p4, c.p1, c.p2), c.cross) << c.what << ", swapped";
  }
  V at;
  // The X's diagonals cross at (5, 5), and the returned point sits at a fixed height of y = 285.
  ASSERT_TRUE(Clamps::SegmentsCross({0, 0, 0}, {10, 0, 10}, {0, 0, 10}, {10, 0, 0}, &at));
  EXPECT_FLOAT_EQ(at.x, 5.0f);
  EXPECT_FLOAT_EQ(at.y, 285.0f) << "marks float over the board";
  EXPECT_FLOAT_EQ(at.z, 5.0f);
}

TEST_F(ClampPuzzle, APointLiesOnASegmentOnlyAwayFromItsEnds) {
  const struct {
    const char* what;
    V p, a, b;
    bool on;
  } cases[] = {
      {"the middle of a slope", {5, 0, 10}, {0, 0, 0}, {10, 0, 20}, true},
      {"beside a slope", {5, 0, 11}, {0, 0, 0}, {10, 0, 20}, false},
      {"the first end", {0, 0, 0}, {0, 0, 0}, {10, 0, 20}, false},
      {"the second end", {10, 0, 20}, {0, 0, 0}, {10, 0, 20}, false},
      {"beyond the end", {12, 0, 24}, {0, 0, 0}, {10, 0, 20}, false},
      {"on an upright strip", {0, 0, 166}, {0, 0, 0}, {0, 0, 332}, true},
      {"beside an upright strip", {1, 0, 166}, {0, 0, 0}, {0, 0, 332}, false},
      {"on a level strip", {-84, 0, 50}, {-250, 0, 50}, {82, 0, 50}, true},
      {"the end of a level strip", {82, 0, 50}, {-250, 0, 50}, {82, 0, 50}, false},
      {"a strip without length", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, false},
  };
  // Ends are excluded, so a point at either end of a strip is not on it, and a strip without
  // length holds no point.
  for (const auto& c : cases) EXPECT_EQ(Clamps::PointOnSegment(c.p, c.a, c.b), c.on) << c.what;
}

TEST_F(ClampPuzzle, AClampGoesOnlyIntoAFreePointWithinForty) {
  Load();
  EXPECT_GT(Crossed(), 0) << "the start is tangled";
  Take(0);  // from point (1, 2)
  ASSERT_TRUE(clamps->IsCarrying());
  EXPECT_EQ(h.Count(L"sound:Vytyagivaem_klemmu"), 1);
  // GetPoint takes 4 i + j, so index 5 is point (1, 1) and index 6 is point (1, 2).
  EXPECT_TRUE(clamps->GetPoint(4 * 1 + 1).occupied) << "clamp 1 stands there";
  EXPECT_FALSE(clamps->GetPoint(4 * 1 + 2).occupied) << "its own point is free again";
  h.Frames(20);
  // After twenty frames held, the lift has passed 9.9.
  EXPECT_GT(clamps->GetClamp(0).lift, 9.9f) << "it rises while held";
  const struct {
    float x, z;
    bool inserted;
  } drops[] = {
      {Point(1, 1).x, Point(1, 1).z, false},                // occupied
      {Point(0, 0).x + 41.0f, Point(0, 0).z, false},        // 41 from the nearest free point
      {Point(0, 0).x + 24.0f, Point(0, 0).z + 32.0f, true}, // 40 away
  };
  for (const auto& d : drops) {
    DropAt(d.x, d.z);
    EXPECT_EQ(clamps->IsCarrying(), !d.inserted) << d.x << " " << d.z;
    EXPECT_EQ(h.Count(L"sound:Vstavlyaem_klemmu"), d.inserted ? 1 : 0);
  }
  EXPECT_FLOAT_EQ(clamps->GetClamp(0).position.x, Point(0, 0).x) << "glided into the point";
  EXPECT_FLOAT_EQ(clamps->GetClamp(0).position.z, Point(0, 0).z);
  EXPECT_EQ(clamps->GetClamp(0).held, 0u);
  const SStrip& strip = clamps->GetStrip(0);  // clamps 0 and 1
  EXPECT_FLOAT_EQ(strip.position.x, Point(0, 0).x);
  // Strip 0 runs from point (0, 0) to point (1, 1), one grid step each way, so its length is 166
  // √2, about 234.8.
  EXPECT_FLOAT_EQ(strip.length, std::hypot(166.0f, 166.0f)) << "to clamp 1 on point (1, 1)";
}

TEST_F(ClampPuzzle, MovedToTheSolvedLayoutItEndsOnceAndTakesNoMoreClamps) {
  Load();
  // One cycle through the board broken at the spare point (0, 0).
  const struct {
    // The eleven moves send clamp 0 to the spare point first and to (2, 1) last.
    int clamp, i, j;
  } moves[] = {{0, 0, 0}, {8, 1, 2}, {6, 3, 2}, {10, 3, 3}, {7, 2, 2}, {9, 2, 3},
               {3, 3, 0}, {2, 2, 0}, {4, 0, 2}, {5, 1, 3}, {0, 2, 1}};
  for (size_t m = 0; m < std::size(moves); ++m) {
    Move(moves[m].clamp, moves[m].i, moves[m].j);
    const bool last = m + 1 == std::size(moves);
    EXPECT_EQ(clamps->IsCarrying(), last) << m << ": the win keeps the hand full, so nothing is taken";
    EXPECT_EQ(h.Count(kClampEnd), last ? 1 : 0) << m;
  }
  for (int k = 0; k < Clamps::kClamps; ++k) {
    EXPECT_FLOAT_EQ(clamps->GetClamp(k).position.x, Clamps::kSolvedPlace[k][0]) << k;
    EXPECT_FLOAT_EQ(clamps->GetClamp(k).position.z, Clamps::kSolvedPlace[k][1]) << k;
  }
  EXPECT_EQ(Crossed(), 0);
  // Events are cleared so the checks below see only what the later take and reset click do.
  h.ClearEvents();
  Take(4);
  h.Frames(5);
  EXPECT_TRUE(h.Events().empty()) << "no clamp is taken after the win";
  EXPECT_EQ(clamps->GetClamp(4).held, 0u);
  // After the win, the reset button leaves the clamps in place and runs no end action.
  h.Click(kClampResetX, kClampResetZ);
  h.Frames(2);
  EXPECT_FLOAT_EQ(clamps->GetClamp(0).position.x, Clamps::kSolvedPlace[0][0]) << "the reset button does nothing now";
  EXPECT_EQ(h.Count(kClampEnd), 0);
}

TEST_F(ClampPuzzle, TheResetButtonPutsTheStartBackAndTheSkipEndsOnTheNextFrame) {
  Load();
  ASSERT_NE(clamps->GetResetButton(), nullptr);
  const V start = clamps->GetClamp(3).position;
  Move(3, 0, 0);
  EXPECT_FLOAT_EQ(clamps->GetClamp(3).position.x, Point(0, 0).x);
  h.Hover(kClampResetX, kClampResetZ);
  h.Frame();
  // The cursor image over the button is set during a frame, hence the Frame after the hover.
  EXPECT_EQ(h.CursorImages().back(), L"cur_click") << "over the button";
  h.Click(kClampResetX, kClampResetZ);
  EXPECT_FLOAT_EQ(clamps->GetClamp(3).position.x, start.x);
  EXPECT_FLOAT_EQ(clamps->GetClamp(3).position.z, start.z);

  Take(1);  // the skip also lets go of a held clamp
  // The skip does not end the puzzle at once; the end action follows on the next frame, and a
  // second skip adds none.
  h.Action(L"a_skip");
  EXPECT_EQ(h.Count(kClampEnd), 0);
  h.Frame();
  EXPECT_EQ(h.Count(kClampEnd), 1) << "solved on the next frame";
  EXPECT_EQ(clamps->GetClamp(1).held, 0u) << "the held clamp was let go";
  h.Action(L"a_skip");
  h.Frames(2);
  EXPECT_EQ(h.Count(kClampEnd), 1);
}

TEST_F(ClampPuzzle, ACrossedStripIsDrawnAgainInRed) {
  Load();
  const int crossed = Crossed();
  ASSERT_GT(crossed, 0);
  // Every crossed strip gets exactly one red draw, and none remain once the skip has untangled the
  // board.
  EXPECT_EQ(RedDraws(), crossed);
  h.Action(L"a_skip");
  h.Frame();
  EXPECT_EQ(RedDraws(), 0);
}

TEST_F(ClampPuzzle, MissingGuiModelAndEffectFilesAreLoggedAndTheSkipStillEnds) {
  testsupport::LogCapture log;
  Load(false);
  EXPECT_EQ(clamps->GetResetButton(), nullptr);
  EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Error, L"Load Data\\Level\\Back_19_MG_07_GUI.xml"));
  EXPECT_FALSE(clamps->GetEffect()->IsLoaded()) << "the suite's data holds no effect";
  EXPECT_FALSE(log.Texts(zuzorev::ELogLevel::Error).empty());
  // Without the button, a click where it would be, the red draws and the skip all still run.
  h.Click(kClampResetX, kClampResetZ);
  RedDraws();
  h.Action(L"a_skip");
  h.Frame();
  EXPECT_EQ(h.Count(kClampEnd), 1);
}

TEST_F(ClampPuzzle, OnTheGLDeviceACrossedStripReadsRedAndAnUntangledOneDoesNot) {
  // A GL core over the suite's data, the puzzle's core while it lives.
  std::unique_ptr<rovovoz::CGameCore> gl = testsupport::MakeGameCore(zuzorev::EDeviceKind::GL);
  gl->GetFileSystem()->SetInstallFolder(CPuzzleHarness::DataDir().parent_path());
  testsupport::AddGameDataPaths(*gl->GetFileSystem());
  if (!testsupport::StartWindowAndRender(*gl, L"clamps"))
    GTEST_SKIP() << "no OpenGL context through SDL's offscreen driver (needs libegl-mesa0)";
  gl->GetInput()->Init(gl->GetWindow());
  testsupport::SetupGameCamera(*gl);
  // SSwap restores the global core on every exit from the test, including early ASSERT returns.
  struct SSwap {
    rovovoz::CGameCore* previous = gGameCore;
    ~SSwap() { gGameCore = previous; }
  } swap;
  gGameCore = gl.get();
  {
    CPuzzleHarness onGl;
    auto* board = dynamic_cast<Clamps*>(onGl.Load(L"Back_19_MG7.xml", ClampShapes()));
    ASSERT_NE(board, nullptr);
    // A point a quarter along the strip, away from its clamps.
    const auto quarter = [&](int k) {
      const SStrip& s = board->GetStrip(k);
      return V(s.position.x + s.direction.x * s.length * 0.25f, 0.0f, s.position.z + s.direction.z * s.length * 0.25f);
    };
    // Scene (x, z) maps to virtual pixel (x + 512, 384 - z), so the scene origin reads pixel (512,
    // 384) and z grows upwards. The pixel is read before End.
    const auto pixel = [&](const V& at) {
      zuzorev::CRenderSystem& render = *gl->GetRender();
      render.SetZEnable(0);
      render.Clear();
      render.Begin();
      board->RenderObject(board->GetEntry(board->GetObjectIndex(L"S_Back")));
      uint32_t argb = 0;
      EXPECT_TRUE(render.ReadVirtualPixel(at.x + 512.0f, 384.0f - at.z, argb));
      render.End();
      return argb;
    };
    int crossed = -1;
    for (int k = 0; k < Clamps::kStrips && crossed < 0; ++k)
      if (board->GetStrip(k).crossed) crossed = k;
    ASSERT_GE(crossed, 0);
    const uint32_t red = pixel(quarter(crossed));
    // The colour is ARGB, with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. A
    // crossed strip must read strong red with little green or blue.
    EXPECT_GE((red >> 16) & 255, 200u) << std::hex << red;
    EXPECT_LE((red >> 8) & 255, 60u) << std::hex << red;
    EXPECT_LE(red & 255, 60u) << std::hex << red;
    onGl.Action(L"a_skip");
    onGl.Frame();
    ASSERT_FALSE(board->GetStrip(crossed).crossed);
    // Once the skip has untangled the board, the same point must read a green channel of at least
    // 200.
    const uint32_t plain = pixel(quarter(crossed));
    EXPECT_GE((plain >> 8) & 255, 200u) << "untangled, the strip shows its own colour " << std::hex << plain;
  }
}
