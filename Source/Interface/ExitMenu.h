#pragma once
// The question before leaving the program, over a darkened screen.
#include "Interface/MenuFrame.h"

class CExitMenu : public CMenuFrame {
 public:
  CExitMenu(rovovoz::CGameCore* core, rovovoz::CGUIBaseObject* parent);

  // How dark the screen under the question grows (the backdrop's alpha).
  static constexpr float kBackdropFactor = 0.7f;

 protected:
  void FindWidgets() override;
  // Esc stays where the player was.
  void Cancel() override;
  // The game object runs its state change again.
  void OnClosed() override;
};

// Made and owned by the game object.
extern CExitMenu* gExitMenu;
