#include "Levels/Puzzles/Level_28_MG_14.h"

#include <iterator>

namespace {

// (part, next, enabled), parts numbered from 0: only 0 fits at the start;
// 0 opens 1; 1 opens 2 and 3; then 3 to 8 one after another.
const SFitRule kFitRules[] = {{0, 1, 1}, {1, 2, 0}, {1, 3, 0}, {2, 2, 0}, {3, 4, 0},
                              {4, 5, 0}, {5, 6, 0}, {6, 7, 0}, {7, 8, 0}, {8, 8, 0}};

}  // namespace

CLevel_28_MG_14::CLevel_28_MG_14(const SPuzzleRules& rules)
    : CPartInsertionLevel(rules, L"K_Sel_09", kFitRules, std::size(kFitRules)) {}
