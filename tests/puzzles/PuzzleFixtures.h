#pragma once
// The fixture scenes of the built puzzles, shared by their own tests and
// the protocol test.
#include <vector>

#include "puzzles/PuzzleHarness.h"

namespace puzzletest {

// The mosaic: 25 pieces "K_%.2d" with triggers "TK_%.2d" in a 5 x 5 grid of
// 60 x 60 cells from (-150, 150), home marks "sel_%.2d", "S_Ten" and the
// flight mark "S_Flight" at the middle.
std::vector<SShape> MosaicShapes();
// The centre of the mosaic's cell k.
float MosaicCellX(int cell);
float MosaicCellZ(int cell);

// The hexagons: 13 pieces "kysok_%.2d" with triggers "T_kysok_%.2d" in a
// row of 50-wide cells from x = -325, and "A_DlyaMashtaba"; the trigger
// named in `without` is left out.
std::vector<SShape> HexagonShapes(int without = 0);
float HexagonX(int piece);

// The scales: the beam over the pivot (0, 110), the pans 200 to either
// side, the weight above the left pan, and six stones "S_Kamen%d_01" with
// triggers "T_Kamen%d_01" on the table (30, 75 and 95 at the points the
// skip's hand visits) and pan marks "S_Kamen%d_02" over the right pan;
// the object named in `without` is left out.
std::vector<SShape> ScalesShapes(const std::wstring& without = L"");
float ScalesTableX(int stone);
float ScalesTableZ(int stone);
float ScalesPanX(int stone);
constexpr float kScalesPanZ = 140.0f;

// The piano: eight keys numbered 3 to 10 in a row of 70-wide cells from
// x = -280, each with up, down and lit models and a trigger over the key,
// and "S_Back"; the object named in `without` is left out.
std::vector<SShape> PianoShapes(const std::wstring& without = L"");
float PianoKeyX(int id);

// The moons: five models and their highlighted twins on the points of a
// star of radius 150, triggers "T_Luna1" .. "T_Luna9" (odd) over them.
std::vector<SShape> MoonShapes();
float MoonX(int point);
float MoonZ(int point);

// The coins: twelve models "moneta_%.2d" and "S_Mebel"; puts the coin GUI
// file (buttons at CoinButtonX / CoinButtonZ) and the twelve coin
// animations into the suite's Data.
std::vector<SShape> CoinShapes();
float CoinButtonX(int button);
float CoinButtonZ(int button);

// The skulls: triggers "T_Skull_01" .. "T_Skull_04" over the four places
// and the three skull models; puts the paths "Back_20_MG9.ZORP" into the
// suite's Data.
std::vector<SShape> SkullShapes();
float SkullPlaceX(int place);
float SkullPlaceZ(int place);

}  // namespace puzzletest

namespace puzzletest {

// The rail puzzle: the board "S_B12MG4" and 21 pieces (models "K_B_%.2d",
// highlights "K_Sel_%.2d", followers "K_F_%.2d", triggers "TK_B_%.2d").
// Both write the board's grid file, every cell buildable, into the suite's
// data folder first, since the scene reads it when it is made.
// In the tray: pieces in three columns 50 apart from x = 380 and seven rows
// 90 apart from z = 300, 40 x 40 models under 60 x 60 triggers (a point
// between two neighbours of a row lies under both).
std::vector<SShape> RailTrayShapes();
float RailTrayX(int piece);
float RailTrayZ(int piece);
// Laid out so that the skip's demonstration solves it (from
// tools/rail_demo_layout.py).
std::vector<SShape> RailDemoShapes();
// Writes the grid file: every cell buildable, or the given text.
void WriteRailGrid(const std::string& text = std::string());

// The arms: shoulders "S_LeftPlecho" / "S_RightPlecho" hinged at
// (kArmLeftShoulderX, 0) and (kArmRightShoulderX, 0), hands, hinges, the oar
// and "S_Back_24_MG16"; every trigger a 40 x 40 square about its hinge.
constexpr float kArmLeftShoulderX = -200.0f;
constexpr float kArmRightShoulderX = 200.0f;
std::vector<SShape> ArmShapes(bool withLeftHand = true);

// The logs: 18 logs "S_Small_01" .. "S_Big_06" with triggers "TS_...",
// kLogHeight tall and LogWidth wide, lying side by side on the floor "T_01"
// (top at kLogFloorZ) from x = -485, and obstacles "T_02" .. "T_22" far
// below. Incomplete: without "S_Big_06" and "T_22".
constexpr float kLogFloorZ = -240.0f;
constexpr float kLogHeight = 20.0f;
float LogWidth(int log);
float LogX(int log);
std::vector<SShape> LogShapes(bool complete = true);

// The axe: "S_Back_22_MG6", the axe "A_Topor" (unless left out), ten logs
// with halves, shadows, pile logs and firewood, and the two baskets.
std::vector<SShape> AxeShapes(bool withAxe = true);

// The brush: its rest "TSF_B26Kist" with the clean brush, the five coloured
// brushes at the rest, pots "TPK_B26Kist_01" .. "_05" (BrushPotX by number;
// the one numbered `withoutPot` left out) and the five picture parts
// (BrushPartX by part, apple first).
constexpr float kBrushRestX = -300.0f, kBrushRestZ = -200.0f;
constexpr float kBrushPotZ = -250.0f, kBrushPartZ = 100.0f;
float BrushPotX(int pot);
float BrushPartX(int part);
std::vector<SShape> BrushShapes(int withoutPot = 0);

}  // namespace puzzletest
