/*
 * Keeps a dialog figure's two brushes in its hands and makes the figure blink at random while it
 * talks. Scene start looks up the hands and brushes and arms the first blink, and the dialog start
 * and stop actions turn talking on and off. Both the level update and the episode update place the
 * brushes, but only the level update counts toward blinks.
 */
#include "Levels/Scenes/Dialog_8.h"

#include "Levels/Scenes/SceneHelpers.h"
#include "Platform/Random.h"

namespace {
// Offsets from each hand's carried position to its brush.
const zormath::Vec3f kLeftBrush(-46.0f, 0.0f, 225.0f);
const zormath::Vec3f kRightBrush(72.0f, 0.0f, 247.0f);

// The pause before a blink: at least the given seconds, up to one more.
float BlinkDelay(float least) { return static_cast<float>(Platform::Random()) / 32767.0f + least; }
}  // namespace

int32_t CDialog_8::OnAction(const std::wstring& name, int mode) {
  if (mode == 1) return 1;
  if (scenes::IsAction(name, L"a_back_start")) {
    mLeftHand = FindNeededObject(L"A_RukaLeft");
    mRightHand = FindNeededObject(L"A_RukaRight");
    mLeftBrush = FindNeededObject(L"O_KistLeft_01");
    mRightBrush = FindNeededObject(L"O_KistRight_01");
    mBlinkTimer = 0.0f;
    mBlinkDelay = BlinkDelay(1.0f);
    mTalking = 0;
  } else if (scenes::IsAction(name, L"a_start_dialog")) {
    mTalking = 1;
  } else if (scenes::IsAction(name, L"a_stop_dialog")) {
    mTalking = 0;
  }
  return 1;
}

// Each brush is set to its hand's carried position plus its offset; nothing moves while
// HasFigure() is false.
void CDialog_8::PlaceBrushes() {
  if (!HasFigure()) return;
  mLeftBrush->SetPosition3D(scenes::CarriedPosition(mLeftHand) + kLeftBrush);
  mRightBrush->SetPosition3D(scenes::CarriedPosition(mRightHand) + kRightBrush);
}

void CDialog_8::UpdateLevel(float dt, rovovoz::CMouseCursor* cursor) {
  PlaceBrushes();
  if (mTalking && HasFigure()) {
    mBlinkTimer += dt;
    // The first blink waits at least 1 s, and each later one at least 2 s.
    if (mBlinkTimer > mBlinkDelay) {
      DoAction(L"a_eyes_blink", 0, nullptr, kActionMaskAll);
      mBlinkTimer = 0.0f;
      mBlinkDelay = BlinkDelay(2.0f);
    }
  }
  CBaseLevel::UpdateLevel(dt, cursor);
}

int32_t CDialog_8::UpdateFromEpisode(float dt, rovovoz::CMouseCursor* cursor) {
  PlaceBrushes();
  CBaseLevel::UpdateFromEpisode(dt, cursor);
  // Returns 0 whatever the base level's update returns.
  return 0;
}
