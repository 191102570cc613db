// The sample game's puzzle rooms, loaded from the game's own files through
// the harness and won by clicks or by their skip: the last door's mosaic,
// the hexagon box, the moon star, the scales, the piano, the skulls, the
// coin turntable and the rooms after them. A name, a pick shape or a layout the art
// script gets wrong shows up here as a puzzle that cannot be won.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <queue>
#include <string>
#include <vector>

#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/rovovoz/TriangleObject3D.h"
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
#include "PlayerRecord.h"
#include "Levels/Puzzles/Level_30_MG_15.h"
#include "Levels/Puzzles/Level_55_MG19.h"
#include "Platform/Strings.h"
#include "puzzles/PuzzleHarness.h"
#include "support/TestSupport.h"

using namespace puzzletest;

namespace {

const char* const kRooms[] = {"Back_4_MG3", "Back_05_MG1", "Back_41_MG1", "Back_12_MG4", "Back_45_MG2", "Back_21_MG8", "Back_28_MG14",
                              "Back_48_MG3", "Back_51_MG4", "Back_17_MG5", "Back_24_MG16", "Back_22_MG6", "Back_26_MG13"};
// Rooms whose files are named otherwise, copied as they are.
const char* const kFiles[] = {"Level/Back_19_MG7.xml", "Level/Back_19_MG_07_GUI.xml", "Models/Back_19_MG7.ZORM",
                              "Models/Back_19_MG7.ZORT", "Models/Back_19_MG7.mtl", "Particles/D1KD_B19MG7.xml",
                              "Particles/Back_23_MG10_02.xml", "Models/Gal_krest.ZORM", "Models/Gal_krest.mtl",
                              "Models/Back_30_MG15.ZORP", "Particles/Back_30_MG15_spline.xml"};
// The second puzzle rooms and the prefixes of their pictures.
const char* const kSecondRooms[] = {"Back_6_MG18", "Back_13_MG11", "Back_20_MG9", "Back_23_MG10", "Back_25_MG12", "Back_30_MG15", "Back_55_MG19"};
const char* const kSecondPictures[] = {"scales_", "piano_", "skull_", "coin_", "wheel_", "figurine_", "logs_", "arms_", "axe_", "brush_", "angels_", "diff_", "mirror_", "rings_"};

// The pieces a puzzle left out of its room, one a line.
std::string LeftOut(const testsupport::LogCapture& log) {
  std::string text;
  for (const std::wstring& line : log.Texts(zuzorev::ELogLevel::Warning))
    if (line.find(L"left out") != std::wstring::npos) text += "\n  " + Platform::WideToUtf8(line);
  return text;
}

class SampleRooms : public ::testing::Test {
 protected:
  // The rooms' scene files, models and pictures, copied from the sample
  // game into the suite's folder once.
  static void SetUpTestSuite() {
    CPuzzleHarness::SetUpSuite();
    namespace fs = std::filesystem;
    const fs::path game = testsupport::GameDir() / "Data";
    const fs::path data = CPuzzleHarness::DataDir();
    const auto over = fs::copy_options::overwrite_existing;
    std::vector<std::string> rooms(std::begin(kRooms), std::end(kRooms));
    rooms.insert(rooms.end(), std::begin(kSecondRooms), std::end(kSecondRooms));
    for (const std::string& name : rooms) {
      fs::copy_file(game / "Level" / (name + ".xml"), data / "Level" / (name + ".xml"), over);
      for (const std::string& model : {name + ".zorm", name + "_tr.zorm", name + ".mtl"})
        fs::copy_file(game / "Models" / model, data / "Models" / model, over);
    }
    fs::copy_file(game / "Models" / "Back_20_MG9.ZORP", data / "Models" / "Back_20_MG9.ZORP");
    // The turntable: its room (no pick shapes), coin pictures, buttons and spins.
    for (const char* model :
         {"Back_19_MG2.zorm", "Back_19_MG2_tr.zorm", "Back_19_MG2.mtl", "Back_19_MG2_coins.zorm", "Back_19_MG2_coins.mtl"})
      fs::copy_file(game / "Models" / model, data / "Models" / model);
    fs::copy_file(game / "Level" / "Back_19_MG2.xml", data / "Level" / "Back_19_MG2.xml");
    fs::copy_file(game / "Level" / "Back_19_MG_06_GUI.xml", data / "Level" / "Back_19_MG_06_GUI.xml");
    fs::create_directories(data / "Animation");
    for (int n = 1; n <= CLevel_19_MG_06::kCoins; ++n) {
      const std::string anim = "a_b19mg6_coin_" + std::to_string(n) + ".xml";
      fs::copy_file(game / "Animation" / anim, data / "Animation" / anim);
    }
    for (const char* file : kFiles) {
      fs::create_directories((data / file).parent_path());
      fs::copy_file(game / file, data / file, over);
    }
    fs::copy_file(game / "Animation" / "a_b12_mg4_GridInfo.xml", data / "Animation" / "a_b12_mg4_GridInfo.xml", over);
    for (const auto& file : fs::directory_iterator(game / "Textures")) {
      const std::string picture = file.path().filename().string();
      if (picture.rfind("mosaic_", 0) == 0 || picture.rfind("hexagon_", 0) == 0 || picture.rfind("moon_", 0) == 0 ||
          picture.rfind("swap_", 0) == 0 || picture.rfind("twin_", 0) == 0 ||
          picture.rfind("clamp_", 0) == 0)
        fs::copy_file(file.path(), data / "Textures" / picture);
      for (const char* prefix : kSecondPictures)
        if (picture.rfind(prefix, 0) == 0) fs::copy_file(file.path(), data / "Textures" / picture);
    }
  }
  static void TearDownTestSuite() { CPuzzleHarness::TearDownSuite(); }

  void ClickAt(const zormath::Vec3f& at, int button = 0) { h.Click(at.x, at.z, button); }
  // Every sound the puzzle played is in the sample game's sound list.
  void ExpectSoundsListed() const {
    static const std::string list = testsupport::ReadFile(testsupport::GameDir() / "DataLoc" / "Sounds" / "Sounds.xml");
    int sounds = 0;
    for (const std::wstring& event : h.Events()) {
      if (event.rfind(L"sound:", 0) != 0) continue;
      ++sounds;
      const std::string name = Platform::WideToUtf8(event.substr(6));
      EXPECT_NE(list.find("Name=\"" + name + "\""), std::string::npos) << name << " is in the sound list";
    }
    EXPECT_GT(sounds, 0);
  }

  CPuzzleHarness h;
};

}  // namespace

TEST_F(SampleRooms, TheLastDoorsMosaicIsSolvedByClicksOnItsCells) {
  auto* mosaic = dynamic_cast<CLevel_04_MG_01*>(h.LoadScene(L"Back_4_MG3.xml"));
  ASSERT_NE(mosaic, nullptr);
  for (int i = 0; i < CLevel_04_MG_01::kPieces; ++i) {
    const auto& piece = mosaic->GetPiece(i);
    ASSERT_NE(piece.model, nullptr) << "piece " << i + 1;
    ASSERT_NE(piece.trigger, nullptr) << "piece " << i + 1;
    ASSERT_NE(piece.mark, nullptr) << "piece " << i + 1;
  }
  h.Action(L"a_start_minigame_b4mg1");
  auto cellOf = [&](int piece) { return mosaic->GetPiece(piece).row * 5 + mosaic->GetPiece(piece).column; };
  for (int cell = 0; cell < CLevel_04_MG_01::kPieces; ++cell) {
    if (cellOf(cell) == cell) continue;
    ClickAt(mosaic->GetCellPosition(cellOf(cell)));
    ASSERT_EQ(mosaic->GetSelected(), cell) << "the piece that belongs in cell " << cell << " is taken";
    ClickAt(mosaic->GetCellPosition(cell));
    h.Frames(120);  // both land
  }
  EXPECT_TRUE(mosaic->IsDone());
  EXPECT_EQ(h.Count(L"sound:OK_01"), 1);
  EXPECT_EQ(h.Count(L"action:a_end_minigame_b4mg1"), 1);
  ExpectSoundsListed();
}

TEST_F(SampleRooms, TheHexagonBoxIsSolvedByTurningEachPieceUpright) {
  auto* hexagon = dynamic_cast<CLevel_05_MG_02*>(h.LoadScene(L"Back_05_MG1.xml", 5));
  ASSERT_NE(hexagon, nullptr);
  h.Action(L"a_start_minigame_b5mg2");
  int turns = 0;
  for (int i = 0; i < CLevel_05_MG_02::kPieces; ++i) {
    const auto& piece = hexagon->GetPiece(i);
    ASSERT_NE(piece.trigger, nullptr) << "piece " << i + 1;
    // Left-button turns (a sixth of a turn back each) up to the angle pi/2.
    const double steps = (piece.angle - 1.5707964) / CLevel_05_MG_02::kTurnStep;
    const int left = ((static_cast<int>(std::lround(steps)) % 6) + 6) % 6;
    for (int n = 0; n < left; ++n, ++turns) {
      ClickAt(piece.trigger->GetPosition3D(), 0);
      h.Frames(12);
    }
  }
  EXPECT_GT(turns, 0) << "the seed scrambles some pieces";
  h.Frame();
  EXPECT_TRUE(hexagon->IsDone());
  EXPECT_EQ(h.Count(L"sound:Mozaika_provorachivaetsya"), turns);
  EXPECT_EQ(h.Count(L"sound:OK_3"), 1);
  EXPECT_EQ(h.Count(L"action:a_end_minigame_b5mg2"), 1);
  ExpectSoundsListed();
}

TEST_F(SampleRooms, TheMoonStarIsSolvedByTheShortestRunOfExchanges) {
  auto* moons = dynamic_cast<CLevel_41_MG_01*>(h.LoadScene(L"Back_41_MG1.xml"));
  ASSERT_NE(moons, nullptr);
  for (int k = 0; k < CLevel_41_MG_01::kMoons; ++k) {
    ASSERT_NE(moons->GetMoon(k).model, nullptr) << "moon " << k;
    ASSERT_NE(moons->GetMoon(k).highlighted, nullptr) << "moon " << k;
    ASSERT_NE(moons->GetMoon(k).trigger, nullptr) << "point " << k;
  }
  h.Action(L"a_startMG01CE");
  auto press = [&](int point) {  // the moons take the press
    const zormath::Vec3f at = moons->GetMoon(point).trigger->GetPosition3D();
    h.Press(at.x, at.z);
    h.Release(at.x, at.z);
  };
  // A wrong choice first: point 1 is no partner of point 0.
  press(0);
  press(1);
  EXPECT_EQ(h.Count(L"sound:47_Klikaem_po_toi_je_samoi_lune"), 1);
  h.Frames(70);
  // The exchanges, found by a breadth-first search over the partner table.
  using Order = std::array<int, 5>;
  const Order start{0, 1, 2, 3, 4}, solved{1, 2, 0, 4, 3};
  std::map<Order, std::pair<Order, std::pair<int, int>>> from;
  std::queue<Order> open;
  open.push(start);
  from[start] = {start, {-1, -1}};
  while (!open.empty() && !from.count(solved)) {
    const Order o = open.front();
    open.pop();
    for (int f = 0; f < 5; ++f)
      for (int s : CLevel_41_MG_01::kPartners[f]) {
        Order next = o;
        std::swap(next[static_cast<size_t>(f)], next[static_cast<size_t>(s)]);
        if (from.emplace(next, std::make_pair(o, std::make_pair(f, s))).second) open.push(next);
      }
  }
  ASSERT_TRUE(from.count(solved));
  std::vector<std::pair<int, int>> moves;
  for (Order o = solved; o != start; o = from[o].first) moves.insert(moves.begin(), from[o].second);
  for (const auto& [f, s] : moves) {
    press(f);
    press(s);
    h.Frames(70);  // the exchange takes 1 s
  }
  for (int p = 0; p < 5; ++p) EXPECT_EQ(moons->GetOrder(p), solved[static_cast<size_t>(p)]) << "point " << p;
  EXPECT_EQ(h.Count(L"action:a_B45MG01_complete"), 1);
  EXPECT_EQ(h.Count(L"sound:47_Klikaem_po_vtoroi_lune"), static_cast<int>(moves.size()));
  ExpectSoundsListed();
}

// The scales with the weight and the stones set out, as the chapter does on
// entering: won by clicking 30, 75 and 95 onto the pan, and by the skip's
// virtual hand, which finds the same stones at its table points.
TEST_F(SampleRooms, TheScalesAreWonByClicksAndByTheSkipsHand) {
  for (const bool skip : {false, true}) {
    SCOPED_TRACE(skip ? "skip" : "clicks");
    h.ClearEvents();
    auto* scales = dynamic_cast<CLevel_06_MG_18*>(h.LoadScene(L"Back_6_MG18.xml"));
    ASSERT_NE(scales, nullptr);
    for (int i = 0; i < CLevel_06_MG_18::kStones; ++i) {
      ASSERT_NE(scales->GetStone(i).model, nullptr) << "stone " << i;
      ASSERT_NE(scales->GetStone(i).trigger, nullptr) << "stone " << i;
      ASSERT_NE(scales->GetStone(i).selection, nullptr) << "stone " << i;
    }
    for (const wchar_t* action : {L"a_b6mg18_plummet_pushed", L"a_b6mg18_mineral_pushed", L"a_b6mg18_start"})
      h.Action(action);
    h.Frames(40);
    EXPECT_GT(scales->GetBeam().angle, 0.05f) << "the weight pulls the left pan down";
    if (skip) {
      ClickAt(scales->GetStone(0).model->GetPosition3D());  // a wrong stone first, which the skip takes back
      h.Frames(15);
      h.Action(L"a_skip");
    } else {
      for (const int stone : {2, 4, 5}) {
        ClickAt(scales->GetStone(stone).model->GetPosition3D());
        h.Frames(15);
      }
    }
    for (int frame = 0; frame < 1200 && !scales->IsDone(); ++frame) h.Frame();
    EXPECT_TRUE(scales->IsDone());
    EXPECT_FLOAT_EQ(scales->GetBeam().right, CLevel_06_MG_18::kWeight);
    EXPECT_EQ(h.Count(L"action:a_b6mg18_complete"), 1);
    ExpectSoundsListed();
  }
}

// The piano: a wrong key, then the tune on its keys by clicks; every note
// is a listed sound.
TEST_F(SampleRooms, ThePianoIsWonByClickingTheTune) {
  auto* piano = dynamic_cast<CLevel_13_MG_11*>(h.LoadScene(L"Back_13_MG11.xml"));
  ASSERT_NE(piano, nullptr);
  for (int id = 0; id < CLevel_13_MG_11::kKeys; ++id) {
    const auto& key = piano->GetKey(id);
    ASSERT_TRUE(key.up && key.down && key.lightUp && key.lightDown) << "key " << id + 3;
    ASSERT_NE(key.trigger, nullptr) << "key " << id + 3;
  }
  h.Action(L"a_OpenStartMG11");
  const std::vector<int> clicked = {7, 2, 3, 0, 4, 1};  // keys 10, then 5, 6, 3, 7, 4
  for (const int id : clicked) {
    ClickAt(piano->GetKey(id).trigger->GetPosition3D());
    h.Frames(30);  // the key goes down and up again
  }
  EXPECT_TRUE(piano->IsDone());
  EXPECT_EQ(h.Count(L"action:a_b13_mg11_complete"), 1);
  for (int id = 0; id < CLevel_13_MG_11::kKeys; ++id) {
    const std::string note = "Piano_" + std::string(id < 7 ? "0" : "") + std::to_string(id + 3);
    EXPECT_EQ(h.Count(Platform::Utf8ToWide("sound:" + note)), std::ranges::count(clicked, id)) << note;
  }
  ExpectSoundsListed();
}

// The skulls along the room's own curved paths: five presses, each skull
// forward on its place's path, bring silver, gold and copper home.
TEST_F(SampleRooms, TheSkullsAreBroughtHomeAlongTheRoomsPaths) {
  auto* skulls = dynamic_cast<CLevel_20_MG_09*>(h.LoadScene(L"Back_20_MG9.xml"));
  ASSERT_NE(skulls, nullptr);
  skulls->LoadBack(nullptr, nullptr);  // as the chapter attaches the scene: the paths load
  h.Action(L"a_back_start");
  for (int p = 0; p < CLevel_20_MG_09::kPlaces; ++p) {
    ASSERT_TRUE(skulls->GetPlace(p).ownLoaded) << "path " << p + 1;
    ASSERT_NE(skulls->GetPlace(p).trigger, nullptr) << "place " << p;
  }
  for (int id = 1; id <= CLevel_20_MG_09::kSkulls; ++id) ASSERT_NE(skulls->GetSkull(id), nullptr) << "skull " << id;
  h.Action(L"a_startMG09");
  for (const int place : {3, 0, 2, 1, 3}) {
    const zormath::Vec3f at = skulls->GetPlace(place).position;
    h.Press(at.x, at.z);
    h.Release(at.x, at.z);
    h.Frames(60);  // twelve segments of 0.03 s
    EXPECT_EQ(skulls->GetPlace(place).skull, 0) << "the skull left place " << place;
  }
  EXPECT_EQ(h.Count(L"sound:Cherep_peredvinulsya"), 5);
  EXPECT_EQ(h.Count(L"action:a_pre_WinMG09"), 1);
  for (int id = 1; id <= CLevel_20_MG_09::kSkulls; ++id) {
    const zormath::Vec3f skull = skulls->GetSkull(id)->GetPosition3D(), home = skulls->GetPlace(id - 1).position;
    EXPECT_NEAR(skull.x, home.x, 1e-3f) << "skull " << id;
    EXPECT_NEAR(skull.z, home.z, 1e-3f) << "skull " << id;
  }
  ExpectSoundsListed();
}

// The turntable with both late coins laid on it, as the chapter does on
// entering: its buttons and spins load from the room's own files, a turn
// by the left button moves the table, and the skip brings every coin home,
// then the end action, the success sound and the spins follow.
TEST_F(SampleRooms, TheCoinTurntableTurnsByItsButtonAndIsSkippedHome) {
  auto* coins = dynamic_cast<CLevel_19_MG_06*>(h.LoadScene(L"Back_19_MG2.xml"));
  ASSERT_NE(coins, nullptr);
  coins->LoadBack(nullptr, nullptr);  // as the chapter attaches the scene: buttons and spins load
  h.Action(L"a_back_start");
  for (size_t b = 0; b < 3; ++b) ASSERT_NE(coins->GetButtons().Get(b), nullptr) << "button " << b;
  for (int i = 0; i < CLevel_19_MG_06::kCoins; ++i) {
    ASSERT_NE(coins->GetCoin(i).model, nullptr) << "coin " << i + 1;
    ASSERT_NE(coins->GetCoin(i).spin, nullptr) << "coin " << i + 1;
  }
  h.Action(L"a_show_b19mg6_coin_6");
  h.Action(L"a_show_b19mg6_coin_10");
  h.Action(L"a_start_minigame_b19mg6");
  h.Frames(5);
  // The left button's middle, from the screen to the scene.
  ClickAt(zormath::Vec3f(222.0f + 48.0f - 512.0f, 0.0f, 384.0f - (470.0f + 30.0f)));
  h.Frames(30);
  EXPECT_NEAR(coins->GetAngle(), -0.5235988f, 1e-4f) << "a twelfth of a turn";
  EXPECT_EQ(h.Count(L"action:a_end_minigame_b19mg6"), 0);
  h.Action(L"a_skip");
  h.Frames(600);
  EXPECT_TRUE(coins->IsDone());
  EXPECT_EQ(h.Count(L"action:a_end_minigame_b19mg6"), 1);
  EXPECT_EQ(h.Count(L"sound:OK_2"), 1);
  EXPECT_TRUE(coins->IsFinished()) << "every coin spins";
  ExpectSoundsListed();
}

TEST_F(SampleRooms, TheRailBoardIsLaidByItsSkip) {
  auto* rail = dynamic_cast<CLevel_12_MG_04*>(h.LoadScene(L"Back_12_MG4.xml"));
  ASSERT_NE(rail, nullptr);
  h.Action(L"a_skip");
  for (int i = 0; i < 600 && !rail->IsSolved(); ++i) h.Frame();
  EXPECT_TRUE(rail->IsSolved());
  EXPECT_EQ(h.Count(L"action:a_b12_mg4_complete"), 1);
  EXPECT_EQ(h.Count(L"sound:Kusochek_relsy_nedopustimoe_mesto"), 0);
  ExpectSoundsListed();
}

TEST_F(SampleRooms, TheWindowPictureIsPutRightByExchangingItsEighteenPairs) {
  auto* picture = dynamic_cast<CLevel_45_MG2*>(h.LoadScene(L"Back_45_MG2.xml"));
  ASSERT_NE(picture, nullptr);
  for (int k = 0; k < CLevel_45_MG2::kPieces; ++k) {
    ASSERT_NE(picture->GetPiece(k).model, nullptr) << "tile " << k + 1;
    ASSERT_NE(picture->GetPiece(k).trigger, nullptr) << "tile " << k + 1;
  }
  h.Action(L"a_start_minigame_b45mg2");
  EXPECT_EQ(picture->GetInPlaceCount(), 0);
  for (const auto& pair : CLevel_45_MG2::kStartPairs) {
    ClickAt(picture->GetPiece(pair[0] - 1).home);
    ClickAt(picture->GetPiece(pair[1] - 1).home);
    h.Frames(60);  // the flight and its landing
  }
  EXPECT_EQ(picture->GetInPlaceCount(), CLevel_45_MG2::kPieces);
  EXPECT_EQ(h.Count(L"action:a_minigame_final_effect_b45mg2"), 1);
  ExpectSoundsListed();
}

TEST_F(SampleRooms, TheTwinsAreSolvedByFittingEachPartTheOrderAllows) {
  const struct {
    const wchar_t* scene;
    const wchar_t* end;
  } twins[] = {{L"Back_21_MG8.xml", L"action:a_b21mg8_minigame_end"},
               {L"Back_28_MG14.xml", L"action:a_b28mg14_minigame_end"}};
  for (const auto& twin : twins) {
    SCOPED_TRACE(Platform::WideToUtf8(twin.scene));
    h.ClearEvents();
    auto* level = dynamic_cast<CPartInsertionLevel*>(h.LoadScene(twin.scene));
    ASSERT_NE(level, nullptr);
    for (int i = 0; i < CPartInsertionLevel::kParts; ++i) {
      const auto& part = level->GetPart(i);
      ASSERT_TRUE(part.K_B && part.K_C && part.TK_B && part.K_Sel && part.K_F) << "part " << i + 1;
    }
    // Each round fits every part the order table allows now.
    for (int round = 0; round < CPartInsertionLevel::kParts && level->GetFittedCount() < CPartInsertionLevel::kParts;
         ++round)
      for (int i = 0; i < CPartInsertionLevel::kParts; ++i) {
        const auto& part = level->GetPart(i);
        if (part.state != CPartInsertionLevel::kLoose || !level->MayFit(i)) continue;
        ClickAt(part.startPlace);
        ASSERT_TRUE(level->IsHolding()) << "part " << i + 1 << " is taken";
        h.Hover(part.fitPlace.x, part.fitPlace.z);
        ClickAt(part.fitPlace);
        h.Frames(10);
        EXPECT_EQ(part.state, CPartInsertionLevel::kFitted) << "part " << i + 1;
      }
    h.Frames(2);
    EXPECT_EQ(level->GetFittedCount(), CPartInsertionLevel::kParts);
    EXPECT_EQ(h.Count(twin.end), 1);
    EXPECT_EQ(h.Count(L"sound:Detal_Vstavlyaem"), CPartInsertionLevel::kParts);
    ExpectSoundsListed();
  }
}

TEST_F(SampleRooms, TheClampBoardTakesAClampAndIsSolvedByItsSkip) {
  testsupport::LogCapture log;
  auto* clamps = dynamic_cast<CLevel_19_MG_07*>(h.LoadScene(L"Back_19_MG7.xml"));
  ASSERT_NE(clamps, nullptr);
  // As the chapter attaches the scene: its button and effect, then the set-up.
  clamps->LoadBack(nullptr, nullptr);
  h.Action(L"a_back_start");
  EXPECT_TRUE(log.Texts(zuzorev::ELogLevel::Error).empty()) << "models, GUI file and effect are there";
  ASSERT_NE(clamps->GetClamp(0).model, nullptr);
  ASSERT_NE(clamps->GetClamp(0).trigger, nullptr);
  ASSERT_NE(clamps->GetStrip(0).model, nullptr);
  ASSERT_NE(clamps->GetResetButton(), nullptr);
  ASSERT_NE(clamps->GetEffect(), nullptr);
  // One clamp pulled out and put into a free point.
  int free = -1;
  for (int k = 0; k < CLevel_19_MG_07::kPoints && free < 0; ++k)
    if (!clamps->GetPoint(k).occupied) free = k;
  ASSERT_GE(free, 0);
  ClickAt(clamps->GetClamp(0).position);
  ASSERT_TRUE(clamps->IsCarrying());
  const zormath::Vec3f to = clamps->GetPoint(free).position;
  h.Hover(to.x, to.z);
  h.Frames(5);
  ClickAt(to);
  h.Frames(30);
  EXPECT_FALSE(clamps->IsCarrying());
  h.Action(L"a_skip");
  h.Frames(2);
  EXPECT_TRUE(clamps->IsDone());
  EXPECT_EQ(h.Count(L"action:a_b19_mg7_complete"), 1);
  ExpectSoundsListed();
}

// The symbol wheel's places lie on the ellipse its turns run on, so a turn
// ends where it should; the shortest run of swaps and turns solves it.
TEST_F(SampleRooms, TheSymbolWheelIsSolvedByItsShortestRunOfSwapsAndTurns) {
  auto* wheel = dynamic_cast<CLevel_48_MG3*>(h.LoadScene(L"Back_48_MG3.xml"));
  ASSERT_NE(wheel, nullptr);
  wheel->LoadBack(nullptr, nullptr);  // as the chapter attaches the scene: the buttons
  for (int k = 0; k < CLevel_48_MG3::kSymbols; ++k) ASSERT_NE(wheel->GetSymbol(k).object, nullptr) << "symbol " << k + 1;
  for (const SPushButton* button : {wheel->GetLeftButton(), wheel->GetRightButton()})
    ASSERT_TRUE(button && button->up && button->pushed && button->trigger);
  for (int i = 0; i < CLevel_48_MG3::kColumns; ++i) {
    ASSERT_NE(wheel->GetExchangeTrigger(i), nullptr) << "zone " << i + 1;
    const float a = static_cast<float>(i + 1) * 1.5707964f;
    EXPECT_NEAR(wheel->GetWheelPlace(i).x, 330.0f * std::cos(a), 1e-3f) << i;
    EXPECT_NEAR(wheel->GetWheelPlace(i).z, (i == 3 ? 70.0f : 72.0f) - 188.0f * std::sin(a), 1e-3f) << i;
  }
  h.Action(L"a_startB48MG3");
  for (const char* move : {"R", "S0", "S1", "S3", "R", "R", "S0", "S2", "S3", "R"}) {
    const zormath::Vec3f at = move[0] == 'S' ? wheel->GetExchangeTrigger(move[1] - '0')->GetPosition3D()
                                             : wheel->GetRightButton()->trigger->GetPosition3D();
    ClickAt(at);
    h.Frames(70);  // the move and the button's second
  }
  EXPECT_TRUE(wheel->IsDone());
  EXPECT_EQ(h.Count(L"action:a_end_B48MG3"), 1);
  for (int place = 1; place <= 8; ++place)
    EXPECT_GE(h.Count(L"action:a_part_chage_B48MG3_0" + std::to_wstring(place)), 1) << place;
  ExpectSoundsListed();
}

// The figurines stand on their own places in the room; exchanges that send
// each home solve it.
TEST_F(SampleRooms, TheFigurinesAreSolvedByExchangingEachOntoItsOwnPlace) {
  auto* figurines = dynamic_cast<CLevel_51_MG4*>(h.LoadScene(L"Back_51_MG4.xml"));
  ASSERT_NE(figurines, nullptr);
  for (int k = 0; k < CLevel_51_MG4::kFigurines; ++k) {
    const SFigurine& f = figurines->GetFigurine(k);
    ASSERT_TRUE(f.object && f.highlight && f.trigger) << "figurine " << k + 1;
  }
  h.Action(L"a_start_b51_mg4");
  const auto standingOn = [&](int p) {
    for (int k = 0; k < CLevel_51_MG4::kFigurines; ++k)
      if (figurines->PositionOf(k) == figurines->GetFigurine(p).home) return k;
    return -1;
  };
  for (int p = 0; p < CLevel_51_MG4::kFigurines; ++p) {
    const int other = standingOn(p);
    ASSERT_GE(other, 0) << "place " << p;
    if (other == p) continue;
    ClickAt(figurines->PositionOf(p));
    h.Frames(20);
    ClickAt(figurines->PositionOf(other));
    h.Frames(100);  // lift, exchange, set-down
  }
  EXPECT_EQ(figurines->GetHomeCount(), CLevel_51_MG4::kFigurines);
  EXPECT_EQ(h.Count(L"action:a_final_b51mg4"), 1);
  EXPECT_EQ(h.Count(L"sound:51_Vse_figurki_rasstavleny_pravilno"), 1);
  ExpectSoundsListed();
}

// The log pile: the heap in the yard rests where it lies; a log taken off its
// top is carried into the rack and falls to the rack's floor; the skip lays
// the rest on their shelves and the win follows on the next frame.
TEST_F(SampleRooms, TheLogPileTakesALogIntoTheRackAndIsSolvedByItsSkip) {
  testsupport::LogCapture log;
  auto* logs = dynamic_cast<CLevel_17_MG_05*>(h.LoadScene(L"Back_17_MG5.xml"));
  ASSERT_NE(logs, nullptr);
  EXPECT_EQ(LeftOut(log), "") << "every log, pick shape and fixed shape is there";
  const std::vector<SLogBox> start = logs->GetRecords();
  ASSERT_EQ(start.size(), 40u);
  h.Frames(60);  // a stacked log settles by a few units and rests
  for (int i = 0; i < CLevel_17_MG_05::kLogs; ++i) {
    const SLogBox& r = logs->GetRecords()[static_cast<size_t>(i)];
    EXPECT_NEAR(r.positionX, start[static_cast<size_t>(i)].positionX, 3.0f) << "log " << i << " rests";
    EXPECT_NEAR(r.positionZ, start[static_cast<size_t>(i)].positionZ, 3.0f) << "log " << i << " rests";
  }
  constexpr int kTop = 5;  // the sixth small log, on top of the heap
  const SLogBox& top = logs->GetRecords()[kTop];
  h.Click(top.positionX, top.positionZ);
  ASSERT_TRUE(logs->IsHolding());
  h.Hover(-300.0f, -150.0f);
  h.Click(-300.0f, -150.0f);
  EXPECT_FALSE(logs->IsHolding()) << "the rack's lowest shelf is free";
  h.Frames(60);
  EXPECT_NEAR(top.positionZ, -234.5f + 32.0f, 0.5f) << "on the rack's floor";
  EXPECT_TRUE(CLevel_17_MG_05::InWinArea(top));
  EXPECT_EQ(h.Count(L"action:a_end_minigame_b17mg5"), 0);
  h.Action(L"a_skip");
  h.Frame();
  EXPECT_TRUE(logs->IsDone());
  EXPECT_EQ(h.Count(L"action:a_end_minigame_b17mg5"), 1);
  EXPECT_GT(h.Count(L"sound:Brevno_ostanovilos"), 0);
  ExpectSoundsListed();
}

// The rower, with the painting seen: each arm part dragged about its
// hinge to its pose, shoulders before hands, and the win on the last
// release; the arms then fade.
TEST_F(SampleRooms, TheRowerIsPosedByDraggingEachArmPart) {
  gCurrentPlayer.mEpisodInfo.AddObjectTask(L"find", L"a_b24_mg16_picture_viewed", 1);
  testsupport::LogCapture log;
  auto* arms = dynamic_cast<CLevel_24_MG_16*>(h.LoadScene(L"Back_24_MG16.xml"));
  gCurrentPlayer.mEpisodInfo.RemoveObjectTask(L"find", L"a_b24_mg16_picture_viewed");
  ASSERT_NE(arms, nullptr);
  EXPECT_EQ(LeftOut(log), "") << "every arm part, hinge and pick shape is there";
  const struct {
    int bone;
    float target;
  } drags[] = {{CLevel_24_MG_16::kLeftShoulder, -0.46f},
               {CLevel_24_MG_16::kRightShoulder, 5.85f},
               {CLevel_24_MG_16::kLeftHand, -1.46f},
               {CLevel_24_MG_16::kRightHand, -1.6f}};
  for (const auto& drag : drags) {
    const CBone& bone = arms->GetBone(drag.bone);
    // A point 40 % along the part, and where it is with the part posed.
    const float side = drag.bone == CLevel_24_MG_16::kLeftShoulder || drag.bone == CLevel_24_MG_16::kLeftHand ? 1.0f
                                                                                                              : -1.0f;
    const float reach = side * 20.0f;
    const zormath::Vec3f pivot = bone.GetPivot();
    const float from = bone.GetAngle() + bone.GetBaseAngle(), to = drag.target + bone.GetBaseAngle();
    h.Press(pivot.x + reach * std::cos(from), pivot.z + reach * std::sin(from));
    ASSERT_TRUE(bone.IsGrabbed()) << "bone " << drag.bone;
    h.Hover(pivot.x + reach * std::cos((from + to) * 0.5f), pivot.z + reach * std::sin((from + to) * 0.5f));
    h.Hover(pivot.x + reach * std::cos(to), pivot.z + reach * std::sin(to));
    h.Release(pivot.x + reach * std::cos(to), pivot.z + reach * std::sin(to));
    EXPECT_TRUE(bone.IsAtTarget()) << "bone " << drag.bone;
  }
  EXPECT_TRUE(arms->IsDone());
  EXPECT_EQ(h.Count(L"action:a_b24_mg16_complete"), 1);
  EXPECT_EQ(h.Count(L"action:a_b24_mg16_message_about_can_not_be_complete"), 0);
  h.Frames(70);
  EXPECT_FLOAT_EQ(arms->GetArmAlpha(), 0.0f);
  ExpectSoundsListed();
}

// The chopping block: the axe dropped into the crack splits the round and
// the next comes; dropped beside the round it misses; the skip ends it.
TEST_F(SampleRooms, TheChoppingBlockSplitsARoundMissesAndIsSkipped) {
  testsupport::LogCapture log;
  auto* block = dynamic_cast<CLevel_22_MG_06*>(h.LoadScene(L"Back_22_MG6.xml"));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(LeftOut(log), "") << "the axe, rounds, pile, firewood and baskets are there";
  // Waits for the swinging axe over x (within 8), then drops it.
  auto dropAt = [&](auto wanted) {
    for (int frame = 0; frame < 400; ++frame) {
      if (block->GetState() == CLevel_22_MG_06::kSwinging && wanted(block->GetAxePosition().x)) {
        h.Click(0.0f, 0.0f);
        return;
      }
      h.Frame();
    }
    ADD_FAILURE() << "the axe never came";
  };
  for (int split = 1; split <= 2; ++split) {
    const auto& range = CLevel_22_MG_06::kRanges[block->GetCurrent()];
    dropAt([&](float x) { return std::fabs(x - range.crackX) < 8.0f; });
    EXPECT_EQ(block->GetState(), CLevel_22_MG_06::kSplit);
    h.Frames(100);
    EXPECT_EQ(block->GetSplitCount(), split);
  }
  const auto& range = CLevel_22_MG_06::kRanges[block->GetCurrent()];
  dropAt([&](float x) { return x < range.xMin - 20.0f; });
  EXPECT_EQ(block->GetState(), CLevel_22_MG_06::kMissed);
  h.Frames(80);
  EXPECT_EQ(h.Count(L"sound:Topor_brevno"), 2);
  EXPECT_EQ(h.Count(L"sound:Topor_mimo"), 1);
  h.Action(L"a_skip");
  EXPECT_EQ(h.Count(L"action:a_b22_mg6_complete"), 1);
  ExpectSoundsListed();
}

// The painting: the brush taken from its rest, the apple painted the wrong
// colour and then every part its own; the end comes on the last stroke.
TEST_F(SampleRooms, ThePaintingIsPaintedWithTheBrushAndFivePaints) {
  testsupport::LogCapture log;
  auto* painting = dynamic_cast<CLevel_26_MG_13*>(h.LoadScene(L"Back_26_MG13.xml"));
  ASSERT_NE(painting, nullptr);
  EXPECT_EQ(LeftOut(log), "") << "brushes, pots, rest and parts are there";
  h.Action(L"a_enable_mg_26");
  auto moveAndClick = [&](float x, float z) {
    h.Hover(x, z);
    h.Click(x, z);
  };
  // The pots by colour (red, violet, yellow, green, orange) and the parts.
  const float potX[] = {160.0f, -160.0f, 0.0f, -80.0f, 80.0f};
  const float partX[] = {-30.0f, 70.0f, 160.0f, -150.0f, 40.0f}, partZ[] = {210.0f, 200.0f, 230.0f, 135.0f, 30.0f};
  moveAndClick(-380.0f, -200.0f);
  ASSERT_EQ(painting->SelectedBrush(), 0) << "the clean brush is taken";
  const struct {
    int part, colour;
  } strokes[] = {{0, 1}, {0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
  for (const auto& s : strokes) {
    moveAndClick(potX[s.colour], -205.0f);
    ASSERT_EQ(painting->SelectedBrush(), s.colour + 1);
    moveAndClick(partX[s.part], partZ[s.part]);
    EXPECT_TRUE(painting->HasColour(s.part, s.colour)) << "part " << s.part;
  }
  EXPECT_FALSE(painting->HasColour(0, 1)) << "the apple's violet is painted over";
  EXPECT_EQ(h.Count(L"action:a_b26_mg_13_End_Mini_Game"), 1);
  EXPECT_EQ(h.Count(L"action:a_b26_mg_13_Aplle_Violet"), 1);
  EXPECT_EQ(h.Count(L"sound:Krasim_kartinu"), 6);
  ExpectSoundsListed();
}

TEST_F(SampleRooms, TheAngelsAreBroughtToTheHeightInTheRightOrder) {
  testsupport::LogCapture log;
  auto* angels = dynamic_cast<CLevel_23_MG_10*>(h.LoadScene(L"Back_23_MG10.xml"));
  ASSERT_NE(angels, nullptr);
  EXPECT_EQ(log.Texts(zuzorev::ELogLevel::Error), std::vector<std::wstring>()) << "the stop effect is there";
  EXPECT_EQ(LeftOut(log), "") << "every angel, shadow, eye, mark and bar is there";
  for (int k = 0; k < CLevel_23_MG_10::kAngels; ++k) {
    const SAngel& a = angels->GetAngel(k);
    ASSERT_TRUE(a.angel && a.shadow && a.trigger && a.eyes[0] && a.eyes[1] && a.stopEffect) << "angel " << k;
  }
  h.Action(L"a_start_minigame_b23mg10");
  // Each angel taken at its middle and carried to a height; every drag
  // takes the angels of lower rank along and the stops hold the chain.
  const struct {
    int angel;
    float to;
    float at;  // where it stops
  } moves[] = {{0, 131, 131}, {3, -71, -71}, {1, 240, 207}, {2, -71, -71}, {1, 60, 60}, {3, 60, 60}, {0, 60, 60}};
  for (const auto& m : moves) {
    const zormath::Vec3f at = angels->GetAngel(m.angel).angel->GetPosition3D();
    h.Press(at.x, at.z);
    ASSERT_EQ(angels->IsAngelHeld(), 1) << "angel " << m.angel;
    h.Hover(at.x, (at.z + m.to) / 2);
    h.Hover(at.x, m.to);
    h.Release(at.x, m.to);
    EXPECT_FLOAT_EQ(angels->GetAngel(m.angel).angel->GetPosition3D().z, m.at) << "angel " << m.angel;
  }
  h.Frames(30);
  EXPECT_TRUE(angels->IsDone());
  EXPECT_EQ(h.Count(L"action:a_end_minigame_b23mg10"), 1);
  EXPECT_EQ(h.Count(L"sound:Upiraetsya_v_ogranichitel"), 1) << "the one drag past a stop";
  ExpectSoundsListed();
}

TEST_F(SampleRooms, TheFifteenDifferencesAreFoundOnBothPictures) {
  testsupport::LogCapture log;
  auto* differences = dynamic_cast<CLevel_25_MG_12*>(h.LoadScene(L"Back_25_MG12.xml"));
  ASSERT_NE(differences, nullptr);
  // As the chapter attaches the scene: the frames and marks, then the set-up
  // of a room nobody has played yet.
  differences->LoadBack(nullptr, nullptr);
  differences->ClearBackSaveState();
  h.Action(L"a_back_start");
  EXPECT_EQ(log.Texts(zuzorev::ELogLevel::Error), std::vector<std::wstring>());
  EXPECT_EQ(LeftOut(log), "") << "every mark, field, lamp and the arrow is there";
  EXPECT_EQ(log.Texts(zuzorev::ELogLevel::Info), std::vector<std::wstring>()) << "all 32 tick and 32 cross frames are there";
  h.Action(L"a_start_mg12");
  const auto& left = differences->GetMark(CLevel_25_MG_12::kLeft, 0);
  ASSERT_NE(left.trigger, nullptr);
  // A click beside the differences on the left picture crosses it out.
  h.Click(left.position.x + 40.0f, left.position.z);
  EXPECT_EQ(h.Count(L"sound:Click_no"), 1);
  for (int k = 0; k < CLevel_25_MG_12::kDifferences; ++k) {
    const int side = k % 2;
    const zormath::Vec3f at = differences->GetMark(side, k).position;
    const zormath::Vec3f other = differences->GetMark(1 - side, k).position;
    EXPECT_NEAR(std::fabs(other.x - at.x), CLevel_25_MG_12::kPictureGap, 0.01f) << "difference " << k;
    h.Click(at.x, at.z - 10.0f);
    h.Frames(40);
    EXPECT_EQ(differences->GetMark(CLevel_25_MG_12::kLeft, k).state, 1) << "difference " << k;
  }
  EXPECT_EQ(h.Count(L"action:a_MG12_end"), 1);
  h.Frames(60);
  EXPECT_EQ(differences->GetFoundCount(), CLevel_25_MG_12::kDifferences);
  ExpectSoundsListed();
  differences->ClearBackSaveState();
}

TEST_F(SampleRooms, TheMirrorIsAssembledPieceByPieceAndTakesItsFifteenthAfter) {
  testsupport::LogCapture log;
  auto* mirror = dynamic_cast<CLevel_30_MG_15*>(h.LoadScene(L"Back_30_MG15.xml"));
  ASSERT_NE(mirror, nullptr);
  // As the chapter attaches the scene: the sparkles' paths and effect.
  mirror->LoadBack(nullptr, nullptr);
  h.Action(L"a_back_start");
  EXPECT_TRUE(log.Texts(zuzorev::ELogLevel::Error).empty()) << "paths and effect are there";
  for (const std::wstring& text : log.Texts(zuzorev::ELogLevel::Warning))
    EXPECT_NE(text.rfind(L"Puzzle ", 0), 0u) << "a piece's object is missing: " << Platform::WideToUtf8(text);
  h.Action(L"a_b30_mg15_start_mirrors_effect");
  for (int i = 0; i < CLevel_30_MG_15::kPieces; ++i) {
    const SMirrorPiece& piece = mirror->GetPiece(i);
    ASSERT_TRUE(piece.part && piece.alpha && piece.frame && piece.dirt && piece.trigger) << "piece " << i + 1;
    ASSERT_NE(piece.effect, nullptr);
    EXPECT_EQ(piece.spline.GetPointCount(), 3);
    if (i == CLevel_30_MG_15::kFifteenth) continue;
    const zormath::Vec3f from = piece.current, to = piece.home;
    EXPECT_LT(from.x, CLevel_30_MG_15::kDropBackX) << "it lies on the table";
    EXPECT_GT(to.x, CLevel_30_MG_15::kDropBackX) << "its home is in the mirror";
    h.Hover(from.x, from.z);
    ClickAt(from);
    ASSERT_TRUE(piece.held) << "piece " << i + 1 << " is taken";
    h.Hover(to.x, to.z);
    ClickAt(to);
    h.Frames(10);
    EXPECT_TRUE(piece.IsInPlace()) << "piece " << i + 1;
  }
  EXPECT_EQ(h.Count(L"action:a_b30_mg15_complete"), 1);
  h.Action(L"del_push_B30Mirror");
  h.Frames(10);
  EXPECT_TRUE(mirror->GetPiece(CLevel_30_MG_15::kFifteenth).IsInPlace());
  mirror->RenderObject(mirror->GetEntry(mirror->GetObjectIndex(L"S_Back_Otrajenie")));
  EXPECT_EQ(h.Count(L"action:a_b30_mg15_complete"), 1);
  ExpectSoundsListed();
}

TEST_F(SampleRooms, TheDiscRingsTurnByTheirRingsAndTheOuterDialClicksInAtZero) {
  testsupport::LogCapture log;
  auto* rings = dynamic_cast<CLevel_55_MG19*>(h.LoadScene(L"Back_55_MG19.xml"));
  ASSERT_NE(rings, nullptr);
  for (const std::wstring& text : log.Texts(zuzorev::ELogLevel::Warning))
    EXPECT_NE(text.rfind(L"Puzzle ", 0), 0u) << "a piece's object is missing: " << Platform::WideToUtf8(text);
  h.Action(L"B55MG19Start");
  // A click on small ring 1 on the side away from the central ring.
  const SDiscRing& small = rings->GetRing(1);
  const int shared = small.slots[1];
  const zormath::Vec3f at = small.centre - zormath::Vec3f(small.radius, 0.0f, 0.0f);
  h.Hover(at.x, at.z);
  h.Press(at.x, at.z);
  h.Release(at.x, at.z);
  EXPECT_EQ(rings->GetSelectedRing(), 1);
  h.Frames(90);
  EXPECT_EQ(rings->GetRing(1).slots[0], shared) << "turned by a third";
  // The outer dial, at 6, turned 120 degrees about its middle (its band
  // lies 266 to 300 out) stands at zero and clicks in.
  const zormath::Vec3f centre = rings->GetDial(0).object->GetPosition3D();
  const auto onDial = [&](float degrees) {
    const float a = degrees * 3.1415927f / 180.0f;
    return centre + zormath::Vec3f(283.0f * std::cos(a), 0.0f, 283.0f * std::sin(a));
  };
  h.Hover(onDial(0).x, onDial(0).z);
  h.Press(onDial(0).x, onDial(0).z);
  ASSERT_EQ(rings->GetSelectedDial(), 0);
  for (float d = 10.0f; d <= 125.0f; d += 5.0f) h.Hover(onDial(d).x, onDial(d).z);
  h.Release(onDial(125).x, onDial(125).z);
  h.Frames(60);
  EXPECT_EQ(rings->GetDial(0).position, 0);
  EXPECT_EQ(rings->GetDial(0).fraction, 0.0f);
  EXPECT_EQ(h.Count(L"sound:55_Disk_fiksiruetsya"), 2);
  rings->RenderObject(rings->GetEntry(rings->GetObjectIndex(L"S_SKryg3_03")));
  h.Action(L"a_skip");
  EXPECT_EQ(h.Events().back(), L"sound:55_Vse_sobrano_pravilno");
  ExpectSoundsListed();
  rings->ClearSavedObjectStateByName(L"S_Back");
}
