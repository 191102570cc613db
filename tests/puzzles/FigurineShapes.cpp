/*
 * Lays out the figurine-swap fixture. FigurineX and FigurineZ turn a place number into a spot on a
 * 4 x 3 grid. FigurineShapes walks the twelve places and adds two shapes for each. The first is a
 * clickable figurine shape, added only when the figurine has a model or a pick shape. The second
 * is an unclickable highlight, always added.
 */
#include "puzzles/FigurineShapes.h"

#include <algorithm>

#include "Platform/Format.h"

namespace puzzletest {

// The column is place % 4, 200 apart. Place 5 gives -300 + 200 * 1 = -100.
float FigurineX(int place) { return -300.0f + 200.0f * static_cast<float>(place % 4); }
// The row is place / 4 and steps down 150. Place 5 gives 123.456 - 150 = -26.544.
float FigurineZ(int place) { return 123.456f - 150.0f * static_cast<float>(place / 4); }

std::vector<SShape> FigurineShapes(const std::vector<int>& withoutTrigger, const std::vector<int>& without) {
  const auto has = [](const std::vector<int>& list, int n) { return std::find(list.begin(), list.end(), n) != list.end(); };
  std::vector<SShape> shapes;
  for (int k = 0; k < 12; ++k) {
    const float x = FigurineX(k), z = FigurineZ(k);
    // The lists hold figurine numbers counted from 1, hence k + 1. A listed number yields an empty
    // name, and the shape is dropped only when both names are empty.
    const std::wstring model = has(without, k + 1) ? L"" : Platform::FormatWide(L"S_figurka_%.2d", k + 1);
    const std::wstring trigger = has(withoutTrigger, k + 1) ? L"" : Platform::FormatWide(L"Figurka%d_T", k + 1);
    // 29.456 up and down: the top row runs from 94 to 152.912, whose middle
    // is 123.456 to the last bit.
    if (!model.empty() || !trigger.empty())
      shapes.push_back({model, trigger, x - 30, z - 29.456f, x + 30, z + 29.456f, 1});
    shapes.push_back({Platform::FormatWide(L"A_podsvetka_%.2d", k + 1), L"", x - 34, z - 34, x + 34, z + 34, 0});
  }
  return shapes;
}

}  // namespace puzzletest
