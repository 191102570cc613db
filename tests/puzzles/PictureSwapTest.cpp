// The picture swap through the harness: the 18 exchanges that put the
// picture right, the arc of a flight, the selection, the skip and the
// drawing of locked and selected pieces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Levels/Puzzles/Level_45_MG2.h"
#include "puzzles/PictureSwapShapes.h"
#include "puzzles/PuzzleHarness.h"

using namespace puzzletest;

namespace {

// The end action is counted after completion and again after a late skip, to check that it is
// raised exactly once.
const std::wstring kPictureSwapEnd = L"action:a_minigame_final_effect_b45mg2";
const std::wstring kSelect = L"sound:45_Vydelyaem_kusochek";
const std::wstring kUnselect = L"sound:45_Klikaem_po_kusochku_esche_raz";
const std::wstring kExchange = L"sound:45_Klikaem_po_drugomu_kusochku";
const std::wstring kComplete = L"sound:45_Vse_sobrano_pravilno";
// Frames a flight and its landing take at 60 per second.
constexpr int kFlightFrames = 52;

// Each test loads the scene into its own harness; the engine setup is shared by the suite.
class PictureSwap : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CPuzzleHarness::SetUpSuite(); }
  static void TearDownTestSuite() { CPuzzleHarness::TearDownSuite(); }

  // The model cache is cleared first so that fixture files written for this load are read again.
  // The dynamic_cast yields null when the loaded scene is not the picture swap level.
  void Load(const std::vector<SShape>& shapes = PictureShapes()) {
    // The fixture's model files are written anew; the engine must read them again.
    CPuzzleHarness::Core()->GetRender()->Models().Clear();
    picture = dynamic_cast<CLevel_45_MG2*>(h.Load(L"Back_45_MG2.xml", shapes));
    ASSERT_NE(picture, nullptr);
    // Starting the minigame is what makes the pieces respond to clicks.
    h.Action(L"a_start_minigame_b45mg2");
  }
  // Button 0 is the ordinary click; the selection test passes 1 for the right button.
  void ClickCell(int cell, int button = 0) { h.Click(PictureCellX(cell), PictureCellZ(cell), button); }
  // The pieces of a start pair (object numbers) sit on each other's cells:
  // clicking both cells sends both home.
  void SwapPair(int pair) {
    // The pair entries are 1-based object numbers; subtracting one gives the piece index, which is
    // also the index of its home cell.
    ClickCell(CLevel_45_MG2::kStartPairs[pair][0] - 1);
    ClickCell(CLevel_45_MG2::kStartPairs[pair][1] - 1);
  }
  // This is the model's current position, compared exactly against the piece's home.
  zormath::Vec3f At(int piece) const { return picture->GetPiece(piece).model->GetPosition3D(); }
  struct SDraw {
    std::wstring mesh;
    bool flat;
    bool overlay;
  };
  // Records one frame's draw calls of the "S_Pazl_36" entry, which the level draws as the whole
  // picture. An additive blend is reported as an overlay.
  std::vector<SDraw> Draws() {
    zuzorev::CRenderSystem* render = CPuzzleHarness::Core()->GetRender();
    render->SetDrawRecording(true);
    render->Begin();
    CBaseLevel* scene = h.Scene();
    scene->RenderObject(scene->GetEntry(scene->GetObjectIndex(L"S_Pazl_36")));
    std::vector<SDraw> draws;
    for (const zuzorev::SDrawRecord& draw : render->GetFrameDraws())
      draws.push_back({draw.mesh, draw.flat, draw.blend == zuzorev::EBlend::Add});
    render->End();
    return draws;
  }

  CPuzzleHarness h;
  CLevel_45_MG2* picture = nullptr;
};

}  // namespace

// For each pair the expected sounds are select then exchange; the last pair also expects the
// completion sound.
TEST_F(PictureSwap, TheEighteenStartPairsSwappedBackLockEveryPieceAndEndOnce) {
  Load();
  const SObjectEntry& entry = picture->GetEntry(picture->GetObjectIndex(L"S_Pazl_36"));
  EXPECT_EQ(entry.mEffectFlag, 1) << "the class draws the picture while it plays";
  for (int k = 0; k < 36; ++k) EXPECT_FALSE(At(k) == picture->GetPiece(k).home) << "no piece starts home " << k;
  for (int pair = 0; pair < CLevel_45_MG2::kPairs; ++pair) {
    const int a = CLevel_45_MG2::kStartPairs[pair][0] - 1, b = CLevel_45_MG2::kStartPairs[pair][1] - 1;
    h.ClearEvents();
    SwapPair(pair);
    std::vector<std::wstring> expected = {kSelect, kExchange};
    if (pair + 1 == CLevel_45_MG2::kPairs) expected.push_back(kComplete);  // with 34 in place
    EXPECT_EQ(h.Events(), expected) << pair;
    // Draw order slots 34 and 35 are the last two, so the exchanged pieces are drawn over all the
    // others.
    EXPECT_EQ(picture->GetDrawOrder(34), a) << "the clicked piece, then the selected one, drawn last";
    EXPECT_EQ(picture->GetDrawOrder(35), b);
    h.Frames(kFlightFrames);
    // Each pair puts two pieces home, so after pair p the count is 2 (p + 1); after pair 0 it is
    // 2.
    EXPECT_EQ(picture->GetInPlaceCount(), 2 * (pair + 1));
    for (int k : {a, b}) {
      EXPECT_TRUE(At(k) == picture->GetPiece(k).home) << k;
      EXPECT_EQ(picture->GetPiece(k).movable, 0u) << k;
    }
    // The first locked pair is also clicked again, to check that locked pieces stay inert.
    if (pair == 0) {
      h.ClearEvents();
      const float fading = picture->GetPiece(a).highlight;
      ClickCell(a);
      ClickCell(b);
      EXPECT_TRUE(h.Events().empty()) << "a locked piece ignores clicks";
      EXPECT_EQ(picture->GetSelected(), -1);
      EXPECT_LT(picture->GetPiece(a).highlight, fading) << "and is not highlighted again";
    }
  }
  // The end action arrives a few frames after the last landing.
  h.Frames(3);
  EXPECT_EQ(h.Count(kPictureSwapEnd), 1);
  EXPECT_FALSE(picture->IsRunning());
  EXPECT_EQ(entry.mEffectFlag, 0) << "the scene draws it again";
  h.Action(L"a_skip");
  h.Frames(kFlightFrames);
  EXPECT_EQ(h.Count(kPictureSwapEnd), 1) << "once, also after a late skip";
  EXPECT_EQ(h.Count(kComplete), 1);
}

TEST_F(PictureSwap, AnExchangeFliesAlongAnArcAndLeavesPiecesOffTheirHomesMovable) {
  Load();
  // Piece 33 (object 34) lies in cell 1, piece 5 (object 6) in cell 2.
  ClickCell(1);
  EXPECT_EQ(picture->GetSelected(), 33);
  ClickCell(2);
  // t counts the click's frame plus the 24 frames below, 25 steps of 1.2 kDt in all.
  float t = 1.2f * CPuzzleHarness::kDt;  // the flight starts in the click's frame
  for (int i = 0; i < 24; ++i) {
    h.Frame();
    t += 1.2f * CPuzzleHarness::kDt;
  }
  // Flying 60 across, each bows 4 t (1 - t) 0.3 x 60 to its own left.
  const float bow = 4.0f * t * (1.0f - t) * 0.3f * 60.0f;
  // Piece 5 flies from cell 2 to cell 1, towards lower x, so its left is lower z; piece 33 flies
  // the other way and bows up.
  EXPECT_NEAR(At(5).x, PictureCellX(2) - 60.0f * t, 0.01f);
  EXPECT_NEAR(At(5).z, PictureCellZ(2) - bow, 0.01f);
  EXPECT_NEAR(At(33).x, PictureCellX(1) + 60.0f * t, 0.01f);
  EXPECT_NEAR(At(33).z, PictureCellZ(1) + bow, 0.01f);
  h.Frames(kFlightFrames);
  EXPECT_FLOAT_EQ(At(5).x, PictureCellX(1));
  EXPECT_FLOAT_EQ(At(33).x, PictureCellX(2));
  // Neither piece reaches its home, so nothing is counted and both stay movable.
  EXPECT_EQ(picture->GetInPlaceCount(), 0);
  EXPECT_EQ(picture->GetPiece(5).movable, 1u);
  EXPECT_EQ(picture->GetPiece(33).movable, 1u);
}

TEST_F(PictureSwap, TheSelectionIsDroppedByASecondClickOrTheRightButton) {
  Load();
  // Both a second left click and a right click must drop the selection, with the same sounds.
  for (int button : {0, 1}) {
    h.ClearEvents();
    ClickCell(7);
    EXPECT_EQ(picture->GetSelected(), 24) << "object 25 lies in cell 7";
    ClickCell(7, button);
    EXPECT_EQ(picture->GetSelected(), -1);
    EXPECT_EQ(h.Events(), (std::vector<std::wstring>{kSelect, kUnselect})) << button;
  }
  ClickCell(7);
  // This point lies outside every trigger.
  h.Click(1000.0f, 1000.0f, 0);
  EXPECT_EQ(picture->GetSelected(), 24) << "a click on no piece keeps the selection";
}

// The skip is tried after one pair has locked and while another piece is selected.
TEST_F(PictureSwap, TheSkipFliesEveryPieceHomeAndCountsAgainToThirtySix) {
  Load();
  SwapPair(0);
  h.Frames(kFlightFrames);
  ASSERT_EQ(picture->GetInPlaceCount(), 2);
  ClickCell(5);
  h.ClearEvents();
  h.Action(L"a_skip");
  EXPECT_EQ(h.Events(), std::vector<std::wstring>{kComplete});
  // The count restarts at zero because locked pieces fly again too.
  EXPECT_EQ(picture->GetInPlaceCount(), 0) << "locked pieces fly too and are counted again";
  h.Frames(10);
  // Piece 1 belongs to pair 0 and is already home, so its flight starts and ends at the same
  // point.
  EXPECT_TRUE(At(1) == picture->GetPiece(1).home) << "a piece flying nowhere stays put";
  // That makes 10 + 40 = 50 frames, still short of the 52 a flight takes, so the end has not
  // fired.
  h.Frames(kFlightFrames - 12);
  EXPECT_EQ(h.Count(kPictureSwapEnd), 0);
  // At 53 frames every piece has landed and the end fires once.
  h.Frames(3);
  EXPECT_EQ(picture->GetInPlaceCount(), 36);
  EXPECT_EQ(h.Count(kPictureSwapEnd), 1);
  for (int k = 0; k < 36; ++k) {
    EXPECT_TRUE(At(k) == picture->GetPiece(k).home) << k;
    EXPECT_EQ(picture->GetPiece(k).movable, 0u) << k;
  }
}

TEST_F(PictureSwap, LockedPiecesHaveAShadowAndTheSelectedOneASecondHighlight) {
  Load();
  SwapPair(0);  // objects 2 and 34
  // The extra 30 frames run past the landing, so the shadows are drawn in their settled state.
  h.Frames(kFlightFrames + 30);
  std::vector<SDraw> draws = Draws();
  // There are 36 piece draws plus one flat shadow for each of the two locked pieces. Each locked
  // piece is drawn last, followed at once by its shadow.
  ASSERT_EQ(draws.size(), 38u) << "36 pieces and two shadows";
  EXPECT_EQ(draws[34].mesh, L"S_Pazl_02");
  EXPECT_TRUE(draws[35].flat && draws[35].mesh == L"S_Pazl_02");
  EXPECT_EQ(draws[36].mesh, L"S_Pazl_34");
  EXPECT_TRUE(draws[37].flat);

  ClickCell(3);  // object 5
  draws = Draws();
  int overlays = 0;
  // Only additive draws of the selected piece's mesh are counted; the selection is expected to
  // give it two.
  for (const SDraw& draw : draws) overlays += draw.overlay && draw.mesh == L"S_Pazl_05" ? 1 : 0;
  EXPECT_EQ(overlays, 2);
}

TEST_F(PictureSwap, MissingModelsAndTriggersAreLeftOutAndTheSkipStillEnds) {
  // Piece 5 has no model and piece 7 has no trigger.
  Load(PictureShapes({5}, {7}));
  // With no trigger on that cell, the click selects nothing.
  ClickCell(20);  // object 7, without its trigger, lies in cell 20
  EXPECT_EQ(picture->GetSelected(), -1);
  // This frame must draw without the missing model.
  Draws();
  h.Action(L"a_skip");
  // The skip still brings all 36 pieces home and ends once.
  h.Frames(kFlightFrames + 2);
  EXPECT_EQ(picture->GetInPlaceCount(), 36);
  EXPECT_EQ(h.Count(kPictureSwapEnd), 1);
}
