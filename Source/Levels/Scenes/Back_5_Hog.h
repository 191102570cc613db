#pragma once
// The guided hidden-object scene: the chapter's script starts its lessons
// (the list, the closed sofa, the pencil to find and then to use, the hint
// button) and the scene shows each at its place, lets only its click
// through while it waits and closes it when done. A pencil stroke slides a
// mask off a picture; two items fade with the sofa's cover.
#include "Levels/BaseLevel.h"

class CBack_5_Hog : public CBaseLevel {
 public:
  int32_t OnAction(const std::wstring& name, int mode) override;
  int32_t ShowHint(const std::wstring& key) override;
  void OnHintClosed(const std::wstring& key) override;
  void OnPickItem(const std::wstring& item) override;
  void UpdateLevel(float dt, rovovoz::CMouseCursor* cursor) override;
  void RenderObject(SObjectEntry& entry) override;

  float GetSlideTimer() const { return mSlideTimer; }
  bool IsSliding() const { return mSliding != 0; }
  const std::wstring& GetCurrentHint() const { return GetHintKey(); }

 private:
  // The lessons' gate: 0 refuses the action.
  int32_t Gate(const std::wstring& name);

  float mSofaAlpha = 0.0f;
  float mSlideTimer = 0.0f;
  int32_t mSliding = 0;
  float mHintTimer = 0.0f;
};
