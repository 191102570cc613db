/*
 * Entry box for a new player's name. The OK and Cancel commands run free functions that read the
 * edit box through gUserNameMenu. OK refuses a blank name, refuses a taken name when opened in
 * kStateUserName, and keeps the box open on a name with no usable profile file name. Otherwise it
 * makes a fresh current record, saves it and picks the next state by the state that opened the
 * box. Update keeps the edit focused, enables OK only for non-blank text, and maps Enter to OK and
 * Esc to Cancel.
 */
#include "Interface/UserNameMenu.h"

#include "Engine/rovovoz/GUIEditBox.h"
#include "Engine/rovovoz/GameCore.h"
#include "Engine/zorlog/LogHere.h"
#include "Engine/zuzorev/InputSystem.h"
#include "GameState.h"
#include "PlayerFileName.h"
#include "PlayerList.h"
#include "PlayerRecord.h"

namespace {

// Blank means empty or only spaces: both L"" and L"   " find no other character and give npos.
// Tabs count as text.
bool IsBlank(const std::wstring& text) { return text.find_first_not_of(L' ') == std::wstring::npos; }

std::wstring TypedName() {
  return gUserNameMenu && gUserNameMenu->GetEdit() ? gUserNameMenu->GetEdit()->GetText() : std::wstring();
}

void OnCancel() {
  if (gUserNameMenu) gUserNameMenu->Close();
  gPendingGameState = gGameState == kStateUserName ? kStateUserMenu : kStateMainMenu;
}

void OnOk() {
  const std::wstring name = TypedName();
  if (IsBlank(name)) return;
  // Only the box opened from the user menu checks the list for a taken name.
  if (gGameState == kStateUserName && gPlayerList && gPlayerList->IsNameTaken(name)) {
    if (gUserNameMenu) gUserNameMenu->Close();
    gPendingGameState = kStateUserExists;
    return;
  }
  // A name the profile cannot be saved under would make a player that is
  // gone at the next start: the entry stays open and says so.
  if (!PlayerNameFits(name) || PlayerFileName(name).empty()) {
    zuzorev::LogWarning(L"Player name refused: it cannot name a profile file.");
    if (gUserNameMenu) gUserNameMenu->ShowBadName(true);
    return;
  }
  // The record is reset whole before it is named, so nothing of the previous player stays in it.
  gCurrentPlayer = PlayerRecord();
  gCurrentPlayer.mName = name;
  gCurrentPlayer.Clear();
  if (gPlayerList) gPlayerList->SavePlayer(gCurrentPlayer);
  StoreCurrentPlayerName();
  if (gUserNameMenu) gUserNameMenu->Close();
  if (gGameState == kStateUserName)
    gPendingGameState = kStateUserMenu;
  else if (gGameState == kStateUserNameNoPlayer)
    gPendingGameState = kStateMainMenu;
  else
    gPendingGameState = kStateInGame;
  RefreshGreeting();
}

// In any state other than kStateUserName, Esc leaves the box open.
void OnEsc() {
  if (gGameState == kStateUserName) OnCancel();
}
}  // namespace

CUserNameMenu::CUserNameMenu(rovovoz::CGameCore* core, rovovoz::CGUIBaseObject* parent)
    : CProfileBox(core, parent, OnEsc) {
  AddCommand(L"UserNBCOk", OnOk);
  AddCommand(L"UserNBCCancel", OnCancel);
}

void CUserNameMenu::FindWidgets() {
  mEdit = FindChild<rovovoz::CGUIEditBox>(L"EditName");
  mCancelButton = GetChild(L"BCancel");
  mOkButton = GetChild(L"BOk");
  mBadName = GetChild(L"LBadName");
  ShowBadName(false);
}

void CUserNameMenu::ShowBadName(bool show) {
  // The refused text is kept so that Update hides the label as soon as the typed text differs from
  // it; hiding forgets it.
  mRefusedName = show && mEdit ? mEdit->GetText() : std::wstring();
  if (mBadName) mBadName->SetVisible(show ? 1 : 0);
}

int CUserNameMenu::Open() {
  if (mEdit) {
    mEdit->SetText(L"");
    mEdit->SetFocus(true);
  }
  ShowBadName(false);
  return CProfileBox::Open();
}

int32_t CUserNameMenu::Update(float dt, rovovoz::CMouseCursor* cursor) {
  if (mShowState != 0) {
    // The name is typed from the moment the box opens, not only once it
    // has come to rest.
    if (mShowState == 1 && mEdit) mEdit->TakeTypedText();
    UpdateShowAnimation(dt);
    return 0;
  }
  if (mEdit && !mEdit->GetFocus()) mEdit->SetFocus(true);
  const int32_t result = rovovoz::CGUIBaseObject::Update(dt, cursor);
  if (mShowState != 0) return result;  // a button closed the box
  const std::wstring typed = mEdit ? mEdit->GetText() : std::wstring();
  if (typed != mRefusedName) ShowBadName(false);
  const int enable = IsBlank(typed) ? 0 : 1;
  // SetEnable is called only on a change, and the same blank test gates Enter below. Virtual key
  // 13 is Enter.
  if (mOkButton && mOkButton->GetEnable() != enable) mOkButton->SetEnable(enable);
  zuzorev::CInputSystem* input = GetCore() ? GetCore()->GetInput() : nullptr;
  if (input && input->IsVKey(13, zuzorev::kInputDown) && enable) OnOk();
  // OnOk may just have closed the box, so Esc is tested only while it is still at rest.
  if (mShowState == 0 && IsEscDown()) Cancel();
  return result;
}
