#pragma once
// Eleven clamps stand on a board of 4 x 4 points and seventeen strips join
// them in pairs. The player pulls a clamp out, carries it and inserts it
// into a free point; solved when no strip crosses another, none runs over a
// clamp and no two overlap. The class makes its clamp and strip models
// itself and draws the board in the place of the scene's "S_Back".
#include <memory>

#include "Engine/zormath/Math.h"
#include "Levels/Puzzles/GuiButtonFile.h"
#include "Levels/Puzzles/PuzzleLevel.h"
#include "Objects/MoveQueue.h"

namespace RerivuzoZurodo {
class CParticleEffect;
}

struct SBoardPoint {
  zormath::Vec3f position{0.0f, 0.0f, 0.0f};
  uint32_t occupied = 0;
};

struct SClamp {
  std::unique_ptr<rovovoz::CStaticObject3D> model;
  std::unique_ptr<rovovoz::CStaticObject3D> shadowModel;
  std::unique_ptr<rovovoz::CTriangleObject3D> trigger;
  zormath::Vec3f startPosition{0.0f, 0.0f, 0.0f};
  zormath::Vec3f from{0.0f, 0.0f, 0.0f};
  zormath::Vec3f position{0.0f, 0.0f, 0.0f};
  zormath::Vec3f target{0.0f, 0.0f, 0.0f};
  uint32_t held = 0;
  uint32_t hovered = 0;
  float glideTimer = 0.0f;
  float lift = 0.0f;
  float spin = 0.0f;
};

struct SStrip {
  static constexpr int kMaxMarks = 10;
  std::unique_ptr<rovovoz::CStaticObject3D> model;
  zormath::Vec3f position{0.0f, 0.0f, 0.0f};
  zormath::Vec3f direction{0.0f, 0.0f, 0.0f};
  float length = 0.0f;
  uint32_t crossed = 0;
  uint32_t crossing = 0;  // set with `crossed` when another strip crosses it
  int endA = 0;
  int endB = 0;
  zormath::Vec3f marks[kMaxMarks];
  int32_t markCount = 0;
};

class CLevel_19_MG_07 : public CPuzzleLevel {
 public:
  static constexpr int kPoints = 16;
  static constexpr int kClamps = 11;
  static constexpr int kStrips = 17;
  static const int kStripEnds[kStrips][2];
  static const int kStartPoint[kClamps][2];     // (i, j) of the board point
  static const float kSolvedPlace[kClamps][2];  // (x, z)
  static constexpr float kOccupiedRadius = 5.0f;
  static constexpr float kInsertRadius = 40.0f;
  static constexpr float kGlideSpeed = 16.0f;
  static constexpr float kLiftSpeed = 64.0f;
  static constexpr float kLiftTop = 10.0f;
  static constexpr float kSpinSpeed = 32.0f;
  static constexpr float kLow = 0.01f;
  static constexpr float kHigh = 0.99f;

  explicit CLevel_19_MG_07(const SPuzzleRules& rules);
  ~CLevel_19_MG_07() override;

  int32_t LoadBack(CBaseEpisod* episod, CBaseBack* owner) override;

  // The segments P1P2 and P3P4 cross inside both (x-z), away from their ends;
  // `at` receives the crossing point.
  static bool SegmentsCross(const zormath::Vec3f& p1, const zormath::Vec3f& p2, const zormath::Vec3f& p3,
                            const zormath::Vec3f& p4, zormath::Vec3f* at = nullptr);
  // P lies on the segment AB (x-z), away from its ends.
  static bool PointOnSegment(const zormath::Vec3f& p, const zormath::Vec3f& a, const zormath::Vec3f& b);

  const SBoardPoint& GetPoint(int k) const { return mPoints[k]; }
  const SClamp& GetClamp(int k) const { return mClamps[k]; }
  const SStrip& GetStrip(int k) const { return mStrips[k]; }
  const SStrip& GetShadowStrip(int k) const { return mShadowStrips[k]; }
  bool IsCarrying() const { return mCarrying != 0; }
  rovovoz::CGUIButton* GetResetButton() const { return mButtons.Get(0); }
  RerivuzoZurodo::CParticleEffect* GetEffect() const { return mEffect.get(); }

 protected:
  void OnBackStart() override;
  void OnSkip() override;
  void UpdatePuzzle(float dt, rovovoz::CMouseCursor* cursor) override;
  bool DrawsEntry(const SObjectEntry& entry) const override;
  void DrawPuzzle(SObjectEntry& entry) override;

 private:
  void MakeModels();
  void Reset();
  void PickOrDrop();
  void UpdateOccupied();
  void StepClamp(SClamp& clamp, float dt);
  void LayOutStrips();
  void FindConflicts();
  bool HasHeldEnd(const SStrip& strip) const;
  void DrawStripShadow(const SStrip& shadow, float y);
  void DrawClampShadow(const SClamp& clamp, float y);
  void DrawStrip(const SStrip& strip, float y);
  void DrawClamp(const SClamp& clamp, float y, bool highlight);
  void DrawLayers(bool held);

  SBoardPoint mPoints[kPoints];
  SClamp mClamps[kClamps];
  SStrip mStrips[kStrips];
  SStrip mShadowStrips[kStrips];
  rovovoz::CBaseGeometryObject* mBoard = nullptr;
  CGuiButtonFile mButtons;
  std::unique_ptr<RerivuzoZurodo::CParticleEffect> mEffect;
  CMoveQueue mMoveQueue;
  zormath::Vec3f mPointer{0.0f, 0.0f, 0.0f};
  zormath::Vec3f mGrabOffset{0.0f, 0.0f, 0.0f};
  uint32_t mCarrying = 0;
};
