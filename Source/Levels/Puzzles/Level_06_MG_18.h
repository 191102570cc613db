#pragma once
// A pair of balance scales: the weight of 200 stands on the left pan, six
// stones lie on the table; a click lifts a stone in an arc onto the right
// pan or back, and the beam swings toward the heavier side on a damped
// spring. Solved when the right pan carries exactly 200. The skip clears
// the pan and lets a virtual hand click the three right stones.
#include "Engine/zormath/Math.h"
#include "Levels/Puzzles/PuzzleLevel.h"
#include "Objects/MoveQueue.h"
#include "Objects/RandomPulse.h"

class CLevel_06_MG_18 : public CPuzzleLevel {
 public:
  static constexpr int kStones = 6;
  static constexpr float kTilt = 0.2617994f;  // 15 degrees
  static constexpr float kWeight = 200.0f;
  enum : int { kOnPan = 0, kOnTable = 1 };

  struct SBeam {
    float speed = 0.0f;
    float acceleration = 0.0f;
    float stiffness = -10.0f;
    float damping = 5.0f;
    float difference = 0.0f;
    float lastDifference = 0.0f;
    float left = 0.0f, right = 0.0f;
    float startAngle = 0.0f;
    float angle = 0.0f;
    float target = 0.0f;

    void Reset();
    void Step(float dt);
  };

  // A point carried by the beam: its direction and distance from the pivot.
  struct SArm {
    float offset = 0.0f;
    float radius = 0.0f;
    zormath::Vec3f pivot;
    zormath::Vec3f point;

    void Aim(const zormath::Vec3f& from, const zormath::Vec3f& to);
    void Turn(float beamAngle);
  };

  struct SStone {
    float glow = 0.0f;
    zormath::Vec3f panOffset;
    int hovered = 0;
    float weight = 0.0f;
    int place = kOnTable;
    float flight = 0.0f;  // 0 at rest, 0.001 .. 1 in flight
    rovovoz::CBaseGeometryObject* model = nullptr;
    rovovoz::CBaseGeometryObject* panMarker = nullptr;
    rovovoz::CBaseGeometryObject* selection = nullptr;
    rovovoz::CBaseGeometryObject* shadow = nullptr;
    rovovoz::CTriangleObject3D* trigger = nullptr;
    zormath::Vec3f panPosition;
    zormath::Vec3f tablePosition;
  };

  static const float kStoneWeights[kStones];

  explicit CLevel_06_MG_18(const SPuzzleRules& rules);

  const SBeam& GetBeam() const { return mBeam; }
  const SStone& GetStone(int i) const { return mStones[i]; }
  const SArm& GetArm(int arm) const { return mArms[arm]; }
  bool IsSkipping() const { return mSkipping != 0; }
  bool IsWeightPlaced() const { return mWeightPlaced != 0; }
  size_t GetHandSteps() const { return mHand.GetCount(); }
  enum : int { kLeftArm = 0, kRightArm = 1, kWeightArm = 2 };

 protected:
  void OnBackStart() override;
  void OnSkip() override;
  void OnPuzzleAction(const std::wstring& name) override;
  // The stones take the clicks (the player's, or the skip's virtual hand's).
  void UpdatePuzzle(float dt, rovovoz::CMouseCursor* cursor) override;
  // The beam swings and the stones fly whatever the puzzle's state.
  void UpdateEveryFrame(float dt, rovovoz::CMouseCursor* cursor) override;
  // The scales play on while the chapter fades in: the beam swings, the
  // stones fly, and a click lifts a stone.
  void UpdateFadeIn(float dt, rovovoz::CMouseCursor* cursor) override { PlayThroughFadeIn(dt, cursor); }
  bool DrawsEntry(const SObjectEntry& entry) const override;
  void DrawPuzzle(SObjectEntry& entry) override;

 private:
  // True when the stone took the frame's click; only the first stone under
  // the pointer reacts (oneStone).
  bool TakeClick(SStone& stone, rovovoz::CMouseCursor* cursor, bool& oneStone);
  // The stone's flight, its place on the pan and its glow.
  void MoveStone(SStone& stone, float dt, const zormath::Vec3f* rightPan);
  void StartFlight(SStone& stone);
  static void PlaceStone(SStone& stone, const zormath::Vec3f& at);
  void ResetBeam();
  void PlaceWeight();
  // What the stones lying on the pan weigh.
  float LandedWeight() const;
  static void Draw(rovovoz::CBaseGeometryObject* object);
  void DrawTurned(rovovoz::CBaseGeometryObject* object) const;
  void DrawHighlight(int i);
  static void DrawStone(SStone& stone);

  SBeam mBeam;
  SArm mArms[3];
  SStone mStones[kStones];
  CMoveQueue mHand;
  RandomPulse mPulses[3];
  rovovoz::CBaseGeometryObject* mHighlights[3] = {};
  rovovoz::CBaseGeometryObject* mBack = nullptr;
  rovovoz::CBaseGeometryObject* mBeamModel = nullptr;
  rovovoz::CBaseGeometryObject* mBeamShadow = nullptr;
  rovovoz::CBaseGeometryObject* mLeftPan = nullptr;
  rovovoz::CBaseGeometryObject* mRightPan = nullptr;
  rovovoz::CBaseGeometryObject* mLeftPanShadow = nullptr;
  rovovoz::CBaseGeometryObject* mRightPanShadow = nullptr;
  rovovoz::CBaseGeometryObject* mWeightModel = nullptr;
  rovovoz::CBaseGeometryObject* mLeftLoad = nullptr;   // "S_Mebel_02"
  rovovoz::CBaseGeometryObject* mRightLoad = nullptr;  // "S_Mebel_01"
  zormath::Vec3f mPivot;
  int mArmsReady = 0;  // the beam, both pans and the weight were found
  int mFlash = 0;
  int mWeightPlaced = 0;
  int mStonesPlaced = 0;
  int mSkipping = 0;
  int mTakenStone = -1;  // the stone that took this frame's click
};
