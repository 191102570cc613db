#pragma once
// The digit wheels of the combination-lock close-ups: a wheel is a model
// whose texture carries the digits 0 to 9 in a vertical strip, turned one
// digit down or up by a click on one of its two zones, the texture's V
// offset eased to the next tenth over 1/8 s.
#include <string>
#include <vector>

#include "Engine/zormath/Math.h"

namespace rovovoz {
class CBaseGeometryObject;
class CGameCore;
class CMouseCursor;
class CTriangleObject3D;
}  // namespace rovovoz
class CBaseBack;

namespace closeups {

struct SDigitWheel {
  rovovoz::CBaseGeometryObject* mWheel = nullptr;            // borrowed from the scene
  rovovoz::CTriangleObject3D* mZones[2] = {nullptr, nullptr};  // 0 turns down, 1 up
  float mProgress = 0.0f;  // 0 idle, (0, 1) turning
  float mStartScroll = 0.0f;
  float mScroll = 0.0f;
  float mTargetScroll = 0.0f;
  int mDigit = 0;
  int mHovered = 0;
  float mGlow = 0.0f;

  bool IsIdle() const { return mProgress <= 0.0f; }
};

// Every wheel idle at its starting digit, its object and zones looked up by
// name (wheel i: wheelNames[i], zone 0 downNames[i], zone 1 upNames[i]);
// a missing one is logged by the close-up.
void SetUpWheels(std::vector<SDigitWheel>& wheels, const CBaseBack& back, const wchar_t* const* wheelNames,
                 const wchar_t* const* downNames, const wchar_t* const* upNames, int startDigit);

// The wheel and zone under the point (wheel * 2 + zone), first hit of an
// idle wheel in wheel order and zone 0 before zone 1; -1 for none.
int FindWheelZone(const std::vector<SDigitWheel>& wheels, const zormath::Vec3f& point);

// One frame of the lock's input: hover, click, glow. True when a wheel
// started turning this frame.
bool StepWheelInput(std::vector<SDigitWheel>& wheels, rovovoz::CGameCore* core, rovovoz::CMouseCursor* cursor,
                    float dt);

// Every turning wheel moves on; a turn lasts 1/8 s.
void AnimateWheels(std::vector<SDigitWheel>& wheels, float dt);

bool ShowsCode(const std::vector<SDigitWheel>& wheels, const int* code);

// Draws the wheel at alpha with its texture scrolled to the wheel's offset
// (and its glow over it when asked), the texture transform put back after.
void DrawWheel(rovovoz::CGameCore* core, const SDigitWheel& wheel, float alpha, bool withGlow);

// The object at alpha (nothing for a null object).
void DrawAtAlpha(rovovoz::CBaseGeometryObject* object, float alpha);

}  // namespace closeups
