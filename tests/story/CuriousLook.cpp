/*
 * Captures the game at one turn so that a click can be judged by comparing two captures.
 * LookAtClick copies the turn's scene, close-up, items and found count. It then lists each entry
 * that has an object, from the level and then from its open close-up, together with whether it is
 * drawn. It also reads the hidden-object counter, the line on the screen and the left button.
 * ShownOrHidden pairs two such lists by position, so it only compares looks taken in the same
 * room.
 */
#include "CuriousLook.h"

#include "Engine/rovovoz/DialogManager.h"
#include "Engine/rovovoz/GUIBaseObject.h"
#include "Engine/rovovoz/GUIForm.h"
#include "Engine/rovovoz/GameCore.h"
#include "Engine/zuzorev/InputSystem.h"
#include "GameApp.h"
#include "Interface/GamePanel.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/LogicLists.h"
#include "Platform/Strings.h"
#include "Regions/BaseRegion.h"

namespace storytest {

// The "Text" child of the dialog now playing; "" when none plays or the form has no such child.
std::wstring LineOnScreen() {
  if (gDialogManager && gDialogManager->IsPlaying())
    if (const rovovoz::CGUIForm* form = gDialogManager->GetDialog(gDialogManager->GetCurrentName()))
      if (const rovovoz::CGUIBaseObject* text = form->GetChild(L"Text")) return text->GetText();
  return L"";
}

SClickLook LookAtClick(const STurn& turn) {
  SClickLook look;
  look.scene = turn.scene;
  look.region = turn.region;
  look.items = turn.items;
  look.listFound = turn.hogFound.size();
  CBaseEpisod* episod = gLogic ? gLogic->GetEpisod() : nullptr;
  auto* level = episod ? dynamic_cast<CBaseLevel*>(episod->GetCurrentScene()) : nullptr;
  for (const CBaseBack* back : {static_cast<const CBaseBack*>(level),
                                static_cast<const CBaseBack*>(level ? level->GetOpenRegion() : nullptr)}) {
    if (!back) continue;
    for (int i = 0; i < back->GetEntryCount(); ++i) {
      const SObjectEntry& entry = back->GetEntry(i);
      if (!entry.mObject) continue;
      // An entry without a model name is known by its trigger name.
      look.shown.emplace_back(entry.mModelName.empty() ? entry.mTriggerName : entry.mModelName, entry.mActive != 0);
    }
  }
  // The counter is read only in the hidden-object mode; otherwise it stays "".
  if (gGamePanel && gGamePanel->GetPanelMode() == CGamePanel::kModeHog)
    if (const rovovoz::CGUIBaseObject* left = gGamePanel->GetChild(L"LOstalos")) look.leftToFind = left->GetText();
  look.line = LineOnScreen();
  if (gGameApp && gGameApp->GetCore() && gGameApp->GetCore()->GetInput())
    look.pressed = gGameApp->GetCore()->GetInput()->IsButton(0, zuzorev::kInputDown);
  return look;
}

std::vector<std::string> ShownOrHidden(const SClickLook& before, const SClickLook& after) {
  std::vector<std::string> changes;
  // The lists are matched by index, so a different room or entry count gives no changes at all.
  if (after.scene != before.scene || after.region != before.region || after.shown.size() != before.shown.size())
    return changes;
  for (size_t i = 0; i < before.shown.size(); ++i) {
    if (before.shown[i].second == after.shown[i].second) continue;
    // An entry drawn before and not after gives "S_Hog_09 vanished".
    changes.push_back(Platform::WideToUtf8(before.shown[i].first) +
                      (before.shown[i].second ? " vanished" : " showed up"));
  }
  return changes;
}

}  // namespace storytest
