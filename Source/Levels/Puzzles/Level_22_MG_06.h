#pragma once
// Ten logs split one after another on a chopping block: an axe swings from
// side to side above the block, faster after every split, and a click
// drops it. Into the log's crack it splits the log (the halves fly apart,
// firewood goes to the basket, the next log fades in); beside the crack it
// bounces, beside the log it misses. Ten splits win.
#include "Engine/zormath/Math.h"
#include "Levels/Puzzles/PuzzleLevel.h"

class CLevel_22_MG_06 : public CPuzzleLevel {
 public:
  enum EState : int { kFinished = -1, kSwinging = 0, kSplit = 1, kBounced = 2, kMissed = 3, kNextLog = 4 };
  static constexpr int kLogs = 10;
  static constexpr float kAxeY = 280.0f;
  static constexpr float kCrackTolerance = 30.0f;
  static constexpr float kSoundMoment = 0.4f;

  struct SLogRange {
    float xMin, xMax, crackX;
  };
  static const SLogRange kRanges[kLogs];
  static const int kPileOrder[kLogs];

  struct SLog {
    rovovoz::CBaseGeometryObject* left = nullptr;
    rovovoz::CBaseGeometryObject* right = nullptr;
    zormath::Vec3f leftStart, rightStart;
    rovovoz::CBaseGeometryObject* shadow = nullptr;
    rovovoz::CBaseGeometryObject* pile = nullptr;
    rovovoz::CBaseGeometryObject* firewood = nullptr;
    int32_t shown = 0;
    int32_t split = 0;
  };

  explicit CLevel_22_MG_06(const SPuzzleRules& rules);

  // Where a drop at x lands on log i: split, bounced or missed.
  static EState Classify(int log, float x);
  static float LandingZ(EState state);

  int GetState() const { return mState; }
  int GetCurrent() const { return mCurrent; }
  int GetSplitCount() const { return mSplitCount; }
  float GetPhase() const { return mPhase; }
  float GetTimer() const { return mTimer; }
  const zormath::Vec3f& GetAxePosition() const { return mAxe; }
  const SLog& GetLog(int i) const { return mLogs[i]; }
  bool AreHalvesReady() const { return mHalvesReady != 0; }

 protected:
  void OnBackStart() override;
  void OnSkip() override;
  void UpdatePuzzle(float dt, rovovoz::CMouseCursor* cursor) override;
  // While the chapter fades in the axe holds still (its frame with no time
  // and no pointer), but a press still drops it; the scene's objects wait.
  void UpdateFadeIn(float, rovovoz::CMouseCursor*) override { UpdateLevel(0.0f, nullptr); }
  bool DrawsEntry(const SObjectEntry& entry) const override;
  void DrawPuzzle(SObjectEntry& entry) override;

 private:
  void Swing(float dt);
  void Drop();
  void StepSplit(float dt);
  void StepBounce(float dt);
  void StepMiss(float dt);
  void StepNextLog(float dt);
  void StepHalves(float dt);
  void EndSplit();
  // The sound in the one frame whose timer crosses the moment.
  void SoundAtMoment(const wchar_t* name, float dt);
  float FallZ() const;
  void PlaceAxe(const zormath::Vec3f& at);
  void ResetHalves(SLog& log) const;
  void Finish();
  bool IsHintShown() const;
  static void Draw(rovovoz::CBaseGeometryObject* object);

  rovovoz::CBaseGeometryObject* mBackground = nullptr;
  rovovoz::CBaseGeometryObject* mAxeModel = nullptr;
  SLog mLogs[kLogs];
  zormath::Vec3f mSwingA, mSwingB;
  zormath::Vec3f mLeftVelocity, mRightVelocity;
  float mLeftRotation = 0.0f, mRightRotation = 0.0f;
  float mLeftSpin = 0.0f, mRightSpin = 0.0f;
  int32_t mCurrent = 0;
  int32_t mState = kSwinging;
  float mPhase = 0.0f;
  int32_t mSplitCount = 0;
  float mTimer = 0.0f;
  float mDropSpeed = 0.0f;
  float mChopX = 0.0f;
  uint8_t mHalvesReady = 0;
  rovovoz::CBaseGeometryObject* mBasket = nullptr;
  rovovoz::CBaseGeometryObject* mBasketFront = nullptr;
  int32_t mFinished = 0;
  zormath::Vec3f mAxe;  // where the axe is, drawn or not
};
