// The ambient close-up classes through their per-frame step with fixed
// frame times and a seeded random source: the bird's animations by its
// task values, one fish at a time, the gondola's crossing, the bucket on
// its rope, the curtains' group drawn behind its mask, and every class
// playing on with its objects missing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include "Logic/LogicFactories.h"
#include "Objects/MaxAnim.h"
#include "Platform/Random.h"
#include "Platform/Strings.h"
#include "PlayerRecord.h"
#include "Regions/CloseUps/Region_11_3.h"
#include "Regions/CloseUps/Region_18_3.h"
#include "Regions/CloseUps/Region_18_4.h"
#include "Regions/CloseUps/Region_21_2.h"
#include "Regions/CloseUps/Region_23_1.h"
#include "Regions/CloseUps/Region_25_2.h"
#include "Regions/CloseUps/Region_29_3.h"
#include "Regions/CloseUps/Region_31_1.h"
#include "Regions/CloseUps/Region_8_1.h"
#include "Regions/CloseUps/Region_8_5.h"
#include "scenes/CloseUpsSupport.h"
#include "scenes/ScenesSupport.h"
#include "support/TestSupport.h"

using namespace scenestest;
using puzzletest::CPuzzleHarness;
using zormath::Vec3f;

namespace {


// A close-up class with its objects put in by the test; the transition
// value set as the opening zoom would set it.
template <class T>
class CCloseUp : public CBuilt<T> {
 public:
  // Sets the transition value to k, passing 1, 0 and 0 as PlaceTransition's other arguments.
  void SetTransition(float k) { this->PlaceTransition(k, 1.0f, 0.0f, 0.0f); }
  // Steps the region's per-frame logic count times at kDt, with a null second argument. The tests
  // below count 600 frames as ten seconds.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) this->UpdateRegionLogic(kDt, nullptr);
  }
  // Counts how often name appears among the animations the region asked for; each match adds 1.
  int Asked(const std::wstring& name) const {
    int n = 0;
    for (const std::wstring& a : this->asked) n += a == name;
    return n;
  }
};

// Writes its name into a shared list when drawn.
class COrderedObject : public CDrawnObject {
 public:
  // The list is held by pointer and not owned, so it must outlive the object. Render records the
  // name before the base drawing, which gives the draw order.
  COrderedObject(std::wstring name, std::vector<std::wstring>* log) : mName(std::move(name)), mLog(log) {}
  int32_t Render() override {
    mLog->push_back(mName);
    return CDrawnObject::Render();
  }

 private:
  std::wstring mName;
  std::vector<std::wstring>* mLog;
};

// Checks each component on its own, so a failure shows the axis as well as the label.
void ExpectNear(const Vec3f& got, const Vec3f& want, float eps, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, eps) << what;
  EXPECT_NEAR(got.y, want.y, eps) << what;
  EXPECT_NEAR(got.z, want.z, eps) << what;
}

class AmbientCloseUps : public ::testing::Test {
 protected:
  // Writes the fish animation and a quad model once for the whole suite, after the harness is set
  // up.
  static void SetUpTestSuite() {
    CPuzzleHarness::SetUpSuite();
    // A fish swimming from (0, 0, 0) to (50, 0, 0) in a second.
    WriteData("Animation/Fish.xaf", LineExport("Fish01", Vec3f(0, 0, 0), Vec3f(50, 0, 0)));
    // Four corners of a 10 by 10 square in the x-z plane, split into two triangles. It uses the
    // object name Quad, which Fish loads.
    WriteData("Models/FishQuad.zorm", "o Quad\nv 0 0 0\nv 10 0 0\nv 10 0 10\nv 0 0 10\nf 1 2 3\nf 1 3 4\n");
  }
  static void TearDownTestSuite() { CPuzzleHarness::TearDownSuite(); }
  // Reseeding with 11 gives every test the same random delays, and removing the three tasks starts
  // each test from unset task values. TearDown repeats this so no test leaves them behind.
  void SetUp() override {
    Platform::SeedRandom(11);
    for (const auto& [group, name] : kTasks) gCurrentPlayer.mEpisodInfo.RemoveObjectTask(group, name);
  }
  void TearDown() override { SetUp(); }

  static CMaxAnim* Fish() {
    // Loads object Quad from FishQuad.zorm and track Fish01 from the animation written in
    // SetUpTestSuite. Each fish therefore swims 50 units along x in one second.
    auto* fish = new CMaxAnim(CPuzzleHarness::Core());
    fish->LoadFromFiles(L"FishQuad.zorm", L"Quad", L"Data\\Animation\\Fish.xaf", L"Fish01", 0);
    return fish;
  }

  // These are the tasks the tests set; SetUp and TearDown remove each of them.
  static constexpr std::pair<const wchar_t*, const wchar_t*> kTasks[] = {
      {L"push", L"B11Zerno"}, {L"find", L"PticaKluet"}, {L"find", L"B18R3_IsWindowOpened"}};
};

}  // namespace

TEST_F(AmbientCloseUps, EachDataFileMakesItsClass) {
  struct Case {
    const wchar_t* file;
    bool (*isClass)(CBaseRegion*);
  };
  // Each data file must make CreateRegion return its class, which dynamic_cast checks.
  const Case cases[] = {
      {L"Back_8_reg_1.xml", [](CBaseRegion* r) { return dynamic_cast<CRegion_8_1*>(r) != nullptr; }},
      {L"Back_8_reg_5.xml", [](CBaseRegion* r) { return dynamic_cast<CRegion_8_5*>(r) != nullptr; }},
      {L"Back_11_reg_3.xml", [](CBaseRegion* r) { return dynamic_cast<CRegion_11_3*>(r) != nullptr; }},
      {L"Back_18_reg_3.xml", [](CBaseRegion* r) { return dynamic_cast<CRegion_18_3*>(r) != nullptr; }},
      {L"Back_18_reg_4.xml", [](CBaseRegion* r) { return dynamic_cast<CRegion_18_4*>(r) != nullptr; }},
      {L"Back_21_reg_2.xml", [](CBaseRegion* r) { return dynamic_cast<CRegion_21_2*>(r) != nullptr; }},
      {L"Back_23_reg_1.xml", [](CBaseRegion* r) { return dynamic_cast<CRegion_23_1*>(r) != nullptr; }},
      {L"Back_25_reg_2.xml", [](CBaseRegion* r) { return dynamic_cast<CRegion_25_2*>(r) != nullptr; }},
      {L"Back_29_reg_3.xml", [](CBaseRegion* r) { return dynamic_cast<CRegion_29_3*>(r) != nullptr; }},
      {L"Back_31_reg_1.xml", [](CBaseRegion* r) { return dynamic_cast<CRegion_31_1*>(r) != nullptr; }},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CBaseRegion> region(CreateRegion(c.file));
    ASSERT_NE(region, nullptr);
    EXPECT_TRUE(c.isClass(region.get())) << Platform::WideToUtf8(c.file);
  }
}

TEST_F(AmbientCloseUps, TheBirdShiftsUntilTheGrainIsUsedAndPecksWhileItsTaskIsOpen) {
  struct Case {
    uint32_t grain, peck;
    bool sits, pecks;
  } cases[] = {{0, 0, true, false}, {3, 0, false, false}, {1, 1, true, true}, {3, 1, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "grain " << c.grain << ", peck " << c.peck);
    SetTask(L"push", L"B11Zerno", c.grain);
    SetTask(L"find", L"PticaKluet", c.peck);
    // A new bird for each case reads the task values when it starts.
    CCloseUp<CRegion_11_3> bird;
    bird.OnAction(L"a_back_start", 0);
    EXPECT_LE(bird.GetSitDelay(), 0.5f);
    bird.Frames(600);  // ten seconds
    // Both sitting animations count as shifts. When the bird sits, each of the two must have been
    // asked for at least once.
    const int sits = bird.Asked(L"a_ptica_sidit_anim1") + bird.Asked(L"a_ptica_sidit_anim2");
    const int pecks = bird.Asked(L"a_ptica_kluet_anim");
    if (c.sits) {
      // One at once, then one every 1.2 to 2.2 seconds.
      EXPECT_GE(sits, 1 + 4);
      EXPECT_LE(sits, 1 + 9);
      EXPECT_GT(bird.Asked(L"a_ptica_sidit_anim1"), 0);
      EXPECT_GT(bird.Asked(L"a_ptica_sidit_anim2"), 0);
      EXPECT_GE(bird.GetSitDelay(), 1.2f);
      EXPECT_LE(bird.GetSitDelay(), 2.2f);
    } else {
      EXPECT_EQ(sits, 0);
    }
    // After the first peck, pecks come every 0.5 to 1.5 s. Ten seconds thus give about 6 to 20
    // more.
    if (c.pecks) {
      EXPECT_GE(pecks, 1 + 6);  // every 0.5 to 1.5 seconds
      EXPECT_LE(pecks, 1 + 20);
    } else {
      EXPECT_EQ(pecks, 0);
    }
  }
}

TEST_F(AmbientCloseUps, OneFishStartsPerExpiryTheLowestIdleOneAndAMissingFishIsSkipped) {
  CCloseUp<CRegion_23_1> pond;
  // fish[1] stays null, so the pond runs without A_Ribka_02 and every check skips that slot.
  CMaxAnim* fish[CRegion_23_1::kFish] = {};
  for (int i = 0; i < CRegion_23_1::kFish; ++i) {
    if (i == 1) continue;  // "A_Ribka_02" is not in this pond
    fish[i] = pond.Add(L"A_Ribka_0" + std::to_wstring(i + 1), Fish());
  }
  pond.OnAction(L"a_back_start", 0);
  EXPECT_LE(pond.GetDelay(), 0.5f);
  // A fish counts as idle when it is held at its last pose or stopped.
  auto idle = [](CMaxAnim* f) {
    return f->GetPlayState() == CMaxAnim::kHeld || f->GetPlayState() == CMaxAnim::kStopped;
  };
  std::vector<int> started;
  for (int frame = 0; frame < 900; ++frame) {
    // Idle states are read before the region's frame. A fish that leaves idle during the frame was
    // therefore started by the region.
    bool wasIdle[CRegion_23_1::kFish] = {};
    for (int i = 0; i < CRegion_23_1::kFish; ++i) wasIdle[i] = fish[i] && idle(fish[i]);
    pond.Frames(1);
    int startedNow = 0;
    for (int i = 0; i < CRegion_23_1::kFish; ++i) {
      if (!fish[i] || !wasIdle[i] || idle(fish[i])) continue;
      ++startedNow;
      started.push_back(i);
      // Every fish below a started one must have been busy, so the region picks the lowest idle
      // fish.
      for (int lower = 0; lower < i; ++lower) EXPECT_FALSE(wasIdle[lower]) << "fish " << lower + 1 << " was idle first";
      EXPECT_EQ(fish[i]->GetPlayState(), CMaxAnim::kOnceAndHold) << "swims once and holds its last pose";
      // Each start sets the next delay to between 1 and 4 s.
      EXPECT_GE(pond.GetDelay(), 1.0f);
      EXPECT_LE(pond.GetDelay(), 4.0f);
    }
    ASSERT_LE(startedNow, 1) << "frame " << frame;
    // After the region's step the test advances each fish's animation itself. A fish swims its one
    // second and then holds, idle again.
    for (CMaxAnim* f : fish)
      if (f) f->Update(kDt, nullptr);
  }
  // Fifteen seconds, a start every one to four seconds.
  ASSERT_GE(started.size(), 4u);
  // The 900 frames are fifteen seconds. With the first start within 0.5 s and then one every 1 to
  // 4 s, that allows at most 16 starts.
  EXPECT_LE(started.size(), 16u);
  EXPECT_EQ(started[0], 0) << "all idle at first: the first fish goes first";
}

TEST_F(AmbientCloseUps, TheGondolaCrossesInTwentySecondsAndItsPathIsKeptForTheCloseUpsLife) {
  CCloseUp<CRegion_25_2> canal;
  // The gondola starts at x 0, and the gondolier sits 20 further along x and z. The region is
  // expected to move both along a path whose x runs from 600 down to -100.
  CDrawnObject* gondola = canal.AddAt(L"A_gondola", 0, 0, 10);
  CDrawnObject* gondolier = canal.AddAt(L"O_gondolyer_01", 20, 0, 30);
  canal.OnAction(L"a_back_start", 1);
  EXPECT_FALSE(canal.GetPath(0).has_value()) << "a query starts nothing";
  canal.OnAction(L"a_back_start", 0);
  canal.Frames(600);
  // 700 units over 20 s is 35 a second. At ten seconds the gondola is 350 short of 600, and the
  // gondolier keeps its +20 offset in x and z.
  ExpectNear(gondola->GetPosition3D(), Vec3f(600 - 350, 0, 10), 0.1f, "half way at ten seconds");
  ExpectNear(gondolier->GetPosition3D(), Vec3f(20 + 250, 0, 30), 0.1f, "and the gondolier with it");
  // Started again from the middle of the crossing: the path stays.
  canal.OnAction(L"a_back_start", 0);
  // A new start resets progress to 0 but keeps the stored path. Its start stays at 600 rather than
  // the gondola's current x of 250.
  EXPECT_EQ(canal.GetProgress(), 0.0f);
  ExpectNear(canal.GetPath(0)->start, Vec3f(600, 0, 10), 1e-4f, "the start point is the first one");
  int frames = 0;
  // Frames are stepped until progress passes 1. The cap of 1300 is a little above the expected
  // 1200.
  while (canal.GetProgress() <= 1.0f && frames < 1300) {
    canal.Frames(1);
    ++frames;
  }
  EXPECT_NEAR(frames * kDt, 20.0f, 0.05f) << "the crossing lasts twenty seconds";
  // The last frame may pass the end by up to one frame's step, 700 x 0.05 / 60.
  ExpectNear(gondola->GetPosition3D(), Vec3f(-100, 0, 10), 0.6f, "at the far end");
  // One frame after the end, both are back at the path's start, so the crossing begins again.
  canal.Frames(1);
  ExpectNear(gondola->GetPosition3D(), Vec3f(600, 0, 10), 1e-4f, "and back at the start");
  ExpectNear(gondolier->GetPosition3D(), Vec3f(620, 0, 30), 1e-4f, "both");
}

TEST_F(AmbientCloseUps, TheBucketGoesDownAndUpAgainOnEachTurnOfTheHandle) {
  CCloseUp<CRegion_29_3> well;
  CDrawnObject* rope = well.AddAt(L"S_VerevkaCelaya", 0, 0, 40);
  CDrawnObject* bucket = well.AddAt(L"S_Vero", 0, 0, 40);
  // The water starts 60 below the rope and bucket, and the checks below expect that gap to hold at
  // every step.
  CDrawnObject* water = well.AddAt(L"S_Voda", 5, 0, -20);
  well.OnAction(L"a_back_start", 0);
  well.OnAction(L"B29_Rotate_ruchka", 1);
  EXPECT_FALSE(well.IsMoving()) << "a query turns nothing";
  struct Step {
    const wchar_t* action;
    int frames;
    bool moving, up;
    float ropeZ, waterZ;
  } steps[] = {
      {nullptr, 30, false, false, 40, -20},                   // still before the handle
      {L"B29_Rotate_ruchka", 60, true, false, -10, -70},      // half way down after a second
      {nullptr, 62, true, true, -59, -119},                   // at the bottom, one or two frames up
      {nullptr, 122, false, true, 40, -20},                   // back at the top and still
      {nullptr, 30, false, true, 40, -20},
      {L"B29_Rotate_ruchka", 60, true, false, -10, -70},      // and again
  };
  // The rope drops 50 in the first second and reaches 40 - 100 = -60 at two seconds. It then rises
  // at the same rate and stops at the top. The 1.8 tolerance is about two frames of movement.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.action ? "after a turn" : "frames");
    if (step.action) well.OnAction(step.action, 0);
    well.Frames(step.frames);
    EXPECT_EQ(well.IsMoving(), step.moving);
    EXPECT_EQ(well.IsGoingUp(), step.up);
    EXPECT_NEAR(rope->GetPosition3D().z, step.ropeZ, 1.8f);
    EXPECT_NEAR(bucket->GetPosition3D().z, step.ropeZ, 1.8f) << "the bucket hangs on the rope";
    EXPECT_NEAR(water->GetPosition3D().z, step.waterZ, 1.8f);
    EXPECT_EQ(water->GetPosition3D().x, 5.0f);
  }
  // Asking the region to draw the rope leaves it undrawn.
  well.Draw(L"S_VerevkaCelaya");
  EXPECT_TRUE(rope->drawnAt.empty()) << "the rope is never drawn";
}

TEST_F(AmbientCloseUps, TheCurtainsGroupIsDrawnBehindItsMaskTheSleepersOnlyAboveTheTransitionMark) {
  std::vector<std::wstring> drawn;
  CCloseUp<CRegion_18_3> window;
  for (const wchar_t* name : {L"alfa", L"A_stolb", L"A_Okno", L"S_Okno"})
    window.Add(name, new COrderedObject(name, &drawn));
  // All sleepers record the same name, so only their count and place in the order are checked.
  for (int i = 1; i <= CRegion_18_3::kSleepers; ++i)
    window.Add(L"A_tychi_0" + std::to_wstring(i), new COrderedObject(L"tychi", &drawn));
  // Only the first cloth is given, and only its phase is followed.
  window.AddAt(L"A_Platok_01", 0, 0, 0);  // the other two cloths are missing
  window.OnAction(L"a_back_start", 0);
  EXPECT_EQ(CRegion_18_3::IsWindowOpen(), 0);
  const float phase = window.GetClothPhase(0);
  window.Frames(30);
  // Half a second moves the phase by 16, which is 32 a second.
  EXPECT_NEAR(window.GetClothPhase(0), phase + 32.0f * 0.5f, 1e-3f);

  struct Case {
    float transition;
    const wchar_t* action;
    std::vector<std::wstring> order;
  };
  const std::vector<std::wstring> withSleepers = {L"alfa",  L"tychi", L"tychi",  L"tychi", L"tychi",
                                                  L"tychi", L"tychi", L"A_stolb", L"A_Okno"};
  // At 0.5 and 0.97 the sleepers are left out; from 0.98 on they are drawn between alfa and
  // A_stolb. After the window-opened action, S_Okno is drawn last.
  const Case cases[] = {
      {0.5f, nullptr, {L"alfa", L"A_stolb", L"A_Okno"}},
      {0.97f, nullptr, {L"alfa", L"A_stolb", L"A_Okno"}},  // the mark itself is not above it
      {0.98f, nullptr, withSleepers},
      {1.0f, L"a_b18r3_window_opened", [&] {
         auto v = withSleepers;
         v.push_back(L"S_Okno");
         return v;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.transition);
    // The open action is sent in the last case only, and the open state stays.
    if (c.action) window.OnAction(c.action, 0);
    window.SetTransition(c.transition);
    drawn.clear();
    // Drawing a member on its own, a sleeper included, records nothing.
    for (const wchar_t* own : {L"alfa", L"A_Okno", L"S_Okno", L"A_tychi_03"}) window.Draw(own);
    EXPECT_TRUE(drawn.empty()) << "the group's members are drawn only with the post";
    window.Draw(L"A_stolb");
    EXPECT_EQ(drawn, c.order);
    EXPECT_EQ(window.GetObject(L"A_stolb")->GetPosition3D().y, 50.0f);
  }
  // The open window is the class's: a new instance started sees it, until
  // the start reads the task value again.
  CCloseUp<CRegion_18_3> other;
  // The window opened by the first instance is still open for this one.
  EXPECT_EQ(CRegion_18_3::IsWindowOpen(), 1);
  SetTask(L"find", L"B18R3_IsWindowOpened", 1);
  // A start with the task at 1 keeps it open; a start with 0 closes it.
  other.OnAction(L"a_back_start", 0);
  EXPECT_EQ(CRegion_18_3::IsWindowOpen(), 1);
  SetTask(L"find", L"B18R3_IsWindowOpened", 0);
  other.OnAction(L"a_back_start", 0);
  EXPECT_EQ(CRegion_18_3::IsWindowOpen(), 0);
}

namespace {

// The group's members draw nothing on their own; the mask draws the whole
// group in its order.
template <class T>
void ExpectMaskedGroup(const std::wstring& mask, const std::vector<std::wstring>& members,
                       const std::vector<std::wstring>& order) {
  SCOPED_TRACE(Platform::WideToUtf8(mask));
  std::vector<std::wstring> drawn;
  CCloseUp<T> region;
  // Members record their names when drawn; S_fon is a plain object checked through drawnAt.
  for (const std::wstring& name : members) region.Add(name, new COrderedObject(name, &drawn));
  CDrawnObject* other = region.AddAt(L"S_fon", 0, 0, 0);
  // For the S_Alfa group the start is first sent in capitals, then in lower case.
  region.OnAction(mask == L"S_Alfa" ? L"A_BACK_START" : L"a_back_start", 0);
  if (mask == L"S_Alfa") {
    // Another letter case is another action: nothing is marked yet.
    EXPECT_EQ(region.Entry(mask).mEffectFlag, 0);
    region.OnAction(L"a_back_start", 0);
  }
  for (const std::wstring& name : members) {
    // Every member, the mask included, has mEffectFlag set to 1 by the start.
    EXPECT_EQ(region.Entry(name).mEffectFlag, 1) << Platform::WideToUtf8(name);
    if (name == mask) continue;
    region.Draw(name);
    EXPECT_TRUE(drawn.empty()) << Platform::WideToUtf8(name) << " is drawn only with the mask";
  }
  region.Draw(mask);
  // Drawing the mask draws the whole group in its order. In both groups below the mask comes
  // first.
  EXPECT_EQ(drawn, order);
  region.Draw(L"S_fon");
  EXPECT_EQ(other->drawnAt.size(), 1u) << "any other object is drawn as it is";
}

}  // namespace

TEST_F(AmbientCloseUps, MaskedGroupsAreDrawnInTheirOrderAndTheirMembersNotOnTheirOwn) {
  ExpectMaskedGroup<CRegion_18_4>(L"Alfa_Ygolek", {L"A_Ygolek", L"Alfa_Ygolek"}, {L"Alfa_Ygolek", L"A_Ygolek"});
  // The draw order differs from the member list: A_OtrajenieCherpaka precedes A_Cherpak, and
  // A_MebelCherpaka follows A_VoduVilivaem.
  ExpectMaskedGroup<CRegion_21_2>(
      L"S_Alfa", {L"A_Cherpak", L"A_OtrajenieCherpaka", L"A_MebelCherpaka", L"A_VoduVilivaem", L"S_Alfa", L"S_MebelVodi"},
      {L"S_Alfa", L"A_OtrajenieCherpaka", L"A_Cherpak", L"A_VoduVilivaem", L"A_MebelCherpaka", L"S_MebelVodi"});
}

TEST_F(AmbientCloseUps, UnnamedObjectsOfTheLastCloseUpAreNotDrawn) {
  CCloseUp<CRegion_31_1> region;
  CDrawnObject* unnamed = region.AddAt(L"", 0, 0, 0);
  CDrawnObject* named = region.AddAt(L"S_dver", 0, 0, 0);
  // The start answers 1. The unnamed object is skipped when drawn, and the named one is drawn
  // once.
  EXPECT_EQ(region.OnAction(L"a_back_start", 0), 1);
  region.Draw(L"");
  region.Draw(L"S_dver");
  EXPECT_TRUE(unnamed->drawnAt.empty());
  EXPECT_EQ(named->drawnAt.size(), 1u);
}

// Every class, with none of its objects, answers its actions, runs and
// draws without a fault; queries answer 1.
TEST_F(AmbientCloseUps, ACloseUpMissingItsObjectsPlaysWithoutThem) {
  const wchar_t* const files[] = {L"Back_8_reg_1.xml",  L"Back_8_reg_5.xml",  L"Back_11_reg_3.xml",
                                  L"Back_18_reg_3.xml", L"Back_18_reg_4.xml", L"Back_21_reg_2.xml",
                                  L"Back_23_reg_1.xml", L"Back_25_reg_2.xml", L"Back_29_reg_3.xml",
                                  L"Back_31_reg_1.xml"};
  // a_unknown is an action no class handles. Each action is sent with 1 and then with 0, and both
  // calls must answer 1.
  const wchar_t* const actions[] = {L"a_back_start", L"B29_Rotate_ruchka", L"a_b18r3_window_opened",
                                    L"a_ptica_start", L"a_unknown"};
  // With the peck task at 1, the bird's pecking runs too.
  SetTask(L"find", L"PticaKluet", 1);
  testsupport::LogCapture log;
  for (const wchar_t* file : files) {
    SCOPED_TRACE(Platform::WideToUtf8(file));
    std::unique_ptr<CBaseRegion> region(CreateRegion(file));
    ASSERT_NE(region, nullptr);
    for (const wchar_t* action : actions) {
      EXPECT_EQ(region->OnAction(action, 1), 1);
      EXPECT_EQ(region->OnAction(action, 0), 1);
    }
    // Each class runs 300 frames, five seconds, of its timers with no objects to move.
    for (int i = 0; i < 300; ++i) region->UpdateRegionLogic(kDt, nullptr);
    region->Render();
  }
  // An error line logged by any class fails the test.
  EXPECT_TRUE(log.Texts(zuzorev::ELogLevel::Error).empty());
}
