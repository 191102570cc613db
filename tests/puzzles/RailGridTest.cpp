// The rail board: the grid file read through the file system, the side
// flags, where a piece may be laid, laying and lifting, and the rail trace.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Levels/Puzzles/RailGrid.h"
#include "Platform/Strings.h"
#include "puzzles/PuzzleHarness.h"
#include "support/TestSupport.h"

using namespace puzzletest;

namespace {

// LoadGridInfo is given this backslashed data name, while WriteGrid and the removals work on
// DataDir()/Animation/a_b12_mg4_GridInfo.xml; the tests pass only if the name reaches that file
// through the file system.
const wchar_t* const kGridName = L"Data\\Animation\\a_b12_mg4_GridInfo.xml";

// Each test builds its own CRailGrid. The harness is set up once for the suite and supplies the
// data folder the grid file is written to.
class RailGrid : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CPuzzleHarness::SetUpSuite(); }
  static void TearDownTestSuite() { CPuzzleHarness::TearDownSuite(); }

  // Creates the Animation folder if needed and overwrites the grid file; binary mode keeps the
  // text byte for byte.
  static void WriteGrid(const std::string& text) {
    const std::filesystem::path dir = CPuzzleHarness::DataDir() / "Animation";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "a_b12_mg4_GridInfo.xml", std::ios::binary) << text;
  }
  // A grid file of the size with `count` children, every one buildable.
  static std::string AllBuildable(int size = 17, int count = CRailGrid::kCells) {
    // A Size other than 17, or a count other than kCells, lets the cases try a wrong Size and too
    // few or too many children.
    std::ostringstream text;
    text << "<GridInfo Size=\"" << size << "\">\n";
    for (int i = 0; i < count; ++i) text << "<Cell isSuitableForConstruction=\"1\"/>\n";
    text << "</GridInfo>\n";
    return text.str();
  }
  // Counts the cells whose isSuitable flag is nonzero over all kSize by kSize cells, addressed as
  // Cell(column, row).
  static int BuildableCount(const CRailGrid& grid) {
    int count = 0;
    for (int row = 0; row < CRailGrid::kSize; ++row)
      for (int column = 0; column < CRailGrid::kSize; ++column) count += grid.Cell(column, row).isSuitable ? 1 : 0;
    return count;
  }
  static zormath::Vec3f Centre(const CRailGrid& grid, int column, int row) { return grid.Cell(column, row).position; }
};

}  // namespace

// The expected values put cell (16, 16) at x = -782 + 45.0693 × 32 ≈ 660.2, cell (16, 0) at z = -1
// + 34.8964 × 16 ≈ 557.3 and cell (0, 16) at z ≈ -559.3. Columns carry z up and rows carry it down
// from the corner cell.
TEST_F(RailGrid, CellsLieOnTheTwoAxesFromTheOrigin) {
  CRailGrid grid;
  EXPECT_FLOAT_EQ(grid.Cell(0, 0).position.x, -782.0f);
  EXPECT_FLOAT_EQ(grid.Cell(0, 0).position.z, -1.0f);
  EXPECT_NEAR(grid.Cell(16, 16).position.x, -782.0f + 45.0693f * 32.0f, 0.01f);
  EXPECT_NEAR(grid.Cell(16, 0).position.z, -1.0f + 34.8964f * 16.0f, 0.01f);
  EXPECT_NEAR(grid.Cell(0, 16).position.z, -1.0f - 34.8964f * 16.0f, 0.01f);
  EXPECT_EQ(grid.Cell(5, 9).column, 5);
  EXPECT_EQ(grid.Cell(5, 9).row, 9);
  // A fresh cell holds pieceId -1. The zero count shows a grid starts with every flag clear until
  // LoadGridInfo reads a file.
  EXPECT_EQ(grid.Cell(5, 9).pieceId, -1);
  EXPECT_EQ(BuildableCount(grid), 0) << "nothing is buildable before the grid file";
}

TEST_F(RailGrid, TheGridFileIsReadThroughTheFileSystemByItsDataName) {
  struct SCase {
    const char* what;
    std::string text;  // empty: no file
    int buildable;
    const wchar_t* error;  // null: no error line
  };
  std::ostringstream gaps;  // every other child has no attribute; the first two cells are off
  gaps << "<GridInfo Size=\"17\"><C isSuitableForConstruction=\"0\"/><C/>";
  // From child 2 on, an odd child gets no attribute and an even child gets 7. Children 2, 4, …,
  // 288 are on: 144 cells, which is (kCells - 1) / 2 with kCells = 289.
  for (int i = 2; i < CRailGrid::kCells; ++i) gaps << (i % 2 ? "<C/>" : "<C isSuitableForConstruction=\"7\"/>");
  gaps << "</GridInfo>";
  // A wrong Size, a wrong root, a missing Size or a missing file reads no cell and logs the quoted
  // error. Extra children past cell 288 are ignored, and too few leave the rest off; neither logs
  // at error level.
  const SCase cases[] = {
      {"all buildable", AllBuildable(), CRailGrid::kCells, nullptr},
      {"size 16", AllBuildable(16), 0,
       L"Loaded Grid Size is different! Grid file a_b12_mg4_GridInfo.xml: Size=\"16\", 17 expected; no cell is read."},
      {"children past the last cell", AllBuildable(17, CRailGrid::kCells + 40), CRailGrid::kCells, nullptr},
      {"fewer children", AllBuildable(17, 20), 20, nullptr},
      {"children without the attribute", gaps.str(), (CRailGrid::kCells - 1) / 2, nullptr},
      {"no Size", "<GridInfo><C isSuitableForConstruction=\"1\"/></GridInfo>", 0,
       L"Grid file a_b12_mg4_GridInfo.xml: <GridInfo> has no Size; no cell is read."},
      {"another root", "<Grid Size=\"17\"><C isSuitableForConstruction=\"1\"/></Grid>", 0,
       L"Grid file a_b12_mg4_GridInfo.xml: the root element is <Grid>, not <GridInfo>; no cell is read."},
      {"missing file", "", 0, L"Load a_b12_mg4_GridInfo.xml!"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Removing the file first lets the missing-file case, whose text is empty, find none, and
    // keeps one case's file from carrying into the next.
    std::filesystem::remove(CPuzzleHarness::DataDir() / "Animation" / "a_b12_mg4_GridInfo.xml");
    if (!c.text.empty()) WriteGrid(c.text);
    // The capture is opened before the grid is built, so every line the load writes lands in it.
    testsupport::LogCapture log;
    CRailGrid grid;
    grid.LoadGridInfo(kGridName);
    EXPECT_EQ(BuildableCount(grid), c.buildable);
    if (c.error)
      EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Error, c.error));
    else
      EXPECT_TRUE(log.Texts(zuzorev::ELogLevel::Error).empty());
  }
  // The child without the attribute took its cell's place: cell 1 is off,
  // cell 2 (the third child) is on.
  WriteGrid(gaps.str());
  // Children map to cells row by row, 17 to a row. Cell 17 is (0, 1) and odd, so it is off; cell
  // 18 is (1, 1) and even, so it is on.
  CRailGrid grid;
  grid.LoadGridInfo(kGridName);
  EXPECT_EQ(grid.Cell(1, 0).isSuitable, 0u);
  // The attribute value 7 is stored as the flag 1, not as 7.
  EXPECT_EQ(grid.Cell(2, 0).isSuitable, 1u);
  EXPECT_EQ(grid.Cell(0, 1).isSuitable, 0u) << "cell 17, an odd child";
  EXPECT_EQ(grid.Cell(1, 1).isSuitable, 1u);
}

TEST_F(RailGrid, ASpoiltGridFileNamesTheFileAndTheValueAndTheRestIsRead) {
  // Every cell buildable but the spoilt ones; the line names the file and
  // what is wrong in it.
  const auto spoil = [](int cell, const char* value) {
    // Returns the all-buildable file with the (cell + 1)-th attribute's value replaced. Each
    // search starts one past the last match, so the loop steps through the matches in turn.
    std::string text = AllBuildable();
    size_t at = 0;
    for (int i = 0; i <= cell; ++i) at = text.find("isSuitableForConstruction=\"1\"", at + 1);
    return text.replace(at, std::strlen("isSuitableForConstruction=\"1\""),
                        std::string("isSuitableForConstruction=\"") + value + "\"");
  };
  std::string cut = AllBuildable();
  // Halving the text cuts the XML mid-element, and the result expected is that of a missing file:
  // nothing read and "Load …!" logged.
  cut.resize(cut.size() / 2);
  struct SCase {
    const char* what;
    std::string text;
    int buildable;
    zuzorev::ELogLevel level;
    const wchar_t* line;
  };
  using zuzorev::ELogLevel;
  // A bad Size stops the whole read at error level. A bad cell value is a warning that turns off
  // only that cell, and a child count other than 289 is a warning while the cells present are
  // read. Cell numbers are row × 17 + column: 20 is column 3, row 1, and 288 is column 16, row 16.
  const SCase cases[] = {
      {"cut", cut, 0, ELogLevel::Error, L"Load a_b12_mg4_GridInfo.xml!"},
      {"Size no number", "<GridInfo Size=\"seventeen\"><C isSuitableForConstruction=\"1\"/></GridInfo>", 0,
       ELogLevel::Error,
       L"Loaded Grid Size is different! Grid file a_b12_mg4_GridInfo.xml: Size=\"seventeen\", 17 expected"},
      {"Size out of range", AllBuildable(16), 0, ELogLevel::Error,
       L"Loaded Grid Size is different! Grid file a_b12_mg4_GridInfo.xml: Size=\"16\", 17 expected"},
      {"a cell no number", spoil(5, "yes"), CRailGrid::kCells - 1, ELogLevel::Warning,
       L"Grid file a_b12_mg4_GridInfo.xml: cell 5 (column 5, row 0) has isSuitableForConstruction=\"yes\", no "
       L"number 0 or above; it is not built on."},
      {"a cell negative", spoil(20, "-1"), CRailGrid::kCells - 1, ELogLevel::Warning,
       L"cell 20 (column 3, row 1) has isSuitableForConstruction=\"-1\""},
      {"a cell out of range", spoil(288, "99999999999"), CRailGrid::kCells - 1, ELogLevel::Warning,
       L"cell 288 (column 16, row 16) has isSuitableForConstruction=\"99999999999\""},
      {"a cell half a number", spoil(0, "1x"), CRailGrid::kCells - 1, ELogLevel::Warning,
       L"cell 0 (column 0, row 0) has isSuitableForConstruction=\"1x\""},
      {"a cell missing", AllBuildable(17, CRailGrid::kCells - 1), CRailGrid::kCells - 1, ELogLevel::Warning,
       L"Grid file a_b12_mg4_GridInfo.xml has 288 cells, 289 expected"},
      {"cells past the last", AllBuildable(17, CRailGrid::kCells + 3), CRailGrid::kCells, ELogLevel::Warning,
       L"Grid file a_b12_mg4_GridInfo.xml has 292 cells, 289 expected"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    WriteGrid(c.text);
    testsupport::LogCapture log;
    CRailGrid grid;
    grid.LoadGridInfo(kGridName);
    EXPECT_EQ(BuildableCount(grid), c.buildable);
    bool named = false;
    // The expected text need only appear inside some line of the given level; the failure message
    // prints it as UTF-8.
    for (const std::wstring& text : log.Texts(c.level)) named = named || text.find(c.line) != std::wstring::npos;
    EXPECT_TRUE(named) << Platform::WideToUtf8(c.line);
  }
}

// After a good load sets all 289 flags, a wrong Size, a truncated file and a missing file each
// leave those flags as they were.
TEST_F(RailGrid, AFailedReadKeepsTheFlagsItHad) {
  WriteGrid(AllBuildable());
  CRailGrid grid;
  grid.LoadGridInfo(kGridName);
  for (const std::string& bad : {AllBuildable(16), std::string("<GridInfo Size=\"17\"><C"), std::string()}) {
    std::filesystem::remove(CPuzzleHarness::DataDir() / "Animation" / "a_b12_mg4_GridInfo.xml");
    // The empty string is the no-file case: the file was just removed and is not written again.
    if (!bad.empty()) WriteGrid(bad);
    testsupport::LogCapture log;
    grid.LoadGridInfo(kGridName);
    EXPECT_EQ(BuildableCount(grid), CRailGrid::kCells);
  }
}

// Sides are numbered 0 to 3. Side 3 is set without a line, while side 4 is refused and reads back
// as 0; two error lines are expected once it has been both set and read.
TEST_F(RailGrid, ASideAboveThreeIsRefusedWithItsErrorLine) {
  CRailGrid grid;
  SGridCell& cell = grid.Cell(2, 2);
  testsupport::LogCapture log;
  cell.SetSideCell(3, 1);
  EXPECT_EQ(cell.GetSideCell(3), 1u);
  EXPECT_TRUE(log.Texts(zuzorev::ELogLevel::Error).empty());
  cell.SetSideCell(4, 1);
  EXPECT_EQ(cell.GetSideCell(4), 0u);
  EXPECT_EQ(log.Texts(zuzorev::ELogLevel::Error).size(), 2u);
  EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Error, L"Incorrect SideCell value!"));
  // Side 3 was set above, so only sides 0 to 2 are checked.
  for (uint32_t side = 0; side < 3; ++side) EXPECT_EQ(cell.GetSideCell(side), 0u) << "nothing else was set";
}

// Shapes 0 to 6 have 4, 3 and 2 cells, then one cell each. Cell 0 is the anchor at offset (0, 0),
// and every cell has exactly two of its four sides open, one in and one out.
TEST_F(RailGrid, TheShapesCoverTheirCellsWithTheirSides) {
  const size_t sizes[] = {4, 3, 2, 1, 1, 1, 1};
  for (int shape = 0; shape < 7; ++shape) {
    ASSERT_EQ(RailShape(shape).size(), sizes[shape]);
    EXPECT_EQ(RailShape(shape)[0].dColumn, 0);
    EXPECT_EQ(RailShape(shape)[0].dRow, 0);
    for (const SShapeCell& cell : RailShape(shape))
      EXPECT_EQ(cell.sides[0] + cell.sides[1] + cell.sides[2] + cell.sides[3], 2u) << "a rail enters and leaves";
  }
  // An index outside 0 to 6 gives an empty shape.
  EXPECT_TRUE(RailShape(7).empty());
  EXPECT_TRUE(RailShape(-1).empty());
}

TEST_F(RailGrid, WhereAPieceMayBeLaid) {
  WriteGrid(AllBuildable());
  CRailGrid grid;
  grid.LoadGridInfo(kGridName);
  grid.Cell(9, 9).isSuitable = 0;
  // The flag of (9, 9) is cleared before ResetBoard, and the unbuildable case below shows the
  // reset leaves suitability as it was.
  grid.ResetBoard();
  // Marked after the reset, so it stays occupied for the cases.
  grid.Cell(12, 12).occupied = 1;
  // Straight up the screen the next centres are 45 and more away.
  const zormath::Vec3f within(0.0f, 0.0f, 28.0f), beyond(0.0f, 0.0f, 30.0f);
  struct SCase {
    const char* what;
    int shape;
    zormath::Vec3f point;
    bool can;
  };
  // The failures show the shapes' reach: shape 1 one column left of its anchor, shape 0 one column
  // right and two rows down, shape 2 one column left. Cell (3, 6) is occupied by ResetBoard. A
  // shape with no cells is accepted, since no cell of it can fail.
  const SCase cases[] = {
      {"shape 1 in column 1", 1, Centre(grid, 1, 4), true},
      {"shape 1 in column 0: its second cell is off the board", 1, Centre(grid, 0, 4), false},
      {"shape 0 in column 16", 0, Centre(grid, 16, 4), false},
      {"shape 0 in row 15", 0, Centre(grid, 4, 15), false},
      {"shape 0 in row 14", 0, Centre(grid, 4, 14), true},
      {"off the board", 5, zormath::Vec3f(-900.0f, 0.0f, 0.0f), false},
      {"over the fixed start", 5, Centre(grid, 3, 6), false},
      {"shape 6 over an occupied cell", 6, Centre(grid, 12, 12), false},
      {"shape 2 reaching an occupied cell", 2, Centre(grid, 13, 12), false},
      {"an unbuildable cell", 6, Centre(grid, 9, 9), false},
      {"28 from a centre", 6, Centre(grid, 9, 8) + within, true},
      {"beyond 28.5", 6, Centre(grid, 9, 8) + beyond, false},
      {"a shape without cells", 9, Centre(grid, 2, 2), true},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(grid.CanPlace(RailShape(c.shape), c.point), c.can);
  }
  // FindCell writes -1 to both outputs when no centre is near enough; starting them at 0 shows
  // they are overwritten.
  int column = 0, row = 0;
  EXPECT_FALSE(grid.FindCell(Centre(grid, 9, 8) + beyond, column, row));
  EXPECT_EQ(column, -1);
  EXPECT_EQ(row, -1);
}

TEST_F(RailGrid, LayingAndLiftingMarkAndClearTheCells) {
  CRailGrid grid;
  grid.ResetBoard();
  zormath::Vec3f snapped;
  // The point is 10 off in x and z and 200 up in y. Place snaps it to cell (8, 8) and writes that
  // centre to snapped.
  const zormath::Vec3f near = Centre(grid, 8, 8) + zormath::Vec3f(10.0f, 200.0f, -10.0f);
  ASSERT_TRUE(grid.Place(RailShape(0), near, 5, snapped));
  EXPECT_EQ(snapped.x, Centre(grid, 8, 8).x);
  EXPECT_EQ(snapped.z, Centre(grid, 8, 8).z);
  // Shape 0 covers (8, 8), (9, 8), (8, 9) and (8, 10). The anchor's open sides are 1 and 2, and
  // (9, 8) opens side 3 toward it.
  const SGridCell& bend = grid.Cell(8, 8);
  EXPECT_EQ(bend.occupied, 1u);
  EXPECT_EQ(bend.pieceId, 5);
  EXPECT_EQ(bend.sideCell[1] + bend.sideCell[2], 2u);
  EXPECT_EQ(grid.Cell(8, 10).occupied, 1u);
  EXPECT_EQ(grid.Cell(9, 8).sideCell[3], 1u);
  // Lift is given the anchor's centre, finds the same four cells and clears their occupancy and
  // sides, leaving pieceId alone.
  grid.Lift(RailShape(0), Centre(grid, 8, 8));
  for (const auto& [c, r] : {std::pair{8, 8}, {9, 8}, {8, 9}, {8, 10}}) {
    EXPECT_EQ(grid.Cell(c, r).occupied, 0u);
    EXPECT_EQ(grid.Cell(c, r).sideCell[0] + grid.Cell(c, r).sideCell[1] + grid.Cell(c, r).sideCell[2] +
                  grid.Cell(c, r).sideCell[3],
              0u);
    EXPECT_EQ(grid.Cell(c, r).pieceId, 5) << "the last piece is remembered";
  }
  // With no cell under the point, Place fails.
  EXPECT_FALSE(grid.Place(RailShape(0), zormath::Vec3f(-900.0f, 0.0f, 0.0f), 1, snapped));
  // A shape laid where it does not fit covers only its cells on the board.
  ASSERT_TRUE(grid.Place(RailShape(0), Centre(grid, 16, 16), 2, snapped));
  // Of shape 0's cells only (16, 16) exists here, yet Place reports success where CanPlace would
  // refuse.
  EXPECT_EQ(grid.Cell(16, 16).occupied, 1u);
  // ResetBoard clears laid cells and lays the fixed start (3, 6), open on side 1, and the fixed
  // end (15, 7), open on side 3.
  grid.ResetBoard();
  EXPECT_EQ(grid.Cell(16, 16).occupied, 0u);
  EXPECT_EQ(grid.Cell(3, 6).occupied, 1u);
  EXPECT_EQ(grid.Cell(3, 6).sideCell[1], 1u);
  EXPECT_EQ(grid.Cell(15, 7).occupied, 1u);
  EXPECT_EQ(grid.Cell(15, 7).sideCell[3], 1u);
}

TEST_F(RailGrid, ARailSolvesOnlyWhenItEntersTheEndThroughItsSideThree) {
  // Along row 6 from the start to column 14, then down (side 3 -> 2) or on
  // to column 15 and down into the end's side 0.
  struct SCase {
    const char* what;
    bool viaSideThree;
  };
  for (const SCase& c : {SCase{"from column 14 of row 7", true}, SCase{"from row 6 above the end", false}}) {
    SCOPED_TRACE(c.what);
    CRailGrid grid;
    grid.ResetBoard();
    const auto lay = [&](int column, int row, std::initializer_list<int> sides, int piece) {
      SGridCell& cell = grid.Cell(column, row);
      cell.occupied = 1;
      for (int side : sides) cell.sideCell[side] = 1;
      cell.pieceId = piece;
    };
    // On the side-3 route the straight run stops at column 13 and turns down through (14, 6) and
    // (14, 7). Otherwise it runs to column 14 and turns down at (15, 6), reaching the end from
    // above. Either way 12 cells are laid: 10 + 2 or 11 + 1.
    const int last = c.viaSideThree ? 13 : 14;
    // Side 1 faces column + 1, side 3 column - 1, side 2 row + 1 and side 0 row - 1, so each
    // straight cell joins its neighbours. pieceId is the column, so the first lit piece is 4.
    for (int column = 4; column <= last; ++column) lay(column, 6, {1, 3}, column);
    if (c.viaSideThree) {
      lay(14, 6, {3, 2}, 14);
      lay(14, 7, {0, 1}, 15);
    } else {
      lay(15, 6, {3, 2}, 15);
    }
    std::vector<int> lit;
    SGridCell& start = grid.Cell(3, 6);
    SGridCell& end = grid.Cell(15, 7);
    // TraceRail passes each laid cell's pieceId to the callback in order from the start. It does
    // so even when the rail misses the end's side 3 and the result is false.
    EXPECT_EQ(grid.TraceRail(start, end, true, [&](int piece) { lit.push_back(piece); }), c.viaSideThree);
    EXPECT_EQ(lit.size(), 12u) << "every laid cell of the rail is passed";
    EXPECT_EQ(lit.front(), 4);
    EXPECT_EQ(grid.TraceRail(end, start, true, nullptr), c.viaSideThree) << "and back from the end";
  }
}
