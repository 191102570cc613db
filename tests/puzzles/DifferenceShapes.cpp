/*
 * Builds the shape list for the spot-the-differences fixture scene and writes the model file
 * holding its tick and cross frames. DifferenceShapes starts with the background, the two picture
 * fields and the arrow. It then adds, for each of the fifteen differences, a left and a right
 * selection shape with its trigger and a left and a right progress mark, the right copies shifted
 * by kPictureGap. WriteFrameModel writes the frames as squares in the Wavefront OBJ text layout,
 * with a material file that colours the ticks green and the crosses red.
 */
#include "puzzles/DifferenceShapes.h"

#include <cstdio>
#include <fstream>

namespace puzzletest {

// Lays the differences on a grid of 5 columns 80 apart and rows 90 apart going downward. For
// example, k = 7 gives x = −420 + 160 = −260 and z = 150 − 90 = 60.
float DiffX(int k) { return -420.0f + 80.0f * static_cast<float>(k % 5); }
float DiffZ(int k) { return 150.0f - 90.0f * static_cast<float>(k / 5); }

std::vector<SShape> DifferenceShapes() {
  std::vector<SShape> shapes = {
      {L"S_Back_25_MG12", L"", -500, -380, 500, 380, -1, "0.3 0.3 0.3"},
      {L"S_KartinaL", L"T_poleL", -490, -150, -20, 250, 0, "0.5 0.5 0.5"},
      {L"S_KartinaR", L"T_poleR", -490 + kPictureGap, -150, -20 + kPictureGap, 250, 0, "0.5 0.5 0.5"},
      {L"S_Strelochka", L"", -8, -8, 8, 8, 3},
  };
  for (int k = 0; k < 15; ++k) {
    const float x = DiffX(k), z = DiffZ(k);
    // Names are numbered from 1 (k = 0 gives "_01"), and each difference shape is a 30 × 30 square
    // centred on its grid point.
    shapes.push_back({NumberedName(L"S_Sel_L_%.2d", k + 1), NumberedName(L"T_L%.2d", k + 1), x - 15, z - 15, x + 15, z + 15, 1});
    shapes.push_back({NumberedName(L"S_Sel_R_%.2d", k + 1), NumberedName(L"T_R%.2d", k + 1), x - 15 + kPictureGap, z - 15,
                      x + 15 + kPictureGap, z + 15, 1});
    // The progress marks form one row 30 apart at z −350..−330, each 20 wide.
    const float px = -480.0f + 30.0f * static_cast<float>(k);
    shapes.push_back({NumberedName(L"S_ProgL_%.2d", k + 1), L"", px, -350, px + 20, -330, 1});
    shapes.push_back({NumberedName(L"S_ProgR_%.2d", k + 1), L"", px + kPictureGap, -350, px + 20 + kPictureGap, -330, 1});
  }
  return shapes;
}

void WriteFrameModel(const std::filesystem::path& models, const std::string& without) {
  std::ofstream obj(models / "Gal_krest.ZORM");
  obj << "# tick and cross frames\nmtllib Gal_krest.mtl\n";
  int base = 1;
  for (const char* kind : {"galka", "krestik"}) {
    for (int i = 1; i <= 32; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "%s_%.2d", kind, i);
      // A skipped frame writes no vertices, so base stays put and the later faces still point at
      // their own vertices.
      if (without == name) continue;
      // Each frame is a square of half-side r that grows with the index: i = 1 gives 4.25 and i =
      // 32 gives 12.
      const float r = 4.0f + static_cast<float>(i) * 0.25f;
      obj << "o " << name << "\nusemtl " << kind << "\n";
      obj << "v " << -r << " 0 " << -r << "\nv " << r << " 0 " << -r << "\nv " << r << " 0 " << r << "\nv " << -r
          << " 0 " << r << "\n";
      obj << "f " << base << " " << base + 1 << " " << base + 2 << "\nf " << base << " " << base + 2 << " "
          << base + 3 << "\n";
      // Face indices in this format are 1-based and count vertices across the whole file, so each
      // square moves base on by its four vertices.
      base += 4;
    }
  }
  std::ofstream(models / "Gal_krest.mtl") << "newmtl galka\nKd 0 1 0\nnewmtl krestik\nKd 1 0 0\n";
}

}  // namespace puzzletest
