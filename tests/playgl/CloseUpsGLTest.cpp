// The close-ups with puzzles of their own, played on the GL device with the
// mouse: one play of the game, in which a new player answers the hall's
// lessons (the desk's zone opens its close-up printing), then
// opens the study by its developer word (F1, with cheats on), opens each of
// its four close-ups by a click on its zone and solves it with clicks (the
// shelf put in order, the flowers in their vases, both locks set to their
// codes). The puzzle's action runs once, closes the close-up and takes its
// zone away. Then, back in the hall, the typewriter's word opens the desk's
// close-up and its script starts the printing: keys go down, on the screen
// too. Nothing is logged as an error.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AppConfig.h"
#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/GameSoundSystem.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Game.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "PlayGLSupport.h"
#include "Platform/Strings.h"
#include "Regions/CloseUps/Region_18_2.h"
#include "Regions/CloseUps/Region_19_3.h"
#include "Regions/CloseUps/Region_1_4.h"
#include "Regions/CloseUps/Region_7_2.h"
#include "Regions/CloseUps/Region_8_2.h"
#include "support/TestSupport.h"

namespace {

using playgl::SPoint;

using playgl::kHeight;
using playgl::kWidth;
// A close-up stands this far up the screen from the middle.
constexpr float kCloseUpRaise = 50.0f;

using playgl::Episod;

CBaseLevel* LevelIn(const wchar_t* file) {
  CBaseEpisod* episod = Episod();
  if (!episod || episod->GetState() != 1 || !episod->GetCurrentScene()) return nullptr;
  CBaseLevel* level = dynamic_cast<CBaseLevel*>(episod->GetCurrentScene());
  return level && storytest::EndsWith(level->GetBackName(), file) ? level : nullptr;
}

CBaseRegion* OpenIn(const wchar_t* file) {
  CBaseLevel* level = LevelIn(file);
  return level ? level->GetOpenRegion() : nullptr;
}

template <class T>
T* Open(const wchar_t* file) {
  return dynamic_cast<T*>(OpenIn(file));
}

int InfoSounds() {
  rovovoz::CGameSoundSystem* sound = gGameCore ? gGameCore->GetSound() : nullptr;
  return sound ? sound->GetStartCount(L"I_Info") : 0;
}

// A point of a close-up as a window point.
SPoint CloseUpPoint(float x, float z) { return playgl::WindowPoint(x, z + kCloseUpRaise); }

// Wheel i's down and up zones in the sample locks, the books, the flowers
// and their places (close-up coordinates).
SPoint Down3(int i) { return CloseUpPoint(-110.0f + 110.0f * i, -95.0f); }
SPoint Up3(int i) { return CloseUpPoint(-110.0f + 110.0f * i, 95.0f); }
SPoint Down4(int i) { return CloseUpPoint(-165.0f + 110.0f * i, -95.0f); }
SPoint Up4(int i) { return CloseUpPoint(-165.0f + 110.0f * i, 95.0f); }
SPoint Book(int i, float height) { return CloseUpPoint(-220.0f + 110.0f * i, -120.0f + height / 2.0f); }
SPoint Flower(int i) { return CloseUpPoint(-240.0f + 160.0f * i, 170.0f); }
SPoint Place(int i) { return CloseUpPoint(-240.0f + 160.0f * i, -110.0f); }

std::vector<SPoint> Repeat(SPoint p, int n) { return std::vector<SPoint>(static_cast<size_t>(n), p); }
std::vector<SPoint> Join(std::initializer_list<std::vector<SPoint>> parts) {
  std::vector<SPoint> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

template <class T>
bool WheelsIdle() {
  T* lock = Open<T>(L"Back_7.xml");
  if (!lock) return false;
  for (int i = 0; i < T::kWheels; ++i)
    if (!lock->GetWheel(i).IsIdle()) return false;
  return true;
}

bool BooksIdle() {
  CRegion_7_2* shelf = Open<CRegion_7_2>(L"Back_7.xml");
  if (!shelf) return false;
  for (int i = 0; i < CRegion_7_2::kBooks; ++i)
    if (shelf->GetBook(i).mProgress > 0.0f) return false;
  return true;
}

struct SCloseUp {
  const char* name;
  const char* zone;  // its trigger in the study's zone model
  const wchar_t* zoneItem;
  const wchar_t* endAction;
  bool (*playable)();  // open, and its script has let it be played
  bool (*still)();     // ready for the next click
  bool (*solved)();
  std::vector<SPoint> clicks;
};

template <class T>
bool OpenAndEnabled() {
  T* region = Open<T>(L"Back_7.xml");
  return region && region->GetTransitionState() == CBaseRegion::kOpen && T::IsEnabled();
}

bool FlowersOpen() {
  CRegion_8_2* flowers = Open<CRegion_8_2>(L"Back_7.xml");
  return flowers && flowers->GetTransitionState() == CBaseRegion::kOpen && flowers->IsEnabled();
}

bool Always() { return true; }

const SCloseUp kCloseUps[] = {
    // Books 2 and 4 start exchanged: one swap puts the shelf in order.
    {"shelf", "T_B7R2", L"B7R2", L"a_b7r2_all_books_fine", OpenAndEnabled<CRegion_7_2>, BooksIdle,
     CRegion_7_2::IsSolved, {Book(1, 140), Book(3, 180)}},
    // Rose to place 3, lotus to 1, tulip to 4, daisy to 2.
    {"flowers", "T_B8R2", L"B8R2", L"a_win_flowers", FlowersOpen, Always, nullptr,
     {Flower(0), Place(2), Flower(1), Place(0), Flower(2), Place(3), Flower(3), Place(1)}},
    // 6 6 6 to 4 0 8.
    {"chest lock", "T_B18R2", L"B18R2", L"a_b18r2_lock_open", OpenAndEnabled<CRegion_18_2>,
     WheelsIdle<CRegion_18_2>, CRegion_18_2::IsSolved,
     Join({Repeat(Down3(0), 2), Repeat(Up3(1), 4), Repeat(Up3(2), 2)})},
    // 5 5 5 5 to 4 0 8 2.
    {"door lock", "T_B19R3", L"B19R3", L"a_b19r3_lock_open", OpenAndEnabled<CRegion_19_3>,
     WheelsIdle<CRegion_19_3>, CRegion_19_3::IsSolved,
     Join({Repeat(Down4(0), 1), Repeat(Down4(1), 5), Repeat(Up4(2), 3), Repeat(Down4(3), 3)})},
};

// What a close-up left behind.
struct SCloseUpPlay {
  bool opened = false;    // its zone's click opened it as its class
  bool played = false;    // every click was given
  bool closed = false;    // it closed after the last
  bool solved = false;    // its class says so
  bool zoneGone = false;  // the story took its zone away
  int infoAtStart = 0;
  int endSounds = -1;     // the end action's sounds from the first click to the close
  std::vector<uint32_t> shot;
};

// The typewriter's printing as the play saw it.
struct SPrinted {
  bool opened = false;
  bool printing = false;
  bool stopped = false;  // not printing once its cross closed it
  bool printsByZone = false;  // printing again, opened by the hall's zone
  std::set<int> keys;  // the keys seen down
  // A key that exists in the model: its pixels when down and when up.
  std::map<int, std::vector<uint32_t>> down, up;
  std::vector<uint32_t> shot;
};

class CloseUpsPlay : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sPlay = std::make_unique<playgl::CStepPlay>();
    playgl::CStepPlay& play = *sPlay;
    // The hall's own road to the desk: the first lesson's click on its zone
    // (the replay's) opens it, and the close-up's start sets the typewriter
    // printing.
    const size_t deskOpened = playgl::StepFrame(playgl::PuzzleRoomsReplay(), "the desk's close-up is opened");
    play.Add("the desk prints when opened by its zone", deskOpened, [] {
      return Open<CRegion_1_4>(L"Back_1.xml") && CRegion_1_4::GetPrinting().printing != 0;
    }, [] { sPrinted.printsByZone = true; });
    // The first word once the replay has answered the hall's lessons.
    play.Add("study is typed", playgl::PuzzleRoomsReplayDone() - deskOpened, [] { return LevelIn(L"Back_1.xml") != nullptr; },
             [&play] { play.Hands().Command("study"); });
    for (const SCloseUp& c : kCloseUps) {
      SCloseUpPlay& result = sCloseUps[c.name];
      const playgl::SRect zone = playgl::MeshRect("Back_7_tr.zorm", {c.zone});
      const SPoint middle{zone.x + zone.width / 2, zone.y + zone.height / 2};
      play.Click(std::string("the zone of the ") + c.name + " is clicked", 20, [] {
        CBaseLevel* study = LevelIn(L"Back_7.xml");
        return study && study->IsIdle() && !study->GetOpenRegion();
      }, [middle] { return middle; });
      play.Add(std::string("the ") + c.name + " is open and playable", 5, c.playable, [&result] {
        result.opened = true;
        result.infoAtStart = InfoSounds();
      });
      for (size_t k = 0; k < c.clicks.size(); ++k) {
        const SPoint at = c.clicks[k];
        // Looked at before the click that solves it (then it closes).
        if (k + 1 == c.clicks.size())
          play.Add(std::string("the ") + c.name + " is looked at", 6, c.still, [&result] { sShot = &result.shot; });
        play.Click(std::string("click ") + std::to_string(k + 1) + " in the " + c.name, 6, c.still,
                   [at] { return at; });
      }
      play.Add(std::string("the ") + c.name + " has had every click", 0, nullptr, [&result] { result.played = true; });
      play.Add(std::string("the ") + c.name + " closes", 0, [] {
        CBaseLevel* study = LevelIn(L"Back_7.xml");
        return study && !study->GetOpenRegion();
      }, [&result, &c] {
        result.closed = true;
        result.solved = c.solved ? c.solved() : true;
        result.endSounds = InfoSounds() - result.infoAtStart;
        result.zoneGone = Episod()->IsSimpleTaskDeleted(L"region", c.zoneItem);
      });
    }
    // Back to the hall, and the typewriter.
    play.Add("hall is typed", 10, nullptr, [&play] { play.Hands().Command("hall"); });
    play.Add("typewriter is typed", 20, [] {
      CBaseLevel* hall = LevelIn(L"Back_1.xml");
      return hall && hall->IsIdle();
    }, [&play] { play.Hands().Command("typewriter"); });
    play.Add("the desk's close-up prints", 0, [] {
      CRegion_1_4* desk = Open<CRegion_1_4>(L"Back_1.xml");
      return desk && CRegion_1_4::GetPrinting().printing != 0;
    }, [] {
      sPrinted.opened = true;
      sPrinted.printing = true;
      sWatchKeys = true;
    });
    // Two seconds of printing.
    play.Add("the typewriter is looked at", 40, nullptr, [] { sShot = &sPrinted.shot; });
    play.Add("the printing has been watched", 2, nullptr, [] { sWatchKeys = false; });
    // The cross on the desk closes the close-up and stops the typewriter.
    play.Click("the desk's cross is clicked", 2, nullptr, [] {
      const playgl::SRect cross = playgl::MeshRect("Back_1_reg_4.zorm", {"S_Krestik"}, 0, static_cast<int>(kCloseUpRaise));
      return SPoint{cross.x + cross.width / 2, cross.y + cross.height / 2};
    });
    play.Add("the desk's close-up closes", 0, [] {
      CBaseLevel* hall = LevelIn(L"Back_1.xml");
      return hall && !hall->GetOpenRegion();
    }, [] { sPrinted.stopped = CRegion_1_4::GetPrinting().printing == 0; });

    storytest::gExtraProbe = [] {
      gAppConfig.mCheatOn = 1;
      sPlay->Turn();
    };
    storytest::gFrameProbe = [](zuzorev::CRenderSystem& render, size_t) {
      if (sShot) {
        render.ReadPixels(0, 0, kWidth, kHeight, *sShot);
        sShot = nullptr;
      }
      if (sWatchKeys) WatchKey(render);
    };
    sDriver = std::make_unique<storytest::StoryDriver>(zuzorev::EDeviceKind::GL);
    std::string reason;
    if (!sDriver->Play(playgl::PuzzleRoomsReplay(), reason))
      sReason = "the game: " + reason;
    storytest::gExtraProbe = nullptr;
    storytest::gFrameProbe = nullptr;
    for (const auto& [name, result] : sCloseUps)
      if (!result.shot.empty()) playgl::SaveShot("closeups-" + name, result.shot, kWidth, kHeight);
    if (!sPrinted.shot.empty()) playgl::SaveShot("closeups-typewriter", sPrinted.shot, kWidth, kHeight);
  }
  static void TearDownTestSuite() {
    sDriver.reset();
    sPlay.reset();
  }
  void SetUp() override { ASSERT_TRUE(sReason.empty()) << sReason; }

  // The key down in this frame: which it is, and its pixels down (the first
  // time) and up (once another key is down), for keys the model has.
  static void WatchKey(zuzorev::CRenderSystem& render) {
    const int current = CRegion_1_4::GetPrinting().currentKey;
    if (current >= 0) sPrinted.keys.insert(current);
    // Only a key the desk's model has, seen down for the first time.
    const bool newKey = current >= 0 && !sPrinted.down.count(current) && KeyRect(current).width > 0;
    const bool wanted = newKey ||
                        [&] {
                          for (const auto& [key, pixels] : sPrinted.down)
                            if (key != current && !sPrinted.up.count(key)) return true;
                          return false;
                        }();
    if (!wanted) return;
    std::vector<uint32_t> frame;
    render.ReadPixels(0, 0, kWidth, kHeight, frame);
    if (newKey) sPrinted.down[current] = playgl::Crop(frame, KeyRect(current));
    for (const auto& [key, pixels] : sPrinted.down)
      if (key != current && !sPrinted.up.count(key)) sPrinted.up[key] = playgl::Crop(frame, KeyRect(key));
  }
  static playgl::SRect KeyRect(int key) {
    return playgl::MeshRect("Back_1_reg_4.zorm", {Platform::WideToUtf8(CRegion_1_4::KeyName(key))}, 0,
                            static_cast<int>(kCloseUpRaise));
  }

  static std::unique_ptr<storytest::StoryDriver> sDriver;
  static std::unique_ptr<playgl::CStepPlay> sPlay;
  static std::map<std::string, SCloseUpPlay> sCloseUps;
  static SPrinted sPrinted;
  static std::string sReason;
  static std::vector<uint32_t>* sShot;  // the frame to keep next
  static bool sWatchKeys;
};

std::unique_ptr<storytest::StoryDriver> CloseUpsPlay::sDriver;
std::unique_ptr<playgl::CStepPlay> CloseUpsPlay::sPlay;
std::map<std::string, SCloseUpPlay> CloseUpsPlay::sCloseUps;
SPrinted CloseUpsPlay::sPrinted;
std::string CloseUpsPlay::sReason;
std::vector<uint32_t>* CloseUpsPlay::sShot = nullptr;
bool CloseUpsPlay::sWatchKeys = false;

}  // namespace

TEST_F(CloseUpsPlay, EachPuzzleCloseUpIsSolvedWithTheMouseAndTheStoryGoesOn) {
  EXPECT_EQ(sPlay->Failure(), "");
  for (const SCloseUp& c : kCloseUps) {
    SCOPED_TRACE(c.name);
    const SCloseUpPlay& result = sCloseUps[c.name];
    EXPECT_TRUE(result.opened) << "the zone's click opened the close-up as its class";
    EXPECT_TRUE(result.played);
    EXPECT_TRUE(result.solved) << "the clicks solved it";
    EXPECT_TRUE(result.closed) << "its action closed it";
    EXPECT_EQ(result.endSounds, 1) << "its end action (" << Platform::WideToUtf8(c.endAction) << ") ran once";
    EXPECT_TRUE(result.zoneGone) << "the story took its zone away";
    ASSERT_FALSE(result.shot.empty());
    EXPECT_GT(playgl::ColourCount(result.shot), 20) << "the close-up was drawn";
  }
}

TEST_F(CloseUpsPlay, TheTypewriterPrintsOnceItsScriptStartsIt) {
  ASSERT_TRUE(sPrinted.opened) << "the desk's close-up opened in the hall";
  EXPECT_TRUE(sPrinted.printing) << "its script started the printing";
  EXPECT_GE(sPrinted.keys.size(), 5u) << "keys went down one after another";
  ASSERT_FALSE(sPrinted.down.empty()) << "a key the desk's model has went down";
  int changed = 0;
  for (const auto& [key, pixels] : sPrinted.down) {
    const auto up = sPrinted.up.find(key);
    if (up != sPrinted.up.end()) changed = std::max(changed, playgl::DifferentPixels(pixels, up->second));
  }
  EXPECT_GT(changed, 20) << "a key's pixels changed between down and up";
  ASSERT_FALSE(sPrinted.shot.empty());
  EXPECT_TRUE(sPrinted.stopped) << "the cross closed the close-up and stopped the printing";
  EXPECT_TRUE(sPrinted.printsByZone) << "opened from the hall's desk, its start set the typewriter printing";
}

TEST_F(CloseUpsPlay, ThePlayLogsNoError) {
  storytest::ExpectNoErrorLogged(*sDriver, "the play");
}
