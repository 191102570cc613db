// The sample game's scene rooms, loaded from the game's own files through
// the harness, each made by its file name as its class, started and run for
// a few seconds of frames with nothing logged as an error; the objects each
// class looks up are there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/ParticleStateManager.h"
#include "Levels/Scenes/Level_12.h"
#include "Levels/Scenes/Level_16.h"
#include "Levels/Scenes/Level_17.h"
#include "Levels/Scenes/Level_18.h"
#include "Levels/Scenes/Level_19.h"
#include "Levels/Scenes/Level_21.h"
#include "Levels/Scenes/Level_23.h"
#include "Levels/Scenes/Level_27.h"
#include "Levels/Scenes/Level_31.h"
#include "Levels/Scenes/Level_41.h"
#include "Levels/Scenes/Level_8.h"
#include "MiniGame/PathMover.h"
#include "Objects/MaxAnim.h"
#include "Objects/MultiPointsInterpolator.h"
#include "Platform/Strings.h"
#include "scenes/ScenesSupport.h"
#include "support/TestSupport.h"

using puzzletest::CPuzzleHarness;

namespace {

// One room to load by its file name. isClass checks that the scene built from the file is the
// expected class, and objects lists the names the room must contain.
struct SRoom {
  const char* name;
  bool (*isClass)(CBaseLevel*);
  std::vector<const wchar_t*> objects;  // what its class looks up
};

using scenestest::Is;

// Back_18 and Back_19 both list A_Cam, because the carriage-sway check below reads each train
// room's camera.
const SRoom kRooms[] = {
    {"Back_8", Is<CLevel_8>, {L"O_TarelkaRotate1_01", L"O_TarelkaRotate2_01", L"O_TarelkaRotate3_01"}},
    {"Back_12", Is<CLevel_12>, {L"A_Shked_01"}},
    {"Back_16", Is<CLevel_16>, {L"A_B16Camera", L"S_kusokNebo", L"A_zemlyaZaOknom"}},
    {"Back_17", Is<CLevel_17>, {L"A_B17Camera", L"S_neboFon", L"S_kusokPar"}},
    {"Back_18", Is<CLevel_18>, {L"A_Cam", L"A_derevya", L"platok", L"A_Body", L"A_tychi_01", L"A_tychi_06"}},
    {"Back_19", Is<CLevel_19>, {L"A_Cam", L"S_fon", L"A_zemlya", L"A_tychi_01", L"A_tychi_06"}},
    {"Back_21", Is<CLevel_21>, {L"S_AlfaVerevki", L"S_Kamen", L"A_Verevka_03", L"S_Kryuk", L"S_MebelKamnya"}},
    {"Back_23", Is<CLevel_23>, {L"metel_effect", L"sneg_snosit_effect", L"sneg_effect", L"A_SnegTyanut_03",
                                L"A_SnegTyanut_05"}},
    {"Back_27", Is<CLevel_27>, {L"A_raketaSled", L"A_raketaSledStart", L"A_raketnica"}},
    {"Back_31", Is<CLevel_31>, {L"A_stena", L"S_dverSleva", L"S_dverSprava", L"A_strelkaLifta",
                                L"A_strelkaManometra", L"S_ruchka_01", L"S_ruchka_02"}},
    {"Back_41", Is<CLevel_41>, {L"A_BabulyaGo", L"A_idet_effect"}},
};

// What each room's script does soon after it starts.
const wchar_t* const kActions[] = {L"del_mouse_B8Tarelka2", L"a_back_move", L"a_b21_start_winch",
                                   L"a_b31_elevator_door_open", L"a_b31_apply_pressure",
                                   L"a_cpp_particle_granny_go_b41", L"a_MovePoezdOff_18"};

// The room files are copied once for the whole suite. Each test gets its own harness h, which
// drives frames, actions and the cursor.
class SceneRooms : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    CPuzzleHarness::SetUpSuite();
    scenestest::CopySceneRooms();
  }
  static void TearDownTestSuite() { CPuzzleHarness::TearDownSuite(); }
  CPuzzleHarness h;
};

}  // namespace

TEST_F(SceneRooms, EachRoomIsItsClassWithItsObjectsAndRunsWithoutAnError) {
  for (const SRoom& room : kRooms) {
    SCOPED_TRACE(room.name);
    testsupport::LogCapture log;
    // Returns null when the room fails to load, is the wrong class or lacks a listed object, so
    // the loop stops at that room.
    CBaseLevel* scene = scenestest::StartRoom(h, room.name, room.isClass, room.objects);
    ASSERT_NE(scene, nullptr);
    h.Frames(60);
    for (const wchar_t* action : kActions) h.Action(action);
    for (int i = 0; i < 240; ++i) scene->Update(CPuzzleHarness::kDt, &h.Cursor());
    scene->Render();
    // Only train rides get the extra check. The camera loops with the ride timer at 1, and after
    // 15 frames the world matrix's x translation must have left 0. Back_18 is exempt.
    if (auto* train = dynamic_cast<CTrainRideLevel*>(scene)) {
      ASSERT_NE(train->GetCamera(), nullptr);
      train->GetCamera()->PlayLoop();
      train->SetRideTimer(1.0f);
      for (int i = 0; i < 15; ++i) scene->Update(CPuzzleHarness::kDt, &h.Cursor());
      if (!Is<CLevel_18>(scene)) {
        EXPECT_NE(train->GetWorldMatrix()(3, 0), 0.0f) << "the carriage sways";
      }
    }
    // Fails if anything was logged as an error while this room loaded, ran or drew.
    scenestest::ExpectNoError(log);
  }
}

// The game's own files must give each of the storm's paths, and the walker's path, more than two
// points. The empty-scene test above instead leaves the storm's paths at a single point.
TEST_F(SceneRooms, TheStormRoomsPathsAndTheWalkersPathLoad) {
  auto* storm = dynamic_cast<CLevel_23*>(h.LoadScene(L"Back_23.xml"));
  ASSERT_NE(storm, nullptr);
  storm->LoadBack(nullptr, nullptr);
  for (int i = 0; i < CLevel_23::kPaths; ++i) EXPECT_GT(storm->GetPath(i).GetPointCount(), 2) << i;
  auto* walker = dynamic_cast<CLevel_41*>(h.LoadScene(L"Back_41.xml"));
  ASSERT_NE(walker, nullptr);
  h.Action(L"a_cpp_particle_granny_go_b41");
  ASSERT_NE(walker->GetPath(), nullptr);
  EXPECT_GT(walker->GetPath()->GetPointCount(), 2);
}
