/*
 * Walks the pointer one game turn at a time. `Turn()` runs a phase machine for each room
 * (entering, settling, parking, resting, away, leaving) and pushes mouse events into the window's
 * queue. `Look()`, called in drawn frames, carries out the read-back that `ReadAfterRest` asked
 * for. `PlanRoom` builds a room's rests from its clickable zone entries and their mesh rectangles,
 * and `Park` picks a waiting spot away from the things. `CursorImageAt` matches the sample cursor
 * pictures against a read-back box.
 */
#include "PointerWalk.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "Engine/rovovoz/GameCore.h"
#include "Engine/zuzorev/EventQueue.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Engine/zuzorev/WindowSystem.h"
#include "Game.h"
#include "Interface/GamePanel.h"
#include "Levels/BaseLevel.h"
#include "Platform/Strings.h"
#include "support/TestSupport.h"

namespace playgl {
namespace {

// Turns a room is given to fade in and settle once it is the scene.
constexpr int kSettle = 30;
// Turns a read-back or a room may keep the walk waiting.
constexpr int kPatience = 600;

// When there is no game core or window, the event is dropped.
void Push(zuzorev::SInputEvent e) {
  if (gGameCore && gGameCore->GetWindow()) gGameCore->GetWindow()->GetEvents().Push(std::move(e));
}

void Move(SPoint p) { Push(zuzorev::SInputEvent::MouseMove(p.x, p.y)); }

// This is the larger of the two axis gaps, so (0,0) and (3,7) are 7 apart.
int Distance(SPoint a, SPoint b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }

// Whether a scene entry is taken into picking now.
bool Clickable(const SObjectEntry& entry) {
  return entry.mUpdating && entry.mTrigger && entry.mClickable && entry.mState == 1;
}

}  // namespace

// Notes pile up, joined by "; ", and the walk ends: every later Turn returns true at once.
void CPointerWalk::Give(const std::string& why) {
  mNote += why + "; ";
  mPhase = kDone;
}

// Rests are appended after those of earlier rooms, and mFirst marks where this room's rests begin.
bool CPointerWalk::PlanRoom() {
  const SPointerRoom& room = mRooms[mRoom];
  auto* level = Current<CBaseLevel>();
  if (!level) {
    Give(std::string("the ") + room.name + " is not a room with things to click");
    return false;
  }
  // Every entry of the room's Info groups that picking takes now, once.
  std::vector<std::pair<int, std::wstring>> things;
  std::set<int> seen;
  // An index met in both plain and complex zones is taken once, under the first group that names
  // it.
  const auto take = [&](int index, const std::wstring& group) {
    if (level->IsEntryIndex(index) && Clickable(level->GetEntry(index)) && seen.insert(index).second)
      things.emplace_back(index, group);
  };
  for (const auto& [group, items] : level->GetZones())
    for (const SZoneObject& item : items) take(item.ind, group);
  for (const auto& [group, items] : level->GetComplexZones())
    for (const SZoneComplex& item : items)
      for (const SZoneItem& piece : item.mActivePieces) take(piece.ind, group);
  mFirst = mNext = mRests.size();
  // A room with no way out counts as left, so the last room needs no exit trigger.
  bool leaves = room.leaveBy == nullptr;
  for (const auto& [index, group] : things) {
    SPointerRest rest;
    rest.room = room.name;
    rest.thing = Platform::WideToUtf8(level->GetEntry(index).mTriggerName);
    rest.group = Platform::WideToUtf8(group);
    const SRect shape = MeshRect(room.triggers, {rest.thing});
    if (shape.width == 0) {
      mNote += "the " + rest.room + "'s " + rest.thing + " has no shape in " + room.triggers + "; ";
      continue;
    }
    rest.at = {shape.x + shape.width / 2, shape.y + shape.height / 2};
    // This keeps the box inside the window: at.x 10 gives left 0, and at.x 1020 gives left 944
    // (1024 - 80).
    const int left = std::clamp(rest.at.x - kReach, 0, kWidth - 2 * kReach);
    const int top = std::clamp(rest.at.y - kReach, 0, kHeight - 2 * kReach);
    rest.box = {left, top, 2 * kReach, 2 * kReach};
    if (room.leaveBy && rest.thing == room.leaveBy) {
      leaves = true;
      mLeaveAt = rest.at;
    }
    mRests.push_back(std::move(rest));
  }
  if (mRests.size() == mFirst) {
    Give(std::string("nothing can be clicked in the ") + room.name);
    return false;
  }
  if (!leaves) {
    // This is reached only when leaveBy is set, since `leaves` starts true otherwise.
    Give(std::string("the ") + room.name + "'s " + room.leaveBy + " cannot be clicked");
    return false;
  }
  return true;
}

// It takes the spot whose nearer distance to `from` and `to` is largest, and a tie keeps the
// earlier spot. With both at (512,384), the scores run 274, 362, 358, 362, 358, so (150,130) wins.
SPoint CPointerWalk::Park(SPoint from, SPoint to) const {
  // Below the rooms' titles and above the panel, the farthest from both.
  static constexpr SPoint kParks[] = {{512, 110}, {150, 130}, {870, 130}, {150, 600}, {870, 600}};
  SPoint best = kParks[0];
  int bestDistance = -1;
  for (const SPoint& p : kParks) {
    const int d = std::min(Distance(p, from), Distance(p, to));
    if (d > bestDistance) {
      bestDistance = d;
      best = p;
    }
  }
  return best;
}

// The request is placed only in the turn where mWait equals kRest. Next() zeroes mWait, so each
// phase asks once. It answers true in a later turn, after Look has filled the buffers.
bool CPointerWalk::ReadAfterRest(std::vector<uint32_t>* first, std::vector<uint32_t>* second, int* kind) {
  if (mWait == kRest) {
    mReadDue = true;
    mRead = false;
    mReadFirst = first;
    mReadSecond = second;
    mReadKind = kind;
  }
  return mWait > kRest && mRead;
}

void CPointerWalk::Look(zuzorev::CRenderSystem& render) {
  if (!mReadDue) return;
  mReadDue = false;
  mRead = true;
  // The boxes are taken from mNext at draw time, and `second` is the next rest's box, which
  // callers pass only when one exists.
  const SPointerRest& rest = mRests[mNext];
  if (mReadFirst) render.ReadPixels(rest.box.x, rest.box.y, rest.box.width, rest.box.height, *mReadFirst);
  if (mReadSecond) {
    const SRect& box = mRests[mNext + 1].box;
    render.ReadPixels(box.x, box.y, box.width, box.height, *mReadSecond);
  }
  if (mReadKind) *mReadKind = gGamePanel ? gGamePanel->GetCursorKind() : -1;
  // The room as the walk found it, for a person to look at (LHT_SHOTS).
  const char* shots = std::getenv("LHT_SHOTS");
  // A whole-window shot is taken only while parking, which happens once a room.
  if (mPhase == kParking && shots && *shots) {
    std::vector<uint32_t> frame;
    if (render.ReadPixels(0, 0, kWidth, kHeight, frame)) SaveShot("pointer-walk-" + rest.room, frame, kWidth, kHeight);
  }
}

bool CPointerWalk::Turn() {
  if (mPhase == kDone) return true;
  ++mWait;
  const SPointerRoom& room = mRooms[mRoom];
  // A read asked for and not given for long: the frames stopped.
  if (mReadDue && mWait > kPatience) Give(std::string("no frame was drawn in the ") + room.name);
  switch (mPhase) {
    case kEntering:
      if (InScene(room.scene)) Next(kSettling);
      else if (mWait > kPatience) Give(std::string("the ") + room.name + " never came");
      break;
    case kSettling:
      // Settling is counted from the turn the scene came, and a failed plan has already ended the
      // walk through Give.
      if (mWait < kSettle || !PlanRoom()) break;
      // Parking from the first rest alone keeps its `before` box free of the pointer.
      Move(Park(mRests[mFirst].at, mRests[mFirst].at));
      Next(kParking);
      break;
    case kParking:  // the pointer away from the room's first thing
      if (!ReadAfterRest(&mRests[mNext].before, nullptr, nullptr)) break;
      Move(mRests[mNext].at);
      Next(kResting);
      break;
    case kResting: {
      SPointerRest& rest = mRests[mNext];
      if (!ReadAfterRest(&rest.resting, nullptr, &rest.cursorKind)) break;
      // Parking is kept far from both this thing and the next, so the next `before` box shows no
      // pointer.
      Move(Park(rest.at, mNext + 1 < mRests.size() ? mRests[mNext + 1].at : rest.at));
      Next(kAway);
      break;
    }
    case kAway: {
      // Gone from this thing; the next one's box is read in the same frame.
      const bool more = mNext + 1 < mRests.size();
      // When a next rest exists, one frame gives both this rest's `after` and the next one's
      // `before`.
      if (!ReadAfterRest(&mRests[mNext].after, more ? &mRests[mNext + 1].before : nullptr, nullptr)) break;
      ++mNext;
      if (more) {
        Move(mRests[mNext].at);
        Next(kResting);
      } else {
        Next(room.leaveBy ? kLeaving : kDone);
      }
      break;
    }
    // Turn 1 moves the pointer, turn 2 presses, and turn 3 releases and goes on to the next room
    // or ends.
    case kLeaving:  // a click on the way out
      if (mWait == 1) {
        Move(mLeaveAt);
      } else if (mWait == 2) {
        Push(zuzorev::SInputEvent::MouseDown(0, mLeaveAt.x, mLeaveAt.y));
      } else {
        Push(zuzorev::SInputEvent::MouseUp(0, mLeaveAt.x, mLeaveAt.y));
        Next(++mRoom < mRooms.size() ? kEntering : kDone);
      }
      break;
    case kDone: break;
  }
  return mPhase == kDone;
}

std::string CursorImageAt(const std::vector<uint32_t>& pixels, SRect box, SPoint at) {
  // An empty answer is given when the pixel count does not fit the box.
  if (pixels.size() != static_cast<size_t>(box.width) * static_cast<size_t>(box.height)) return "";
  for (const testsupport::SSampleCursor& cursor : testsupport::SampleCursors()) {
    const testsupport::SSamplePicture& image = cursor.picture;
    int opaque = 0, inside = 0, same = 0;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        const uint32_t want = image.texels[static_cast<size_t>(y * image.width + x)];
        if ((want >> 24) != 255) continue;
        ++opaque;
        // This is where the texel lands in the box when the picture's hot spot sits at `at`.
        const int wx = at.x - cursor.hotX + x - box.x, wy = at.y - cursor.hotY + y - box.y;
        if (wx < 0 || wy < 0 || wx >= box.width || wy >= box.height) continue;
        ++inside;
        const uint32_t got = pixels[static_cast<size_t>(wy * box.width + wx)];
        bool near = true;
        // Only the three colour bytes are compared and alpha is ignored, with at most 24 allowed
        // per channel.
        for (int shift : {0, 8, 16})
          near = near && std::abs(static_cast<int>((want >> shift) & 255) - static_cast<int>((got >> shift) & 255)) <= 24;
        if (near) ++same;
      }
    // At least half the opaque texels must fall inside the box, and nine tenths of those must
    // match. With 100 opaque and 60 inside, 54 must match. The first cursor that matches is
    // returned.
    if (opaque > 0 && inside * 2 >= opaque && same * 10 >= inside * 9) return cursor.name;
  }
  return "";
}

}  // namespace playgl
