#pragma once
// The second of the twin part-insertion scenes: one part at a time, with a
// single fork after the second part.
#include "Levels/Puzzles/PartInsertionLevel.h"

class CLevel_28_MG_14 : public CPartInsertionLevel {
 public:
  explicit CLevel_28_MG_14(const SPuzzleRules& rules);
};
