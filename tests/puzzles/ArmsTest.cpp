// The jointed arms through the harness: the angle test, the chain, the drag
// on its circle, the first grabbed bone stopping the rest, and the win only
// on a release with the picture viewed.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Game.h"
#include "Levels/Puzzles/Level_24_MG_16.h"
#include "PlayerRecord.h"
#include "puzzles/PuzzleFixtures.h"
#include "puzzles/PuzzleHarness.h"

using namespace puzzletest;

namespace {

// Task name that SetPictureViewed adds to or removes from the current player's "find" tasks;
// IsPictureViewed follows it after a Load.
constexpr const wchar_t* kPicture = L"a_b24_mg16_picture_viewed";
const std::wstring kArmsEnd = L"action:a_b24_mg16_complete";
const std::wstring kMessage = L"action:a_b24_mg16_message_about_can_not_be_complete";
// Angles that PoseAtTargets gives bones 0 to 3, in that order; the win test poses the arms with
// them.
constexpr float kTargets[4] = {-1.46f, -0.46f, -1.6f, 5.85f};

void SetPictureViewed(bool viewed) {
  if (viewed)
    gCurrentPlayer.mEpisodInfo.AddObjectTask(L"find", kPicture, 1);
  else
    gCurrentPlayer.mEpisodInfo.RemoveObjectTask(L"find", kPicture);
}

class Arms : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CPuzzleHarness::SetUpSuite(); }
  static void TearDownTestSuite() { CPuzzleHarness::TearDownSuite(); }
  // The player is global and outlives each test, so the task is removed here to keep later tests
  // from starting with the picture viewed.
  void TearDown() override { SetPictureViewed(false); }
  void Load(bool pictureViewed) {
    SetPictureViewed(pictureViewed);
    // The picture task is set before the level is built from the fixture shapes; loading events
    // are cleared so each test counts only its own.
    arms = dynamic_cast<CLevel_24_MG_16*>(h.Load(L"Back_24_MG16.xml", ArmShapes()));
    ASSERT_NE(arms, nullptr);
    h.ClearEvents();
  }
  // Every arm part at its target; the chain follows in a frame without input.
  void PoseAtTargets() {
    for (int b = 0; b < 4; ++b) arms->Bone(b).SetAngle(kTargets[b]);
    // A zero-length frame with no input re-hangs each child on its parent's new end without
    // feeding the pointer to the bones.
    h.Frame(0.0f, false);
  }
  // A point 15 units beside the left shoulder's hinge, away from its hand.
  void PressLeftShoulder() { h.Press(kArmLeftShoulderX - 15.0f, 0.0f); }
  CPuzzleHarness h;
  CLevel_24_MG_16* arms = nullptr;
};

}  // namespace

TEST_F(Arms, AnglesAreNearOnTheCircleWithinEpsilon) {
  // This is pi/4 in radians; the cases pair it with pi itself to reach the logged limit.
  constexpr float kQuarter = 0.7853982f;
  struct SCase {
    float a, b, eps;
    bool near, logged;
  };
  const SCase cases[] = {
      {5.85f, -0.40f, kQuarter, true, false},   // across the wrap-around
      {0.0f, kQuarter, kQuarter, false, false},  // exactly a quarter away
      {0.0f, 0.78f, kQuarter, true, false},
      {3.1f, -3.1f, 0.1f, true, false},
      {-1.46f, 0.64f, kQuarter, false, false},
      {0.0f, 0.0f, 3.1415927f, false, true},  // eps of pi
      {0.0f, 0.0f, 4.0f, false, true},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.eps);
    testsupport::LogCapture log;
    // IsAngleNear compares on the circle, so 5.85 and -0.40 fall within a quarter of pi across the
    // wrap-around. An eps of pi or more answers false and logs the error instead.
    EXPECT_EQ(IsAngleNear(c.a, c.b, c.eps), c.near);
    EXPECT_EQ(log.Contains(zuzorev::ELogLevel::Error, L"Epsilon can't be equal or more then Pi."), c.logged);
  }
}

TEST_F(Arms, ABoneTakesOneChildAndLogsEveryOtherConnection) {
  CBone parent(nullptr), child(nullptr), other(nullptr);
  testsupport::LogCapture log;
  EXPECT_FALSE(parent.Connect(nullptr));
  EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Error, L"Received pointer to bone is NULL."));
  EXPECT_TRUE(parent.Connect(&child));
  // The bone keeps its first child and refuses the second; with the null attempt above that makes
  // the two errors counted below.
  EXPECT_FALSE(parent.Connect(&other));
  EXPECT_EQ(parent.GetChild(), &child);
  EXPECT_EQ(log.Texts(zuzorev::ELogLevel::Error).size(), 2u);
  // Reset frees the child slot, so `other` is accepted now.
  parent.Reset();
  EXPECT_TRUE(parent.Connect(&other)) << "after a reset the bone connects anew";
}

TEST_F(Arms, TheChainHangsEachBoneAtItsParentsEnd) {
  Load(false);
  const CBone& shoulder = arms->GetBone(CLevel_24_MG_16::kLeftShoulder);
  const CBone& hand = arms->GetBone(CLevel_24_MG_16::kLeftHand);
  EXPECT_FLOAT_EQ(shoulder.GetPivot().x, kArmLeftShoulderX);
  EXPECT_FLOAT_EQ(shoulder.GetAngle(), 0.61f);
  // Each child's pivot is its parent's end. The shoulder at 0.61 ends 47 units along that angle
  // from its hinge, and the hand starts there, taking the shoulder's angle as its base.
  EXPECT_NEAR(hand.GetPivot().x, shoulder.GetEnd().x, 1e-4);
  EXPECT_NEAR(hand.GetPivot().z, shoulder.GetEnd().z, 1e-4);
  EXPECT_FLOAT_EQ(hand.GetBaseAngle(), 0.61f);
  EXPECT_NEAR(shoulder.GetEnd().x, kArmLeftShoulderX + 47.0f * std::cos(0.61f), 1e-3);
  // The oar hangs at the right hand's end, turned across the hands.
  const CBone& oar = arms->GetBone(CLevel_24_MG_16::kOar);
  const CBone& right = arms->GetBone(CLevel_24_MG_16::kRightHand);
  EXPECT_NEAR(oar.GetPivot().x, right.GetEnd().x, 1e-4);
  const zormath::Vec3f d = hand.GetEnd() - right.GetEnd();
  // The oar is turned a quarter turn (pi/2) from the line running from the right hand's end to the
  // left hand's end, so it lies across the hands.
  EXPECT_NEAR(oar.GetAngle(), std::atan2(d.z, d.x) + 1.5707964f, 1e-5);
}

TEST_F(Arms, ADragKeepsTheCursorOnItsCircleAndTurnsTheBone) {
  Load(false);
  const CBone& shoulder = arms->GetBone(CLevel_24_MG_16::kLeftShoulder);
  PressLeftShoulder();
  ASSERT_TRUE(shoulder.IsGrabbed());
  EXPECT_EQ(h.Count(L"sound:Najimaem_klavishei_na_ruku"), 1);
  const float radius = shoulder.GetGrabRadius();
  // The press was 15 left of the hinge, so the grab radius is that distance, within one unit.
  EXPECT_NEAR(radius, 15.0f, 1.0f);
  const zormath::Vec3f pivot = shoulder.GetPivot();
  // atan2(0, -15) is pi: the pointer was taken straight left of the hinge.
  const float grabDirection = std::atan2(0.0f, -15.0f);
  for (const auto& [x, z] : {std::pair{-200.0f, 80.0f}, std::pair{-300.0f, -50.0f}, std::pair{-150.0f, -10.0f}}) {
    h.Hover(x, z);
    const zormath::Vec3f at = h.Cursor().GetPosition3D(1);
    EXPECT_NEAR(std::hypot(at.x - pivot.x, at.z - pivot.z), radius, 1e-3) << "the pointer sits on the circle";
    // The bone turns by as much as the pointer's direction about the hinge has turned since the
    // press, on top of its start angle 0.61. The pointer itself is pulled back onto the grab
    // circle.
    const float expected = std::atan2(z - pivot.z, x - pivot.x) - grabDirection + 0.61f;
    EXPECT_NEAR(shoulder.GetAngle(), expected, 2e-3);
    const CBone& hand = arms->GetBone(CLevel_24_MG_16::kLeftHand);
    EXPECT_NEAR(hand.GetPivot().x, shoulder.GetEnd().x, 1e-3) << "the hand goes with its shoulder";
  }
  h.Release(-150.0f, -10.0f);
  EXPECT_FALSE(shoulder.IsGrabbed());
  EXPECT_EQ(h.Count(L"sound:Otpuskaem_klavishu_s_ruki"), 1);
}

TEST_F(Arms, TheArmsTakeInputThroughTheirOwnCoreWhateverTheGlobalHolds) {
  Load(false);
  struct SClear {
    // Restores the global on scope exit, so an ASSERT that returns early still leaves gGameCore as
    // it was for later tests.
    rovovoz::CGameCore* previous = gGameCore;
    ~SClear() { gGameCore = previous; }
  } clear;
  // With the global cleared, the grab below can only work through the core the level holds itself.
  gGameCore = nullptr;
  const CBone& shoulder = arms->GetBone(CLevel_24_MG_16::kLeftShoulder);
  PressLeftShoulder();
  ASSERT_TRUE(shoulder.IsGrabbed());
  EXPECT_EQ(h.Count(L"sound:Najimaem_klavishei_na_ruku"), 1);
  h.Release(kArmLeftShoulderX - 15.0f, 0.0f);
  EXPECT_FALSE(shoulder.IsGrabbed());
}

TEST_F(Arms, WhileTheLeftHandIsDraggedNoOtherBoneIsUpdated) {
  Load(false);
  // The right shoulder glows under the pointer first.
  h.Hover(kArmRightShoulderX + 15.0f, 0.0f);
  h.Frames(5);
  const float glow = arms->GetBone(CLevel_24_MG_16::kRightShoulder).GetGlow();
  ASSERT_GT(glow, 0.0f);
  const CBone& hand = arms->GetBone(CLevel_24_MG_16::kLeftHand);
  const zormath::Vec3f handPivot = hand.GetPivot();
  h.Press(handPivot.x, handPivot.z + 10.0f);
  ASSERT_TRUE(hand.IsGrabbed());
  // Turned by hand: its chain would follow in any frame that updates it.
  arms->Bone(CLevel_24_MG_16::kRightShoulder).SetAngle(5.0f);
  const zormath::Vec3f rightHand = arms->GetBone(CLevel_24_MG_16::kRightHand).GetPivot();
  h.Hover(handPivot.x + 20.0f, handPivot.z + 30.0f);
  h.Frames(3);
  EXPECT_FLOAT_EQ(arms->GetBone(CLevel_24_MG_16::kRightShoulder).GetGlow(), glow) << "no glow change";
  EXPECT_EQ(arms->GetBone(CLevel_24_MG_16::kRightHand).GetPivot(), rightHand) << "the right chain stands still";
  h.Release(handPivot.x + 20.0f, handPivot.z + 30.0f);
  // After the release, one frame updates every bone again, and the right hand follows the turned
  // shoulder.
  h.Frame();
  EXPECT_NE(arms->GetBone(CLevel_24_MG_16::kRightHand).GetPivot(), rightHand) << "and follows once let go";
}

TEST_F(Arms, TheWinComesOnlyOnAReleaseAndOnlyWithThePictureViewed) {
  // Each pass reloads the level. Without the picture no release wins, so both rounds run and each
  // release shows the message, giving two. With the picture, the first release wins and the loop
  // breaks.
  for (const bool viewed : {false, true}) {
    SCOPED_TRACE(viewed ? "picture viewed" : "picture not viewed");
    Load(viewed);
    EXPECT_EQ(arms->IsPictureViewed(), viewed ? 1 : 0);
    PoseAtTargets();
    for (int round = 0; round < 2; ++round) {
      PressLeftShoulder();
      h.Frames(3);
      EXPECT_EQ(h.Count(kArmsEnd), 0) << "held in place: no win yet";
      h.Release(kArmLeftShoulderX - 15.0f, 0.0f);
      if (arms->IsDone()) break;
    }
    EXPECT_EQ(h.Count(kArmsEnd), viewed ? 1 : 0);
    EXPECT_EQ(h.Count(kMessage), viewed ? 0 : 2) << "each release before the picture runs the message";
    h.ClearEvents();
    // After ClearEvents, a skip without the picture shows the message once more and ends nothing.
    // With the picture the puzzle is already done, so the skip does nothing.
    h.Action(L"a_skip");
    EXPECT_EQ(h.Count(kMessage), viewed ? 0 : 1);
    EXPECT_EQ(h.Count(kArmsEnd), 0) << "the skip of a won puzzle or one without the picture ends nothing";
    EXPECT_EQ(arms->IsDone(), viewed);
  }
  // Done: the arms fade out in a second and take no more input.
  h.Frames(30, 0.05f);
  EXPECT_FLOAT_EQ(arms->GetArmAlpha(), 0.0f);
  PressLeftShoulder();
  EXPECT_FALSE(arms->GetBone(CLevel_24_MG_16::kLeftShoulder).IsGrabbed());
}

TEST_F(Arms, TheSkipWithThePictureEndsAtOnceWithoutMovingTheArms) {
  Load(true);
  // With the picture viewed, the skip ends the puzzle straight away and leaves the shoulder at its
  // loaded 0.61; a second skip ends nothing more.
  h.Action(L"a_skip");
  EXPECT_EQ(h.Count(kArmsEnd), 1);
  EXPECT_FLOAT_EQ(arms->GetBone(CLevel_24_MG_16::kLeftShoulder).GetAngle(), 0.61f);
  h.Action(L"a_skip");
  EXPECT_EQ(h.Count(kArmsEnd), 1);
}

TEST_F(Arms, AMissingHandIsLoggedAndTheRestPlays) {
  SetPictureViewed(true);
  testsupport::LogCapture log;
  // The level is loaded directly with ArmShapes(false) rather than through Load. The left hand
  // then has no model, which draws a warning at load but no error once the arms are dragged.
  arms = dynamic_cast<CLevel_24_MG_16*>(h.Load(L"Back_24_MG16.xml", ArmShapes(false)));
  ASSERT_NE(arms, nullptr);
  EXPECT_FALSE(log.Texts(zuzorev::ELogLevel::Warning).empty());
  PressLeftShoulder();
  h.Hover(-200.0f, 50.0f);
  h.Release(-200.0f, 50.0f);
  EXPECT_TRUE(arms->GetBone(CLevel_24_MG_16::kLeftHand).GetModel() == nullptr);
  EXPECT_TRUE(log.Texts(zuzorev::ELogLevel::Error).empty());
}

// The developer's chord: with left Ctrl, S and M held, a press of T turns
// the trigger display over, once a frame however many bones update, and
// not again while T stays down; T alone does nothing.
TEST_F(Arms, TheDevelopersChordTurnsTheTriggerDisplayOverOncePerPress) {
  Load(false);
  constexpr int kCtrl = 224, kS = 22, kM = 16, kT = 23;  // SDL scancodes
  enum EStep { kDown, kUp, kStill };
  const struct {
    const char* what;
    EStep step;
    std::vector<int> keys;
    int display;
  } steps[] = {
      {"T alone", kDown, {kT}, 0},
      {"T let go", kUp, {kT}, 0},
      {"the chord held", kDown, {kCtrl, kS, kM}, 0},
      {"T pressed under the chord", kDown, {kT}, 1},
      {"T kept down", kStill, {}, 1},
      {"T let go under the chord", kUp, {kT}, 1},
      {"T pressed again", kDown, {kT}, 0},
      {"everything let go", kUp, {kCtrl, kS, kM, kT}, 0},
      {"T alone once more", kDown, {kT}, 0},
  };
  for (const auto& s : steps) {
    // Each step presses or releases its keys, or runs a bare frame. The display turns over only on
    // a T press while Ctrl, S and M are down. It goes from 0 to 1, stays 1 while T is held and on
    // T's release, and returns to 0 on the next press. T alone after the chord is released leaves
    // it at 0.
    if (s.step == kDown)
      h.KeysDown(s.keys);
    else if (s.step == kUp)
      h.KeysUp(s.keys);
    else
      h.Frame();
    EXPECT_EQ(arms->IsTriggerDisplay(), s.display) << s.what;
  }
}
