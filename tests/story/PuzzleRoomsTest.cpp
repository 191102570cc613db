// The sample story's puzzles played by the real game, headless: the last
// door's lock left to the panel's skip button once it has charged, and the
// puzzle rooms off the road (hexagons, moons, scales, piano, skulls, coins,
// rails, picture, clock and lock parts, clamps, logs, axe, brush, arms)
// opened as the developer's words open them, skipped, and handing the
// keeper back to the lamp room. In each room the pieces' own entries are
// hidden, so only the puzzle draws them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "Interface/GamePanel.h"
#include "Levels/HintSearch.h"
#include "Levels/Puzzles/Level_04_MG_01.h"
#include "Levels/Puzzles/Level_05_MG_02.h"
#include "Levels/Puzzles/Level_06_MG_18.h"
#include "Levels/Puzzles/Level_12_MG_04.h"
#include "Levels/Puzzles/Level_13_MG_11.h"
#include "Levels/Puzzles/Level_19_MG_06.h"
#include "Levels/Puzzles/Level_19_MG_07.h"
#include "Levels/Puzzles/Level_20_MG_09.h"
#include "Levels/Puzzles/Level_21_MG_08.h"
#include "Levels/Puzzles/Level_23_MG_10.h"
#include "Levels/Puzzles/Level_25_MG_12.h"
#include "Levels/Puzzles/Level_28_MG_14.h"
#include "Levels/Puzzles/Level_41_MG_01.h"
#include "Levels/Puzzles/Level_45_MG2.h"
#include "Levels/Puzzles/Level_48_MG3.h"
#include "Levels/Puzzles/Level_51_MG4.h"
#include "Levels/Puzzles/Level_17_MG_05.h"
#include "Levels/Puzzles/Level_22_MG_06.h"
#include "Levels/Puzzles/Level_24_MG_16.h"
#include "Levels/Puzzles/Level_26_MG_13.h"
#include "Levels/Puzzles/Level_30_MG_15.h"
#include "Levels/Puzzles/Level_55_MG19.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Platform/Strings.h"
#include "StoryDriver.h"
#include "support/TestSupport.h"

namespace {

using storytest::STurn;

using storytest::StoryReplay;

using storytest::Episod;

using storytest::Current;

bool InScene(const wchar_t* file) {
  CBaseEpisod* episod = Episod();
  return episod && episod->GetCurrentScene() && storytest::EndsWith(episod->GetCurrentScene()->GetBackName(), file);
}

std::wstring Numbered(const wchar_t* pattern, int number) {
  wchar_t name[32];
  std::swprintf(name, 32, pattern, number);
  return name;
}

// The names of the entries a scene must hide (active) or draw itself
// (effect flag) that are not so.
std::string Wrong(const CBaseLevel& scene, const std::vector<std::wstring>& hidden, const std::wstring& drawer) {
  std::string wrong;
  for (const std::wstring& name : hidden) {
    const int index = scene.GetObjectIndex(name);
    if (index < 0 || scene.GetEntry(index).mActive != 0) wrong += " " + Platform::WideToUtf8(name);
  }
  const int index = scene.GetObjectIndex(drawer);
  if (index < 0 || scene.GetEntry(index).mEffectFlag != 1 || scene.GetEntry(index).mActive != 1)
    wrong += " " + Platform::WideToUtf8(drawer) + " (the drawing entry)";
  return wrong;
}

std::vector<std::wstring> NumberedRun(const wchar_t* pattern, int last) {
  std::vector<std::wstring> names;
  for (int k = 1; k <= last; ++k) names.push_back(Numbered(pattern, k));
  return names;
}

// The twins' nine parts each but the one that draws them.
std::vector<std::wstring> TwinParts(const wchar_t* drawer) {
  std::vector<std::wstring> hidden;
  for (const auto* pattern : {L"K_B_%.2d", L"K_C_%.2d", L"K_F_%.2d", L"K_Sel_%.2d"})
    for (const std::wstring& name : NumberedRun(pattern, 9))
      if (name != drawer) hidden.push_back(name);
  return hidden;
}

using storytest::JoinLines;

// The second puzzle rooms, each opened by its word after the last one led
// back to the lamp room, checked once running, skipped, and left.
struct SSecondRoom {
  const char* word;
  const wchar_t* drawer;
  bool (*running)();
  std::vector<std::wstring> (*hidden)(const CBaseLevel&);
};

template <class T>
bool Running() {
  T* puzzle = Current<T>();
  return puzzle && puzzle->IsRunning();
}

// Every entry of the scene but the drawer's and the room's own picture.
std::vector<std::wstring> AllBut(const CBaseLevel& scene, const std::wstring& drawer, const std::wstring& room = L"") {
  std::vector<std::wstring> names;
  for (int i = 0; i < scene.GetEntryCount(); ++i) {
    const std::wstring& name = scene.GetEntry(i).mModelName;
    if (!name.empty() && name != drawer && name != room) names.push_back(name);
  }
  return names;
}

const SSecondRoom kSecondRooms[] = {
    {"scales", L"S_Back", Running<CLevel_06_MG_18>, [](const CBaseLevel& s) { return AllBut(s, L"S_Back"); }},
    {"piano", L"S_Back", Running<CLevel_13_MG_11>, [](const CBaseLevel& s) { return AllBut(s, L"S_Back"); }},
    // The scene draws the skulls; the panel's skip leaves the room.
    {"skulls", nullptr, Running<CLevel_20_MG_09>, nullptr},
    {"coins", L"moneta_01", Running<CLevel_19_MG_06>,
     [](const CBaseLevel& s) { return AllBut(s, L"moneta_01", L"S_Back_19_MG2"); }},
    {"rails", L"S_B12MG4", Running<CLevel_12_MG_04>,
     [](const CBaseLevel&) {
       std::vector<std::wstring> rail;
       for (const auto* pattern : {L"K_B_%.2d", L"K_Sel_%.2d", L"K_F_%.2d"})
         for (const std::wstring& name : NumberedRun(pattern, 21)) rail.push_back(name);
       return rail;
     }},
    {"picture", L"S_Pazl_36", Running<CLevel_45_MG2>,
     [](const CBaseLevel&) { return NumberedRun(L"S_Pazl_%.2d", 35); }},
    {"clockparts", L"K_B_01", Running<CLevel_21_MG_08>, [](const CBaseLevel&) { return TwinParts(L"K_B_01"); }},
    {"lockparts", L"K_Sel_09", Running<CLevel_28_MG_14>, [](const CBaseLevel&) { return TwinParts(L"K_Sel_09"); }},
    // The scene is the board alone; the puzzle draws it all through S_Back.
    {"clamps", L"S_Back", Running<CLevel_19_MG_07>, [](const CBaseLevel&) { return std::vector<std::wstring>(); }},
    {"symbols", L"S_KnopkaR", Running<CLevel_48_MG3>,
     [](const CBaseLevel&) { return std::vector<std::wstring>{L"S_KnopkaL", L"S_KnopkaPushL", L"S_KnopkaPushR"}; }},
    // The scene draws the figurines.
    {"figurines", nullptr, Running<CLevel_51_MG4>, nullptr},
    {"logs", L"S_Small_01", Running<CLevel_17_MG_05>,
     [](const CBaseLevel& s) { return AllBut(s, L"S_Small_01", L"S_Back_17_MG5"); }},
    {"axe", L"S_Back_22_MG6", Running<CLevel_22_MG_06>, [](const CBaseLevel& s) { return AllBut(s, L"S_Back_22_MG6"); }},
    // The painting hides its parts' paints until they are painted; entering
    // it shows the rower's pose, so the rower after it can be skipped.
    {"brush", L"S_RedKist", Running<CLevel_26_MG_13>,
     [](const CBaseLevel&) {
       std::vector<std::wstring> paints;
       for (const wchar_t* part : {L"Aplle", L"Frower", L"Clock", L"Shtora", L"Boat"})
         for (const wchar_t* paint : {L"Red", L"Violet", L"Yellow", L"Green", L"Orange"})
           paints.push_back(std::wstring(L"S_B26") + part + L"_" + paint);
       return paints;
     }},
    {"arms", L"S_Back_24_MG16", Running<CLevel_24_MG_16>, [](const CBaseLevel& s) { return AllBut(s, L"S_Back_24_MG16"); }},
    {"angels", L"S_Angel_01", Running<CLevel_23_MG_10>,
     [](const CBaseLevel& s) { return AllBut(s, L"S_Angel_01", L"S_Back_23_MG10"); }},
    // The puzzle draws its rings and arrow only once it shows them; the
    // chapter's own skip ends the room.
    {"differences", nullptr, Running<CLevel_25_MG_12>, nullptr},
    // The mirror draws its frame and pieces through the reflection; the candles stay the scene's.
    {"mirror", L"S_Back_Otrajenie", Running<CLevel_30_MG_15>,
     [](const CBaseLevel& s) { return AllBut(s, L"S_Back_Otrajenie", L"A_Effect_svechi_01"); }},
    // The rings draw every disc through one; dials, rings and the room stay the scene's.
    {"rings", L"S_SKryg3_03", Running<CLevel_55_MG19>,
     [](const CBaseLevel&) {
       std::vector<std::wstring> discs(std::begin(CLevel_55_MG19::kDiscNames), std::end(CLevel_55_MG19::kDiscNames));
       discs.erase(std::find(discs.begin(), discs.end(), std::wstring(L"S_SKryg3_03")));
       return discs;
     }},
};

const std::vector<std::string> kSecondRoad = [] {
  std::vector<std::string> road;
  for (const SSecondRoom& room : kSecondRooms) {
    road.push_back(std::string(room.word) + " asked");
    road.push_back(std::string(room.word) + " skipped");
    road.push_back(std::string("lamp room after the ") + room.word);
  }
  return road;
}();

std::string gSecondWrong;

void SecondRooms(std::vector<std::string>& seen, int& wait) {
  CBaseEpisod* episod = Episod();
  const std::string last = seen.back();
  for (size_t r = 0; r < std::size(kSecondRooms); ++r) {
    const SSecondRoom& room = kSecondRooms[r];
    const std::string word = room.word;
    const std::string before =
        r == 0 ? "lamp room after the moons" : std::string("lamp room after the ") + kSecondRooms[r - 1].word;
    if (last == before) {
      episod->RunAction(L"a_open_back_" + Platform::Utf8ToWide(word), 0, nullptr, -1);
      seen.push_back(word + " asked");
      wait = 0;
    } else if (last == word + " asked") {
      if (!room.running() || ++wait < 10) return;
      const CBaseLevel* scene = Current<CBaseLevel>();
      const std::string wrong = room.drawer ? Wrong(*scene, room.hidden(*scene), room.drawer) : "";
      if (!wrong.empty()) gSecondWrong += word + ":" + wrong + "; ";
      EXPECT_EQ(gGamePanel ? gGamePanel->GetPanelMode() : -1, CGamePanel::kModeMiniGame) << word;
      episod->ForwardSceneAction(L"a_skip", 0, 0, -1);
      seen.push_back(word + " skipped");
    } else if (last == word + " skipped") {
      if (InScene(L"Back_4.xml")) seen.push_back("lamp room after the " + word);
    } else {
      continue;
    }
    return;
  }
}

}  // namespace

TEST(DoorLockSkip, ThePanelsSkipButtonOpensTheLastDoorOnceItHasCharged) {
  size_t turn = 0, running = 0, done = 0;
  std::string wrong = "never looked at";
  bool home = false;
  // The hint's search, looked at while the shelf is searched: the compass
  // waiting for its row is never among the things it may point at, and is
  // once its row has come.
  size_t hintOffList = 0, hintPicksOffList = 0, hintPicksListed = 0;
  storytest::gExtraProbe = [&] {
    ++turn;
    CBaseLevel* library = turn % 5 == 0 ? Current<CBaseLevel>() : nullptr;
    if (library && InScene(L"Back_2.xml") && gGamePanel) {
      int compass = -1;
      for (int i = 0; i < library->GetEntryCount(); ++i)
        if (library->GetEntry(i).mTriggerName == L"T_Hog_09" && library->GetEntry(i).mState == 1) compass = i;
      if (compass >= 0) {
        CHintSearch search(*library);
        search.FindItems();
        const bool picked = std::find(search.pool.begin(), search.pool.end(), compass) != search.pool.end();
        if (!gGamePanel->IsComplexPieceListed(L"Shelf", 9)) {
          ++hintOffList;
          hintPicksOffList += picked ? 1 : 0;
        } else {
          hintPicksListed += picked ? 1 : 0;
        }
      }
    }
    CLevel_04_MG_01* lock = Current<CLevel_04_MG_01>();
    if (!lock || !lock->IsRunning()) return;
    if (!running) {
      running = turn;
      std::vector<std::wstring> hidden;
      for (int k = 1; k <= 25; ++k) {
        hidden.push_back(Numbered(L"K_%.2d", k));
        hidden.push_back(Numbered(L"sel_%.2d", k));
      }
      wrong = Wrong(*lock, hidden, L"S_Ten");
    }
    if (lock->IsDone() && !done) {
      done = turn;
      home = true;
      for (int i = 0; i < CLevel_04_MG_01::kPieces; ++i)
        home = home && lock->GetPiece(i).row * 5 + lock->GetPiece(i).column == i;
    }
  };
  storytest::StoryDriver driver;
  std::string reason;
  const bool played = driver.Play(StoryReplay("story-door-skip.replay"), reason);
  storytest::gExtraProbe = nullptr;
  ASSERT_TRUE(played) << reason;

  // The compass was clicked before it had a row on the list: it stayed on
  // the shelf and was found once its row had come, after the eight others.
  const auto compass = std::find_if(driver.Turns().begin(), driver.Turns().end(), [](const STurn& t) {
    return std::find(t.hogFound.begin(), t.hogFound.end(), L"Compass") != t.hogFound.end();
  });
  EXPECT_GT(hintOffList, 0u) << "the hint's search was looked at while the compass waited";
  EXPECT_EQ(hintPicksOffList, 0u) << "looks in which the hint could point at the compass off the list";
  EXPECT_GT(hintPicksListed, 0u) << "the hint points at the compass once it is on the list";
  ASSERT_TRUE(compass != driver.Turns().end()) << "the compass clicked off the list is found in the end";
  EXPECT_EQ(compass->hogFound.size(), 9u) << "the compass is found last, once it is on the list";
  ASSERT_GT(running, 0u) << "the lock was entered and started by the chapter";
  EXPECT_EQ(wrong, "") << "the lock's own entries are hidden, its board drawn through S_Ten";
  ASSERT_GT(done, 0u) << "the skip ended the lock";
  // 120 s at the replay's 0.05 s frames: the button is pressed only then.
  EXPECT_GT(done - running, 2400u) << "the skip came once its button had charged";
  EXPECT_TRUE(home) << "every piece is on its way to its own cell";
  const std::vector<STurn>& turns = driver.Turns();
  EXPECT_TRUE(std::any_of(turns.begin(), turns.end(), [](const STurn& t) { return t.step == L"Final" && t.rolik; }))
      << "the door opened and the chapter ended";
  storytest::ExpectNoErrorLogged(driver);
}

TEST(PuzzleRooms, ThePuzzleRoomsOpenByTheDevelopersWordsAndLeadBackToTheLampRoom) {
  // What happened, in order: "hexagons" in play, hexagons won, back in the
  // lamp room, "moons" in play, back in the lamp room.
  std::vector<std::string> seen;
  std::string hexagonWrong = "never looked at", moonWrong = "never looked at";
  int wait = 0;
  storytest::gExtraProbe = [&] {
    CBaseEpisod* episod = Episod();
    if (!episod || episod->GetState() != 1) return;
    const std::string last = seen.empty() ? "" : seen.back();
    if (last.empty()) {
      if (InScene(L"Back_2.xml") && ++wait > 20) {
        episod->RunAction(L"a_open_back_hexagons", 0, nullptr, -1);
        seen.push_back("hexagons asked");
        wait = 0;
      }
    } else if (last == "hexagons asked") {
      auto* box = Current<CLevel_05_MG_02>();
      if (!box || !box->IsRunning() || ++wait < 10) return;
      std::vector<std::wstring> hidden = {L"A_DlyaMashtaba"};
      for (int k = 2; k <= 13; ++k) hidden.push_back(Numbered(L"kysok_%.2d", k));
      hexagonWrong = Wrong(*box, hidden, L"kysok_01");
      EXPECT_EQ(gGamePanel ? gGamePanel->GetPanelMode() : -1, CGamePanel::kModeMiniGame);
      episod->ForwardSceneAction(L"a_skip", 0, 0, -1);
      seen.push_back("hexagons skipped");
    } else if (last == "hexagons skipped") {
      auto* box = Current<CLevel_05_MG_02>();
      if (box && box->IsDone()) seen.push_back("hexagons won");
    } else if (last == "hexagons won") {
      if (!InScene(L"Back_4.xml")) return;
      seen.push_back("lamp room after the hexagons");
      episod->RunAction(L"a_open_back_moons", 0, nullptr, -1);
      seen.push_back("moons asked");
      wait = 0;
    } else if (last == "moons asked") {
      auto* star = Current<CLevel_41_MG_01>();
      if (!star || !star->IsRunning() || ++wait < 10) return;
      std::vector<std::wstring> hidden = {L"S_HLuna1_03", L"S_HLuna3_05", L"S_HLuna9_07", L"S_HLuna7_09"};
      for (const wchar_t* lit : {L"S_HLunaNajata5_01", L"S_HLunaNajata1_03", L"S_HLunaNajata3_05",
                                 L"S_HLunaNajata9_07", L"S_HLunaNajata7_09"})
        hidden.push_back(lit);
      moonWrong = Wrong(*star, hidden, L"S_HLuna5_01");
      episod->ForwardSceneAction(L"a_skip", 0, 0, -1);
      seen.push_back("moons skipped");
    } else if (last == "moons skipped") {
      if (InScene(L"Back_4.xml")) seen.push_back("lamp room after the moons");
    } else {
      SecondRooms(seen, wait);
    }
  };
  storytest::StoryDriver driver;
  std::string reason;
  const bool played = driver.Play(StoryReplay("story-puzzle-rooms.replay"), reason);
  storytest::gExtraProbe = nullptr;
  ASSERT_TRUE(played) << reason;
  std::vector<std::string> road = {"hexagons asked", "hexagons skipped", "hexagons won",
                                         "lamp room after the hexagons", "moons asked", "moons skipped",
                                         "lamp room after the moons"};
  road.insert(road.end(), kSecondRoad.begin(), kSecondRoad.end());
  EXPECT_EQ(seen, road) << "the rooms' road, as far as it went:" << JoinLines(seen);
  EXPECT_EQ(hexagonWrong, "") << "the hexagon box's own entries are hidden, its pieces drawn through kysok_01";
  EXPECT_EQ(gSecondWrong, "") << "each second room's own entries are hidden, its parts drawn by the puzzle";
  EXPECT_EQ(moonWrong, "") << "the moon star's own entries are hidden, its moons drawn through S_HLuna5_01";
  storytest::ExpectNoErrorLogged(driver);
}
