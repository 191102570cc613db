/*
 * Runs a carry-and-place flower puzzle. Each update reads the cursor and one button state, and
 * HandleRecord applies them to every row while input is enabled. A flower is picked from its
 * starting spot or from a place, set down on a free place, and the win is checked after every
 * set-down. While carrying, the flower's bottom object follows the cursor 20 units lower in Z.
 * Render draws that object after the region, so it shows over everything else.
 */
#include "Regions/CloseUps/Region_8_2.h"

#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/MouseCursor.h"
#include "Engine/rovovoz/TriangleObject3D.h"
#include "Engine/zuzorev/InputSystem.h"
#include "Interface/InterfaceHelpers.h"
#include "Regions/CloseUps/DigitWheel.h"

namespace {
struct SFlowerRow {
  const wchar_t* top;
  const wchar_t* bottom;
  int expected;
};
// Rose, lotus, tulip, daisy; the last column is the flower each place wants.
constexpr SFlowerRow kRows[] = {
    {L"S_RozaVerh", L"S_RozaNiz", 1},
    {L"S_LotosVerh", L"S_LotosNiz", 3},
    {L"S_TulpanVerh", L"S_TulpanNiz", 0},
    {L"S_RomashkaVerh", L"S_RomashkaNiz", 2},
};
constexpr float kCarryBelow = 20.0f;
}  // namespace

CRegion_8_2::CRegion_8_2() {
  for (int r = 0; r < kFlowers; ++r) {
    mPlaces[static_cast<size_t>(r)].mTopName = kRows[r].top;
    mPlaces[static_cast<size_t>(r)].mBottomName = kRows[r].bottom;
    // Place r counts as right when it holds flower index mExpected[r]; for example, place 0 needs
    // the flower of row 1.
    mExpected[static_cast<size_t>(r)] = kRows[r].expected;
  }
}

int32_t CRegion_8_2::OnAction(const std::wstring& name, int mode) {
  if (mode == 1) return 1;
  if (name == L"a_back_start") {
    for (int r = 0; r < kFlowers; ++r) {
      SFlowerPlace& place = mPlaces[static_cast<size_t>(r)];
      // The place zones are TM_Place1 to TM_Place4. The pick zone is "TM" plus the top name
      // without its first letter, so S_RozaVerh gives TM_RozaVerh.
      place.mPlaceZone = FindNeededTrigger(L"TM_Place" + std::to_wstring(r + 1));
      if (place.mPlaceZone) place.mPlace = place.mPlaceZone->GetPosition3D();
      place.mPickZone = FindNeededTrigger(L"TM" + place.mTopName.substr(1));
      // Each start hides every set-down flower and empties every place. Input then stays off until
      // a_run_flowers.
      ShowObject(place.mBottomName, 0, L"", 0);
      place.mFlower = -1;
    }
    mCarrying = 0;
    mEnabled = 0;
    mCarried = -1;
    mCarriedObject = nullptr;
  } else if (name == L"a_run_flowers") {
    mEnabled = 1;
  }
  return 1;
}

void CRegion_8_2::HandleRecord(int r, rovovoz::CMouseCursor* cursor, const zormath::Vec3f& at, bool pressed) {
  SFlowerPlace& place = mPlaces[static_cast<size_t>(r)];
  if (place.mPickZone && place.mPickZone->PickOrthoPointY(at) && pressed) {
    if (!mCarrying) {
      mCarried = r;
      mCarrying = 1;
      ShowObject(place.mTopName, 0, L"", 0);
      ui::PlaySound(GetCore(), L"Berem_cvetochek");
    } else {
      // Back to where it lay at first, whichever flower was clicked.
      ShowObject(mPlaces[static_cast<size_t>(mCarried)].mTopName, 1, L"", 1);
      mCarried = -1;
      mCarrying = 0;
      ui::PlaySound(GetCore(), L"Kladem_cvetochek");
    }
  }
  if (!place.mPlaceZone || !place.mPlaceZone->PickOrthoPointY(at)) return;
  if (place.mFlower >= 0 && cursor) cursor->SetCursor(3, 0);
  if (!pressed) return;
  // Picking up from a place empties it. Setting down needs a free place, so clicking an occupied
  // place while carrying does nothing here.
  if (!mCarrying && place.mFlower >= 0) {
    mCarried = place.mFlower;
    place.mFlower = -1;
    mCarrying = 1;
    ShowObject(mPlaces[static_cast<size_t>(mCarried)].mBottomName, 0, L"", 0);
    ui::PlaySound(GetCore(), L"Berem_cvetochek");
  } else if (mCarrying && place.mFlower < 0) {
    const std::wstring& bottom = mPlaces[static_cast<size_t>(mCarried)].mBottomName;
    ShowObject(bottom, 1, L"", 1);
    // The flower moves to the place-zone position read at start.
    if (rovovoz::CBaseGeometryObject* object = GetObject(bottom)) object->SetPosition3D(place.mPlace);
    place.mFlower = mCarried;
    mCarried = -1;
    mCarrying = 0;
    ui::PlaySound(GetCore(), L"Kladem_cvetochek");
    // The win is tested only after a set-down; taking a flower away never triggers it.
    TestWin();
  }
}

void CRegion_8_2::TestWin() {
  int right = 0;
  for (int r = 0; r < kFlowers; ++r)
    if (mPlaces[static_cast<size_t>(r)].mFlower == mExpected[static_cast<size_t>(r)]) ++right;
  // All four places must match. A win turns input off, so nothing moves afterwards.
  if (right < kFlowers) return;
  mEnabled = 0;
  DoAction(L"a_win_flowers", 0, nullptr, -1);
}

void CRegion_8_2::UpdateRegionLogic(float dt, rovovoz::CMouseCursor* cursor) {
  const zormath::Vec3f at = cursor ? cursor->GetPosition3D(1) : zormath::Vec3f(0.0f, 0.0f, 0.0f);
  zuzorev::CInputSystem* input = GetCore() ? GetCore()->GetInput() : nullptr;
  // The button state is read once and shared by all four rows.
  const bool pressed = input && input->IsButton(0, 1);
  // mEnabled is checked on each step, so a win in row r keeps the later rows from handling this
  // frame's click.
  for (int r = 0; r < kFlowers && mEnabled; ++r) HandleRecord(r, cursor, at, pressed);
  if (mCarrying && mCarried >= 0) {
    if (cursor) cursor->SetCursor(2, 0);
    // The carried object is looked up by name every frame, not kept from the pick-up.
    mCarriedObject = GetObject(mPlaces[static_cast<size_t>(mCarried)].mBottomName);
    if (mCarriedObject) mCarriedObject->SetPosition3D(zormath::Vec3f(at.x, at.y, at.z - kCarryBelow));
  }
  CBaseRegion::UpdateRegionLogic(dt, cursor);
}

int32_t CRegion_8_2::Render() {
  CBaseRegion::Render();
  if (mCarrying && mCarriedObject) mCarriedObject->Render();
  // Returns 0 whatever the base render returns.
  return 0;
}
