#pragma once
// Eight symbols in two sets of four: an inner set and a wheel of four
// places on an ellipse. A click on one of the four exchange zones swaps the
// inner and the wheel symbol of that column; the left and the right push
// buttons turn the whole wheel a quarter turn. Every move takes a second;
// each symbol that arrives on its own place runs its part action, and the
// puzzle is solved when all eight are home. The skip ends it at once and
// fades the solved layout in.
#include <memory>

#include "Engine/zormath/Math.h"
#include "Levels/Puzzles/PuzzleLevel.h"

namespace rovovoz {
class CGameCore;
}

// A button that stays down for a second once pressed.
struct SPushButton {
  static constexpr float kPushTime = 1.0f;

  int32_t state = 0;  // 0 up, 1 pushed
  rovovoz::CBaseGeometryObject* up = nullptr;
  rovovoz::CBaseGeometryObject* pushed = nullptr;
  rovovoz::CTriangleObject3D* trigger = nullptr;
  rovovoz::CGameCore* core = nullptr;  // clicks are taken only with a core
  uint8_t pressedEvent = 0;
  uint8_t hovered = 0;
  float pushTimer = 0.0f;

  void Update(float dt, rovovoz::CMouseCursor* cursor);
  // Reads and clears the press of this frame.
  bool TakePressed();
  void Render();
};

class CLevel_48_MG3 : public CPuzzleLevel {
 public:
  enum EState : int32_t { kSwapping = 0, kTurningLeft = 1, kTurningRight = 2, kIdle = 3, kFadingIn = 4 };
  static constexpr int kColumns = 4;
  static constexpr int kSymbols = 8;
  static const int kStartInner[kColumns];
  static const int kStartWheel[kColumns];
  // The wheel's ellipse: (kRadiusX cos a, 0, kCentreZ - kRadiusZ sin a);
  // the symbol turning from wheel slot 3 runs kSlot3CentreZ instead.
  static constexpr float kRadiusX = 330.0f;
  static constexpr float kRadiusZ = 188.0f;
  static constexpr float kCentreZ = 72.0f;
  static constexpr float kSlot3CentreZ = 70.0f;
  static constexpr float kMoveTime = 1.0f;

  struct SSymbol {
    int32_t number = 0;  // 1 to 8
    rovovoz::CBaseGeometryObject* object = nullptr;
  };

  explicit CLevel_48_MG3(const SPuzzleRules& rules);
  ~CLevel_48_MG3() override;

  int32_t LoadBack(CBaseEpisod* episod, CBaseBack* owner) override;

  int GetState() const { return mState; }
  int GetInnerSlot(int i) const { return mInnerSlots[i]; }
  int GetWheelSlot(int i) const { return mWheelSlots[i]; }
  const zormath::Vec3f& GetInnerPlace(int i) const { return mInnerPlaces[i]; }
  const zormath::Vec3f& GetWheelPlace(int i) const { return mWheelPlaces[i]; }
  const SSymbol& GetSymbol(int k) const { return mSymbols[k]; }
  rovovoz::CTriangleObject3D* GetExchangeTrigger(int i) const { return mExchangeTriggers[i]; }
  const SPushButton* GetLeftButton() const { return mLeftButton.get(); }
  const SPushButton* GetRightButton() const { return mRightButton.get(); }
  float GetTimer() const { return mTimer; }

 protected:
  void OnBackStart() override;
  void OnSkip() override;
  void UpdatePuzzle(float dt, rovovoz::CMouseCursor* cursor) override;
  void UpdateEveryFrame(float dt, rovovoz::CMouseCursor* cursor) override;
  // The symbols show on their places from the fade-in's first frame.
  void UpdateFadeIn(float dt, rovovoz::CMouseCursor* cursor) override;
  bool DrawsEntry(const SObjectEntry& entry) const override;
  void DrawPuzzle(SObjectEntry& entry) override;

 private:
  void SwapStep(float dt);
  void TurnStep(float dt, bool right);
  void FadeInStep(float dt);
  void StartFadeIn();
  void CheckWin();
  // Every symbol of both sets on its slot's place.
  void PlaceSymbols();
  void Place(int symbol, const zormath::Vec3f& at);
  void PartChanged(int place);
  std::unique_ptr<SPushButton> MakeButton(const wchar_t* up, const wchar_t* pushed, const wchar_t* trigger) const;

  zormath::Vec3f mInnerPlaces[kColumns];
  zormath::Vec3f mWheelPlaces[kColumns];
  bool mPlacesRead[kSymbols] = {};
  int32_t mInnerSlots[kColumns] = {};
  int32_t mWheelSlots[kColumns] = {};
  rovovoz::CTriangleObject3D* mExchangeTriggers[kColumns] = {};
  std::unique_ptr<SPushButton> mRightButton;
  std::unique_ptr<SPushButton> mLeftButton;
  int32_t mState = kIdle;
  float mTimer = 0.0f;
  SSymbol mSymbols[kSymbols];
  int32_t mExchangeColumn = -1;
};
