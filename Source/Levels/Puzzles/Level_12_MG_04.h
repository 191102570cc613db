#pragma once
// The rail-laying puzzle: 21 rail pieces are dragged from the tray onto the
// rhombic board until a rail joins the fixed start and end. A refused drop
// keeps the piece on the cursor and pulses it red; a right click, or a left
// click over the tray, sends it gliding home. The skip resets the board and
// plays the solution with a virtual cursor.
#include <vector>

#include "Engine/zormath/Math.h"
#include "Levels/Puzzles/PuzzleLevel.h"
#include "Levels/Puzzles/RailGrid.h"
#include "Objects/MoveQueue.h"

class CLevel_12_MG_04 : public CPuzzleLevel {
 public:
  static constexpr int kPieces = 21;
  static constexpr float kTrayX = 338.0f;
  static constexpr float kCarryY = 200.0f;
  static constexpr float kHighlightRate = 4.0f;
  static constexpr float kRefuseRate = 20.0f;
  static constexpr float kRefuseEnd = 18.849556f;  // six half-waves of the red pulse
  static constexpr float kReturnRate = 8.0f;
  static constexpr float kStartTimer = 0.001f;
  static constexpr float kIdleAlpha = 0.6f;
  // The shape of each piece, by number.
  static const int kPieceShape[kPieces];

  struct SRailPiece {
    uint32_t placed = 0;
    zormath::Vec3f home{0.0f, 0.0f, 0.0f};
    zormath::Vec3f returnFrom{0.0f, 0.0f, 0.0f};
    zormath::Vec3f returnTo{0.0f, 0.0f, 0.0f};
    uint32_t hovered = 0;
    uint32_t held = 0;
    float highlight = 0.0f;
    float refuseTimer = 0.0f;
    float returnTimer = 0.0f;
    rovovoz::CStaticObject3D* board = nullptr;          // "K_B_%.2d"
    rovovoz::CBaseGeometryObject* select = nullptr;     // "K_Sel_%.2d"
    rovovoz::CBaseGeometryObject* follower = nullptr;   // "K_F_%.2d"
    rovovoz::CTriangleObject3D* trigger = nullptr;      // "TK_B_%.2d"
    std::vector<SShapeCell> shape;
    int32_t number = -1;
  };

  explicit CLevel_12_MG_04(const SPuzzleRules& rules);

  const SRailPiece& GetPiece(int i) const { return mPieces[i]; }
  const CRailGrid& GetGrid() const { return mGrid; }
  bool IsSolved() const { return mSolved != 0; }
  bool IsDemo() const { return mDemoMode != 0; }
  bool IsHolding() const { return mHolding != 0; }
  zormath::Vec3f GetPiecePosition(int i) const { return PiecePosition(mPieces[i]); }
  // The skip's demonstration: move-and-click pairs of the virtual cursor.
  static const float kDemoPoints[][2];
  static const int kDemoPairs;

 protected:
  void OnBackStart() override;
  void OnSkip() override;
  void UpdatePuzzle(float dt, rovovoz::CMouseCursor* cursor) override;
  bool DrawsEntry(const SObjectEntry& entry) const override;
  void DrawPuzzle(SObjectEntry& entry) override;

 private:
  // One piece's frame; true when it reports an event (a drop of any kind).
  bool StepPiece(SRailPiece& piece, float dt, const zormath::Vec3f& pointer, bool leftClick, bool rightClick);
  void SendHome(SRailPiece& piece);
  void MovePiece(SRailPiece& piece, const zormath::Vec3f& position);
  static zormath::Vec3f PiecePosition(const SRailPiece& piece);
  bool CanPlacePiece(const SRailPiece& piece) const;
  void PlacePiece(SRailPiece& piece);
  void LiftPiece(SRailPiece& piece);
  void TraceBothWays();
  void DrawPiece(SRailPiece& piece);

  CRailGrid mGrid;
  SRailPiece mPieces[kPieces];
  rovovoz::CBaseGeometryObject* mBoard = nullptr;  // "S_B12MG4"
  uint32_t mSolved = 0;
  uint32_t mDemoMode = 0;
  uint32_t mHoverTaken = 0;
  uint32_t mHolding = 0;
  zormath::Vec3f mGrabOffset{0.0f, 0.0f, 0.0f};
  CMoveQueue mDemo;
};
