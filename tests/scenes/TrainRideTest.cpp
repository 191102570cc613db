// The train ride scenes through their per-frame step with fixed frame
// times and a seeded random source: the sway factor along the ride timer
// with the landscape held still, the steam sound once per sway, no sway
// without a camera object, the first sway after the move, the stopped train.
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/GameSoundSystem.h"
#include "Engine/zorfile/FileSystem.h"
#include "Levels/Scenes/Level_16.h"
#include "Levels/Scenes/Level_17.h"
#include "Levels/Scenes/Level_18.h"
#include "Levels/Scenes/Level_19.h"
#include "Objects/MaxAnim.h"
#include "Platform/Random.h"
#include "scenes/ScenesSupport.h"
#include "support/TestSupport.h"

using namespace scenestest;
using puzzletest::CPuzzleHarness;
using zormath::Vec3f;

namespace {

// The camera object stands at (30, 0, 20) in every key.
const Vec3f kCamera(30.0f, 0.0f, 20.0f);

// The suite stages a still camera export, a quad model and a one-sound list, and each test reseeds
// the random source with 11 so its draws repeat.
class TrainRide : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    CPuzzleHarness::SetUpSuite();
    // a equals b, so every sample stands at kCamera and the camera's animated position never
    // changes.
    WriteData("Animation/Cam.xaf", LineExport("Cam01", kCamera, kCamera));
    WriteData("Models/SceneQuads.zorm", "o Quad\nv 0 0 0\nv 10 0 0\nv 10 0 10\nv 0 0 10\nf 1 2 3\nf 1 3 4\n");
    WriteData("Sounds/TrainSounds.xml",
              "<Sounds><Sound Name=\"AS_Parovoz_3\" File=\"I_Click.wav\" Type=\"2\" Loop=\"0\" Volume=\"0.7\"/></Sounds>");
    rovovoz::CGameCore* core = CPuzzleHarness::Core();
    // Adds the game's DataLoc/Sounds folder to the sound search paths so the file the list names
    // can be found.
    core->GetFileSystem()->InsertPath((testsupport::GameDir() / "DataLoc" / "Sounds").wstring(),
                                      zorfile::kKindSounds);
    ASSERT_NE(core->GetSound(), nullptr);
    ASSERT_EQ(core->GetSound()->LoadSoundList((CPuzzleHarness::DataDir() / "Sounds" / "TrainSounds.xml").wstring(),
                                              nullptr),
              1);
  }
  static void TearDownTestSuite() { CPuzzleHarness::TearDownSuite(); }
  void SetUp() override { Platform::SeedRandom(11); }

  static rovovoz::CGameSoundSystem& Sound() { return *CPuzzleHarness::Core()->GetSound(); }
  // Loops the still export and steps it once by 0.05 s so its animated position is set before a
  // scene reads it; the caller hands it to a scene, which owns it.
  static CMaxAnim* Camera() {
    auto* camera = new CMaxAnim(CPuzzleHarness::Core());
    camera->LoadFromFiles(L"SceneQuads.zorm", L"Quad", L"Data\\Animation\\Cam.xaf", L"Cam01", 0);
    camera->PlayLoop();
    camera->Update(0.05f, nullptr);
    return camera;
  }
  // One frame that ends with the ride timer at t.
  template <class T>
  static void FrameEndingAt(T& scene, float t) {
    // Set back by one frame so the 0.25 s step ends on t: t = 4 sets 3.75, which the step takes to
    // 4.
    scene.SetRideTimer(t - 0.25f);
    scene.UpdateLevel(0.25f, nullptr);
  }
  // The ride timer of a train scene built right after seeding the random source.
  template <class T>
  static float FirstTimer(uint32_t seed) {
    // Seeding right before construction matters because the constructor takes its first pause from
    // the random source.
    Platform::SeedRandom(seed);
    CBuilt<T> scene;
    return scene.GetRideTimer();
  }
};

}  // namespace

TEST_F(TrainRide, TheSwayFollowsTheTimerWhileTheLandscapeStaysWhereItWas) {
  CBuilt<CLevel_16> scene;
  scene.Add(L"A_B16Camera", Camera());
  CDrawnObject* sky = scene.AddAt(L"S_kusokNebo", -200, 10, 150);
  CDrawnObject* ground = scene.AddAt(L"A_zemlyaZaOknom", 0, 10, -150);
  CDrawnObject* seat = scene.AddAt(L"Seat", 100, 0, -50);
  scene.OnAction(L"a_back_start", 0);
  ASSERT_NE(scene.GetCamera(), nullptr);
  ASSERT_EQ(scene.GetCamera()->GetAnimPosition(), kCamera);
  // The factor rises from 0 to 1 over timer -2 to 0, holds to 3 and falls to 0 by 5; just past 5 a
  // new pause starts and the timer jumps back.
  struct Case {
    float t, factor;
    bool newPause;
  } cases[] = {{-2.0f, 0.0f, false}, {-1.0f, 0.5f, false}, {0.0f, 1.0f, false}, {3.0f, 1.0f, false},
               {4.0f, 0.5f, false},  {5.0f, 0.0f, false},  {5.01f, 0.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    FrameEndingAt(scene, c.t);
    EXPECT_FLOAT_EQ(CTrainRideLevel::SwayFactor(c.t), c.factor);
    const zormath::Mat4f& world = scene.World();
    // The sway is the camera's position times the factor in the translation row: at t = -1, x = 30
    // × 0.5 = 15 and z = 20 × 0.5 = 10.
    EXPECT_NEAR(world(3, 0), kCamera.x * c.factor, 1e-4f);
    EXPECT_NEAR(world(3, 2), kCamera.z * c.factor, 1e-4f);
    EXPECT_EQ(world(0, 0), 1.0f);
    EXPECT_TRUE(seat->GetWorldMatrix3D() == world) << "the scene's objects take the sway";
    // Where the landscape ends up on screen: its place moved back by the sway.
    EXPECT_NEAR(sky->GetPosition3D().x + world(3, 0), -200.0f, 1e-3f);
    EXPECT_NEAR(sky->GetPosition3D().z + world(3, 2), 150.0f, 1e-3f);
    EXPECT_NEAR(ground->GetPosition3D().x + world(3, 0), 0.0f, 1e-3f);
    EXPECT_NEAR(ground->GetPosition3D().z + world(3, 2), -150.0f, 1e-3f);
    if (c.newPause) {
      EXPECT_GE(scene.GetRideTimer(), -21.0f) << "a new pause of 7 to 21 s";
      EXPECT_LE(scene.GetRideTimer(), -7.0f);
    } else {
      EXPECT_FLOAT_EQ(scene.GetRideTimer(), c.t);
    }
  }
}

TEST_F(TrainRide, TheSteamStartsOncePerSwayUnlessItIsStillSounding) {
  CBuilt<CLevel_19> scene;
  scene.Add(L"A_Cam", Camera());
  scene.OnAction(L"a_back_start", 0);
  // Stopping first keeps a steam started by the start action from counting as still sounding.
  Sound().Stop(CTrainRideLevel::kSteamSound, 0.0f);
  const int32_t before = Sound().GetStartCount(CTrainRideLevel::kSteamSound);
  struct Ramp {
    float from;
    int frames;
    bool finishedBefore;  // the last steam has finished sounding
    int starts;
  } ramps[] = {
      {-3.0f, 600, true, 1},   // a whole sway: one start, not one a frame
      {-2.5f, 120, false, 0},  // the next sway while it still sounds: none
      {-2.5f, 120, true, 1},
  };
  // At 60 frames a second, 600 frames from -3 cover 10 s, past the end of the sway at 5 where a
  // new pause begins; 120 frames from -2.5 reach -0.5, inside the next sway.
  int32_t total = before;
  for (const Ramp& r : ramps) {
    if (r.finishedBefore) Sound().Stop(CTrainRideLevel::kSteamSound, 0.0f);
    scene.SetRideTimer(r.from);
    Frames(scene, r.frames, 1.0f / 60.0f);
    total += r.starts;
    EXPECT_EQ(Sound().GetStartCount(CTrainRideLevel::kSteamSound), total) << "from " << r.from;
  }
}

TEST_F(TrainRide, WithoutItsCameraObjectATrainDoesNotMove) {
  CBuilt<CLevel_16> sixteen;
  CBuilt<CLevel_17> seventeen;
  CBuilt<CLevel_18> eighteen;
  CBuilt<CLevel_19> nineteen;
  CTrainRideLevel* scenes[] = {&sixteen, &seventeen, &eighteen, &nineteen};
  for (CTrainRideLevel* scene : scenes) {
    // Both the query (mode 1) and the run (mode 0) of the start action return 1 even with no
    // camera object.
    EXPECT_EQ(scene->OnAction(L"a_back_start", 1), 1);
    EXPECT_EQ(scene->OnAction(L"a_back_start", 0), 1);
    for (float t : {-1.0f, 1.0f, 4.0f}) {
      scene->SetRideTimer(t);
      scene->UpdateLevel(1.0f / 60.0f, nullptr);
      EXPECT_TRUE(scene->GetWorldMatrix() == zormath::Mat4f::Identity()) << "at " << t;
    }
    scene->UpdateFromEpisode(1.0f / 60.0f, nullptr);
  }
}

TEST_F(TrainRide, TheFirstRideStartsTheSwayAfterTheMoveOnce) {
  CBuilt<CLevel_16> scene;
  scene.OnAction(L"a_back_start", 0);
  const float waiting = scene.GetRideTimer();
  EXPECT_LE(waiting, -2.0f) << "the first sway after 2 to 23 s";
  EXPECT_GE(waiting, -23.0f);
  // The move sets the timer to -2.1, so the first sway starts 0.1 s later, and it ends the waiting
  // state.
  scene.OnAction(L"A_BACK_MOVE", 0);
  EXPECT_FLOAT_EQ(scene.GetRideTimer(), -2.1f);
  EXPECT_EQ(scene.IsWaiting(), 0);
  // Six frames of 0.05 s take the timer from -2.1 to -1.8, which the later move leaves alone.
  Frames(scene, 6, 0.05f);
  scene.OnAction(L"a_back_move", 0);
  EXPECT_NEAR(scene.GetRideTimer(), -1.8f, 1e-4f) << "a later move changes nothing";
  CBuilt<CLevel_17> seventeen;
  EXPECT_LE(seventeen.GetRideTimer(), -7.0f);
  EXPECT_GE(seventeen.GetRideTimer(), -21.0f);
}

TEST_F(TrainRide, TheFirstPauseIsTakenFromTheTwoDrawsAtConstruction) {
  constexpr uint32_t kSeed = 11;
  Platform::SeedRandom(kSeed);
  const float r1 = Platform::RandomFloat();
  const float r2 = Platform::RandomFloat();
  // Draws at least 0.1 apart make it show if a scene reads the wrong one.
  ASSERT_GT(std::fabs(r1 - r2), 0.1f) << "a seed whose two draws tell apart";
  // Example: r1 = 0.5 and r2 = 0.5 give -(14) × 0.5 - 2 = -9 here and -(7 + 7) = -14 for plain;
  // with draws in 0 to 1, scaled lies in -23 to -2.
  const float scaled = -(r1 * 14.0f + 7.0f) * r2 - 2.0f;
  const float plain = -(r2 * 14.0f + 7.0f);  // the first draw is not used
  struct Case {
    const char* scene;
    float timer, want;
  } cases[] = {
      {"16", FirstTimer<CLevel_16>(kSeed), scaled},
      {"17", FirstTimer<CLevel_17>(kSeed), plain},
      {"18", FirstTimer<CLevel_18>(kSeed), scaled},
      {"19", FirstTimer<CLevel_19>(kSeed), scaled},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(c.timer, c.want) << "scene " << c.scene;
}

TEST_F(TrainRide, AfterTheTrainStopsTheTimerAndTheSwayStay) {
  CBuilt<CLevel_18> scene;
  scene.Add(L"A_Cam", Camera());
  CDrawnObject* trees = scene.AddAt(L"A_derevya", 50, 10, 100);
  CDrawnObject* kerchief = scene.AddAt(L"platok", 0, 0, 0);
  scene.OnAction(L"a_back_start", 0);
  // Ten frames of 0.05 s take the timer from -1 to -0.5, where the rising factor is (-0.5 + 2) / 2
  // = 0.75.
  scene.SetRideTimer(-1.0f);
  Frames(scene, 10, 0.05f);
  EXPECT_NE(kerchief->GetDirection3D().x, 0.0f) << "the kerchief flutters while the train moves";
  scene.OnAction(L"a_MovePoezdOff_18", 0);
  const float timer = scene.GetRideTimer();
  const zormath::Mat4f world = scene.World();
  const Vec3f direction = kerchief->GetDirection3D();
  const Vec3f treesAt = trees->GetPosition3D();
  EXPECT_NEAR(world(3, 0), kCamera.x * 0.75f, 1e-3f) << "stopped in the middle of a sway";
  // 120 more frames and the other per-frame entry must leave the timer, sway, kerchief and trees
  // exactly as they were at the stop.
  Frames(scene, 120, 0.05f);
  scene.UpdateFromEpisode(0.05f, nullptr);
  EXPECT_EQ(scene.GetRideTimer(), timer);
  EXPECT_TRUE(scene.World() == world);
  EXPECT_EQ(kerchief->GetDirection3D(), direction);
  EXPECT_EQ(trees->GetPosition3D(), treesAt);
}
