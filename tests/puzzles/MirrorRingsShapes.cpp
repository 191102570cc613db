/*
 * Builds the fixture shape lists for the mirror and disc-ring puzzles, and writes the mirror's
 * path file and sparkle effect into the suite's data directory. Each list is made of boxes, each
 * with a model name, a trigger name, an x/z rectangle, a y and an optional colour. Each list then
 * passes through Without, which blanks the excluded names and drops the boxes left with neither.
 * The placement helpers are shared with the tests, so clicks and expectations hit the same
 * coordinates the shapes were built at.
 */
#include "puzzles/MirrorRingsShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "Levels/Puzzles/Level_55_MG19.h"

namespace puzzletest {

namespace {

// Formats one number into a wide printf pattern, e.g. L"S_PartMirror_%.2d" with 3 gives
// S_PartMirror_03; the 40-character buffer bounds the name.
std::wstring Named(const wchar_t* pattern, int number) {
  wchar_t name[40];
  std::swprintf(name, 40, pattern, number);
  return name;
}

// Takes the list by value and returns the filtered copy. A name in `without` blanks only the side
// it matches, so a piece losing just its trigger keeps its model; a box with both sides blank is
// removed, and the rest keep their order.
std::vector<SShape> Without(std::vector<SShape> shapes, const std::vector<std::wstring>& without) {
  for (SShape& shape : shapes) {
    if (std::find(without.begin(), without.end(), shape.model) != without.end()) shape.model.clear();
    if (std::find(without.begin(), without.end(), shape.trigger) != without.end()) shape.trigger.clear();
  }
  shapes.erase(std::remove_if(shapes.begin(), shapes.end(),
                              [](const SShape& s) { return s.model.empty() && s.trigger.empty(); }),
               shapes.end());
  return shapes;
}

// A square of half-size `half` around (x, z), e.g. x 60, z 150, half 30 spans x 30..90 and z
// 120..180.
SShape Square(const std::wstring& model, const std::wstring& trigger, float x, float z, float half, float y,
              const char* colour = nullptr) {
  return {model, trigger, x - half, z - half, x + half, z + half, y, colour};
}

}  // namespace

// Table: three columns 90 apart from x -440, rows 90 apart going down from z 250, so piece 17 sits
// at (-260, -200).
float MirrorTableX(int piece) { return -440.0f + 90.0f * static_cast<float>(piece % 3); }
float MirrorTableZ(int piece) { return 250.0f - 90.0f * static_cast<float>(piece / 3); }
// Homes: six columns 70 apart from x 60, rows 100 apart going down from z 150, so piece 7 is at
// (130, 50).
float MirrorHomeX(int piece) { return 60.0f + 70.0f * static_cast<float>(piece % 6); }
float MirrorHomeZ(int piece) { return 150.0f - 100.0f * static_cast<float>(piece / 6); }

// The three background boxes come first; each piece then adds four: the loose part with its
// trigger at its table place, and three objects at its home on y 40, 60 and 50.
std::vector<SShape> MirrorShapes(const std::vector<std::wstring>& without) {
  std::vector<SShape> shapes = {{L"S_Back_Otrajenie", L"", -500, -370, 500, 370, 2, "0.1 0.1 0.1"},
                                {L"S_Back_30_MG15", L"", 450, 300, 490, 340, 5},
                                {L"A_Effect_svechi_01", L"", 450, -340, 490, -300, 10}};
  for (int i = 0; i < 18; ++i) {
    const int n = i + 1;
    const float hx = MirrorHomeX(i), hz = MirrorHomeZ(i);
    // Names count from 01 while the index counts from 0, so piece 0 is S_PartMirror_01.
    shapes.push_back(Square(Named(L"S_PartMirror_%.2d", n), Named(L"TS_PartMirror_%.2d", n), MirrorTableX(i),
                            MirrorTableZ(i), 30, 20));
    shapes.push_back(Square(Named(L"S_AlfaMirror_%.2d", n), L"", hx, hz, 30, 40, "0.5 0.5 0.5"));
    shapes.push_back(Square(Named(L"S_KMirror_%.2d", n), L"", hx, hz, 30, 60));
    shapes.push_back(Square(Named(L"S_Gryaz_%.2d", n), L"", hx, hz, 30, 50));
  }
  return Without(shapes, without);
}

// Per piece, writes a named object, two vertices 20 either side of its home at the same z, and a
// line joining them; vertex numbers run 2i+1 and 2i+2 because they count across the whole file.
void WriteMirrorSplinesAndEffect() {
  const std::filesystem::path data = CPuzzleHarness::DataDir();
  std::ofstream path(data / "Models" / "Back_30_MG15.ZORP");
  path << "# the sparkles' paths: one across each piece's home\n";
  for (int i = 0; i < 18; ++i) {
    // Pads by hand: numbers below 10 get a leading 0, giving P_SplineMirror_01 up to _18.
    path << "o P_SplineMirror_" << (i < 9 ? "0" : "") << i + 1 << "\n";
    path << "v " << MirrorHomeX(i) - 20 << " 0 " << MirrorHomeZ(i) << "\n";
    path << "v " << MirrorHomeX(i) + 20 << " 0 " << MirrorHomeZ(i) << "\n";
    path << "l " << 2 * i + 1 << " " << 2 * i + 2 << "\n";
  }
  std::filesystem::create_directories(data / "Particles");
  std::ofstream(data / "Particles" / "Back_30_MG15_spline.xml")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Effect Time=\"1\">\n"
         "  <Emiter Type=\"LanternSpark\" X=\"0\" Y=\"0\" Z=\"0\" Width=\"4\" Depth=\"4\" Rate=\"6\"/>\n</Effect>\n";
}

// Ring 0 is the central ring at x 0; small rings 1 to 3 sit at -200, 0 and 200.
float RingCentreX(int ring) { return ring == 0 ? 0.0f : -200.0f + 200.0f * static_cast<float>(ring - 1); }

// The dial models sit at the origin with their triggers as separate model-less boxes at
// ±kRingDialX; the central ring's box carries both its model and its trigger.
std::vector<SShape> DiscRingShapes(const std::vector<std::wstring>& without) {
  std::vector<SShape> shapes = {
      Square(L"S_Kryg_01", L"", 0, 0, 20, 30), Square(L"S_Kryg_02", L"", 0, 0, 15, 31),
      Square(L"", L"T_Kryg_01", kRingDialX, 0, 30, 0), Square(L"", L"T_Kryg_02", -kRingDialX, 0, 30, 0),
      Square(L"S_Kryg_03", L"T_Kryg_03", 0, 0, 120, 10)};
  for (int r = 1; r <= 3; ++r)
    shapes.push_back(Square(Named(L"S_SKryg%i_01", r), Named(L"T_Small_%.2d", r), RingCentreX(r), kSmallRingZ, 60, 12));
  // Three discs per small ring: disc k lies on ring k/3+1 at 120° × (k%3), 40 from its centre. For
  // example, disc 4 is on ring 2 at 120°, near (-20, -185.4).
  for (int k = 0; k < CLevel_55_MG19::kDiscs; ++k) {
    const int r = k / 3 + 1, j = k % 3;
    const float a = 2.0f * 3.1415927f * static_cast<float>(j) / 3.0f;
    shapes.push_back(Square(CLevel_55_MG19::kDiscNames[k], L"", RingCentreX(r) + 40.0f * std::cos(a),
                            kSmallRingZ + 40.0f * std::sin(a), 10, 14));
  }
  shapes.push_back(Square(L"S_Back", L"", 470, -320, 20, 1));
  return Without(shapes, without);
}

}  // namespace puzzletest
