#pragma once
// The fixture scene of the picture swap puzzle.
#include <vector>

#include "puzzles/PuzzleHarness.h"

namespace puzzletest {

// 36 tiles "S_Pazl_%.2d" with triggers "T_Pazl%d" on a 6 x 6 grid of 60 x
// 60 cells from (-180, 180), piece k (0..35) in cell k; the piece numbers
// in `without` have no model, those in `withoutTrigger` no trigger.
std::vector<SShape> PictureShapes(const std::vector<int>& without = {}, const std::vector<int>& withoutTrigger = {});
// The centre of cell k.
float PictureCellX(int cell);
float PictureCellZ(int cell);

}  // namespace puzzletest
