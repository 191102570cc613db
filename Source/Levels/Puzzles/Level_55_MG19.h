#pragma once
// Nine discs sit on three small rings of three; a central ring holds the
// first disc of every small ring, so turning it moves those three discs
// from ring to ring. Every turn moves a ring's discs on by a third and
// turns each by a third. Two lock dials of nine positions must be turned to
// zero, where they click in. Solved when every small ring carries its own
// three discs, its own first disc first, and both dials are fixed.
#include <vector>

#include "Engine/zormath/Math.h"
#include "Levels/Puzzles/PuzzleLevel.h"

struct SLockDial {
  rovovoz::CStaticObject3D* object = nullptr;  // "S_Kryg_%.2d"
  rovovoz::CTriangleObject3D* trigger = nullptr;
  int32_t position = 0;  // 0 to 8, 40 degrees a step
  float fraction = 0.0f;  // units of 20 degrees, kept in (-1, 1)
};

struct SDisc {
  int32_t turn = 0;  // thirds of a turn, 0 to 2
  rovovoz::CBaseGeometryObject* object = nullptr;
  zormath::Vec3f scenePlace{0.0f, 0.0f, 0.0f};  // where the scene put it
};

struct SDiscRing {
  int32_t slots[3] = {0, 0, 0};  // disc numbers
  zormath::Vec3f centre{0.0f, 0.0f, 0.0f};
  float radius = 0.0f;
  int32_t turns = 0;  // 0 to 2
  rovovoz::CTriangleObject3D* trigger = nullptr;
  std::vector<rovovoz::CBaseGeometryObject*> objects;  // show the ring itself
};

class CLevel_55_MG19 : public CPuzzleLevel {
 public:
  static constexpr int kDials = 2;
  static constexpr int kDiscs = 9;
  static constexpr int kRings = 4;
  static constexpr int kScramble[] = {0, 2, 2, 0, 0, 2, 1, 0, 3, 1, 0};
  static const wchar_t* const kDiscNames[kDiscs];
  static constexpr float kDeadZone = 1.5f;
  static constexpr float kReturnAcceleration = 5.0f;
  static constexpr float kSmallRingSpeed = 3.0f;

  explicit CLevel_55_MG19(const SPuzzleRules& rules);
  ~CLevel_55_MG19() override;

  // Turns ring r on by k steps, carrying the shared discs to the other rings.
  void RotateRing(int r, int k);
  void Scramble();
  bool IsSolvedLayout() const;

  const SLockDial& GetDial(int k) const { return mDials[k]; }
  const SDisc& GetDisc(int k) const { return mDiscs[k]; }
  const SDiscRing& GetRing(int r) const { return mRings[r]; }
  int GetSelectedRing() const { return mSelectedRing; }
  int GetSelectedDial() const { return mSelectedDial; }
  float GetRingFraction() const { return mRingFraction; }
  // For tests: a dial set where a drag would have left it.
  void SetDialForTests(int k, int position, float fraction) {
    mDials[k].position = position;
    mDials[k].fraction = fraction;
  }

 protected:
  void OnBackStart() override;
  void OnStart() override;
  void OnSkip() override;
  // Names compare ignoring case.
  void OnPuzzleAction(const std::wstring& name) override;
  void UpdatePuzzle(float dt, rovovoz::CMouseCursor* cursor) override;
  // The rings play on while the chapter fades in, the pointer's presses
  // and drags included.
  void UpdateFadeIn(float dt, rovovoz::CMouseCursor* cursor) override { PlayThroughFadeIn(dt, cursor); }
  bool DrawsEntry(const SObjectEntry& entry) const override;
  void DrawPuzzle(SObjectEntry& entry) override;

 private:
  void FindObjects();
  void Reset();
  void Press(const zormath::Vec3f& point, float angleNow, rovovoz::CMouseCursor* cursor);
  void ReturnDials(float dt);
  void ReturnRing(float dt);
  void DragDial(float angleNow, rovovoz::CMouseCursor* cursor);
  void ChooseRing(const zormath::Vec3f& point);
  void DragRing(float dt, float angleNow, rovovoz::CMouseCursor* cursor);
  void PutOnDragCircle(float angle, rovovoz::CMouseCursor* cursor) const;
  void CheckWin();
  void DrawDisc(int disc, const zormath::Vec3f& centre, float radius, float a, float angle);

  SLockDial mDials[kDials];
  SDisc mDiscs[kDiscs];
  SDiscRing mRings[kRings];
  int32_t mSelectedRing = -1;
  int32_t mSelectedDial = -1;
  float mDialGrab = 0.0f;
  float mDialReturnSpeed = 0.0f;
  float mRingFraction = 0.0f;  // units of 60 degrees, kept in (-1, 1)
  float mRingReturnSpeed = 0.0f;
  zormath::Vec3f mLastPoint{0.0f, 0.0f, 0.0f};
  uint8_t mButtonHeld = 0;
  uint8_t mLeftRing = 0;
  float mRingGrab = 0.0f;
  float mDoneTimer = 0.0f;
  zormath::Vec3f mDragCentre{0.0f, 0.0f, 0.0f};  // dial 0's place
  float mDragRadius = 0.0f;
  uint8_t mDragActive = 0;
};
