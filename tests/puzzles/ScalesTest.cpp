// The balance scales through the harness: the beam's spring, stones
// weighed at their landing, one stone per frame, and the skip's virtual hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Engine/zuzorev/RenderSystem.h"
#include "Levels/ObjectEntry.h"
#include "Levels/Puzzles/Level_06_MG_18.h"
#include "Platform/Strings.h"
#include "support/CoreSupport.h"
#include "support/PixelSupport.h"
#include "puzzles/PuzzleFixtures.h"
#include "puzzles/PuzzleHarness.h"

using namespace puzzletest;

namespace {

using Beam = CLevel_06_MG_18::SBeam;
// The angle the beam turns to when the pans differ. The cases below expect +kTilt when the left
// pan is heavier and -kTilt when the right pan is.
constexpr float kTilt = CLevel_06_MG_18::kTilt;
// Event keys as the harness counts them: a kind prefix, then the name; h.Count tallies each key
// from the events seen since the last ClearEvents.
const std::wstring kScalesEnd = L"action:a_b6mg18_complete";
const std::wstring kToPan = L"sound:Kamushek_na_chashu_vesov";
const std::wstring kToTable = L"sound:Kamushek_na_stol";
// Stone indices in the level's order, each named by its weight: k30 is index 2, and its landing
// adds 30 to the right pan.
enum { k10 = 0, k20, k30, k55, k75, k95 };

// The suite-wide harness is set up once, and SetUp loads a fresh level before every test, so no
// stone, beam or event state carries over between tests.
class Scales : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CPuzzleHarness::SetUpSuite(); }
  static void TearDownTestSuite() { CPuzzleHarness::TearDownSuite(); }
  void SetUp() override { Load(); }
  // `without` goes to ScalesShapes, which drops that model or mark from the scene. ASSERT_NE in a
  // void helper returns from Load only, not from the calling test.
  void Load(const std::wstring& without = L"") {
    scales = dynamic_cast<CLevel_06_MG_18*>(h.Load(L"Back_6_MG18.xml", ScalesShapes(without)));
    ASSERT_NE(scales, nullptr);
  }
  // What the script does when the player has set the scales out.
  void SetOut() {
    // The three script actions in the order the script sends them; every stone click below comes
    // after all three.
    h.Action(L"a_b6mg18_plummet_pushed");
    h.Action(L"a_b6mg18_mineral_pushed");
    h.Action(L"a_b6mg18_start");
  }
  // A click where the stone lies now.
  void ClickStone(int i) {
    // Stones move between table and pan, so the click goes to the model's current x and z rather
    // than to a fixed spot.
    const zormath::Vec3f at = scales->GetStone(i).model->GetPosition3D();
    h.Click(at.x, at.z);
  }
  // Until no stone flies (a flight lasts 0.2 s).
  void Settle() { h.Frames(15); }
  // The weight on the right pan. It changes only when a stone lands or starts its flight back, not
  // while a stone is in the air.
  float Right() const { return scales->GetBeam().right; }

  CPuzzleHarness h;
  CLevel_06_MG_18* scales = nullptr;
};

}  // namespace

TEST_F(Scales, TheBeamTurnsToItsTargetOnlyOnAChangeAboveAHundredth) {
  struct SCase {
    float left, right, lastDifference, target;  // before the step
    float expected;
  };
  // Taking the difference d as left minus right, the target moves only when d has changed by more
  // than 0.01 since lastDifference. It then becomes +kTilt or -kTilt by the sign of d, or 0 when
  // |d| is under 0.01. For example, 0.005 after a last difference of 1 is a change of 0.995, which
  // is large enough, but 0.005 itself is too small, so the beam goes level.
  const SCase cases[] = {
      {200, 0, 0, 0, kTilt},         // the heavier left pan goes down
      {0, 30, 0, 0, -kTilt},         // the heavier right pan goes down
      {200, 200, 200, kTilt, 0},     // balanced: level
      {0.02f, 0, 0, 0, kTilt},       // a small difference tilts too
      {0.005f, 0, 0, kTilt, kTilt},  // a change of a hundredth or less keeps the target
      {0.005f, 0, 1, kTilt, 0},      // a difference under a hundredth is level
      {200, 195, 200, 0, kTilt},     // 195 against 200 still tilts left
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << " vs " << c.right);
    Beam beam;
    beam.left = c.left;
    beam.right = c.right;
    beam.lastDifference = c.lastDifference;
    beam.target = c.target;
    // A single step is enough for the target to move; the angle itself follows it over many steps.
    beam.Step(CPuzzleHarness::kDt);
    EXPECT_FLOAT_EQ(beam.target, c.expected);
  }
  // The damped spring settles on its target.
  Beam beam;
  beam.left = 200;
  // Six hundred steps from level with 200 on the left: both the angle and the speed must have
  // settled by then.
  for (int i = 0; i < 600; ++i) beam.Step(CPuzzleHarness::kDt);
  EXPECT_NEAR(beam.angle, kTilt, 1e-3f);
  EXPECT_NEAR(beam.speed, 0.0f, 1e-3f);
}

TEST_F(Scales, TheBeamSwingsWhateverTheStateAndCarriesThePansAndTheWeight) {
  h.Action(L"a_b6mg18_plummet_pushed");  // not started
  // The third argument runs the frames without a cursor, so only the time step drives the beam.
  h.Frames(120, CPuzzleHarness::kDt, false);
  EXPECT_GT(scales->GetBeam().angle, 0.2f) << "the left pan goes down without a start or a cursor";
  h.Action(L"a_b6mg18_plummet_not_pushed");
  EXPECT_EQ(scales->GetBeam().angle, 0.0f) << "a reset levels the beam";
  EXPECT_FALSE(scales->IsWeightPlaced());
  // The episode's own update keeps it moving too.
  h.Action(L"a_b6mg18_plummet_pushed");
  // Without a frame or input, calling the episode's update directly must also advance the spring.
  for (int i = 0; i < 30; ++i) scales->UpdateFromEpisode(CPuzzleHarness::kDt, nullptr);
  EXPECT_GT(scales->GetBeam().angle, 0.05f);

  h.Action(L"a_b6mg18_plummet_pushed");
  h.Frames(600, CPuzzleHarness::kDt, false);
  const float a = scales->GetBeam().angle;
  const zormath::Vec3f left = scales->GetArm(CLevel_06_MG_18::kLeftArm).point;
  const zormath::Vec3f right = scales->GetArm(CLevel_06_MG_18::kRightArm).point;
  // Both arms lie 200 from a pivot at z 110. With a positive angle, the left end sinks by 200 sin
  // a and the right end rises by the same amount.
  EXPECT_NEAR(left.x, -200.0f * std::cos(a), 0.01f);
  EXPECT_NEAR(left.z, 110.0f - 200.0f * std::sin(a), 0.01f) << "the heavier pan is lower";
  EXPECT_NEAR(right.z, 110.0f + 200.0f * std::sin(a), 0.01f);
  const zormath::Vec3f weight = scales->GetArm(CLevel_06_MG_18::kWeightArm).point;
  EXPECT_LT(weight.z, 150.0f) << "the weight rides down with its pan";
}

// The pan sound and the kOnPan place come with the click, while the right pan's weight waits for
// the landing.
TEST_F(Scales, TheRightPanCountsAStoneAtItsLandingAndDropsItWhenItsFlightBackStarts) {
  SetOut();
  ClickStone(k30);
  EXPECT_EQ(h.Count(kToPan), 1);
  EXPECT_EQ(scales->GetStone(k30).place, CLevel_06_MG_18::kOnPan);
  h.Frames(10);
  EXPECT_EQ(Right(), 0.0f) << "still in flight";
  ClickStone(k30);
  // The total of pan and table sounds stays at the first click's one, which shows that the second
  // click on a flying stone started nothing.
  EXPECT_EQ(h.Count(kToPan) + h.Count(kToTable), 1) << "a stone in flight ignores clicks";
  h.Frames(2);
  EXPECT_EQ(Right(), 30.0f) << "counted at the landing";
  // A flight value of 0 marks a stone at rest.
  EXPECT_EQ(scales->GetStone(k30).flight, 0.0f);
  const zormath::Vec3f onPan = scales->GetStone(k30).model->GetPosition3D();
  // The pan hangs from a beam that is still swinging, so the landing x is checked to within a unit
  // only.
  EXPECT_NEAR(onPan.x, ScalesPanX(k30), 1.0f);

  ClickStone(k30);
  EXPECT_EQ(h.Count(kToTable), 1);
  // The weight comes off when the flight back starts, not when the stone reaches the table.
  EXPECT_EQ(Right(), 0.0f) << "taken off as the flight back starts";
  Settle();
  const zormath::Vec3f home = scales->GetStone(k30).model->GetPosition3D();
  // At rest on the table, the stone lies exactly at its fixture spot.
  EXPECT_FLOAT_EQ(home.x, ScalesTableX(k30));
  EXPECT_FLOAT_EQ(home.z, ScalesTableZ(k30));
  EXPECT_EQ(h.Count(kScalesEnd), 0);
}

TEST_F(Scales, StonesMakingTwoHundredWinAtTheLastLandingOnce) {
  // Both sets add up to 200: 30 + 75 + 95, and 10 + 20 + 75 + 95.
  const std::vector<std::vector<int>> sets = {{k30, k75, k95}, {k10, k20, k75, k95}};
  for (const std::vector<int>& set : sets) {
    SCOPED_TRACE(set.size());
    // Each set needs a fresh level and cleared events, so that the end is counted for that set
    // alone.
    Load();
    h.ClearEvents();
    SetOut();
    for (int stone : set) {
      // Before each click, the end must not have come yet; it comes only at the last landing.
      EXPECT_EQ(h.Count(kScalesEnd), 0);
      ClickStone(stone);
      Settle();
    }
    EXPECT_EQ(Right(), 200.0f);
    EXPECT_EQ(h.Count(kScalesEnd), 1);
    h.Frames(600);
    // With the left pan's weight balancing the right pan's 200, the target is level.
    EXPECT_EQ(scales->GetBeam().target, 0.0f);
    EXPECT_NEAR(scales->GetBeam().angle, 0.0f, 1e-3f) << "the beam settles level";
    // After the win, clicking a stone on the pan leaves it there and posts no second end.
    ClickStone(set.front());
    EXPECT_EQ(scales->GetStone(set.front()).place, CLevel_06_MG_18::kOnPan) << "nothing moves after the win";
    EXPECT_EQ(h.Count(kScalesEnd), 1);
  }
}

TEST_F(Scales, OnlyTheFirstStoneUnderTheCursorReacts) {
  SetOut();
  ClickStone(k10);
  Settle();
  ClickStone(k20);
  Settle();
  ASSERT_EQ(Right(), 30.0f);
  // The two stones lie over each other on the pan: a point under both.
  const zormath::Vec3f a = scales->GetStone(k10).model->GetPosition3D();
  const zormath::Vec3f b = scales->GetStone(k20).model->GetPosition3D();
  // The midpoint of the two landed stones lies over both; only k10, the earlier index, is hovered
  // and then sent back, which leaves 30 - 10 = 20 on the right pan.
  h.Hover((a.x + b.x) * 0.5f, (a.z + b.z) * 0.5f);
  EXPECT_EQ(scales->GetStone(k10).hovered, 1);
  EXPECT_EQ(scales->GetStone(k20).hovered, 0);
  h.Click((a.x + b.x) * 0.5f, (a.z + b.z) * 0.5f);
  EXPECT_EQ(scales->GetStone(k10).place, CLevel_06_MG_18::kOnTable);
  EXPECT_EQ(scales->GetStone(k20).place, CLevel_06_MG_18::kOnPan);
  EXPECT_EQ(Right(), 20.0f);
}

TEST_F(Scales, TheSkipClearsThePanAndTheVirtualHandClicksTheThreeStones) {
  SetOut();
  ClickStone(k55);
  Settle();
  // A single frame after this click, k10 is still in the air, so only k55's 55 is counted.
  ClickStone(k10);  // still flying up when the skip comes
  h.Frame();
  ASSERT_EQ(Right(), 55.0f);
  h.ClearEvents();
  h.Action(L"a_skip");
  // The first skip queues six steps for the hand; a second skip queues nothing more.
  EXPECT_EQ(scales->GetHandSteps(), 6u);
  h.Action(L"a_skip");
  EXPECT_EQ(scales->GetHandSteps(), 6u) << "the hand is queued once";
  EXPECT_TRUE(scales->IsSkipping());
  // The skip takes off the landed 55 at once; k10 was never counted, so nothing is subtracted for
  // it.
  EXPECT_EQ(Right(), 0.0f) << "the landed stone is taken off; the flying one was never counted";
  int frames = 0;
  // The loop runs until the end action appears, with a cap of 600 frames; the right pan's weight
  // must not drop below zero on any frame.
  for (; frames < 600 && h.Count(kScalesEnd) == 0; ++frames) {
    h.Frame();
    ASSERT_GE(Right(), 0.0f);
  }
  EXPECT_EQ(h.Count(kScalesEnd), 1);
  EXPECT_EQ(h.Count(kToPan), 3) << "the hand clicked 30, 75 and 95";
  for (int stone : {k30, k75, k95}) EXPECT_EQ(scales->GetStone(stone).place, CLevel_06_MG_18::kOnPan);
  for (int stone : {k10, k20, k55}) EXPECT_EQ(scales->GetStone(stone).place, CLevel_06_MG_18::kOnTable);
  // Each of the three glides must take at least 36 frames, which gives the lower bound on the
  // frames counted.
  EXPECT_GT(frames, 3 * 36) << "three glides of 0.625 s at the hand's speed";
}

TEST_F(Scales, ASkipBeforeTheScalesAreSetOutStillEndsThePuzzle) {
  h.Action(L"a_skip");
  // Skipping before the scales are set out also places the weight on the left pan.
  EXPECT_TRUE(scales->IsWeightPlaced());
  for (int i = 0; i < 600 && h.Count(kScalesEnd) == 0; ++i) h.Frame();
  EXPECT_EQ(h.Count(kScalesEnd), 1);
}

TEST_F(Scales, AStoneWithoutItsModelOrItsPanMarkIsLeftOutAndTheRestStillPlays) {
  // Each name is dropped in turn, either a stone's model or its pan mark; for either one, the
  // scene must still load and play.
  for (const wchar_t* missing : {L"S_Kamen55_01", L"S_Kamen55_02"}) {
    SCOPED_TRACE(Platform::WideToUtf8(missing));
    testsupport::LogCapture log;
    Load(missing);
    h.ClearEvents();
    EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Warning,
                             std::wstring(L"Puzzle Back_6_MG18.xml: no object ") + missing + L", the piece is left out."));
    SetOut();
    // The click goes to k55's table spot directly, because its model may be missing.
    h.Click(ScalesTableX(k55), ScalesTableZ(k55));
    h.Frames(20);
    EXPECT_EQ(Right(), 0.0f) << "not taken";
    EXPECT_EQ(scales->GetStone(k55).model, nullptr) << "neither placed nor drawn";
    // The hand reaches 200 without the 55, so the skip still ends the puzzle.
    h.Action(L"a_skip");
    for (int i = 0; i < 600 && h.Count(kScalesEnd) == 0; ++i) h.Frame();
    EXPECT_EQ(h.Count(kScalesEnd), 1);
  }
}

TEST_F(Scales, TheScalesDrawBehindTheLoadsWithFlyingStonesOverResting) {
  SetOut();
  h.Action(L"a_b6mg18_start_flash_effect");
  ClickStone(k30);
  h.Frame();
  zuzorev::CRenderSystem& render = *CPuzzleHarness::Core()->GetRender();
  render.Begin();
  // Rendering the S_Back entry draws the whole puzzle, and GetFrameDraws lists each mesh in the
  // order it was drawn.
  scales->RenderObject(scales->GetEntry(scales->GetObjectIndex(L"S_Back")));
  std::vector<std::wstring> drawn;
  for (const zuzorev::SDrawRecord& draw : render.GetFrameDraws()) drawn.push_back(draw.mesh);
  render.End();
  // Behind the loads come the background, the shadows, the pans, the beam, one flash, and then the
  // weight.
  std::vector<std::wstring> expected = {L"S_Back",      L"A_ten_Planka", L"A_ten_left_chasha", L"A_ten_right_chasha",
                                        L"left_chasha", L"right_chasha", L"A_Planka",          L"A_Miganie_03",
                                        L"S_Girya"};
  // Resting stones come in reverse index order, each drawn as shadow, body and selection. The
  // flying k30 comes after all of them.
  for (int w : {95, 75, 55, 20, 10, 30}) {  // at rest from the last, then the flying one
    const std::wstring n = std::to_wstring(w);
    for (const std::wstring& part : {L"S_ten_Kamen" + n + L"_01", L"S_Kamen" + n + L"_01", L"sel_Kamen" + n + L"_01"})
      expected.push_back(part);
  }
  // After the stones, the furniture meshes and the remaining two flashes are drawn last.
  for (const wchar_t* last : {L"S_Mebel_02", L"S_Mebel_01", L"A_Miganie_01", L"A_Miganie_02"}) expected.push_back(last);
  EXPECT_EQ(drawn, expected);
}

TEST_F(Scales, TheHighlightsFlickerBetweenHalfAndFullOnceTheFlashIsOn) {
  h.Action(L"a_b6mg18_start_flash_effect");
  // Ninety frames from the flash start put the first glide behind, so only the flicker is sampled.
  h.Frames(90);  // past the first glide up from 0
  zuzorev::CRenderSystem& render = *CPuzzleHarness::Core()->GetRender();
  float low = 1.0f, high = 0.0f;
  for (int frame = 0; frame < 120; ++frame) {
    h.Frame();
    render.Begin();
    scales->RenderObject(scales->GetEntry(scales->GetObjectIndex(L"S_Back")));
    for (const zuzorev::SDrawRecord& draw : render.GetFrameDraws()) {
      // Only the flash meshes are sampled; their alpha is the fourth colour channel.
      if (!draw.mesh.starts_with(L"A_Miganie")) continue;
      low = std::min(low, draw.color[3]);
      high = std::max(high, draw.color[3]);
    }
    render.End();
  }
  // Targets lie in 0.5 .. 1.0; a glide's last step may run a little past one.
  EXPECT_GE(low, 0.4f);
  EXPECT_LE(high, 1.1f);
  EXPECT_GT(high, 0.8f) << "above what the default pulse reaches";
  EXPECT_GT(high - low, 0.1f) << "it flickers";
}

namespace {

// Each GL test loads its own level into this fixture's harness.
class ScalesGL : public CPuzzleGLTest {
 protected:
  CPuzzleHarness h;
};

// The scales drawn alone: a white beam, small blue pans and weight on black, the
// background a speck in the corner.
std::vector<SShape> BeamShapes() {
  std::vector<SShape> shapes;
  for (SShape s : ScalesShapes()) {
    // The fields in order are model, trigger, the x and z corners, y, and colour.
    if (s.model == L"S_Back") s = {L"S_Back", L"", 500, 370, 510, 380, 0, "0 0 0"};
    if (s.model == L"A_Planka") s.colour = "1 1 1";
    if (s.model == L"left_chasha" || s.model == L"right_chasha" || s.model == L"S_Girya") {
      // Small pans and weight, clear of the points looked at.
      s = {s.model, L"", s.CenterX() - 6, s.CenterZ() - 6, s.CenterX() + 6, s.CenterZ() + 6, s.y, "0 0 1"};
    }
    // Once dropped, these shapes never reach the scene, so nothing but the beam can be white at
    // the sampled points.
    if (s.model.starts_with(L"S_Mebel") || s.model.starts_with(L"A_ten")) continue;
    shapes.push_back(s);
  }
  return shapes;
}

}  // namespace

TEST_F(ScalesGL, TheBeamTiltsTowardTheHeavierPan) {
  // Screen points over the beam's left end (scene x -193): level at z 110,
  // fifteen degrees down at z 58, up at z 162.
  constexpr float kX = 512.0f - 193.0f;
  // Screen coordinates are 512 + x and 384 - z. The beam's left end is at screen x 319; level is
  // at 274, tilted down at 326, and tilted up at 222.
  constexpr float kLevel = 384.0f - 110.0f, kDown = 384.0f - 58.0f, kUp = 384.0f - 162.0f;
  struct SCase {
    const char* what;
    bool weight;
    bool stone;  // 95 on the right pan
    float white, black;
  };
  // Each case names where the beam should be, which is white, and where it should not be, which is
  // black.
  const SCase cases[] = {
      {"empty pans", false, false, kLevel, kDown},
      {"the weight on the left", true, false, kDown, kLevel},
      {"a stone on the right", false, true, kUp, kLevel},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto* scales = dynamic_cast<CLevel_06_MG_18*>(h.Load(L"Back_6_MG18.xml", BeamShapes()));
    ASSERT_NE(scales, nullptr);
    if (c.weight) h.Action(L"a_b6mg18_plummet_pushed");
    if (c.stone) {
      h.Action(L"a_b6mg18_mineral_pushed");
      h.Action(L"a_b6mg18_start");
      h.Click(ScalesTableX(k95), ScalesTableZ(k95));
    }
    // Six hundred frames without a cursor let the spring settle before the pixels are read.
    h.Frames(600, CPuzzleHarness::kDt, false);
    testsupport::SetupGameCamera(*CPuzzleHarness::Core());
    zuzorev::CRenderSystem& render = *CPuzzleHarness::Core()->GetRender();
    // Depth testing is off, so the draw order alone decides what covers what.
    render.SetZEnable(0);
    ASSERT_GE(render.Clear(), 0);
    ASSERT_GE(render.Begin(), 0);
    scales->RenderObject(scales->GetEntry(scales->GetObjectIndex(L"S_Back")));
    testsupport::ExpectRgb(testsupport::Pixel(render, kX, c.white), {255, 255, 255}, "the beam");
    testsupport::ExpectRgb(testsupport::Pixel(render, kX, c.black), {0, 0, 0}, "no beam");
    render.End();
  }
}
