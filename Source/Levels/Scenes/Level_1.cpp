#include "Levels/Scenes/Level_1.h"

#include "Interface/GamePanel.h"
#include "Interface/SelectDifficulty.h"
#include "Levels/Scenes/SceneHelpers.h"
#include "PlayerRecord.h"

namespace {
// The first lesson comes when the timer first lies in this window.
constexpr float kAskFrom = 3.0f;
constexpr float kAskUntil = 5.0f;
constexpr float kAsked = 10.0f;

// Where each lesson's box stands and its arrow's side (the hall's things
// are laid out around these places).
const scenes::SHintPlace kHints[] = {
    {L"HintPosilka", zormath::Vec3f(30.0f, 0.0f, 20.0f), 0, 8},
    {L"HintFindNoj", zormath::Vec3f(-410.0f, 0.0f, -130.0f), 0, 8},
    {L"HintPosilka2", zormath::Vec3f(30.0f, 0.0f, 20.0f), 0, 8},
    {L"HintHint", zormath::Vec3f(478.0f, 0.0f, -307.0f), 2, 8},
};

const scenes::STutorialStep kSteps[] = {
    {L"HintPosilka", L"simple", L"region", L"B1R4", L"TR_B1R4", L"mc_region_B1R4"},
    {L"HintPosilka2", L"simple", L"region", L"B1R4", L"TR_B1R4", L"mc_region_B1R4"},
    {L"HintFindNoj", L"simple", L"find", L"B1Noj", L"TF_B1Noj", L"del_find_B1Noj"},
};
}  // namespace

int32_t CLevel_1::OnAction(const std::wstring& name, int mode) {
  if (mode == 1) return 1;
  if (scenes::IsAction(name, L"a_back_start")) {
    mTimer = 0.0f;
    mLessonOwed = false;
    return 1;
  }
  for (const scenes::SHintPlace& hint : kHints) {
    if (!scenes::IsAction(name, (std::wstring(L"a_") + hint.name).c_str())) continue;
    ShowHint(hint.name);
    // The hint button's lesson: the button is charged at once.
    if (std::wstring(hint.name) == L"HintHint" && gGamePanel) gGamePanel->MakeHintReady();
    return 1;
  }
  if (scenes::IsAction(name, L"a_end_HintHint")) {
    OnHintClosed(L"HintHint");
    return 1;
  }
  // The hint button's lesson waits for the button, which is no action of the scene.
  if (scenes::HintWaits(*this, GetHintKey(), L"HintHint")) return 0;
  for (const scenes::STutorialStep& step : kSteps)
    if (scenes::GuardStep(*this, GetHintKey(), name, step) == scenes::EStep::kRefused) return 0;
  return 1;
}

int32_t CLevel_1::ShowHint(const std::wstring& key) {
  if (!scenes::ShowTutorialHint(GetHintMenu(), key, kHints)) return 0;
  return CBaseLevel::ShowHint(key);
}

void CLevel_1::UpdateLevel(float dt, rovovoz::CMouseCursor* cursor) {
  mTimer += dt;
  if (mTimer > kAskFrom && mTimer < kAskUntil) {
    mTimer = kAsked;
    mLessonOwed = true;
    if (gCurrentPlayer.mDifficulty == 0 && gSelectDifficultyMenu) gSelectDifficultyMenu->Open();
  }
  if (mTimer > kAsked) mTimer = kAsked;
  // The lesson comes once the difficulty box has gone (its choice also
  // says whether lessons are shown at all).
  if (mLessonOwed && !(gSelectDifficultyMenu && gSelectDifficultyMenu->GetVisible())) {
    mLessonOwed = false;
    DoAction(L"a_test_HintPosilka", 0, nullptr, kActionMaskAll);
  }
  CBaseLevel::UpdateLevel(dt, cursor);
}
