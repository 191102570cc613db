// The piano tune through the harness: the last five keys played, keys at
// rest only, the skip, and the replay and light fade after the win.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/zuzorev/RenderSystem.h"
#include "Levels/ObjectEntry.h"
#include "Levels/Puzzles/Level_13_MG_11.h"
#include "support/CoreSupport.h"
#include "support/PixelSupport.h"
#include "puzzles/PuzzleFixtures.h"
#include "puzzles/PuzzleHarness.h"

using namespace puzzletest;

namespace {

// Drives the piano puzzle through the harness. Tests run the start action, click keys at their x
// and advance frames, then check the played keys, press values, replay timer, light fade, counted
// note sounds and end action. Key id n plays Piano_ of n + 3 and draws the models A_Klavisha of n
// + 3, so key 2 plays Piano_05. A GL fixture renders coloured key shapes and reads pixels to see
// the lit overlays.
const std::wstring kPianoEnd = L"action:a_b13_mg11_complete";
// Key ids in the order that wins.
const std::vector<int> kTune = {2, 3, 0, 4, 1};

class Piano : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CPuzzleHarness::SetUpSuite(); }
  static void TearDownTestSuite() { CPuzzleHarness::TearDownSuite(); }
  void SetUp() override { Load(); }
  void Load(const std::wstring& without = L"") {
    // The log test passes a model name here to leave that shape out of the fixture.
    piano = dynamic_cast<CLevel_13_MG_11*>(h.Load(L"Back_13_MG11.xml", PianoShapes(without)));
    ASSERT_NE(piano, nullptr);
  }
  // A click on the key, then frames until it is back up (0.2 s down, 0.2 s up).
  void Play(int id) {
    h.Click(PianoKeyX(id), 0);
    // Thirty frames make half a second in the replay test, so 25 frames are a little over the 0.4
    // s the key travels.
    h.Frames(25);
  }
  void PlayAll(const std::vector<int>& ids) {
    for (int id : ids) Play(id);
  }
  int Sounds() const {
    int n = 0;
    // rfind from position 0 returns 0 only when the event starts with the prefix, so every Piano_
    // note counts.
    for (const std::wstring& e : h.Events()) n += e.rfind(L"sound:Piano_", 0) == 0 ? 1 : 0;
    return n;
  }

  CPuzzleHarness h;
  CLevel_13_MG_11* piano = nullptr;
};

}  // namespace

TEST_F(Piano, TheLastFiveKeysPlayedWinWhenTheyFormTheTune) {
  struct SCase {
    std::vector<int> keys;
    bool wins;
    int sounds;
  };
  const SCase cases[] = {
      {{2, 3, 0, 4, 1}, true, 5},
      {{7, 5, 2, 3, 0, 4, 1}, true, 7},  // seven presses: only the last five count
      {{2, 3, 0, 4, 2}, false, 5},
      {{3, 0, 4, 1}, false, 4},
      {{2, 3, 0, 4, 1, 5}, true, 5},  // the win on the fifth; the sixth is not taken
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.keys.size() << " keys");
    // Reloading gives each case a fresh played history and end state.
    Load();
    h.ClearEvents();
    h.Action(L"a_OpenStartMG11");
    PlayAll(c.keys);
    EXPECT_EQ(h.Count(kPianoEnd), c.wins ? 1 : 0);
    EXPECT_EQ(Sounds(), c.sounds);
  }
  // Only the last case's events remain after its clear: key 2 once gives Piano_05, and key 1 once
  // gives Piano_04.
  EXPECT_EQ(h.Count(L"sound:Piano_05"), 1) << "key 2 plays the note of key number 5";
  EXPECT_EQ(h.Count(L"sound:Piano_04"), 1);
}

TEST_F(Piano, AMovingKeyIgnoresClicksAndEveryCursorOverAKeyIsTheClickCursor) {
  h.Action(L"a_OpenStartMG11");
  h.Click(PianoKeyX(6), 0);
  EXPECT_EQ(h.CursorImages().back(), L"cur_click");
  EXPECT_GT(piano->GetKey(6).press, 0.0f);
  // The key is still moving 3, 13 and 18 frames after the first click, so none of these clicks
  // plays.
  for (int frames : {3, 10, 5}) {  // going down, down to the bottom, coming up
    h.Frames(frames);
    h.Click(PianoKeyX(6), 0);
  }
  EXPECT_EQ(h.Count(L"sound:Piano_09"), 1);
  EXPECT_EQ(piano->GetPlayed().size(), 1u);
  h.Frames(25);
  // Twenty-five more frames bring it to rest at press 0.
  EXPECT_EQ(piano->GetKey(6).press, 0.0f);
  h.Click(PianoKeyX(6), 0);
  EXPECT_EQ(h.Count(L"sound:Piano_09"), 2) << "at rest again it plays";
}

TEST_F(Piano, NoKeyTakesAClickBeforeTheStart) {
  // Before the start action no click plays, records or moves a key.
  PlayAll(kTune);
  EXPECT_EQ(Sounds(), 0);
  EXPECT_TRUE(piano->GetPlayed().empty());
  EXPECT_EQ(piano->GetKey(2).press, 0.0f);
  h.Action(L"a_OpenStartMG11");
  PlayAll(kTune);
  EXPECT_EQ(h.Count(kPianoEnd), 1);
}

TEST_F(Piano, TheSkipTwiceRunsTheEndActionOnce) {
  h.Action(L"a_OpenStartMG11");
  Play(7);
  h.Action(L"a_skip");
  h.Action(L"a_skip");
  EXPECT_EQ(h.Count(kPianoEnd), 1);
  // The skip fills the played list with the tune at once for the replay.
  EXPECT_EQ(std::vector<int>(piano->GetPlayed().begin(), piano->GetPlayed().end()), kTune) << "the tune is replayed";
  EXPECT_GT(piano->GetReplayTimer(), 0.0f);
  h.Frames(10);
  h.Click(PianoKeyX(3), 0);
  EXPECT_EQ(h.Count(L"sound:Piano_06"), 0) << "no clicks after the end";
}

TEST_F(Piano, AfterTheWinTheTuneIsReplayedEveryHalfSecondWithoutSound) {
  h.Action(L"a_OpenStartMG11");
  PlayAll({2, 3, 0, 4});
  // The winning click is the fifth key, with no frames after it.
  h.Click(PianoKeyX(1), 0);
  ASSERT_EQ(h.Count(kPianoEnd), 1);
  h.ClearEvents();
  // The frame of each replayed key going down, and the key.
  std::vector<std::pair<int, int>> downs;
  float before[CLevel_13_MG_11::kKeys] = {};
  // A key counts as going down on the frame its press rises above 0.
  for (int frame = 1; frame <= 200; ++frame) {
    for (int id = 0; id < CLevel_13_MG_11::kKeys; ++id) before[id] = piano->GetKey(id).press;
    h.Frame();
    for (int id = 0; id < CLevel_13_MG_11::kKeys; ++id)
      if (before[id] <= 0.0f && piano->GetKey(id).press > 0.0f) downs.emplace_back(frame, id);
  }
  ASSERT_EQ(downs.size(), 5u);
  for (size_t i = 0; i < downs.size(); ++i) {
    EXPECT_EQ(downs[i].second, kTune[i]);
    // The downs fall on frames 30, 60, 90, 120 and 150, within one frame: a key every half second.
    EXPECT_NEAR(downs[i].first, 30 * static_cast<int>(i + 1), 1) << "one key every 0.5 s";
  }
  EXPECT_TRUE(h.Events().empty()) << "without sound";
  // Once the replay is over, the timer is 0 and the light fade is at 1.
  EXPECT_EQ(piano->GetReplayTimer(), 0.0f);
  EXPECT_EQ(piano->GetLightFade(), 1.0f);
}

TEST_F(Piano, WithoutACursorTheKeysRestButTheReplayAndTheFadeGoOn) {
  h.Action(L"a_OpenStartMG11");
  h.Action(L"a_skip");
  // The false runs these frames without a cursor.
  h.Frames(60, CPuzzleHarness::kDt, false);
  EXPECT_NEAR(piano->GetLightFade(), 1.0f, 0.01f);
  // The replay takes keys off the front of the played list: two of the five are gone after 60
  // frames.
  EXPECT_EQ(piano->GetPlayed().size(), 3u) << "two keys replayed in a second";
  EXPECT_FLOAT_EQ(piano->GetKey(2).press, 0.001f) << "pressed, but it does not move without a cursor";
  h.Frames(100, CPuzzleHarness::kDt, false);
  EXPECT_EQ(piano->GetPlayed().size(), 0u);
  EXPECT_EQ(piano->GetReplayTimer(), 0.0f);
}

TEST_F(Piano, AKeyWithoutOneOfItsModelsIsLoggedAndThePuzzleStillPlays) {
  testsupport::LogCapture log;
  // A_Klavisha5_02 is one of the models of key 2.
  Load(L"A_Klavisha5_02");
  EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Warning,
                           L"Puzzle Back_13_MG11.xml: no object A_Klavisha5_02, the piece is left out."));
  h.Action(L"a_OpenStartMG11");
  PlayAll(kTune);
  EXPECT_EQ(h.Count(kPianoEnd), 1);
}

TEST_F(Piano, TheKeysAreDrawnInTheirOrderOnlyWhileRunning) {
  const auto drawn = [&] {
    zuzorev::CRenderSystem& render = *CPuzzleHarness::Core()->GetRender();
    render.Begin();
    piano->RenderObject(piano->GetEntry(piano->GetObjectIndex(L"S_Back")));
    std::vector<std::wstring> meshes;
    for (const zuzorev::SDrawRecord& draw : render.GetFrameDraws())
      if (!draw.mesh.starts_with(L"S_Zasvet")) meshes.push_back(draw.mesh);
    render.End();
    return meshes;
  };
  EXPECT_EQ(drawn(), std::vector<std::wstring>{L"S_Back"}) << "the scene's own drawing before the start";
  h.Action(L"a_OpenStartMG11");
  std::vector<std::wstring> expected = {L"S_Back"};
  // Keys are drawn 7, 6, 5, 4 then 0, 1, 2, 3, each _02 model before its _01 model.
  for (int id : {7, 6, 5, 4, 0, 1, 2, 3}) {
    const std::wstring n = std::to_wstring(id + 3);
    expected.push_back(L"A_Klavisha" + n + L"_02");
    expected.push_back(L"A_Klavisha" + n + L"_01");
  }
  EXPECT_EQ(drawn(), expected);
}

namespace {

class PianoGL : public CPuzzleGLTest {
 protected:
  CPuzzleHarness h;
};

// Grey keys going down to blue, the lit overlay of a key down red and of a
// key up green; the background a speck in the corner.
std::vector<SShape> ColouredKeys() {
  // Each shape gets a fixed colour so the pixel reads can tell the models apart: 0.5 blue reads
  // near 128, and 0.25 grey near 64.
  std::vector<SShape> shapes;
  for (SShape s : PianoShapes()) {
    if (s.model == L"S_Back") s = {L"S_Back", L"", 500, 370, 510, 380, 0, "0 0 0"};
    else if (s.model.starts_with(L"A_") && s.model.ends_with(L"_01")) s.colour = "0.25 0.25 0.25";
    else if (s.model.starts_with(L"A_")) s.colour = "0 0 0.5";
    else if (s.model.ends_with(L"_01")) s.colour = "1 0 0";
    else s.colour = "0 1 0";
    shapes.push_back(s);
  }
  return shapes;
}

}  // namespace

TEST_F(PianoGL, APressedKeyShowsItsLitOverlayOnceTheLightsAreOn) {
  for (bool won : {false, true}) {
    SCOPED_TRACE(won ? "after the win" : "before the win");
    auto* piano = dynamic_cast<CLevel_13_MG_11*>(h.Load(L"Back_13_MG11.xml", ColouredKeys()));
    ASSERT_NE(piano, nullptr);
    h.Action(L"a_OpenStartMG11");
    if (won)
      h.Action(L"a_skip");  // the replay presses key 2 after half a second
    else
      h.Click(PianoKeyX(2), 0);
    // Runs up to 60 frames until key 2 is fully down.
    for (int i = 0; i < 60 && piano->GetKey(2).press < 1.0f; ++i) h.Frame();
    ASSERT_EQ(piano->GetKey(2).press, 1.0f) << "key 2 fully down";
    testsupport::SetupGameCamera(*CPuzzleHarness::Core());
    zuzorev::CRenderSystem& render = *CPuzzleHarness::Core()->GetRender();
    // The depth test is turned off and the target cleared before the background entry draws the
    // keys.
    render.SetZEnable(0);
    ASSERT_GE(render.Clear(), 0);
    ASSERT_GE(render.Begin(), 0);
    piano->RenderObject(piano->GetEntry(piano->GetObjectIndex(L"S_Back")));
    // Pixels are read at 512 plus the key's scene x on row 384, for key 2 down and key 5 up.
    const testsupport::SRgb down = testsupport::Pixel(render, 512.0f + PianoKeyX(2), 384.0f);
    const testsupport::SRgb up = testsupport::Pixel(render, 512.0f + PianoKeyX(5), 384.0f);
    render.End();
    EXPECT_NEAR(down.b, 128.0f, 4.0f) << "the key down";
    EXPECT_NEAR(up.b, 64.0f, 4.0f) << "the key up";
    if (won) {
      EXPECT_GT(down.r, 40.0f) << "the lit overlay of the key down";
      EXPECT_GT(up.g, up.r + 20.0f) << "the lit overlay of the key up";
    } else {
      EXPECT_NEAR(down.r, 0.0f, 4.0f) << "no light before the win";
      EXPECT_NEAR(up.g, up.r, 4.0f);
    }
  }
}
