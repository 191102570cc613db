/*
 * Builds the fixture shapes of the angel scene: five angels, each with a trigger, a shadow and two
 * eyes, then six progress marks with their bars and one stone. Any shape whose model equals
 * `without` is dropped.
 */
#include "puzzles/AngelShapes.h"

#include <cstdio>

namespace puzzletest {

// Angel 0 sits at -300 and angel 4 at 300, 150 apart.
float AngelX(int angel) { return -300.0f + 150.0f * static_cast<float>(angel); }

std::vector<SShape> AngelShapes(const std::wstring& without) {
  std::vector<SShape> shapes;
  const auto add = [&](const SShape& s) {
    if (s.model != without) shapes.push_back(s);
  };
  for (int k = 0; k < 5; ++k) {
    const float x = AngelX(k);
    add({NumberedName(L"S_Angel_%.2d", k + 1), NumberedName(L"TS_Angel_%.2d", k + 1), x - 20, -30, x + 20, 30, 1, "0.9 0.9 0.8"});
    add({NumberedName(L"S_TenAngela_%.2d", k + 1), L"", x - 20, -30, x + 20, 30, 0, "0.2 0.2 0.2"});
    // Angel k owns eyes 2k+2 and 2k+3, so angel 0 has 02 and 03 and angel 4 has 10 and 11.
    for (int e = 0; e < 2; ++e) add({NumberedName(L"A_Glaz_%.2d", 2 * k + 2 + e), L"", x - 4, 20, x + 4, 24, 2});
  }
  for (int i = 1; i <= 6; ++i) {
    const float x = -450.0f + 150.0f * static_cast<float>(i - 1);
    add({NumberedName(L"S_Progress_%.2d", i), L"", x - 10, -340, x + 10, -320, 0});
    add({NumberedName(L"S_AlfaProgressa_%.2d", i), L"", x - 40, -360, x + 40, -350, 0});
  }
  add({L"S_Kusok_01", L"", -60, 300, 60, 340, 0});
  return shapes;
}

}  // namespace puzzletest
