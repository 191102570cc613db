// The rail-laying puzzle through the harness: pieces dragged onto the board
// until the rail joins the ends, refused drops, the glide home, the hover,
// lifting a laid piece, and the skip's demonstration.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Levels/Puzzles/Level_12_MG_04.h"
#include "puzzles/PuzzleFixtures.h"
#include "puzzles/PuzzleHarness.h"
#include "support/CoreSupport.h"
#include "support/TestSupport.h"

using namespace puzzletest;

namespace {

// Event strings the harness records and h.Count counts: the end action, then the sounds for
// taking, laying, refusing and sending back a piece.
const std::wstring kRailPuzzleEnd = L"action:a_b12_mg4_complete";
const std::wstring kTake = L"sound:Berem_kusochek_relsy";
const std::wstring kLaid = L"sound:Kusochek_relsy_kusochek_vstavilsya";
const std::wstring kRefused = L"sound:Kusochek_relsy_nedopustimoe_mesto";
const std::wstring kThrown = L"sound:Sbrasyvaem_kusochek";

// A rail from the start to the end: piece, anchor column, anchor row.
struct SLay {
  int piece, column, row;
};
// Laid in this order, the twelve pieces join the fixed start to the fixed end, and only the last
// lay completes the rail. Piece 4, not listed, stays in the tray.
const SLay kRail[] = {{11, 5, 6}, {9, 5, 8},   {14, 5, 9},  {3, 5, 10}, {2, 7, 10}, {0, 7, 7},
                      {12, 10, 7}, {18, 10, 9}, {10, 10, 10}, {7, 12, 10}, {1, 12, 7}, {6, 14, 7}};

// Each test gets a fresh harness h. rail points at the loaded level and is null until Load
// succeeds.
class RailPuzzle : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CPuzzleHarness::SetUpSuite(); }
  static void TearDownTestSuite() { CPuzzleHarness::TearDownSuite(); }

  // The dynamic_cast yields null when the loaded scene is no CLevel_12_MG_04, which the tests'
  // ASSERT_NE catches.
  CLevel_12_MG_04* Load(const std::vector<SShape>& shapes) {
    rail = dynamic_cast<CLevel_12_MG_04*>(h.Load(L"Back_12_MG4.xml", shapes));
    return rail;
  }
  // Cell centres come from the level's own grid, so a drop lands exactly on a cell the level can
  // find.
  zormath::Vec3f CellAt(int column, int row) const { return rail->GetGrid().Cell(column, row).position; }
  // Takes the piece at its tray place (the grab is exact: homes lie on whole units).
  void Take(int piece) { h.Click(RailTrayX(piece), RailTrayZ(piece)); }
  // Carries the held piece over the cell and clicks there.
  void DropAt(int column, int row) {
    // Hovering first brings the held piece over the cell before the click tries to lay it.
    const zormath::Vec3f at = CellAt(column, row);
    h.Hover(at.x, at.z);
    h.Click(at.x, at.z);
  }
  void Lay(const SLay& lay) {
    Take(lay.piece);
    DropAt(lay.column, lay.row);
  }
  // Alpha of the piece's board model. The tests read 1.0 for lit or tray pieces and 0.6 for laid
  // pieces not joined to the start.
  float Alpha(int piece) const { return rail->GetPiece(piece).board->GetAlpha(); }
  // Only x and z are compared; a held piece rides at kCarryY.
  bool AtHome(int piece) const {
    const zormath::Vec3f p = rail->GetPiecePosition(piece), home = rail->GetPiece(piece).home;
    return p.x == home.x && p.z == home.z;
  }

  CPuzzleHarness h;
  CLevel_12_MG_04* rail = nullptr;
};

}  // namespace

TEST_F(RailPuzzle, DraggedPiecesJoinTheRailAndTheEndActionRunsOnce) {
  ASSERT_NE(Load(RailTrayShapes()), nullptr);
  EXPECT_TRUE(rail->IsRunning()) << "the puzzle takes input from the start";
  EXPECT_EQ(rail->GetEntry(rail->GetObjectIndex(L"S_B12MG4")).mEffectFlag, 1) << "the board is drawn by the class";
  for (const SLay& lay : kRail) {
    // Checked before each lay, so the end action may appear only after the twelfth piece.
    ASSERT_EQ(h.Count(kRailPuzzleEnd), 0);
    Lay(lay);
    SCOPED_TRACE(lay.piece);
    ASSERT_TRUE(rail->GetPiece(lay.piece).placed);
    const zormath::Vec3f at = rail->GetPiecePosition(lay.piece);
    EXPECT_EQ(at.x, CellAt(lay.column, lay.row).x) << "snapped to its anchor cell";
    // A laid piece sits at height 0, below the carry height it had while held.
    EXPECT_EQ(at.y, 0.0f);
  }
  EXPECT_EQ(h.Count(kRailPuzzleEnd), 1);
  EXPECT_TRUE(rail->IsSolved());
  // Twelve takes and twelve lays: no drop was refused and no piece was taken twice.
  EXPECT_EQ(h.Count(kTake), 12);
  EXPECT_EQ(h.Count(kLaid), 12);
  for (const SLay& lay : kRail) EXPECT_EQ(Alpha(lay.piece), 1.0f) << "lit along the rail: " << lay.piece;
  EXPECT_EQ(Alpha(4), 1.0f) << "a piece in the tray";
  // The skip after the win must neither start the demonstration nor run the end action again.
  h.Frames(5);
  h.Action(L"a_skip");
  h.Frames(5);
  EXPECT_FALSE(rail->IsDemo()) << "no skip after the win";
  EXPECT_EQ(h.Count(kRailPuzzleEnd), 1);
}

TEST_F(RailPuzzle, LiftingALaidPieceBreaksTheRailAtOnce) {
  ASSERT_NE(Load(RailTrayShapes()), nullptr);
  Lay(kRail[0]);
  Lay(kRail[1]);
  Take(4);
  DropAt(12, 12);  // away from the rail
  // One frame lets the level relight the pieces after the drops.
  h.Frame();
  EXPECT_EQ(Alpha(11), 1.0f);
  EXPECT_EQ(Alpha(9), 1.0f) << "joined to the start through piece 11";
  EXPECT_FLOAT_EQ(Alpha(4), 0.6f) << "laid but not joined";
  const zormath::Vec3f first = CellAt(5, 6);
  // A click on a laid piece's anchor cell takes it up again. Piece 11 also covers (4, 6), which is
  // freed at once.
  h.Click(first.x, first.z);
  ASSERT_TRUE(rail->GetPiece(11).held);
  EXPECT_FALSE(rail->GetPiece(11).placed);
  EXPECT_EQ(rail->GetGrid().Cell(4, 6).occupied, 0u) << "its cells are free again";
  // After the next frame, piece 9 is cut off from the start and dims to 0.6.
  h.Frame();
  EXPECT_FLOAT_EQ(Alpha(9), 0.6f);
  EXPECT_EQ(Alpha(11), 1.0f) << "a held piece is not laid";
}

TEST_F(RailPuzzle, ARefusedDropStaysOnTheCursorAndPulsesRed) {
  ASSERT_NE(Load(RailTrayShapes()), nullptr);
  Take(6);
  DropAt(3, 6);  // the fixed start
  EXPECT_EQ(h.Count(kRefused), 1);
  EXPECT_EQ(h.Count(kLaid), 0);
  const CLevel_12_MG_04::SRailPiece& piece = rail->GetPiece(6);
  EXPECT_TRUE(piece.held);
  EXPECT_TRUE(rail->IsHolding());
  // The refusal starts a timer that runs at 20 per second through six half-waves, ending at 6π ≈
  // 18.85.
  EXPECT_GT(piece.refuseTimer, 0.0f);
  // Six half-waves at 20 per second: about 0.94 s.
  h.Frames(50);
  // At 1/60 s a frame, which sin(1.0) after three frames in the GL test implies, 50 frames bring
  // the timer to about 16.7: past 3π, short of 6π. Ten more bring it to 20, past the end, and it
  // is reset to 0.
  EXPECT_GT(piece.refuseTimer, 3.0f * 3.14159f);
  h.Frames(10);
  EXPECT_EQ(piece.refuseTimer, 0.0f);
  EXPECT_TRUE(piece.held) << "still on the cursor";
  EXPECT_EQ(rail->GetPiecePosition(6).y, CLevel_12_MG_04::kCarryY);
  // The refusal did not drop the piece, so a legal cell takes it from the cursor.
  DropAt(8, 3);
  EXPECT_TRUE(piece.placed);
  EXPECT_FALSE(rail->IsHolding());
}

TEST_F(RailPuzzle, ARightClickOrALeftClickOverTheTraySendsThePieceHome) {
  ASSERT_NE(Load(RailTrayShapes()), nullptr);
  struct SCase {
    const char* what;
    float x, z;
    int button;
    int thrown;  // sounds so far
  };
  // Button 1 is the right button, and (345, -330) lies over the tray. The thrown count is
  // cumulative, so the second case's 1 shows that a left click over the tray sends the piece home
  // without the thrown sound.
  const SCase cases[] = {{"right click over the board", 0, 0, 1, 1}, {"left click over the tray", 345, -330, 0, 1}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    Take(5);
    h.Hover(c.x, c.z);
    h.Click(c.x, c.z, c.button);
    EXPECT_FALSE(rail->GetPiece(5).held);
    EXPECT_FALSE(rail->IsHolding());
    // A returnTimer above 0 means the glide home has started and not finished.
    EXPECT_GT(rail->GetPiece(5).returnTimer, 0.0f);
    EXPECT_EQ(h.Count(kThrown), c.thrown);
    h.Frames(10);  // the glide takes an eighth of a second
    // At 60 frames a second an eighth of a second is 7.5 frames, so 10 frames cover the glide.
    EXPECT_TRUE(AtHome(5));
    EXPECT_EQ(rail->GetPiece(5).returnTimer, 0.0f);
  }
  // Neither way counts as a lay or a refusal.
  EXPECT_EQ(h.Count(kLaid) + h.Count(kRefused), 0);
}

TEST_F(RailPuzzle, OnlyTheLowerNumberedOfTwoPiecesUnderTheCursorLightsUp) {
  ASSERT_NE(Load(RailTrayShapes()), nullptr);
  // Pieces 0 and 1 overlap at (405, 300). The hover is repeated so the highlight can rise fully to
  // 1.
  for (int i = 0; i < 20; ++i) h.Hover(405, 300);
  EXPECT_TRUE(rail->GetPiece(0).hovered);
  EXPECT_FALSE(rail->GetPiece(1).hovered);
  EXPECT_EQ(rail->GetPiece(0).highlight, 1.0f);
  EXPECT_EQ(rail->GetPiece(1).highlight, 0.0f);
  // The click picks the same lower-numbered piece the hover lit.
  h.Click(405, 300);
  EXPECT_TRUE(rail->GetPiece(0).held);
  EXPECT_FALSE(rail->GetPiece(1).held);
}

TEST_F(RailPuzzle, APieceWithoutItsBoardModelIsNotTaken) {
  std::vector<SShape> shapes = RailTrayShapes();
  // K_B_05 is piece 4's board model, as K_B_07 is piece 6's in the render test. Without it, piece
  // 4 cannot be taken.
  std::erase_if(shapes, [](const SShape& s) { return s.model == L"K_B_05"; });
  ASSERT_NE(Load(shapes), nullptr);
  testsupport::LogCapture log;
  Take(4);
  EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Error, L"Very important model does not downloaded!"));
  EXPECT_FALSE(rail->IsHolding());
  // The refused take plays no take sound.
  EXPECT_EQ(h.Count(kTake), 0);
  Take(3);
  EXPECT_TRUE(rail->GetPiece(3).held) << "the others still play";
}

TEST_F(RailPuzzle, TheSkipsDemonstrationSolvesTheTunedTrayOnce) {
  struct SCase {
    const char* what;
    bool holding;  // a piece is on the cursor when the skip comes
  };
  for (const SCase& c : {SCase{"from the tray", false}, SCase{"with a piece on the cursor", true}}) {
    SCOPED_TRACE(c.what);
    CPuzzleHarness run;
    // RailDemoShapes sets up the tray the demonstration is tuned for. Each case uses its own
    // harness, not the fixture's.
    auto* demo = dynamic_cast<CLevel_12_MG_04*>(run.Load(L"Back_12_MG4.xml", RailDemoShapes()));
    ASSERT_NE(demo, nullptr);
    if (c.holding) {
      const zormath::Vec3f home = demo->GetPiece(13).home;
      // Piece 13 is taken at its home and carried to (0, 0), so it is on the cursor when the skip
      // arrives.
      run.Click(home.x, home.z);
      run.Hover(0, 0);
      ASSERT_TRUE(demo->IsHolding());
    }
    // The skip starts the demonstration at once: the held piece is let go, and every piece is back
    // home before the first frame.
    run.Action(L"a_skip");
    EXPECT_TRUE(demo->IsDemo());
    EXPECT_FALSE(demo->IsHolding());
    for (int i = 0; i < CLevel_12_MG_04::kPieces; ++i) {
      EXPECT_FALSE(demo->GetPiece(i).held);
      const zormath::Vec3f p = demo->GetPiecePosition(i), home = demo->GetPiece(i).home;
      EXPECT_EQ(p.x, home.x) << "every piece starts at home: " << i;
    }
    run.Frames(100);
    run.Action(L"a_skip");  // a second skip does not start again
    // Up to 300 frames; the loop stops as soon as the rail is solved.
    for (int i = 0; i < 300 && !demo->IsSolved(); ++i) run.Frame();
    EXPECT_TRUE(demo->IsSolved());
    EXPECT_EQ(run.Count(kRailPuzzleEnd), 1);
    EXPECT_EQ(run.Count(kRefused), 0);
    // 21 pieces taken from the tray, one taken up again from the board and
    // laid again later: the demonstration ran once.
    EXPECT_EQ(run.Count(kTake), 23 + (c.holding ? 1 : 0));
    // After the win, another skip must not run the end action a second time.
    run.Frames(30);
    run.Action(L"a_skip");
    run.Frames(30);
    EXPECT_EQ(run.Count(kRailPuzzleEnd), 1);
  }
}

TEST_F(RailPuzzle, ADemonstrationThatRunsOutUnsolvedGivesTheMouseBack) {
  ASSERT_NE(Load(RailTrayShapes()), nullptr);
  testsupport::LogCapture log;
  h.Action(L"a_skip");
  // With the ordinary tray the demonstration cannot solve the rail. It gives up within 400 frames
  // and logs a warning.
  for (int i = 0; i < 400 && rail->IsDemo(); ++i) h.Frame();
  EXPECT_FALSE(rail->IsDemo());
  EXPECT_FALSE(rail->IsSolved());
  EXPECT_FALSE(log.Texts(zuzorev::ELogLevel::Warning).empty());
  EXPECT_FALSE(rail->IsHolding()) << "a piece left on the cursor goes home";
  h.Frames(15);  // any glide home ends
  for (int i = 0; i < CLevel_12_MG_04::kPieces; ++i) {
    // The first piece neither laid nor held is taken with the real mouse to show input is back;
    // the loop stops after one.
    if (rail->GetPiece(i).placed || rail->GetPiece(i).held) continue;
    Take(i);
    EXPECT_TRUE(rail->GetPiece(i).held) << "the real mouse takes piece " << i;
    break;
  }
  EXPECT_EQ(h.Count(kRailPuzzleEnd), 0);
}

TEST_F(RailPuzzle, TheHeldPieceIsDrawnLastWithItsPulseCopy) {
  ASSERT_NE(Load(RailTrayShapes()), nullptr);
  Take(6);
  // The refused drop leaves piece 6 held and pulsing, which adds the flat copy and the selection
  // mesh to its draws.
  DropAt(3, 6);
  zuzorev::CRenderSystem* render = CPuzzleHarness::Core()->GetRender();
  render->Begin();
  rail->RenderObject(rail->GetEntry(rail->GetObjectIndex(L"S_B12MG4")));
  // The draws are copied out before End, so the list read is this frame's.
  const std::vector<zuzorev::SDrawRecord> draws = render->GetFrameDraws();
  render->End();
  // At least the board and the held piece's three draws.
  ASSERT_GE(draws.size(), 4u);
  EXPECT_EQ(draws.front().mesh, L"S_B12MG4") << "the board first";
  const size_t n = draws.size();
  // The held piece's model, its flat pulse copy and its selection mesh K_Sel_07 are the last three
  // draws, in that order.
  EXPECT_EQ(draws[n - 3].mesh, L"K_B_07") << "the held piece on top of every other";
  EXPECT_FALSE(draws[n - 3].flat);
  EXPECT_EQ(draws[n - 2].mesh, L"K_B_07");
  EXPECT_TRUE(draws[n - 2].flat) << "its coloured copy over it";
  EXPECT_EQ(draws[n - 1].mesh, L"K_Sel_07");
}

namespace {

// The same scene on the GL device, read back in pixels.
class RailPuzzleGL : public CPuzzleGLTest {};

}  // namespace

TEST_F(RailPuzzleGL, ARefusedPieceIsTintedWhileItPulses) {
  CPuzzleHarness h;
  auto* rail = dynamic_cast<CLevel_12_MG_04*>(h.Load(L"Back_12_MG4.xml", RailTrayShapes()));
  ASSERT_NE(rail, nullptr);
  rovovoz::CGameCore& core = *CPuzzleHarness::Core();
  testsupport::SetupGameCamera(core);
  zuzorev::CRenderSystem& render = *core.GetRender();
  // Renders with depth testing off, so draw order alone decides what is on top. It then reads the
  // pixel under the scene point at virtual x = 512 + x, y = 384 - z, which puts scene (0, 0) at
  // (512, 384).
  const auto pixelAt = [&](const zormath::Vec3f& p) {
    render.SetZEnable(0);
    render.Clear();
    render.Begin();
    rail->RenderObject(rail->GetEntry(rail->GetObjectIndex(L"S_B12MG4")));
    uint32_t pixel = 0;
    EXPECT_TRUE(render.ReadVirtualPixel(512.0f + p.x, 384.0f - p.z, pixel));
    render.End();
    return pixel;
  };
  // Takes piece 6 from the tray and carries it over the fixed start, where the drop will be
  // refused.
  h.Click(RailTrayX(6), RailTrayZ(6));
  const zormath::Vec3f start = rail->GetGrid().Cell(3, 6).position;
  h.Hover(start.x, start.z);
  // Read while the piece only hovers, before the refusal, as the white reference.
  const uint32_t before = pixelAt(rail->GetPiecePosition(6));
  h.Click(start.x, start.z);
  h.Frames(3);  // the pulse at sin(1.0): the red copy at alpha 0.84 x 0.84
  // sin(1.0) ≈ 0.841, so the red copy's alpha is 0.841 × 0.841 ≈ 0.708. Over white, green and blue
  // fall to 255 × (1 - 0.708) ≈ 74.5 while red stays 255.
  const uint32_t pulse = pixelAt(rail->GetPiecePosition(6));
  // The white piece under the red silhouette keeps its red and loses green
  // and blue to about 75.
  EXPECT_EQ(before & 0xFFFFFFu, 0xFFFFFFu) << "a white piece before the refusal";
  // Red is bits 16 to 23, green 8 to 15 and blue 0 to 7; the top byte is masked off in the white
  // check.
  EXPECT_EQ((pulse >> 16) & 255, 255u) << std::hex << pulse;
  EXPECT_NEAR(static_cast<int>((pulse >> 8) & 255), 75, 8) << std::hex << pulse;
  EXPECT_NEAR(static_cast<int>(pulse & 255), 75, 8) << std::hex << pulse;
  // Sixty more frames take the pulse past its end, and the piece draws as before.
  h.Frames(60);
  EXPECT_EQ(pixelAt(rail->GetPiecePosition(6)) & 0xFFFFFFu, before & 0xFFFFFFu) << "the pulse is over";
}

// The sample game's scene, models and grid, read from the suite's data folder.
static void CopySampleRailScene() {
  // Copies the scene, its models and the grid file from the sample game's Data folder into the
  // suite's, overwriting any copy an earlier test wrote.
  const std::filesystem::path game = testsupport::GameDir() / "Data";
  const std::filesystem::path data = CPuzzleHarness::DataDir();
  for (const char* file : {"Level/Back_12_MG4.xml", "Models/Back_12_MG4.zorm", "Models/Back_12_MG4.mtl",
                           "Models/Back_12_MG4_tr.zorm", "Animation/a_b12_mg4_GridInfo.xml"}) {
    std::filesystem::create_directories((data / file).parent_path());
    std::filesystem::copy_file(game / file, data / file, std::filesystem::copy_options::overwrite_existing);
  }
  // Clears the render system's model store, so the scene's models are loaded from the copied
  // files.
  CPuzzleHarness::Core()->GetRender()->Models().Clear();
}

TEST_F(RailPuzzle, TheSampleScenesSkipSolvesItEvenWithAPieceOnTheCursor) {
  CopySampleRailScene();
  testsupport::LogCapture log;
  // LoadScene reads the copied scene file itself rather than the fixture's shapes.
  ASSERT_NE(rail = dynamic_cast<CLevel_12_MG_04*>(h.LoadScene(L"Back_12_MG4.xml")), nullptr);
  EXPECT_TRUE(log.Texts(zuzorev::ELogLevel::Error).empty());
  EXPECT_TRUE(log.Texts(zuzorev::ELogLevel::Warning).empty()) << "every piece has its four objects";
  const zormath::Vec3f home = rail->GetPiece(0).home;
  // Piece 0 is taken at its home and carried away, so the skip arrives with it on the cursor.
  h.Click(home.x, home.z);
  h.Hover(0, 0);
  ASSERT_TRUE(rail->IsHolding());
  h.Action(L"a_skip");
  for (int i = 0; i < 300 && !rail->IsSolved(); ++i) h.Frame();
  EXPECT_TRUE(rail->IsSolved());
  EXPECT_EQ(h.Count(kRailPuzzleEnd), 1);
  // The demonstration lays every piece where it fits, so no refusal sound plays.
  EXPECT_EQ(h.Count(kRefused), 0);
  EXPECT_TRUE(log.Texts(zuzorev::ELogLevel::Error).empty());
}

TEST_F(RailPuzzle, ASpoiltCellOfTheSampleGridIsNamedAndTheSkipStillSolvesIt) {
  CopySampleRailScene();
  const std::filesystem::path grid = CPuzzleHarness::DataDir() / "Animation" / "a_b12_mg4_GridInfo.xml";
  std::string text = testsupport::ReadFile(grid);
  const std::string off = "isSuitableForConstruction=\"0\"";
  // find returns the first "0" flag in the file. The word none is no number, so only that cell is
  // warned about and left off.
  text.replace(text.find(off), off.size(), "isSuitableForConstruction=\"none\"");  // cell 0, off the rail
  std::ofstream(grid, std::ios::binary) << text;
  testsupport::LogCapture log;
  ASSERT_NE(rail = dynamic_cast<CLevel_12_MG_04*>(h.LoadScene(L"Back_12_MG4.xml")), nullptr);
  EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Warning,
                           L"Grid file a_b12_mg4_GridInfo.xml: cell 0 (column 0, row 0) has "
                           L"isSuitableForConstruction=\"none\", no number 0 or above; it is not built on."));
  h.Action(L"a_skip");
  for (int i = 0; i < 300 && !rail->IsSolved(); ++i) h.Frame();
  EXPECT_TRUE(rail->IsSolved()) << "the rest of the board was read";
  EXPECT_EQ(h.Count(kRailPuzzleEnd), 1);
}

TEST_F(RailPuzzle, WithoutItsGridFileOrTriggersThePuzzleStaysSkippable) {
  std::vector<SShape> shapes = RailTrayShapes();  // writes a grid file: it goes again
  // Deleting the file makes LoadGridInfo log "Load …!" and leaves every cell unbuildable.
  std::filesystem::remove(CPuzzleHarness::DataDir() / "Animation" / "a_b12_mg4_GridInfo.xml");
  // TK_B_02 is the trigger piece 1 needs to be taken.
  std::erase_if(shapes, [](const SShape& s) { return s.trigger == L"TK_B_02"; });
  testsupport::LogCapture log;
  ASSERT_NE(Load(shapes), nullptr);
  EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Error, L"Load a_b12_mg4_GridInfo.xml!"));
  Take(1);
  EXPECT_FALSE(rail->IsHolding()) << "a piece without its trigger cannot be taken";
  // Piece 0 can still be taken, but with no buildable cell its drop is refused.
  Take(0);
  DropAt(8, 8);
  EXPECT_EQ(h.Count(kRefused), 1) << "nothing is buildable";
  // Two rounds show the skip can start a demonstration again after one runs out unsolved, and each
  // round gives the mouse back.
  for (int round = 0; round < 2; ++round) {
    h.Action(L"a_skip");
    EXPECT_TRUE(rail->IsDemo());
    for (int i = 0; i < 400 && rail->IsDemo(); ++i) h.Frame();
    EXPECT_FALSE(rail->IsDemo());
  }
  // With no buildable cell, no demonstration solves the rail and the end action is not run.
  EXPECT_FALSE(rail->IsSolved());
  EXPECT_EQ(h.Count(kRailPuzzleEnd), 0);
}
