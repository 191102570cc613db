#pragma once
// The first of the twin part-insertion scenes: parts 1, 2 and 3 fit from
// the start; the third opens two branches.
#include "Levels/Puzzles/PartInsertionLevel.h"

class CLevel_21_MG_08 : public CPartInsertionLevel {
 public:
  explicit CLevel_21_MG_08(const SPuzzleRules& rules);
};
