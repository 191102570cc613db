#pragma once
// The fixture scene of the clamp and strip puzzle.
#include <vector>

#include "puzzles/PuzzleHarness.h"

namespace puzzletest {

// The board "S_Back" with the clamp model "S_RedPoint_02" and the strip
// model "A_Poloska" in the scene's model file; copies the pick model file
// "Back_19_MG7.ZORT" and, unless told not to, the GUI file with the reset
// button (40 x 40 at the screen's top-left (10, 10)) into the suite's data.
std::vector<SShape> ClampShapes(bool withGui = true);
// The scene point over the reset button.
constexpr float kClampResetX = -482.0f;
constexpr float kClampResetZ = 354.0f;

}  // namespace puzzletest
