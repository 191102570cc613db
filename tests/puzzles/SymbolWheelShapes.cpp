/*
 * Builds the symbol wheel's fixture scene. It sets fixed coordinates for the four wheel places and
 * the four inner places, exchange zones halfway between the two places of each column, and the two
 * buttons. From these it lists square shapes, leaving out any one name passed in. The tests click
 * these same coordinates.
 */
#include "puzzles/SymbolWheelShapes.h"

#include "Platform/Format.h"

namespace puzzletest {

namespace {
// The wheel's places, where the turns end: (330 cos a, 72 - 188 sin a) at a
// quarter turn past each slot (70 for slot 3).
constexpr float kWheel[4][2] = {{0.0f, -116.0f}, {-330.0f, 72.0f}, {0.0f, 260.0f}, {330.0f, 70.0f}};
constexpr float kInner[4][2] = {{0.0f, -30.0f}, {-170.0f, 72.0f}, {0.0f, 170.0f}, {170.0f, 72.0f}};
}  // namespace

float SymbolWheelX(int slot) { return kWheel[slot][0]; }
float SymbolWheelZ(int slot) { return kWheel[slot][1]; }
float SymbolInnerX(int slot) { return kInner[slot][0]; }
float SymbolInnerZ(int slot) { return kInner[slot][1]; }
// A midpoint of a column: column 0 gives x (0 + 0) / 2 = 0 and z (-116 - 30) / 2 = -73.
float SymbolExchangeX(int column) { return (kWheel[column][0] + kInner[column][0]) * 0.5f; }
float SymbolExchangeZ(int column) { return (kWheel[column][1] + kInner[column][1]) * 0.5f; }
float SymbolButtonX(bool right) { return right ? 420.0f : -420.0f; }

std::vector<SShape> SymbolShapes(const std::wstring& without) {
  std::vector<SShape> shapes;
  const auto add = [&](std::wstring model, std::wstring trigger, float x, float z, float half) {
    if (model == without) model.clear();
    if (trigger == without) trigger.clear();
    // A blanked name is dropped on its own. A button keeps its trigger when only its model is left
    // out, and the entry is dropped only when both names are empty.
    if (!model.empty() || !trigger.empty()) shapes.push_back({model, trigger, x - half, z - half, x + half, z + half, 0});
  };
  for (int k = 0; k < 8; ++k) {
    const int slot = k % 4;
    // k 0..3 sits on wheel slot k, and k 4..7 on inner slot k - 4. Their names carry k + 1, so k =
    // 2 gives S_Simvol3_03.
    const float x = k < 4 ? SymbolWheelX(slot) : SymbolInnerX(slot), z = k < 4 ? SymbolWheelZ(slot) : SymbolInnerZ(slot);
    add(Platform::FormatWide(L"S_Simvol%i_0%i", k + 1, k + 1), L"", x, z, 20.0f);
  }
  for (int i = 0; i < 4; ++i)
    add(L"", Platform::FormatWide(L"T_Change%i", i + 1), SymbolExchangeX(i), SymbolExchangeZ(i), 15.0f);
  for (const bool right : {false, true}) {
    const wchar_t* side = right ? L"R" : L"L";
    add(std::wstring(L"S_Knopka") + side, std::wstring(L"T_Knopka") + side, SymbolButtonX(right), kSymbolButtonZ, 30.0f);
    add(std::wstring(L"S_KnopkaPush") + side, L"", SymbolButtonX(right), kSymbolButtonZ, 30.0f);
  }
  return shapes;
}

}  // namespace puzzletest
