#pragma once
// The fixture scenes of the built puzzles, shared by their own tests and
// the protocol test.
#include <vector>

#include "puzzles/PuzzleHarness.h"

namespace puzzletest {

// The mosaic: 25 pieces "K_%.2d" with triggers "TK_%.2d" in a 5 x 5 grid of
// 60 x 60 cells from (-150, 150), home marks "sel_%.2d" and "S_Ten".
std::vector<SShape> MosaicShapes();
// The centre of the mosaic's cell k.
float MosaicCellX(int cell);
float MosaicCellZ(int cell);

// The hexagons: 13 pieces "kysok_%.2d" with triggers "T_kysok_%.2d" in a
// row of 50-wide cells from x = -325, and "A_DlyaMashtaba"; the trigger
// named in `without` is left out.
std::vector<SShape> HexagonShapes(int without = 0);
float HexagonX(int piece);

// The moons: five models and their highlighted twins on the points of a
// star of radius 150, triggers "T_Luna1" .. "T_Luna9" (odd) over them.
std::vector<SShape> MoonShapes();
float MoonX(int point);
float MoonZ(int point);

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
