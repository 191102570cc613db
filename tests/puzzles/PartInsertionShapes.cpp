/*
 * Builds the fixture scene of nine parts. Each part gets a loose model with its trigger on the
 * start row, and carried, fitted and mark models on its place. Every shape is a 50-unit square
 * centred on its point, and its last field is a height. When stacked, part 1 moves onto part 0 one
 * unit higher, and part 3 onto part 2 at its own height.
 */
#include "puzzles/PartInsertionShapes.h"

#include "Platform/Format.h"

namespace puzzletest {

namespace {
constexpr float kHeights[9] = {5, 2, 8, 1, 9, 3, 7, 4, 6};
}  // namespace

float InsertionStartX(int part) { return -240.0f + 60.0f * static_cast<float>(part); }
float InsertionPlaceX(int part) { return InsertionStartX(part); }
float InsertionHeight(int part) { return kHeights[part]; }

std::vector<SShape> InsertionShapes(bool stacked) {
  std::vector<SShape> shapes;
  for (int i = 0; i < 9; ++i) {
    float x = InsertionStartX(i), y = kHeights[i];
    if (stacked && i == 1) x = InsertionStartX(0), y = kHeights[0] + 1.0f;
    if (stacked && i == 3) x = InsertionStartX(2);
    // %.2d of i + 1 names part 0 "_01" and part 8 "_09".
    const auto name = [i](const wchar_t* pattern) { return Platform::FormatWide(pattern, i + 1); };
    const float z = kInsertionStartZ, px = InsertionPlaceX(i), pz = kInsertionPlaceZ;
    shapes.push_back({name(L"K_B_%.2d"), name(L"TK_B_%.2d"), x - 25, z - 25, x + 25, z + 25, y});
    shapes.push_back({name(L"K_C_%.2d"), L"", px - 25, pz - 25, px + 25, pz + 25, 20});
    shapes.push_back({name(L"K_F_%.2d"), L"", px - 25, pz - 25, px + 25, pz + 25, 10});
    shapes.push_back({name(L"K_Sel_%.2d"), L"", px - 25, pz - 25, px + 25, pz + 25, 0});
  }
  return shapes;
}

}  // namespace puzzletest
