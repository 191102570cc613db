// The spot-the-differences puzzle through the harness: what a click on the
// pictures does, a difference found twice, the last find winning while
// another still blinks, the found marks and count kept over a re-entry,
// a missing frame, and the tick drawn on the GL device at both marks.
#include <gtest/gtest.h>

#include <fstream>

#include <cwchar>
#include <string>

#include "Engine/zuzorev/RenderSystem.h"
#include "Levels/Puzzles/Level_25_MG_12.h"
#include "puzzles/DifferenceShapes.h"
#include "puzzles/PuzzleHarness.h"
#include "support/CoreSupport.h"
#include "support/TestSupport.h"

using namespace puzzletest;

namespace {

using Differences = CLevel_25_MG_12;
using V = zormath::Vec3f;
const std::wstring kDifferencesEnd = L"action:a_MG12_end";

// Formats into a fixed buffer of 32 wide characters.
std::wstring Numbered(const wchar_t* pattern, int number) {
  wchar_t name[32];
  std::swprintf(name, 32, pattern, number);
  return name;
}

// Loads the room as the chapter attaches it and starts the puzzle afresh
// (nothing kept from an earlier test).
Differences* LoadDifferences(CPuzzleHarness& h) {
  // The dynamic_cast yields null if the scene is not this puzzle, and the function passes that
  // null on to its callers.
  auto* puzzle = dynamic_cast<Differences*>(h.Load(L"Back_25_MG12.xml", DifferenceShapes()));
  if (!puzzle) return nullptr;
  puzzle->LoadBack(nullptr, nullptr);
  puzzle->ClearBackSaveState();
  h.Action(L"a_back_start");
  h.Action(L"a_start_mg12");
  h.ClearEvents();
  return puzzle;
}

class DifferencesPuzzle : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    CPuzzleHarness::SetUpSuite();
    // The tick and cross frames must exist on disk before any test loads the scene.
    WriteFrameModel(CPuzzleHarness::DataDir() / "Models");
  }
  static void TearDownTestSuite() { CPuzzleHarness::TearDownSuite(); }
  void TearDown() override {
    // Found marks are saved state, so clearing them keeps one test's finds out of the next.
    if (puzzle) puzzle->ClearBackSaveState();
  }

  void Load() {
    puzzle = LoadDifferences(h);
    ASSERT_NE(puzzle, nullptr);
  }
  // A click on difference k of one picture; the tick runs to its end.
  void Find(int k, int side = Differences::kLeft, int frames = 35) {
    // A difference on the right picture lies at the same grid point moved kPictureGap across. The
    // default 35 frames are meant to let the tick animation finish.
    h.Click(DiffX(k) + (side == Differences::kRight ? kPictureGap : 0.0f), DiffZ(k));
    h.Frames(frames);
  }
  int Saved(const std::wstring& name) {
    // The value starts at −1, and the call's return flag is not checked.
    int value = -1;
    puzzle->GetSavedObjectIntByName(name, value);
    return value;
  }

  CPuzzleHarness h;
  Differences* puzzle = nullptr;
};

}  // namespace

TEST_F(DifferencesPuzzle, AClickOnAPictureTicksADifferenceOrCrossesTheSpotOnBothSides) {
  const struct {
    const char* what;
    float x, z;
    const wchar_t* sound;  // null: nothing happens
    int selected;
    float crossAcross;     // where the second cross plays, from the click
  } cases[] = {
      {"left difference", DiffX(0), DiffZ(0), L"sound:Click_yes", 0, 0},
      {"right difference", DiffX(7) + kPictureGap, DiffZ(7), L"sound:Click_yes", 7, 0},
      {"left blank", kBlankX, kBlankZ, L"sound:Click_no", -1, kPictureGap},
      {"right blank", kBlankX + kPictureGap, kBlankZ, L"sound:Click_no", -1, -kPictureGap},
      {"between the pictures", 0, 50, nullptr, -1, 0},
      {"below both", -200, -300, nullptr, -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Load();
    h.Click(c.x, c.z);
    // A click that lands on neither picture records no event at all.
    EXPECT_EQ(h.Events().size(), c.sound ? 1u : 0u);
    if (c.sound) {
      EXPECT_EQ(h.Count(c.sound), 1);
    }
    // A find selects the same index on both pictures, and a miss leaves both at −1.
    EXPECT_EQ(puzzle->GetSelected(Differences::kLeft), c.selected);
    EXPECT_EQ(puzzle->GetSelected(Differences::kRight), c.selected);
    // A tick plays only when a difference was selected. A cross plays when a sound played but
    // nothing was selected, that is, a blank spot on a picture.
    const bool ticks = c.selected >= 0, crosses = c.sound && !ticks;
    EXPECT_EQ(puzzle->GetAnim(Differences::kTickLeft)->playing, ticks ? 1 : 0);
    EXPECT_EQ(puzzle->GetAnim(Differences::kTickRight)->playing, ticks ? 1 : 0);
    EXPECT_EQ(puzzle->GetAnim(Differences::kCrossHere)->playing, crosses ? 1 : 0);
    if (ticks) {
      EXPECT_FLOAT_EQ(puzzle->GetAnim(Differences::kTickLeft)->position.x, DiffX(c.selected));
      EXPECT_FLOAT_EQ(puzzle->GetAnim(Differences::kTickRight)->position.x, DiffX(c.selected) + kPictureGap);
    }
    if (crosses) {
      // Ten up for the test, twelve down for the cross.
      const V here = puzzle->GetAnim(Differences::kCrossHere)->position;
      const V there = puzzle->GetAnim(Differences::kCrossThere)->position;
      // For example, the click at z 230 puts the cross near 230 + 10 − 12 = 228.
      EXPECT_NEAR(here.z, c.z - 2.0f, 1.0f);
      // The second cross mirrors the click onto the other picture: +kPictureGap from the left one
      // and −kPictureGap from the right one.
      EXPECT_NEAR(there.x - here.x, c.crossAcross, 0.01f);
      EXPECT_FLOAT_EQ(there.z, here.z);
    }
  }
}

TEST_F(DifferencesPuzzle, AFoundDifferenceBlinksSettlesAndIsACrossWhenClickedAgain) {
  Load();
  Find(3, Differences::kRight);
  // A find on the right marks both pictures as blinking (state 1). Difference 3 saves under the
  // 1-based name "_04".
  for (int side : {Differences::kLeft, Differences::kRight}) EXPECT_EQ(puzzle->GetMark(side, 3).state, 1);
  EXPECT_EQ(Saved(L"S_Sel_L_04"), 1);
  EXPECT_TRUE(puzzle->IsObjectActive(L"S_Sel_R_04")) << "the mark shows on both pictures";
  h.Frames(60);
  // After the blink the mark settles at state 2, and only then is the find counted. S_KartinaL
  // keeps that count.
  for (int side : {Differences::kLeft, Differences::kRight}) EXPECT_EQ(puzzle->GetMark(side, 3).state, 2);
  EXPECT_EQ(puzzle->GetFoundCount(), 1);
  EXPECT_EQ(Saved(L"S_Sel_L_04"), 2);
  EXPECT_EQ(Saved(L"S_KartinaL"), 1);
  puzzle->UpdateAlphaFades(1.0f, 1.0f);  // the scene's own fades, which the harness does not run
  EXPECT_FALSE(puzzle->IsObjectActive(L"S_ProgL_01")) << "the first progress mark has faded on both sides";
  EXPECT_FALSE(puzzle->IsObjectActive(L"S_ProgR_01"));
  h.ClearEvents();
  Find(3, Differences::kLeft);
  // Clicking a difference already found plays the miss sound and changes neither the mark nor the
  // count.
  EXPECT_EQ(h.Count(L"sound:Click_no"), 1);
  EXPECT_EQ(puzzle->GetMark(Differences::kLeft, 3).state, 2);
  EXPECT_EQ(puzzle->GetFoundCount(), 1) << "found once, counted once";
}

TEST_F(DifferencesPuzzle, TheLastFindWinsWhileAnotherStillBlinks) {
  Load();
  // The finds alternate between side values 0 and 1. Each waits only 35 frames, too few for the
  // blink, so difference 13 is still at state 1 when the last one is clicked.
  for (int k = 0; k < Differences::kDifferences - 1; ++k) Find(k, k % 2);
  EXPECT_EQ(puzzle->GetMark(Differences::kLeft, 13).state, 1) << "the one before the last still blinks";
  EXPECT_EQ(h.Count(kDifferencesEnd), 0);
  // The fifteenth find runs the end action at once, before the earlier marks settle. Later
  // settling must not run it again.
  Find(14);
  EXPECT_EQ(h.Count(kDifferencesEnd), 1);
  EXPECT_EQ(puzzle->GetMark(Differences::kLeft, 13).state, 1);
  h.Frames(120);
  EXPECT_EQ(puzzle->GetFoundCount(), Differences::kDifferences);
  EXPECT_EQ(h.Count(kDifferencesEnd), 1);
  // The story ends it: no clicks taken, the running value cleared.
  h.Action(L"a_MG12_win");
  EXPECT_FALSE(puzzle->IsRunning());
  // The win clears the saved running value to 0.
  EXPECT_EQ(Saved(L"S_Back_25_MG12"), 0);
}

TEST_F(DifferencesPuzzle, TheChaptersEndShowsEveryDifferenceAndPutsOutTheLamps) {
  Load();
  Find(0);
  h.Frames(60);
  // The chapter's end action sets every mark to blinking on both pictures and turns off every
  // progress mark.
  h.Action(L"a_game_endMG12");
  for (int k = 0; k < Differences::kDifferences; ++k) {
    for (int side : {Differences::kLeft, Differences::kRight}) {
      EXPECT_EQ(puzzle->GetMark(side, k).state, 1) << k;
      EXPECT_TRUE(puzzle->IsObjectActive(Numbered(side ? L"S_Sel_R_%.2d" : L"S_Sel_L_%.2d", k + 1)));
      EXPECT_FALSE(puzzle->IsObjectActive(Numbered(side ? L"S_ProgR_%.2d" : L"S_ProgL_%.2d", k + 1)));
    }
  }
  // They all blink and settle; the count runs past the lamps without harm.
  h.Frames(60);
  for (int k = 0; k < Differences::kDifferences; ++k) EXPECT_EQ(puzzle->GetMark(Differences::kRight, k).state, 2);
  EXPECT_EQ(h.Count(kDifferencesEnd), 0) << "the chapter ends the room itself";
}

TEST_F(DifferencesPuzzle, ReEnteringRestoresTheMarksAndTheCountGoesOn) {
  Load();
  Find(0);
  h.Frames(60);  // settled
  // Difference 5 is clicked but left unsettled, so the count stays at 1.
  Find(5);       // left while it blinks
  ASSERT_EQ(puzzle->GetFoundCount(), 1);
  // Leave and come back.
  h.Action(L"a_back_start");
  EXPECT_TRUE(puzzle->IsRunning()) << "the running value is kept";
  EXPECT_EQ(puzzle->GetFoundCount(), 1);
  EXPECT_EQ(puzzle->GetMark(Differences::kRight, 0).state, 2);
  EXPECT_EQ(puzzle->GetMark(Differences::kRight, 5).state, 1) << "blinking again";
  EXPECT_TRUE(puzzle->IsObjectActive(L"S_Sel_L_01"));
  h.Frames(60);
  EXPECT_EQ(puzzle->GetFoundCount(), 2);
  Find(9);
  h.Frames(60);
  EXPECT_EQ(puzzle->GetFoundCount(), 3) << "the count goes on from where it was";
  // With three finds, the first three progress marks have faded and the fourth is still showing.
  EXPECT_EQ(Saved(L"S_KartinaL"), 3);
  puzzle->UpdateAlphaFades(1.0f, 1.0f);
  EXPECT_FALSE(puzzle->IsObjectActive(L"S_ProgL_03"));
  EXPECT_TRUE(puzzle->IsObjectActive(L"S_ProgL_04"));
}

TEST_F(DifferencesPuzzle, AMissingFrameStopsItsAnimationsLoadingAndTheGameGoesOn) {
  // Writes the model without galka_05, loads the scene, then writes the full model again for later
  // tests.
  WriteFrameModel(CPuzzleHarness::DataDir() / "Models", "galka_05");
  testsupport::LogCapture log;
  Load();
  WriteFrameModel(CPuzzleHarness::DataDir() / "Models");
  EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Info, L"FramesAnim fail load model galka_05"));
  const SFrameAnim* tick = puzzle->GetAnim(Differences::kTickLeft);
  EXPECT_NE(tick->Frame(3), nullptr);
  // galka_05 is frame index 4. Loading stops there, so index 5 and later stay empty even though
  // they exist in the file.
  EXPECT_EQ(tick->Frame(4), nullptr);
  EXPECT_EQ(tick->Frame(5), nullptr) << "loading stopped at the missing frame";
  // The cross frames come from the other kind in the file and all load, up to index 31.
  EXPECT_NE(puzzle->GetAnim(Differences::kCrossHere)->Frame(31), nullptr);
  Find(2);
  h.Frames(60);
  EXPECT_EQ(puzzle->GetMark(Differences::kLeft, 2).state, 2);
}

TEST_F(DifferencesPuzzle, AFrameNameOfAHundredCharactersIsLookedUpWhole) {
  // A single frame whose object name is 100 characters plus "_01". It must load and be found with
  // the whole name intact.
  const std::string name(100, 'f');
  std::ofstream(CPuzzleHarness::DataDir() / "Models" / "LongFrames.ZORM")
      << "o " << name << "_01\nv 0 0 0\nv 1 0 0\nv 1 0 1\nf 1 2 3\n";
  testsupport::LogCapture log;
  SFrameAnim anim;
  EXPECT_TRUE(anim.Load(CPuzzleHarness::Core(), 1, std::wstring(name.begin(), name.end()), L"LongFrames.ZORM"));
  EXPECT_NE(anim.Frame(0), nullptr);
  EXPECT_FALSE(log.Contains(zuzorev::ELogLevel::Info, L"FramesAnim fail load model"));
}

TEST_F(DifferencesPuzzle, MissingObjectsAreLoggedAndLeftOutAndTheRestStillPlays) {
  const struct {
    const wchar_t* without;
    const wchar_t* logged;  // the pick shape or object the log names
    bool rightFindable;     // difference 3 can be found on the right picture
    bool leftFindable;      // and on the left one
  } cases[] = {
      {L"S_KartinaR", L"T_poleR", false, true},  // the right picture's field
      {L"S_Sel_L_04", L"T_L04", true, false},    // the difference's left pick shape
      {L"S_Strelochka", L"S_Strelochka", true, true},
      {L"S_ProgL_01", L"S_ProgL_01", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.without)));
    testsupport::LogCapture log;
    std::vector<SShape> shapes = DifferenceShapes();
    // Removes the shape whose model is named. The log may name its trigger instead, as the cases'
    // logged field shows.
    std::erase_if(shapes, [&](const SShape& s) { return s.model == c.without; });
    puzzle = dynamic_cast<Differences*>(h.Load(L"Back_25_MG12.xml", shapes));
    ASSERT_NE(puzzle, nullptr);
    puzzle->LoadBack(nullptr, nullptr);
    puzzle->ClearBackSaveState();
    h.Action(L"a_back_start");
    h.Action(L"a_start_mg12");
    h.ClearEvents();
    bool logged = false;
    for (const std::wstring& text : log.Texts(zuzorev::ELogLevel::Warning))
      logged = logged || text.find(c.logged) != std::wstring::npos;
    EXPECT_TRUE(logged) << "the missing object is logged";
    h.Hover(DiffX(0), DiffZ(0));  // the arrow follows where there is one
    Find(3, Differences::kRight);
    EXPECT_EQ(puzzle->GetMark(Differences::kRight, 3).state != 0, c.rightFindable);
    Find(3, Differences::kLeft);
    // A find on the right marks both pictures, so the left mark is set if either picture could
    // take the click.
    EXPECT_EQ(puzzle->GetMark(Differences::kLeft, 3).state != 0, c.rightFindable || c.leftFindable);
    h.Frames(60);
    for (const auto* name : {L"S_Strelochka", L"S_Sel_L_04", L"S_Sel_R_04"}) {
      const int index = puzzle->GetObjectIndex(name);
      // An erased object has index below 0 and is not drawn.
      if (index >= 0) puzzle->RenderObject(puzzle->GetEntry(index));
    }
    puzzle->QueryMark(L"GALKA", V(0, 0, 0));
    // Each case clears its saved finds before the next load.
    puzzle->ClearBackSaveState();
  }
}

namespace {

class DifferencesGL : public CPuzzleGLTest {
 protected:
  void SetUp() override {
    CPuzzleGLTest::SetUp();
    if (IsSkipped()) return;
    // Sets up the game camera so the drawn scene lands where the pixel checks below expect it.
    testsupport::SetupGameCamera(*CPuzzleHarness::Core());
    WriteFrameModel(CPuzzleHarness::DataDir() / "Models");
  }
  CPuzzleHarness h;
};

}  // namespace

TEST_F(DifferencesGL, TheTickIsDrawnAtBothMarks) {
  Differences* puzzle = LoadDifferences(h);
  ASSERT_NE(puzzle, nullptr);
  zuzorev::CRenderSystem& render = *CPuzzleHarness::Core()->GetRender();
  const auto green = [&](float x, float z) {
    uint32_t argb = 0;
    // Maps scene coordinates to the virtual screen with the origin at the centre and z pointing
    // up. Difference 6 at (−340, 60) reads the pixel (172, 324).
    EXPECT_TRUE(render.ReadVirtualPixel(x + 512.0f, 384.0f - z, argb));
    // In ARGB, bits 8–15 hold green and bits 16–23 hold red. The tick material is pure green and
    // the cross material red.
    return ((argb >> 8) & 255u) > 200 && ((argb >> 16) & 255u) < 60;
  };
  h.Click(DiffX(6), DiffZ(6));
  h.Frames(3);
  render.Clear();
  render.Begin();
  EXPECT_TRUE(puzzle->QueryMark(L"GALKA", V(0, 0, 0))) << "the scene draws what the cursor holds";
  EXPECT_TRUE(green(DiffX(6), DiffZ(6)));
  EXPECT_TRUE(green(DiffX(6) + kPictureGap, DiffZ(6)));
  // A point 40 to the right of the difference is expected to lie outside the tick.
  EXPECT_FALSE(green(DiffX(6) + 40.0f, DiffZ(6)));
  render.End();
  // This fixture has no TearDown, so the finds are cleared here.
  puzzle->ClearBackSaveState();
}
