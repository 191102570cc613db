#pragma once
// The fixture scene of the spot-the-differences puzzle.
#include <filesystem>
#include <vector>

#include "puzzles/PuzzleHarness.h"

namespace puzzletest {

// The left picture's field "T_poleL" (x -490..-20, z -150..250) and the
// right one 507 across, fifteen differences on each ("S_Sel_L_%.2d" with
// trigger "T_L%.2d", 30 x 30, DiffX / DiffZ; the right ones 507 across),
// the progress marks "S_ProgL_%.2d" / "S_ProgR_%.2d", the arrow
// "S_Strelochka", and the keeping entries "S_Back_25_MG12" and "S_KartinaL".
std::vector<SShape> DifferenceShapes();
float DiffX(int k);
float DiffZ(int k);
constexpr float kPictureGap = 507.0f;
// A point on the left picture away from every difference.
constexpr float kBlankX = -450.0f, kBlankZ = 230.0f;

// Writes the tick and cross frames model ("galka_01" .. "galka_32",
// "krestik_01" .. "krestik_32"); the frame named in `without` is left out.
void WriteFrameModel(const std::filesystem::path& models, const std::string& without = std::string());

}  // namespace puzzletest
