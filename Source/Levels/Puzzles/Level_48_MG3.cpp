/*
 * Runs a symbol puzzle with four columns. Each column has a wheel place and an inner place.
 * mWheelSlots[i] and mInnerSlots[i] hold the symbol standing at each place, and the puzzle is
 * solved when wheel place i holds symbol i and inner place i holds symbol i plus kColumns. A click
 * on a column's trigger swaps its two symbols, and the two push buttons turn the wheel symbols a
 * quarter turn. mState picks the step that runs each frame. Every finished move fires an action
 * for each symbol that landed home and then runs CheckWin. The buttons are built in LoadBack, and
 * the places are read in OnBackStart.
 */
#include "Levels/Puzzles/Level_48_MG3.h"

#include <cmath>
#include <cwchar>

#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/MouseCursor.h"
#include "Engine/rovovoz/TriangleObject3D.h"
#include "Engine/zormath/Pi.h"
#include "Engine/zuzorev/InputSystem.h"
#include "Levels/ObjectEntry.h"

namespace {

constexpr const wchar_t* kDrawEntry = L"S_KnopkaR";
constexpr const wchar_t* kSwapSound = L"48_Dva_simvola_menyayutsya_mestami";
constexpr const wchar_t* kTurnSound = L"48_Povorot_chetyreh_simvolov";
using zormath::kHalfPi;

// "S_Simvol%i_0%i": the symbol's number twice.
std::wstring SymbolName(int number) {
  wchar_t name[32];
  // The number is printed twice. For 3 this gives "S_Simvol3_03".
  std::swprintf(name, 32, L"S_Simvol%i_0%i", number, number);
  return name;
}

bool IsPicked(rovovoz::CTriangleObject3D* trigger, rovovoz::CMouseCursor* cursor) {
  // False when either the trigger or the cursor is missing.
  return trigger && cursor && trigger->PickOrthoPointY(cursor->GetPosition3D(1)) != 0;
}

}  // namespace

// ---- the push button ----------------------------------------------------------

void SPushButton::Update(float dt, rovovoz::CMouseCursor* cursor) {
  // The press event lasts only one frame unless TakePressed reads it first.
  pressedEvent = 0;
  hovered = 0;
  if (IsPicked(trigger, cursor)) {
    hovered = 1;
    if (state == 0) cursor->SetCursor(2, 0);
    zuzorev::CInputSystem* input = core ? core->GetInput() : nullptr;
    // A press counts only from the up state. The button then shows pushed for kPushTime before it
    // accepts another.
    if (input && state == 0 && input->IsButton(0, 1)) {
      pressedEvent = 1;
      state = 1;
    }
  }
  if (state == 1) {
    pushTimer += dt;
    if (pushTimer > kPushTime) {
      state = 0;
      pushTimer = 0.0f;
    }
  }
}

bool SPushButton::TakePressed() {
  // Reads the press and clears it, so each press is taken once.
  const bool pressed = pressedEvent != 0;
  pressedEvent = 0;
  return pressed;
}

void SPushButton::Render() {
  rovovoz::CBaseGeometryObject* shown = state == 1 ? pushed : up;
  if (shown) shown->Render();
}

// ---- the puzzle ---------------------------------------------------------------

const int CLevel_48_MG3::kStartInner[kColumns] = {6, 7, 3, 2};
// Both start tables hold symbol indices per column; for example, wheel place 0 starts with symbol
// 5.
const int CLevel_48_MG3::kStartWheel[kColumns] = {5, 4, 0, 1};

CLevel_48_MG3::CLevel_48_MG3(const SPuzzleRules& rules) : CPuzzleLevel(rules) {
  // Symbol numbers count from 1, to match the scene names.
  for (int k = 0; k < kSymbols; ++k) mSymbols[k].number = k + 1;
  // Until the symbols are found, the wheel's places are the ellipse's.
  for (int slot = 0; slot < kColumns; ++slot) {
    const float a = static_cast<float>(slot + 1) * kHalfPi;
    const float centre = slot == 3 ? kSlot3CentreZ : kCentreZ;
    // Slot s sits at angle (s+1)·pi/2. Slot 0 is at pi/2, giving (0, centre − kRadiusZ), and slot
    // 3 at a full turn, giving (kRadiusX, its own centre).
    mWheelPlaces[slot] = zormath::Vec3f(kRadiusX * std::cos(a), 0.0f, centre - kRadiusZ * std::sin(a));
  }
}

CLevel_48_MG3::~CLevel_48_MG3() {
  mRightButton.reset();
  mLeftButton.reset();
}

std::unique_ptr<SPushButton> CLevel_48_MG3::MakeButton(const wchar_t* up, const wchar_t* pushed,
                                                       const wchar_t* trigger) const {
  auto button = std::make_unique<SPushButton>();
  button->core = GetCore();
  button->up = FindPiece(up);
  button->pushed = FindPiece(pushed);
  button->trigger = FindTrigger(trigger);
  return button;
}

int32_t CLevel_48_MG3::LoadBack(CBaseEpisod* episod, CBaseBack* owner) {
  mRightButton = MakeButton(L"S_KnopkaR", L"S_KnopkaPushR", L"T_KnopkaR");
  mLeftButton = MakeButton(L"S_KnopkaL", L"S_KnopkaPushL", L"T_KnopkaL");
  // The buttons are made before the base load, and the base here is the puzzle level itself.
  return CPuzzleLevel::LoadBack(episod, owner);
}

void CLevel_48_MG3::OnBackStart() {
  SetObjectParamA(kDrawEntry, 1);
  for (int i = 0; i < kColumns; ++i) {
    // Every entry restores the scrambled start layout.
    mInnerSlots[i] = kStartInner[i];
    mWheelSlots[i] = kStartWheel[i];
  }
  for (int k = 0; k < kSymbols; ++k) {
    SSymbol& symbol = mSymbols[k];
    if (!symbol.object) symbol.object = FindPiece(SymbolName(symbol.number));
    if (!symbol.object) continue;
    // The places are where the symbols stand in the scene file, the solved
    // layout; once the symbols have been moved they no longer show them.
    if (!mPlacesRead[k]) {
      (k < kColumns ? mWheelPlaces[k] : mInnerPlaces[k - kColumns]) = symbol.object->GetPosition3D();
      mPlacesRead[k] = true;
    }
    // Restores full alpha in case an earlier skip fade left the symbols faded.
    symbol.object->SetAlpha(1.0f);
  }
  for (int i = 0; i < kColumns; ++i) mExchangeTriggers[i] = FindTrigger(PieceName(L"T_Change%i", i + 1));
  mTimer = 0.0f;
  mState = kIdle;
  mExchangeColumn = -1;
  // Moves every symbol to the place its slot says.
  PlaceSymbols();
}

void CLevel_48_MG3::OnSkip() {
  // The skip ends the puzzle at once (the shared protocol) and the solved
  // layout fades in; a solved puzzle stays as it is.
  StartFadeIn();
}

void CLevel_48_MG3::UpdateFadeIn(float dt, rovovoz::CMouseCursor* cursor) {
  // The symbols are kept at the solved layout on every step of the base fade-in.
  PlaceSymbols();
  CPuzzleLevel::UpdateFadeIn(dt, cursor);
}

void CLevel_48_MG3::UpdateEveryFrame(float dt, rovovoz::CMouseCursor*) {
  // The skip's fade-in runs whether or not the puzzle had been started.
  if (mState == kFadingIn) FadeInStep(dt);
}

void CLevel_48_MG3::UpdatePuzzle(float dt, rovovoz::CMouseCursor* cursor) {
  for (int i = 0; i < kColumns && cursor; ++i) {
    // Swaps can start only while idle.
    if (mState != kIdle || !IsUnderCursor(mExchangeTriggers[i], cursor)) continue;
    cursor->SetCursor(2, 0);
    if (IsButton(0, 1)) {
      mState = kSwapping;
      mExchangeColumn = i;
      PlaySound(kSwapSound);
    }
  }
  // Both buttons update in every state, so their push animation finishes. A press is taken only
  // when idle, and if both are pressed together the right button wins.
  if (mLeftButton && mRightButton) {
    mLeftButton->Update(dt, cursor);
    mRightButton->Update(dt, cursor);
    if (mState == kIdle) {
      const bool left = mLeftButton->TakePressed();
      const bool right = mRightButton->TakePressed();
      if (left || right) {
        mState = right ? kTurningRight : kTurningLeft;
        PlaySound(kTurnSound);
      }
    }
  }
  switch (mState) {
    case kSwapping:
      SwapStep(dt);
      break;
    case kTurningRight:
      TurnStep(dt, true);
      break;
    case kTurningLeft:
      TurnStep(dt, false);
      break;
    default:
      break;
  }
}

void CLevel_48_MG3::SwapStep(float dt) {
  const int i = mExchangeColumn;
  if (i < 0 || i >= kColumns) {
    mState = kIdle;
    return;
  }
  mTimer += dt;
  const zormath::Vec3f& wheel = mWheelPlaces[i];
  const zormath::Vec3f& inner = mInnerPlaces[i];
  if (mTimer < kMoveTime) {
    const float t = mTimer;
    // The two symbols slide linearly between the column's wheel place and inner place.
    Place(mWheelSlots[i], wheel * (1.0f - t) + inner * t);
    Place(mInnerSlots[i], inner * (1.0f - t) + wheel * t);
    return;
  }
  std::swap(mWheelSlots[i], mInnerSlots[i]);
  // The last step of the flight stops short of the places: both land.
  Place(mWheelSlots[i], wheel);
  Place(mInnerSlots[i], inner);
  // A part action fires, numbered from 1, for each symbol that lands on its own place. Wheel
  // places are 1 to 4; inner places follow.
  if (mWheelSlots[i] == i) PartChanged(i + 1);
  if (mInnerSlots[i] == i + kColumns) PartChanged(i + kColumns + 1);
  mTimer = 0.0f;
  mState = kIdle;
  mExchangeColumn = -1;
  CheckWin();
}

void CLevel_48_MG3::TurnStep(float dt, bool right) {
  mTimer += dt;
  if (mTimer < kMoveTime) {
    const float t = mTimer;
    for (int slot = 0; slot < kColumns; ++slot) {
      // Slot s starts at the angle of the place after it: slot 3 at 0, slot
      // 0 at pi/2 ...; the left turn runs from a full turn down.
      const float from = right ? static_cast<float>((slot + 1) % kColumns) * kHalfPi
                               : static_cast<float>(slot + 1) * kHalfPi;
      const float a = right ? from + t * kHalfPi : from - t * kHalfPi;
      const float centre = slot == 3 ? kSlot3CentreZ : kCentreZ;
      Place(mWheelSlots[slot], zormath::Vec3f(kRadiusX * std::cos(a), 0.0f, centre - kRadiusZ * std::sin(a)));
    }
    return;
  }
  // The old layout is copied first, because rotating in place would overwrite entries that are
  // still needed.
  const int32_t old[kColumns] = {mWheelSlots[0], mWheelSlots[1], mWheelSlots[2], mWheelSlots[3]};
  for (int slot = 0; slot < kColumns; ++slot)
    mWheelSlots[slot] = right ? old[(slot + kColumns - 1) % kColumns] : old[(slot + 1) % kColumns];
  for (int slot = 0; slot < kColumns; ++slot)
    if (mWheelSlots[slot] == slot) PartChanged(slot + 1);
  for (int slot = 0; slot < kColumns; ++slot) Place(mWheelSlots[slot], mWheelPlaces[slot]);
  mTimer = 0.0f;
  mState = kIdle;
  CheckWin();
}

void CLevel_48_MG3::StartFadeIn() {
  for (int i = 0; i < kColumns; ++i) {
    // Sets the solved layout at once, with every symbol invisible.
    mWheelSlots[i] = i;
    mInnerSlots[i] = i + kColumns;
  }
  for (int k = 0; k < kSymbols; ++k)
    if (mSymbols[k].object) mSymbols[k].object->SetAlpha(0.0f);
  PlaceSymbols();
  // A move under way is dropped: the fade starts from nothing.
  mTimer = 0.0f;
  mExchangeColumn = -1;
  mState = kFadingIn;
}

void CLevel_48_MG3::FadeInStep(float dt) {
  mTimer += dt;
  const bool done = mTimer > kMoveTime;
  for (int k = 0; k < kSymbols; ++k)
    if (mSymbols[k].object) mSymbols[k].object->SetAlpha(done ? 1.0f : mTimer);
  if (!done) return;
  StopRunning();
  mTimer = 0.0f;
  mState = kIdle;
}

void CLevel_48_MG3::CheckWin() {
  for (int i = 0; i < kColumns; ++i)
    if (mWheelSlots[i] != i || mInnerSlots[i] != i + kColumns) return;
  Win();
  StopRunning();
}

void CLevel_48_MG3::PlaceSymbols() {
  for (int i = 0; i < kColumns; ++i) {
    Place(mWheelSlots[i], mWheelPlaces[i]);
    Place(mInnerSlots[i], mInnerPlaces[i]);
  }
}

void CLevel_48_MG3::Place(int symbol, const zormath::Vec3f& at) {
  // Out-of-range indices and symbols without an object are ignored.
  if (symbol < 0 || symbol >= kSymbols) return;
  if (rovovoz::CBaseGeometryObject* object = mSymbols[symbol].object) object->SetPosition3D(at);
}

void CLevel_48_MG3::PartChanged(int place) { RunPuzzleAction(PieceName(L"a_part_chage_B48MG3_0%i", place)); }

bool CLevel_48_MG3::DrawsEntry(const SObjectEntry& entry) const { return entry.mModelName == kDrawEntry; }

void CLevel_48_MG3::DrawPuzzle(SObjectEntry&) {
  // Only the two buttons are drawn here.
  if (!mLeftButton || !mRightButton) return;
  mLeftButton->Render();
  mRightButton->Render();
}
