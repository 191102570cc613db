// The axe through the harness: where a drop lands, the sound moment, ten
// splits in a cyclic order with the swing speeding up, the hint pop-up
// holding the drop back, the skip and what is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "Engine/zorfile/FileSystem.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Interface/HintMenu.h"
#include "Levels/ObjectEntry.h"
#include "Levels/Puzzles/Level_22_MG_06.h"
#include "puzzles/PuzzleFixtures.h"
#include "puzzles/PuzzleHarness.h"

using namespace puzzletest;

namespace {

using EState = CLevel_22_MG_06::EState;
const std::wstring kAxeEnd = L"action:a_b22_mg6_complete";

class Axe : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CPuzzleHarness::SetUpSuite(); }
  static void TearDownTestSuite() { CPuzzleHarness::TearDownSuite(); }
  // withAxe chooses whether the fixture scene holds the axe object, and seed drives the harness's
  // random draw, which decides the first log. A failed cast stops only this helper, because
  // gtest's ASSERT returns from a void function.
  void Load(bool withAxe = true, uint32_t seed = 1) {
    axe = dynamic_cast<CLevel_22_MG_06*>(h.Load(L"Back_22_MG6.xml", AxeShapes(withAxe), seed));
    ASSERT_NE(axe, nullptr);
  }
  // Swings on until the axe hangs over x, then drops it.
  void DropAt(float x) {
    // Finds the nearest phase after the current one at which the axe hangs over x, runs one frame
    // just long enough to reach it, checks the position and presses.
    const float p0 = axe->GetPhase();
    // The helper treats the swing as a triangle from x = -300 at phase 0 to x = 300 at phase 1, so
    // x is passed at phases 1 ± half and, one period of 2 later, at 3 ± half. For example, x = 0
    // gives half = 0.5 and phases 0.5, 1.5, 2.5 and 3.5.
    const float half = (300.0f - x) / 600.0f;
    // This starts above every candidate, since half stays between 0 and 1 for any x on the swing.
    float target = 10.0f;
    for (float p : {1.0f - half, 1.0f + half, 3.0f - half, 3.0f + half})
      if (p > p0 + 1e-4f) target = std::min(target, p);
    // The phase advances by dt times (1 + 0.1 per split), so the gap is divided by that speed. For
    // example, going from phase 0.2 to 0.5 after two splits takes dt = 0.3 / 1.2 = 0.25 s.
    h.Frame((target - p0) / (1.0f + 0.1f * static_cast<float>(axe->GetSplitCount())));
    ASSERT_NEAR(axe->GetAxePosition().x, x, 0.05f);
    // The drop does not use the click's position, because it reads the button alone.
    h.Click(0.0f, 0.0f);
  }
  // Frames until the axe swings again (or the puzzle is over).
  void Settle() {
    // The cap of 300 frames keeps a state that never returns to swinging from hanging the test.
    for (int i = 0; i < 300 && axe->GetState() != CLevel_22_MG_06::kSwinging &&
                    axe->GetState() != CLevel_22_MG_06::kFinished;
         ++i)
      h.Frame();
  }
  // Records the draws of one render of the background entry, which draws the whole puzzle, and
  // returns their mesh names in draw order. Recording is switched off again so later frames are
  // not captured.
  std::vector<std::wstring> DrawnMeshes() {
    zuzorev::CRenderSystem& render = *CPuzzleHarness::Core()->GetRender();
    render.SetDrawRecording(true);
    // Clearing before Begin leaves only this render's draws in the frame record.
    render.Clear();
    render.Begin();
    axe->RenderObject(axe->GetEntry(axe->GetObjectIndex(L"S_Back_22_MG6")));
    std::vector<std::wstring> meshes;
    for (const zuzorev::SDrawRecord& draw : render.GetFrameDraws()) meshes.push_back(draw.mesh);
    render.End();
    render.SetDrawRecording(false);
    return meshes;
  }
  CPuzzleHarness h;
  CLevel_22_MG_06* axe = nullptr;
};

}  // namespace

// Classify is static and needs no loaded level. The crack band is open at 30: 29.5 from the crack
// splits, while exactly 30 bounces.
TEST_F(Axe, ADropMissesOutsideTheLogBouncesOffTheCrackAndSplitsNearIt) {
  for (int log = 0; log < CLevel_22_MG_06::kLogs; ++log) {
    SCOPED_TRACE(log);
    const CLevel_22_MG_06::SLogRange& r = CLevel_22_MG_06::kRanges[log];
    const struct {
      float x;
      EState state;
    } cases[] = {
        {r.xMin - 0.5f, CLevel_22_MG_06::kMissed},
        {r.xMax + 0.5f, CLevel_22_MG_06::kMissed},
        {r.crackX - 30.0f, CLevel_22_MG_06::kBounced},
        {r.crackX + 30.0f, CLevel_22_MG_06::kBounced},
        {r.crackX - 29.5f, CLevel_22_MG_06::kSplit},
        {r.crackX + 29.5f, CLevel_22_MG_06::kSplit},
        {r.crackX, CLevel_22_MG_06::kSplit},
    };
    for (const auto& c : cases) {
      // Exactly 30 from the crack may lie outside a narrow log: then it misses.
      const bool inside = c.x >= r.xMin && c.x <= r.xMax;
      EXPECT_EQ(CLevel_22_MG_06::Classify(log, c.x), inside ? c.state : CLevel_22_MG_06::kMissed) << c.x;
    }
    // Exactly at the ends is on the log.
    for (float end : {r.xMin, r.xMax}) EXPECT_NE(CLevel_22_MG_06::Classify(log, end), CLevel_22_MG_06::kMissed);
  }
  // These are the landing heights per outcome that the next test's fall formula aims at.
  EXPECT_FLOAT_EQ(CLevel_22_MG_06::LandingZ(CLevel_22_MG_06::kSplit), -10.0f);
  EXPECT_FLOAT_EQ(CLevel_22_MG_06::LandingZ(CLevel_22_MG_06::kBounced), 190.0f);
  EXPECT_FLOAT_EQ(CLevel_22_MG_06::LandingZ(CLevel_22_MG_06::kMissed), -20.0f);
}

TEST_F(Axe, TheAxeLandsHalfASecondAfterTheDropAtItsHeight) {
  Load();
  const CLevel_22_MG_06::SLogRange& r = CLevel_22_MG_06::kRanges[axe->GetCurrent()];
  const struct {
    float x;
    int state;
    float landing;
    const wchar_t* sound;
  } cases[] = {
      {r.xMax + 20.0f, CLevel_22_MG_06::kMissed, -20.0f, L"sound:Topor_mimo"},
      {r.crackX + 30.5f < r.xMax ? r.crackX + 30.5f : r.crackX - 30.5f, CLevel_22_MG_06::kBounced, 190.0f,
       L"sound:Topor_ne_v_schel"},
  };
  for (const auto& c : cases) {
    DropAt(c.x);
    EXPECT_EQ(axe->GetState(), c.state);
    // Three frames of 0.125 s and one of 0.12 s bring the fall to 0.495 s, just short of the
    // landing at 0.5 s.
    h.Frames(3, 0.125f);
    h.Frame(0.12f);
    // z(t) = 250 + 2 (landing - 250 + 625) t - 2500 t^2 reaches the landing at t = 0.5.
    const float t = 0.495f;
    // For the miss, landing -20 gives 250 + 710 t - 2500 t², which is about -11.1 at t = 0.495.
    EXPECT_NEAR(axe->GetAxePosition().z, 250.0f + 2.0f * (c.landing + 375.0f) * t - 2500.0f * t * t, 0.05f);
    EXPECT_FLOAT_EQ(axe->GetAxePosition().y, CLevel_22_MG_06::kAxeY);
    Settle();
    // Each case has its own sound, so the running count stays at one per case.
    EXPECT_EQ(h.Count(c.sound), 1) << "one sound per drop at 1/60 s frames";
    EXPECT_NEAR(axe->GetAxePosition().x, c.x, 0.05f) << "the swing goes on from where it stopped";
  }
  // Misses and bounces leave the split count at zero.
  EXPECT_EQ(axe->GetSplitCount(), 0);
}

TEST_F(Axe, TheSoundPlaysInTheFrameThatCrossesItsMomentEvenFromExactlyThere) {
  Load();
  DropAt(CLevel_22_MG_06::kRanges[axe->GetCurrent()].crackX);
  ASSERT_EQ(axe->GetState(), CLevel_22_MG_06::kSplit);
  h.Frame(0.4f);
  // The split sound's moment is 0.4 s after the drop, so a frame ending exactly there does not
  // play it.
  EXPECT_FLOAT_EQ(axe->GetTimer(), 0.4f);
  EXPECT_EQ(h.Count(L"sound:Topor_brevno"), 0) << "0.4 < 0 + 0.4 is false";
  axe->UpdateFromEpisode(0.1f, nullptr);
  EXPECT_EQ(h.Count(L"sound:Topor_brevno"), 0) << "the episode's frame holds the axe still";
  // This frame starts exactly on the moment, crosses it and plays the sound once. The frames after
  // it do not repeat the sound.
  h.Frame(0.01f);
  EXPECT_EQ(h.Count(L"sound:Topor_brevno"), 1);
  h.Frames(3, 0.01f);
  EXPECT_EQ(h.Count(L"sound:Topor_brevno"), 1);
}

TEST_F(Axe, TenSplitsComeInCyclicOrderFasterEachTimeAndEndOnce) {
  Load(true, 987654);
  const int first = axe->GetCurrent();
  for (int n = 0; n < CLevel_22_MG_06::kLogs; ++n) {
    SCOPED_TRACE(n);
    // The first log comes from the seed, and (first + n) % 10 wraps the order past the last log.
    ASSERT_EQ(axe->GetCurrent(), (first + n) % 10) << "cyclic from the random first log";
    ASSERT_EQ(axe->GetSplitCount(), n);
    // The swing speed: a tenth more per split.
    const float before = axe->GetPhase();
    h.Frame(0.1f);
    // Adding 2 before fmod undoes a wrap of the phase past 2. For example, going from 1.95 to 0.07
    // gives a raw difference of -1.88 and an advance of 0.12.
    const float advanced = std::fmod(axe->GetPhase() - before + 2.0f, 2.0f);
    EXPECT_NEAR(advanced, 0.1f * (1.0f + 0.1f * static_cast<float>(n)), 1e-5);
    DropAt(CLevel_22_MG_06::kRanges[axe->GetCurrent()].crackX);
    ASSERT_EQ(axe->GetState(), CLevel_22_MG_06::kSplit);
    Settle();
    // GetLog takes the split order n, not the log index, so slot n fills on the n-th split
    // whichever log came first.
    EXPECT_EQ(axe->GetLog(n).split, 1) << "the basket fills in order";
  }
  EXPECT_EQ(axe->GetState(), CLevel_22_MG_06::kFinished);
  EXPECT_EQ(h.Count(kAxeEnd), 1);
  EXPECT_EQ(h.Count(L"sound:Topor_brevno"), 10);
  // A skip after the finish must not run the end action a second time.
  h.Action(L"a_skip");
  h.Frames(5);
  EXPECT_EQ(h.Count(kAxeEnd), 1);
}

TEST_F(Axe, TheFirstLogIsDrawnFromTheSeed) {
  std::vector<int> firsts;
  // Each seed is loaded twice to show the draw depends on the seed alone. Across the six seeds, at
  // least two first logs must differ.
  for (uint32_t seed : {1u, 1000u, 20000u, 40000u, 123456u, 987654u}) {
    Load(true, seed);
    firsts.push_back(axe->GetCurrent());
    EXPECT_GE(firsts.back(), 0);
    EXPECT_LT(firsts.back(), 10);
    Load(true, seed);
    EXPECT_EQ(axe->GetCurrent(), firsts.back()) << "the same seed, the same first log";
  }
  EXPECT_GT(std::set<int>(firsts.begin(), firsts.end()).size(), 1u);
}

TEST_F(Axe, AShownHintKeepsTheAxeSwinging) {
  Load();
  // Adds the fixture panel folder for XML files so HintTest.xml can be found.
  CPuzzleHarness::Core()->GetFileSystem()->InsertPath((testsupport::FixturesDir() / "panel").wstring(),
                                                      zorfile::kKindXml);
  CHintMenu hint(CPuzzleHarness::Core());
  ASSERT_TRUE(hint.Load(L"HintTest.xml"));
  ASSERT_TRUE(hint.SelectHint(L"Plain"));
  ASSERT_EQ(hint.Show(nullptr, 1, 0), 1);
  hint.Update(0.0f, nullptr);
  ASSERT_NE(hint.IsShown(), 0);
  axe->SetHintMenu(&hint);
  const float phase = axe->GetPhase();
  // While the hint shows, the click still runs a frame, so the swing goes on and no drop happens.
  h.Click(0.0f, 0.0f);
  EXPECT_EQ(axe->GetState(), CLevel_22_MG_06::kSwinging);
  EXPECT_GT(axe->GetPhase(), phase) << "the swing goes on";
  hint.CloseHint(1, 0.0f);
  h.Click(0.0f, 0.0f);
  EXPECT_NE(axe->GetState(), CLevel_22_MG_06::kSwinging);
  // The menu lives on this test's stack, so the puzzle's reference to it is cleared before it goes
  // away.
  axe->SetHintMenu(nullptr);
}

TEST_F(Axe, TheEpisodesFrameRunsThePuzzleWithDtZeroAndAPressDropsWithoutACursor) {
  Load();
  h.Frame();  // a frame with no press
  const float phase = axe->GetPhase();
  // The episode's frame returns 0 and runs the puzzle with dt 0, so the phase stays put.
  EXPECT_EQ(axe->UpdateFromEpisode(0.5f, nullptr), 0);
  EXPECT_FLOAT_EQ(axe->GetPhase(), phase) << "dt 0";
  EXPECT_EQ(axe->GetState(), CLevel_22_MG_06::kSwinging);
  // A press while the chapter fades in drops the axe where it hangs.
  const float x = axe->GetAxePosition().x;
  // A press during the fade-in drops the axe at once without moving the phase or timer. The
  // outcome is therefore what Classify gives for the x read just before.
  h.ClickInFadeIn(0.0f, 0.0f);
  EXPECT_NE(axe->GetState(), CLevel_22_MG_06::kSwinging);
  EXPECT_FLOAT_EQ(axe->GetPhase(), phase);
  EXPECT_FLOAT_EQ(axe->GetTimer(), 0.0f) << "dt 0";
  EXPECT_EQ(axe->GetState(), CLevel_22_MG_06::Classify(axe->GetCurrent(), x));
  // The drop reads the button alone: a frame without a pointer drops too.
  Settle();
  ASSERT_EQ(axe->GetState(), CLevel_22_MG_06::kSwinging);
  // The last argument false runs the click without a pointer, and the button alone still drops the
  // axe.
  h.Click(0.0f, 0.0f, 0, 0.0f, false);
  EXPECT_NE(axe->GetState(), CLevel_22_MG_06::kSwinging);
}

TEST_F(Axe, ThePuzzleDrawsInOrderAndOnlyTheBackgroundAfterTheSkip) {
  Load();
  std::vector<std::wstring> meshes = DrawnMeshes();
  ASSERT_FALSE(meshes.empty());
  EXPECT_EQ(meshes.front(), L"S_Back_22_MG6");
  EXPECT_EQ(meshes.back(), L"A_Topor");
  // Mesh names count logs from 1, while GetCurrent counts from 0.
  const int current = axe->GetCurrent() + 1;
  const auto at = [&](const std::wstring& name) { return std::find(meshes.begin(), meshes.end(), name); };
  // A missing mesh makes find return end, which fails these order checks as well.
  EXPECT_LT(at(L"S_Korzina"), at(L"S_MebelKorziny"));
  EXPECT_LT(at(L"S_MebelKorziny"), at(L"S_TenBrevno" + std::to_wstring(current)));
  EXPECT_NE(at(L"S_Brevno" + std::to_wstring(current) + L"_L"), meshes.end());
  EXPECT_EQ(at(L"S_Drova1"), meshes.end()) << "no firewood before a split";
  // The pile shows nine logs: the tenth is on the block.
  EXPECT_EQ(std::count_if(meshes.begin(), meshes.end(),
                          [](const std::wstring& m) { return m.rfind(L"S_Poleno", 0) == 0; }),
            9);
  EXPECT_EQ(at(L"S_Poleno9"), meshes.end()) << "the pile's last in order goes first";

  // The depth test is back to what the scene had.
  zuzorev::CRenderSystem& render = *CPuzzleHarness::Core()->GetRender();
  // Rendering must leave the depth-test switch as it found it, whether off or on. It is set back
  // to 0 afterwards for the remaining checks.
  for (int depth : {0, 1}) {
    render.SetZEnable(depth);
    DrawnMeshes();
    EXPECT_EQ(render.GetZEnable(), depth);
  }
  render.SetZEnable(0);

  // After the skip, only the background is drawn and the axe stays where it was over five frames.
  h.Action(L"a_skip");
  EXPECT_EQ(h.Count(kAxeEnd), 1);
  EXPECT_EQ(DrawnMeshes(), std::vector<std::wstring>{L"S_Back_22_MG6"});
  const zormath::Vec3f at0 = axe->GetAxePosition();
  h.Frames(5);
  EXPECT_EQ(axe->GetAxePosition(), at0) << "nothing moves after the skip";
}

TEST_F(Axe, AMissingAxeIsLoggedAndThePuzzlePlaysOn) {
  testsupport::LogCapture log;
  Load(false);
  // A scene without the axe object only logs a warning. The split still counts, no A_Topor is
  // drawn and no error is logged.
  EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Warning, L"Puzzle Back_22_MG6.xml: no object A_Topor, the piece is left out."));
  DropAt(CLevel_22_MG_06::kRanges[axe->GetCurrent()].crackX);
  EXPECT_EQ(axe->GetState(), CLevel_22_MG_06::kSplit);
  Settle();
  EXPECT_EQ(axe->GetSplitCount(), 1);
  const std::vector<std::wstring> meshes = DrawnMeshes();
  EXPECT_EQ(std::count(meshes.begin(), meshes.end(), L"A_Topor"), 0);
  EXPECT_TRUE(log.Texts(zuzorev::ELogLevel::Error).empty());
}
