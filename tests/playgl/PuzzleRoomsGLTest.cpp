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
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AppConfig.h"
#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/GameSoundSystem.h"
#include "Engine/zuzorev/EventQueue.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Engine/zuzorev/WindowSystem.h"
#include "Game.h"
#include "GameApp.h"
#include "Interface/GamePanel.h"
#include "Levels/Puzzles/Level_06_MG_18.h"
#include "Levels/Puzzles/Level_12_MG_04.h"
#include "Levels/Puzzles/Level_13_MG_11.h"
#include "Levels/Puzzles/Level_19_MG_06.h"
#include "Levels/Puzzles/Level_19_MG_07.h"
#include "Levels/Puzzles/Level_20_MG_09.h"
#include "Levels/Puzzles/Level_21_MG_08.h"
#include "Levels/Puzzles/Level_28_MG_14.h"
#include "Levels/Puzzles/Level_45_MG2.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "PlayGLSupport.h"
#include "PlayerRecord.h"
#include "Platform/Strings.h"
#include "support/TestSupport.h"

namespace {

using playgl::SPoint;
using zuzorev::SInputEvent;

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kScanF1 = 58, kScanReturn = 40;
// The longest a step waits for the game (turns of 0.05 s): a step that
// waits longer has failed, and the play ends.
constexpr size_t kStepTurns = 600;
// The panel rises when the mouse comes to the screen's bottom edge.
constexpr SPoint kPanelEdge{952, 760};
constexpr SPoint kSkipButton{952, 722};  // GamePanel.xml's BSkip

CBaseEpisod* Episod() { return gLogic ? gLogic->GetEpisod() : nullptr; }

template <class T>
T* Current() {
  CBaseEpisod* episod = Episod();
  return episod ? dynamic_cast<T*>(episod->GetCurrentScene()) : nullptr;
}

bool InScene(const wchar_t* file) {
  CBaseEpisod* episod = Episod();
  return episod && episod->GetState() == 1 && episod->GetCurrentScene() &&
         storytest::EndsWith(episod->GetCurrentScene()->GetBackName(), file);
}

SPoint At(const zormath::Vec3f& scene) { return playgl::WindowPoint(scene.x, scene.z); }

// The mouse and the keyboard: events handed to the game's queue in the turn
// they are due.
class CHands {
 public:
  void Move(SPoint p) { Later(0, SInputEvent::MouseMove(p.x, p.y)); }
  // Moved there this turn, pressed the next, released the one after.
  void Click(SPoint p, int button = 0) {
    Move(p);
    Later(1, SInputEvent::MouseDown(button, p.x, p.y));
    Later(2, SInputEvent::MouseUp(button, p.x, p.y));
  }
  // F1 opens the developer's command line, the word is typed, Enter runs it
  // and F1 closes the line again.
  void Command(const std::string& word) {
    Key(0, kScanF1);
    SInputEvent text = SInputEvent::Of(zuzorev::EInputEvent::Text);
    text.text = Platform::Utf8ToWide(word);
    Later(3, text);
    Key(5, kScanReturn);
    Key(8, kScanF1);
  }
  void Quit() { Later(0, SInputEvent::Of(zuzorev::EInputEvent::Quit)); }
  // A turn has ended: what is due in the next goes to the queue.
  void Turn() {
    ++mTurn;
    zuzorev::CEventQueue& queue = gGameApp->GetCore()->GetWindow()->GetEvents();
    while (!mDue.empty() && mDue.begin()->first <= mTurn) {
      queue.Push(mDue.begin()->second);
      mDue.erase(mDue.begin());
    }
  }
  bool Busy() const { return !mDue.empty(); }

 private:
  void Key(size_t turns, int scancode) {
    Later(turns, SInputEvent::KeyDown(scancode));
    Later(turns + 1, SInputEvent::KeyUp(scancode));
  }
  void Later(size_t turns, SInputEvent e) { mDue.emplace(mTurn + 1 + turns, std::move(e)); }
  size_t mTurn = 0;
  std::multimap<size_t, SInputEvent> mDue;
};

// A step of the play: `after` turns after the step before (and once the
// hands are still), as soon as `ready` says so, `act` gives the input.
struct SStep {
  std::string what;
  size_t after = 0;
  std::function<bool()> ready;
  std::function<void()> act;
};

// What a room left behind.
struct SRoomPlay {
  bool opened = false;      // its puzzle ran
  std::string moved;        // what the real moves changed ("" nothing seen)
  bool back = false;        // the lamp room came back after its end
  std::map<std::wstring, int> actions;  // the puzzle's actions run, by name
  std::vector<uint32_t> start, end;     // frames at its start and its end
};

struct SPianoEcho {
  int replayed = 0;     // keys the replay pressed after the win
  int notes = 0;        // notes the sound system started meanwhile
  bool watched = false;
};

class CPlay;
using RoomMoves = void (*)(CPlay&);

// A puzzle room: its word, what ends it, how it is played.
struct SRoom {
  const char* word;
  const wchar_t* endAction;
  bool (*running)();
  RoomMoves moves;
  bool solved;  // solved by the mouse, else moved and skipped
};

class CPlay {
 public:
  void Add(std::string what, size_t after, std::function<bool()> ready, std::function<void()> act) {
    mSteps.push_back({std::move(what), after, std::move(ready), std::move(act)});
  }
  void Click(std::string what, size_t after, std::function<bool()> ready, std::function<SPoint()> where) {
    Add(std::move(what), after, std::move(ready), [this, where] { mHands.Click(where()); });
  }
  // The panel's skip, once it has charged.
  void Skip() {
    Add("the panel is raised", 5, [] {
      return gGamePanel && gCurrentPlayer.mSkipTimer > gGamePanel->GetHintTime(2);
    }, [this] { mHands.Move(kPanelEdge); });
    Click("the panel's skip is pressed", 8, nullptr, [] { return kSkipButton; });
  }
  CHands& Hands() { return mHands; }
  SRoomPlay& Room() { return *mRoom; }
  SRoomPlay* RoomOrNull() { return mRoom; }
  void SetRoom(SRoomPlay* room) { mRoom = room; }

  // One turn of the game has ended.
  void Turn() {
    mHands.Turn();
    if (mNext >= mSteps.size() || mHands.Busy()) return;
    ++mWaited;
    const SStep& step = mSteps[mNext];
    if (mWaited < step.after) return;
    if (step.ready && !step.ready()) {
      if (mWaited > step.after + kStepTurns) {
        mFailure = "the play stopped waiting for: " + step.what;
        mNext = mSteps.size();
        mHands.Quit();
      }
      return;
    }
    if (step.act) step.act();
    ++mNext;
    mWaited = 0;
    if (mNext == mSteps.size()) mHands.Quit();
  }
  const std::string& Failure() const { return mFailure; }

 private:
  CHands mHands;
  std::vector<SStep> mSteps;
  size_t mNext = 0, mWaited = 0;
  std::string mFailure;
  SRoomPlay* mRoom = nullptr;
};

template <class T>
bool Running() {
  T* puzzle = Current<T>();
  return puzzle && puzzle->IsRunning();
}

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
                 return skulls && skulls->IsIdle();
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
    return coins && !coins->IsBusy();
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

const SRoom kRooms[] = {
    {"scales", L"a_b6mg18_complete", Running<CLevel_06_MG_18>, ScalesMoves, true},
    {"piano", L"a_b13_mg11_complete", Running<CLevel_13_MG_11>, PianoMoves, true},
    {"skulls", L"a_pre_WinMG09", Running<CLevel_20_MG_09>, SkullMoves, true},
    {"coins", L"a_end_minigame_b19mg6", Running<CLevel_19_MG_06>, CoinMoves, false},
    {"rails", L"a_b12_mg4_complete", Running<CLevel_12_MG_04>, RailMoves, true},
    {"picture", L"a_minigame_final_effect_b45mg2", Running<CLevel_45_MG2>, PictureMoves, true},
    {"clockparts", L"a_b21mg8_minigame_end", Running<CLevel_21_MG_08>, TwinMoves<CLevel_21_MG_08>, true},
    {"lockparts", L"a_b28mg14_minigame_end", Running<CLevel_28_MG_14>, TwinMoves<CLevel_28_MG_14>, true},
    {"clamps", L"a_b19_mg7_complete", Running<CLevel_19_MG_07>, ClampMoves, false},
};

class PuzzleRoomsPlay : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sPlay = std::make_unique<CPlay>();
    CPlay& play = *sPlay;
    const wchar_t* stand = L"Back_1.xml";  // the hall, then the lamp room
    for (const SRoom& room : kRooms) {
      SRoomPlay& result = sRooms[room.word];
      // The first word once the replay has chosen the difficulty in the hall.
      play.Add(std::string(room.word) + " is typed", stand == std::wstring(L"Back_1.xml") ? 440 : 20, [stand] { return InScene(stand); }, [&play, &result, room] {
        play.SetRoom(&result);
        play.Hands().Command(room.word);
      });
      // Its puzzle runs, and the room has faded in (a click before is not taken).
      play.Add(std::string(room.word) + " runs", 20, room.running, [&result] {
        result.opened = true;
        sShot = &result.start;
      });
      room.moves(play);
      const std::wstring end = room.endAction;
      play.Add(std::string(room.word) + " ends", 0, [&result, end] { return result.actions[end] > 0; }, nullptr);
      play.Add(std::string(room.word) + " at its end is looked at", 8, nullptr, [&result] { sShot = &result.end; });
      play.Add("the lamp room after the " + std::string(room.word), 0, [] { return InScene(L"Back_4.xml"); },
               [&result] { result.back = true; });
      stand = L"Back_4.xml";
    }
    CPuzzleLevel::SetObserverForTests([](const std::wstring& kind, const std::wstring& name) {
      if (kind != L"action" || !sPlay || !sPlay->RoomOrNull()) return;
      sPlay->RoomOrNull()->actions[name]++;
    });
    storytest::gExtraProbe = [] {
      gAppConfig.mCheatOn = 1;
      sPlay->Turn();
    };
    storytest::gFrameProbe = [](zuzorev::CRenderSystem& render, size_t) {
      if (!sShot) return;
      render.ReadPixels(0, 0, kWidth, kHeight, *sShot);
      sShot = nullptr;
    };
    sDriver = std::make_unique<storytest::StoryDriver>(zuzorev::EDeviceKind::GL);
    std::string reason;
    if (!sDriver->Play(testsupport::FixturesDir() / "playgl" / "puzzle-rooms.replay", reason))
      sReason = "the game: " + reason;
    storytest::gExtraProbe = nullptr;
    storytest::gFrameProbe = nullptr;
    CPuzzleLevel::SetObserverForTests(nullptr);
    for (const auto& [word, result] : sRooms) {
      if (!result.start.empty()) playgl::SaveShot("rooms-" + word + "-start", result.start, kWidth, kHeight);
      if (!result.end.empty()) playgl::SaveShot("rooms-" + word + "-end", result.end, kWidth, kHeight);
    }
  }
  static void TearDownTestSuite() {
    sDriver.reset();
    sPlay.reset();
  }
  void SetUp() override { ASSERT_TRUE(sReason.empty()) << sReason; }

  static std::unique_ptr<storytest::StoryDriver> sDriver;
  static std::unique_ptr<CPlay> sPlay;
  static std::map<std::string, SRoomPlay> sRooms;
  static std::string sReason;
  static std::vector<uint32_t>* sShot;  // the frame to keep next
};

std::unique_ptr<storytest::StoryDriver> PuzzleRoomsPlay::sDriver;
std::unique_ptr<CPlay> PuzzleRoomsPlay::sPlay;
std::map<std::string, SRoomPlay> PuzzleRoomsPlay::sRooms;
std::string PuzzleRoomsPlay::sReason;
std::vector<uint32_t>* PuzzleRoomsPlay::sShot = nullptr;

}  // namespace

TEST_F(PuzzleRoomsPlay, EachRoomOpensByItsWordIsPlayedWithTheMouseAndEndsOnce) {
  EXPECT_EQ(sPlay->Failure(), "");
  for (const SRoom& room : kRooms) {
    SCOPED_TRACE(room.word);
    const SRoomPlay& result = sRooms[room.word];
    EXPECT_TRUE(result.opened) << "the typed word opened the room and its puzzle ran";
    if (!room.solved) {
      EXPECT_NE(result.moved, "") << "the real moves moved the puzzle before the skip";
    }
    const auto end = result.actions.find(room.endAction);
    EXPECT_EQ(end == result.actions.end() ? 0 : end->second, 1) << "the end action ran once";
    EXPECT_TRUE(result.back) << "the keeper was in the lamp room again";
    // The room was drawn, and the play changed it on the screen (below the
    // title, above the panel).
    ASSERT_FALSE(result.start.empty());
    ASSERT_FALSE(result.end.empty());
    EXPECT_GT(playgl::ColourCount(result.start), 20);
    const playgl::SRect shown{0, 80, kWidth, 580};
    const int changed = playgl::DifferentPixels(playgl::Crop(result.start, shown), playgl::Crop(result.end, shown));
    EXPECT_GT(changed, 2000) << changed << " pixels changed from the room's start to its end";
  }
}

TEST_F(PuzzleRoomsPlay, ThePianosReplayAfterTheWinSoundsNoNote) {
  ASSERT_TRUE(gEcho.watched) << "the piano was won and watched";
  EXPECT_EQ(gEcho.replayed, CLevel_13_MG_11::kTuneLength) << "the five keys of the tune went down again";
  EXPECT_EQ(gEcho.notes, 0) << "the sound system started no note meanwhile";
}

TEST_F(PuzzleRoomsPlay, TheRoomsLogNoError) {
  const std::vector<std::string> errors = storytest::ErrorLines(*sDriver);
  std::string text;
  for (const std::string& line : errors) text += "\n  " + line;
  EXPECT_TRUE(errors.empty()) << "the play logged errors:" << text;
}
