// The brush through the harness: the paint cells, the end action on the
// painting click, the reset request, the right click, and the system
// cursor shown again whenever the puzzle stops taking input.
#include <gtest/gtest.h>

#include <functional>

#include "Levels/Puzzles/Level_26_MG_13.h"
#include "puzzles/PuzzleFixtures.h"
#include "puzzles/PuzzleHarness.h"

using namespace puzzletest;

namespace {

// The completion event is counted to check that it fires on the winning click and never again for
// that picture.
const std::wstring kBrushEnd = L"action:a_b26_mg_13_End_Mini_Game";
// The pot of each colour: red, violet, yellow, green, orange.
constexpr int kPotOf[5] = {5, 1, 3, 2, 4};

class Brush : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CPuzzleHarness::SetUpSuite(); }
  static void TearDownTestSuite() { CPuzzleHarness::TearDownSuite(); }
  // Every test starts from a loaded and enabled puzzle. Load can be called again to start over
  // with a fresh picture.
  void SetUp() override { Load(); }
  // withoutPot names a pot by its number from 1 to 5, so 0 leaves every pot in place. The enable
  // action and a frame come before any input, because a disabled puzzle ignores clicks.
  void Load(int withoutPot = 0) {
    brush = dynamic_cast<CLevel_26_MG_13*>(h.Load(L"Back_26_MG13.xml", BrushShapes(withoutPot)));
    ASSERT_NE(brush, nullptr);
    h.Action(L"a_enable_mg_26");
    h.Frame();
  }
  // The brush follows the pointer a frame behind, so every click comes
  // after the pointer has moved there, as a player's does.
  void MoveAndClick(float x, float z) {
    h.Hover(x, z);
    h.Click(x, z);
  }
  // Take clicks the brush's rest spot. Dipping and painting only act once the brush is held, so
  // PaintWith dips before every stroke.
  void Take() { MoveAndClick(kBrushRestX, kBrushRestZ); }
  void Dip(int colour) { MoveAndClick(BrushPotX(kPotOf[colour]), kBrushPotZ); }
  void Paint(int part) { MoveAndClick(BrushPartX(part), kBrushPartZ); }
  void PaintWith(int part, int colour) {
    Dip(colour);
    Paint(part);
  }
  CPuzzleHarness h;
  CLevel_26_MG_13* brush = nullptr;
};

}  // namespace

TEST_F(Brush, ThePaintActionsFollowTheNameRule) {
  // The first argument is the part and the second the colour, in the colour order of kPotOf.
  EXPECT_EQ(CLevel_26_MG_13::PaintAction(0, 0), L"a_b26_mg_13_Aplle_Red");
  EXPECT_EQ(CLevel_26_MG_13::PaintAction(1, 1), L"a_b26_mg_13_Frower_Violet");
  EXPECT_EQ(CLevel_26_MG_13::PaintAction(3, 2), L"a_b26_mg_13_Shtora_Yellow");
  EXPECT_EQ(CLevel_26_MG_13::PaintAction(4, 4), L"a_b26_mg_13_Boat_Orange");
}

TEST_F(Brush, APartKeepsOnlyItsLastColour) {
  struct SCase {
    const char* name;
    int part;
    std::vector<int> colours;  // painted in this order
  };
  const SCase cases[] = {
      {"violet then red", 0, {1, 0}},
      {"orange", 4, {4}},
      {"the same twice", 2, {3, 3}},
  };
  Take();
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing per case makes every count below belong to that case alone.
    h.ClearEvents();
    for (int colour : c.colours) PaintWith(c.part, colour);
    // Only the colour painted last stays set on the part.
    for (int j = 0; j < 5; ++j) EXPECT_EQ(brush->HasColour(c.part, j), j == c.colours.back()) << j;
    // The first colour's action fires once per stroke with it. So {1, 0} gives one violet action,
    // and {3, 3} gives two actions for colour 3.
    EXPECT_EQ(h.Count(L"action:" + CLevel_26_MG_13::PaintAction(c.part, c.colours.front())),
              c.colours.front() == c.colours.back() ? static_cast<int>(c.colours.size()) : 1);
    EXPECT_EQ(h.Count(L"sound:Krasim_kartinu"), static_cast<int>(c.colours.size()));
  }
  EXPECT_TRUE(brush->IsHolding()) << "painting leaves the brush on the cursor";
}

TEST_F(Brush, TheEndActionRunsOnTheClickThatPaintsTheLastRightPartOnly) {
  Take();
  for (int part = 0; part < 4; ++part) PaintWith(part, part);
  PaintWith(4, 0);  // the boat in red: not yet
  EXPECT_EQ(h.Count(kBrushEnd), 0);
  Dip(4);
  // Hovering over the boat does not finish the picture; only the click that paints the right
  // colour does.
  h.Hover(BrushPartX(4), kBrushPartZ);
  EXPECT_EQ(h.Count(kBrushEnd), 0);
  h.Click(BrushPartX(4), kBrushPartZ);
  EXPECT_EQ(h.Count(kBrushEnd), 1) << "on that very click";
  EXPECT_TRUE(brush->IsDone());
  // Winning puts the brush back and shows the system cursor.
  EXPECT_EQ(brush->SelectedBrush(), -1);
  EXPECT_EQ(h.Cursor().GetVisible(), 1);
  Take();
  PaintWith(4, 4);
  h.Frames(3);
  EXPECT_EQ(h.Count(kBrushEnd), 1) << "and never again";
}

TEST_F(Brush, AResetRequestedWhileDisabledIsDropped) {
  Take();
  PaintWith(0, 1);
  h.Action(L"a_disable_mg_26");
  // A reset sent while disabled is dropped, not kept until the next enable.
  h.Action(L"a_reset_mini_game");
  h.Frames(2);
  h.Action(L"a_enable_mg_26");
  h.Frames(2);
  EXPECT_TRUE(brush->HasColour(0, 1)) << "the picture keeps its cells";
  h.Action(L"a_reset_mini_game");
  h.Frame();
  EXPECT_FALSE(brush->HasColour(0, 1)) << "enabled, the request clears the picture";
}

TEST_F(Brush, AResetPictureIsWonAgainWithItsEndAction) {
  Take();
  for (int part = 0; part < 5; ++part) PaintWith(part, part);
  ASSERT_EQ(h.Count(kBrushEnd), 1);
  // After a win, the puzzle is enabled again before the reset. The reset then starts a new picture
  // that can be won once more.
  h.Action(L"a_enable_mg_26");
  h.Action(L"a_reset_mini_game");
  h.Frame();
  EXPECT_FALSE(brush->IsDone()) << "a new picture";
  Take();
  for (int part = 0; part < 5; ++part) PaintWith(part, part);
  EXPECT_EQ(h.Count(kBrushEnd), 2);
  EXPECT_TRUE(brush->IsDone());
}

TEST_F(Brush, SettingTheRoomUpAgainKeepsItsSwitch) {
  Take();
  PaintWith(0, 1);
  // The set-up resets the picture but keeps the enable switch as it was.
  h.Action(L"a_back_start");  // the room entered again
  h.Frame();
  EXPECT_FALSE(brush->HasColour(0, 1)) << "still enabled, the set-up's reset clears the picture";
  Take();
  EXPECT_TRUE(brush->IsHolding()) << "the brush can be taken without another enable";
  h.Action(L"a_disable_mg_26");
  h.Action(L"a_back_start");
  h.Frame();
  Take();
  EXPECT_FALSE(brush->IsHolding()) << "a disabled puzzle stays disabled";
}

TEST_F(Brush, ARightClickPutsAHeldBrushBackWithItsSound) {
  for (const bool coloured : {false, true}) {
    SCOPED_TRACE(coloured ? "coloured" : "clean");
    Take();
    // Events are cleared later in each pass, so the take sound counts one in both passes.
    EXPECT_EQ(h.Count(L"sound:Berem_kist"), 1);
    if (coloured) Dip(2);
    h.Hover(0.0f, 0.0f);
    EXPECT_EQ(h.Cursor().GetVisible(), 0) << "the brush hangs on the pointer";
    h.ClearEvents();
    // Button 1 is the right click.
    h.Click(0.0f, 0.0f, 1);
    EXPECT_EQ(h.Count(L"sound:Brosaem_kist"), 1);
    EXPECT_FALSE(brush->IsHolding());
    EXPECT_EQ(brush->SelectedBrush(), -1);
    EXPECT_EQ(h.Cursor().GetVisible(), 1);
  }
}

TEST_F(Brush, TheCursorShowsAgainWheneverThePuzzleStopsTakingInput) {
  const struct {
    const char* name;
    std::function<void(CPuzzleHarness&, CLevel_26_MG_13&)> stop;
  } cases[] = {
      {"disable", [](CPuzzleHarness& h, CLevel_26_MG_13&) { h.Action(L"a_disable_mg_26"); }},
      {"skip", [](CPuzzleHarness& h, CLevel_26_MG_13&) { h.Action(L"a_skip"); }},
      {"a frame without a cursor", [](CPuzzleHarness& h, CLevel_26_MG_13&) { h.Frame(CPuzzleHarness::kDt, false); }},
      {"leaving the scene", [](CPuzzleHarness&, CLevel_26_MG_13& b) { b.UnLoad(3); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh load with a dipped brush on the pointer and the system cursor
    // hidden.
    Load();
    Take();
    Dip(0);
    h.Hover(0.0f, 0.0f);
    ASSERT_EQ(h.Cursor().GetVisible(), 0);
    c.stop(h, *brush);
    EXPECT_EQ(h.Cursor().GetVisible(), 1);
    EXPECT_EQ(brush->SelectedBrush(), -1) << "the brush is home";
  }
  // After the skip the picture is clear and clicks do nothing.
  Load();
  Take();
  PaintWith(0, 0);
  h.Action(L"a_skip");
  EXPECT_FALSE(brush->HasColour(0, 0));
  h.ClearEvents();
  Take();
  EXPECT_FALSE(brush->IsHolding());
  EXPECT_TRUE(h.Events().empty());
  EXPECT_EQ(h.Count(kBrushEnd), 0);
}

TEST_F(Brush, AMissingPotTakesOnlyItsColourAway) {
  testsupport::LogCapture log;
  // kPotOf[2] is pot number 3, for yellow, whose trigger the warning names.
  Load(kPotOf[2]);  // no yellow pot
  EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Warning,
                           L"Puzzle Back_26_MG13.xml: no trigger TPK_B26Kist_03, the piece is left out."));
  Take();
  // Dipping where the yellow pot would be leaves the clean brush on the cursor. Other pots still
  // work, and painting goes on without the missing colour.
  Dip(2);
  EXPECT_EQ(brush->SelectedBrush(), 0) << "the clean brush stays";
  EXPECT_EQ(brush->GetSelected(), 0) << "the puzzle's selection is the brush on the cursor";
  Dip(3);
  EXPECT_EQ(brush->GetSelected(), 4);
  PaintWith(1, 1);
  EXPECT_TRUE(brush->HasColour(1, 1));
  EXPECT_TRUE(log.Texts(zuzorev::ELogLevel::Error).empty());
}
