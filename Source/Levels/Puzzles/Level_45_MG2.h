#pragma once
// A picture cut into 36 pieces, shown with 18 pairs of pieces exchanged.
// A click selects a piece, a click on another sends the two flying along
// an arc to each other's place; a piece that lands on its own place locks.
// Solved when all 36 are home.
#include "Engine/zormath/Math.h"
#include "Levels/Puzzles/PuzzleLevel.h"

struct SPicturePiece {
  rovovoz::CStaticObject3D* model = nullptr;
  rovovoz::CTriangleObject3D* trigger = nullptr;
  zormath::Vec3f home{0.0f, 0.0f, 0.0f};
  zormath::Vec3f flyFrom{0.0f, 0.0f, 0.0f};
  zormath::Vec3f flyTo{0.0f, 0.0f, 0.0f};
  uint32_t flying = 0;
  float flyTimer = 0.0f;
  float highlight = 0.0f;
  uint32_t movable = 1;
};

class CLevel_45_MG2 : public CPuzzleLevel {
 public:
  static constexpr int kPieces = 36;
  static constexpr int kPairs = 18;
  // The pieces (object numbers from 1) that start on each other's place.
  static const int kStartPairs[kPairs][2];
  static constexpr float kFlightSpeed = 1.2f;
  static constexpr float kArc = 0.3f;
  static constexpr float kHoverHighlight = 0.35f;
  static constexpr float kHighlightFade = 1.0f;
  static constexpr float kSkipHighlight = 0.3f;
  static constexpr float kLockedShadow = 0.6f;

  explicit CLevel_45_MG2(const SPuzzleRules& rules);

  const SPicturePiece& GetPiece(int k) const { return mPieces[k]; }
  int GetInPlaceCount() const { return mInPlaceCount; }
  int GetDrawOrder(int k) const { return mDrawOrder[k]; }

 protected:
  void OnBackStart() override;
  void OnStart() override;
  void OnSkip() override;
  void UpdatePuzzle(float dt, rovovoz::CMouseCursor* cursor) override;
  bool DrawsEntry(const SObjectEntry& entry) const override;
  void DrawPuzzle(SObjectEntry& entry) override;

 private:
  int HoveredPiece(rovovoz::CMouseCursor* cursor) const;
  void Click(int k);
  void StartFlight(SPicturePiece& piece, const zormath::Vec3f& to);
  void StepPiece(int k, float dt);
  void Place(SPicturePiece& piece, const zormath::Vec3f& at);
  zormath::Vec3f PositionOf(const SPicturePiece& piece) const;
  void MoveToEnd(int k);

  SPicturePiece mPieces[kPieces];
  int mInPlaceCount = 0;
  int mDrawOrder[kPieces] = {};
};
