#pragma once
// The fixture scenes of the mirror and the disc rings.
#include <string>
#include <vector>

#include "puzzles/PuzzleHarness.h"

namespace puzzletest {

// The mirror: the reflection "S_Back_Otrajenie" (dark), the frame and the
// candles, and 18 pieces: loose parts "S_PartMirror_%.2d" with triggers
// "TS_PartMirror_%.2d" on the table at the left (MirrorTableX/Z), their
// alpha, frame and dirt objects at their homes in the mirror at the right
// (MirrorHomeX/Z). Objects named in `without` are left out.
std::vector<SShape> MirrorShapes(const std::vector<std::wstring>& without = {});
float MirrorTableX(int piece);
float MirrorTableZ(int piece);
float MirrorHomeX(int piece);
float MirrorHomeZ(int piece);
// Puts "Back_30_MG15.ZORP" (a two-point path per piece) and the sparkle
// effect into the suite's data.
void WriteMirrorSplinesAndEffect();

// The disc rings: both dials and the central ring centred on the origin,
// dial triggers beside it (kRingDialX), the small rings below at
// RingCentreX / kSmallRingZ with their triggers, nine discs on them.
constexpr float kRingDialX = 330.0f;  // dial 0's trigger at +x, dial 1's at -x
constexpr float kSmallRingZ = -220.0f;
float RingCentreX(int ring);
std::vector<SShape> DiscRingShapes(const std::vector<std::wstring>& without = {});

}  // namespace puzzletest
