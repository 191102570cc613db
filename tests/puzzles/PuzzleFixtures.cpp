#include "puzzles/PuzzleFixtures.h"

#include <array>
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

namespace puzzletest {

std::vector<SShape> ArmShapes(bool withLeftHand) {
  // Triggers are 40 x 40 squares centred on their hinges; the shoulders'
  // hinges are their models' middles.
  const auto square = [](float x, float z, float h) { return std::array<float, 4>{x - h, z - h, x + h, z + h}; };
  std::vector<SShape> shapes;
  const auto add = [&](const wchar_t* model, const wchar_t* trigger, float x, float z, float y) {
    const auto r = square(x, z, 20);
    shapes.push_back({model, trigger, r[0], r[1], r[2], r[3], y});
  };
  shapes.push_back({L"S_Back_24_MG16", L"", -400, -300, 400, 300, 0});
  add(L"S_LeftPlecho", L"TM_B24LeftPlecho", kArmLeftShoulderX, 0, 1);
  add(L"S_RightPlecho", L"TM_B24RightPlecho", kArmRightShoulderX, 0, 1);
  if (withLeftHand) add(L"S_LeftHand", L"TM_B24LeftHand", 0, -200, 1);
  add(L"S_RightHand", L"TM_B24RightHand", 0, -200, 1);
  for (const wchar_t* joint : {L"S_SharnirLeftHand", L"S_SharnirLeftPlecho", L"S_SharnirRightHand",
                               L"S_SharnirRightPlecho"})
    add(joint, L"", 0, -250, 2);
  add(L"S_Veslo", L"", 0, 200, 1);
  return shapes;
}

}  // namespace puzzletest

namespace puzzletest {

float LogWidth(int log) { return 40.0f + 8.0f * static_cast<float>(log / 6); }
float LogX(int log) {
  float x = -485.0f;
  for (int i = 0; i < log; ++i) x += LogWidth(i) + 2.0f;
  return x + LogWidth(log) * 0.5f;
}

std::vector<SShape> LogShapes(bool complete) {
  std::vector<SShape> shapes;
  const wchar_t* sizes[] = {L"Small", L"Medium", L"Big"};
  for (int i = 0; i < 18; ++i) {
    if (!complete && i == 17) continue;
    const std::wstring size = sizes[i / 6];
    const float x = LogX(i), half = LogWidth(i) * 0.5f;
    shapes.push_back({Name((L"S_" + size + L"_%.2d").c_str(), i % 6 + 1),
                      Name((L"TS_" + size + L"_%.2d").c_str(), i % 6 + 1), x - half, kLogFloorZ, x + half,
                      kLogFloorZ + kLogHeight, 1});
  }
  // The floor, then obstacles out of the logs' way below it.
  shapes.push_back({L"", L"T_01", -500, kLogFloorZ - 20, 487, kLogFloorZ, 0});
  for (int n = 2; n <= (complete ? 22 : 21); ++n) {
    const float x = -480.0f + 40.0f * static_cast<float>(n);
    shapes.push_back({L"", Name(L"T_%.2d", n), x, -400, x + 30, -390, 0});
  }
  return shapes;
}

}  // namespace puzzletest

namespace puzzletest {

std::vector<SShape> AxeShapes(bool withAxe) {
  std::vector<SShape> shapes;
  shapes.push_back({L"S_Back_22_MG6", L"", -500, -380, 500, 380, 0});
  if (withAxe) shapes.push_back({L"A_Topor", L"", -20, 230, 20, 270, 3});
  for (int n = 1; n <= 10; ++n) {
    shapes.push_back({Name(L"S_Brevno%i_L", n), L"", -60, -60, 0, 0, 2});
    shapes.push_back({Name(L"S_Brevno%i_R", n), L"", 0, -60, 60, 0, 2});
    shapes.push_back({Name(L"S_TenBrevno%i", n), L"", -70, -70, 70, -50, 1});
    const float x = -450.0f + 30.0f * static_cast<float>(n);
    shapes.push_back({Name(L"S_Poleno%i", n), L"", x, -300, x + 25, -280, 1});
    shapes.push_back({Name(L"S_Drova%i", n), L"", 300, -300 + 10.0f * static_cast<float>(n), 340,
                      -295 + 10.0f * static_cast<float>(n), 1});
  }
  shapes.push_back({L"S_Korzina", L"", 280, -320, 360, -180, 1});
  shapes.push_back({L"S_MebelKorziny", L"", 280, -320, 360, -250, 2});
  return shapes;
}

}  // namespace puzzletest

namespace puzzletest {

float BrushPotX(int pot) { return -200.0f + 60.0f * static_cast<float>(pot - 1); }
float BrushPartX(int part) { return -200.0f + 100.0f * static_cast<float>(part); }

std::vector<SShape> BrushShapes(int withoutPot) {
  std::vector<SShape> shapes;
  shapes.push_back({L"SF_B26Kist", L"TSF_B26Kist", kBrushRestX - 20, kBrushRestZ - 20, kBrushRestX + 20,
                    kBrushRestZ + 20, 1});
  for (const wchar_t* brush : {L"S_RedKist", L"S_VioletKist", L"S_YellowKist", L"S_GreenKist", L"S_OrangeKist"})
    shapes.push_back({brush, L"", kBrushRestX - 10, kBrushRestZ - 10, kBrushRestX + 10, kBrushRestZ + 10, 2});
  for (int pot = 1; pot <= 5; ++pot) {
    if (pot == withoutPot) continue;
    const float x = BrushPotX(pot);
    shapes.push_back({L"", Name(L"TPK_B26Kist_%.2d", pot), x - 20, kBrushPotZ - 20, x + 20, kBrushPotZ + 20, 0});
  }
  const wchar_t* parts[] = {L"TPK_B26RedKist", L"TPK_B26VioletKist", L"TPK_B26YellowKist", L"TPK_B26GreenKist",
                            L"TPK_B26OrangeKist"};
  for (int e = 0; e < 5; ++e) {
    const float x = BrushPartX(e);
    shapes.push_back({L"", parts[e], x - 40, kBrushPartZ - 40, x + 40, kBrushPartZ + 40, 0});
  }
  return shapes;
}

}  // namespace puzzletest
