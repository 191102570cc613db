/*
 * Builds the scene rectangles of each puzzle's fixture: a model name, a trigger name, min and max
 * x and z, and a height. Point helpers return the places tests click. Some builders also write or
 * copy data files into the harness data folder, and they run when their list is made, before the
 * scene that reads those files loads. The helpers share a `Without` filter and a `Box` maker for
 * squares around a centre.
 */
#include "puzzles/PuzzleFixtures.h"

#include <array>
#include <cmath>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Levels/Puzzles/PuzzleLevel.h"
#include "support/TestSupport.h"

namespace puzzletest {

// Cell 12 is column 2, row 2, which gives x = -150 + 120 + 30 = 0 and z = 150 - 120 - 30 = 0, the
// middle of the board.
float MosaicCellX(int cell) { return -150.0f + 60.0f * static_cast<float>(cell % 5) + 30.0f; }
float MosaicCellZ(int cell) { return 150.0f - 60.0f * static_cast<float>(cell / 5) - 30.0f; }

std::vector<SShape> MosaicShapes() {
  std::vector<SShape> shapes;
  // "S_Ten" covers the whole board. "S_Flight" is a cell-sized square at the middle, at height 4,
  // above the pieces and marks.
  shapes.push_back({L"S_Ten", L"", -160, -160, 160, 160, 1});
  shapes.push_back({L"S_Flight", L"", -29, -29, 29, 29, 4});
  for (int i = 0; i < 25; ++i) {
    const float x = MosaicCellX(i), z = MosaicCellZ(i);
    // A piece (height 2) and its home mark (height 3) share the same 58 x 58 square in the cell.
    shapes.push_back({NumberedName(L"K_%.2d", i + 1), NumberedName(L"TK_%.2d", i + 1), x - 29, z - 29, x + 29, z + 29, 2});
    shapes.push_back({NumberedName(L"sel_%.2d", i + 1), L"", x - 29, z - 29, x + 29, z + 29, 3});
  }
  return shapes;
}

// Piece 12 gives -325 + 600 + 25 = 300, so the row spans -325 to 325.
float HexagonX(int piece) { return -325.0f + 50.0f * static_cast<float>(piece) + 25.0f; }

std::vector<SShape> HexagonShapes(int without) {
  std::vector<SShape> shapes;
  for (int i = 0; i < 13; ++i) {
    const float x = HexagonX(i);
    // `without` is a 1-based piece number; the default 0 matches none, so every trigger is kept.
    shapes.push_back({NumberedName(L"kysok_%.2d", i + 1), i + 1 == without ? L"" : NumberedName(L"T_kysok_%.2d", i + 1), x - 24, -24,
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
  // The empty-name check keeps the default from removing the many shapes whose trigger is the
  // empty string.
  std::erase_if(shapes, [&](const SShape& s) { return !name.empty() && (s.model == name || s.trigger == name); });
  return shapes;
}
// Stone i's names carry its weight; stone 3 gives "S_Kamen55_01".
constexpr int kStoneWeights[] = {10, 20, 30, 55, 75, 95};
}  // namespace

float ScalesTableX(int stone) {
  // The table positions are indexed by stone index 0 to 5, not by weight, and are not in x order.
  constexpr float x[] = {-300, -200, 184, -100, 249, 378};
  return x[stone];
}
// Stone 5 sits 10 lower than the others.
float ScalesTableZ(int stone) { return stone == 5 ? -210.0f : -200.0f; }
// The pan marks are 12 apart from x = 170; stone 5 gives 230.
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
  // The blink marks sit at x = -100, -200 and -300 along z = 300.
  for (int i = 1; i <= 3; ++i) shapes.push_back(Box(NumberedName(L"A_Miganie_%.2d", i), L"", -100.0f * i, 300, 30, 4));
  for (int i = 0; i < 6; ++i) {
    const int w = kStoneWeights[i];
    const float x = ScalesTableX(i), z = ScalesTableZ(i);
    // Each stone gets four shapes: a shadow at height 2, the model with its trigger and a
    // selection mark on the same 40 x 40 box at height 3, and a 10 x 10 pan mark.
    shapes.push_back(Box(NumberedName(L"S_ten_Kamen%d_01", w), L"", x, z, 20, 2));
    shapes.push_back(Box(NumberedName(L"S_Kamen%d_01", w), NumberedName(L"T_Kamen%d_01", w), x, z, 20, 3));
    shapes.push_back(Box(NumberedName(L"sel_Kamen%d_01", w), L"", x, z, 20, 3));
    shapes.push_back(Box(NumberedName(L"S_Kamen%d_02", w), L"", ScalesPanX(i), kScalesPanZ, 5, 3));
  }
  return Without(shapes, without);
}

// Key id 0 gives -245 and id 7 gives 245; the names carry id + 3, so they run from 3 to 10.
float PianoKeyX(int id) { return -280.0f + 70.0f * static_cast<float>(id) + 35.0f; }

std::vector<SShape> PianoShapes(const std::wstring& without) {
  std::vector<SShape> shapes = {{L"S_Back", L"", -500, -380, 500, 380, 0}};
  for (int id = 0; id < 8; ++id) {
    const int n = id + 3;
    const float x = PianoKeyX(id);
    // The up, down and both lit models share the key's 60 x 200 rectangle; only the up model
    // carries the trigger.
    shapes.push_back({NumberedName(L"A_Klavisha%i_01", n), NumberedName(L"T_Klavisha%i_01", n), x - 30, -100, x + 30, 100, 1});
    shapes.push_back({NumberedName(L"A_Klavisha%i_02", n), L"", x - 30, -100, x + 30, 100, 1});
    shapes.push_back({NumberedName(L"S_ZasvetKlavisha%i_01", n), L"", x - 30, -100, x + 30, 100, 2});
    shapes.push_back({NumberedName(L"S_ZasvetKlavisha%i_02", n), L"", x - 30, -100, x + 30, 100, 2});
  }
  return Without(shapes, without);
}

// Point 0 gives 150 cos(1.5707964), which rounds to 0, and 150 sin, which rounds to 150: the top
// point (0, 150). Each later point turns by the same angle, and rounding keeps the coordinates
// whole.
float MoonX(int point) { return std::round(150.0f * std::cos(1.5707964f + 1.2566371f * static_cast<float>(point))); }
float MoonZ(int point) { return std::round(150.0f * std::sin(1.5707964f + 1.2566371f * static_cast<float>(point))); }

std::vector<SShape> MoonShapes() {
  const wchar_t* models[] = {L"S_HLuna5_01", L"S_HLuna1_03", L"S_HLuna3_05", L"S_HLuna9_07", L"S_HLuna7_09"};
  const wchar_t* lit[] = {L"S_HLunaNajata5_01", L"S_HLunaNajata1_03", L"S_HLunaNajata3_05", L"S_HLunaNajata9_07",
                          L"S_HLunaNajata7_09"};
  std::vector<SShape> shapes;
  for (int k = 0; k < 5; ++k) {
    const float x = MoonX(k), z = MoonZ(k);
    // The trigger numbers are the odd 2k + 1, so 1, 3, 5, 7 and 9.
    shapes.push_back({models[k], NumberedName(L"T_Luna%i", 2 * k + 1), x - 30, z - 30, x + 30, z + 30, 2});
    shapes.push_back({lit[k], L"", x - 30, z - 30, x + 30, z + 30, 2});
  }
  return shapes;
}

std::vector<SShape> CoinShapes() {
  namespace fs = std::filesystem;
  const fs::path from = testsupport::FixturesDir() / "puzzles";
  const fs::path data = CPuzzleHarness::DataDir();
  // The Animation folder is created first because copy_file throws when a target's folder is
  // missing.
  fs::create_directories(data / "Animation");
  const auto copy = fs::copy_options::overwrite_existing;
  fs::copy_file(from / "Back_19_MG_06_GUI.xml", data / "Level" / "Back_19_MG_06_GUI.xml", copy);
  fs::copy_file(from / "Coin_frames.zorm", data / "Models" / "Coin_frames.zorm", copy);
  // One animation file is copied under twelve names "_1" to "_12", without zero padding, one per
  // coin.
  for (int i = 1; i <= 12; ++i)
    fs::copy_file(from / "a_b19mg6_coin.xml", data / "Animation" / ("a_b19mg6_coin_" + std::to_string(i) + ".xml"),
                  copy);
  std::vector<SShape> shapes;
  // Every coin starts as the same 30 x 30 square at the origin, above the furniture.
  for (int i = 1; i <= 12; ++i) shapes.push_back({NumberedName(L"moneta_%.2d", i), L"", -15, -15, 15, 15, 2});
  shapes.push_back({L"S_Mebel", L"", -250, -200, 250, 280, 1});
  return shapes;
}

// The buttons' boxes in the GUI fixture, as scene points.
float CoinButtonX(int button) { return button == 0 ? -372.0f : button == 1 ? 372.0f : 0.0f; }
// Button 2 sits 30 lower than the others.
float CoinButtonZ(int button) { return button == 2 ? -326.0f : -296.0f; }

// Place 0 is (-150, 100), 1 is (150, -100), 2 is (-150, -100) and 3 is (150, 100).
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
    // The places have triggers but no models.
    shapes.push_back({L"", NumberedName(L"T_Skull_0%i", p + 1), x - 30, z - 30, x + 30, z + 30, 0});
  }
  return shapes;
}

}  // namespace puzzletest

namespace puzzletest {

namespace {

// Home x, z and the trigger's half-width and half-depth of each piece.
const float kRailDemo[21][4] = {
    {334.4f, 323.4f, 69.6f, 56.4f},   {371.0f, 239.7f, 85.0f, 14.3f},  {382.2f, 17.0f, 8.0f, 91.0f},
    {437.3f, 37.7f, 58.7f, 58.3f},    {377.2f, 164.5f, 11.2f, 91.5f},  {337.6f, -190.4f, 48.4f, 69.4f},
    {415.4f, -252.4f, 50.6f, 47.4f},  {435.5f, 165.4f, 22.5f, 22.6f},  {512.6f, 164.7f, 53.6f, 35.7f},
    {337.8f, -231.1f, 47.2f, 38.1f},  {489.9f, 200.5f, 8.9f, 95.5f},   {434.0f, 4.3f, 21.0f, 58.7f},
    {435.8f, -24.7f, 31.2f, 49.7f},   {388.7f, -27.8f, 9.7f, 8.2f},    {447.8f, -11.3f, 8.0f, 8.0f},
    {455.8f, 329.0f, 30.2f, 22.0f},   {515.3f, -115.9f, 28.3f, 66.9f}, {332.0f, -135.7f, 94.0f, 13.7f},
    {466.3f, 143.1f, 51.3f, 56.9f},   {431.2f, -166.4f, 45.8f, 49.4f}, {379.5f, 201.9f, 27.5f, 96.9f},
};

// Each piece gets a 40 x 40 model at height 1, a highlight on the same box at height 2, a 10 x 10
// follower at height 0, and a model-less trigger whose size the caller chooses.
void AddRailPiece(std::vector<SShape>& shapes, int i, float x, float z, float halfWidth, float halfDepth) {
  shapes.push_back({NumberedName(L"K_B_%.2d", i + 1), L"", x - 20, z - 20, x + 20, z + 20, 1});
  shapes.push_back({NumberedName(L"K_Sel_%.2d", i + 1), L"", x - 20, z - 20, x + 20, z + 20, 2});
  shapes.push_back({NumberedName(L"K_F_%.2d", i + 1), L"", x - 5, z - 5, x + 5, z + 5, 0});
  shapes.push_back({L"", NumberedName(L"TK_B_%.2d", i + 1), x - halfWidth, z - halfDepth, x + halfWidth, z + halfDepth, 0});
}

}  // namespace

void WriteRailGrid(const std::string& text) {
  const std::filesystem::path dir = CPuzzleHarness::DataDir() / "Animation";
  std::filesystem::create_directories(dir);
  // The file is opened in binary mode, so each "\n" is written as a single byte.
  std::ofstream file(dir / "a_b12_mg4_GridInfo.xml", std::ios::binary);
  // Non-empty text replaces the default grid and is written verbatim.
  if (!text.empty()) {
    file << text;
    return;
  }
  file << "<GridInfo Size=\"17\">\n";
  // The default grid has 17 x 17 = 289 cells, each marked buildable.
  for (int i = 0; i < 17 * 17; ++i) file << "<Cell isSuitableForConstruction=\"1\"/>\n";
  file << "</GridInfo>\n";
}

// Piece 4 is column 1, row 1, which gives (430, 210); piece 20 gives (480, -240).
float RailTrayX(int piece) { return 380.0f + 50.0f * static_cast<float>(piece % 3); }
float RailTrayZ(int piece) { return 300.0f - 90.0f * static_cast<float>(piece / 3); }

std::vector<SShape> RailTrayShapes() {
  WriteRailGrid();
  std::vector<SShape> shapes;
  shapes.push_back({L"S_B12MG4", L"", -500, -350, 330, 350, 0});
  // The 60-wide triggers are spaced 50 apart, so neighbours in a row overlap by 10.
  for (int i = 0; i < 21; ++i) AddRailPiece(shapes, i, RailTrayX(i), RailTrayZ(i), 30, 30);
  return shapes;
}

std::vector<SShape> RailDemoShapes() {
  WriteRailGrid();
  std::vector<SShape> shapes;
  shapes.push_back({L"S_B12MG4", L"", -500, -350, 330, 350, 0});
  // Each row of the table gives one piece's home and its trigger half-sizes.
  for (int i = 0; i < 21; ++i) AddRailPiece(shapes, i, kRailDemo[i][0], kRailDemo[i][1], kRailDemo[i][2], kRailDemo[i][3]);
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
  // Without the left hand, only the right hand's model and trigger exist.
  if (withLeftHand) add(L"S_LeftHand", L"TM_B24LeftHand", 0, -200, 1);
  add(L"S_RightHand", L"TM_B24RightHand", 0, -200, 1);
  // All four hinges start at (0, -250), at height 2, above the arms.
  for (const wchar_t* joint : {L"S_SharnirLeftHand", L"S_SharnirLeftPlecho", L"S_SharnirRightHand",
                               L"S_SharnirRightPlecho"})
    add(joint, L"", 0, -250, 2);
  add(L"S_Veslo", L"", 0, 200, 1);
  return shapes;
}

}  // namespace puzzletest

namespace puzzletest {

// Logs 0 to 5 are 40 wide, 6 to 11 are 48 and 12 to 17 are 56.
float LogWidth(int log) { return 40.0f + 8.0f * static_cast<float>(log / 6); }
float LogX(int log) {
  float x = -485.0f;
  // Logs are laid left to right from -485 with gaps of 2; log 1 centres at -485 + 42 + 20 = -423.
  for (int i = 0; i < log; ++i) x += LogWidth(i) + 2.0f;
  return x + LogWidth(log) * 0.5f;
}

std::vector<SShape> LogShapes(bool complete) {
  std::vector<SShape> shapes;
  const wchar_t* sizes[] = {L"Small", L"Medium", L"Big"};
  for (int i = 0; i < 18; ++i) {
    // The incomplete set leaves out only log 17, "S_Big_06".
    if (!complete && i == 17) continue;
    const std::wstring size = sizes[i / 6];
    const float x = LogX(i), half = LogWidth(i) * 0.5f;
    // The size word comes from the group of six, and the number restarts at 1 in each group.
    shapes.push_back({NumberedName((L"S_" + size + L"_%.2d").c_str(), i % 6 + 1),
                      NumberedName((L"TS_" + size + L"_%.2d").c_str(), i % 6 + 1), x - half, kLogFloorZ, x + half,
                      kLogFloorZ + kLogHeight, 1});
  }
  // The floor, then obstacles out of the logs' way below it.
  shapes.push_back({L"", L"T_01", -500, kLogFloorZ - 20, 487, kLogFloorZ, 0});
  // Obstacle n sits at x = -480 + 40n; "T_22" lies at 400 to 430.
  for (int n = 2; n <= (complete ? 22 : 21); ++n) {
    const float x = -480.0f + 40.0f * static_cast<float>(n);
    shapes.push_back({L"", NumberedName(L"T_%.2d", n), x, -400, x + 30, -390, 0});
  }
  return shapes;
}

}  // namespace puzzletest

namespace puzzletest {

std::vector<SShape> AxeShapes(bool withAxe) {
  std::vector<SShape> shapes;
  shapes.push_back({L"S_Back_22_MG6", L"", -500, -380, 500, 380, 0});
  // The axe sits above the logs at height 3.
  if (withAxe) shapes.push_back({L"A_Topor", L"", -20, 230, 20, 270, 3});
  for (int n = 1; n <= 10; ++n) {
    // All ten logs share one place, their halves on either side of x = 0 and a larger shadow
    // below.
    shapes.push_back({NumberedName(L"S_Brevno%i_L", n), L"", -60, -60, 0, 0, 2});
    shapes.push_back({NumberedName(L"S_Brevno%i_R", n), L"", 0, -60, 60, 0, 2});
    shapes.push_back({NumberedName(L"S_TenBrevno%i", n), L"", -70, -70, 70, -50, 1});
    const float x = -450.0f + 30.0f * static_cast<float>(n);
    // Pile logs run in a row 30 apart from x = -420; firewood stacks 10 apart in z at x 300 to
    // 340.
    shapes.push_back({NumberedName(L"S_Poleno%i", n), L"", x, -300, x + 25, -280, 1});
    shapes.push_back({NumberedName(L"S_Drova%i", n), L"", 300, -300 + 10.0f * static_cast<float>(n), 340,
                      -295 + 10.0f * static_cast<float>(n), 1});
  }
  shapes.push_back({L"S_Korzina", L"", 280, -320, 360, -180, 1});
  // The basket's furniture covers the basket's lower part at height 2.
  shapes.push_back({L"S_MebelKorziny", L"", 280, -320, 360, -250, 2});
  return shapes;
}

}  // namespace puzzletest

namespace puzzletest {

// Pot numbers are 1-based (pot 1 gives -200, pot 5 gives 40), while parts are 0-based (part 4
// gives 200).
float BrushPotX(int pot) { return -200.0f + 60.0f * static_cast<float>(pot - 1); }
float BrushPartX(int part) { return -200.0f + 100.0f * static_cast<float>(part); }

std::vector<SShape> BrushShapes(int withoutPot) {
  std::vector<SShape> shapes;
  // The rest carries both a model and a trigger; the coloured brushes are smaller squares on the
  // same spot, one level higher.
  shapes.push_back({L"SF_B26Kist", L"TSF_B26Kist", kBrushRestX - 20, kBrushRestZ - 20, kBrushRestX + 20,
                    kBrushRestZ + 20, 1});
  for (const wchar_t* brush : {L"S_RedKist", L"S_VioletKist", L"S_YellowKist", L"S_GreenKist", L"S_OrangeKist"})
    shapes.push_back({brush, L"", kBrushRestX - 10, kBrushRestZ - 10, kBrushRestX + 10, kBrushRestZ + 10, 2});
  for (int pot = 1; pot <= 5; ++pot) {
    // The default 0 matches no pot, so all five are kept.
    if (pot == withoutPot) continue;
    const float x = BrushPotX(pot);
    shapes.push_back({L"", NumberedName(L"TPK_B26Kist_%.2d", pot), x - 20, kBrushPotZ - 20, x + 20, kBrushPotZ + 20, 0});
  }
  const wchar_t* parts[] = {L"TPK_B26RedKist", L"TPK_B26VioletKist", L"TPK_B26YellowKist", L"TPK_B26GreenKist",
                            L"TPK_B26OrangeKist"};
  for (int e = 0; e < 5; ++e) {
    const float x = BrushPartX(e);
    // The picture parts are 80 x 80 triggers without models.
    shapes.push_back({L"", parts[e], x - 40, kBrushPartZ - 40, x + 40, kBrushPartZ + 40, 0});
  }
  return shapes;
}

}  // namespace puzzletest
