// The menus tried as a new user would, in the real game on the sample
// data, headless: each step of the walk is checked by the screen state and
// the menu on top, by what the game saved (profiles, game.ini) and by the
// log. tests/playgl/MenuWalkGLTest.cpp plays the same walk on GL and looks
// at the pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <vector>

#include "Engine/rovovoz/TriangleObject3D.h"
#include "Ini.h"
#include "Interface/GamePanel.h"
#include "Levels/BaseBack.h"
#include "Levels/BaseLevel.h"
#include "MenuLook.h"
#include "Objects/MaxAnim.h"
#include "Objects/SimpleFrameAnim.h"
#include "Platform/Paths.h"
#include "Platform/Strings.h"
#include "PlayerFile.h"
#include "PlayerFileName.h"
#include "PlayerRecord.h"
#include "StoryDriver.h"
#include "support/TestSupport.h"

namespace {

using menuwalk::SMenuLook;

using storytest::StoryReplay;

// One play with a look at the menus after every turn (and `alsoLook`'s, if
// any).
struct SWalk {
  std::vector<SMenuLook> looks;
  std::function<void()> alsoLook;
  bool Play(storytest::StoryDriver& driver, const char* replay, std::string& reason) {
    looks.clear();
    storytest::gExtraProbe = [this] {
      looks.push_back(menuwalk::LookAtMenus());
      if (alsoLook) alsoLook();
    };
    const bool started = driver.Play(StoryReplay(replay), reason);
    storytest::gExtraProbe = nullptr;
    return started;
  }
};

using storytest::ProfilePath;
using storytest::ReadProfile;

// The first turn from `from` on that `reached` holds; the failure names the
// step and where the walk went instead.
size_t Expect(const std::vector<SMenuLook>& looks, size_t from, const char* step,
              const std::function<bool(const SMenuLook&)>& reached) {
  for (size_t i = from; i < looks.size(); ++i)
    if (reached(looks[i])) return i;
  ADD_FAILURE() << "the walk broke at \"" << step << "\" (looked from turn " << from << "); it went:"
                << menuwalk::MenuTrail(looks);
  return looks.size();
}

auto Top(const char* name) {
  return [name](const SMenuLook& l) { return l.top == name && l.idle; };
}
auto State(int state) {
  return [state](const SMenuLook& l) { return l.state == state && l.top.empty(); };
}

TEST(MenuWalk, ANewPlayerIsAskedOnceForTheDifficultyAndTheChoiceIsKept) {
  struct SCase {
    const char* replay;
    uint32_t difficulty;
    uint32_t hints;
  };
  for (const SCase& c : {SCase{"menu-casual.replay", 1, 1}, SCase{"menu-expert.replay", 2, 0}}) {
    SCOPED_TRACE(c.replay);
    storytest::StoryDriver driver;
    SWalk walk;
    std::string reason;
    ASSERT_TRUE(walk.Play(driver, c.replay, reason)) << reason;
    const auto& looks = walk.looks;
    size_t at = Expect(looks, 0, "the hall is played", State(kStateInGame));
    at = Expect(looks, at, "the difficulty is asked", Top("difficulty"));
    at = Expect(looks, at, "the choice closes the box",
                [&](const SMenuLook& l) { return l.top.empty() && l.difficulty == c.difficulty; });
    if (at < looks.size()) {
      EXPECT_EQ(looks[at].tutorialHints, c.hints);
    }
    EXPECT_EQ(menuwalk::OpenedAt(looks, "difficulty").size(), 1u) << "asked once";
    const PlayerRecord saved = ReadProfile(driver, L"Mira");
    EXPECT_EQ(saved.mDifficulty, c.difficulty) << "the choice is saved with the player";
    EXPECT_EQ(saved.mTutorialHints, c.hints);
    storytest::ExpectNoErrorLogged(driver);
  }
}

// The first turn from `from` on in which the scene `file` is played.
size_t SceneReached(const storytest::StoryDriver& driver, size_t from, const wchar_t* file) {
  const auto& turns = driver.Turns();
  for (size_t i = from; i < turns.size(); ++i)
    if (storytest::InScene(turns[i], file)) return i;
  return turns.size();
}

// How far the library's reading desk stands open after a turn: its lid
// lifted and its drawer pulled out from their shut places (model units;
// both 0 shut, or outside the library).
struct SDeskOpen {
  float lid = 0.0f, drawer = 0.0f;
};
SDeskOpen LookAtTheReadingDesk() {
  CBaseBack* scene = storytest::Episod() ? storytest::Episod()->GetCurrentScene() : nullptr;
  const auto away = [scene](const wchar_t* name) {
    const CMaxAnim* anim = scene ? scene->GetObjectAs<CMaxAnim>(name) : nullptr;
    if (!anim || !anim->GetTarget() || anim->GetKeyCount() == 0) return 0.0f;
    return std::fabs(anim->GetTarget()->GetPosition3D().z - anim->GetAnimation().keys.front().position.z);
  };
  return {away(L"S_DeskLid"), away(L"S_DeskDrawer")};
}

// The player finds a thing on the library's shelf and opens the reading
// desk (its lid lifts, its drawer slides out), goes back to the hall and in
// again: the shelf's list still counts the thing found and the desk stands
// open as it was left. The diary then holds both rooms' notes.
TEST(MenuWalk, APlayerInTheLibraryFindsTheNotesOfBothRoomsInTheDiary) {
  storytest::StoryDriver driver;
  SWalk walk;
  std::vector<SDeskOpen> desk;
  walk.alsoLook = [&desk] { desk.push_back(LookAtTheReadingDesk()); };
  std::string reason;
  ASSERT_TRUE(walk.Play(driver, "menu-diary-notes.replay", reason)) << reason;
  const auto& looks = walk.looks;
  const auto& turns = driver.Turns();
  ASSERT_EQ(looks.size(), turns.size());
  ASSERT_EQ(desk.size(), turns.size());
  size_t at = SceneReached(driver, 0, L"Back_2.xml");
  ASSERT_LT(at, looks.size()) << "the library was reached:" << menuwalk::MenuTrail(looks);
  const size_t hall = SceneReached(driver, at, L"Back_1.xml");
  ASSERT_LT(hall, looks.size()) << "the library's way back led to the hall";
  const std::vector<std::wstring> found = turns[hall - 1].hogFound;
  ASSERT_EQ(found.size(), 1u) << "a thing of the shelf was found before leaving";
  // The lid lifts 28 and the drawer slides out 16 (tools/make_anim.py).
  const SDeskOpen left = desk[hall - 1];
  EXPECT_GT(left.lid, 27.0f) << "the desk's lid was lifted before leaving";
  EXPECT_GT(left.drawer, 15.0f) << "the desk's drawer was pulled out before leaving";
  at = SceneReached(driver, hall, L"Back_2.xml");
  ASSERT_LT(at, looks.size()) << "the hall's door led to the library again";
  EXPECT_EQ(turns[at].hogFound, found) << "back in the library, the shelf's list has started over with "
                                       << turns[at].hogFound.size() << " things found";
  EXPECT_EQ(turns.back().hogFound, found);
  size_t shut = at;
  while (shut < desk.size() && desk[shut].lid == left.lid && desk[shut].drawer == left.drawer) ++shut;
  EXPECT_EQ(shut, desk.size()) << "back in the library, " << shut - at << " turns after its first, the desk's lid "
                               << "stands " << desk[shut < desk.size() ? shut : at].lid << " up and its drawer "
                               << desk[shut < desk.size() ? shut : at].drawer << " out, left at " << left.lid
                               << " and " << left.drawer;
  at = Expect(looks, at, "the diary opens in the library", Top("diary"));
  if (at < looks.size()) {
    EXPECT_EQ(looks[at].notes, 2u) << "the hall's and the library's notes";
    EXPECT_TRUE(looks[at].mapOff) << "the map stays shut in the first rooms";
  }

  const PlayerRecord saved = ReadProfile(driver, L"Mira");
  EXPECT_EQ(saved.mNotePages, (std::vector<std::wstring>{L"note_hall", L"note_gallery"}));
  EXPECT_EQ(saved.mMapLocations, (std::vector<std::wstring>{L"Back_1", L"Back_2"})) << "both rooms are on the map";
  storytest::ExpectNoErrorLogged(driver);
}

// A way out of a room where the hint, with nothing left to do there, is
// asked once the pointer has rested on the way (off its middle: the panel
// drew the way's arrow at the pointer) and left it.
struct SWayOutHint {
  const wchar_t* scene;
  const wchar_t* way;  // its trigger shape
  enum { kWaiting, kOnTheWay, kAsked } stage = kWaiting;
  int answer = 0;
  zormath::Vec3f middle{}, arrowLeft{}, beam{};

  void Look() {
    CBaseEpisod* episod = storytest::Episod();
    auto* level = storytest::Current<CBaseLevel>();
    if (stage == kAsked || !level || level->GetName() != scene || !gGamePanel) return;
    if (gGameState != kStateInGame || episod->GetState() != CBaseEpisod::kStateScene) return;
    const bool onTheWay = gGamePanel->GetCursorKind() == 6;
    if (stage == kWaiting) {
      if (onTheWay) stage = kOnTheWay;
      return;
    }
    if (onTheWay) return;
    stage = kAsked;
    const int index = level->GetObjectIndex2(way);
    const SObjectEntry* entry = level->IsEntryIndex(index) ? &level->GetEntry(index) : nullptr;
    if (!entry || !entry->mTrigger || !entry->mObject) {
      ADD_FAILURE() << Platform::WideToUtf8(way) << " is no entry with a trigger shape and an arrow";
      return;
    }
    middle = entry->mTrigger->GetPosition3D();
    arrowLeft = entry->mObject->GetPosition3D();
    answer = episod->FindHint();
    beam = gGamePanel->GetSceneBeam(0).Position;
  }
};

std::string Describe(const zormath::Vec3f& p) {
  std::ostringstream text;
  text << "(" << p.x << ", " << p.z << ")";
  return text.str();
}

float Apart(const zormath::Vec3f& a, const zormath::Vec3f& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The player opens the hall's cupboard before the door: it stands open when
// the map brings them back to the hall (its door at the end of its swing).
TEST(MenuWalk, FromTheLampRoomTheMapTakesThePlayerBackToTheHall) {
  storytest::StoryDriver driver;
  SWalk walk;
  // With nothing left to do in the lamp room, and back in the hall, the
  // hint shows its beam on the middle of the way toward the work left,
  // wherever the pointer left the way's arrow. In the walk's order: the
  // hall's door was passed before, on the way up.
  SWayOutHint ways[] = {{L"Back_4.xml", L"T_HatchDown"}, {L"Back_1.xml", L"T_Door"}};
  // How far the hall's cupboard door has swung after each turn, from 0 shut
  // to 1 open (-1 outside the hall).
  std::vector<float> door;
  walk.alsoLook = [&door, &ways] {
    auto* scene = storytest::Episod() ? storytest::Episod()->GetCurrentScene() : nullptr;
    auto* frames = scene ? scene->GetObjectAs<CSimpleFrameAnim>(L"S_CupboardDoor01") : nullptr;
    door.push_back(frames ? frames->GetTime() : -1.0f);
    auto next = std::find_if(std::begin(ways), std::end(ways),
                             [](const SWayOutHint& way) { return way.stage != SWayOutHint::kAsked; });
    if (next != std::end(ways)) next->Look();
  };
  std::string reason;
  ASSERT_TRUE(walk.Play(driver, "menu-map-travel.replay", reason)) << reason;
  for (const SWayOutHint& way : ways) {
    SCOPED_TRACE(Platform::WideToUtf8(way.scene));
    ASSERT_EQ(way.stage, SWayOutHint::kAsked) << "the pointer rested on " << Platform::WideToUtf8(way.way)
                                              << " and left it";
    EXPECT_GT(Apart(way.arrowLeft, way.middle), 40.0f)
        << "the pointer left the arrow at " << Describe(way.arrowLeft) << ", off the way's middle "
        << Describe(way.middle);
    EXPECT_EQ(way.answer, -1) << "the hint points at a way out";
    EXPECT_LE(Apart(way.beam, way.middle), 2.0f)
        << "the hint's beam at " << Describe(way.beam) << ", the middle of " << Platform::WideToUtf8(way.way)
        << " at " << Describe(way.middle) << " (the arrow was left at " << Describe(way.arrowLeft) << ")";
  }
  const auto& looks = walk.looks;
  ASSERT_EQ(looks.size(), driver.Turns().size());
  ASSERT_EQ(door.size(), looks.size());
  const size_t library = SceneReached(driver, 0, L"Back_2.xml");
  ASSERT_LT(library, looks.size()) << "the hall's door led to the library";
  ASSERT_GT(library, 0u);
  EXPECT_EQ(door[library - 1], 1.0f) << "the cupboard swung open in the hall";
  size_t at = SceneReached(driver, 0, L"Back_4.xml");
  ASSERT_LT(at, looks.size()) << "the library's hatch led to the lamp room:" << menuwalk::MenuTrail(looks);
  at = Expect(looks, at, "the diary opens in the lamp room", Top("diary"));
  if (at < looks.size()) {
    EXPECT_FALSE(looks[at].mapOff) << "the map may be opened here";
    EXPECT_EQ(looks[at].location, L"Back_4");
  }
  at = Expect(looks, at, "the map opens from the diary", Top("map"));
  at = Expect(looks, at, "the map and the diary close", [](const SMenuLook& l) { return l.top.empty(); });
  at = SceneReached(driver, at, L"Back_1.xml");
  ASSERT_LT(at, looks.size()) << "the hall's place on the map led to the hall";
  EXPECT_EQ(looks.back().location, L"Back_1");
  size_t shut = at;
  while (shut < looks.size() && door[shut] == 1.0f) ++shut;
  EXPECT_EQ(shut, looks.size()) << "back in the hall, " << shut - at << " turns after its first, its cupboard "
                                << "door has swung " << door[shut < looks.size() ? shut : 0] << " of the way open";

  const PlayerRecord saved = ReadProfile(driver, L"Mira");
  EXPECT_EQ(saved.mMapLocations, (std::vector<std::wstring>{L"Back_1", L"Back_2", L"Back_4"}));
  EXPECT_EQ(saved.mNotePages, (std::vector<std::wstring>{L"note_hall", L"note_gallery", L"note_lamproom"}));
  storytest::ExpectNoErrorLogged(driver);
}

TEST(MenuWalk, TwoEveningsOfANewUserInEveryMenu) {
  storytest::StoryDriver driver;
  SWalk walk;
  std::string reason;

  // The first evening: a player, casual, the diary, the pause
  // menu (Esc goes on), the options, the main menu, the lock, the exit
  // question (Esc says no, then yes).
  ASSERT_TRUE(walk.Play(driver, "menu-first-evening.replay", reason)) << reason;
  {
    const auto& looks = walk.looks;
    size_t at = Expect(looks, 0, "the name is asked", Top("name"));
    at = Expect(looks, at, "the difficulty is asked", Top("difficulty"));
    at = Expect(looks, at, "the diary opens", Top("diary"));
    if (at < looks.size()) {
      EXPECT_EQ(looks[at].notes, 1u) << "the hall's note";
    }
    at = Expect(looks, at, "the diary closes", State(kStateInGame));
    at = Expect(looks, at, "the pause menu opens", Top("pause"));
    at = Expect(looks, at, "Esc goes on with the game", State(kStateInGame));
    at = Expect(looks, at, "the pause menu opens again", Top("pause"));
    at = Expect(looks, at, "the options open over the game", Top("options"));
    at = Expect(looks, at, "the sound is turned down and the cursor box ticked",
                [](const SMenuLook& l) { return l.top == "options" && l.soundVolume < 0.5f && l.cursorBox == 1; });
    at = Expect(looks, at, "Apply goes back to the pause menu", Top("pause"));
    at = Expect(looks, at, "the story is left for the main menu", State(kStateMainMenu));
    at = Expect(looks, at, "the extras are locked", Top("locked"));
    at = Expect(looks, at, "the lock's notice goes", State(kStateMainMenu));
    at = Expect(looks, at, "the exit question", Top("exit"));
    at = Expect(looks, at, "Esc says no", State(kStateMainMenu));
    at = Expect(looks, at, "the exit question again", Top("exit"));
    Expect(looks, at, "yes leaves", [](const SMenuLook& l) { return l.state == kStateExit; });
    EXPECT_EQ(driver.Turns().back().state, kStateExit);
    storytest::ExpectNoErrorLogged(driver, "the first evening");
  }
  const PlayerRecord first = ReadProfile(driver, L"Mira");
  EXPECT_EQ(first.mDifficulty, 1u);
  EXPECT_EQ(first.mGameCursor, 1u) << "the cursor box is kept with the player";
  const std::wstring ini = driver.User().IniPath();
  EXPECT_LT(Ini::GetFloat(ini, L"Game", L"SoundVolume", 1.0f), 0.5f) << "the sound volume is kept in game.ini";

  // Between the evenings the story was finished, so the extras open.
  PlayerRecord finished = first;
  finished.mGameFinished = 1;
  ASSERT_TRUE(WriteProfileFile(ProfilePath(driver, L"Mira"), finished));

  // The second evening: the kept options, the credits, the extras, a
  // second player created and chosen, the first one deleted.
  ASSERT_TRUE(walk.Play(driver, "menu-second-evening.replay", reason)) << reason;
  const auto& looks = walk.looks;
  size_t at = Expect(looks, 0, "the options open over the main menu", Top("options"));
  if (at < looks.size()) {
    EXPECT_EQ(looks[at].cursorBox, 1) << "the ticked box is kept after a restart";
    EXPECT_LT(looks[at].soundVolume, 0.5f) << "the sound volume is kept after a restart";
  }
  at = Expect(looks, at, "Esc closes the options", State(kStateMainMenu));
  at = Expect(looks, at, "the options again", Top("options"));
  at = Expect(looks, at, "the credits", Top("credits"));
  auto creditsPage = [](int page) {
    return [page](const SMenuLook& l) { return l.top == "credits" && l.creditsPage == page; };
  };
  at = Expect(looks, at, "the credits' next page", creditsPage(1));
  at = Expect(looks, at, "the credits' page before", creditsPage(0));
  at = Expect(looks, at, "the credits close to the main menu", State(kStateMainMenu));
  at = Expect(looks, at, "the extras open", Top("extras"));
  at = Expect(looks, at, "the guide", [](const SMenuLook& l) { return l.top == "extras" && l.extrasTab == 2; });
  at = Expect(looks, at, "the wallpapers", [](const SMenuLook& l) { return l.top == "extras" && l.extrasTab == 3; });
  at = Expect(looks, at, "the concept art", [](const SMenuLook& l) { return l.top == "extras" && l.extrasTab == 1; });
  at = Expect(looks, at, "the extras close", State(kStateMainMenu));
  at = Expect(looks, at, "the player list", Top("players"));
  at = Expect(looks, at, "the name entry for a new player", Top("name"));
  at = Expect(looks, at, "the list with both players", [](const SMenuLook& l) {
    return l.top == "players" && l.idle && l.listed.size() == 2;
  });
  at = Expect(looks, at, "the second player is chosen",
              [](const SMenuLook& l) { return l.state == kStateMainMenu && l.player == L"Bob"; });
  at = Expect(looks, at, "the player list again", Top("players"));
  at = Expect(looks, at, "the deletion is asked", Top("delete"));
  at = Expect(looks, at, "the list without the first player", [](const SMenuLook& l) {
    return l.top == "players" && l.idle && l.listed == std::vector<std::wstring>{L"Bob"};
  });
  Expect(looks, at, "Esc leaves the list with the second player",
         [](const SMenuLook& l) { return l.state == kStateMainMenu && l.player == L"Bob"; });
  storytest::ExpectNoErrorLogged(driver, "the second evening");
  EXPECT_FALSE(std::filesystem::exists(ProfilePath(driver, L"Mira"))) << "the deleted player's file is gone";
  EXPECT_EQ(ReadProfile(driver, L"Bob").mName, L"Bob");
}

}  // namespace
