#pragma once
// The small box physics of the log pile: boxes in the scene's x-z plane,
// gravity towards negative z, fixed steps of 0.005 s from a store of
// elapsed time. A pair of boxes that first meets is a new contact (its
// velocities answer once and a knock may sound); from then on it is a
// known contact that only pushes the two apart while they overlap.
#include <cstdint>
#include <functional>
#include <vector>

namespace rovovoz {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace rovovoz

// One log or fixed obstacle.
struct SLogBox {
  enum : int32_t { kIdle = 0, kHovered = 1, kHeld = 2 };

  rovovoz::CStaticObject3D* model = nullptr;      // null for an obstacle
  rovovoz::CTriangleObject3D* trigger = nullptr;  // picking and the collision box
  float velocityX = 0.0f;
  float velocityZ = 0.0f;
  float positionX = 0.0f, positionY = 0.0f, positionZ = 0.0f;
  float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;  // min x, max z, max x, min z
  float highlight = 0.0f;
  float blinkTime = 0.0f;
  int32_t state = kIdle;
  int32_t movable = 0;
  int32_t index = -1;

  // A movable record's objects go to its position; the box is read back
  // from the trigger.
  void Refresh();
  float CentreX() const { return (left + right) * 0.5f; }
  float CentreZ() const { return (top + bottom) * 0.5f; }
};

struct SLogContact {
  int32_t first = 0;
  int32_t second = 0;
  float penetrationX = 0.0f;
  float penetrationZ = 0.0f;
};

// How far two boxes overlap along each axis (0 where they do not).
struct SLogOverlap {
  float x = 0.0f;
  float z = 0.0f;
  // Both axes overlap by more than the margin.
  bool Beyond(float margin) const { return x > margin && z > margin; }
};
SLogOverlap MeasureOverlap(const SLogBox& a, const SLogBox& b);

class CLogPhysics {
 public:
  static constexpr float kStep = 0.005f;
  static constexpr float kGravityZ = -500000.0f;
  static constexpr float kGravityScale = 0.0000125f;
  static constexpr float kMaxSpeed = 1000.0f;
  static constexpr float kPlaceMargin = 10.0f;

  // The records the steps work on (null: nothing moves).
  void SetRecords(std::vector<SLogBox>* records) { mRecords = records; }
  // Empties both contact lists; the stored time stays.
  void ClearContacts();
  // Plays a sound by name (the knock of a new contact while armed).
  void SetSoundPlayer(std::function<void(const wchar_t*)> play) { mPlay = std::move(play); }
  void SetSoundArmed(bool armed) { mSoundArmed = armed; }
  bool IsSoundArmed() const { return mSoundArmed; }

  // Adds dt to the stored time and runs every whole step it holds; returns
  // how many ran.
  int Step(float dt);
  // The held log may be let go where it is: it overlaps nothing by more
  // than the margin, and a small overlap is freed by pushing it out along
  // the shallower axis without landing in another record.
  bool CanPlace(int index) const;
  bool HasKnownContact(int i, int j) const;
  // Drops every known contact of the record (it was picked up).
  void ForgetContacts(int index);

  float GetStoredTime() const { return mAccumulator; }
  const std::vector<SLogContact>& GetKnownContacts() const { return mKnown; }

 private:
  void RunStep();
  bool IsValid(int index) const;
  bool Takes(const SLogBox& box) const { return box.trigger != nullptr && box.state != SLogBox::kHeld; }
  void Separate(SLogBox& low, SLogBox& high, float depth, bool alongZ);

  std::vector<SLogBox>* mRecords = nullptr;
  std::vector<SLogContact> mNew;
  std::vector<SLogContact> mKnown;
  std::function<void(const wchar_t*)> mPlay;
  bool mSoundArmed = false;
  float mAccumulator = 0.0f;
};
