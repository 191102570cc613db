// The sample game's lesson and hidden-object rooms off the road, loaded
// from the game's own files: each is made by its file name as its class
// with the objects its class looks up and runs without an error; the fuse
// burns along its path with the flame riding it and the mask following.
#include <gtest/gtest.h>

#include "Levels/Scenes/Back_24_Hog.h"
#include "Levels/Scenes/Back_53_Hog.h"
#include "Levels/Scenes/Back_5_Hog.h"
#include "Levels/Scenes/Dialog_8.h"
#include "Levels/Scenes/Level_5.h"
#include "Objects/ROMoveSpline.h"
#include "Platform/Strings.h"
#include "scenes/ScenesSupport.h"
#include "support/TestSupport.h"

using puzzletest::CPuzzleHarness;

namespace {

// One room for the first test: its file stem, the class check its scene must pass, and the names
// StartRoom and then the harness use on it.
struct STutorialRoom {
  const char* name;
  bool (*isClass)(CBaseLevel*);
  std::vector<const wchar_t*> objects;  // what its class looks up
  std::vector<const wchar_t*> actions;  // what its script sets going
};

using scenestest::Is;

const STutorialRoom kTutorialRooms[] = {
    {"Back_5", Is<CLevel_5>, {L"A_ogonFitil_move", L"A_ogonFitil", L"Alpha_fitil", L"S_fitil"}, {L"a_shnur_gorit"}},
    {"Back_24_Hog", Is<CBack_24_Hog>, {L"S_PodushkaPodnyata", L"HK_Kartina_02", L"HK_Korablik_10"}, {}},
    {"Back_53_Hog", Is<CBack_53_Hog>, {L"SF_H53Svecha", L"O_OgonSvechi_01"}, {L"a_on_svecha_b53h"}},
    {"Back_5_Hog", Is<CBack_5_Hog>,
     {L"S_DivanZakr", L"HK_Lampochka_08", L"HK_Kniga_07", L"HK_Kniga_06", L"S_AlfaKonek"}, {L"a_on_karandash"}},
    {"Back_8_dialog", Is<CDialog_8>, {L"A_RukaLeft", L"A_RukaRight", L"O_KistLeft_01", L"O_KistRight_01"},
     {L"a_start_dialog"}},
};

class TutorialRooms : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    CPuzzleHarness::SetUpSuite();
    // Rooms are staged once for the suite; each test gets its own harness h.
    for (const STutorialRoom& room : kTutorialRooms) scenestest::CopyRoom(room.name);
  }
  static void TearDownTestSuite() { CPuzzleHarness::TearDownSuite(); }
  CPuzzleHarness h;
};

}  // namespace

TEST_F(TutorialRooms, EachRoomIsItsClassWithItsObjectsAndRunsWithoutAnError) {
  for (const STutorialRoom& room : kTutorialRooms) {
    SCOPED_TRACE(room.name);
    // A capture per room, so an error is reported under the room that logged it; the ASSERT below
    // ends the whole loop if any room fails to load.
    testsupport::LogCapture log;
    CBaseLevel* scene = scenestest::StartRoom(h, room.name, room.isClass, room.objects);
    ASSERT_NE(scene, nullptr);
    for (const wchar_t* action : room.actions) h.Action(action);
    // 240 frames of the harness's frame time, then one draw, before the log is checked.
    for (int i = 0; i < 240; ++i) scene->Update(CPuzzleHarness::kDt, &h.Cursor());
    scene->Render();
    scenestest::ExpectNoError(log);
  }
}

TEST_F(TutorialRooms, TheLitFuseCarriesItsFlameAlongItsPathAndTheMaskFollows) {
  auto* fuse = dynamic_cast<CLevel_5*>(h.LoadScene(L"Back_5.xml"));
  ASSERT_NE(fuse, nullptr);
  fuse->LoadBack(nullptr, nullptr);
  h.Action(L"a_back_start");
  auto* mover = dynamic_cast<CROMoveSpline*>(fuse->GetObject(L"A_ogonFitil_move"));
  ASSERT_NE(mover, nullptr);
  ASSERT_NE(mover->GetPath(), nullptr);
  rovovoz::CBaseGeometryObject* flame = fuse->GetObject(L"A_ogonFitil");
  const float maskZ = fuse->GetMaskPosition().z;
  EXPECT_EQ(fuse->GetMaskPosition().y, 160.0f);
  auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) fuse->Update(CPuzzleHarness::kDt, &h.Cursor());
  };
  // Thirty unlit frames first, to show the mask keeps its z until the fuse is lit.
  frames(30);
  EXPECT_EQ(fuse->GetMaskPosition().z, maskZ) << "unlit, the mask stays";
  h.Action(L"a_shnur_gorit");
  float lastX = -1e9f;
  // Four checks 20 frames apart: the mover's x grows, the flame sits at the mover's x - 125 and z
  // - 55, and the mask 39 above the flame in z; a mover at x 300, z 100 puts the flame at 175, 45
  // and the mask at 84.
  for (int step = 0; step < 4; ++step) {
    frames(20);
    const zormath::Vec3f p = mover->GetPosition();
    EXPECT_GT(p.x, lastX) << "the flame goes along the fuse";
    lastX = p.x;
    EXPECT_FLOAT_EQ(flame->GetPosition3D().x, p.x - 125.0f);
    EXPECT_FLOAT_EQ(flame->GetPosition3D().z, p.z - 55.0f);
    EXPECT_FLOAT_EQ(fuse->GetMaskPosition().z, p.z - 55.0f + 39.0f);
  }
}

TEST_F(TutorialRooms, AMoverWhosePathIsNotInItsFileSaysSoAndTheFuseStillBurns) {
  // The path file is there; the path the mover names is not in it.
  std::string anim = testsupport::ReadFile(testsupport::GameDir() / "Data" / "Level" / "Back_5_anim.xml");
  const size_t spline = anim.find("Spline=\"P_fitil\"");
  ASSERT_NE(spline, std::string::npos);
  // 16 is the length of Spline="P_fitil" with its quotes, so the whole attribute is swapped for
  // one naming a path the file lacks.
  anim.replace(spline, 16, "Spline=\"P_fitil_cut\"");
  scenestest::WriteData("Level/Back_5_anim.xml", anim);
  testsupport::LogCapture log;
  auto* fuse = dynamic_cast<CLevel_5*>(h.LoadScene(L"Back_5.xml"));
  // Copying the room after the load writes the game's own anim file back over the altered one in
  // the harness folder.
  scenestest::CopyRoom("Back_5");
  ASSERT_NE(fuse, nullptr);
  fuse->LoadBack(nullptr, nullptr);
  auto* mover = dynamic_cast<CROMoveSpline*>(fuse->GetObject(L"A_ogonFitil_move"));
  ASSERT_NE(mover, nullptr);
  EXPECT_EQ(mover->GetPath(), nullptr);
  const std::vector<std::wstring> warnings = log.Texts(zuzorev::ELogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  // rfind from position 0 is a starts-with test; the file name that ends the message is not
  // checked.
  EXPECT_EQ(warnings[0].rfind(L"Spline mover A_ogonFitil_move: no path P_fitil_cut in ", 0), 0u)
      << Platform::WideToUtf8(warnings[0]);
  const zormath::Vec3f at = mover->GetPosition();
  h.Action(L"a_shnur_gorit");
  for (int i = 0; i < 60; ++i) fuse->Update(CPuzzleHarness::kDt, &h.Cursor());
  fuse->Render();
  EXPECT_TRUE(fuse->IsBurning()) << "the rest of the scene plays";
  // Compared exactly: without a path the mover must not move at all.
  EXPECT_EQ(mover->GetPosition().x, at.x) << "the mover stands still";
  EXPECT_EQ(mover->GetPosition().z, at.z);
  scenestest::ExpectNoError(log);
}
