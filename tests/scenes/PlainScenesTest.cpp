// The plain scene classes through their per-frame step with fixed frame
// times and a seeded random source: the plates, the winch, the storm's
// paths, the elevator and its hint, the flare's trail and the walker.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "Engine/RerivuzoZurodo/ParticleEffect.h"
#include "Levels/Scenes/Level_21.h"
#include "Logic/ActionRunner.h"
#include "Logic/LogicAction.h"
#include "Levels/Scenes/Level_23.h"
#include "Levels/Scenes/Level_27.h"
#include "Levels/Scenes/Level_31.h"
#include "Levels/Scenes/Level_41.h"
#include "Levels/Scenes/Level_8.h"
#include "Objects/MaxAnim.h"
#include "Objects/MultiPointsInterpolator.h"
#include "PlayerRecord.h"
#include "MiniGame/PathMover.h"
#include "Platform/Random.h"
#include "Platform/Strings.h"
#include "scenes/ScenesSupport.h"

using namespace scenestest;
using puzzletest::CPuzzleHarness;
using zormath::Vec3f;

namespace {

// Every test below runs on the suite-wide harness and on data files written once here, so no test
// may rely on changes another test makes to those files.
class PlainScenes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    CPuzzleHarness::SetUpSuite();
    // A flare gun going from (0, 0, 0) to (100, 0, 50) in a second; the
    // walker's path; a small quad for the animated models.
    WriteData("Animation/Gun.xaf", LineExport("Gun01", Vec3f(0, 0, 0), Vec3f(100, 0, 50)));
    // One model object named Quad: a 10 by 10 square in the x-z plane, made of two triangles.
    // Gun() loads it as the mesh for the flare gun.
    WriteData("Models/SceneQuads.zorm", "o Quad\nv 0 0 0\nv 10 0 0\nv 10 0 10\nv 0 0 10\nf 1 2 3\nf 1 3 4\n");
    // A line through three points, (0,0,0), (300,0,0) and (300,0,200). The walker test needs
    // exactly three points, with the turn at (300,0,0).
    WriteData("Models/P_spline_tyanut.ZORP", "o P_spline_tyanut\nv 0 0 0\nv 300 0 0\nv 300 0 200\nl 1 2 3\n");
  }
  static void TearDownTestSuite() { CPuzzleHarness::TearDownSuite(); }
  // The random source is seeded again before each test, so the storm's path draws repeat from run
  // to run.
  void SetUp() override { Platform::SeedRandom(7); }

  // The caller owns the returned animation until it hands it to a scene through Add. Its mesh is
  // the quad and its track is Gun01, which goes from the origin to (100,0,50) over one second.
  static CMaxAnim* Gun() {
    auto* gun = new CMaxAnim(CPuzzleHarness::Core());
    gun->LoadFromFiles(L"SceneQuads.zorm", L"Quad", L"Data\\Animation\\Gun.xaf", L"Gun01", 0);
    return gun;
  }
};

// Where a plate at time t is drawn relative to where it stands.
Vec3f PlateOffset(float t) { return Vec3f(2.0f * std::sin(1.5f * t), 0.0f, 1.5f * std::sin(2.5f * t + 4.0f)); }

// Checks each axis on its own within 1e-3, so a failure names the axis and the label passed in as
// what.
void ExpectNear(const Vec3f& got, const Vec3f& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

}  // namespace

// Runs once for each plate stopped. Each run builds a fresh scene, so the plates stopped in
// earlier runs do not carry over.
TEST_F(PlainScenes, AStoppedPlateIsNeitherDrawnNorMovedWhileTheOthersGoOn) {
  for (int stopped = 0; stopped < CLevel_8::kPlates; ++stopped) {
    SCOPED_TRACE(stopped + 1);
    CBuilt<CLevel_8> scene;
    CDrawnObject* plates[CLevel_8::kPlates];
    for (int i = 0; i < CLevel_8::kPlates; ++i)
      plates[i] = scene.AddAt(L"O_TarelkaRotate" + std::to_wstring(i + 1) + L"_01", 100.0f * i, 0, 50);
    // The start action hands the plates' drawing to the scene, which sets mEffectFlag to 1 on each
    // plate.
    scene.OnAction(L"a_back_start", 0);
    EXPECT_EQ(scene.Entry(L"O_TarelkaRotate1_01").mEffectFlag, 1) << "the plates are drawn by the scene";
    Frames(scene, 30);
    // Sent after 30 frames, half a second at the harness frame time. The stopped plate's sway time
    // therefore freezes at 0.5, while the others reach 1.0 after 60 frames.
    scene.OnAction(L"DEL_MOUSE_B8Tarelka" + std::to_wstring(stopped + 1), 0);  // any letter case
    Frames(scene, 30);
    for (int i = 0; i < CLevel_8::kPlates; ++i) {
      scene.Draw(L"O_TarelkaRotate" + std::to_wstring(i + 1) + L"_01");
      if (i == stopped) {
        EXPECT_TRUE(plates[i]->drawnAt.empty()) << "plate " << i + 1 << " is no longer drawn";
        // Its sway stopped with it at 30 frames: t is 0.5 and not 1.0.
        EXPECT_NEAR(scene.GetPlate(i).t, 0.5f, 1e-4f) << "its sway stopped with it";
        continue;
      }
      ASSERT_EQ(plates[i]->drawnAt.size(), 1u);
      const Vec3f stand(100.0f * i, 0, 50);
      // The plate is drawn at its stand plus the sway at t = 1. For plate 2 that is (100,0,50) +
      // (2 sin 1.5, 0, 1.5 sin 6.5).
      ExpectNear(plates[i]->drawnAt[0], stand + PlateOffset(1.0f), "drawn where the sway puts it");
      // After drawing, the plate's own position is back at its stand. The sway only moves where it
      // is drawn.
      ExpectNear(plates[i]->GetPosition3D(), stand, "and put back");
    }
  }
}

// Progress grows by about 1/60 per frame and stops at 1. Each lifted object sits at its start plus
// (-6,0,100) times progress, so at 0.501 an object from (10,0,-40) is at about (7,0,10.1).
TEST_F(PlainScenes, TheWinchRunsOnceForASecondAndAStartWhileRunningOrDoneChangesNothing) {
  CBuilt<CLevel_21> scene;
  const wchar_t* const moving[] = {L"S_AlfaVerevki", L"S_Kryuk", L"S_MebelKamnya", L"S_Kamen"};
  for (const wchar_t* name : moving) scene.AddAt(name, 10, 0, -40);
  CDrawnObject* rope = scene.AddAt(L"A_Verevka_03", 10, 5, -40);
  scene.OnAction(L"a_back_start", 0);
  struct Step {
    const wchar_t* action;
    int frames;
    float progress;
  } steps[] = {
      {nullptr, 30, 0.0f},                  // not started: nothing moves
      {L"a_b21_start_winch", 0, 0.001f},    // started
      {nullptr, 30, 0.501f},                // half a second on
      {L"a_b21_start_winch", 0, 0.501f},    // while running: no restart
      {nullptr, 40, 1.0f},                  // done, held at the top
      {L"A_B21_START_WINCH", 10, 1.0f},     // after the end: nothing
  };
  // The steps run in order and share one winch. A start with 0 frames checks only the progress
  // that the action itself set.
  for (const Step& step : steps) {
    if (step.action) scene.OnAction(step.action, 0);
    Frames(scene, step.frames);
    // The winch state is reached through a static accessor on CLevel_21, so the test reads it
    // without going through the scene object.
    EXPECT_NEAR(CLevel_21::GetWinch().progress, step.progress, 1e-3f) << (step.action ? "after the start" : "frames");
    if (step.frames == 0) continue;  // the objects move with the frames
    for (const wchar_t* name : moving)
      ExpectNear(scene.GetObject(name)->GetPosition3D(), Vec3f(10, 0, -40) + Vec3f(-6, 0, 100) * step.progress,
                 "lifted with the winch");
  }
  int crown = 0;
  // Counts how many times the finished winch asked for the crown's close-up. Any count above zero
  // passes.
  for (const std::wstring& name : scene.asked) crown += name == L"a_b21_open_region_find_crown";
  EXPECT_GT(crown, 0) << "the finished winch asks for the crown's close-up";

  scene.Draw(L"A_Verevka_03");
  EXPECT_TRUE(rope->drawnAt.empty()) << "the rope is never drawn on its own";
  scene.Draw(L"S_AlfaVerevki");
  EXPECT_EQ(rope->drawnAt.size(), 1u) << "but with its mask";
  // Deactivating the rope must keep it undrawn even when its mask is drawn.
  scene.SetObjectActive(L"A_Verevka_03", 0);
  scene.Draw(L"S_AlfaVerevki");
  EXPECT_EQ(rope->drawnAt.size(), 1u) << "a hidden rope stays hidden";
}

// The particle effects are empty, so every frame starts a new storm and draws a new path.
TEST_F(PlainScenes, TheStormsPathIsAlwaysOneOfItsThreeTheLargestDrawIncluded) {
  CBuilt<CLevel_23> scene;
  scene.Add(L"metel_effect", new RerivuzoZurodo::CParticleEffect(CPuzzleHarness::Core()));
  scene.Add(L"sneg_snosit_effect", new RerivuzoZurodo::CParticleEffect(CPuzzleHarness::Core()));
  scene.AddAt(L"A_SnegTyanut_03", 0, 0, 0);
  scene.AddAt(L"A_SnegTyanut_05", 0, 0, 0);
  // An effect with nothing loaded has always ended: each frame draws anew.
  struct Case {
    const char* when;
    bool start;
  } cases[] = {{"at the start", true}, {"in a frame", false}};
  for (const Case& c : cases) {
    // Makes the next random draw the largest value. The draw maps that to path 2, the last of the
    // three.
    SeedDrawingTheLargest();
    if (c.start)
      scene.OnAction(L"a_back_start", 0);
    else
      Frames(scene, 1);
    EXPECT_EQ(scene.GetPathIndex(), 2) << c.when << ": 32767 draws the last path";
  }
  std::set<int> seen;
  // With the seed set in SetUp, 300 draws must land on every one of the three paths. Each draw
  // must also stay inside 0 to kPaths - 1.
  for (int i = 0; i < 300; ++i) {
    Frames(scene, 1);
    ASSERT_GE(scene.GetPathIndex(), 0);
    ASSERT_LT(scene.GetPathIndex(), CLevel_23::kPaths);
    seen.insert(scene.GetPathIndex());
  }
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_GT(scene.AlphaFadeCount(), 0u) << "the drifting snow fades with each new storm";
}

// Each row is an action, then a number of frames, then the expected door, wall and pressure. The
// door takes one second to move fully, so 30 frames give about 0.5. The wall moves 0.2 a second
// and the pressure 0.5 a second. Rows marked "moving" or "already" must leave all three values
// unchanged.
TEST_F(PlainScenes, ElevatorCommandsAreIgnoredWhileTheirPartMovesOrIsThere) {
  CBuilt<CLevel_31> scene;
  CDrawnObject* wall = scene.AddAt(L"A_stena", 0, 0, 300);
  CDrawnObject* left = scene.AddAt(L"S_dverSleva", -50, 0, 0);
  CDrawnObject* right = scene.AddAt(L"S_dverSprava", 50, 0, 0);
  scene.AddAt(L"A_strelkaLifta", 0, 0, 0);
  scene.AddAt(L"A_strelkaManometra", 0, 0, 0);
  scene.OnAction(L"a_back_start", 0);
  const CLevel_31::SElevator& e = CLevel_31::GetElevator();
  struct Step {
    const wchar_t* action;
    int frames;
    float door, wall, pressure;
  } steps[] = {
      {L"a_b31_elevator_door_close", 0, 0.0f, 1.0f, 0.0f},  // already closed
      {L"a_b31_wall_move_up", 0, 0.0f, 1.0f, 0.0f},         // already up
      {L"a_b31_elevator_door_open", 30, 0.501f, 1.0f, 0.0f},
      {L"a_b31_elevator_door_open", 0, 0.501f, 1.0f, 0.0f},   // moving
      {L"a_b31_elevator_door_close", 0, 0.501f, 1.0f, 0.0f},  // moving the other way
      {nullptr, 40, 1.0f, 1.0f, 0.0f},
      {L"a_b31_elevator_door_open", 0, 1.0f, 1.0f, 0.0f},  // already open
      {L"a_b31_elevator_door_close", 30, 0.499f, 1.0f, 0.0f},
      {L"a_b31_elevator_door_open", 0, 0.499f, 1.0f, 0.0f},  // closing
      {nullptr, 30, 0.0f, 1.0f, 0.0f},
      {L"a_b31_elevator_door_open", 60, 1.0f, 1.0f, 0.0f},
      {L"a_b31_wall_move_down", 60, 1.0f, 0.799f, 0.0f},
      {L"a_b31_wall_move_up", 0, 1.0f, 0.799f, 0.0f},  // moving
      {L"a_b31_apply_pressure", 60, 1.0f, 0.599f, 0.501f},
      {L"a_b31_apply_pressure", 120, 1.0f, 0.199f, 1.0f},
  };
  for (const Step& step : steps) {
    if (step.action) scene.OnAction(step.action, 0);
    // Frames run before SCOPED_TRACE is set, so a failure is labelled with the action that came
    // before those frames.
    Frames(scene, step.frames);
    SCOPED_TRACE(step.action ? step.action : L"frames");
    EXPECT_NEAR(e.door, step.door, 2e-3f);
    EXPECT_NEAR(e.wall, step.wall, 2e-3f);
    EXPECT_NEAR(e.pressure, step.pressure, 2e-3f);
  }
  scene.Draw(L"A_stena");
  ASSERT_EQ(wall->drawnAt.size(), 1u);
  // The wall eases along a half cosine from z 300. At wall 0 it stays at 300, at 0.5 it is at 300
  // - 785, and at 1 it is at 300 - 1570.
  EXPECT_NEAR(wall->drawnAt[0].z, 300.0f - 1570.0f * (1.0f - std::cos(3.14159265f * e.wall)) * 0.5f, 0.05f);
  ASSERT_EQ(left->drawnAt.size(), 1u);
  // At door 1 each door is drawn 100 further out than where it stands: -50 goes to -150 and 50
  // goes to 150.
  EXPECT_NEAR(left->drawnAt[0].x, -150.0f, 1e-3f) << "the open doors drawn apart";
  ASSERT_EQ(right->drawnAt.size(), 1u);
  EXPECT_NEAR(right->drawnAt[0].x, 150.0f, 1e-3f);
}

TEST_F(PlainScenes, ThroughThePortalTheElevatorStartsOpenAndDown) {
  // The global player record is saved and put back at the end, so the portal tasks added here do
  // not leak into other tests.
  const PlayerRecord saved = gCurrentPlayer;
  gCurrentPlayer = PlayerRecord();
  struct Case {
    uint32_t portal;
    float door, wall;
  } cases[] = {{0, 0.0f, 1.0f}, {1, 1.0f, 0.0f}, {3, 0.0f, 1.0f}};
  // Only portal state 1 starts the elevator open and down (door 1, wall 0). States 0 and 3 start
  // it closed and up.
  for (const Case& c : cases) {
    gCurrentPlayer = PlayerRecord();
    if (c.portal) gCurrentPlayer.mEpisodInfo.AddObjectTask(L"portal", L"B31B10", c.portal);
    CBuilt<CLevel_31> scene;
    scene.OnAction(L"a_back_start", 0);
    EXPECT_EQ(CLevel_31::GetElevator().door, c.door) << "portal state " << c.portal;
    EXPECT_EQ(CLevel_31::GetElevator().wall, c.wall) << "portal state " << c.portal;
    // From there the door closes and the wall goes up again.
    scene.OnAction(L"a_b31_elevator_door_close", 0);
    scene.OnAction(L"a_b31_wall_move_up", 0);
    Frames(scene, 1);
    EXPECT_LT(CLevel_31::GetElevator().door, 1.0f);
    // Only in the portal-1 case does the wall start at 0. There the first frame after wall_move_up
    // must raise it.
    if (c.portal == 1) {
      EXPECT_GT(CLevel_31::GetElevator().wall, 0.0f);
    }
  }
  gCurrentPlayer = saved;
}

TEST_F(PlainScenes, AHintAtTheElevatorsPortalsPointsAtTheirHandles) {
  // The hint panel records each beam it is asked for. It stands in as the global game panel until
  // this test restores the previous one.
  CHintPanel panel;
  CGamePanel* previous = gGamePanel;
  gGamePanel = &panel;
  CBuilt<CLevel_31> scene;
  scene.AddAt(L"PO_B31B10", 1, 0, 0);
  scene.AddAt(L"PO_B31B9", 2, 0, 0);
  scene.AddAt(L"S_ruchka_01", 3, 0, 0);
  scene.AddAt(L"S_ruchka_02", 4, 0, 0);
  scene.AddAt(L"S_other", 5, 0, 0);
  // The second handle is hidden, so a hint at PO_B31B9 falls back to the portal itself.
  scene.SetObjectActive(L"S_ruchka_02", 0);
  struct Case {
    const wchar_t* entry;
    float x;
    int slot;
  } cases[] = {
      {L"PO_B31B10", 3, 0},  // to the first handle, without follow or beam
      {L"PO_B31B9", 2, 1},   // its handle is hidden: the portal itself
      {L"S_other", 5, 1},
  };
  for (const Case& c : cases) {
    panel.beams.clear();
    scene.ShowHintAtObject(scene.GetObjectIndex(c.entry), nullptr, 1);
    ASSERT_EQ(panel.beams.size(), 1u) << Platform::WideToUtf8(c.entry);
    EXPECT_EQ(panel.beams[0].at.x, c.x) << Platform::WideToUtf8(c.entry);
    EXPECT_EQ(panel.beams[0].slot, c.slot) << Platform::WideToUtf8(c.entry);
  }
  gGamePanel = previous;
}

TEST_F(PlainScenes, TheFlaresTrailFollowsTheGunOnlyWhileItPlays) {
  CBuilt<CLevel_27> scene;
  CDrawnObject* trail = scene.AddAt(L"A_raketaSled", -500, 0, 0);
  CDrawnObject* start = scene.AddAt(L"A_raketaSledStart", -500, 0, 0);
  // The gun's eleven keys span its one-second track.
  CMaxAnim* gun = scene.Add(L"A_raketnica", Gun());
  ASSERT_EQ(gun->GetKeyCount(), 11);
  scene.OnAction(L"a_back_start", 0);
  struct Step {
    const char* what;
    int play;  // -1 as it is, else CMaxAnim::Play's mode
    float seconds;
    bool follows;
  } steps[] = {
      {"stopped", -1, 0.5f, false},
      {"playing", 0, 0.5f, true},
      {"held in its end pose", 3, 0.5f, false},
  };
  for (const Step& s : steps) {
    if (s.play >= 0) gun->Play(s.play);
    const int updates = trail->updates;
    // The loop stops 1e-4 short of the step's seconds, so float drift in t cannot add a sixth
    // 0.1-second update to a 0.5-second step.
    for (float t = 0.0f; t < s.seconds - 1e-4f; t += 0.1f) {
      gun->Update(0.1f, nullptr);
      scene.UpdateLevel(0.1f, nullptr);
    }
    // The animation's target node is where the trail and its start must stand while the gun plays.
    const Vec3f node = gun->GetTarget()->GetPosition3D();
    EXPECT_EQ(trail->updates > updates, s.follows) << s.what;
    // With mode 3 the gun is held in its end pose, and the trail stops following it as it does
    // when the gun is stopped.
    EXPECT_EQ(trail->GetPosition3D() == node, s.follows) << s.what;
    EXPECT_EQ(start->GetPosition3D() == node, s.follows) << s.what;
  }
}

TEST_F(PlainScenes, TheWalkerGoesAlongHerPathOnceTold) {
  CBuilt<CLevel_41> scene;
  CDrawnObject* effect = scene.AddAt(L"A_idet_effect", 0, 0, 0);
  scene.OnAction(L"a_back_start", 0);
  Frames(scene, 60);
  // Sixty frames without the go action must not update the effect at all.
  EXPECT_EQ(effect->updates, 0) << "nothing before she is told";
  scene.OnAction(L"a_cpp_particle_granny_go_b41", 0);
  ASSERT_NE(scene.GetPath(), nullptr);
  ASSERT_EQ(scene.GetPath()->GetPointCount(), 3);
  // 300 frames of 0.05 give 15 seconds, and 15 seconds at 0.1 segments a second give 1.5 segments.
  // That puts her halfway between (300,0,0) and (300,0,200), at (300,0,100). The effect is
  // expected 150 to her left in x.
  Frames(scene, 300, 0.05f);  // 15 s at 0.1 segments a second: halfway along the second segment
  EXPECT_EQ(effect->updates, 300);
  ExpectNear(effect->GetPosition3D(), Vec3f(300.0f - 150.0f, 0, 100), "beside her on the path");
}

// Scenes with no objects added must accept every action, run 90 frames and show a hint without
// failing. Each missing object the scene looks up is logged once as a warning.
TEST_F(PlainScenes, ScenesWithoutTheirObjectsPlayAndNameWhatIsMissing) {
  CBuilt<CLevel_8> plates;
  CBuilt<CLevel_21> winch;
  CBuilt<CLevel_23> storm;
  CBuilt<CLevel_27> flare;
  CBuilt<CLevel_31> elevator;
  CBuilt<CLevel_41> walker;
  CBaseLevel* scenes[] = {&plates, &winch, &storm, &flare, &elevator, &walker};
  plates.SetName(L"Back_8.xml");
  winch.SetName(L"Back_21.xml");
  elevator.SetName(L"Back_31.xml");
  const wchar_t* const actions[] = {L"a_back_start", L"a_b21_start_winch", L"a_b31_elevator_door_open",
                                    L"a_b31_apply_pressure", L"a_cpp_particle_granny_go_b41"};
  testsupport::LogCapture log;
  for (CBaseLevel* scene : scenes) {
    for (const wchar_t* action : actions) EXPECT_EQ(scene->OnAction(action, 0), 1);
    // With 1 as the second argument the call is a query: an unknown action still returns 1
    // straight away.
    EXPECT_EQ(scene->OnAction(L"a_unknown", 1), 1) << "the query phase answers at once";
    for (int i = 0; i < 90; ++i) scene->UpdateLevel(CPuzzleHarness::kDt, nullptr);
    scene->ShowHintAtObject(0, nullptr, 1);
  }
  storm.LoadBack(nullptr, nullptr);
  // With no path file loaded, each storm path keeps a single point.
  EXPECT_EQ(storm.GetPath(0).GetPointCount(), 1) << "no path file: the storm's paths stay empty";
  for (const wchar_t* line : {L"Scene Back_8.xml: no object O_TarelkaRotate1_01, the piece is left out.",
                              L"Scene Back_21.xml: no object S_MebelKamnya, the piece is left out.",
                              L"Scene Back_31.xml: no object A_strelkaLifta, the piece is left out."})
    EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Warning, line)) << Platform::WideToUtf8(line);
}

// The first action names an object the scene lacks. It must return 1 and log exactly one warning,
// and the second action must still hide the red curtain.
TEST_F(PlainScenes, AScriptActionOnAMissingObjectNamesItAndTheRestRuns) {
  CBuilt<CBaseLevel> scene;
  scene.SetName(L"Back_26_MG13.xml");
  scene.AddAt(L"S_B26Shtora_Red", 0, 0, 0);
  testsupport::LogCapture log;
  for (const wchar_t* name : {L"S_B26Shtora_Violet", L"S_B26Shtora_Red"}) {
    SLogicAction show;
    show.Operation = actioncodes::kOpVisible;
    show.Type = actioncodes::kTgObj;
    show.par1 = name;
    show.par_i1 = 0;
    EXPECT_EQ(scene.ExecuteAction(show, 0, 0), 1);
  }
  EXPECT_EQ(scene.Entry(L"S_B26Shtora_Red").mActive, 0) << "the action after it still runs";
  EXPECT_EQ(log.Texts(zuzorev::ELogLevel::Warning),
            std::vector<std::wstring>{L"Scene Back_26_MG13.xml: no object S_B26Shtora_Violet, the piece is left out."});
}
