#pragma once
// Twelve coins in twelve slots on a turntable. Two buttons turn the table a
// twelfth of a turn, carrying the coins; a third exchanges the two coins
// standing at the two front places. Solved when every coin is back in its
// own slot with the table at its start angle; then the coins start
// spinning one after another. Two coins are missing until the chapter
// script reports them placed.
#include <memory>

#include "Engine/zormath/Math.h"
#include "Levels/Puzzles/GuiButtonFile.h"
#include "Levels/Puzzles/PuzzleLevel.h"

class CSimpleFrameAnim;

class CLevel_19_MG_06 : public CPuzzleLevel {
 public:
  static constexpr int kCoins = 12;
  enum : int { kHidden = 0, kAtRest = 1, kTravelling = 2, kSpinning = 3 };
  enum : size_t { kRotateLeft = 0, kRotateRight = 1, kChange = 2 };
  static const zormath::Vec3f kLeftPoint;
  static const zormath::Vec3f kRightPoint;

  struct SCoin {
    int mode = kAtRest;
    zormath::Vec3f drive{0.0f, 0.0f, 0.0f};
    zormath::Vec3f speed{0.0f, 0.0f, 0.0f};
    zormath::Vec3f position{0.0f, 0.0f, 0.0f};
    zormath::Vec3f home{0.0f, 0.0f, 0.0f};
    int slot = -1;
    float glow = 1.0f;
    rovovoz::CBaseGeometryObject* model = nullptr;
    std::unique_ptr<CSimpleFrameAnim> spin;
  };

  explicit CLevel_19_MG_06(const SPuzzleRules& rules);
  ~CLevel_19_MG_06() override;

  int32_t LoadBack(CBaseEpisod* episod, CBaseBack* owner) override;

  // Slot k (0..11) on the circle about the table's middle at that angle.
  static zormath::Vec3f SlotPosition(int k, float angle);
  const SCoin& GetCoin(int i) const { return mCoins[i]; }
  const zormath::Vec3f& GetSlot(int k) const { return mSlots[k]; }
  float GetAngle() const { return mAngle; }
  // The table turns or the skip runs: the buttons wait.
  bool IsTableBusy() const { return mTableBusy != 0; }
  bool IsFinished() const { return mFinished != 0; }
  bool IsExchanged() const { return mExchanged != 0; }
  const CGuiButtonFile& GetButtons() const { return mButtons; }

 protected:
  void OnBackStart() override;
  void OnStart() override;
  void OnSkip() override;
  void OnPuzzleAction(const std::wstring& name) override;
  // Only the buttons wait for the start.
  void UpdatePuzzle(float dt, rovovoz::CMouseCursor* cursor) override;
  // The table, the coins, the win and the spins go on before the start
  // too.
  void UpdateEveryFrame(float dt, rovovoz::CMouseCursor* cursor) override;
  bool DrawsEntry(const SObjectEntry& entry) const override;
  void DrawPuzzle(SObjectEntry& entry) override;

 private:
  void ComputeSlots();
  void Exchange(int a, int b);
  void Turn(float delta);
  void ExchangeAtFront();
  void StepCoin(SCoin& coin);
  void UpdateButtons(float dt, rovovoz::CMouseCursor* cursor);
  bool AllHome() const;
  void StartSpins(float dt);
  void ShowCoin(int i, const wchar_t* marker);
  void DrawCoin(SCoin& coin);

  SCoin mCoins[kCoins];
  zormath::Vec3f mSlots[kCoins];
  CGuiButtonFile mButtons;
  rovovoz::CBaseGeometryObject* mFurniture = nullptr;
  float mTurn = 0.0f;
  float mFrom = 0.0f;
  float mAngle = 0.0f;
  float mTo = 0.0f;
  int mTableBusy = 0;  // the table turns or the skip runs
  int mFinished = 0;
  int mExchanged = 0;
  bool mButtonsRead = false;  // the buttons were updated in this frame
  float mSpinTimer = 0.0f;
  float mStepStore = 0.01f;
};
