/*
 * Runs the guided scene's tutorial hints, a sliding mask and two items that fade with the sofa.
 * OnAction shows hints for the script's actions and passes the other actions through Gate. While a
 * hint is shown, Gate refuses everything for script-closed hints and otherwise checks the three
 * step lessons with scenes::GuardStep. UpdateLevel advances the mask's slide and closes the
 * red-cover hint on a click after its guard second. RenderObject draws the shifted mask together
 * with the picture it hides.
 */
#include "Levels/Scenes/Back_5_Hog.h"

#include "Engine/rovovoz/GameCore.h"
#include "Engine/zuzorev/InputSystem.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Game.h"
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Levels/Scenes/SceneHelpers.h"

namespace {
// The place each hint key is shown at. When scenes::ShowTutorialHint refuses a key, ShowHint
// returns 0 and the base level never shows it.
const scenes::SHintPlace kHints[] = {
    {L"HintHogSpisok", zormath::Vec3f(-291.0f, 0.0f, 353.0f), 0, 0},
    {L"HintRed", zormath::Vec3f(-37.0f, 0.0f, -356.0f), 2, 8},
    {L"HintKarandash", zormath::Vec3f(48.0f, 0.0f, -144.0f), 2, 8},
    {L"HintKontk", zormath::Vec3f(60.0f, 0.0f, 256.0f), 0, 0},
    {L"HintHintHOG", zormath::Vec3f(473.0f, 0.0f, -295.0f), 2, 8},
};
// The three lessons Gate checks, in this order.
const scenes::STutorialStep kList = {L"HintHogSpisok", L"complex", L"hog", L"Kniga", L"THK_Kniga_01",
                                     L"del_THK_Kniga_01"};
const scenes::STutorialStep kFindPencil = {L"HintKarandash", L"simple", L"sfind", L"H5Karandash",
                                           L"TSF_H5Karandash", L"del_sfind_H5Karandash"};
const scenes::STutorialStep kUsePencil = {L"HintKontk", L"simple", L"spush", L"H5Karandash", L"TSP_H5Karandash",
                                          L"del_spush_H5Karandash"};

// The lessons that wait for something no action of the scene reports.
const wchar_t* const kClosedOnlyByScript[] = {L"HintRed", L"HintHintHOG"};

// The sofa's red cover is not clicked through during its hint's first second.
constexpr float kRedGuard = 1.0f;
// The slide stops after 10 s, at which point the mask has moved about 10 × 55 = 550 units down.
constexpr float kSlideTime = 10.0f;
constexpr float kSlideSpeed = 55.0f;  // units a second the mask slides down

const wchar_t* const kSofa = L"S_DivanZakr";
const wchar_t* const kWithSofa[] = {L"HK_Lampochka_08", L"HK_Kniga_07"};
const wchar_t* const kMask = L"S_AlfaKonek";
const wchar_t* const kMasked = L"HK_Kniga_06";
}  // namespace

// Mode 1 is accepted without doing anything. Scene start returns before Gate, so it is never
// refused.
int32_t CBack_5_Hog::OnAction(const std::wstring& name, int mode) {
  if (mode == 1) return 1;
  if (scenes::IsAction(name, L"a_back_start")) {
    for (const wchar_t* own : {kSofa, kWithSofa[0], kWithSofa[1], kMasked, kMask}) SetObjectParamA(own, 1);
    mSlideTimer = 0.0f;
    mSliding = 0;
    return 1;
  }
  // Each stroke restarts the slide from offset 0.
  if (scenes::IsAction(name, L"a_on_karandash")) {
    mSliding = 1;
    mSlideTimer = 0.0f;
  } else if (scenes::IsAction(name, L"a_HintHogSpisok")) {
    ShowHint(L"HintHogSpisok");
  } else if (scenes::IsAction(name, L"a_HintRed")) {
    ShowHint(L"HintRed");
    mHintTimer = 0.0f;
  } else if (scenes::IsAction(name, L"a_HintKarandash")) {
    ShowHint(L"HintKarandash");
  } else if (scenes::IsAction(name, L"a_rehint_panel_H1Spichki")) {
    ShowHint(L"HintKarandash");
    return 1;
  } else if (scenes::IsAction(name, L"a_HintHintHOG")) {
    ShowHint(L"HintHintHOG");
    if (gGamePanel) gGamePanel->MakeHogHintReady();
    return 1;
  } else if (scenes::IsAction(name, L"a_end_HintHintHOG")) {
    OnHintClosed(L"HintHintHOG");
  }
  return Gate(name);
}

// With no hint shown, every action passes. While a script-closed hint is shown, every action that
// reaches Gate is refused. Otherwise the first lesson that refuses or closes decides the result.
int32_t CBack_5_Hog::Gate(const std::wstring& name) {
  if (!IsHintMode()) return 1;
  for (const wchar_t* hint : kClosedOnlyByScript)
    if (GetHintKey() == hint) return 0;
  for (const scenes::STutorialStep* step : {&kList, &kFindPencil, &kUsePencil}) {
    switch (scenes::GuardStep(*this, GetHintKey(), name, *step)) {
      case scenes::EStep::kRefused: return 0;
      case scenes::EStep::kClosed:
        // Closing the pencil-finding lesson opens the pencil-using one.
        if (step == &kFindPencil) ShowHint(L"HintKontk");
        return 1;
      default: break;
    }
  }
  return 1;
}

int32_t CBack_5_Hog::ShowHint(const std::wstring& key) {
  if (!scenes::ShowTutorialHint(GetHintMenu(), key, kHints)) return 0;
  return CBaseLevel::ShowHint(key);
}

// Runs the scene's end action for the red-cover hint before the base level closes it.
void CBack_5_Hog::OnHintClosed(const std::wstring& key) {
  if (key == L"HintRed") DoAction(L"a_end_HintRed", 0, nullptr, kActionMaskAll);
  CBaseLevel::OnHintClosed(key);
}

// The pencil's delete action runs only while the pencil-using lesson is shown and a hint menu
// exists, and before the base level handles the pick.
void CBack_5_Hog::OnPickItem(const std::wstring& item) {
  if (item == L"H5Karandash" && GetHintKey() == L"HintKontk" && GetHintMenu())
    DoAction(L"a_del_H5Karandash", 0, nullptr, kActionMaskAll);
  CBaseLevel::OnPickItem(item);
}

void CBack_5_Hog::UpdateLevel(float dt, rovovoz::CMouseCursor* cursor) {
  if (mSliding) {
    mSlideTimer += dt;
    // The timer is not clamped, so it can end slightly past 10 s (for example 10.016, giving about
    // 550.9 units), and the mask stays where it stopped.
    if (mSlideTimer >= kSlideTime) mSliding = 0;
  }
  if (scenes::HintWaits(*this, GetHintKey(), L"HintRed")) {
    mHintTimer += dt;
    // mHintTimer restarts when the red-cover hint is shown, so a button-0 press counts only after
    // more than one second of it.
    if (mHintTimer > kRedGuard && gInputSystem && gInputSystem->IsButton(0, zuzorev::kInputDown)) {
      DoAction(L"a_zakrit_divan2", 0, nullptr, kActionMaskAll);
      OnHintClosed(L"HintRed");
    }
  }
  CBaseLevel::UpdateLevel(dt, cursor);
}

void CBack_5_Hog::RenderObject(SObjectEntry& entry) {
  // The mask is skipped in its own turn and drawn only when the masked picture's entry comes up.
  if (entry.mModelName == kMask) return;  // drawn over the picture it hides
  if (entry.mModelName == kMasked) {
    zuzorev::CRenderSystem* render = GetCore() ? GetCore()->GetRender() : nullptr;
    if (render) render->SetZEnable(1);
    if (rovovoz::CBaseGeometryObject* mask = GetObject(kMask)) {
      const zormath::Vec3f at = mask->GetPosition3D();
      // Moves the mask down by 55 × timer for this one draw, then restores its stored position so
      // the offset never builds up.
      mask->SetPosition3D(at + zormath::Vec3f(0.0f, -kSlideSpeed * mSlideTimer, 0.0f));
      scenes::RenderCropped(mask);
      mask->SetPosition3D(at);
    }
    if (entry.mObject) entry.mObject->Render();
    if (render) render->SetZEnable(0);
    return;
  }
  if (entry.mObject) {
    // The sofa's alpha is read when its entry is drawn and copied onto both items, as with the
    // pillow scene.
    if (entry.mModelName == kSofa) mSofaAlpha = entry.mObject->GetAlpha();
    for (const wchar_t* item : kWithSofa)
      if (entry.mModelName == item) entry.mObject->SetAlpha(mSofaAlpha);
  }
  CBaseLevel::RenderObject(entry);
}
