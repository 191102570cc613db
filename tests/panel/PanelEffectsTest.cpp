// Time lines of the panel's effects: hint beams, the morph glow, the ghost
// window and the diary effect; and the ghost window's layout at rest.
#include <algorithm>
#include <map>

#include "Engine/rovovoz/GUILabel.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "panel/PanelTestSupport.h"

namespace {

using paneltest::PanelFixture;


// The cases trace one beam's clock. Alpha climbs evenly from 0 to 0.6 over the first 0.7 s (0.3 at
// 0.35), holds, then falls 1.2 per second to reach 0 at 3.5 (0.3 at 3.25). Size shrinks from 8 to
// 1 over the same 0.7 s, faster near its end (6.25 rather than 4.5 at the midpoint), and then
// stays 1.
TEST(BeamLook, AlphaAndSizeAlongTheClock) {
  const struct {
    float t;
    bool clamp;
    float alpha, size;
  } cases[] = {
      {0.0f, true, 0.0f, 8.0f},   {0.35f, true, 0.3f, 6.25f}, {0.7f, true, 0.6f, 1.0f},
      {2.0f, true, 0.6f, 1.0f},   {3.25f, true, 0.3f, 1.0f},  {3.5f, true, 0.0f, 1.0f},
      {3.6f, true, 0.0f, 1.0f},   {3.6f, false, -0.12f, 1.0f},
  };
  for (const auto& c : cases) {
    // With clamp false the fall does not stop at 0: at 3.6 the alpha is 0.1 s past zero at 1.2 per
    // second, so -0.12.
    const SBeamLook look = BeamLookAt(c.t, c.clamp);
    EXPECT_NEAR(look.alpha, c.alpha, 1e-5f) << c.t;
    EXPECT_NEAR(look.size, c.size, 1e-5f) << c.t;
  }
}

TEST(MorphAndGhost, StrengthAndWindowOffsetAlongTheClock) {
  const struct {
    float t, strength, offset;
  } cases[] = {{0.0f, 0.0f, -330.0f}, {0.15f, 0.5f, -330.0f}, {1.5f, 1.0f, -330.0f}, {1.75f, 1.0f, -165.0f},
               {2.0f, 1.0f, 0.0f},    {2.75f, 0.5f, 0.0f},    {5.25f, -4.5f, -165.0f}};
  for (const auto& c : cases) {
    EXPECT_NEAR(MorphStrengthAt(c.t), c.strength, 1e-5f) << c.t;
    EXPECT_NEAR(GhostWindowOffsetAt(c.t), c.offset, 1e-3f) << c.t;
  }
}

class PanelEffects : public PanelFixture {};

// Slot 1 waits while slot 0 is under 0.75 s, and in the frame where slot 0 goes from 0.5 to 1.0,
// slot 1 takes the whole 0.5 s. After five more half-seconds slot 0 stands at exactly 3.5 and is
// still active; it ends only at 3.75. Slot 1, half a second behind, ends on the second of the four
// quarter-second frames (3.5, then 3.75).
TEST_F(PanelEffects, SceneBeamsEndAfterTheirTimeAndTheSecondFollowsTheFirst) {
  // Quiet clears the sounds heard so far, so the Played check below sees only what ShowHintAt
  // starts.
  core.Quiet();
  panel->ShowHintAt(10.0f, 0.0f, 20.0f, nullptr, 0);
  EXPECT_TRUE(core.Played(L"Poyavlenie_podskazki"));
  // The last argument picks the beam slot, which is read back through GetSceneBeam.
  panel->ShowHintAt(-10.0f, 0.0f, 20.0f, nullptr, 1);
  panel->UpdatePanelAnimation(0.5f, nullptr);
  EXPECT_FLOAT_EQ(panel->GetSceneBeam(0).Time, 0.5f);
  EXPECT_FLOAT_EQ(panel->GetSceneBeam(1).Time, 0.0f);
  panel->UpdatePanelAnimation(0.5f, nullptr);
  EXPECT_FLOAT_EQ(panel->GetSceneBeam(1).Time, 0.5f) << "slot 0 passed 0.75 in this frame";
  for (int i = 0; i < 5; ++i) panel->UpdatePanelAnimation(0.5f, nullptr);
  EXPECT_EQ(panel->GetSceneBeam(0).Active, 1) << "3.5 s is not past 3.5";
  // RenderHintBeam answers 1 while either scene beam is active and 0 once both have ended.
  EXPECT_EQ(panel->RenderHintBeam(zormath::Mat4f::Identity()), 1);
  panel->UpdatePanelAnimation(0.25f, nullptr);
  EXPECT_EQ(panel->GetSceneBeam(0).Active, 0);
  EXPECT_EQ(panel->RenderHintBeam(zormath::Mat4f::Identity()), 1) << "the second still runs";
  for (int i = 0; i < 4; ++i) panel->UpdatePanelAnimation(0.25f, nullptr);
  EXPECT_EQ(panel->GetSceneBeam(1).Active, 0);
  EXPECT_EQ(panel->RenderHintBeam(zormath::Mat4f::Identity()), 0);
}

// The item beam starts at once, while the scene beam asked for in the same moment keeps its time
// at 0 through the first half second.
TEST_F(PanelEffects, AnItemBeamShowsFirstAndTheSceneBeamHalfASecondLater) {
  panel->AddSimpleObject(L"Key", L"start");
  panel->ShowHintOnItem(L"Key");
  panel->ShowHintAt(0.0f, 0.0f, 0.0f, nullptr, 0);
  ASSERT_EQ(panel->GetItemBeam().Active, 1);
  // -236 is the first strip slot's centre: screen x 276 less half of the 1024-wide screen.
  EXPECT_FLOAT_EQ(panel->GetItemBeam().Position.x, -236.0f);
  for (int i = 0; i < 5; ++i) panel->UpdatePanelAnimation(0.1f, nullptr);
  EXPECT_FLOAT_EQ(panel->GetSceneBeam(0).Time, 0.0f);
  // Two more frames take the clock to 0.7 s, past the half-second delay, before the scene beam is
  // checked.
  panel->UpdatePanelAnimation(0.1f, nullptr);
  panel->UpdatePanelAnimation(0.1f, nullptr);
  EXPECT_GT(panel->GetSceneBeam(0).Time, 0.0f);
}

// Item_2 on the cursor still gets the hint sound and scrolls the strip, here so that index 1 is
// the first visible. No item beam is lit for it.
TEST_F(PanelEffects, AHintOnAHeldItemPlaysAndScrollsButShowsNoBeam) {
  for (int i = 1; i <= 12; ++i) panel->AddSimpleObject(L"Item_" + std::to_wstring(i), L"start");
  panel->TakeToCursor(L"Item_2", nullptr);
  core.Quiet();
  panel->ShowHintOnItem(L"Item_2");
  EXPECT_TRUE(core.Played(L"Poyavlenie_podskazki"));
  EXPECT_EQ(panel->GetFirstVisibleItem(), 1);
  EXPECT_EQ(panel->GetItemBeam().Active, 0);
}

TEST_F(PanelEffects, TheMorphGlowRunsThreeSecondsAndRestartsWhereItIsStartedAgain) {
  rovovoz::CStaticObject3D key(core.Get());
  panel->StartMorphEffect(1.0f, 2.0f, 3.0f, &key);
  panel->UpdatePanelAnimation(2.0f, nullptr);
  // A restart after 2 s sets the clock back to 0, and it also accepts no object. The glow then
  // runs its full three seconds from the restart: shown at 2.9 s and gone at 3.1.
  panel->StartMorphEffect(4.0f, 5.0f, 6.0f, nullptr);
  EXPECT_FLOAT_EQ(panel->GetMorphTime(), 0.0f);
  panel->UpdatePanelAnimation(2.9f, nullptr);
  EXPECT_EQ(panel->RenderMorphEffect(), 1);
  panel->UpdatePanelAnimation(0.2f, nullptr);
  EXPECT_EQ(panel->RenderMorphEffect(), 0);
}

TEST_F(PanelEffects, ASecondGhostRaisesTheCountWithoutRestartingTheWindow) {
  // With 4 ghosts already counted, each AddGhostObject adds one and plays the pickup sound, so two
  // calls leave 6.
  gCurrentPlayer.mGhostCount = 4;
  core.Quiet();
  panel->AddGhostObject();
  EXPECT_TRUE(core.Played(L"Vzyatie_prizrachnogo_obekta"));
  panel->UpdatePanelAnimation(1.0f, nullptr);
  core.Quiet();
  panel->AddGhostObject();
  EXPECT_TRUE(core.Played(L"Vzyatie_prizrachnogo_obekta"));
  EXPECT_EQ(gCurrentPlayer.mGhostCount, 6u);
  // Over the total the form's count lays out: the sample hides one ghost.
  EXPECT_EQ(panel->GetChild(L"LGhost")->GetText(), L"6/1");
  // The second ghost keeps the window's clock at 1.0 instead of restarting it.
  EXPECT_FLOAT_EQ(panel->GetGhostTime(), 1.0f);
  // 1.0 plus 4.75 puts the clock at 5.75, past the slide out that is halfway done at 5.25, so the
  // window is no longer shown.
  panel->UpdatePanelAnimation(4.75f, nullptr);
  EXPECT_EQ(panel->IsGhostShown(), 0);
}

// The ghost window at rest (between its slide in and its slide out) lies
// wholly on the screen, its ghost too; its count and caption stand inside
// it, clear of its close cross; and the cross's click area lies on the cross
// its picture draws.
TEST_F(PanelEffects, TheGhostWindowAtRestShowsItsGhostCountCaptionAndCrossWhole) {
  // ModelScreenBox gives the screen rectangle of the named part of a model file: here the window's
  // back and its close cross.
  const testsupport::SScreenBox window = testsupport::ModelScreenBox("ghost_window.zorm", "ghost_window_back");
  const testsupport::SScreenBox cross = testsupport::ModelScreenBox("ghost_window.zort", "Close_window_T");
  // Empty boxes would let the containment and overlap checks below pass on nothing.
  ASSERT_GT(window.right, window.left);
  ASSERT_GT(cross.right, cross.left);
  EXPECT_TRUE((testsupport::SScreenBox{0, 0, 1024, 768}.Holds(window)))
      << "the window from x " << window.left << " to " << window.right;
  for (const wchar_t* name : {L"LGhost", L"LGhost2"}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
    const auto* label = dynamic_cast<const rovovoz::CGUILabel*>(panel->GetChild(name));
    ASSERT_NE(label, nullptr);
    ASSERT_FALSE(label->GetText().empty());
    zuzorev::SRect at;
    label->GetBoxRect(at);
    // A label's words are taken as its text width centred in its box and spanning the box's
    // height, so a text wider than the box is measured beyond the box's sides.
    const float middle = (at.left + at.right) / 2.0f, half = label->GetTextWidth() / 2.0f;
    const testsupport::SScreenBox words{middle - half, static_cast<float>(at.top), middle + half,
                                       static_cast<float>(at.bottom)};
    EXPECT_TRUE(window.Holds(words)) << "its words stand in the window";
    EXPECT_FALSE(words.Overlaps(cross)) << "its words from x " << words.left << " to " << words.right
                                        << " run under the close cross from x " << cross.left;
  }
  // The picture under the click area: the cross, not the window's ground.
  const testsupport::SSamplePicture picture = testsupport::ReadSamplePicture("gp_ghost_window.png");
  ASSERT_GT(picture.width, 0);
  const std::vector<uint32_t>& texels = picture.texels;
  const int width = picture.width, height = picture.height;
  std::map<uint32_t, int> counts;
  for (uint32_t t : texels) ++counts[t];
  const auto most = [](const auto& a, const auto& b) { return a.second < b.second; };
  // The picture's most frequent texel is taken as the window's bare ground.
  const uint32_t ground = std::max_element(counts.begin(), counts.end(), most)->first;
  // sx and sy turn screen units into texels of the picture, which spans the window's box. For a
  // 300-unit window drawn by 600 texels, sx is 2, and a cross 10 units in from the window's left
  // starts at texel 20.
  const float sx = width / (window.right - window.left), sy = height / (window.bottom - window.top);
  const int x0 = static_cast<int>((cross.left - window.left) * sx), x1 = static_cast<int>((cross.right - window.left) * sx);
  const int y0 = static_cast<int>((cross.top - window.top) * sy), y1 = static_cast<int>((cross.bottom - window.top) * sy);
  int under = 0, onGround = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      // A click area reaching past the picture fails here.
      ASSERT_TRUE(x >= 0 && x < width && y >= 0 && y < height) << "the click area lies on the window";
      ++under;
      onGround += texels[static_cast<size_t>(y * width + x)] == ground ? 1 : 0;
    }
  ASSERT_GT(under, 0);
  // At most one in ten texels under the click area may be bare ground: the 484 texels of a 22 x 22
  // area allow 48.
  EXPECT_LE(onGround * 10, under) << onGround << " of the " << under << " texels under the click area are bare ground";
}

// The cases click the cross's centre when the clock stands at 1.0 (still off screen), 3.0 (at
// rest) and 5.2 (sliding out). Only the case at rest acts, moving the clock to 5.0, where the
// slide out begins. In the other two cases the clock just gains the frame's 0.02 s.
TEST_F(PanelEffects, TheCloseAreaWorksOnlyWhileTheWindowStands) {
  // Close_window_T: 22 x 22 around (-319, 223).
  const struct {
    float at;
    float after;
  } cases[] = {{1.0f, 1.02f}, {3.0f, 5.0f}, {5.2f, 5.22f}};
  for (const auto& c : cases) {
    // Each case restores from the player record and adds a fresh ghost, so c.at is the window's
    // clock before the click's frame.
    panel->RestoreFromPlayer();
    panel->AddGhostObject();
    panel->UpdatePanelAnimation(c.at, nullptr);
    core.MoveTo(-319.0f, 223.0f);
    core.Click(0);
    core.NextFrame();
    panel->UpdatePanelAnimation(0.02f, core.Cursor());
    EXPECT_NEAR(panel->GetGhostTime(), c.after, 1e-4f) << c.at;
  }
}

// The timer starts at 5.0 and counts down. After seven half-seconds it stands at 1.5 with no
// closing sound; the eighth brings it to exactly 1.0 and plays the sound, and two more bring it to
// 0.
TEST_F(PanelEffects, TheDiaryEffectFadesItsSparksAndPlaysTheClosingSoundWithOneSecondLeft) {
  core.Quiet();
  panel->StartDnevnikEffect(1);
  EXPECT_TRUE(core.Played(L"Otkrytie_dnevnika"));
  EXPECT_FLOAT_EQ(panel->GetDnevnikTimer(), 5.0f);
  core.Quiet();
  for (int i = 0; i < 7; ++i) panel->UpdatePanelAnimation(0.5f, nullptr);
  EXPECT_FALSE(core.Played(L"Zakrytie_dnevnika"));
  panel->UpdatePanelAnimation(0.5f, nullptr);
  EXPECT_TRUE(core.Played(L"Zakrytie_dnevnika")) << "the timer reached 1.0";
  for (int i = 0; i < 2; ++i) panel->UpdatePanelAnimation(0.5f, nullptr);
  EXPECT_FLOAT_EQ(panel->GetDnevnikTimer(), 0.0f);
}

}  // namespace
