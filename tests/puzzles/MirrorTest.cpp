// The mirror through the harness: pieces taken, inserted within 40 of
// home, dropped back to the table at the left, flashing red elsewhere; the
// completion over the seventeen table pieces whenever the fifteenth comes;
// the saved markers at re-entry; the sparkles and missing data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/RerivuzoZurodo/ParticleEffect.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Levels/ObjectEntry.h"
#include "Levels/Puzzles/Level_30_MG_15.h"
#include "PlayerRecord.h"
#include "puzzles/MirrorRingsShapes.h"
#include "puzzles/PuzzleHarness.h"
#include "support/CoreSupport.h"

using namespace puzzletest;

namespace {

using Mirror = CLevel_30_MG_15;
// The completion action; tests count it to check it fires exactly once.
const std::wstring kMirrorEnd = L"action:a_b30_mg15_complete";

// The saved markers of the current player, cleared again afterwards.
struct SMarkers {
  // Adds the completion and fifteenth-piece markers with the given values before a Load, adding
  // nothing for a zero. The destructor removes both, so the next case starts clean.
  SMarkers(uint32_t complete, uint32_t mirror) {
    if (complete) gCurrentPlayer.mEpisodInfo.AddObjectTask(L"find", L"B30MG15_Fake_Complete", complete);
    if (mirror) gCurrentPlayer.mEpisodInfo.AddObjectTask(L"push", L"B30Mirror", mirror);
  }
  ~SMarkers() {
    gCurrentPlayer.mEpisodInfo.RemoveObjectTask(L"find", L"B30MG15_Fake_Complete");
    gCurrentPlayer.mEpisodInfo.RemoveObjectTask(L"push", L"B30Mirror");
  }
};

class MirrorPuzzle : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CPuzzleHarness::SetUpSuite(); }
  static void TearDownTestSuite() { CPuzzleHarness::TearDownSuite(); }

  // Loads the scene without the named objects, then clears events so counts see only what the test
  // does.
  void Load(const std::vector<std::wstring>& without = {}) {
    mirror = dynamic_cast<Mirror*>(h.Load(L"Back_30_MG15.xml", MirrorShapes(without)));
    ASSERT_NE(mirror, nullptr);
    h.ClearEvents();
  }
  // Takes the resting piece at its table place.
  void Take(int i) {
    h.Hover(MirrorTableX(i), MirrorTableZ(i));
    h.Click(MirrorTableX(i), MirrorTableZ(i));
  }
  // Carries the held piece to (x, z) and clicks there.
  void ClickAt(float x, float z, int button = 0) {
    h.Hover(x, z);
    h.Click(x, z, button);
  }
  // Takes the piece, drops it at its home, then runs ten frames for it to settle.
  void Place(int i) {
    Take(i);
    ClickAt(MirrorHomeX(i), MirrorHomeZ(i));
    h.Frames(10);
  }

  CPuzzleHarness h;
  Mirror* mirror = nullptr;
};

}  // namespace

// The home distance is strict: 39 inserts, 40 does not. x -37 and left of it sends the piece back
// to the table, while -36 far from home flashes and stays held. The right button sends it back
// from anywhere.
TEST_F(MirrorPuzzle, AHeldPieceGoesInWithinFortyBackAtTheLeftAndElsewhereFlashes) {
  const struct {
    const char* what;
    float dx, dz;  // from the home, or an absolute x when `absolute`
    bool absolute;
    int button;
    const wchar_t* sound;
    bool held, placed, resting;
  } cases[] = {
      {"within 40 of home", 39.0f, 0.0f, false, 0, L"Vstavlyaem_kusochek_zerkala", false, true, false},
      {"exactly 40 from home", 40.0f, 0.0f, false, 0, L"Nepravilno_kusochek_zerkala", true, false, false},
      {"x exactly -37", -37.0f, -200.0f, true, 0, L"Sbrasyvaem_kusochek_zerkala", false, false, true},
      {"x -36, far from home", -36.0f, -200.0f, true, 0, L"Nepravilno_kusochek_zerkala", true, false, false},
      {"the right button anywhere", 200.0f, -250.0f, true, 1, L"Sbrasyvaem_kusochek_zerkala", false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Load();
    Take(0);
    ASSERT_TRUE(mirror->GetPiece(0).held);
    EXPECT_EQ(h.Count(L"sound:Berem_kusochek_zerkala"), 1);
    // Relative cases offset from piece 0's home (60, 150), so 39 gives x 99; absolute cases use dx
    // and dz as the point itself.
    const float x = c.absolute ? c.dx : MirrorHomeX(0) + c.dx;
    const float z = c.absolute ? c.dz : MirrorHomeZ(0) + c.dz;
    h.Hover(x, z);
    EXPECT_FLOAT_EQ(mirror->GetPiece(0).current.x, x) << "the piece hangs where the pointer took it";
    EXPECT_FLOAT_EQ(mirror->GetPiece(0).current.z, z);
    h.Click(x, z, c.button);
    EXPECT_EQ(h.Count(std::wstring(L"sound:") + c.sound), 1);
    // Read straight after the click, before any frame has run.
    EXPECT_EQ(mirror->GetPiece(0).wobble > 0.0f, c.held) << "a wrong place starts the red flash";
    h.Frames(10);
    const SMirrorPiece& piece = mirror->GetPiece(0);
    EXPECT_EQ(piece.held != 0, c.held);
    EXPECT_EQ(mirror->IsHolding(), c.held);
    EXPECT_EQ(piece.IsInPlace(), c.placed);
    EXPECT_EQ(piece.IsLooseResting(), c.resting);
    if (c.placed) {
      EXPECT_FLOAT_EQ(piece.current.x, MirrorHomeX(0)) << "it flew home";
    }
    if (c.resting) {
      EXPECT_FLOAT_EQ(piece.current.x, MirrorTableX(0)) << "it flew back to the table";
    }
  }
}

TEST_F(MirrorPuzzle, OnlyOnePieceHangsOnTheCursorAndAPlacedOneIsNeverTakenAgain) {
  Load();
  Take(0);
  // A click on another piece acts on the one held: back to the table at the
  // left, and that same click takes nothing else.
  ClickAt(MirrorTableX(1), MirrorTableZ(1));
  EXPECT_FALSE(mirror->GetPiece(1).held);
  EXPECT_FALSE(mirror->IsHolding());
  EXPECT_EQ(h.Count(L"sound:Berem_kusochek_zerkala"), 1);
  h.Frames(10);
  Place(1);
  ASSERT_TRUE(mirror->GetPiece(1).IsInPlace());
  h.ClearEvents();
  ClickAt(MirrorHomeX(1), MirrorHomeZ(1));
  EXPECT_FALSE(mirror->IsHolding());
  // Not even a sound: a placed piece ignores the click.
  EXPECT_TRUE(h.Events().empty());
  // The fifteenth piece is not on the table until the story gives it.
  Take(Mirror::kFifteenth);
  EXPECT_FALSE(mirror->IsHolding());
}

// The fifteenth piece arrives before, after or never, and the skip is tried with a piece on the
// cursor; completion needs only the kPieces − 1 table pieces.
TEST_F(MirrorPuzzle, ItCompletesOnceWhenTheSeventeenTablePiecesAreInWhenEverTheFifteenthComes) {
  const struct {
    const char* what;
    bool fifteenthFirst, fifteenthAfter, skipHolding;
  } cases[] = {
      {"placed by hand", false, false, false},
      {"the fifteenth given first", true, false, false},
      {"the fifteenth given after", false, true, false},
      {"skipped with a piece on the cursor", false, false, true},
      {"skipped with the fifteenth in", true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Load();
    if (c.fifteenthFirst) {
      h.Action(L"DEL_PUSH_b30mirror");  // names compare ignoring case
      h.Frames(10);
      EXPECT_TRUE(mirror->HasFifteenth());
      EXPECT_TRUE(mirror->GetPiece(Mirror::kFifteenth).IsInPlace());
    }
    if (c.skipHolding) {
      Place(0);
      Take(3);
      ASSERT_TRUE(mirror->IsHolding());
      // The skip drops the held piece as well as finishing the board.
      h.Action(L"A_Skip");
      EXPECT_FALSE(mirror->IsHolding());
      h.Frames(10);
    } else {
      for (int i = 0; i < Mirror::kPieces; ++i) {
        // The fifteenth is never on the table, so it is never placed by hand.
        if (i == Mirror::kFifteenth) continue;
        EXPECT_EQ(h.Count(kMirrorEnd), 0) << "a table piece is still loose before piece " << i;
        Place(i);
        EXPECT_TRUE(mirror->GetPiece(i).IsInPlace()) << i;
      }
    }
    EXPECT_EQ(mirror->InPlaceTablePieces(), Mirror::kPieces - 1);
    EXPECT_TRUE(mirror->IsDone());
    EXPECT_EQ(h.Count(kMirrorEnd), 1);
    // A fifteenth arriving after completion still goes in (checked below) but must not fire the
    // end again.
    if (c.fifteenthAfter) h.Action(L"del_push_B30Mirror");
    h.Action(L"a_skip");
    h.Frames(10);
    EXPECT_EQ(h.Count(kMirrorEnd), 1) << "once";
    EXPECT_EQ(mirror->GetPiece(Mirror::kFifteenth).IsInPlace(), c.fifteenthFirst || c.fifteenthAfter);
  }
}

// A complete marker of 1 loads the board done, and a mirror marker of 3 gives the fifteenth; the
// last case shows that 2 and 1 give neither, so that board plays as new.
TEST_F(MirrorPuzzle, ReEnteredAfterTheCompletionItShowsTheSolutionAndNeverCompletesAgain) {
  const struct {
    uint32_t complete, mirror;
    bool done, fifteenth;
  } cases[] = {{1, 0, true, false}, {1, 3, true, true}, {0, 3, false, true}, {2, 1, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "complete " << c.complete << ", mirror " << c.mirror);
    SMarkers markers(c.complete, c.mirror);
    Load();
    EXPECT_EQ(mirror->IsDone(), c.done);
    EXPECT_EQ(mirror->HasFifteenth(), c.fifteenth);
    h.Frames(10);
    // A done board shows every table piece in its home at once; otherwise none is in.
    EXPECT_EQ(mirror->InPlaceTablePieces(), c.done ? Mirror::kPieces - 1 : 0);
    EXPECT_EQ(mirror->GetPiece(Mirror::kFifteenth).IsInPlace(), c.fifteenth);
    h.Action(L"a_skip");
    h.Frames(10);
    // On a done board the skip fires nothing; otherwise it completes once.
    EXPECT_EQ(h.Count(kMirrorEnd), c.done ? 0 : 1);
  }
}

// First with the path and effect files present, each piece gets an effect and a two-point spline.
// Then, with the files removed and two objects left out, the errors are logged and the puzzle
// still plays to its end.
TEST_F(MirrorPuzzle, TheSparklesRunAlongTheirSplinesAndMissingDataIsLoggedAndSkipped) {
  WriteMirrorSplinesAndEffect();
  Load();
  mirror->LoadBack(nullptr, nullptr);
  h.Action(L"a_back_start");
  ASSERT_NE(mirror->GetPiece(0).effect, nullptr);
  EXPECT_EQ(mirror->GetPiece(0).spline.GetPointCount(), 2);
  h.Action(L"a_b30_mg15_start_mirrors_effect");
  h.Frame(0.05f);  // half a segment at ten a second
  const SMirrorPiece& piece = mirror->GetPiece(0);
  EXPECT_NEAR(piece.spline.GetPosition().x, MirrorHomeX(0), 0.01f);
  EXPECT_NEAR(piece.effect->GetPosition3D().x, MirrorHomeX(0), 0.01f);
  // The spline's points lie at y 0, so this height comes from the puzzle, not the path.
  EXPECT_FLOAT_EQ(piece.effect->GetPosition3D().y, 220.0f);
  h.Action(L"a_b30_mg15_stop_mirrors_effect");

  // Without the path file, the effect file, a dirt object and a trigger.
  std::filesystem::remove(CPuzzleHarness::DataDir() / "Models" / "Back_30_MG15.ZORP");
  std::filesystem::remove(CPuzzleHarness::DataDir() / "Particles" / "Back_30_MG15_spline.xml");
  testsupport::LogCapture log;
  // Names count from 01, so S_Gryaz_03 removes piece 2's dirt and TS_PartMirror_02 removes piece
  // 1's trigger; Without keeps piece 1's model.
  Load({L"S_Gryaz_03", L"TS_PartMirror_02"});
  mirror->LoadBack(nullptr, nullptr);
  h.Action(L"a_back_start");
  EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Error, L"Some spline in mini-game 15 Back 30 did not loaded."));
  EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Error, L"Loading P_SplineMirror_01 from Back_30_MG15.ZORP"));
  EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Warning, L"Puzzle Back_30_MG15.xml: no object S_Gryaz_03, the piece is left out."));
  EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Warning, L"Puzzle Back_30_MG15.xml: no trigger TS_PartMirror_02, the piece is left out."));
  EXPECT_EQ(mirror->GetPiece(0).effect, nullptr);
  Take(1);
  EXPECT_FALSE(mirror->IsHolding()) << "a piece without a trigger cannot be taken";
  h.Action(L"a_b30_mg15_start_mirrors_effect");
  h.Action(L"a_skip");
  h.Frames(10);
  // Rendering still runs with those pieces left out.
  mirror->RenderObject(mirror->GetEntry(mirror->GetObjectIndex(L"S_Back_Otrajenie")));
  EXPECT_EQ(h.Count(kMirrorEnd), 1);
}

namespace {

// Reads rendered pixels, so it runs only where the GL base does not skip; the game camera is set
// only then.
class MirrorGL : public CPuzzleGLTest {
 protected:
  void SetUp() override {
    CPuzzleGLTest::SetUp();
    if (!IsSkipped()) testsupport::SetupGameCamera(*CPuzzleHarness::Core());
  }
  CPuzzleHarness h;
};

}  // namespace

TEST_F(MirrorGL, APieceOnAWrongPlaceReadsRedWhileItWobbles) {
  auto* mirror = dynamic_cast<Mirror*>(h.Load(L"Back_30_MG15.xml", MirrorShapes()));
  ASSERT_NE(mirror, nullptr);
  zuzorev::CRenderSystem& render = *CPuzzleHarness::Core()->GetRender();
  // Renders the reflection object alone and reads one pixel; a scene point maps to screen (x +
  // 512, 384 − z), so (0, -250) reads (512, 634).
  const auto pixelAt = [&](float x, float z) {
    render.Clear();
    render.Begin();
    mirror->RenderObject(mirror->GetEntry(mirror->GetObjectIndex(L"S_Back_Otrajenie")));
    uint32_t argb = 0;
    EXPECT_TRUE(render.ReadVirtualPixel(x + 512.0f, 384.0f - z, argb));
    render.End();
    return argb;
  };
  // Channels of an ARGB value: red in bits 16 to 23, green in bits 8 to 15.
  const auto red = [](uint32_t argb) { return static_cast<int>((argb >> 16) & 255u); };
  const auto green = [](uint32_t argb) { return static_cast<int>((argb >> 8) & 255u); };
  h.Hover(MirrorTableX(0), MirrorTableZ(0));
  h.Click(MirrorTableX(0), MirrorTableZ(0));
  const float x = 0.0f, z = -250.0f;  // right of the table, far from home
  h.Hover(x, z);
  const uint32_t plain = pixelAt(x, z);
  EXPECT_GT(green(plain), 200) << std::hex << plain << ": the held piece is white";
  h.Click(x, z);
  ASSERT_GT(mirror->GetPiece(0).wobble, 0.0f);
  h.Frames(9);  // the flash near its height
  const uint32_t flash = pixelAt(x, z);
  EXPECT_GT(red(flash), 200) << std::hex << flash;
  // Green must also fall by more than 80 from the plain reading, so the pixel reads red rather
  // than just bright.
  EXPECT_LT(green(flash), green(plain) - 80) << std::hex << flash;
  h.Frames(60);
  // After 69 frames the wobble is exactly zero.
  EXPECT_EQ(mirror->GetPiece(0).wobble, 0.0f) << "three flashes, then it rests";
  EXPECT_GT(green(pixelAt(x, z)), 200);
}
