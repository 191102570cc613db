/*
 * Asks before a player is deleted. OK deletes the player named in the "Name" widget and, when that
 * is the current player, empties the current record and refreshes the greeting. Both OK and Cancel
 * close the box and ask for the user menu state. OnCancel is also handed to CProfileBox.
 */
#include "Interface/UserDeleteMenu.h"

#include "GameState.h"
#include "Interface/InterfaceHelpers.h"
#include "PlayerList.h"
#include "PlayerRecord.h"

namespace {
void OnCancel() {
  if (gUserDeleteMenu) gUserDeleteMenu->Close();
  gPendingGameState = kStateUserMenu;
}

void OnOk() {
  if (!gUserDeleteMenu) return;
  const std::wstring name = gUserDeleteMenu->GetPlayerName();
  // An empty name deletes nothing and cannot match the current player.
  if (gPlayerList && !name.empty()) gPlayerList->DeletePlayer(name);
  if (!name.empty() && ui::SameName(name, gCurrentPlayer.mName)) {
    gCurrentPlayer.mName.clear();
    gCurrentPlayer.Clear();
    RefreshGreeting();
  }
  gUserDeleteMenu->Close();
  gPendingGameState = kStateUserMenu;
}
}  // namespace

CUserDeleteMenu::CUserDeleteMenu(rovovoz::CGameCore* core, rovovoz::CGUIBaseObject* parent)
    : CProfileBox(core, parent, OnCancel) {
  AddCommand(L"UserDBCOk", OnOk);
  AddCommand(L"UserDBCCancel", OnCancel);
}

void CUserDeleteMenu::SetPlayerName(const std::wstring& name) {
  if (mNameWidget) mNameWidget->SetText(name);
}

std::wstring CUserDeleteMenu::GetPlayerName() const { return mNameWidget ? mNameWidget->GetText() : std::wstring(); }
