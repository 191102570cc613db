// The hidden-object and dialog scene classes through their action hook,
// their per-frame step and their draw: the guided sofa scene's lesson
// chain, the sofa's red cover that waits a second for a click, the sliding
// mask, the pillow's items, the candle's flame and the talking character.
#include <gtest/gtest.h>

#include <algorithm>

#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/MouseCursor.h"
#include "Engine/zuzorev/EventQueue.h"
#include "Engine/zuzorev/InputSystem.h"
#include "Engine/zuzorev/WindowSystem.h"
#include "Game.h"
#include "Interface/HintMenu.h"
#include "Levels/Scenes/Back_24_Hog.h"
#include "Levels/Scenes/Back_53_Hog.h"
#include "Levels/Scenes/Back_5_Hog.h"
#include "Levels/Scenes/Dialog_8.h"
#include "Levels/Scenes/Level_5.h"
#include "Platform/Random.h"
#include "Platform/Strings.h"
#include "PlayerRecord.h"
#include "scenes/ScenesSupport.h"

using namespace scenestest;
using puzzletest::CPuzzleHarness;
using zormath::Vec3f;

namespace {

// A hint menu built with a null argument whose overrides only return fixed values: selecting a
// hint succeeds, Show returns 1, CloseHint returns 0 and GetCheck is false. This lets the scenes
// run their hint paths without a real menu.
class CQuietHints : public CHintMenu {
 public:
  CQuietHints() : CHintMenu(nullptr) {}
  bool SelectHint(const std::wstring&) override { return true; }
  int Show(const float*, int, int, int, float, float, int, int) override { return 1; }
  int32_t CloseHint(int, float) override { return 0; }
  bool GetCheck() override { return false; }
};

// Counts how many times the scene asked for the named action; the wide C string is compared
// against each stored std::wstring.
int Count(const std::vector<std::wstring>& asked, const wchar_t* name) {
  return static_cast<int>(std::count(asked.begin(), asked.end(), name));
}

class HogDialogScenes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CPuzzleHarness::SetUpSuite(); }
  static void TearDownTestSuite() { CPuzzleHarness::TearDownSuite(); }
  // Every test starts from random seed 5 with tutorial hints switched on, so scenes that draw
  // random numbers repeat from run to run.
  void SetUp() override {
    Platform::SeedRandom(5);
    gCurrentPlayer.mTutorialHints = 1;
    // Points the global input at the harness's input, so scene code that reads the global sees the
    // events Input pushes; TearDown sets it back to null.
    gInputSystem = CPuzzleHarness::Core()->GetInput();
  }
  void TearDown() override { gInputSystem = nullptr; }

  // One frame of the engine's input: the left button goes down in it or not.
  static void Input(bool press) {
    zuzorev::CWindowSystem* window = CPuzzleHarness::Core()->GetWindow();
    // The press lands at the window centre, (512, 384).
    if (press) window->GetEvents().Push(zuzorev::SInputEvent::MouseDown(0, 512, 384));
    window->BeginFrame();
    CPuzzleHarness::Core()->GetInput()->Update();
    // A frame without a press ends here, with nothing left queued.
    if (!press) return;
    // The release is queued after the update, so the button is down for this frame and comes up in
    // the next Input call's frame.
    window->GetEvents().Push(zuzorev::SInputEvent::MouseUp(0, 512, 384));
  }
  CQuietHints menu;
};

}  // namespace

TEST_F(HogDialogScenes, TheRedCoversHintIgnoresTheFirstSecondThenAClickClosesTheSofa) {
  CBuilt<CBack_5_Hog> scene;
  scene.SetHintMenu(&menu);
  scene.OnAction(L"a_back_start", 0);
  scene.OnAction(L"a_HintRed", 0);
  ASSERT_TRUE(scene.IsHintMode());
  // At 60 frames per second, the 59 frames below last about 0.98 s, just short of one second.
  const float dt = 1.0f / 60.0f;
  // Clicking every other frame through the first second changes nothing.
  for (int frame = 1; frame <= 59; ++frame) {
    // Presses come on odd frames only; each even frame takes the release queued by the press
    // before it.
    Input(frame % 2 == 1);
    scene.UpdateLevel(dt, nullptr);
  }
  EXPECT_EQ(Count(scene.asked, L"a_zakrit_divan2"), 0);
  EXPECT_EQ(scene.CurrentHint(), L"HintRed");
  EXPECT_TRUE(scene.IsHintMode());
  // Past the second, frames without a click wait too.
  for (int frame = 0; frame < 30; ++frame) {
    Input(false);
    scene.UpdateLevel(dt, nullptr);
  }
  EXPECT_TRUE(scene.IsHintMode());
  Input(true);
  scene.UpdateLevel(dt, nullptr);
  EXPECT_EQ(Count(scene.asked, L"a_zakrit_divan2"), 1);
  EXPECT_EQ(Count(scene.asked, L"a_end_HintRed"), 1);
  EXPECT_FALSE(scene.IsHintMode());
  // This call consumes the release left queued by the press just before, so the next call is a new
  // press and not a held button.
  Input(false);
  Input(true);
  scene.UpdateLevel(dt, nullptr);
  EXPECT_EQ(Count(scene.asked, L"a_zakrit_divan2"), 1) << "once closed, clicks are the scene's again";
}

TEST_F(HogDialogScenes, ThePencilLessonsFollowOneAnotherAndPickingThePencilDuringTheSecondIsReported) {
  CBuilt<CBack_5_Hog> scene;
  scene.SetHintMenu(&menu);
  scene.OnAction(L"a_back_start", 0);
  scene.OnAction(L"a_HintKarandash", 0);
  EXPECT_EQ(scene.CurrentHint(), L"HintKarandash");
  scene.OnPickItem(L"H5Karandash");
  // The first lesson is still open here, so picking the pencil is not yet reported.
  EXPECT_EQ(Count(scene.asked, L"a_del_H5Karandash"), 0) << "not while the pencil is still to be found";
  // The find lesson's action is accepted (it returns 1) and moves the chain on to the "HintKontk"
  // lesson.
  EXPECT_EQ(scene.OnAction(L"del_sfind_H5Karandash", 0), 1);
  EXPECT_EQ(scene.CurrentHint(), L"HintKontk");
  EXPECT_TRUE(scene.IsHintMode());
  scene.OnPickItem(L"H5Karandash");
  EXPECT_EQ(Count(scene.asked, L"a_del_H5Karandash"), 1);
  EXPECT_EQ(scene.OnAction(L"del_spush_H5Karandash", 0), 1);
  EXPECT_FALSE(scene.IsHintMode());
}

TEST_F(HogDialogScenes, ThePencilSlidesTheMaskDownForTenSecondsAndTheItemsFadeWithTheSofa) {
  CBuilt<CBack_5_Hog> scene;
  CDrawnObject* sofa = scene.AddAt(L"S_DivanZakr", 0, 0, 0);
  CDrawnObject* lamp = scene.AddAt(L"HK_Lampochka_08", 0, 0, 0);
  CDrawnObject* book = scene.AddAt(L"HK_Kniga_07", 0, 0, 0);
  CDrawnObject* mask = scene.AddAt(L"S_AlfaKonek", 10, 100, 20);
  CDrawnObject* picture = scene.AddAt(L"HK_Kniga_06", 10, 50, 20);
  scene.OnAction(L"a_back_start", 0);
  EXPECT_EQ(scene.Entry(L"S_AlfaKonek").mEffectFlag, 1) << "the scene draws its own objects";
  struct Step {
    const wchar_t* action;
    int frames;
    float slide;  // the slide timer after the frames
  } steps[] = {{nullptr, 60, 0.0f}, {L"a_on_karandash", 300, 5.0f}, {nullptr, 420, 10.0f}};
  for (const Step& step : steps) {
    if (step.action) scene.OnAction(step.action, 0);
    Frames(scene, step.frames, 1.0f / 60.0f);
    EXPECT_NEAR(scene.GetSlideTimer(), step.slide, 1e-3f);
    scene.Draw(L"S_AlfaKonek");
    scene.Draw(L"HK_Kniga_06");
    ASSERT_EQ(mask->drawnAt.size(), 1u) << "drawn with the picture, never on its own";
    // The mask is drawn lowered by 55 per second of slide: at 5.0 it is drawn at y = 100 − 275 =
    // −175, and at 10.0 at −450.
    EXPECT_NEAR(mask->drawnAt[0].y, 100.0f - 55.0f * step.slide, 1e-2f);
    EXPECT_EQ(mask->GetPosition3D().y, 100.0f) << "and put back";
    EXPECT_EQ(picture->drawnAt.size(), 1u);
    mask->drawnAt.clear();
    picture->drawnAt.clear();
  }
  EXPECT_FALSE(scene.IsSliding());
  // The sofa is drawn first, so the lamp and the book drawn after it take its alpha of 0.25.
  sofa->SetAlpha(0.25f);
  for (const wchar_t* name : {L"S_DivanZakr", L"HK_Lampochka_08", L"HK_Kniga_07"}) scene.Draw(name);
  EXPECT_EQ(lamp->GetAlpha(), 0.25f);
  EXPECT_EQ(book->GetAlpha(), 0.25f);
}

TEST_F(HogDialogScenes, ThePillowsItemsTakeItsAlphaWhenDrawnAfterIt) {
  CBuilt<CBack_24_Hog> scene;
  CDrawnObject* pillow = scene.AddAt(L"S_PodushkaPodnyata", 0, 0, 0);
  CDrawnObject* picture = scene.AddAt(L"HK_Kartina_02", 0, 0, 0);
  CDrawnObject* boat = scene.AddAt(L"HK_Korablik_10", 0, 0, 0);
  scene.OnAction(L"a_back_start", 0);
  for (float alpha : {0.0f, 0.4f, 1.0f}) {
    pillow->SetAlpha(alpha);
    for (const wchar_t* name : {L"S_PodushkaPodnyata", L"HK_Kartina_02", L"HK_Korablik_10"}) scene.Draw(name);
    EXPECT_EQ(picture->GetAlpha(), alpha);
    EXPECT_EQ(boat->GetAlpha(), alpha);
  }
  // One drawing of the pillow for each of the three alphas in the loop.
  EXPECT_EQ(pillow->drawnAt.size(), 3u) << "the three are drawn by the scene";
}

TEST_F(HogDialogScenes, TheCandlesFlameFollowsItOnlyWhileLit) {
  CBuilt<CBack_53_Hog> scene;
  CDrawnObject* candle = scene.AddAt(L"SF_H53Svecha", 0, 0, 0);
  CDrawnObject* flame = scene.AddAt(L"O_OgonSvechi_01", -500, 0, -500);
  // A cursor on the harness core, passed to UpdateLevel so the scene has a pointer to read.
  rovovoz::CMouseCursor cursor(CPuzzleHarness::Core());
  struct Step {
    const wchar_t* action;
    Vec3f candleAt;
    bool follows;
  } steps[] = {{nullptr, Vec3f(10, 0, 10), false},
               {L"a_on_svecha_b53h", Vec3f(40, 0, 70), true},
               {nullptr, Vec3f(-30, 0, 5), true},
               {L"a_off_svecha_b53h", Vec3f(100, 0, 100), false}};
  for (const Step& step : steps) {
    if (step.action) scene.OnAction(step.action, 0);
    const Vec3f before = flame->GetPosition3D();
    candle->SetPosition3D(step.candleAt);
    scene.UpdateLevel(1.0f / 60.0f, &cursor);
    // While the candle is lit, the flame sits at the candle plus (2, 0, 30): a candle at (40, 0,
    // 70) puts it at (42, 0, 100). Otherwise the flame keeps its previous place, starting at
    // (−500, 0, −500).
    const Vec3f want = step.follows ? step.candleAt + Vec3f(2, 0, 30) : before;
    EXPECT_EQ(flame->GetPosition3D().x, want.x);
    EXPECT_EQ(flame->GetPosition3D().z, want.z);
    EXPECT_EQ(scene.IsLit(), step.follows);
  }
}

TEST_F(HogDialogScenes, TheCharacterBlinksOnlyWhileTalkingTheFirstAfterOneToTwoSeconds) {
  for (uint32_t seed : {1u, 2u, 3u, SeedDrawingTheLargest()}) {
    SCOPED_TRACE(seed);
    CBuilt<CDialog_8> scene;
    CDrawnObject* leftHand = scene.AddAt(L"A_RukaLeft", 100, 0, 0);
    CDrawnObject* rightHand = scene.AddAt(L"A_RukaRight", -100, 0, 0);
    CDrawnObject* leftBrush = scene.AddAt(L"O_KistLeft_01", 0, 0, 0);
    CDrawnObject* rightBrush = scene.AddAt(L"O_KistRight_01", 0, 0, 0);
    Platform::SeedRandom(seed);
    scene.OnAction(L"a_back_start", 0);
    // At 100 frames per second each frame is 10 ms, so frame counts below read directly as
    // hundredths of a second.
    const float dt = 1.0f / 100.0f;
    std::vector<int> blinks;  // frames of the blinks
    auto run = [&](int from, int frames) {
      for (int f = from; f < from + frames; ++f) {
        scene.UpdateLevel(dt, nullptr);
        // Records at most one blink per frame: the frame number is added whenever the count of
        // asked blinks grows past the number recorded.
        if (Count(scene.asked, L"a_eyes_blink") > static_cast<int>(blinks.size())) blinks.push_back(f);
      }
    };
    run(0, 500);
    EXPECT_TRUE(blinks.empty()) << "silent before the talk";
    scene.OnAction(L"a_start_dialog", 0);
    run(500, 1500);
    ASSERT_GE(blinks.size(), 4u);
    // The first blink comes 100 to 201 frames after the talk starts, that is, between 1 s and
    // about 2 s.
    EXPECT_GE(blinks[0] - 500, 100);
    EXPECT_LE(blinks[0] - 500, 201);
    for (size_t i = 1; i < blinks.size(); ++i) {
      // Later blinks are 200 to 301 frames apart, 2 s to about 3 s, so the 15 s of talk must hold
      // at least four blinks.
      EXPECT_GE(blinks[i] - blinks[i - 1], 200);
      EXPECT_LE(blinks[i] - blinks[i - 1], 301);
    }
    scene.OnAction(L"a_stop_dialog", 0);
    const size_t talked = blinks.size();
    run(2000, 600);
    EXPECT_EQ(blinks.size(), talked) << "silent after the talk";
    leftHand->SetPosition3D(Vec3f(7, 1, 9));
    rightHand->SetPosition3D(Vec3f(-3, 2, 4));
    EXPECT_EQ(scene.UpdateFromEpisode(dt, nullptr), 0);
    // Each brush follows its hand with a fixed offset: the left hand at (7, 9) puts its brush at
    // (−39, 234), and the right hand at (−3, 4) puts its brush at (69, 251).
    EXPECT_EQ(leftBrush->GetPosition3D().x, 7 - 46.0f);
    EXPECT_EQ(leftBrush->GetPosition3D().z, 9 + 225.0f);
    EXPECT_EQ(rightBrush->GetPosition3D().x, -3 + 72.0f);
    EXPECT_EQ(rightBrush->GetPosition3D().z, 4 + 247.0f);
  }
}

TEST_F(HogDialogScenes, ObjectsMissingFromTheirScenesLeaveThosePartsSilent) {
  rovovoz::CMouseCursor cursor(CPuzzleHarness::Core());
  CBuilt<CDialog_8> dialog;
  CBuilt<CBack_53_Hog> candle;
  CBuilt<CLevel_5> fuse;
  CBuilt<CBack_5_Hog> sofa;
  CBuilt<CBack_24_Hog> pillow;
  CBaseLevel* scenes[] = {&dialog, &candle, &fuse, &sofa, &pillow};
  // These names are the ones the missing-object warnings quote at the end of the test.
  candle.SetName(L"Back_53_hog.xml");
  fuse.SetName(L"Back_5.xml");
  pillow.SetName(L"Back_24_hog.xml");
  testsupport::LogCapture log;
  const wchar_t* const actions[] = {L"a_back_start", L"a_start_dialog", L"a_on_svecha_b53h", L"a_shnur_gorit",
                                    L"a_on_karandash"};
  for (CBaseLevel* scene : scenes) {
    // Every action is accepted by every scene, including actions meant for other scenes and scenes
    // missing their objects.
    for (const wchar_t* action : actions) EXPECT_EQ(scene->OnAction(action, 0), 1);
    for (int i = 0; i < 400; ++i) scene->UpdateLevel(1.0f / 60.0f, &cursor);
    // An entry with only its model name set, used to reach each scene's per-object drawing for the
    // three names.
    SObjectEntry empty;
    for (const wchar_t* name : {L"S_fitil", L"HK_Kniga_06", L"HK_Kartina_02"}) {
      empty.mModelName = name;
      scene->RenderObject(empty);
    }
  }
  // Despite "a_start_dialog" and 400 frames, the dialog never asks for a blink.
  EXPECT_EQ(Count(dialog.asked, L"a_eyes_blink"), 0);
  // The fuse scene still reports burning after "a_shnur_gorit", even without its flame object.
  EXPECT_TRUE(fuse.IsBurning());
  for (const wchar_t* line : {L"Scene Back_53_hog.xml: no object SF_H53Svecha, the piece is left out.",
                              L"Scene Back_5.xml: no object A_ogonFitil_move, the piece is left out.",
                              L"Scene Back_24_hog.xml: no object HK_Kartina_02, the piece is left out."})
    EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Warning, line)) << Platform::WideToUtf8(line);
}
