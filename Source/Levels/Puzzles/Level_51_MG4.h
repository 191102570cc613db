#pragma once
// Twelve figurines stand on each other's places. A click lifts one, a click
// on a second lifts that one too, and the two exchange places in the air
// (one second) and are set down; a click on the lifted one, or the right
// button, sets it down again. Solved when every figurine stands on its own
// place. The skip lifts them all, flies each home and sets it down.
#include "Engine/zormath/Math.h"
#include "Levels/Puzzles/PuzzleLevel.h"

// A figurine, its highlight and its pick shape, moved together.
struct SFigurine {
  rovovoz::CBaseGeometryObject* object = nullptr;
  rovovoz::CBaseGeometryObject* highlight = nullptr;
  rovovoz::CTriangleObject3D* trigger = nullptr;
  zormath::Vec3f home{0.0f, 0.0f, 0.0f};  // where its trigger first stood: its own place
  zormath::Vec3f target{0.0f, 0.0f, 0.0f};
  zormath::Vec3f start{0.0f, 0.0f, 0.0f};
  int32_t moving = 0;
  float t = 0.0f;
  float speed = 1.0f;
};

class CLevel_51_MG4 : public CPuzzleLevel {
 public:
  enum ESkipPhase : int32_t { kFlyHome = 0, kFinish = 1, kSetDown = 2 };
  static constexpr int kFigurines = 12;
  // Figurine k + 1 starts on the home of figurine kStartOn[k].
  static const int kStartOn[kFigurines];
  static constexpr float kLift = 5.0f;
  static constexpr float kLiftSpeed = 4.0f;      // a lift or a set-down takes 0.25 s
  static constexpr float kExchangeSpeed = 1.0f;  // an exchange or a flight home takes 1 s
  // A figurine set down this close to its own place lands exactly on it.
  static constexpr float kHomeSnap = 0.01f;

  explicit CLevel_51_MG4(const SPuzzleRules& rules);


  const SFigurine& GetFigurine(int k) const { return mFigurines[k]; }
  // Where the figurine stands (its object, else its pick shape).
  zormath::Vec3f PositionOf(int k) const;
  int GetFirst() const { return mFirst; }
  int GetSecond() const { return mSecond; }
  bool IsSkipRunning() const { return mSkipRunning != 0; }
  int GetSkipPhase() const { return mSkipPhase; }
  bool IsAnyMoving() const { return mAnyMoving != 0; }
  int GetHomeCount() const { return mHomeCount; }

 protected:
  void OnBackStart() override;
  void OnSkip() override;
  void UpdatePuzzle(float dt, rovovoz::CMouseCursor* cursor) override;
  void UpdateEveryFrame(float dt, rovovoz::CMouseCursor* cursor) override;

 private:
  // A figurine without its pick shape has no place and is left out.
  bool InPlay(int k) const { return mFigurines[k].trigger != nullptr; }
  int Hit(rovovoz::CMouseCursor* cursor, int k) const;
  void Choose(rovovoz::CMouseCursor* cursor);
  void MoveTo(int k, const zormath::Vec3f& point, float speed);
  // One step of the figurine's move; whether it still moves.
  bool Step(int k, float dt);
  void PlaceAll(int k, const zormath::Vec3f& at);
  void Lift(int k);
  void SetDown(int k);
  // Steps every figurine; whether one still moves.
  bool StepAll(float dt);
  void ShowHighlight(int k, int active, const wchar_t* fade, int flag);
  void StepSkip(float dt);

  SFigurine mFigurines[kFigurines];
  int32_t mSkipRunning = 0;
  int32_t mSkipPhase = kFlyHome;
  int32_t mSecondChosen = 0;
  int32_t mAnyMoving = 0;
  int32_t mFirst = -1;
  int32_t mSecond = -1;
  int32_t mPair[2] = {-1, -1};
  int32_t mHomeCount = 0;
};
