#pragma once
// The fixture scene of the angel sliders.
#include <vector>

#include "puzzles/PuzzleHarness.h"

namespace puzzletest {

// Five angels "S_Angel_%.2d" (40 x 60, trigger "TS_Angel_%.2d" over each)
// 150 apart from x = AngelX(0), with their shadows, the eyes "A_Glaz_02" to
// "A_Glaz_11", six progress marks and bars and the stone "S_Kusok_01"; the
// model named in `without` is left out.
std::vector<SShape> AngelShapes(const std::wstring& without = L"");
float AngelX(int angel);

}  // namespace puzzletest
