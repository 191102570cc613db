#pragma once
// Small pieces the scene classes share: the name test of their actions,
// the draw of one of a few paths, a mask drawn cropped, and the tutorial
// hints that wait for one click.
#include <cstddef>
#include <string>

#include "Engine/zormath/Math.h"
#include "Platform/Strings.h"

class CBaseBack;
class CHintMenu;
namespace rovovoz {
class CBaseGeometryObject;
}

namespace scenes {

// Action names reach the scene classes in any letter case.
inline bool IsAction(const std::wstring& name, const wchar_t* expected) { return Platform::EqualsNoCase(name, expected); }

// One of count candidates from the game's random source: the whole part of
// fraction x count, where the largest draw (fraction 1.0) gives the last
// candidate rather than one past it.
int DrawIndex(int count);

// A mask is drawn with its texture cropped to its scale; an object that
// cannot crop is drawn whole.
void RenderCropped(rovovoz::CBaseGeometryObject* object);

// Where an object really is: an animation's moved object (or its model)
// rather than the animation's own place.
zormath::Vec3f CarriedPosition(rovovoz::CBaseGeometryObject* object);

// A tutorial hint's place on the scene and the two arrow values of the
// hint window (its horizontal and vertical placing).
struct SHintPlace {
  const wchar_t* name;
  zormath::Vec3f at;
  int hAlign;
  int vAlign;
};

// Puts the named hint in the window at its place when the window holds it
// and the name is one of the places. False, showing nothing, while the
// player has turned tutorial hints off.
bool ShowTutorialHint(CHintMenu* menu, const std::wstring& name, const SHintPlace* places, std::size_t count);
template <std::size_t N>
bool ShowTutorialHint(CHintMenu* menu, const std::wstring& name, const SHintPlace (&places)[N]) {
  return ShowTutorialHint(menu, name, places, N);
}

// One taught step: while its hint waits only the click actions of one zone
// item may run, and one of them closes the hint.
struct STutorialStep {
  const wchar_t* hint;
  const wchar_t* kind;
  const wchar_t* group;
  const wchar_t* item;
  const wchar_t* trigger;
  const wchar_t* closer;
};
enum class EStep { kNotWaiting, kRefused, kAllowed, kClosed };

// Whether the scene's hint is up and is the named one.
bool HintWaits(const CBaseBack& scene, const std::wstring& current, const wchar_t* hint);
// The step's answer to an action while the scene's current hint is current;
// the closer closes the hint (kClosed).
EStep GuardStep(CBaseBack& scene, const std::wstring& current, const std::wstring& name, const STutorialStep& step);

}  // namespace scenes
