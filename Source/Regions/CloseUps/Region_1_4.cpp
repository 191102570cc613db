/*
 * Runs the typewriter close-up. While printing is on, each update picks a random key to press and
 * a hammer to show, and the keyboard is drawn at the right side's entry with the pressed key
 * lowered. It also runs the knife tutorial: hint actions show hints at fixed spots, and
 * GateTutorial refuses actions outside the current lesson. The printing state is a class static
 * shared by every instance, and a_back_start resets it.
 */
#include "Regions/CloseUps/Region_1_4.h"

#include "Engine/rovovoz/BaseGeometryObject.h"
#include "Interface/HintMenu.h"
#include "Levels/Scenes/SceneHelpers.h"
#include "Logic/ActionRunner.h"
#include "Platform/Random.h"
#include "PlayerRecord.h"

CRegion_1_4::SPrinting CRegion_1_4::sPrinting;

namespace {

// From the space bar along the bottom row, up the rows, to the digits.
const wchar_t* const kKeyNames[CRegion_1_4::kKeys] = {
    L"A_klavisha_probel", L"S_staticKlavishi", L"A_klavisha_tochka", L"A_klavisha_zapyataya", L"A_klavisha_M",
    L"A_klavisha_N",      L"A_klavisha_B",     L"A_klavisha_V",      L"A_klavisha_C",         L"A_klavisha_X",
    L"A_klavisha_Z",      L"A_klavisha_L",     L"A_klavisha_K",      L"A_klavisha_J",         L"A_klavisha_H",
    L"A_klavisha_G",      L"A_klavisha_F",     L"A_klavisha_D",      L"A_klavisha_S",         L"A_klavisha_A",
    L"A_klavisha_pusto2", L"A_klavisha_pusto1", L"A_klavisha_P",     L"A_klavisha_O",         L"A_klavisha_I",
    L"A_klavisha_U",      L"A_klavisha_Y",     L"A_klavisha_T",      L"A_klavisha_R",         L"A_klavisha_E",
    L"A_klavisha_W",      L"A_klavisha_Q",     L"A_klavisha_11",     L"A_klavisha_10",        L"A_klavisha_9",
    L"A_klavisha_8",      L"A_klavisha_7",     L"A_klavisha_6",      L"A_klavisha_5",         L"A_klavisha_4",
    L"A_klavisha_3",      L"A_klavisha_2",     L"A_klavisha_1"};

const wchar_t* const kHammerNames[CRegion_1_4::kHammers] = {L"A_molotochek_01", L"A_molotochek_02",
                                                            L"A_molotochek_03"};

constexpr float kHammerUp = 0.02f;   // no hammer shows this long after a key
constexpr float kKeyEvery = 0.08f;   // a new key this often
constexpr float kKeyDepth = 5.0f;    // how far a key goes down

// Where each hint of the close-up points, and its arrow.
struct SHintPlace {
  const wchar_t* name;
  float position[3];
  int arrowA;
  int arrowB;
};
const SHintPlace kHintPlaces[] = {
    {L"HintKrestik", {240.0f, 0.0f, 288.0f}, 2, 0},
    {L"HintNojPanel", {-227.0f, 0.0f, -315.0f}, 0, 8},
    {L"HintNojVerevka", {0.0f, 0.0f, 0.0f}, 2, 0},
};

// The rope's lesson: only the knife on the rope may be clicked, and cutting
// the rope with it closes the lesson.
const scenes::STutorialStep kRopeStep = {L"HintNojVerevka", L"simple", L"push", L"B1Noj", L"TFP_B1Noj",
                                         L"del_push_B1Noj"};

void Draw(rovovoz::CBaseGeometryObject* object) {
  if (object) object->Render();
}

}  // namespace

// Indices out of range give an empty string instead of reading past the table.
const wchar_t* CRegion_1_4::KeyName(int index) { return index >= 0 && index < kKeys ? kKeyNames[index] : L""; }

int32_t CRegion_1_4::OnAction(const std::wstring& name, int mode) {
  if (mode == 1) return 1;
  if (name == L"a_back_start") {
    SetObjectParamA(L"S_klavisha_sprava", 1);
    for (const wchar_t* hammer : kHammerNames) SetObjectParamA(hammer, 1);
    for (int i = 0; i < kKeys; ++i) mKeys[static_cast<size_t>(i)] = FindNeededObject(kKeyNames[i]);
    mDigits = FindNeededObject(L"S_kusokCifri");
    mLeftSide = FindNeededObject(L"S_klavisha_sleva");
    mRightSide = FindNeededObject(L"S_klavisha_sprava");
    sPrinting.printing = 0;
  } else if (name == L"a_b1r4_start_prints") {
    sPrinting.printing = 1;
  } else if (name == L"a_b1r4_stop_prints") {
    sPrinting.printing = 0;
  }

  // The hint actions return at once and skip GateTutorial; every other action falls through to it.
  if (name == L"a_HintKrestik") {
    ShowHint(L"HintKrestik");
    return 1;
  }
  if (name == L"a_HintNojPanel") {
    ShowHint(L"HintNojPanel");
    return 1;
  }
  if (name == L"a_HintNojVerevka") {
    // Moving to the rope lesson closes the panel hint first, and a_rehint_panel_B1Noj goes the
    // other way.
    OnHintClosed(L"HintNojPanel");
    ShowHint(L"HintNojVerevka");
    return 1;
  }
  if (name == L"a_rehint_panel_B1Noj") {
    OnHintClosed(L"HintNojVerevka");
    ShowHint(L"HintNojPanel");
    return 1;
  }
  return GateTutorial(name);
}

int32_t CRegion_1_4::GateTutorial(const std::wstring& name) {
  // Outside hint mode every action passes; during HintKrestik every action is refused; otherwise
  // the action passes unless GuardStep refuses it under the rope step.
  if (!IsHintMode()) return 1;
  if (GetHintKey() == L"HintKrestik") return 0;
  return scenes::GuardStep(*this, GetHintKey(), name, kRopeStep) == scenes::EStep::kRefused ? 0 : 1;
}

int32_t CRegion_1_4::ShowHint(const std::wstring& key) {
  // With tutorial hints off nothing is shown, not even the base hint.
  if (gCurrentPlayer.mTutorialHints == 0) return 0;
  // Keys missing from kHintPlaces skip the menu but still reach the base ShowHint.
  if (GetHintMenu())
    for (const SHintPlace& place : kHintPlaces)
      if (key == place.name) {
        GetHintMenu()->SelectHint(key);
        GetHintMenu()->Show(place.position, 1, 1, 0, 0.0f, 2.0f, place.arrowA, place.arrowB);
        break;
      }
  return CBaseRegion::ShowHint(key);
}

void CRegion_1_4::OnPickItem(const std::wstring& item) {
  if (item == L"B1Noj" && GetHintKey() == L"HintNojVerevka" && GetHintMenu())
    DoAction(L"a_del_Noj", 0, nullptr, kActionMaskAll);
}

void CRegion_1_4::UpdateRegionLogic(float dt, rovovoz::CMouseCursor* cursor) {
  SPrinting& p = sPrinting;
  if (!p.printing) {
    // -1 matches no key and no hammer, so nothing is pressed or shown.
    p.currentKey = -1;
    p.hammer = -1;
  } else {
    p.timer += dt;
    if (p.timer <= kHammerUp) p.hammer = -1;
    if (p.timer >= kKeyEvery) {
      p.timer = 0.0f;
      // 0 to 3; hammer i is drawn only when this equals i + 1, so 0 hides all hammers.
      p.hammer = Platform::Random() % 4;
      // Index 42 comes only from the largest draw; every index is a key.
      int key = 0;
      do {
        // A draw of 16000 gives 20.5, truncated to 20; the loop repeats until the key differs from
        // the previous one.
        key = static_cast<int>(Platform::Random() / 32767.0 * 42.0);
      } while (key == p.previousKey);
      p.previousKey = key;
      p.currentKey = key;
    }
  }
  CBaseRegion::UpdateRegionLogic(dt, cursor);
}

void CRegion_1_4::RenderKeyboard() {
  Draw(mDigits);
  for (int i = 0; i < kKeys; ++i) {
    rovovoz::CBaseGeometryObject* key = mKeys[static_cast<size_t>(i)];
    if (!key) continue;
    const bool pressed = i == sPrinting.currentKey;
    // The key is lowered only for its own draw and raised straight after, so its stored position
    // does not drift.
    if (pressed) key->AddPositionZ3D(-kKeyDepth);
    key->Render();
    if (pressed) key->AddPositionZ3D(kKeyDepth);
  }
  Draw(mLeftSide);
  Draw(mRightSide);
}

void CRegion_1_4::RenderObject(SObjectEntry& entry) {
  if (entry.mModelName == L"S_klavisha_sprava") {
    if (GetCore()) RenderKeyboard();
    return;
  }
  for (int i = 0; i < kHammers; ++i)
    if (entry.mModelName == kHammerNames[i]) {
      // Only the hammer matching sPrinting.hammer is drawn, 1 being A_molotochek_01; -1 and 0 hide
      // all three.
      if (sPrinting.hammer == i + 1) CBaseRegion::RenderObject(entry);
      return;
    }
  CBaseRegion::RenderObject(entry);
}
