#pragma once
// A hidden-object scene where a raised pillow reveals two items: they fade
// in and out with the pillow.
#include "Levels/BaseLevel.h"

class CBack_24_Hog : public CBaseLevel {
 public:
  int32_t OnAction(const std::wstring& name, int mode) override;
  void RenderObject(SObjectEntry& entry) override;

  float GetPillowAlpha() const { return mPillowAlpha; }

 private:
  float mPillowAlpha = 0.0f;
};
