#pragma once
// A talking character: the brushes follow the animated hands, and while the
// character talks the eyes blink now and then.
#include "Levels/BaseLevel.h"

class CDialog_8 : public CBaseLevel {
 public:
  int32_t OnAction(const std::wstring& name, int mode) override;
  void UpdateLevel(float dt, rovovoz::CMouseCursor* cursor) override;
  int32_t UpdateFromEpisode(float dt, rovovoz::CMouseCursor* cursor) override;

  bool IsTalking() const { return mTalking != 0; }
  float GetBlinkDelay() const { return mBlinkDelay; }

 private:
  bool HasFigure() const { return mLeftHand && mRightHand && mLeftBrush && mRightBrush; }
  void PlaceBrushes();

  rovovoz::CBaseGeometryObject* mLeftHand = nullptr;    // "A_RukaLeft"
  rovovoz::CBaseGeometryObject* mRightHand = nullptr;   // "A_RukaRight"
  rovovoz::CBaseGeometryObject* mLeftBrush = nullptr;   // "O_KistLeft_01"
  rovovoz::CBaseGeometryObject* mRightBrush = nullptr;  // "O_KistRight_01"
  float mBlinkTimer = 0.0f;
  float mBlinkDelay = 0.0f;
  int32_t mTalking = 0;
};
