#include "puzzles/PuzzleFixtures.h"

#include <cmath>
#include <cwchar>
#include <filesystem>
#include <string>

#include "Levels/Puzzles/PuzzleLevel.h"
#include "support/TestSupport.h"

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

std::vector<SShape> CoinShapes() {
  namespace fs = std::filesystem;
  const fs::path from = testsupport::FixturesDir() / "puzzles";
  const fs::path data = CPuzzleHarness::DataDir();
  fs::create_directories(data / "Animation");
  const auto copy = fs::copy_options::overwrite_existing;
  fs::copy_file(from / "Back_19_MG_06_GUI.xml", data / "Level" / "Back_19_MG_06_GUI.xml", copy);
  fs::copy_file(from / "Coin_frames.zorm", data / "Models" / "Coin_frames.zorm", copy);
  for (int i = 1; i <= 12; ++i)
    fs::copy_file(from / "a_b19mg6_coin.xml", data / "Animation" / ("a_b19mg6_coin_" + std::to_string(i) + ".xml"),
                  copy);
  std::vector<SShape> shapes;
  for (int i = 1; i <= 12; ++i) shapes.push_back({Name(L"moneta_%.2d", i), L"", -15, -15, 15, 15, 2});
  shapes.push_back({L"S_Mebel", L"", -250, -200, 250, 280, 1});
  return shapes;
}

// The buttons' boxes in the GUI fixture, as scene points.
float CoinButtonX(int button) { return button == 0 ? -372.0f : button == 1 ? 372.0f : 0.0f; }
float CoinButtonZ(int button) { return button == 2 ? -326.0f : -296.0f; }

float SkullPlaceX(int place) { return place == 0 || place == 2 ? -150.0f : 150.0f; }
float SkullPlaceZ(int place) { return place == 0 || place == 3 ? 100.0f : -100.0f; }

std::vector<SShape> SkullShapes() {
  std::filesystem::copy_file(testsupport::FixturesDir() / "puzzles" / "Back_20_MG9.ZORP",
                             CPuzzleHarness::DataDir() / "Models" / "Back_20_MG9.ZORP",
                             std::filesystem::copy_options::overwrite_existing);
  std::vector<SShape> shapes;
  for (const wchar_t* skull : {L"S_SkullSilver", L"S_SkullGold", L"S_SkullCopper"})
    shapes.push_back({skull, L"", -20, -20, 20, 20, 2});
  for (int p = 0; p < 4; ++p) {
    const float x = SkullPlaceX(p), z = SkullPlaceZ(p);
    shapes.push_back({L"", Name(L"T_Skull_0%i", p + 1), x - 30, z - 30, x + 30, z + 30, 0});
  }
  return shapes;
}

}  // namespace puzzletest
