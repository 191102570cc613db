#pragma once
// The fixture scene of the twin part-insertion puzzles.
#include <vector>

#include "puzzles/PuzzleHarness.h"

namespace puzzletest {

// Nine parts: the loose model "K_B_%.2d" with its trigger "TK_B_%.2d" in a
// row at z = -200, the carried, fitted and mark models "K_C_", "K_F_",
// "K_Sel_" on its place in a row at z = 150 (both rows 60 apart from
// x = -240). The loose models stand at the heights of InsertionHeight.
// When `stacked`, part 1 lies on part 0 a little higher and part 3 on
// part 2 lower down.
std::vector<SShape> InsertionShapes(bool stacked = false);
float InsertionStartX(int part);  // part 0..8
float InsertionPlaceX(int part);
constexpr float kInsertionStartZ = -200.0f;
constexpr float kInsertionPlaceZ = 150.0f;
float InsertionHeight(int part);

}  // namespace puzzletest
