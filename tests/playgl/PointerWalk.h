#pragma once
// The pointer rested on everything a player can click in a few rooms, one
// room after another (each left by a click on one of its ways out), with the
// box round the pointer read back before it came, while it rested and after
// it left.
#include <cstdint>
#include <string>
#include <vector>

#include "PlayGLSupport.h"

namespace zuzorev {
class CRenderSystem;
}

namespace playgl {

// A room of the walk: its name in messages ("library"), its scene file, its
// trigger shapes' model file and the trigger of the way out clicked to go
// on to the next room (null in the last).
struct SPointerRoom {
  const char* name;
  const wchar_t* scene;
  const char* triggers;
  const char* leaveBy;
};

// The pointer resting on one thing.
struct SPointerRest {
  std::string room;           // SPointerRoom::name
  std::string thing;          // its trigger shape
  std::string group;          // its group in the room's Info ("portal", "click", ...)
  SPoint at;                  // the middle of its trigger shape, where the pointer rested
  SRect box;                  // the box round `at` read back
  int cursorKind = -1;        // the panel's cursor kind while the pointer rested
  std::vector<uint32_t> before, resting, after;  // the box with the pointer away, resting, gone again
};

// The walk: Turn() after every turn of the game, Look() in every drawn one.
class CPointerWalk {
 public:
  explicit CPointerWalk(std::vector<SPointerRoom> rooms) : mRooms(std::move(rooms)) {}
  // True once every room has been walked (or the walk gave up).
  bool Turn();
  void Look(zuzorev::CRenderSystem& render);
  const std::vector<SPointerRest>& Rests() const { return mRests; }
  // What went wrong on the way ("" nothing).
  const std::string& Note() const { return mNote; }

  // Turns the pointer rests on a thing, and away from it, before the box is
  // read: the hover has settled by then.
  static constexpr int kRest = 4;
  // Half the side of the box round the pointer.
  static constexpr int kReach = 40;

 private:
  enum EPhase { kEntering, kSettling, kParking, kResting, kAway, kLeaving, kDone };
  void Next(EPhase phase) {
    mPhase = phase;
    mWait = 0;
  }
  void Give(const std::string& why);
  // The rests of the current room, from what can be clicked in it now.
  bool PlanRoom();
  // Where the pointer waits between two things.
  SPoint Park(SPoint from, SPoint to) const;
  // Once the phase has waited kRest turns, the next drawn frame is read
  // into `first` (the current rest's box), `second` (the next rest's) and
  // `kind` (the panel's cursor kind); true once it has been.
  bool ReadAfterRest(std::vector<uint32_t>* first, std::vector<uint32_t>* second, int* kind);

  std::vector<SPointerRoom> mRooms;
  std::vector<SPointerRest> mRests;
  std::string mNote;
  size_t mRoom = 0;
  size_t mFirst = 0, mNext = 0;  // the room's first rest and the one under way
  EPhase mPhase = kEntering;
  int mWait = 0;
  SPoint mLeaveAt{0, 0};
  // What the next drawn frame gives.
  bool mReadDue = false, mRead = false;
  std::vector<uint32_t>* mReadFirst = nullptr;
  std::vector<uint32_t>* mReadSecond = nullptr;
  int* mReadKind = nullptr;
};

// Which of the sample's cursor images (Data/Cursors) is drawn with its hot
// spot at `at` in `pixels`, the window's `box`; "" none. Their opaque
// pixels are compared, so what moves behind them does not matter.
std::string CursorImageAt(const std::vector<uint32_t>& pixels, SRect box, SPoint at);

}  // namespace playgl
