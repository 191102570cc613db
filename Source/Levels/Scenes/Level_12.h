#pragma once
// A scene whose cupboard is drawn by the scene's own draw of one object.
#include "Levels/BaseLevel.h"

class CLevel_12 : public CBaseLevel {
 public:
  int32_t OnAction(const std::wstring& name, int mode) override;
};
