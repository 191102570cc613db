/*
 * Runs a balance-scales puzzle. Stones fly in an arc between their table place and the right pan,
 * and the beam's spring follows the difference of the left and right weights. OnPuzzleAction,
 * driven by the script, puts the 200 weight on the left pan and shows the stones. TakeClick starts
 * a flight, and MoveStone carries it, adding a stone's weight only on landing, while a stone
 * leaving the pan is subtracted at once. UpdateEveryFrame steps the beam, swings pans and weight
 * through the SArm records, moves the stones and tests the win; the skip sends the pan's stones
 * home and lets mHand click three stones.
 */
#include "Levels/Puzzles/Level_06_MG_18.h"

#include <algorithm>
#include <cmath>

#include "Engine/rovovoz/MouseCursor.h"
#include "Engine/rovovoz/TriangleObject3D.h"
#include "Levels/ObjectEntry.h"

namespace {

constexpr const wchar_t* kBackName = L"S_Back";
constexpr float kChangeThreshold = 0.01f;
constexpr float kFlightRate = 5.0f;  // a flight lasts 0.2 s
constexpr float kGlowRate = 25.0f;
constexpr float kHandSpeed = 0.4f;
constexpr float kWinTolerance = 0.1f;
const zormath::Vec3f kPanShadowOffset(-60.0f, 0.0f, -30.0f);
// Where the skip's virtual hand clicks: the table places of 30, 75 and 95.
const zormath::Vec3f kHandPoints[] = {{184.0f, 0.0f, -200.0f}, {249.0f, 0.0f, -200.0f}, {378.0f, 0.0f, -210.0f}};

// Drops the height so arm geometry and pan offsets are measured in the XZ plane only.
zormath::Vec3f Flat(const zormath::Vec3f& v) { return zormath::Vec3f(v.x, 0.0f, v.z); }

}  // namespace

// Stone i's weight; its scene objects are named by the whole number, as S_Kamen30_01.
const float CLevel_06_MG_18::kStoneWeights[kStones] = {10.0f, 20.0f, 30.0f, 55.0f, 75.0f, 95.0f};

void CLevel_06_MG_18::SBeam::Reset() { *this = SBeam{}; }

void CLevel_06_MG_18::SBeam::Step(float dt) {
  // The target is re-chosen only when the weight difference has changed by more than 0.01 since
  // the last choice. It is +15 degrees when the left is heavier, -15 when the right is, and level
  // when both sides are within 0.01.
  difference = left - right;
  if (std::fabs(difference - lastDifference) > kChangeThreshold) {
    if (std::fabs(difference) >= kChangeThreshold) {
      target = difference > 0.0f ? kTilt : -kTilt;
      startAngle = angle;
    } else {
      target = 0.0f;
    }
    lastDifference = difference;
  }
  // With negative stiffness the first term pulls the angle toward the target and the second damps
  // the speed. From rest at 0 with target 0.2618, the first acceleration is 2.618. Speed is
  // updated first, and the angle uses the new speed.
  acceleration = (angle - target) * stiffness - damping * speed;
  speed = speed + dt * acceleration;
  angle = angle + speed * dt;
}

void CLevel_06_MG_18::SArm::Aim(const zormath::Vec3f& from, const zormath::Vec3f& to) {
  pivot = from;
  const float dx = to.x - from.x, dz = to.z - from.z;
  // The arm's angle and length from the pivot let Turn swing the point around the pivot by the
  // beam angle; at beam angle 0, Turn gives back this flattened point.
  offset = std::atan2(dz, dx);
  radius = std::sqrt(dx * dx + dz * dz);
  point = Flat(to);
}

void CLevel_06_MG_18::SArm::Turn(float beamAngle) {
  const float a = offset + beamAngle;
  point = pivot + zormath::Vec3f(std::cos(a), 0.0f, std::sin(a)) * radius;
}

CLevel_06_MG_18::CLevel_06_MG_18(const SPuzzleRules& rules) : CPuzzleLevel(rules) {}

void CLevel_06_MG_18::OnBackStart() {
  SetObjectParamA(kBackName, 1);
  mBack = FindPiece(kBackName);
  for (int i = 0; i < 3; ++i) {
    mHighlights[i] = FindPiece(PieceName(L"A_Miganie_%.2d", i + 1));
    mPulses[i].Init();
    mPulses[i].SetRanges(0.5f, 0.5f, 0.1f, 0.1f);
  }
  mBeamModel = FindPiece(L"A_Planka");
  mBeamShadow = FindPiece(L"A_ten_Planka");
  mLeftPan = FindPiece(L"left_chasha");
  mRightPan = FindPiece(L"right_chasha");
  mLeftPanShadow = FindPiece(L"A_ten_left_chasha");
  mRightPanShadow = FindPiece(L"A_ten_right_chasha");
  mWeightModel = FindPiece(L"S_Girya");
  mLeftLoad = FindPiece(L"S_Mebel_02");
  mRightLoad = FindPiece(L"S_Mebel_01");
  for (rovovoz::CBaseGeometryObject* load : {mLeftLoad, mRightLoad})
    if (load) load->SetRender2D(0);

  for (int i = 0; i < kStones; ++i) {
    SStone& stone = mStones[i];
    const int w = static_cast<int>(kStoneWeights[i]);
    stone = SStone{};
    stone.weight = kStoneWeights[i];
    stone.model = FindPiece(PieceName(L"S_Kamen%d_01", w));
    stone.panMarker = FindPiece(PieceName(L"S_Kamen%d_02", w));
    stone.selection = FindPiece(PieceName(L"sel_Kamen%d_01", w));
    stone.shadow = FindPiece(PieceName(L"S_ten_Kamen%d_01", w));
    // A stone without its model or its place on the pan is left out.
    if (!stone.model || !stone.panMarker) {
      stone.model = nullptr;
      continue;
    }
    stone.trigger = FindTrigger(PieceName(L"T_Kamen%d_01", w));
    for (rovovoz::CBaseGeometryObject* object : {stone.model, stone.selection, stone.shadow})
      if (object) object->SetRender2D(0);
    // Both places come from the scene's start layout, before any stone is moved.
    stone.panPosition = stone.panMarker->GetPosition3D();
    stone.tablePosition = stone.model->GetPosition3D();
  }

  // Without all four, the arms are never aimed and UpdateEveryFrame leaves the pans and the weight
  // where they stand.
  mArmsReady = mBeamModel && mLeftPan && mRightPan && mWeightModel;
  if (mArmsReady) {
    for (rovovoz::CBaseGeometryObject* object : {mBeamModel, mLeftPan, mRightPan, mWeightModel})
      object->SetRender2D(0);
    mPivot = Flat(mBeamModel->GetPosition3D());
    mArms[kLeftArm].Aim(mPivot, mLeftPan->GetPosition3D());
    mArms[kRightArm].Aim(mPivot, mRightPan->GetPosition3D());
    mArms[kWeightArm].Aim(mPivot, mWeightModel->GetPosition3D());
  }

  for (SStone& stone : mStones) {
    if (!stone.model) continue;
    stone.place = kOnTable;
    stone.flight = 0.0f;
    PlaceStone(stone, stone.tablePosition);
    // The offset lets a stone on the pan follow the right pan as the beam swings.
    if (mRightPan) stone.panOffset = Flat(stone.panPosition - mRightPan->GetPosition3D());
  }
  // Every stone is back on the table, so the right pan carries nothing.
  mBeam.right = LandedWeight();

  mFlash = 0;
  mSkipping = 0;
  mHand.Clear();
  mHand.SetSpeed(kHandSpeed);
}

void CLevel_06_MG_18::OnPuzzleAction(const std::wstring& name) {
  if (name == L"a_b6mg18_start_flash_effect") {
    mFlash = 1;
  } else if (name == L"a_b6mg18_plummet_pushed") {
    PlaceWeight();
  } else if (name == L"a_b6mg18_plummet_not_pushed") {
    // Without the weight, ResetBeam leaves the left side at 0, so the beam tips toward any stones
    // on the pan.
    ResetBeam();
    mWeightPlaced = 0;
  } else if (name == L"a_b6mg18_mineral_pushed") {
    mStonesPlaced = 1;
  } else if (name == L"a_b6mg18_mineral_not_pushed") {
    mStonesPlaced = 0;
  }
}

void CLevel_06_MG_18::ResetBeam() {
  // Reset zeroes both sides along with angle and speed; only the landed stones are put back on the
  // right.
  mBeam.Reset();
  // The stones lying on the pan stay counted.
  mBeam.right = LandedWeight();
}

void CLevel_06_MG_18::PlaceWeight() {
  ResetBeam();
  mBeam.left = kWeight;
  mWeightPlaced = 1;
}

float CLevel_06_MG_18::LandedWeight() const {
  float weight = 0.0f;
  for (const SStone& stone : mStones)
    if (stone.model && stone.place == kOnPan && stone.flight <= 0.0f) weight += stone.weight;
  return weight;
}

void CLevel_06_MG_18::OnSkip() {
  // A second skip, or one after the win, does nothing.
  if (IsDone() || mSkipping) return;
  mSkipping = 1;
  // A skip before the script has set the scales out would leave the hand
  // clicking nothing, and the puzzle could never end.
  if (!mWeightPlaced) PlaceWeight();
  mStonesPlaced = 1;
  StartRunning();
  for (SStone& stone : mStones) {
    if (!stone.model || stone.place != kOnPan) continue;
    stone.place = kOnTable;
    if (stone.flight > 0.0f) {
      // Still on its way up: not counted yet, it turns round where it is.
      stone.flight = std::max(1.0f - stone.flight, 0.001f);
    } else {
      stone.flight = 0.001f;
      // A landed stone's weight leaves the pan's total now, as in StartFlight.
      mBeam.right -= stone.weight;
    }
  }
  mHand.Clear();
  // Each of the three points gets a move and then a signal, so the hand clicks 30, 75 and 95,
  // which sum to the 200 on the left pan.
  for (const zormath::Vec3f& point : kHandPoints) {
    SMoveStep step;
    step.Init(SMoveStep::kMove, point.x, point.y, point.z);
    mHand.Push(step);
    step.Init(SMoveStep::kSignal, 0.0f, 0.0f, 0.0f);
    mHand.Push(step);
  }
}

void CLevel_06_MG_18::PlaceStone(SStone& stone, const zormath::Vec3f& at) {
  for (rovovoz::CBaseGeometryObject* object : {stone.model, stone.selection, stone.shadow})
    if (object) object->SetPosition3D(at);
  if (stone.trigger) stone.trigger->SetPosition3D(at);
}

void CLevel_06_MG_18::StartFlight(SStone& stone) {
  // A flight starts at 0.001, since 0 means at rest. A stone going up changes place at once but
  // weighs only on landing; a stone coming down stops weighing now, so the beam starts to swing
  // back as it leaves.
  stone.flight = 0.001f;
  if (stone.place == kOnTable) {
    stone.place = kOnPan;
    PlaySound(L"Kamushek_na_chashu_vesov");
  } else {
    stone.place = kOnTable;
    mBeam.right -= stone.weight;
    PlaySound(L"Kamushek_na_stol");
  }
}

bool CLevel_06_MG_18::TakeClick(SStone& stone, rovovoz::CMouseCursor* cursor, bool& oneStone) {
  if (!stone.model || !stone.trigger) return false;
  // While skipping, the hand's position and signal take the place of pointer and button.
  const bool hit = mSkipping ? stone.trigger->PickOrthoPointY(gMoveQueuePosition) != 0
                             : IsUnderCursor(stone.trigger, cursor);
  // Only the first stone hit in the loop is hovered; every later one is un-hovered, even under the
  // pointer.
  if (!hit || oneStone) {
    stone.hovered = 0;
    return false;
  }
  stone.hovered = 1;
  oneStone = true;
  const bool click = mSkipping ? GetMoveQueueSignal() != 0 : IsButton(0, 4);
  // A stone in flight lights up but takes no click.
  if (!click || stone.flight > 0.0f) return false;
  StartFlight(stone);
  return true;
}

void CLevel_06_MG_18::MoveStone(SStone& stone, float dt, const zormath::Vec3f* rightPan) {
  if (!stone.model) return;
  // The pan place is refreshed before the flight, so a stone flying to the pan lands where the pan
  // has swung to.
  if (stone.place == kOnPan && rightPan) stone.panPosition = *rightPan + stone.panOffset;
  if (stone.flight > 0.0f) {
    const bool toPan = stone.place == kOnPan;
    const zormath::Vec3f& from = toPan ? stone.tablePosition : stone.panPosition;
    const zormath::Vec3f& to = toPan ? stone.panPosition : stone.tablePosition;
    // At 5 per second a flight takes 0.2 s. Between its ends the stone is raised by 400 times t(1
    // - t) in x and 800 times in z: 100 and 200 at mid-flight.
    stone.flight += kFlightRate * dt;
    if (stone.flight >= 1.0f) {
      stone.flight = 0.0f;
      PlaceStone(stone, to);
      if (toPan) mBeam.right += stone.weight;
    } else {
      const float t = stone.flight, arc = t * (1.0f - t);
      PlaceStone(stone, from * (1.0f - t) + to * t + zormath::Vec3f(400.0f * arc, 0.0f, 800.0f * arc));
    }
  } else if (stone.place == kOnPan) {
    PlaceStone(stone, stone.panPosition);
  }
  // The glow moves 25 per second toward 1 while hovered and toward 0 otherwise, about 0.04 s end
  // to end.
  stone.glow = std::clamp(stone.glow + (stone.hovered ? kGlowRate : -kGlowRate) * dt, 0.0f, 1.0f);
}

void CLevel_06_MG_18::UpdatePuzzle(float dt, rovovoz::CMouseCursor* cursor) {
  // The skip's virtual hand clicks in place of the player.
  mHand.Update(dt, cursor);
  // Stones take no clicks until the script shows them, nor after the win.
  if (!mStonesPlaced || IsDone()) return;
  bool oneStone = false;
  for (int i = 0; i < kStones; ++i)
    if (TakeClick(mStones[i], cursor, oneStone)) {
      // Remembered for UpdateEveryFrame, which clears it after one use.
      mTakenStone = i;
      break;
    }
}

void CLevel_06_MG_18::UpdateEveryFrame(float dt, rovovoz::CMouseCursor*) {
  mBeam.Step(dt);
  if (mArmsReady) {
    // Every arm turns by the one beam angle about the pivot. The loads ride on the pans, and the
    // pan shadows keep an offset of (-60, 0, -30).
    for (SArm& arm : mArms) arm.Turn(mBeam.angle);
    mLeftPan->SetPosition3D(mArms[kLeftArm].point);
    mRightPan->SetPosition3D(mArms[kRightArm].point);
    if (mLeftLoad) mLeftLoad->SetPosition3D(mArms[kLeftArm].point);
    if (mRightLoad) mRightLoad->SetPosition3D(mArms[kRightArm].point);
    if (mLeftPanShadow) mLeftPanShadow->SetPosition3D(mArms[kLeftArm].point + kPanShadowOffset);
    if (mRightPanShadow) mRightPanShadow->SetPosition3D(mArms[kRightArm].point + kPanShadowOffset);
    mWeightModel->SetPosition3D(mArms[kWeightArm].point);
  }
  const zormath::Vec3f* rightPan = mArmsReady ? &mArms[kRightArm].point : nullptr;
  // The stone that took this frame's click, and those after it, move from
  // the next frame on.
  if (mStonesPlaced)
    for (int i = 0; i < kStones && i != mTakenStone; ++i) MoveStone(mStones[i], dt, rightPan);
  mTakenStone = -1;
  // A landing that makes the weight wins; the flights land whatever the
  // state, the win only while the puzzle runs.
  if (IsRunning() && !IsDone() && std::fabs(mBeam.right - kWeight) < kWinTolerance) Win();
  for (RandomPulse& pulse : mPulses) pulse.Update(dt);
}

bool CLevel_06_MG_18::DrawsEntry(const SObjectEntry& entry) const { return entry.mModelName == kBackName; }

void CLevel_06_MG_18::Draw(rovovoz::CBaseGeometryObject* object) {
  if (object) object->Render();
}

void CLevel_06_MG_18::DrawTurned(rovovoz::CBaseGeometryObject* object) const {
  if (!object) return;
  // Only the beam and its shadow are turned; pans and weight are moved to their arm points
  // instead.
  object->SetAngleAxisY(mBeam.angle);
  object->Render();
}

void CLevel_06_MG_18::DrawHighlight(int i) {
  if (!mHighlights[i]) return;
  mHighlights[i]->SetAlpha(mPulses[i].GetValue());
  mHighlights[i]->Render();
}

void CLevel_06_MG_18::DrawStone(SStone& stone) {
  if (!stone.model) return;
  Draw(stone.shadow);
  // Model and selection cross-fade with the glow, so their alphas add up to 1.
  stone.model->SetAlpha(1.0f - stone.glow);
  stone.model->Render();
  if (stone.selection) {
    stone.selection->SetAlpha(stone.glow);
    stone.selection->Render();
  }
}

void CLevel_06_MG_18::DrawPuzzle(SObjectEntry&) {
  // Drawn back to front: board, shadows, pans, beam, weight, stones, then the loads and the flash
  // highlights on top.
  Draw(mBack);
  DrawTurned(mBeamShadow);
  Draw(mLeftPanShadow);
  Draw(mRightPanShadow);
  Draw(mLeftPan);
  Draw(mRightPan);
  DrawTurned(mBeamModel);
  if (mFlash) DrawHighlight(2);
  if (mWeightPlaced) Draw(mWeightModel);
  if (mStonesPlaced) {
    // The stones at rest first, the flying ones over them.
    for (int i = kStones - 1; i >= 0; --i)
      if (mStones[i].flight <= 0.0f) DrawStone(mStones[i]);
    for (int i = kStones - 1; i >= 0; --i)
      if (mStones[i].flight > 0.0f) DrawStone(mStones[i]);
  }
  Draw(mLeftLoad);
  Draw(mRightLoad);
  if (mFlash) {
    DrawHighlight(0);
    DrawHighlight(1);
  }
}
