// The hidden-object list: rows and counter from the chapter's complex set,
// found pieces taken off, and the names flying letter by letter.
#include "Engine/rovovoz/GUILabel.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "panel/PanelTestSupport.h"

namespace {

using paneltest::PanelFixture;

// Hall's entries give the row number counted from 1 (0 for none), the name, the pieces left and
// the row's starting alpha. Lamp and Key share row number 5. Bell's object is marked.
class PanelHogList : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    // A skipped base setup leaves no panel to fill.
    if (IsSkipped()) return;
    episod.sets[L"Hall"] = {
        {1, L"Candle", {3, 7}, 0.0f},
        {2, L"Bell", {1}, 0.5f},
        {0, L"Owl", {}, 0.0f},    // not listed and nothing to find: counted
        {0, L"Mouse", {2}, 0.0f}, // not listed with pieces: not counted
        {4, L"Quill", {}, 1.0f},  // all found: its row stays empty
        {5, L"Lamp", {}, 1.0f},   // all found, its place taken by Key
        {5, L"Key", {4}, 1.0f},
    };
    episod.marked = {L"THK_Bell_01"};
    panel->SetPanelMode(L"hog");
    panel->SetComplexHogList(L"Hall");
  }
  rovovoz::CGUILabel* Label(int row) const { return panel->GetHogRows()[static_cast<size_t>(row)].Label; }
};

// Candle's two pieces show as "(2)", and its row names the first piece's object, THK_Candle_03.
// Rows with nothing left read empty and count as found. The marked Bell is black and the others
// dark red.
TEST_F(PanelHogList, RowsShowNamesCountsObjectNamesAndColours) {
  const auto& rows = panel->GetHogRows();
  ASSERT_EQ(rows.size(), 8u);
  const struct {
    int row;
    const wchar_t* text;
    const wchar_t* object;
    uint32_t found;
    uint32_t colour;
  } cases[] = {
      {0, L"Candle (2)", L"THK_Candle_03", 0, 0xFF800000u},
      {1, L"Bell", L"THK_Bell_01", 0, 0xFF000000u},
      {2, L"", L"", 1, 0},
      {3, L"", L"", 1, 0},
      {4, L"Key", L"THK_Key_04", 0, 0xFF800000u},
      {7, L"", L"", 1, 0},
  };
  for (const auto& c : cases) {
    ASSERT_NE(Label(c.row), nullptr) << c.row;
    EXPECT_EQ(Label(c.row)->GetText(), c.text) << c.row;
    EXPECT_EQ(rows[static_cast<size_t>(c.row)].ObjectName, c.object) << c.row;
    EXPECT_EQ(rows[static_cast<size_t>(c.row)].Found, c.found) << c.row;
    if (c.colour) {
      EXPECT_EQ(Label(c.row)->GetColor(), c.colour) << c.row;
    }
  }
  // The counter counts entries, not pieces: Candle, Bell, Key and the unlisted Owl, which has
  // nothing to find, make 4. Mouse, Quill and Lamp are not counted.
  rovovoz::CGUIBaseObject* counter = panel->GetChild(L"LOstalos");
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->GetText(), L"Left to find: 4");
}

// With one piece left the count drops from the label. The row's object follows the chapter's
// pieces only once the list is set again.
TEST_F(PanelHogList, FoundPiecesComeOffTheRowAndTheRefreshMovesToTheNextPiece) {
  rovovoz::CStaticObject3D candle(core.Get());
  EXPECT_TRUE(panel->RemoveComplexPiece(L"Hall", 3, &candle));
  EXPECT_EQ(Label(0)->GetText(), L"Candle");
  episod.sets[L"Hall"][0].Pieces = {7};
  panel->SetComplexHogList(L"Hall");
  EXPECT_EQ(panel->GetHogRows()[0].ObjectName, L"THK_Candle_07");

  EXPECT_TRUE(panel->RemoveComplexPiece(L"Hall", 1, nullptr));
  EXPECT_EQ(panel->GetHogRows()[1].Found, 1u);
  EXPECT_EQ(Label(1)->GetText(), L"Bell") << "the label waits for the chapter's refresh";
  // Each removal starts one flying text, so two exist after two removals.
  EXPECT_EQ(panel->GetMoveTexts().size(), 2u);
}

// A piece counts as listed when a row of that set holds it, including Key's 4 on the row that Lamp
// gave up.
TEST_F(PanelHogList, PiecesOfAnotherSetOrThatNoRowHoldsAreRefused) {
  const struct {
    const wchar_t* set;
    int piece;
    bool listed;
  } cases[] = {
      {L"Hall", 3, true},    // the first of a row's two pieces
      {L"Hall", 7, true},    // the second
      {L"Hall", 4, true},    // on the row its place went to
      {L"Hall", 2, false},   // the unlisted Mouse's: it waits for a row
      {L"Hall", 9, false},   // no item has it
      {L"Cellar", 3, false}, // another set
  };
  for (const auto& c : cases) {
    EXPECT_EQ(panel->IsComplexPieceListed(c.set, c.piece), c.listed) << c.piece;
    if (!c.listed) {
      EXPECT_FALSE(panel->RemoveComplexPiece(c.set, c.piece, nullptr)) << c.piece;
    }
  }
  // Refused pieces start no flying text.
  EXPECT_TRUE(panel->GetMoveTexts().empty());
}

TEST_F(PanelHogList, ASetTheChapterDoesNotKnowIsAnErrorAndTheRowsStay) {
  testsupport::LogCapture log;
  panel->SetComplexHogList(L"Attic");
  EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Error, L"Invalid complex object hog Attic"));
  // An unknown set leaves the earlier rows as they were.
  EXPECT_EQ(Label(0)->GetText(), L"Candle (2)");
}

// Letter i starts at -step × i: 0.08 apart for four letters and 0.04 for twenty, so the twentieth
// starts at 0.76.
TEST_F(PanelHogList, LettersStartOneAfterAnotherAndTheTextRunsThroughItsHolds) {
  const struct {
    const wchar_t* name;
    float step;
  } cases[] = {{L"Bell", 0.08f}, {L"Twenty letters long.", 0.04f}};
  for (const auto& c : cases) {
    episod.sets[L"Hall"][1].Name = c.name;
    panel->SetComplexHogList(L"Hall");
    ASSERT_TRUE(panel->RemoveComplexPiece(L"Hall", 1, nullptr));
    const SMoveText& move = panel->GetMoveTexts().back();
    ASSERT_EQ(move.LetterTimes.size(), std::wstring(c.name).size());
    for (size_t i = 0; i < move.LetterTimes.size(); ++i)
      EXPECT_NEAR(move.LetterTimes[i], -c.step * static_cast<float>(i), 1e-5f) << c.name << " letter " << i;
    // Bell's piece is put back so the next case can remove it again.
    episod.sets[L"Hall"][1].Pieces = {1};
  }
  // The last letter of the long text starts at 0.76 s and lands at 1.26 s;
  // then two holds of one second each.
  const struct {
    float until;
    int state;
  } timeline[] = {{1.2f, 0}, {1.35f, 1}, {2.4f, 2}, {3.5f, -1}};
  // t advances in 0.05 steps up to each mark. The small margin keeps summed float error from
  // adding an extra frame.
  float t = 0.0f;
  for (const auto& step : timeline) {
    while (t < step.until - 1e-4f) {
      panel->Update(0.05f, nullptr);
      t += 0.05f;
    }
    // The state is 0 while letters fly, 1 after the last one lands at 1.26, and 2 in the second
    // hold; after both holds end there is no text left.
    if (step.state < 0) {
      EXPECT_TRUE(panel->GetMoveTexts().empty()) << t;
    } else {
      ASSERT_FALSE(panel->GetMoveTexts().empty()) << t;
      EXPECT_EQ(panel->GetMoveTexts().back().State, step.state) << t;
    }
  }
}

// The bell stands at x 505 and z 100. Start.x plus half the text's width comes to 510, and both
// ends of the flight sit 15 below their points: 85 under the object, and 15 under row 1's label.
TEST_F(PanelHogList, AFoundObjectNearTheRightEdgeStartsItsTextInsideTheScreen) {
  rovovoz::CStaticObject3D bell(core.Get());
  bell.SetPosition3D(505.0f, 0.0f, 100.0f);
  ASSERT_TRUE(panel->RemoveComplexPiece(L"Hall", 1, &bell));
  const SMoveText& move = panel->GetMoveTexts().back();
  auto* measure = dynamic_cast<rovovoz::CGUILabel*>(panel->GetChild(L"L_MoveText"));
  ASSERT_NE(measure, nullptr);
  measure->SetText(L"Bell");
  const float width = static_cast<float>(measure->GetTextWidth());
  ASSERT_GT(width, 0.0f);
  EXPECT_FLOAT_EQ(move.Start.x + width / 2.0f, 510.0f);
  EXPECT_FLOAT_EQ(move.Start.z, 85.0f);
  EXPECT_FLOAT_EQ(move.End.z, Label(1)->GetPosition3D().z - 15.0f);
}

// Each frame re-reads the marked objects, so marking the Candle swaps the two colours. Alpha rises
// by the frame's 0.25 from each row's start (0 to 0.25, 0.5 to 0.75) and goes no higher than 1.
TEST_F(PanelHogList, EachFrameRowsFadeInAndTakeTheirColourFromTheChapter) {
  episod.marked = {L"THK_Candle_03"};
  panel->Update(0.25f, nullptr);
  EXPECT_EQ(Label(0)->GetColor(), 0xFF000000u);
  EXPECT_EQ(Label(1)->GetColor(), 0xFF800000u);
  EXPECT_FLOAT_EQ(Label(0)->GetAlpha(), 0.25f);
  EXPECT_FLOAT_EQ(Label(1)->GetAlpha(), 0.75f);
  EXPECT_FLOAT_EQ(Label(4)->GetAlpha(), 1.0f);
}

// After the restore, even piece 7, which the Candle row held, is refused.
TEST_F(PanelHogList, RestoreForgetsTheSetAndTheFlyingTexts) {
  ASSERT_TRUE(panel->RemoveComplexPiece(L"Hall", 3, nullptr));
  panel->RestoreFromPlayer();
  EXPECT_TRUE(panel->GetComplexHogName().empty());
  EXPECT_TRUE(panel->GetMoveTexts().empty());
  EXPECT_FALSE(panel->RemoveComplexPiece(L"Hall", 7, nullptr));
}

}  // namespace
