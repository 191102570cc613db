// The twin part-insertion puzzles through the harness: their order tables,
// the part taken from a stack, the falls, the skip and the drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/zuzorev/RenderSystem.h"
#include "Levels/Puzzles/Level_21_MG_08.h"
#include "Levels/Puzzles/Level_28_MG_14.h"
#include "puzzles/PartInsertionShapes.h"
#include "puzzles/PuzzleHarness.h"

using namespace puzzletest;

namespace {

// Drives the two part-insertion levels through the harness with the shared nine-part fixture. A
// part is taken by clicking its start point, carried by hovering and let go by a second click. It
// fits only near its place and only when the level's order allows. Tests check part states and
// positions, the take, fit and fall sounds, the end action, the skip and the recorded draws of the
// class's entry.
class PartInsertion : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CPuzzleHarness::SetUpSuite(); }
  static void TearDownTestSuite() { CPuzzleHarness::TearDownSuite(); }

  CPartInsertionLevel* Load(const std::wstring& file, const std::vector<SShape>& shapes = InsertionShapes()) {
    // The fixture's model files are written anew; the engine must read them again.
    CPuzzleHarness::Core()->GetRender()->Models().Clear();
    // The cast yields null for another level class; each test asserts on the result.
    puzzle = dynamic_cast<CPartInsertionLevel*>(h.Load(file, shapes));
    return puzzle;
  }
  void Take(int part) { h.Click(InsertionStartX(part), kInsertionStartZ); }
  // Carried to (x, z) and let go there.
  void DropAt(float x, float z) {
    // Hovering first moves the carried part to the point before the click lets it go.
    h.Hover(x, z);
    h.Click(x, z);
  }
  void Carry(int part) {
    Take(part);
    // The drop lands 10 right of and 10 nearer than its place, about 14 away, well within the fit
    // distance.
    DropAt(InsertionPlaceX(part) + 10.0f, kInsertionPlaceZ - 10.0f);
  }
  // Names of the meshes drawn at the class's own entry.
  std::vector<std::wstring> Draws(const wchar_t* entry, std::vector<bool>* depth = nullptr) {
    zuzorev::CRenderSystem* render = CPuzzleHarness::Core()->GetRender();
    render->SetDrawRecording(true);
    render->Begin();
    CBaseLevel* scene = h.Scene();
    scene->RenderObject(scene->GetEntry(scene->GetObjectIndex(entry)));
    std::vector<std::wstring> names;
    for (const zuzorev::SDrawRecord& draw : render->GetFrameDraws()) {
      names.push_back(draw.mesh);
      // Depth flags are kept in draw order, one for each mesh name.
      if (depth) depth->push_back(draw.depthTest);
    }
    render->End();
    return names;
  }

  CPuzzleHarness h;
  CPartInsertionLevel* puzzle = nullptr;
};

struct SOrderCase {
  const wchar_t* file;
  const wchar_t* end;
  std::vector<int> early;  // dropped on their places before they may fit
  std::vector<int> order;  // a full order that fits every part
};

}  // namespace

TEST_F(PartInsertion, EachTwinFitsItsPartsInItsOwnOrderAndEndsOnce) {
  const SOrderCase cases[] = {
      {L"Back_21_MG8.xml", L"action:a_b21mg8_minigame_end", {7, 3, 8}, {0, 1, 2, 6, 7, 3, 4, 5, 8}},
      {L"Back_28_MG14.xml", L"action:a_b28mg14_minigame_end", {2, 1, 8}, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
  };
  for (const SOrderCase& c : cases) {
    // Turns the wide file name into a narrow string for the trace.
    SCOPED_TRACE(std::string(c.file, c.file + std::char_traits<wchar_t>::length(c.file)));
    ASSERT_NE(Load(c.file), nullptr);
    for (int part : c.early) {
      EXPECT_FALSE(puzzle->MayFit(part));
      h.ClearEvents();
      Carry(part);
      // A part dropped on its place before its turn plays no fall sound: the take is the only
      // event.
      EXPECT_EQ(h.Events(), std::vector<std::wstring>{L"sound:Detal_Berem"}) << part << " goes back silently";
      EXPECT_EQ(puzzle->GetPart(part).state, CPartInsertionLevel::kLoose);
      h.Frames(10);
      // Ten frames take it back to its start point.
      EXPECT_FLOAT_EQ(puzzle->GetPart(part).current.x, InsertionStartX(part)) << "back on its start place";
      EXPECT_FLOAT_EQ(puzzle->GetPart(part).current.z, kInsertionStartZ);
    }
    for (size_t k = 0; k < c.order.size(); ++k) {
      const int part = c.order[k];
      EXPECT_TRUE(puzzle->MayFit(part)) << part;
      h.ClearEvents();
      Carry(part);
      EXPECT_EQ(h.Count(L"sound:Detal_Vstavlyaem"), 1) << part;
      EXPECT_EQ(puzzle->GetPart(part).state, CPartInsertionLevel::kFitted);
      EXPECT_FALSE(puzzle->MayFit(part)) << "its own rules are spent";
      h.Frames(10);
      EXPECT_FLOAT_EQ(puzzle->GetPart(part).current.x, InsertionPlaceX(part)) << "glided onto its place";
      EXPECT_FLOAT_EQ(puzzle->GetPart(part).current.z, kInsertionPlaceZ);
      EXPECT_EQ(h.Count(c.end), k + 1 == c.order.size() ? 1 : 0) << "only the ninth part ends it";
    }
    EXPECT_TRUE(puzzle->IsDone());
    h.ClearEvents();
    // Clicking a fitted part and a skip after the end add no event.
    Take(0);
    h.Action(L"a_skip");
    h.Frames(5);
    EXPECT_TRUE(h.Events().empty()) << "a fitted part is not taken again; the end action ran once";
  }
}

TEST_F(PartInsertion, APartLetGoFarFromItsPlaceOrByTheRightButtonFallsBackWithItsSound) {
  ASSERT_NE(Load(L"Back_21_MG8.xml"), nullptr);
  Take(0);
  EXPECT_TRUE(puzzle->IsHolding());
  EXPECT_EQ(h.Count(L"sound:Detal_Berem"), 1);
  h.Hover(0.0f, 0.0f);
  EXPECT_FLOAT_EQ(puzzle->GetPart(0).current.x, 0.0f) << "the part follows the pointer";
  // A carried part keeps its loose height, here 5 for part 0.
  EXPECT_FLOAT_EQ(puzzle->GetPart(0).current.y, InsertionHeight(0)) << "at its own height";
  // 60 away in x-z is too far; 59 would fit.
  DropAt(InsertionPlaceX(0) + 36.0f, kInsertionPlaceZ + 48.0f);
  // The offsets 36 and 48 make a 3-4-5 triangle 60 long, just too far. The later drop at 35 and 47
  // is about 58.6 away and fits.
  EXPECT_EQ(h.Count(L"sound:Detal_Padaet"), 1);
  EXPECT_EQ(puzzle->GetPart(0).state, CPartInsertionLevel::kLoose);
  EXPECT_FALSE(puzzle->IsHolding());
  h.Frames(10);
  EXPECT_FLOAT_EQ(puzzle->GetPart(0).current.x, InsertionStartX(0));

  Take(0);
  h.Hover(InsertionPlaceX(0), kInsertionPlaceZ);
  h.Click(InsertionPlaceX(0), kInsertionPlaceZ, 1);
  EXPECT_EQ(h.Count(L"sound:Detal_Padaet"), 2) << "the right button drops it";
  EXPECT_EQ(puzzle->GetPart(0).state, CPartInsertionLevel::kLoose);
  EXPECT_EQ(puzzle->GetFittedCount(), 0) << "even over its place";
  h.Frames(10);
  EXPECT_FLOAT_EQ(puzzle->GetPart(0).current.z, kInsertionStartZ);

  Take(0);
  DropAt(InsertionPlaceX(0) + 35.0f, kInsertionPlaceZ + 47.0f);
  EXPECT_EQ(h.Count(L"sound:Detal_Vstavlyaem"), 1) << "within 60 it fits";
}

TEST_F(PartInsertion, OfTwoStackedPartsTheHigherIsTaken) {
  ASSERT_NE(Load(L"Back_21_MG8.xml", InsertionShapes(true)), nullptr);
  const struct {
    int under;  // the start place clicked
    int taken;
  } cases[] = {{0, 1}, {2, 2}};
  // Part 1 stands at 6, above part 0 at 5, so clicking point 0 takes part 1. Part 3 at 1 lies
  // under part 2 at 8, so clicking point 2 takes part 2.
  for (const auto& c : cases) {
    h.Hover(InsertionStartX(c.under), kInsertionStartZ);
    Take(c.under);
    EXPECT_EQ(h.CursorImages().back(), L"cur_click") << "the hover shows on the next frame";
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(puzzle->GetPart(i).state, i == c.taken ? CPartInsertionLevel::kCarried : CPartInsertionLevel::kLoose)
          << "under " << c.under << ", part " << i;
    // A right click drops the taken part, and ten frames return it before the next case.
    h.Click(0.0f, 0.0f, 1);
    h.Frames(10);
  }
}

TEST_F(PartInsertion, TheSkipFitsEveryPartEndsOnceAndLetsGoOfTheHeldOne) {
  ASSERT_NE(Load(L"Back_28_MG14.xml"), nullptr);
  Carry(0);
  // Part 0 is fitted and part 4 is held when the skip comes.
  Take(4);
  h.Hover(100.0f, 0.0f);
  h.Action(L"a_skip", 1);
  EXPECT_EQ(puzzle->GetFittedCount(), 1) << "mode 1 does nothing";
  h.Action(L"a_skip");
  EXPECT_EQ(puzzle->GetFittedCount(), 9);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(puzzle->GetPart(i).state, CPartInsertionLevel::kFitted) << i;
    // held is 0 for every part: the skip also lets go of part 4.
    EXPECT_EQ(puzzle->GetPart(i).held, 0u) << i;
  }
  h.Frames(10);
  EXPECT_EQ(h.Count(L"action:a_b28mg14_minigame_end"), 1);
  h.ClearEvents();
  // After the end, a right click, a take on start point 3 and another skip add no events and leave
  // every part on its place.
  h.Hover(-100.0f, -100.0f);
  h.Click(-100.0f, -100.0f, 1);
  h.Click(InsertionStartX(3), kInsertionStartZ);
  h.Action(L"a_skip");
  h.Frames(5);
  EXPECT_TRUE(h.Events().empty()) << "nothing falls or ends again";
  for (int i = 0; i < 9; ++i) {
    EXPECT_FLOAT_EQ(puzzle->GetPart(i).current.x, InsertionPlaceX(i)) << "no part follows the pointer";
    EXPECT_FLOAT_EQ(puzzle->GetPart(i).current.z, kInsertionPlaceZ) << i;
  }
}

TEST_F(PartInsertion, LoosePartsAreDrawnLowestFirstAndFittedOnesWithTheDepthTest) {
  ASSERT_NE(Load(L"Back_21_MG8.xml"), nullptr);
  const int byHeight[9] = {3, 1, 5, 7, 0, 8, 6, 2, 4};
  // Heights 5, 2, 8, 1, 9, 3, 7, 4, 6 sorted upward give parts 3, 1, 5, 7, 0, 8, 6, 2, 4.
  for (int k = 0; k < 9; ++k) EXPECT_EQ(puzzle->GetDrawOrder(k), byHeight[k]) << k;
  EXPECT_EQ(Draws(L"K_Sel_09"), std::vector<std::wstring>{L"K_Sel_09"}) << "the other twin's entry is the scene's own";

  // Part 2 fits, part 0 falls back from (0, 0) and is still gliding, and hovering start point 4
  // makes part 4 the hovered one.
  Carry(2);
  h.Frames(10);
  Take(0);
  DropAt(0.0f, 0.0f);
  h.Hover(InsertionStartX(4), kInsertionStartZ);
  std::vector<bool> depth;
  const std::vector<std::wstring> draws = Draws(L"K_B_01", &depth);
  // Loose parts lowest first (the hovered one once more as its overlay),
  // the fitted part under the depth test, the open places, the gliding part.
  const std::vector<std::wstring> expected = {
      L"K_B_04", L"K_B_02", L"K_B_06", L"K_B_08", L"K_B_09", L"K_B_07", L"K_B_05", L"K_B_05", L"K_F_03",
      L"K_Sel_01", L"K_Sel_02", L"K_Sel_04", L"K_Sel_07", L"K_C_01"};
  EXPECT_EQ(draws, expected);
  ASSERT_EQ(depth.size(), expected.size());
  // Only the fitted model is drawn with the depth test on.
  for (size_t k = 0; k < depth.size(); ++k) EXPECT_EQ(depth[k], expected[k] == L"K_F_03") << k;
  // The drawing leaves the depth test off afterwards.
  EXPECT_EQ(CPuzzleHarness::Core()->GetRender()->GetZEnable(), 0);
}

TEST_F(PartInsertion, MissingPartsAreLeftOutAndTheSkipStillEndsThePuzzle) {
  std::vector<SShape> shapes;
  for (SShape& shape : InsertionShapes()) {
    // Every model name of part 4 ends in _05, so all four of its shapes go.
    if (shape.model.ends_with(L"_05")) continue;  // part 4 has no objects at all
    if (shape.trigger == L"TK_B_06") shape.trigger.clear();
    shapes.push_back(shape);
  }
  ASSERT_NE(Load(L"Back_21_MG8.xml", shapes), nullptr);
  Take(5);
  EXPECT_FALSE(puzzle->IsHolding()) << "no trigger: it cannot be taken";
  // Drawing with part 4 gone and part 5 not takeable must get through; only that it returns is
  // checked.
  Draws(L"K_B_01");
  h.Action(L"a_skip");
  h.Frames(10);
  EXPECT_EQ(h.Count(L"action:a_b21mg8_minigame_end"), 1);
  Draws(L"K_B_01");
}
