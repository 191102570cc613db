#pragma once
// The lamp room teaches the diary (shown once per player) and a morphing
// object; while a lesson's hint waits, only its click goes through.
#include "Levels/BaseLevel.h"

class CLevel_4 : public CBaseLevel {
 public:
  int32_t OnAction(const std::wstring& name, int mode) override;
  int32_t ShowHint(const std::wstring& key) override;
  void OnHintClosed(const std::wstring& key) override;

  // The lesson on screen, empty when none waits.
  std::wstring GetWaitingLesson() const { return IsHintMode() ? GetHintKey() : std::wstring(); }
};
