/*
 * Runs the lamp room's two lessons: the diary hint appears at most once per player record, and the
 * morph hint appears on its action. Each hint box is placed from the table. While the morph step
 * waits, its guard refuses stray clicks. While the diary hint waits, every remaining action is
 * refused.
 */
#include "Levels/Scenes/Level_4.h"

#include "Levels/Scenes/SceneHelpers.h"
#include "PlayerRecord.h"

namespace {
const scenes::SHintPlace kHints[] = {
    {L"HintDnevnik", zormath::Vec3f(-426.0f, 0.0f, -267.0f), 0, 8},
    {L"HintMorph", zormath::Vec3f(390.0f, 0.0f, -190.0f), 2, 8},
};
const scenes::STutorialStep kMorph = {L"HintMorph", L"simple", L"morph", L"B4", L"TMO_B4", L"del_morph_B4"};
}  // namespace

int32_t CLevel_4::OnAction(const std::wstring& name, int mode) {
  if (mode == 1) return 1;
  if (scenes::IsAction(name, L"a_back_start")) return 1;
  if (scenes::IsAction(name, L"a_HintDnevnik")) {
    // The player record's flag makes the diary lesson appear only once, across visits as well.
    if (gCurrentPlayer.mHintDnevnikShown == 0) {
      gCurrentPlayer.mHintDnevnikShown = 1;
      ShowHint(L"HintDnevnik");
    }
    return 1;
  }
  if (scenes::IsAction(name, L"a_HintMorph")) {
    ShowHint(L"HintMorph");
    return 1;
  }
  if (scenes::GuardStep(*this, GetHintKey(), name, kMorph) == scenes::EStep::kRefused) return 0;
  if (scenes::IsAction(name, L"a_end_HintDnevnik")) {
    OnHintClosed(L"HintDnevnik");
    return 1;
  }
  // The diary's lesson waits for the diary, which is no action of the scene.
  if (scenes::HintWaits(*this, GetHintKey(), L"HintDnevnik")) return 0;
  return 1;
}

int32_t CLevel_4::ShowHint(const std::wstring& key) {
  if (!scenes::ShowTutorialHint(GetHintMenu(), key, kHints)) return 0;
  return CBaseLevel::ShowHint(key);
}

void CLevel_4::OnHintClosed(const std::wstring& key) {
  // Closing the morph lesson fires the diary test action before the base close runs.
  if (key == L"HintMorph") DoAction(L"a_test_hint_dnevnik_fake", 0, nullptr, kActionMaskAll);
  CBaseLevel::OnHintClosed(key);
}
