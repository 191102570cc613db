// The flower close-up through its per-frame step with clicks fed to the
// engine's input: the press that acts, carrying, putting back, occupied
// places, the order of one frame's records and the win on the fourth right
// placement.
#include <gtest/gtest.h>

#include "Engine/rovovoz/MouseCursor.h"
#include "Regions/CloseUps/Region_8_2.h"
#include "scenes/CloseUpsSupport.h"

using namespace scenestest;
using puzzletest::CPuzzleHarness;
using puzzletest::SShape;
using zormath::Vec3f;

namespace {

constexpr const wchar_t* kTops[] = {L"S_RozaVerh", L"S_LotosVerh", L"S_TulpanVerh", L"S_RomashkaVerh"};
constexpr const wchar_t* kBottoms[] = {L"S_RozaNiz", L"S_LotosNiz", L"S_TulpanNiz", L"S_RomashkaNiz"};
enum { kRose, kLotus, kTulip, kDaisy };

// Flower r lies at x = 100 r - 150, z = 100, with its pick-up zone there;
// place r + 1 is below it at z = -100.
constexpr float kTopZ = 100.0f, kPlaceZ = -100.0f;
float ColumnX(int r) { return 100.0f * static_cast<float>(r) - 150.0f; }

std::vector<SShape> FlowerShapes() {
  std::vector<SShape> shapes;
  for (int r = 0; r < CRegion_8_2::kFlowers; ++r) {
    const float x = ColumnX(r);
    const std::wstring top = kTops[r];
    shapes.push_back({top, L"TM" + top.substr(1), x - 30, kTopZ - 30, x + 30, kTopZ + 30});
    shapes.push_back(Model(kBottoms[r], x - 30, -230, x + 30, -170));
    shapes.push_back(Zone(L"TM_Place" + std::to_wstring(r + 1), x - 50, kPlaceZ - 30, x + 50, kPlaceZ + 30));
  }
  return shapes;
}

class FlowerVases : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CPuzzleHarness::SetUpSuite(); }
  static void TearDownTestSuite() { CPuzzleHarness::TearDownSuite(); }

  CWatched<CRegion_8_2>* Open(const std::vector<SShape>& shapes = FlowerShapes()) {
    auto* vases = rig.Open<CRegion_8_2>(L"Back_8_reg_2.xml", shapes);
    vases->OnAction(L"a_run_flowers", 0);
    return vases;
  }
  void PickUp(int flower) { rig.Click(ColumnX(flower), kTopZ); }
  void PutOn(int place) { rig.Click(ColumnX(place), kPlaceZ); }
  CCloseUpRig rig;
};

}  // namespace

TEST_F(FlowerVases, AnyPickUpZoneWhileCarryingReturnsTheCarriedFlowerToItsFirstSpot) {
  auto* vases = Open();
  EXPECT_FALSE(vases->IsObjectActive(kBottoms[kRose])) << "the carried look is hidden at the start";
  PickUp(kRose);
  EXPECT_TRUE(vases->IsCarrying());
  EXPECT_EQ(vases->GetCarried(), kRose);
  EXPECT_FALSE(vases->IsObjectActive(kTops[kRose]));
  // The carried flower hangs 20 below the pointer.
  rig.Hover(10, 20);
  const Vec3f at = rig.Cursor().GetPosition3D(1);
  const Vec3f carried = vases->GetObject(kBottoms[kRose])->GetPosition3D();
  EXPECT_NEAR(carried.x, at.x, 1e-3f);
  EXPECT_NEAR(carried.z, at.z - 20.0f, 1e-3f);

  PickUp(kTulip);
  EXPECT_FALSE(vases->IsCarrying());
  EXPECT_EQ(vases->GetCarried(), -1);
  EXPECT_TRUE(vases->IsObjectActive(kTops[kRose])) << "the rose is back where it lay";
  EXPECT_TRUE(vases->IsObjectActive(kTops[kTulip])) << "the tulip was not taken";
}

TEST_F(FlowerVases, AFlowerIsTakenAndSetDownAsTheButtonGoesDownAndOnlyThen) {
  auto* vases = Open();
  enum EInput { kPressOnRose, kPressOnPlace1, kHeld, kRelease };
  struct Step {
    EInput input;
    int carried, onPlace1;
    const char* what;
  } steps[] = {
      {kPressOnRose, kRose, -1, "taken in the frame the button goes down"},
      {kHeld, kRose, -1, "a held button does not put it back"},
      {kRelease, kRose, -1, "nor does its release"},
      {kPressOnPlace1, -1, kRose, "set down in the frame the button goes down"},
      {kHeld, -1, kRose, "a held button does not take it up again"},
      {kRelease, -1, kRose, "nor does its release"},
  };
  for (const Step& step : steps) {
    switch (step.input) {
      case kPressOnRose: rig.Press(ColumnX(kRose), kTopZ); break;
      case kPressOnPlace1: rig.Press(ColumnX(0), kPlaceZ); break;
      case kHeld: rig.Frames(3); break;
      case kRelease: rig.Release(); break;
    }
    EXPECT_EQ(vases->GetCarried(), step.carried) << step.what;
    EXPECT_EQ(vases->GetPlace(0).mFlower, step.onPlace1) << step.what;
  }
}

TEST_F(FlowerVases, AnOccupiedPlaceIgnoresACarriedFlowerAndGivesUpItsOwn) {
  auto* vases = Open();
  PickUp(kRose);
  PutOn(0);
  EXPECT_EQ(vases->GetPlace(0).mFlower, kRose);
  EXPECT_TRUE(vases->IsObjectActive(kBottoms[kRose]));
  PickUp(kLotus);
  PutOn(0);
  EXPECT_EQ(vases->GetPlace(0).mFlower, kRose) << "the place keeps its flower";
  EXPECT_EQ(vases->GetCarried(), kLotus) << "the lotus stays in hand";
  // Put down elsewhere, the rose can be taken from its place again.
  PutOn(1);
  PutOn(0);
  EXPECT_EQ(vases->GetCarried(), kRose);
  EXPECT_EQ(vases->GetPlace(0).mFlower, -1);
  EXPECT_FALSE(vases->IsObjectActive(kBottoms[kRose]));
}

TEST_F(FlowerVases, OneFramesRecordsAreHandledFromFirstToLastAndEveryHitActs) {
  // The lotus's pick-up zone reaches into the left part of place 4.
  std::vector<SShape> shapes = FlowerShapes();
  for (SShape& s : shapes)
    if (s.trigger == L"TM_LotosVerh") s.x0 = ColumnX(3) - 50, s.x1 = ColumnX(3) - 20, s.z0 = kPlaceZ - 30, s.z1 = kPlaceZ + 30;
  auto* vases = Open(shapes);
  rig.Click(ColumnX(2), kTopZ);        // the tulip in hand
  rig.Click(ColumnX(3) + 30, kPlaceZ);  // onto place 4, clear of the lotus's zone
  ASSERT_EQ(vases->GetPlace(3).mFlower, kTulip);
  PickUp(kRose);
  // One click over both: the lotus's zone (record 1) puts the rose back,
  // then place 4 (record 3) hands over the tulip.
  rig.Click(ColumnX(3) - 35, kPlaceZ);
  EXPECT_TRUE(vases->IsObjectActive(kTops[kRose]));
  EXPECT_EQ(vases->GetCarried(), kTulip);
  EXPECT_EQ(vases->GetPlace(3).mFlower, -1);
}

TEST_F(FlowerVases, TheWinComesOnlyWithTheFourthRightPlacement) {
  auto* vases = Open();
  // Rose to place 3, lotus to 1, tulip to 4, daisy to 2 is right. First
  // all four go down with the lotus and the daisy exchanged.
  const int moves[][2] = {{kRose, 2}, {kTulip, 3}, {kLotus, 1}, {kDaisy, 0}};
  for (const auto& m : moves) {
    PickUp(m[0]);
    PutOn(m[1]);
    EXPECT_EQ(vases->GetPlace(m[1]).mFlower, m[0]);
  }
  EXPECT_TRUE(vases->fired.empty()) << "two right";
  PutOn(1);        // the lotus in hand again
  PickUp(kRose);   // and back to its first spot
  PutOn(0);        // the daisy
  PutOn(1);
  EXPECT_TRUE(vases->fired.empty()) << "three right";
  PickUp(kLotus);
  PutOn(0);
  EXPECT_EQ(vases->Fired(L"a_win_flowers"), 1);
  EXPECT_FALSE(vases->IsEnabled());
  PutOn(0);
  EXPECT_EQ(vases->GetCarried(), -1) << "a solved close-up takes no clicks";
  EXPECT_EQ(vases->Fired(L"a_win_flowers"), 1);
}

TEST_F(FlowerVases, WithoutSomeFlowersAndPlacesTheRestPlays) {
  std::vector<SShape> shapes;
  for (const SShape& s : FlowerShapes())
    if (s.model != L"S_LotosNiz" && s.trigger != L"TM_Place2") shapes.push_back(s);
  auto* vases = Open(shapes);
  PickUp(kLotus);
  rig.Hover(0, 0);
  PutOn(1);
  EXPECT_EQ(vases->GetCarried(), kLotus) << "no place 2 to put it on";
  PutOn(2);
  EXPECT_EQ(vases->GetPlace(2).mFlower, kLotus);
  rig.Region().Render();
}
