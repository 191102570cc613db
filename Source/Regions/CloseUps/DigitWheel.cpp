/*
 * Drives the digit wheels that the lock close-ups share. SetUpWheels resets each wheel and binds
 * it to its scene objects. Each frame, StepWheelInput reads hover and clicks and starts turns, and
 * AnimateWheels eases every turn's texture offset. DrawWheel draws a wheel at that offset. A wheel
 * counts as turning while mProgress lies in (0, 1), and FindWheelZone skips turning wheels, so a
 * wheel cannot be clicked again mid-turn. mDigit changes on the click frame, so ShowsCode can
 * report the code before the last turn has finished on screen.
 */
#include "Regions/CloseUps/DigitWheel.h"

#include <algorithm>

#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/MouseCursor.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/rovovoz/TriangleObject3D.h"
#include "Engine/zuzorev/InputSystem.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Levels/BaseBack.h"

namespace closeups {

namespace {
constexpr float kTurnSpeed = 8.0f;  // a turn lasts 1/8 s
constexpr float kGlowSpeed = 7.0f;
constexpr float kDigitStep = 0.1f;  // one digit of the strip
}  // namespace

void SetUpWheels(std::vector<SDigitWheel>& wheels, const CBaseBack& back, const wchar_t* const* wheelNames,
                 const wchar_t* const* downNames, const wchar_t* const* upNames, int startDigit) {
  for (size_t i = 0; i < wheels.size(); ++i) {
    SDigitWheel& w = wheels[i];
    // Clears progress, scroll, hover and glow, so a wheel left mid-turn comes back idle at texture
    // offset 0.
    w = SDigitWheel{};
    w.mDigit = startDigit;
    w.mWheel = back.FindNeededObject(wheelNames[i]);
    w.mZones[0] = back.FindNeededTrigger(downNames[i]);
    w.mZones[1] = back.FindNeededTrigger(upNames[i]);
  }
}

int FindWheelZone(const std::vector<SDigitWheel>& wheels, const zormath::Vec3f& point) {
  for (size_t i = 0; i < wheels.size(); ++i) {
    if (!wheels[i].IsIdle()) continue;
    for (int zone = 0; zone < 2; ++zone) {
      rovovoz::CTriangleObject3D* z = wheels[i].mZones[zone];
      // Packs wheel and zone into one index: wheel 1, zone 1 gives 3, and callers recover them
      // with hit / 2 and hit % 2.
      if (z && z->PickOrthoPointY(point)) return static_cast<int>(i) * 2 + zone;
    }
  }
  return -1;
}

bool StepWheelInput(std::vector<SDigitWheel>& wheels, rovovoz::CGameCore* core, rovovoz::CMouseCursor* cursor,
                    float dt) {
  bool turned = false;
  if (cursor) {
    // Hover is cleared on every wheel each frame, so only the wheel under the cursor keeps it and
    // the others start fading.
    for (SDigitWheel& w : wheels) w.mHovered = 0;
    const zormath::Vec3f at = cursor->GetPosition3D(1);
    const int hit = FindWheelZone(wheels, at);
    if (hit >= 0) {
      wheels[static_cast<size_t>(hit / 2)].mHovered = 1;
      cursor->SetCursor(L"cur_click", 0);
    }
    if (hit >= 0 && core && core->GetInput() && core->GetInput()->IsButton(0, 4)) {
      SDigitWheel& w = wheels[static_cast<size_t>(hit / 2)];
      // A small positive progress marks the wheel as turning, so AnimateWheels moves it and
      // FindWheelZone ignores it; 0 would read as idle.
      w.mProgress = 0.001f;
      w.mStartScroll = w.mScroll;
      if (hit % 2 == 0) {
        // Zone 0 lowers the digit, wrapping 0 to 9, and raises the offset one step: digit 0 at
        // scroll 0 becomes 9 with target 0.1.
        w.mDigit = w.mDigit == 0 ? 9 : w.mDigit - 1;
        w.mTargetScroll = w.mScroll + kDigitStep;
      } else {
        w.mDigit = w.mDigit == 9 ? 0 : w.mDigit + 1;
        w.mTargetScroll = w.mScroll - kDigitStep;
      }
      turned = true;
    }
  }
  // Runs even without a cursor, keeping the last hover state; at dt 0.05 glow moves 0.35 a frame,
  // full in three frames.
  for (SDigitWheel& w : wheels)
    w.mGlow = std::clamp(w.mGlow + (w.mHovered ? 1.0f : -1.0f) * kGlowSpeed * dt, 0.0f, 1.0f);
  return turned;
}

void AnimateWheels(std::vector<SDigitWheel>& wheels, float dt) {
  for (SDigitWheel& w : wheels) {
    // Skips idle wheels, leaving their offset as it is.
    if (w.mProgress <= 0.0f || w.mProgress >= 1.0f) continue;
    w.mProgress += kTurnSpeed * dt;
    // Linear blend from start to target: start 0, target 0.1 and progress 0.5 give 0.05.
    w.mScroll = (1.0f - w.mProgress) * w.mStartScroll + w.mProgress * w.mTargetScroll;
    // On overshoot the wheel snaps to its target and goes idle, so the drawn offset never passes
    // the target.
    if (w.mProgress > 1.0f) {
      w.mProgress = 0.0f;
      w.mScroll = w.mTargetScroll;
    }
  }
}

// code needs at least as many entries as there are wheels; it is compared with the digits set at
// click time, not with the drawn offset.
bool ShowsCode(const std::vector<SDigitWheel>& wheels, const int* code) {
  for (size_t i = 0; i < wheels.size(); ++i)
    if (wheels[i].mDigit != code[i]) return false;
  return true;
}

void DrawAtAlpha(rovovoz::CBaseGeometryObject* object, float alpha) {
  if (!object) return;
  object->SetAlpha(alpha);
  object->Render();
}

void DrawWheel(rovovoz::CGameCore* core, const SDigitWheel& wheel, float alpha, bool withGlow) {
  zuzorev::CRenderSystem* render = core ? core->GetRender() : nullptr;
  if (!wheel.mWheel || !render) return;
  zormath::Mat4f scroll = zormath::Mat4f::Identity();
  // Puts the wheel's offset into the texture matrix's V translation, sliding the digit strip along
  // V.
  scroll(2, 1) = wheel.mScroll;
  render->SetTransform(zuzorev::kTransformTexture0, scroll);
  render->SetTextureStageState(0, zuzorev::kTssTextureTransformFlags, zuzorev::kTextureTransformCount2);
  DrawAtAlpha(wheel.mWheel, alpha);
  if (withGlow)
    if (auto* model = dynamic_cast<rovovoz::CStaticObject3D*>(wheel.mWheel)) model->RenderAsOverlay(wheel.mGlow);
  // Restores identity and turns the texture transform off, so later objects are not drawn with
  // this wheel's scroll.
  render->SetTransform(zuzorev::kTransformTexture0, zormath::Mat4f::Identity());
  render->SetTextureStageState(0, zuzorev::kTssTextureTransformFlags, 0);
}

}  // namespace closeups
