/*
 * Sets up a two-armed puzzle from five CBone objects, one for each arm part and one for the oar.
 * SetupArms binds each bone's models and length from kArms and links each shoulder to its hand and
 * the right hand to the oar. OnBackStart sets the start and target angles and runs five zero-time
 * updates. Each frame UpdatePuzzle updates the bones until one returns true, then turns the oar
 * across the line between the two hand ends. A win needs the picture flag from the player record
 * and all four arm bones at their targets, checked on button release; without the flag, a release
 * or a skip runs the message action instead.
 */
#include "Levels/Puzzles/Level_24_MG_16.h"

#include <algorithm>
#include <cmath>

#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/zormath/Pi.h"
#include "Engine/zuzorev/InputSystem.h"
#include "Levels/ObjectEntry.h"
#include "PlayerRecord.h"

namespace {

constexpr const wchar_t* kBackground = L"S_Back_24_MG16";
constexpr const wchar_t* kMessage = L"a_b24_mg16_message_about_can_not_be_complete";
using zormath::kHalfPi;

// The start and target values are angles handed to SetAngle and SetTargetAngle.
struct SArmRow {
  const wchar_t* model;
  const wchar_t* joint;
  const wchar_t* trigger;
  float length;
  float start;
  float target;
};

// Left hand, left shoulder, right hand, right shoulder.
constexpr SArmRow kArms[CLevel_24_MG_16::kArmBones] = {
    {L"S_LeftHand", L"S_SharnirLeftHand", L"TM_B24LeftHand", 53.0f, 0.64f, -1.46f},
    {L"S_LeftPlecho", L"S_SharnirLeftPlecho", L"TM_B24LeftPlecho", 47.0f, 0.61f, -0.46f},
    {L"S_RightHand", L"S_SharnirRightHand", L"TM_B24RightHand", -50.0f, -0.81f, -1.6f},
    {L"S_RightPlecho", L"S_SharnirRightPlecho", L"TM_B24RightPlecho", -45.0f, 5.79f, 5.85f},
};

}  // namespace

// Every bone reads the scene's core. CBone has no default constructor, so
// a bone added to the enum fails to build until it has its place here.
CLevel_24_MG_16::CLevel_24_MG_16(const SPuzzleRules& rules)
    : CPuzzleLevel(rules),
      mBones{CBone(GetCore()), CBone(GetCore()), CBone(GetCore()), CBone(GetCore()), CBone(GetCore())} {}

void CLevel_24_MG_16::SetupArms() {
  for (int b = 0; b < kArmBones; ++b) {
    CBone& bone = mBones[b];
    bone.Reset();
    bone.SetModels(FindModel(kArms[b].model), FindModel(kArms[b].joint), FindTrigger(kArms[b].trigger));
    // Only the shoulders take their starting state from their models.
    if (b == kLeftShoulder || b == kRightShoulder) bone.SyncFromModel();
    bone.SetLength(kArms[b].length);
  }
  CBone& oar = mBones[kOar];
  oar.Reset();
  oar.SetModels(FindModel(L"S_Veslo"), nullptr, nullptr);
  oar.SyncFromModel();
  mBones[kLeftShoulder].Connect(&mBones[kLeftHand]);
  mBones[kRightShoulder].Connect(&mBones[kRightHand]);
  mBones[kRightHand].Connect(&oar);
  mBackground = FindModel(kBackground);
}

void CLevel_24_MG_16::OnBackStart() {
  SetupArms();
  SetObjectParamA(kBackground, 1);
  mArmAlpha = 1.0f;
  for (int b = 0; b < kArmBones; ++b) {
    mBones[b].SetTargetAngle(kArms[b].target);
    mBones[b].SetAngle(kArms[b].start);
  }
  // Five updates with no time and no pointer run before the first frame is drawn.
  for (int i = 0; i < 5; ++i) UpdateLevel(0.0f, nullptr);
  // Only a stored value of exactly 1 counts as viewed.
  mPictureViewed = gCurrentPlayer.mEpisodInfo.GetObjectTaskValue(L"find", L"a_b24_mg16_picture_viewed") == 1 ? 1 : 0;
}

void CLevel_24_MG_16::PlayBoneSound(const wchar_t* name) { PlaySound(name); }

// Called back from a bone, which is handed the level in its Update.
void CLevel_24_MG_16::OnBoneReleased() {
  if (!mPictureViewed) RunPuzzleAction(kMessage);
}

// The guard makes a second call do nothing. The arm bones are released before the win.
void CLevel_24_MG_16::Finish() {
  if (IsDone()) return;
  for (int b = 0; b < kArmBones; ++b) mBones[b].Release();
  Win();
}

// Without the picture flag, the skip only shows the message and the puzzle goes on.
void CLevel_24_MG_16::OnSkip() {
  if (!mPictureViewed)
    RunPuzzleAction(kMessage);
  else
    Finish();
}

// The oar is left out of the check, since only the arm bones are tested.
void CLevel_24_MG_16::CheckWin() {
  if (!mPictureViewed || IsDone()) return;
  for (int b = 0; b < kArmBones; ++b)
    if (!mBones[b].IsAtTarget()) return;
  Finish();
}

void CLevel_24_MG_16::ToggleTriggerDisplay() {
  zuzorev::CInputSystem* input = GetInput();
  // The display flips only when all four key tests pass in the same frame.
  if (input && input->IsKey(0x1D, 2) && input->IsKey(0x1F, 2) && input->IsKey(0x32, 2) && input->IsKey(0x14, 1))
    mShowTriggers = !mShowTriggers;
}

void CLevel_24_MG_16::UpdatePuzzle(float dt, rovovoz::CMouseCursor* cursor) {
  if (!IsDone()) {
    for (CBone& bone : mBones)
      if (bone.Update(dt, cursor, *this)) break;
    // Once a frame: every bone's update used to test the keys, so the
    // display flipped as often as bones were updated and often not at all.
    ToggleTriggerDisplay();
    if (IsButton(0, 4)) CheckWin();
  } else {
    // After the win, the arms fade out over one second.
    mArmAlpha = std::max(0.0f, mArmAlpha - dt);
  }
  // The direction runs from the right hand's end to the left hand's end in the xz plane. When the
  // left end lies straight along +x, atan2 gives 0 and the oar angle is π/2.
  zormath::Vec3f d = mBones[kLeftHand].GetEnd() - mBones[kRightHand].GetEnd();
  d.y = 0.0f;
  d.Normalize();
  // A zero base angle makes the angle below absolute.
  mBones[kOar].SetBaseAngle(0.0f);
  mBones[kOar].SetAngle(std::atan2(d.z, d.x) + kHalfPi);
}

bool CLevel_24_MG_16::DrawsEntry(const SObjectEntry& entry) const { return entry.mModelName == kBackground; }

void CLevel_24_MG_16::DrawPuzzle(SObjectEntry&) {
  if (mBackground) mBackground->Render();
  // The oar is drawn first and the left hand last, so later parts cover earlier ones.
  for (int b : {kOar, kRightShoulder, kRightHand, kLeftShoulder, kLeftHand})
    mBones[b].Render(mArmAlpha, mShowTriggers != 0);
}
