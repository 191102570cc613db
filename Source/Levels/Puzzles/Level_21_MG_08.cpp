#include "Levels/Puzzles/Level_21_MG_08.h"

#include <iterator>

namespace {

// (part, next, enabled), parts numbered from 0: 0, 1 and 2 fit at once;
// 2 opens 3 and 6; 3 opens 4, 4 opens 5, 5 opens 8; 6 opens 7.
const SFitRule kFitRules[] = {{0, 0, 1}, {1, 1, 1}, {2, 3, 1}, {2, 6, 1}, {3, 4, 0},
                              {4, 5, 0}, {5, 8, 0}, {6, 7, 0}, {7, 7, 0}, {8, 8, 0}};

}  // namespace

CLevel_21_MG_08::CLevel_21_MG_08(const SPuzzleRules& rules)
    : CPartInsertionLevel(rules, L"K_B_01", kFitRules, std::size(kFitRules)) {}
