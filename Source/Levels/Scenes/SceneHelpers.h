#pragma once
// Small pieces the scene classes share: the name test of their actions and
// the draw of one of a few paths.
#include <string>

#include "Platform/Strings.h"

namespace scenes {

// Action names reach the scene classes in any letter case.
inline bool IsAction(const std::wstring& name, const wchar_t* expected) { return Platform::EqualsNoCase(name, expected); }

// One of count candidates from the game's random source: the whole part of
// fraction x count, where the largest draw (fraction 1.0) gives the last
// candidate rather than one past it.
int DrawIndex(int count);

// (1 - cos(pi x)) / 2: 0 at 0, 1 at 1, flat at both ends.
float Ease(float x);

}  // namespace scenes
