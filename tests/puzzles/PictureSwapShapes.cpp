/*
 * Builds the picture swap fixture's scene rectangles, one model and trigger per cell of a 6 x 6
 * grid, named by the 1-based piece number. Names listed as absent are left empty. The cell-centre
 * helpers give tests the same points to click.
 */
#include "puzzles/PictureSwapShapes.h"

#include <algorithm>

#include "Platform/Format.h"

namespace puzzletest {

// Column is cell % 6 and row is cell / 6; cell 7 gives x = -180 + 60 + 30 = -90 and z = 180 - 60 -
// 30 = 90.
float PictureCellX(int cell) { return -180.0f + 60.0f * static_cast<float>(cell % 6) + 30.0f; }
float PictureCellZ(int cell) { return 180.0f - 60.0f * static_cast<float>(cell / 6) - 30.0f; }

std::vector<SShape> PictureShapes(const std::vector<int>& without, const std::vector<int>& withoutTrigger) {
  const auto has = [](const std::vector<int>& list, int n) { return std::find(list.begin(), list.end(), n) != list.end(); };
  std::vector<SShape> shapes;
  for (int k = 0; k < 36; ++k) {
    const float x = PictureCellX(k), z = PictureCellZ(k);
    const std::wstring model = has(without, k + 1) ? L"" : Platform::FormatWide(L"S_Pazl_%.2d", k + 1);
    const std::wstring trigger = has(withoutTrigger, k + 1) ? L"" : Platform::FormatWide(L"T_Pazl%d", k + 1);
    // A cell with neither name is dropped, so the list can hold fewer than 36 entries.
    if (model.empty() && trigger.empty()) continue;
    // Each square is 58 wide, one unit inside its cell on every side, so neighbouring triggers
    // never overlap.
    shapes.push_back({model, trigger, x - 29, z - 29, x + 29, z + 29, 1});
  }
  return shapes;
}

}  // namespace puzzletest
