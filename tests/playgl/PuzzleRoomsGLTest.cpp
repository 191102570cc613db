// The puzzle rooms off the road, played on the GL device with the mouse:
// one play of the game, in which a new player stands in the hall, opens each
// room by typing its word into the developer's command line (F1, with cheats
// on), plays it with real moves and clicks worked out from the room's start
// (the scales, piano, skulls, rail board, picture and both twins are solved;
// the turntable and the clamps are moved, then skipped with the panel's
// button) and comes back to the lamp room. The room's end action runs once,
// the piano's replay of the tune after the win sounds no note, and nothing
// is logged as an error.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/GameSoundSystem.h"
#include "Game.h"
#include "Levels/Puzzles/Level_06_MG_18.h"
#include "Levels/Puzzles/Level_12_MG_04.h"
#include "Levels/Puzzles/Level_13_MG_11.h"
#include "Levels/Puzzles/Level_19_MG_06.h"
#include "Levels/Puzzles/Level_19_MG_07.h"
#include "Levels/Puzzles/Level_20_MG_09.h"
#include "Levels/Puzzles/Level_21_MG_08.h"
#include "Levels/Puzzles/Level_28_MG_14.h"
#include "Levels/Puzzles/Level_45_MG2.h"
#include "PlayGLSupport.h"
#include "RoomsTourSuite.h"
#include "support/TestSupport.h"

namespace {

using playgl::At;
using playgl::Current;
using playgl::Running;
using playgl::SPoint;

struct SPianoEcho {
  int replayed = 0;     // keys the replay pressed after the win
  int notes = 0;        // notes the sound system started meanwhile
  bool watched = false;
};

using CPlay = playgl::CRoomPlay;
using RoomMoves = void (*)(CPlay&);

// A puzzle room: its word, what ends it, how it is played.
struct SPuzzleRoom {
  const char* word;
  const wchar_t* end;  // "action:name" of its end action
  bool (*running)();
  RoomMoves moves;
  bool solved;  // solved by the mouse, else moved and skipped
};

// The scales: 30, 75 and 95 onto the right pan balance the weight.
void ScalesMoves(CPlay& play) {
  play.Add("the weight is on the left pan", 0, [] {
    auto* scales = Current<CLevel_06_MG_18>();
    return scales && scales->IsWeightPlaced();
  }, nullptr);
  for (const int stone : {2, 4, 5})
    play.Click("stone " + std::to_string(stone) + " is laid on the pan", 15, nullptr,
               [stone] { return At(Current<CLevel_06_MG_18>()->GetStone(stone).model->GetPosition3D()); });
}

// The piano: a wrong key, then the tune; after the win the tune is played
// back without a note.
SPianoEcho gEcho;

int PianoNotesStarted() {
  rovovoz::CGameSoundSystem* sound = gGameCore ? gGameCore->GetSound() : nullptr;
  int count = 0;
  for (int number = 3; number <= 10; ++number) {
    wchar_t note[16];
    std::swprintf(note, 16, L"Piano_%.2d", number);
    if (sound) count += sound->GetStartCount(note);
  }
  return count;
}

void PianoMoves(CPlay& play) {
  const auto atRest = [] {
    auto* piano = Current<CLevel_13_MG_11>();
    if (!piano) return false;
    for (int id = 0; id < CLevel_13_MG_11::kKeys; ++id)
      if (piano->GetKey(id).press != 0.0f) return false;
    return true;
  };
  for (const int id : {7, 2, 3, 0, 4, 1})
    play.Click("key " + std::to_string(id + 3) + " is played", 4, atRest,
               [id] { return At(Current<CLevel_13_MG_11>()->GetKey(id).trigger->GetPosition3D()); });
  // From the win on: each key going down is a replayed key; the sound
  // system's starts of the notes must not move.
  auto notesAtWin = std::make_shared<int>(-1);
  auto down = std::make_shared<std::vector<bool>>(CLevel_13_MG_11::kKeys, false);
  play.Add("the tune is played back", 0, [notesAtWin, down] {
    auto* piano = Current<CLevel_13_MG_11>();
    if (!piano) return true;  // the room was left
    if (!piano->IsDone()) return false;
    const bool first = *notesAtWin < 0;
    if (first) *notesAtWin = PianoNotesStarted();
    for (int id = 0; id < CLevel_13_MG_11::kKeys; ++id) {
      const bool pressed = piano->GetKey(id).press > 0.0f;
      if (pressed && !(*down)[static_cast<size_t>(id)] && !first) ++gEcho.replayed;
      (*down)[static_cast<size_t>(id)] = pressed;
    }
    gEcho.notes = PianoNotesStarted() - *notesAtWin;
    gEcho.watched = true;
    return piano->GetReplayTimer() == 0.0f && piano->GetPlayed().empty();
  }, nullptr);
}

// The skulls: each forward along its place's path.
void SkullMoves(CPlay& play) {
  for (const int place : {3, 0, 2, 1, 3})
    play.Click("the skull at place " + std::to_string(place) + " is sent on", 4,
               [] {
                 auto* skulls = Current<CLevel_20_MG_09>();
                 return skulls && skulls->AreSkullsIdle();
               },
               [place] { return At(Current<CLevel_20_MG_09>()->GetPlace(place).position); });
}

// The middle of a button of the turntable's GUI file (Back_19_MG_06_GUI.xml).
SPoint CoinButton(int index) {
  const SPoint middles[] = {{270, 500}, {754, 500}, {512, 615}};
  return middles[index];
}

// The turntable: a turn to the left and an exchange at the front, then the skip.
void CoinMoves(CPlay& play) {
  const auto still = [] {
    auto* coins = Current<CLevel_19_MG_06>();
    return coins && !coins->IsTableBusy();
  };
  play.Click("the table is turned left", 10, still, [] { return CoinButton(0); });
  play.Click("the front coins are exchanged", 5, still, [] { return CoinButton(2); });
  play.Add("the turn and the exchange are seen", 5, still, [&play] {
    auto* coins = Current<CLevel_19_MG_06>();
    if (coins->GetAngle() != 0.0f) play.Room().moved += "turned ";
    if (coins->IsExchanged()) play.Room().moved += "exchanged";
  });
  play.Skip();
}

// The rail board: the demonstration's points clicked by the mouse (a click
// in the tray takes a piece, a click on the board lays it, a click over
// the tray sends it home).
void RailMoves(CPlay& play) {
  const auto still = [] {
    auto* rail = Current<CLevel_12_MG_04>();
    if (!rail) return false;
    for (int i = 0; i < CLevel_12_MG_04::kPieces; ++i)
      if (rail->GetPiece(i).returnTimer > 0.0f || rail->GetPiece(i).refuseTimer > 0.0f) return false;
    return true;
  };
  for (int k = 0; k < CLevel_12_MG_04::kDemoPairs; ++k) {
    const float* point = CLevel_12_MG_04::kDemoPoints[k];
    play.Click("the rail's click " + std::to_string(k + 1), 3, still,
               [point] { return playgl::WindowPoint(point[0], point[1]); });
  }
}

// The picture: each of the eighteen swapped pairs exchanged back.
void PictureMoves(CPlay& play) {
  for (const auto& pair : CLevel_45_MG2::kStartPairs) {
    const int a = pair[0] - 1, b = pair[1] - 1;
    play.Click("tile " + std::to_string(a + 1) + " is taken", 24, nullptr,
               [a] { return At(Current<CLevel_45_MG2>()->GetPiece(a).home); });
    play.Click("it changes places with tile " + std::to_string(b + 1), 3, nullptr,
               [b] { return At(Current<CLevel_45_MG2>()->GetPiece(b).home); });
  }
}

// The twins: every part the order allows now, carried to its place.
template <class T>
void TwinMoves(CPlay& play) {
  auto part = std::make_shared<int>(-1);
  for (int n = 0; n < CPartInsertionLevel::kParts; ++n) {
    play.Click("a part the order allows is taken", 12, nullptr, [part] {
      T* twin = Current<T>();
      for (int i = 0; i < CPartInsertionLevel::kParts; ++i)
        if (twin->GetPart(i).state == CPartInsertionLevel::kLoose && twin->MayFit(i)) {
          *part = i;
          return At(twin->GetPart(i).startPlace);
        }
      return SPoint{512, 100};
    });
    play.Add("it is carried to its place", 3, nullptr,
             [&play, part] { play.Hands().Move(At(Current<T>()->GetPart(*part).fitPlace)); });
    play.Click("it is fitted", 4, nullptr, [part] { return At(Current<T>()->GetPart(*part).fitPlace); });
  }
}

// The clamps: one clamp carried to a free point, then the skip.
void ClampMoves(CPlay& play) {
  auto to = std::make_shared<int>(-1);
  play.Click("a clamp is taken", 10, nullptr, [to] {
    auto* clamps = Current<CLevel_19_MG_07>();
    for (int k = 0; k < CLevel_19_MG_07::kPoints && *to < 0; ++k)
      if (!clamps->GetPoint(k).occupied) *to = k;
    return At(clamps->GetClamp(0).position);
  });
  play.Add("it is carried to a free point", 5, nullptr,
           [&play, to] { play.Hands().Move(At(Current<CLevel_19_MG_07>()->GetPoint(*to).position)); });
  play.Click("it is put in", 5, nullptr, [to] { return At(Current<CLevel_19_MG_07>()->GetPoint(*to).position); });
  play.Add("the clamp is seen in its new point", 20, nullptr, [&play, to] {
    auto* clamps = Current<CLevel_19_MG_07>();
    const zormath::Vec3f at = clamps->GetClamp(0).position, point = clamps->GetPoint(*to).position;
    if (!clamps->IsCarrying() && std::abs(at.x - point.x) < 1.0f && std::abs(at.z - point.z) < 1.0f)
      play.Room().moved = "clamp 1 moved";
  });
  play.Skip();
}

const SPuzzleRoom kPuzzleRooms[] = {
    {"scales", L"action:a_b6mg18_complete", Running<CLevel_06_MG_18>, ScalesMoves, true},
    {"piano", L"action:a_b13_mg11_complete", Running<CLevel_13_MG_11>, PianoMoves, true},
    {"skulls", L"action:a_pre_WinMG09", Running<CLevel_20_MG_09>, SkullMoves, true},
    {"coins", L"action:a_end_minigame_b19mg6", Running<CLevel_19_MG_06>, CoinMoves, false},
    {"rails", L"action:a_b12_mg4_complete", Running<CLevel_12_MG_04>, RailMoves, true},
    {"picture", L"action:a_minigame_final_effect_b45mg2", Running<CLevel_45_MG2>, PictureMoves, true},
    {"clockparts", L"action:a_b21mg8_minigame_end", Running<CLevel_21_MG_08>, TwinMoves<CLevel_21_MG_08>, true},
    {"lockparts", L"action:a_b28mg14_minigame_end", Running<CLevel_28_MG_14>, TwinMoves<CLevel_28_MG_14>, true},
    {"clamps", L"action:a_b19_mg7_complete", Running<CLevel_19_MG_07>, ClampMoves, false},
};

class PuzzleRoomsPlay : public playgl::CRoomsTourSuite<SPuzzleRoom> {
 protected:
  static void SetUpTestSuite() { Tour(kPuzzleRooms, "rooms"); }
};

}  // namespace

TEST_F(PuzzleRoomsPlay, EachRoomOpensByItsWordIsPlayedWithTheMouseAndEndsOnce) {
  EXPECT_EQ(sPlay->Failure(), "");
  for (const SPuzzleRoom& room : kPuzzleRooms) {
    SCOPED_TRACE(room.word);
    if (!room.solved) {
      EXPECT_NE(sRooms[room.word].moved, "") << "the real moves moved the puzzle before the skip";
    }
    ExpectEndedOnce(room);
  }
}

TEST_F(PuzzleRoomsPlay, ThePianosReplayAfterTheWinSoundsNoNote) {
  ASSERT_TRUE(gEcho.watched) << "the piano was won and watched";
  EXPECT_EQ(gEcho.replayed, CLevel_13_MG_11::kTuneLength) << "the five keys of the tune went down again";
  EXPECT_EQ(gEcho.notes, 0) << "the sound system started no note meanwhile";
}

TEST_F(PuzzleRoomsPlay, TheRoomsLogNoError) { playgl::ExpectNoErrorLogged(*sDriver); }
