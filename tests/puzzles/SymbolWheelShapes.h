#pragma once
// The fixture scene of the symbol wheel.
#include <string>
#include <vector>

#include "puzzles/PuzzleHarness.h"

namespace puzzletest {

// Eight symbols "S_Simvol%i_0%i" (40 x 40) on their solved places: 1 to 4
// on the wheel's ellipse, 5 to 8 on the inner places (SymbolInnerX/Z), the
// exchange zones "T_Change1" .. "T_Change4" between the two places of each
// column, and the buttons "S_KnopkaL" / "S_KnopkaR" with their pushed twins
// and pick shapes "T_KnopkaL" / "T_KnopkaR" at (SymbolButtonX, kSymbolButtonZ).
// The model or trigger named in `without` is left out.
std::vector<SShape> SymbolShapes(const std::wstring& without = L"");
float SymbolWheelX(int slot);
float SymbolWheelZ(int slot);
float SymbolInnerX(int slot);
float SymbolInnerZ(int slot);
float SymbolExchangeX(int column);
float SymbolExchangeZ(int column);
float SymbolButtonX(bool right);
constexpr float kSymbolButtonZ = -300.0f;

}  // namespace puzzletest
