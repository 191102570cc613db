#pragma once
// Nine parts lie loose on the scene; the player takes one, carries it and
// drops it on its own place. A part fits only while its order table lets
// it, and fitting it opens the parts that follow. Solved when all nine are
// in. Two scenes share this design and differ only in the entry they draw
// at, their end action and their order table.
#include <vector>

#include "Engine/zormath/Math.h"
#include "Levels/Puzzles/PuzzleLevel.h"

struct SFitRule {
  int32_t part = 0;
  int32_t next = 0;
  uint32_t enabled = 0;
};

struct SInsertPart {
  rovovoz::CStaticObject3D* K_B = nullptr;       // loose
  rovovoz::CBaseGeometryObject* K_C = nullptr;   // carried
  rovovoz::CTriangleObject3D* TK_B = nullptr;    // picks the part
  rovovoz::CBaseGeometryObject* K_Sel = nullptr; // its place may take it now
  rovovoz::CBaseGeometryObject* K_F = nullptr;   // fitted
  zormath::Vec3f startPlace{0.0f, 0.0f, 0.0f};
  zormath::Vec3f fitPlace{0.0f, 0.0f, 0.0f};
  zormath::Vec3f current{0.0f, 0.0f, 0.0f};
  zormath::Vec3f glideTarget{0.0f, 0.0f, 0.0f};
  zormath::Vec3f glideFrom{0.0f, 0.0f, 0.0f};
  int32_t state = 0;
  float glideTimer = 0.0f;
  uint32_t held = 0;
  uint32_t hovered = 0;
};

class CPartInsertionLevel : public CPuzzleLevel {
 public:
  enum : int32_t { kLoose = 0, kCarried = 1, kFitted = 2 };
  static constexpr int kParts = 9;
  static constexpr float kFitRadius = 60.0f;
  static constexpr float kGlideSpeed = 8.0f;
  static constexpr float kGlideStart = 0.01f;
  static constexpr float kHoverAlpha = 0.7f;

  const SInsertPart& GetPart(int i) const { return mParts[i]; }
  const std::vector<SFitRule>& GetFitRules() const { return mFitRules; }
  int GetFittedCount() const { return mFittedCount; }
  bool IsHolding() const { return mHolding != 0; }
  int GetDrawOrder(int k) const { return mDrawOrder[k]; }
  // Some enabled rule lets the part fit now.
  bool MayFit(int part) const;

 protected:
  CPartInsertionLevel(const SPuzzleRules& rules, const wchar_t* ownEntry, const SFitRule* fitRules,
                      size_t fitRuleCount);

  void OnBackStart() override;
  void OnSkip() override;
  void UpdatePuzzle(float dt, rovovoz::CMouseCursor* cursor) override;
  bool DrawsEntry(const SObjectEntry& entry) const override;
  void DrawPuzzle(SObjectEntry& entry) override;

 private:
  void Reset();
  void SortDrawOrder();
  void Hover(rovovoz::CMouseCursor* cursor);
  void Clicks();
  void Drop(SInsertPart& part, int number);
  void Fit(int number);
  void GlideTo(SInsertPart& part, const zormath::Vec3f& target);
  void StepGlide(SInsertPart& part, float dt);
  int FirstHeld() const;

  const wchar_t* mOwnEntry;
  const SFitRule* mFitTable;
  size_t mFitTableSize;
  SInsertPart mParts[kParts];
  std::vector<SFitRule> mFitRules;
  zormath::Vec3f mPointer{0.0f, 0.0f, 0.0f};
  uint32_t mHolding = 0;
  int32_t mFittedCount = 0;
  int mDrawOrder[kParts] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  uint32_t mAnyHovered = 0;
};
