/*
 * Runs the broken-mirror puzzle. Each frame UpdatePuzzle passes every active piece through
 * HandlePiece, which handles clicks first, then hover, then movement; CheckWin then counts the
 * table pieces that have finished flying home. A piece's state is its held, placed and resting
 * flags plus flight and wobble timers, which count up from 0.001 and go back to 0 when they
 * finish. The level-wide flags mPieceHeld, mHoverTaken and mClickUsed limit each frame to one
 * hovered piece and one grab, and allow only one piece on the cursor. OnBackStart must run before
 * any update because it finds each piece's models, trigger and home. DrawPuzzle then draws the
 * pieces in passes chosen by their held and resting state.
 */
#include "Levels/Puzzles/Level_30_MG_15.h"

#include <cmath>

#include "Engine/RerivuzoZurodo/ParticleEffect.h"
#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/MouseCursor.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/rovovoz/TriangleObject3D.h"
#include "Engine/zorlog/LogHere.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Levels/ObjectEntry.h"
#include "PlayerRecord.h"
#include "Platform/Strings.h"

namespace {

constexpr const wchar_t* kReflectionEntry = L"S_Back_Otrajenie";
constexpr const wchar_t* kFrameEntry = L"S_Back_30_MG15";
constexpr const wchar_t* kCandleEntry = L"A_Effect_svechi_01";
constexpr const wchar_t* kSplineFile = L"Back_30_MG15.ZORP";
constexpr const wchar_t* kEffectFile = L"Data\\Particles\\Back_30_MG15_spline";
constexpr float kEffectHeight = 220.0f;

// Distance in the horizontal plane only, ignoring height: from (0,5,0) to (3,0,4) it is 5.
float DistanceXZ(const zormath::Vec3f& a, const zormath::Vec3f& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

// At construction part is still null, so Reset leaves current at zero; OnBackStart calls Reset
// again once the part is found.
SMirrorPiece::SMirrorPiece() { Reset(); }

SMirrorPiece::~SMirrorPiece() = default;

// Puts the piece back loose on the table: not held, not placed, no flight or flash running.
void SMirrorPiece::Reset() {
  glow = flight = wobble = 0.0f;
  hovered = held = placed = 0;
  resting = 1;
  if (part) {
    const zormath::Vec3f at = part->GetPosition3D();
    // The drag plane is y = 0, so the table position is flattened to it.
    current = zormath::Vec3f(at.x, 0.0f, at.z);
  }
}

// Sets placed at once, but IsInPlace stays false until MovePiece ends the flight, so the win count
// waits for the piece to land.
void SMirrorPiece::SendHome() {
  // MovePiece only advances a flight whose value is above zero, so the flight starts just above
  // it.
  flight = 0.001f;
  hovered = held = 0;
  target = home;
  start = current;
  placed = 1;
  resting = 0;
}

CLevel_30_MG_15::CLevel_30_MG_15(const SPuzzleRules& rules) : CPuzzleLevel(rules) {}

CLevel_30_MG_15::~CLevel_30_MG_15() = default;

int32_t CLevel_30_MG_15::LoadBack(CBaseEpisod* episod, CBaseBack* owner) {
  rovovoz::CGameCore* core = GetCore();
  for (int i = 0; i < kPieces; ++i) {
    SMirrorPiece& piece = mPieces[i];
    // The piece number is printed with two digits and counts from 1. A spline that fails to load
    // is logged and the loop still goes on to the effect.
    if (piece.spline.LoadFromModel(kSplineFile, PieceName(L"P_SplineMirror_%.2d", i + 1), core))
      piece.spline.SetSpeed(kSplineSpeed);
    else
      zuzorev::LogError(L"Some spline in mini-game 15 Back 30 did not loaded.");
    piece.effect = std::make_unique<RerivuzoZurodo::CParticleEffect>(core);
    // A load result of zero or less drops the effect. Every later use checks effect for null
    // first.
    if (piece.effect->LoadEffect(kEffectFile, 0, nullptr, 11) <= 0)
      piece.effect.reset();  // the effect's own load logged why
    else
      piece.effect->Stop(0);
  }
  return CBaseLevel::LoadBack(episod, owner);
}

// The three names are tested one after another, not as alternatives. Starting plays each spline
// back and forth and starts every effect. Stopping only stops the effects.
void CLevel_30_MG_15::OnPuzzleAction(const std::wstring& name) {
  using Platform::EqualsNoCase;
  if (EqualsNoCase(name, L"a_b30_mg15_start_mirrors_effect"))
    for (SMirrorPiece& piece : mPieces) {
      piece.spline.PlayPingPong();
      if (piece.effect) piece.effect->Start(1);
    }
  if (EqualsNoCase(name, L"a_b30_mg15_stop_mirrors_effect"))
    for (SMirrorPiece& piece : mPieces)
      if (piece.effect) piece.effect->Stop(2);
  if (EqualsNoCase(name, L"del_push_B30Mirror")) AddFifteenth();
}

void CLevel_30_MG_15::OnBackStart() {
  SetObjectParamA(kReflectionEntry, 1);
  mReflection = FindPiece(kReflectionEntry);
  mFrameBack = FindPiece(kFrameEntry);
  if (mReflection) mReflection->SetPositionY3D(2.0f);
  if (mFrameBack) mFrameBack->SetPositionY3D(5.0f);
  for (int i = 0; i < kPieces; ++i) {
    SMirrorPiece& piece = mPieces[i];
    const int n = i + 1;
    piece.alpha = FindModel(PieceName(L"S_AlfaMirror_%.2d", n));
    piece.part = FindModel(PieceName(L"S_PartMirror_%.2d", n));
    // Later pieces lie above earlier ones on the table.
    if (piece.part) piece.part->SetPositionY3D(static_cast<float>(i) + 20.0f);
    piece.frame = FindModel(PieceName(L"S_KMirror_%.2d", n));
    piece.dirt = FindModel(PieceName(L"S_Gryaz_%.2d", n));
    // Without a dirt model, home stays at the zero vector.
    if (piece.dirt) piece.home = piece.dirt->GetPosition3D();
    piece.trigger = FindTrigger(PieceName(L"TS_PartMirror_%.2d", n));
    // Reset must come after the part lookup so that current takes the part's table position.
    piece.Reset();
  }
  SetObjectParamA(kCandleEntry, 1);
  mCandles = FindPiece(kCandleEntry);
  mPieceHeld = 0;
  mFifteenth = 0;
  // Coming back to a mirror already assembled, or with the fifteenth piece
  // already given, shows it so.
  if (gCurrentPlayer.mEpisodInfo.GetObjectTaskValue(L"find", L"B30MG15_Fake_Complete") == 1) {
    RestoreSolved();
    for (int i = 0; i < kPieces; ++i)
      if (i != kFifteenth) {
        // SnapHome first makes the flight run from home to home, so the piece shows no motion and
        // counts as in place once the flight ends.
        mPieces[i].SnapHome();
        mPieces[i].SendHome();
      }
  }
  // Value 3 of the "push" task means the fifteenth piece was already given, so it is added again
  // on re-entry.
  if (gCurrentPlayer.mEpisodInfo.GetObjectTaskValue(L"push", L"B30Mirror") == 3) AddFifteenth();
}

void CLevel_30_MG_15::AddFifteenth() {
  mPieces[kFifteenth].SnapHome();
  mPieces[kFifteenth].SendHome();
  mFifteenth = 1;
}

// Only table pieces fly home, from wherever they are, and SendHome also clears their held flags.
// When the flights land, CheckWin sees all 17 in place.
void CLevel_30_MG_15::OnSkip() {
  mHoverTaken = 0;
  mPieceHeld = 0;
  for (int i = 0; i < kPieces; ++i)
    if (i != kFifteenth) mPieces[i].SendHome();
}

void CLevel_30_MG_15::UpdatePuzzle(float dt, rovovoz::CMouseCursor* cursor) {
  // These flags are reset every frame. Without a cursor no piece is handled, so flights, glow and
  // splines also pause, while CheckWin still runs.
  mHoverTaken = 0;
  mClickUsed = 0;
  if (cursor)
    for (int i = 0; i < kPieces; ++i)
      if (i != kFifteenth || mFifteenth) HandlePiece(mPieces[i], dt, cursor);
  CheckWin();
}

void CLevel_30_MG_15::HandlePiece(SMirrorPiece& piece, float dt, rovovoz::CMouseCursor* cursor) {
  // Clicks run before hover so that a piece grabbed or released this frame is already reflected in
  // mPieceHeld.
  HandleClicks(piece, cursor);
  // Only the first piece, in index order, whose trigger is under the cursor gets the hover, and
  // none does while a piece is held.
  if (!piece.placed && !mHoverTaken && !mPieceHeld && IsUnderCursor(piece.trigger, cursor)) {
    mHoverTaken = 1;
    piece.hovered = 1;
  } else {
    piece.hovered = 0;
  }
  MovePiece(piece, dt, cursor);
}

void CLevel_30_MG_15::HandleClicks(SMirrorPiece& piece, rovovoz::CMouseCursor* cursor) {
  if (IsButton(0, 4)) {
    if (piece.held) {
      mClickUsed = 1;
      // Within 40 units of home horizontally the piece is inserted. For example, a drop 30 units
      // away snaps in, while 50 units away it falls to the next case.
      if (DistanceXZ(piece.current, piece.home) < kInsertDistance) {
        PlaySound(L"Vstavlyaem_kusochek_zerkala");
        piece.placed = 1;
        piece.target = piece.home;
        piece.start = piece.current;
        piece.flight = 0.001f;
        mPieceHeld = 0;
        piece.held = 0;
      } else if (piece.current.x <= kDropBackX) {
        DropBack(piece);
      } else {
        PlaySound(L"Nepravilno_kusochek_zerkala");
        // The flash starts, and the piece stays held.
        piece.wobble = 0.001f;
      }
      // The click that let a piece go takes no other piece.
    } else if (!mPieceHeld && !mClickUsed && piece.flight <= 0.0f && !piece.placed &&
               IsUnderCursor(piece.trigger, cursor)) {
      const zormath::Vec3f at = cursor->GetPosition3D(1);
      mPieceHeld = 1;
      piece.held = 1;
      // The grab offset keeps the piece from jumping under the cursor. With the cursor at x=10,
      // z=5 and the piece at x=8, z=2, the offset is (2, 3).
      mGrabX = at.x - piece.current.x;
      mGrabZ = at.z - piece.current.z;
      mClickUsed = 1;
      PlaySound(L"Berem_kusochek_zerkala");
    }
  }
  // Button 1 always sends a held piece back to the table.
  if (IsButton(1, 4) && piece.held) {
    mClickUsed = 1;
    DropBack(piece);
  }
}

// The part model is never moved after OnBackStart, so its position is the piece's table place.
// Without a part model no flight starts.
void CLevel_30_MG_15::DropBack(SMirrorPiece& piece) {
  PlaySound(L"Sbrasyvaem_kusochek_zerkala");
  mPieceHeld = 0;
  piece.held = 0;
  piece.resting = 0;
  if (!piece.part) return;
  piece.target = piece.part->GetPosition3D();
  piece.start = piece.current;
  piece.flight = 0.001f;
}

void CLevel_30_MG_15::MovePiece(SMirrorPiece& piece, float dt, rovovoz::CMouseCursor* cursor) {
  if (piece.held) {
    const zormath::Vec3f at = cursor->GetPosition3D(1);
    piece.current = zormath::Vec3f(at.x - mGrabX, 0.0f, at.z - mGrabZ);
  }
  if (piece.flight > 0.0f) {
    // Linear flight at 8 per second: with dt of 1/60 it advances about 0.13 a frame and takes
    // about 8 frames. The last step can overshoot 1, which is why current is set to target
    // exactly.
    const float t = piece.flight += kFlightSpeed * dt;
    piece.current = piece.target * t + piece.start * (1.0f - t);
    if (t >= 1.0f) {
      piece.flight = 0.0f;
      piece.current = piece.target;
      // Only a return to the table leaves the piece resting loose. A placed piece stays out of the
      // loose pass.
      if (!piece.placed) piece.resting = 1;
    }
  }
  // The glow rises or falls at 8 per second and is clamped to the range 0 to 1.
  piece.glow = piece.hovered ? std::fmin(piece.glow + kGlowSpeed * dt, 1.0f)
                             : std::fmax(piece.glow - kGlowSpeed * dt, 0.0f);
  if (piece.trigger) {
    // The trigger follows the piece so that hit tests match where it is drawn.
    piece.trigger->SetPositionX3D(piece.current.x);
    piece.trigger->SetPositionZ3D(piece.current.z);
  }
  if (piece.wobble > 0.0f) {
    // The flash runs from 0.001 to three pi at 10 per second, about 0.94 s. OverlayPass takes the
    // absolute sine of it, which gives three pulses.
    piece.wobble += kWobbleSpeed * dt;
    if (piece.wobble > kWobbleEnd) piece.wobble = 0.0f;
  }
  piece.spline.Update(dt);
  if (piece.effect) {
    const zormath::Vec3f at = piece.spline.GetPosition();
    // The sparkle follows its spline in x and z at a fixed height.
    piece.effect->SetPosition3D(at.x, kEffectHeight, at.z);
    piece.effect->Update(dt, cursor);
  }
}

// Counts placed pieces whose flight has ended, leaving out the fifteenth, so the count is at most
// 17.
int CLevel_30_MG_15::InPlaceTablePieces() const {
  int count = 0;
  for (int i = 0; i < kPieces; ++i)
    if (i != kFifteenth && mPieces[i].IsInPlace()) ++count;
  return count;
}

void CLevel_30_MG_15::CheckWin() {
  // Complete when every table piece is in; the fifteenth, which the story
  // gives before or after, neither completes it nor holds it back.
  if (!IsDone() && InPlaceTablePieces() == kPieces - 1) Win();
}

bool CLevel_30_MG_15::DrawsEntry(const SObjectEntry& entry) const {
  // Both entries come to DrawPuzzle, which acts only on the reflection entry and draws the candles
  // from there.
  return entry.mModelName == kReflectionEntry || entry.mModelName == kCandleEntry;
}

bool CLevel_30_MG_15::TakesPart(int i, bool heldPass) const {
  // The held pass takes only held pieces. The other pass takes every piece not held, and takes the
  // fifteenth only once it has been added.
  if (heldPass) return mPieces[i].held != 0;
  return !mPieces[i].held && (i != kFifteenth || mFifteenth);
}

void CLevel_30_MG_15::SetDepth(int on) const {
  if (zuzorev::CRenderSystem* render = GetRender()) render->SetZEnable(on);
}

void CLevel_30_MG_15::DrawPuzzle(SObjectEntry& entry) {
  // The candles are drawn inside the mirror's drawing.
  if (entry.mModelName != kReflectionEntry) return;
  if (mReflection) mReflection->Render();
  SetDepth(1);
  // Alpha layers are drawn for free pieces first and then the held piece. Loose parts, the frame
  // and the candles follow, and overlays go last, held piece first.
  for (bool held : {false, true})
    for (int i = 0; i < kPieces; ++i)
      if (TakesPart(i, held)) AlphaPass(mPieces[i]);
  for (int i = 0; i < kPieces; ++i)
    if (TakesPart(i, false)) LoosePass(mPieces[i]);
  if (mFrameBack) mFrameBack->Render();
  if (mCandles) {
    // The candles are moved to height 10 on every draw before rendering.
    mCandles->SetPositionY3D(10.0f);
    mCandles->Render();
  }
  for (bool held : {true, false})
    for (int i = 0; i < kPieces; ++i)
      if (TakesPart(i, held)) OverlayPass(mPieces[i]);
  SetDepth(0);
}

void CLevel_30_MG_15::AlphaPass(SMirrorPiece& piece) {
  if (piece.IsLooseResting() || !piece.alpha) return;
  // A placed piece's alpha layer sits at height 40. A carried or flying piece's sits at 200, under
  // its dirt and frame at 202 and 204.
  piece.alpha->SetPosition3D(piece.current.x, piece.placed ? 40.0f : 200.0f, piece.current.z);
  piece.alpha->RenderTruncateTexture();
}

void CLevel_30_MG_15::LoosePass(SMirrorPiece& piece) {
  if (!piece.IsLooseResting() || !piece.part) return;
  piece.part->Render();
  // A loose piece is drawn at its table place, with the hover glow as an overlay.
  piece.part->RenderAsOverlay(piece.glow);
}

void CLevel_30_MG_15::OverlayPass(SMirrorPiece& piece) {
  if (piece.IsLooseResting()) return;
  // With no flash, wobble is 0 and so is the red, and it peaks at 1 when wobble reaches pi/2.
  const float a = std::fabs(std::sin(piece.wobble));
  const auto draw = [&](rovovoz::CStaticObject3D* object, float y) {
    if (!object) return;
    object->SetPosition3D(piece.current.x, y, piece.current.z);
    object->Render();
    // Off its place the piece flashes red while it wobbles.
    if (!piece.placed) object->RenderShadow(0.0f, 0.0f, a, 1.0f, 0.0f, 0.0f, a);
  };
  draw(piece.dirt, piece.placed ? 50.0f : 202.0f);
  draw(piece.frame, piece.placed ? 60.0f : 204.0f);
  if (!piece.effect) return;
  // The sparkle is drawn without depth testing, and depth is turned back on for the pieces that
  // follow.
  SetDepth(0);
  piece.effect->Render();
  SetDepth(1);
}
