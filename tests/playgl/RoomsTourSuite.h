#pragma once
// A suite of puzzle rooms visited one after another in one play of the
// puzzle rooms' replay, each opened by its word and played by its moves.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Levels/Puzzles/PuzzleLevel.h"
#include "PlayGLSupport.h"

namespace playgl {

// What a room left behind.
struct SRoomPlay {
  SRoomVisit visit;
  std::string moved;                 // what the real moves did ("" nothing seen)
  std::map<std::wstring, int> seen;  // "action:name" / "sound:name" the puzzle ran
};

// The play, with the room it is in.
class CRoomPlay : public CStepPlay {
 public:
  // Notes what the moves did, `after` turns on and once `ready` says so.
  void Note(std::string what, size_t after, std::function<bool()> ready, std::function<std::string()> seen) {
    Add(std::move(what), after, std::move(ready), [this, seen] { Room().moved += seen(); });
  }
  SRoomPlay& Room() { return *mRoom; }
  SRoomPlay* RoomOrNull() { return mRoom; }
  void SetRoom(SRoomPlay* room) { mRoom = room; }

 private:
  SRoomPlay* mRoom = nullptr;
};

// `Room` has `word`, `end` (the "kind:name" that shows the room's end),
// `running` and `moves` (given the play). A suite calls `Tour` in its
// SetUpTestSuite.
template <class Room>
class CRoomsTourSuite : public ::testing::Test {
 protected:
  template <size_t N>
  static void Tour(const Room (&rooms)[N], const std::string& shots) {
    sPlay = std::make_unique<CRoomPlay>();
    CRoomPlay& play = *sPlay;
    std::vector<STourRoom> tour;
    for (const Room& room : rooms) {
      SRoomPlay& result = sRooms[room.word];
      const std::wstring end = room.end;
      tour.push_back({room.word, &result.visit, [&play, &result] { play.SetRoom(&result); }, room.running,
                      [&play, room] { room.moves(play); }, [&result, end] { return result.seen[end] > 0; }});
    }
    AddRoomTour(play, tour, sShot);
    CPuzzleLevel::SetObserverForTests([](const std::wstring& kind, const std::wstring& name) {
      if (sPlay && sPlay->RoomOrNull()) sPlay->RoomOrNull()->seen[kind + L":" + name]++;
    });
    sDriver = std::make_unique<storytest::StoryDriver>(zuzorev::EDeviceKind::GL);
    sReason = PlayPuzzleRoomsReplay(*sDriver, play, sShot);
    CPuzzleLevel::SetObserverForTests(nullptr);
    for (const auto& [word, result] : sRooms) SaveVisitShots(shots, word, result.visit);
  }
  static void TearDownTestSuite() {
    sDriver.reset();
    sPlay.reset();
  }
  void SetUp() override { ASSERT_TRUE(sReason.empty()) << sReason; }

  // Failures unless the room's end was shown once and its visit went well.
  static void ExpectEndedOnce(const Room& room) {
    const SRoomPlay& result = sRooms[room.word];
    const auto end = result.seen.find(room.end);
    EXPECT_EQ(end == result.seen.end() ? 0 : end->second, 1) << "the end ran once";
    ExpectRoomVisited(result.visit);
  }

  static inline std::unique_ptr<storytest::StoryDriver> sDriver;
  static inline std::unique_ptr<CRoomPlay> sPlay;
  static inline std::map<std::string, SRoomPlay> sRooms;
  static inline std::string sReason;
  static inline std::vector<uint32_t>* sShot = nullptr;  // the frame to keep next
};

}  // namespace playgl
