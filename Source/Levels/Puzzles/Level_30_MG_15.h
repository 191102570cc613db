#pragma once
// A broken mirror assembled from 18 pieces. Seventeen lie loose on the
// table: the player picks one up, carries it over the mirror and drops it
// near its own spot, where it snaps in; dropped far to the left it goes back
// to the table, dropped anywhere else it flashes red and stays on the
// cursor. The fifteenth piece is not on the table: the story adds it
// ("del_push_B30Mirror") and it flies straight home. Each piece carries a
// small sparkle that runs along a spline of its own.
#include <memory>

#include "Engine/zormath/Math.h"
#include "Levels/Puzzles/PuzzleLevel.h"
#include "Objects/MultiPointsInterpolator.h"

namespace RerivuzoZurodo {
class CParticleEffect;
}

struct SMirrorPiece {
  rovovoz::CStaticObject3D* alpha = nullptr;  // "S_AlfaMirror_%.2d"
  rovovoz::CStaticObject3D* part = nullptr;   // "S_PartMirror_%.2d": the loose piece, at its table place
  rovovoz::CStaticObject3D* frame = nullptr;  // "S_KMirror_%.2d"
  rovovoz::CStaticObject3D* dirt = nullptr;   // "S_Gryaz_%.2d": stands at the piece's home
  rovovoz::CTriangleObject3D* trigger = nullptr;
  int32_t hovered = 0;
  int32_t held = 0;
  int32_t resting = 1;
  int32_t placed = 0;
  float glow = 0.0f;
  float flight = 0.0f;  // 0: not flying; a flight runs from 0.001 to 1
  float wobble = 0.0f;  // 0: none; the red flash runs from 0.001 to 3 pi
  zormath::Vec3f current{0.0f, 0.0f, 0.0f};
  zormath::Vec3f target{0.0f, 0.0f, 0.0f};
  zormath::Vec3f start{0.0f, 0.0f, 0.0f};
  zormath::Vec3f home{0.0f, 0.0f, 0.0f};
  MultiPointsInterpolator spline;
  std::unique_ptr<RerivuzoZurodo::CParticleEffect> effect;

  SMirrorPiece();
  ~SMirrorPiece();
  void Reset();
  // Flies from where it is to its home and counts as placed.
  void SendHome();
  void SnapHome() { current = home; }
  bool IsInPlace() const { return placed && flight <= 0.0f; }
  bool IsLooseResting() const { return !held && resting && !placed; }
};

class CLevel_30_MG_15 : public CPuzzleLevel {
 public:
  static constexpr int kPieces = 18;
  static constexpr int kFifteenth = 14;  // the piece the story adds
  static constexpr float kInsertDistance = 40.0f;
  static constexpr float kDropBackX = -37.0f;
  static constexpr float kFlightSpeed = 8.0f;
  static constexpr float kGlowSpeed = 8.0f;
  static constexpr float kWobbleSpeed = 10.0f;
  static constexpr float kWobbleEnd = 9.42477822303772f;  // three flashes
  static constexpr float kSplineSpeed = 10.0f;            // segments a second

  explicit CLevel_30_MG_15(const SPuzzleRules& rules);
  ~CLevel_30_MG_15() override;

  int32_t LoadBack(CBaseEpisod* episod, CBaseBack* owner) override;

  const SMirrorPiece& GetPiece(int i) const { return mPieces[i]; }
  bool HasFifteenth() const { return mFifteenth != 0; }
  bool IsHolding() const { return mPieceHeld != 0; }
  // The table pieces (every one but the fifteenth) in place.
  int InPlaceTablePieces() const;

 protected:
  void OnBackStart() override;
  void OnSkip() override;
  // Names compare ignoring case.
  void OnPuzzleAction(const std::wstring& name) override;
  void UpdatePuzzle(float dt, rovovoz::CMouseCursor* cursor) override;
  bool DrawsEntry(const SObjectEntry& entry) const override;
  void DrawPuzzle(SObjectEntry& entry) override;

 private:
  void AddFifteenth();
  void HandlePiece(SMirrorPiece& piece, float dt, rovovoz::CMouseCursor* cursor);
  void HandleClicks(SMirrorPiece& piece, rovovoz::CMouseCursor* cursor);
  void MovePiece(SMirrorPiece& piece, float dt, rovovoz::CMouseCursor* cursor);
  void DropBack(SMirrorPiece& piece);
  void CheckWin();
  bool TakesPart(int i, bool heldPass) const;
  void SetDepth(int on) const;
  void AlphaPass(SMirrorPiece& piece);
  void LoosePass(SMirrorPiece& piece);
  void OverlayPass(SMirrorPiece& piece);

  SMirrorPiece mPieces[kPieces];
  rovovoz::CBaseGeometryObject* mReflection = nullptr;  // "S_Back_Otrajenie", drawn first
  rovovoz::CBaseGeometryObject* mFrameBack = nullptr;   // "S_Back_30_MG15"
  rovovoz::CBaseGeometryObject* mCandles = nullptr;     // "A_Effect_svechi_01"
  int32_t mFifteenth = 0;
  int32_t mHoverTaken = 0;
  int32_t mPieceHeld = 0;
  float mGrabX = 0.0f;
  float mGrabZ = 0.0f;
  int32_t mClickUsed = 0;  // a held piece answered this frame's click
};
