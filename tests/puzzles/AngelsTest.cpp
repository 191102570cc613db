// The angel sliders through the harness: which angels a drag carries, the
// stops that hold the whole chain and knock once per arrival, the height
// band that counts as fixed, the skip, the cursor pinned through the
// camera, and a room with an angel missing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Engine/rovovoz/Camera.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Game.h"
#include "Levels/Puzzles/Level_23_MG_10.h"
#include "puzzles/AngelShapes.h"
#include "puzzles/PuzzleHarness.h"
#include "support/TestSupport.h"

using namespace puzzletest;

namespace {

using Angels = CLevel_23_MG_10;
const std::wstring kAngelsEnd = L"action:a_end_minigame_b23mg10";
const std::wstring kStop = L"sound:Upiraetsya_v_ogranichitel";
const std::wstring kAngelsFixed = L"sound:Fiksirovannoe_polojenie";

class AngelPuzzle : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CPuzzleHarness::SetUpSuite(); }
  static void TearDownTestSuite() { CPuzzleHarness::TearDownSuite(); }

  void Load(const std::wstring& without = L"") {
    angels = dynamic_cast<Angels*>(h.Load(L"Back_23_MG10.xml", AngelShapes(without)));
    ASSERT_NE(angels, nullptr);
    h.Action(L"a_start_minigame_b23mg10");
    h.ClearEvents();
  }
  float Z(int k) const { return angels->GetAngel(k).angel->GetPosition3D().z; }
  void SetZ(int k, float z) { angels->GetAngel(k).angel->SetPositionZ3D(z); }
  // Takes angel k at its middle, carries it to each height in turn, lets go.
  void Drag(int k, std::initializer_list<float> heights) {
    const float x = AngelX(k), z = Z(k);
    h.Press(x, z);
    ASSERT_EQ(angels->IsAngelHeld(), 1) << "angel " << k << " is taken";
    float last = z;
    for (float to : heights) h.Hover(x, last = to);
    h.Release(x, last);
  }

  CPuzzleHarness h;
  Angels* angels = nullptr;
};

}  // namespace

TEST_F(AngelPuzzle, ADragCarriesEveryAngelOfALowerRank) {
  // Ranks by angel: 2, 1, 4, 5, 3; ten up keeps every angel off its stops.
  const struct {
    int angel;
    bool moves[Angels::kAngels];
  } cases[] = {
      {3, {true, true, true, true, true}},     // rank 5: all five
      {1, {false, true, false, false, false}}, // rank 1: only itself
      {4, {true, true, false, false, true}},   // rank 3: ranks 1 to 3
      {0, {true, true, false, false, false}},  // rank 2: itself and rank 1
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angel);
    Load();
    float before[Angels::kAngels];
    for (int k = 0; k < Angels::kAngels; ++k) before[k] = Z(k);
    Drag(c.angel, {before[c.angel] + 4, before[c.angel] + 10});
    for (int k = 0; k < Angels::kAngels; ++k) {
      EXPECT_FLOAT_EQ(Z(k) - before[k], c.moves[k] ? 10.0f : 0.0f) << "angel " << k;
      const auto& a = angels->GetAngel(k);
      EXPECT_FLOAT_EQ(a.trigger->GetPosition3D().z, Z(k)) << "the trigger goes along";
      EXPECT_FLOAT_EQ(a.shadow->GetPosition3D().z, Z(k)) << "the shadow goes along";
    }
    EXPECT_EQ(h.Count(kStop), 0);
  }
}

TEST_F(AngelPuzzle, TheFirstStopHoldsTheWholeChainAndKnocksOncePerArrival) {
  Load();
  // Angel 3 (rank 5) carries angel 4, whose upper stop is 61: the chain
  // halts when angel 4 meets it, 61 up from where they all started.
  float before[Angels::kAngels];
  for (int k = 0; k < Angels::kAngels; ++k) before[k] = Z(k);
  Drag(3, {Z(3) + 30, Z(3) + 150, Z(3) + 100, Z(3) + 200});
  for (int k = 0; k < Angels::kAngels; ++k) EXPECT_FLOAT_EQ(Z(k) - before[k], 61.0f) << "angel " << k;
  EXPECT_EQ(h.Count(kStop), 1) << "one knock however far the cursor goes on";

  // Angel 1 alone against its upper stop 207 (it stands at 161 now):
  // leaving the stop by 1 or less does not re-arm the knock, more does.
  h.ClearEvents();
  const float x = AngelX(1);
  h.Press(x, Z(1));
  const struct {
    float z;
    int knocks;
  } path[] = {{230, 1}, {260, 1}, {206, 1}, {240, 1}, {200, 1}, {220, 2}, {300, 2}};
  for (const auto& step : path) {
    h.Hover(x, step.z);
    EXPECT_EQ(h.Count(kStop), step.knocks) << "cursor at " << step.z;
    EXPECT_LE(Z(1), 207.0f);
  }
  h.Release(x, 300);
  EXPECT_FLOAT_EQ(Z(1), 207.0f);
  EXPECT_EQ(h.Count(kStop), 2);
}

TEST_F(AngelPuzzle, OnlyAnglesStrictlyWithinFiveOfSixtyAreFixed) {
  const struct {
    float z;
    bool won;
  } cases[] = {{55.0f, false}, {65.0f, false}, {55.001f, true}, {64.99f, true}, {60.0f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.z);
    Load();
    for (int k = 0; k < Angels::kAngels; ++k) SetZ(k, 60.0f);
    SetZ(2, c.z);
    h.Frames(30, CPuzzleHarness::kDt, false);
    EXPECT_EQ(h.Count(kAngelsEnd), c.won ? 1 : 0);
    EXPECT_EQ(h.Count(kAngelsFixed), c.won ? 5 : 4) << "one sound per fixed angel";
    EXPECT_EQ(angels->GetProgress(2) < 1.0f, c.won) << "the angel's bar empties only while it is fixed";
  }
}

TEST_F(AngelPuzzle, TheSkipFixesAllFiveAndTheEndRunsOnce) {
  Load();
  Drag(3, {-80});  // held and moved before the skip
  h.Press(AngelX(3), Z(3));
  h.Action(L"a_skip");
  EXPECT_EQ(angels->IsAngelHeld(), 0) << "the skip lets go";
  for (int k = 0; k < Angels::kAngels; ++k) EXPECT_FLOAT_EQ(Z(k), 60.0f);
  h.Frames(40);
  EXPECT_TRUE(angels->IsDone());
  EXPECT_EQ(h.Count(kAngelsEnd), 1);
  EXPECT_FLOAT_EQ(angels->GetProgress(5), 0.0f) << "the whole puzzle's bar has emptied";
  // After the end: a skip changes nothing, a drag moves nothing.
  h.Action(L"a_skip");
  h.Press(AngelX(3), 60);
  h.Hover(AngelX(3), 0);
  h.Frames(5);
  EXPECT_FLOAT_EQ(Z(3), 60.0f);
  EXPECT_EQ(h.Count(kAngelsEnd), 1);
}

TEST_F(AngelPuzzle, WithTheCameraTheCursorIsPinnedToTheHeldAngelAndComesBackToTheSamePoint) {
  rovovoz::CCamera camera(CPuzzleHarness::Core());
  rovovoz::CCamera* previous = gCamera;
  gCamera = &camera;
  Load();
  // Angel 4 taken 7 above its middle, pulled far past its upper stop 61.
  const float x = AngelX(4);
  h.Press(x, 7);
  for (float z : {40.0f, 150.0f, 300.0f}) h.Hover(x, z);
  EXPECT_FLOAT_EQ(Z(4), 61.0f);
  const zormath::Vec3f pinned = h.Cursor().GetPosition3D(1);
  EXPECT_NEAR(pinned.x, x, 0.01f);
  EXPECT_NEAR(pinned.z, 61.0f + 7.0f, 0.01f) << "the pointer sits on the angel where it was taken";
  EXPECT_NEAR(angels->GetCursorPoint().z, pinned.z, 0.01f) << "the scene point is the pointer's, back through the camera";
  // A still frame keeps everything where it is.
  h.Frame();
  EXPECT_FLOAT_EQ(Z(4), 61.0f);
  EXPECT_NEAR(h.Cursor().GetPosition3D(1).z, 68.0f, 0.01f);
  h.Release(x, 68);
  gCamera = previous;
}

TEST_F(AngelPuzzle, MissingPiecesAreLoggedAndLeftOutAndTheOthersStillPlay) {
  // The suite's folder has no dust effect: every angel plays without one.
  const struct {
    const wchar_t* without;
    int angel;        // the angel it belongs to
    bool reachable;   // a press on that angel takes it
  } cases[] = {
      {L"S_Angel_03", 2, false},
      {L"S_TenAngela_03", 2, true},
      {L"S_Progress_06", -1, true},
      {L"A_Glaz_04", 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.without)));
    testsupport::LogCapture log;
    Load(c.without);
    bool logged = false;
    for (const std::wstring& text : log.Texts(zuzorev::ELogLevel::Warning))
      logged = logged || text.find(c.without) != std::wstring::npos;
    EXPECT_TRUE(logged) << "the missing object is logged";
    for (int k = 0; k < Angels::kAngels; ++k) EXPECT_EQ(angels->GetAngel(k).stopEffect, nullptr);
    if (c.angel >= 0 && angels->GetAngel(c.angel).angel) {
      h.Press(AngelX(c.angel), Z(c.angel));
      EXPECT_EQ(angels->IsAngelHeld(), c.reachable ? 1 : 0);
      h.Release(AngelX(c.angel), Z(c.angel));
    }
    // Angel 3 carries the others past a stop; what is missing is skipped.
    const float before = Z(0);
    Drag(3, {Z(3) + 10, Z(3) + 200});
    EXPECT_FLOAT_EQ(Z(0) - before, 61.0f);
    EXPECT_EQ(h.Count(kStop), 1);
    // Drawn with pieces missing, then ended by the skip with the angels there.
    zuzorev::CRenderSystem* render = CPuzzleHarness::Core()->GetRender();
    render->Begin();
    angels->RenderObject(angels->GetEntry(angels->GetObjectIndex(L"S_Angel_01")));
    render->End();
    h.Action(L"a_skip");
    h.Frames(3);
    EXPECT_EQ(h.Count(kAngelsEnd), 1);
  }
}
