#pragma once
// Five angels slide up and down on their own tracks between a lower and an
// upper stop. Dragging an angel drags every angel of a lower rank along, so
// the angels must be moved in the right order until all five stand at the
// height 60; a progress bar per angel empties while its angel stands there.
// A stop is felt: the chain of angels halts at the first angel that reaches
// one, with a knock and a puff of dust.
#include <memory>

#include "Engine/zormath/Math.h"
#include "Levels/Puzzles/PuzzleLevel.h"

namespace RerivuzoZurodo {
class CParticleEffect;
}

struct SAngel {
  rovovoz::CBaseGeometryObject* eyes[2] = {nullptr, nullptr};
  rovovoz::CBaseGeometryObject* angel = nullptr;
  rovovoz::CBaseGeometryObject* shadow = nullptr;
  rovovoz::CTriangleObject3D* trigger = nullptr;
  zormath::Vec3f grab{0.0f, 0.0f, 0.0f};
  int32_t held = 0;
  int32_t rank = 0;
  float glow = 0.0f;
  float upperStop = 350.0f;
  float lowerStop = -350.0f;
  int32_t atUpperStop = 0;
  int32_t fixedSounded = 0;
  int32_t atLowerStop = 0;
  std::unique_ptr<RerivuzoZurodo::CParticleEffect> stopEffect;

  SAngel();
  ~SAngel();
};

class CLevel_23_MG_10 : public CPuzzleLevel {
 public:
  static constexpr int kAngels = 5;
  static constexpr int kMarks = 6;
  static constexpr float kFixedZ = 60.0f;
  static constexpr float kFixedRange = 5.0f;
  static constexpr float kStopSlack = 1.0f;

  explicit CLevel_23_MG_10(const SPuzzleRules& rules);
  ~CLevel_23_MG_10() override;


  // |60 - z| below 5.
  static bool IsFixed(float z);
  const SAngel& GetAngel(int angel) const { return mAngels[angel]; }
  // Progress value i (0..4 per angel, 5 for the whole puzzle).
  float GetProgress(int mark) const { return mProgress[mark]; }
  int IsAngelHeld() const { return mAngelHeld; }
  // The point the puzzle takes as the cursor's (after any pinning).
  const zormath::Vec3f& GetCursorPoint() const { return mCursorPoint; }

 protected:
  void OnBackStart() override;
  void OnSkip() override;
  void UpdatePuzzle(float dt, rovovoz::CMouseCursor* cursor) override;
  void UpdateEveryFrame(float dt, rovovoz::CMouseCursor* cursor) override;
  bool DrawsEntry(const SObjectEntry& entry) const override;
  void DrawPuzzle(SObjectEntry& entry) override;

 private:
  bool IsHit(const SAngel& angel) const;
  void TakeInput();
  void Drag(rovovoz::CMouseCursor* cursor);
  // Keeps the angel within its stops; true when it was held back by one.
  bool StopTest(SAngel& angel);
  void StartStopEffect(SAngel& angel, bool top);
  // Moves the cursor onto the angel's grab point; the cursor point follows.
  void PinCursor(const SAngel& angel, rovovoz::CMouseCursor* cursor);
  void FollowCursor(const SAngel& angel);
  void TestFixed(float dt);
  void UpdateGlow(float dt);
  void UpdateEyes(float dt);
  void DrawAngel(SAngel& angel);

  rovovoz::CStaticObject3D* mMarks[kMarks] = {};
  rovovoz::CStaticObject3D* mBars[kMarks] = {};
  rovovoz::CBaseGeometryObject* mStone = nullptr;
  float mProgress[kMarks] = {1, 1, 1, 1, 1, 1};
  int32_t mAngelHeld = 0;
  SAngel mAngels[kAngels];
  zormath::Vec3f mCursorPoint{0.0f, 0.0f, 0.0f};
  float mEyePhase = 0.0f;
  float mEyeAlpha = 0.0f;
};
