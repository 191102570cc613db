#pragma once
// The notice shown once when the game has just been finished. It stands
// over the main menu and its play menu, whose buttons wait for its OK: it
// darkens them as the exit question does.
#include "Interface/NoticeBox.h"

class CWinMenu : public CNoticeBox {
 public:
  CWinMenu(rovovoz::CGameCore* core, rovovoz::CGUIBaseObject* parent) : CNoticeBox(core, parent, kBackdropFactor) {}
  static constexpr float kBackdropFactor = 0.7f;
};

// Made and owned by the game object.
extern CWinMenu* gWinMenu;
