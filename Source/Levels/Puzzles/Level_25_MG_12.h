#pragma once
// Two pictures side by side, 507 apart, differ in fifteen places. A click
// on a difference in either picture ticks it in both; a click elsewhere on
// a picture crosses it out. A found difference blinks, then settles and
// fades one progress mark on each side. The found marks, the count and
// whether the puzzle runs are kept in the player's record, so a
// half-solved picture is taken up again where it was left.
#include <memory>
#include <string>

#include "Engine/zormath/Math.h"
#include "Levels/Puzzles/PuzzleLevel.h"
#include "MemControlDe.h"

// A short animation of one model per frame, each frame shown 0.01 s. While
// it plays the game panel holds its cursor object, so that the panel asks
// the scene to draw it (the tick or the cross) rather than its own picture.
struct SFrameAnim {
  static constexpr int kMaxFrames = 32;

  SFrameAnim();
  ~SFrameAnim();
  SFrameAnim(const SFrameAnim&) = delete;
  SFrameAnim& operator=(const SFrameAnim&) = delete;

  // Frames name + "_01" .. of the model file, made on the core; false,
  // logged, at the first frame that is missing (the frames before it stay).
  bool Load(rovovoz::CGameCore* core, int count, const std::wstring& name, const std::wstring& file);
  void Play(const zormath::Vec3f& at);
  void Update(float dt);
  void Draw();
  rovovoz::CStaticObject3D* Frame(int index) const;

  rovovoz::CStaticObject3D* frames[kMaxFrames] = {};
  int32_t count = 0;
  std::wstring name;
  MemControlDe holder;
  int32_t playing = 0;
  int32_t cursorObject = 0;
  zormath::Vec3f position{0.0f, 0.0f, 0.0f};
  std::wstring cursorName;
  float frameTime = 0.01f;
  float timeInFrame = 0.0f;
  int32_t frame = 0;
};

struct SDiffMark {
  rovovoz::CTriangleObject3D* trigger = nullptr;
  int32_t state = 0;  // 0 not found, 1 found and blinking, 2 settled
  float blink = 0.0f;
  float timer = 0.0f;
  zormath::Vec3f position{0.0f, 0.0f, 0.0f};
};

class CLevel_25_MG_12 : public CPuzzleLevel {
 public:
  static constexpr int kDifferences = 15;
  static constexpr float kPictureGap = 507.0f;
  enum EAnim : int { kTickLeft = 0, kTickRight, kCrossHere, kCrossThere, kAnims };
  enum EHit : int { kOffFields = 0, kMiss = 1, kHit = 2 };
  enum ESide : int { kLeft = 0, kRight = 1 };

  explicit CLevel_25_MG_12(const SPuzzleRules& rules);
  ~CLevel_25_MG_12() override;

  int32_t LoadBack(CBaseEpisod* episod, CBaseBack* owner) override;
  bool QueryMark(const std::wstring& name, const zormath::Vec3f& point) override;

  // Off both fields, a miss (also a difference found before) or a hit,
  // which selects the difference on both sides.
  int HitTest(const zormath::Vec3f& point);
  const SDiffMark& GetMark(int side, int k) const { return mMarks[side][k]; }
  const SFrameAnim* GetAnim(int anim) const { return mAnims[anim].get(); }
  int GetFoundCount() const { return mFoundCount; }
  int GetSelected(int side) const { return mSelection[side]; }
  const zormath::Vec3f& GetFlyPosition(int side) const { return mFly[side]; }

 protected:
  void OnBackStart() override;
  void OnStart() override;
  void OnPuzzleAction(const std::wstring& name) override;
  void UpdatePuzzle(float dt, rovovoz::CMouseCursor* cursor) override;
  // The pictures play on while the chapter fades in: the arrow follows the
  // pointer and a click marks or crosses.
  void UpdateFadeIn(float dt, rovovoz::CMouseCursor* cursor) override { PlayThroughFadeIn(dt, cursor); }
  bool DrawsEntry(const SObjectEntry& entry) const override;
  void DrawPuzzle(SObjectEntry& entry) override;

 private:
  // Shows or hides an entry, with a fade when one is named.
  void ShowEntry(const std::wstring& name, int active, const wchar_t* fade);
  void MoveArrow(const zormath::Vec3f& point);
  void TakeClick(zormath::Vec3f point);
  void SettleTicks();
  void Blink(float dt);
  void DrawMark(SObjectEntry& entry, int side, int k);
  bool HasAllAnims() const;
  static const std::wstring& SelName(int side, int k);
  static std::wstring ProgressName(int side, int k);

  rovovoz::CTriangleObject3D* mFields[2] = {nullptr, nullptr};
  rovovoz::CBaseGeometryObject* mArrow = nullptr;
  rovovoz::CStaticObject3D* mLastTick[2] = {nullptr, nullptr};
  int32_t mSelection[2] = {-1, -1};
  int32_t mOverField = 0;
  int32_t mArrowShown = 0;
  float mTime = 0.0f;
  std::unique_ptr<SFrameAnim> mAnims[kAnims];
  zormath::Vec3f mProgress[2][kDifferences] = {};
  zormath::Vec3f mFly[2] = {};
  zormath::Vec3f mRightFlyScale{1.0f, 1.0f, 1.0f};
  int32_t mFoundCount = 0;
  SDiffMark mMarks[2][kDifferences];
  int mClickSide = kLeft;
};
