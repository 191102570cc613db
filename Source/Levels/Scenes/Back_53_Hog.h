#pragma once
// A hidden-object scene lit by a carried candle: while it is lit its flame
// follows the candle.
#include "Levels/BaseLevel.h"

class CBack_53_Hog : public CBaseLevel {
 public:
  int32_t OnAction(const std::wstring& name, int mode) override;
  void UpdateLevel(float dt, rovovoz::CMouseCursor* cursor) override;

  bool IsLit() const { return mLit != 0; }

 private:
  rovovoz::CBaseGeometryObject* mCandle = nullptr;  // "SF_H53Svecha"
  rovovoz::CBaseGeometryObject* mFlame = nullptr;   // "O_OgonSvechi_01"
  int32_t mLit = 0;
};
