// The mirror, the disc rings, the angels, the differences, the symbol wheel
// and the figurines played by the running game on the GL device: one play,
// in which a new player stands in the hall, opens each room by typing its
// word into the developer's command line (F1, with cheats on), plays it with
// real moves and clicks worked out from the room's start and comes back to
// the lamp room. The angels, the differences and the symbol wheel are
// solved; the mirror, the rings and the figurines are moved a little and
// then skipped with the panel's button. Each room's end runs once and
// nothing is logged as an error.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Levels/Puzzles/Level_23_MG_10.h"
#include "Levels/Puzzles/Level_25_MG_12.h"
#include "Levels/Puzzles/Level_30_MG_15.h"
#include "Levels/Puzzles/Level_48_MG3.h"
#include "Levels/Puzzles/Level_51_MG4.h"
#include "Levels/Puzzles/Level_55_MG19.h"
#include "PlayGLSupport.h"
#include "RoomsTourSuite.h"
#include "support/TestSupport.h"

namespace {

using playgl::SPoint;

using playgl::At;
using playgl::Current;
using playgl::Running;

using CPlay = playgl::CRoomPlay;
using RoomMoves = void (*)(CPlay&);

// A puzzle room: its word, what shows its end (the puzzle's end action, or
// the success sound where the chapter's skip runs the end), how it is played
// and what its moves leave in `moved`.
struct SPartFiveRoom {
  const char* word;
  const wchar_t* end;
  bool (*running)();
  RoomMoves moves;
  const char* moved;
};

// The mirror: the first two table pieces carried into their places, then
// the skip sends the rest home.
void MirrorMoves(CPlay& play) {
  const auto resting = [] {
    auto* mirror = Current<CLevel_30_MG_15>();
    return mirror && !mirror->IsHolding();
  };
  for (const int i : {0, 1}) {
    const std::string piece = "piece " + std::to_string(i + 1);
    play.Click(piece + " is taken from the table", 10, resting,
               [i] { return At(Current<CLevel_30_MG_15>()->GetPiece(i).current); });
    play.Add(piece + " is carried to its place", 3, [] {
      auto* mirror = Current<CLevel_30_MG_15>();
      return mirror && mirror->IsHolding();
    },
             [&play, i] { play.Hands().Move(At(Current<CLevel_30_MG_15>()->GetPiece(i).home)); });
    play.Click(piece + " is put in", 3, nullptr, [i] { return At(Current<CLevel_30_MG_15>()->GetPiece(i).home); });
  }
  play.Note("the pieces are seen in place", 5, resting, [] {
    auto* mirror = Current<CLevel_30_MG_15>();
    return mirror->GetPiece(0).placed && mirror->GetPiece(1).placed ? "two in" : "";
  });
  play.Skip();
}

// The rings: small ring 1 clicked on its side away from the central ring
// turns by a third; then the skip.
void RingMoves(CPlay& play) {
  auto shared = std::make_shared<int>(-1);
  play.Click("small ring 1 is clicked", 10, nullptr, [shared] {
    const SDiscRing& ring = Current<CLevel_55_MG19>()->GetRing(1);
    *shared = ring.slots[1];
    return At(ring.centre - zormath::Vec3f(ring.radius, 0.0f, 0.0f));
  });
  play.Add("the ring has turned and clicked in", 5, [] { return Current<CLevel_55_MG19>()->GetSelectedRing() < 0; },
           [&play, shared] {
             if (Current<CLevel_55_MG19>()->GetRing(1).slots[0] == *shared) play.Room().moved = "turned";
           });
  play.Skip();
}

// The angels: each taken at its middle and carried to a height; a drag
// takes the angels of lower rank along and the stops hold the chain.
void AngelMoves(CPlay& play) {
  const struct {
    int angel;
    float to, at;  // where it is carried, where it stops
  } drags[] = {{0, 131, 131}, {3, -71, -71}, {1, 240, 207}, {2, -71, -71}, {1, 60, 60}, {3, 60, 60}, {0, 60, 60}};
  for (const auto& d : drags) {
    const std::string angel = "angel " + std::to_string(d.angel + 1);
    play.Add(angel + " is dragged", 4, [] { return Current<CLevel_23_MG_10>()->IsAngelHeld() == 0; }, [&play, d] {
      const zormath::Vec3f at = Current<CLevel_23_MG_10>()->GetAngel(d.angel).angel->GetPosition3D();
      play.Hands().Drag(At(at), {playgl::WindowPoint(at.x, (at.z + d.to) / 2), playgl::WindowPoint(at.x, d.to)});
    });
    play.Note(angel + " is seen where it stops", 3, nullptr, [d] {
      const float z = Current<CLevel_23_MG_10>()->GetAngel(d.angel).angel->GetPosition3D().z;
      return std::fabs(z - d.at) < 0.5f ? "" : "angel " + std::to_string(d.angel + 1) + " at " + std::to_string(z) + " ";
    });
  }
}

// The differences: each clicked on one picture or the other, the next once
// the last has been found.
void DifferenceMoves(CPlay& play) {
  for (int k = 0; k < CLevel_25_MG_12::kDifferences; ++k)
    play.Click("difference " + std::to_string(k + 1) + " is clicked", 3,
               [k] { return k == 0 || Current<CLevel_25_MG_12>()->GetMark(CLevel_25_MG_12::kLeft, k - 1).state != 0; },
               [k] {
                 const zormath::Vec3f at = Current<CLevel_25_MG_12>()->GetMark(k % 2, k).position;
                 return playgl::WindowPoint(at.x, at.z - 10.0f);
               });
  // The story stops the puzzle once the last find's blink has counted it.
  play.Note("the puzzle is stopped", 3, [] {
    auto* puzzle = Current<CLevel_25_MG_12>();
    return !puzzle || !puzzle->IsRunning();
  }, [] {
    auto* puzzle = Current<CLevel_25_MG_12>();
    return puzzle && puzzle->GetFoundCount() == CLevel_25_MG_12::kDifferences ? "" : "the last find uncounted ";
  });
}

// The symbol wheel: its shortest run of swaps and right turns, each move
// once the wheel is still.
void WheelMoves(CPlay& play) {
  for (const char* move : {"R", "S0", "S1", "S3", "R", "R", "S0", "S2", "S3", "R"})
    play.Click(std::string("the wheel's move ") + move, 3,
               [] { return Current<CLevel_48_MG3>()->GetState() == CLevel_48_MG3::kIdle; },
               [move] {
                 auto* wheel = Current<CLevel_48_MG3>();
                 return At(move[0] == 'S' ? wheel->GetExchangeTrigger(move[1] - '0')->GetPosition3D()
                                          : wheel->GetRightButton()->trigger->GetPosition3D());
               });
}

// The figurines: the first two standing on another's place exchanged with
// the one whose place it is; then the skip.
void FigurineMoves(CPlay& play) {
  const auto still = [] {
    auto* figurines = Current<CLevel_51_MG4>();
    if (!figurines || figurines->IsAnyMoving() || figurines->GetFirst() >= 0) return false;
    // An exchange's end sets the pair down in the turn after it stops.
    for (int k = 0; k < CLevel_51_MG4::kFigurines; ++k)
      if (figurines->GetFigurine(k).moving) return false;
    return true;
  };
  auto pair = std::make_shared<std::vector<int>>();
  for (int n = 0; n < 2; ++n) {
    play.Click("a figurine off its place is lifted", 5, still, [pair] {
      auto* figurines = Current<CLevel_51_MG4>();
      for (int p = 0; p < CLevel_51_MG4::kFigurines; ++p)
        for (int k = 0; k < CLevel_51_MG4::kFigurines; ++k)
          if (k != p && figurines->PositionOf(k) == figurines->GetFigurine(p).home) {
            *pair = {p, k};
            return At(figurines->PositionOf(p));
          }
      return SPoint{512, 100};
    });
    play.Click("the one on its place is clicked", 10, [] { return Current<CLevel_51_MG4>()->GetFirst() >= 0; },
               [pair] { return At(Current<CLevel_51_MG4>()->PositionOf(pair->at(1))); });
    play.Note("the exchange is seen", 5, still, [pair] {
      return Current<CLevel_51_MG4>()->PositionOf((*pair)[0]) == Current<CLevel_51_MG4>()->GetFigurine((*pair)[0]).home
                 ? "home "
                 : "";
    });
  }
  play.Skip();
}

const SPartFiveRoom kPartFiveRooms[] = {
    {"mirror", L"action:a_b30_mg15_complete", Running<CLevel_30_MG_15>, MirrorMoves, "two in"},
    // The chapter's skip runs the end; the puzzle only sounds solved.
    {"rings", L"sound:55_Vse_sobrano_pravilno", Running<CLevel_55_MG19>, RingMoves, "turned"},
    {"angels", L"action:a_end_minigame_b23mg10", Running<CLevel_23_MG_10>, AngelMoves, ""},
    {"differences", L"action:a_MG12_end", Running<CLevel_25_MG_12>, DifferenceMoves, ""},
    {"symbols", L"action:a_end_B48MG3", Running<CLevel_48_MG3>, WheelMoves, ""},
    {"figurines", L"action:a_final_b51mg4", Running<CLevel_51_MG4>, FigurineMoves, "home home "},
};

class PartFiveRoomsPlay : public playgl::CRoomsTourSuite<SPartFiveRoom> {
 protected:
  static void SetUpTestSuite() { Tour(kPartFiveRooms, "part-five"); }
};

}  // namespace

TEST_F(PartFiveRoomsPlay, EachRoomOpensByItsWordIsPlayedWithTheMouseAndEndsOnce) {
  EXPECT_EQ(sPlay->Failure(), "");
  for (const SPartFiveRoom& room : kPartFiveRooms) {
    SCOPED_TRACE(room.word);
    EXPECT_EQ(sRooms[room.word].moved, room.moved) << "what the real moves did";
    ExpectEndedOnce(room);
  }
}

TEST_F(PartFiveRoomsPlay, TheRoomsLogNoError) { playgl::ExpectNoErrorLogged(*sDriver); }
