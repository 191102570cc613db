#include "puzzles/PuzzleFixtures.h"

#include <cmath>
#include <cwchar>

#include "Levels/Puzzles/PuzzleLevel.h"

namespace puzzletest {

namespace {
std::wstring Name(const wchar_t* pattern, int number) {
  wchar_t buffer[32];
  std::swprintf(buffer, 32, pattern, number);
  return buffer;
}
}  // namespace

float MosaicCellX(int cell) { return -150.0f + 60.0f * static_cast<float>(cell % 5) + 30.0f; }
float MosaicCellZ(int cell) { return 150.0f - 60.0f * static_cast<float>(cell / 5) - 30.0f; }

std::vector<SShape> MosaicShapes() {
  std::vector<SShape> shapes;
  shapes.push_back({L"S_Ten", L"", -160, -160, 160, 160, 1});
  for (int i = 0; i < 25; ++i) {
    const float x = MosaicCellX(i), z = MosaicCellZ(i);
    shapes.push_back({Name(L"K_%.2d", i + 1), Name(L"TK_%.2d", i + 1), x - 29, z - 29, x + 29, z + 29, 2});
    shapes.push_back({Name(L"sel_%.2d", i + 1), L"", x - 29, z - 29, x + 29, z + 29, 3});
  }
  return shapes;
}

float HexagonX(int piece) { return -325.0f + 50.0f * static_cast<float>(piece) + 25.0f; }

std::vector<SShape> HexagonShapes(int without) {
  std::vector<SShape> shapes;
  for (int i = 0; i < 13; ++i) {
    const float x = HexagonX(i);
    shapes.push_back({Name(L"kysok_%.2d", i + 1), i + 1 == without ? L"" : Name(L"T_kysok_%.2d", i + 1), x - 24, -24,
                      x + 24, 24, 2});
  }
  shapes.push_back({L"A_DlyaMashtaba", L"", -330, -60, 330, 60, 1});
  return shapes;
}

namespace {
// Scene rectangles centred on a point.
SShape Box(const std::wstring& model, const std::wstring& trigger, float x, float z, float half, float y) {
  return {model, trigger, x - half, z - half, x + half, z + half, y};
}
std::vector<SShape> Without(std::vector<SShape> shapes, const std::wstring& name) {
  std::erase_if(shapes, [&](const SShape& s) { return !name.empty() && (s.model == name || s.trigger == name); });
  return shapes;
}
constexpr int kStoneWeights[] = {10, 20, 30, 55, 75, 95};
}  // namespace

float ScalesTableX(int stone) {
  constexpr float x[] = {-300, -200, 184, -100, 249, 378};
  return x[stone];
}
float ScalesTableZ(int stone) { return stone == 5 ? -210.0f : -200.0f; }
float ScalesPanX(int stone) { return 170.0f + 12.0f * static_cast<float>(stone); }

std::vector<SShape> ScalesShapes(const std::wstring& without) {
  std::vector<SShape> shapes = {
      {L"S_Back", L"", -500, -380, 500, 380, 0},
      {L"A_ten_Planka", L"", -220, 95, 220, 115, 0.5f},
      {L"A_Planka", L"", -220, 100, 220, 120, 1},
      Box(L"A_ten_left_chasha", L"", -260, 80, 40, 0.5f),
      Box(L"A_ten_right_chasha", L"", 140, 80, 40, 0.5f),
      Box(L"left_chasha", L"", -200, 110, 40, 1),
      Box(L"right_chasha", L"", 200, 110, 40, 1),
      Box(L"S_Girya", L"", -200, 150, 20, 2),
      Box(L"S_Mebel_02", L"", -200, 110, 40, 2),
      Box(L"S_Mebel_01", L"", 200, 110, 40, 2),
  };
  for (int i = 1; i <= 3; ++i) shapes.push_back(Box(Name(L"A_Miganie_%.2d", i), L"", -100.0f * i, 300, 30, 4));
  for (int i = 0; i < 6; ++i) {
    const int w = kStoneWeights[i];
    const float x = ScalesTableX(i), z = ScalesTableZ(i);
    shapes.push_back(Box(Name(L"S_ten_Kamen%d_01", w), L"", x, z, 20, 2));
    shapes.push_back(Box(Name(L"S_Kamen%d_01", w), Name(L"T_Kamen%d_01", w), x, z, 20, 3));
    shapes.push_back(Box(Name(L"sel_Kamen%d_01", w), L"", x, z, 20, 3));
    shapes.push_back(Box(Name(L"S_Kamen%d_02", w), L"", ScalesPanX(i), kScalesPanZ, 5, 3));
  }
  return Without(shapes, without);
}

float PianoKeyX(int id) { return -280.0f + 70.0f * static_cast<float>(id) + 35.0f; }

std::vector<SShape> PianoShapes(const std::wstring& without) {
  std::vector<SShape> shapes = {{L"S_Back", L"", -500, -380, 500, 380, 0}};
  for (int id = 0; id < 8; ++id) {
    const int n = id + 3;
    const float x = PianoKeyX(id);
    shapes.push_back({Name(L"A_Klavisha%i_01", n), Name(L"T_Klavisha%i_01", n), x - 30, -100, x + 30, 100, 1});
    shapes.push_back({Name(L"A_Klavisha%i_02", n), L"", x - 30, -100, x + 30, 100, 1});
    shapes.push_back({Name(L"S_ZasvetKlavisha%i_01", n), L"", x - 30, -100, x + 30, 100, 2});
    shapes.push_back({Name(L"S_ZasvetKlavisha%i_02", n), L"", x - 30, -100, x + 30, 100, 2});
  }
  return Without(shapes, without);
}

float MoonX(int point) { return std::round(150.0f * std::cos(1.5707964f + 1.2566371f * static_cast<float>(point))); }
float MoonZ(int point) { return std::round(150.0f * std::sin(1.5707964f + 1.2566371f * static_cast<float>(point))); }

std::vector<SShape> MoonShapes() {
  const wchar_t* models[] = {L"S_HLuna5_01", L"S_HLuna1_03", L"S_HLuna3_05", L"S_HLuna9_07", L"S_HLuna7_09"};
  const wchar_t* lit[] = {L"S_HLunaNajata5_01", L"S_HLunaNajata1_03", L"S_HLunaNajata3_05", L"S_HLunaNajata9_07",
                          L"S_HLunaNajata7_09"};
  std::vector<SShape> shapes;
  for (int k = 0; k < 5; ++k) {
    const float x = MoonX(k), z = MoonZ(k);
    shapes.push_back({models[k], Name(L"T_Luna%i", 2 * k + 1), x - 30, z - 30, x + 30, z + 30, 2});
    shapes.push_back({lit[k], L"", x - 30, z - 30, x + 30, z + 30, 2});
  }
  return shapes;
}

}  // namespace puzzletest
