#pragma once
// A figure's two arms holding an oar: each arm is a shoulder and a hand on
// hinges, dragged about them with the mouse; the oar follows the hands.
// Solved, on letting go of a part, when all four parts lie within a
// quarter of pi of their target angles, but only once the player has
// viewed the picture that shows the pose; until then every release runs
// the message that says so. After the win the arms fade out in a second.
#include "Levels/Puzzles/Bone.h"
#include "Levels/Puzzles/PuzzleLevel.h"

class CLevel_24_MG_16 : public CPuzzleLevel, private CBoneListener {
 public:
  enum EBone : int { kLeftHand = 0, kLeftShoulder, kRightHand, kRightShoulder, kOar, kBones };
  static constexpr int kArmBones = 4;

  explicit CLevel_24_MG_16(const SPuzzleRules& rules);

  const CBone& GetBone(int bone) const { return mBones[bone]; }
  CBone& Bone(int bone) { return mBones[bone]; }
  int IsPictureViewed() const { return mPictureViewed; }
  float GetArmAlpha() const { return mArmAlpha; }
  int IsTriggerDisplay() const { return mShowTriggers; }

 protected:
  void OnBackStart() override;
  void OnSkip() override;
  void UpdatePuzzle(float dt, rovovoz::CMouseCursor* cursor) override;
  bool DrawsEntry(const SObjectEntry& entry) const override;
  void DrawPuzzle(SObjectEntry& entry) override;

 private:
  void PlayBoneSound(const wchar_t* name) override;
  void OnBoneReleased() override;
  void SetupArms();
  void CheckWin();
  void Finish();
  void ToggleTriggerDisplay();

  CBone mBones[kBones];
  rovovoz::CStaticObject3D* mBackground = nullptr;
  int32_t mPictureViewed = 0;
  float mArmAlpha = 1.0f;
  int32_t mShowTriggers = 0;
};
