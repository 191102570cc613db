#pragma once
// The fixture scene of the figurine swap.
#include <vector>

#include "puzzles/PuzzleHarness.h"

namespace puzzletest {

// Twelve figurines "S_figurka_%.2d" (60 x 60) with their pick shapes
// "Figurka%d_T" on one entry and highlights "A_podsvetka_%.2d", each on its
// own place: a 4 x 3 grid 200 across and 150 down from (-300, 123.456), so
// that the top row stands at z 123.456. The figurine numbers in
// `withoutTrigger` have no pick shape, those in `without` no model.
std::vector<SShape> FigurineShapes(const std::vector<int>& withoutTrigger = {}, const std::vector<int>& without = {});
float FigurineX(int place);
float FigurineZ(int place);

}  // namespace puzzletest
