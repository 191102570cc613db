// The protocol every puzzle shares, over every row of the rules table,
// and the factory that makes the built puzzle classes by file name.
#include <gtest/gtest.h>

#include <cwctype>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "Levels/Puzzles/Level_04_MG_01.h"
#include "Levels/Puzzles/PuzzleLevel.h"
#include "Logic/LogicFactories.h"
#include "PlayerRecord.h"
#include "Platform/Strings.h"
#include "puzzles/AngelShapes.h"
#include "puzzles/ClampShapes.h"
#include "puzzles/FigurineShapes.h"
#include "puzzles/DifferenceShapes.h"
#include "puzzles/PartInsertionShapes.h"
#include "puzzles/PictureSwapShapes.h"
#include "puzzles/PuzzleFixtures.h"
#include "puzzles/PuzzleHarness.h"
#include "puzzles/SymbolWheelShapes.h"
#include "puzzles/MirrorRingsShapes.h"
#include "support/TestSupport.h"

using namespace puzzletest;

namespace {

// The base with the smallest puzzle: one trigger "T_Piece"; a click on it
// solves the puzzle, the skip solves it too, and the win follows on the
// next frame.
class CTestPuzzle : public CPuzzleLevel {
 public:
  explicit CTestPuzzle(const SPuzzleRules& rules) : CPuzzleLevel(rules) {}
  bool solved = false;
  int frames = 0;

 protected:
  void OnBackStart() override {
    solved = false;
    mTrigger = FindTrigger(L"T_Piece");
  }
  void OnSkip() override {
    // A class with its own ending stops without an end action.
    if (GetRules().skip == ESkipKind::OwnEnding)
      StopRunning();
    else
      solved = true;
  }
  void UpdatePuzzle(float, rovovoz::CMouseCursor* cursor) override {
    ++frames;
    if (IsUnderCursor(mTrigger, cursor) && IsButton(0, 4)) solved = true;
    if (solved) Win();
  }

 private:
  rovovoz::CTriangleObject3D* mTrigger = nullptr;
};

// The built classes with the fixture scene each is tested on.
const std::map<std::wstring, std::function<std::vector<SShape>()>> kBuilt = {
    {L"CLevel_04_MG_01", &MosaicShapes},
    {L"CLevel_05_MG_02", [] { return HexagonShapes(); }},
    {L"CLevel_06_MG_18", [] { return ScalesShapes(); }},
    {L"CLevel_12_MG_04", &RailDemoShapes},
    {L"CLevel_13_MG_11", [] { return PianoShapes(); }},
    {L"CLevel_17_MG_05", [] { return LogShapes(); }},
    {L"CLevel_19_MG_06", &CoinShapes},
    {L"CLevel_19_MG_07", [] { return ClampShapes(); }},
    {L"CLevel_20_MG_09", &SkullShapes},
    {L"CLevel_21_MG_08", [] { return InsertionShapes(); }},
    {L"CLevel_22_MG_06", [] { return AxeShapes(); }},
    {L"CLevel_24_MG_16",
     [] {
       // The arms end on the skip only once the picture has been viewed.
       gCurrentPlayer.mEpisodInfo.AddObjectTask(L"find", L"a_b24_mg16_picture_viewed", 1);
       return ArmShapes();
     }},
    {L"CLevel_26_MG_13", [] { return BrushShapes(); }},
    {L"CLevel_28_MG_14", [] { return InsertionShapes(); }},
    {L"CLevel_41_MG_01", &MoonShapes},
    {L"CLevel_45_MG2", [] { return PictureShapes(); }},
    {L"CLevel_48_MG3", [] { return SymbolShapes(); }},
    {L"CLevel_51_MG4", [] { return FigurineShapes(); }},
    {L"CLevel_23_MG_10", [] { return AngelShapes(); }},
    {L"CLevel_25_MG_12", &DifferenceShapes},
    {L"CLevel_30_MG_15", [] { return MirrorShapes(); }},
    {L"CLevel_55_MG19", [] { return DiscRingShapes(); }},
};

const std::vector<SShape> kTestShapes = {{L"", L"T_Piece", -20, -20, 20, 20, 0}};

std::vector<const SPuzzleRules*> AllRules() {
  size_t count = 0;
  const SPuzzleRules* rows = PuzzleRulesTable(count);
  std::vector<const SPuzzleRules*> all;
  for (size_t i = 0; i < count; ++i) all.push_back(&rows[i]);
  return all;
}

class PuzzleProtocol : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    CPuzzleHarness::SetUpSuite();
    WriteFrameModel(CPuzzleHarness::DataDir() / "Models");
  }
  static void TearDownTestSuite() { CPuzzleHarness::TearDownSuite(); }
};

// Loads the row's real class when it is built, else the test puzzle with
// the row's rules.
CPuzzleLevel* LoadRow(CPuzzleHarness& h, const SPuzzleRules& rules, std::unique_ptr<CTestPuzzle>& fake) {
  const auto built = kBuilt.find(rules.className);
  if (built != kBuilt.end()) return dynamic_cast<CPuzzleLevel*>(h.Load(rules.fileName, built->second()));
  h.Load(L"Protocol_test.xml", kTestShapes);
  fake = std::make_unique<CTestPuzzle>(rules);
  fake->InitBack(L"Data\\Level\\Protocol_test.xml");
  fake->Load(3);
  fake->OnAction(L"a_back_start", 0);
  return fake.get();
}

}  // namespace

TEST_F(PuzzleProtocol, TheTableHoldsEveryPuzzleClassOnce) {
  const std::vector<const SPuzzleRules*> rows = AllRules();
  ASSERT_EQ(rows.size(), kPuzzleClassCount);
  for (const SPuzzleRules* row : rows) {
    EXPECT_EQ(FindPuzzleRules(row->className), row);
    EXPECT_EQ(BackClassName(row->fileName), row->className) << "the factory row names the class";
    EXPECT_NE(row->endAction, nullptr);
    EXPECT_EQ(row->skipAction == nullptr, row->skip == ESkipKind::None);
  }
}

TEST_F(PuzzleProtocol, EveryRowFollowsTheProtocol) {
  for (const SPuzzleRules* rules : AllRules()) {
    SCOPED_TRACE(Platform::WideToUtf8(rules->className));
    CPuzzleHarness h;
    std::unique_ptr<CTestPuzzle> fake;
    CPuzzleLevel* puzzle = LoadRow(h, *rules, fake);
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(puzzle->IsRunning(), rules->startAction == nullptr) << "a class without start action plays at once";
    h.ClearEvents();

    // Mode 1 does nothing, whatever the action.
    for (const wchar_t* name : {rules->startAction, rules->skipAction, L"a_skip", L"a_back_start"}) {
      if (!name) continue;
      EXPECT_EQ(puzzle->OnAction(name, 1), 1);
    }
    EXPECT_EQ(puzzle->IsRunning(), rules->startAction == nullptr);
    EXPECT_FALSE(puzzle->IsDone());
    // Unknown actions are ignored.
    EXPECT_EQ(puzzle->OnAction(L"a_nobody_knows_this", 0), 1);
    EXPECT_TRUE(h.Events().empty());

    if (rules->startAction) puzzle->OnAction(rules->startAction, 0);
    EXPECT_TRUE(puzzle->IsRunning());
    if (rules->skipAction) puzzle->OnAction(rules->skipAction, 0);
    if (rules->skipAction && std::wstring(rules->skipAction) != L"a_skip") puzzle->OnAction(L"a_skip", 0);
    // Long enough for a class that turns its pieces home one by one.
    for (int i = 0; i < 600; ++i) {
      if (fake) fake->UpdateLevel(CPuzzleHarness::kDt, &h.Cursor());
      else h.Frame();
    }
    const std::wstring end = std::wstring(L"action:") + rules->endAction;
    const int expected = rules->skip == ESkipKind::ByFrames || rules->skip == ESkipKind::EndAtOnce ? 1 : 0;
    EXPECT_EQ(h.Count(end), expected) << "the skip ends the puzzle with its end action";
    if (expected && rules->successSound) {
      const std::wstring sound = std::wstring(L"sound:") + rules->successSound;
      ASSERT_EQ(h.Count(sound), 1);
      const auto at = [&](const std::wstring& e) { return std::find(h.Events().begin(), h.Events().end(), e); };
      EXPECT_EQ(at(sound) < at(end), !rules->soundAfterEnd);
    }
    // The end action runs once: a skip after the win changes nothing.
    if (rules->skipAction) puzzle->OnAction(rules->skipAction, 0);
    if (fake) fake->UpdateLevel(CPuzzleHarness::kDt, &h.Cursor());
    else h.Frame();
    EXPECT_EQ(h.Count(end), expected);
  }
}

// What the story does to a puzzle's scene before its start, where the
// pieces only come out on a story action: the scales' weight and stones.
const std::map<std::wstring, std::vector<std::wstring>> kSetOut = {
    {L"CLevel_06_MG_18", {L"a_b6mg18_plummet_pushed", L"a_b6mg18_mineral_pushed"}},
};

// What a real puzzle plays and runs while the player clicks every trigger
// of its scene, one after another: with or without the cursor, started or
// not, in the puzzle's frame or in the chapter's fade-in (the clicks are
// left out for the baseline; in the fade-in the pointer still goes there).
// After a fade-in frame the puzzle's own frames follow, long enough for a
// drop or a flight it took to show.
enum class EClickFrame { Puzzle, NoCursor, FadeIn };

struct SClickRun {
  std::vector<std::wstring> events;
  bool done = false;
};

SClickRun RunClicks(const SPuzzleRules& rules, bool start, bool click, EClickFrame frame) {
  // A puzzle that remembers its start (the disc rings) begins every run
  // unstarted.
  gCurrentPlayer.mBackSaves.clear();
  CPuzzleHarness h;
  const std::vector<SShape> shapes = kBuilt.at(rules.className)();
  auto* puzzle = dynamic_cast<CPuzzleLevel*>(h.Load(rules.fileName, shapes));
  EXPECT_NE(puzzle, nullptr);
  if (!puzzle) return {};
  // The pictures take clicks only with their tick and cross frames, which
  // they load when the chapter attaches the scene.
  if (rules.className == std::wstring(L"CLevel_25_MG_12")) {
    puzzle->LoadBack(nullptr, nullptr);
    h.Action(L"a_back_start");
  }
  const auto setOut = kSetOut.find(rules.className);
  if (setOut != kSetOut.end())
    for (const std::wstring& action : setOut->second) h.Action(action);
  if (start && rules.startAction) h.Action(rules.startAction);
  h.ClearEvents();
  // Every trigger; a puzzle without one (the axe reads the button alone)
  // is clicked in the middle.
  std::vector<std::pair<float, float>> points;
  for (const SShape& shape : shapes)
    if (!shape.trigger.empty()) points.emplace_back(shape.CenterX(), shape.CenterZ());
  if (points.empty()) points.emplace_back(0.0f, 0.0f);
  const bool withCursor = frame != EClickFrame::NoCursor;
  for (const auto& [x, z] : points) {
    if (frame == EClickFrame::FadeIn && click)
      h.ClickInFadeIn(x, z);
    else if (frame == EClickFrame::FadeIn)
      h.HoverInFadeIn(x, z);
    else if (click)
      h.Click(x, z, 0, CPuzzleHarness::kDt, withCursor);
    else
      h.Frame(CPuzzleHarness::kDt, withCursor);
    h.Frames(frame == EClickFrame::FadeIn ? 30 : 5, CPuzzleHarness::kDt, withCursor);
  }
  return {h.Events(), puzzle->IsDone()};
}

TEST_F(PuzzleProtocol, ARealPuzzleTakesNoClickWithoutACursorAndNoneBeforeTheStart) {
  int reacting = 0;
  for (const SPuzzleRules* rules : AllRules()) {
    SCOPED_TRACE(Platform::WideToUtf8(rules->className));
    // Without the cursor the clicks change nothing the frames alone would
    // not have done.
    const SClickRun noCursor = RunClicks(*rules, true, true, EClickFrame::NoCursor);
    const SClickRun noCursorBaseline = RunClicks(*rules, true, false, EClickFrame::NoCursor);
    EXPECT_EQ(noCursor.events, noCursorBaseline.events) << "no cursor: no click";
    EXPECT_EQ(noCursor.done, noCursorBaseline.done);
    const SClickRun started = RunClicks(*rules, true, true, EClickFrame::Puzzle);
    const SClickRun startedBaseline = RunClicks(*rules, true, false, EClickFrame::Puzzle);
    if (started.events != startedBaseline.events || started.done != startedBaseline.done) ++reacting;
    if (!rules->startAction) continue;
    // Before the start the same clicks with the cursor are not taken, the
    // scales' stones lying on the table included.
    const SClickRun early = RunClicks(*rules, false, true, EClickFrame::Puzzle);
    const SClickRun earlyBaseline = RunClicks(*rules, false, false, EClickFrame::Puzzle);
    EXPECT_EQ(early.events, earlyBaseline.events) << "not started: no click";
    EXPECT_FALSE(early.done);
  }
  // The clicks are real ones: most puzzles answer them once started, the
  // scales set out and the axe among them.
  EXPECT_GE(reacting, 17);
}

// The puzzles that play on while the chapter fades in over them: a click
// in the fade-in is theirs as in any frame (the scales lift a stone, the
// axe drops, the rings take the press, the pictures mark or cross). Every
// other puzzle only moves its scene then.
const std::set<std::wstring> kPlaysThroughFadeIn = {L"CLevel_06_MG_18", L"CLevel_22_MG_06", L"CLevel_25_MG_12",
                                                    L"CLevel_55_MG19"};

// The chapter fading in over a started puzzle hands the scene its frames
// with the cursor.
TEST_F(PuzzleProtocol, AClickWhileTheChapterFadesInReachesOnlyThePuzzlesThatPlayOn) {
  for (const SPuzzleRules* rules : AllRules()) {
    SCOPED_TRACE(Platform::WideToUtf8(rules->className));
    const SClickRun fadeIn = RunClicks(*rules, true, true, EClickFrame::FadeIn);
    const SClickRun fadeInBaseline = RunClicks(*rules, true, false, EClickFrame::FadeIn);
    if (kPlaysThroughFadeIn.count(rules->className)) {
      EXPECT_NE(fadeIn.events, fadeInBaseline.events) << "fade-in: the click is the puzzle's";
      continue;
    }
    EXPECT_EQ(fadeIn.events, fadeInBaseline.events) << "fade-in: no click";
    EXPECT_EQ(fadeIn.done, fadeInBaseline.done);
  }
}

// The stand-in shows what the real classes cannot: whether the frame
// reaches the puzzle at all without a cursor follows the rules row.
TEST_F(PuzzleProtocol, ABaseFrameReachesThePuzzleWithoutACursorOnlyWhenItsRulesSaySo) {
  for (const SPuzzleRules* rules : AllRules()) {
    SCOPED_TRACE(Platform::WideToUtf8(rules->className));
    CPuzzleHarness h;
    h.Load(L"Protocol_test.xml", kTestShapes);
    CTestPuzzle puzzle(*rules);
    puzzle.InitBack(L"Data\\Level\\Protocol_test.xml");
    puzzle.Load(3);
    puzzle.OnAction(L"a_back_start", 0);
    if (rules->startAction) {
      // Not started: the frame does not reach the puzzle.
      h.Click(0, 0);
      puzzle.UpdateLevel(CPuzzleHarness::kDt, &h.Cursor());
      EXPECT_EQ(puzzle.frames, 0);
      puzzle.OnAction(rules->startAction, 0);
    }
    h.Click(0, 0);
    puzzle.UpdateLevel(CPuzzleHarness::kDt, nullptr);
    EXPECT_FALSE(puzzle.IsDone()) << "no cursor: no click";
    EXPECT_EQ(puzzle.frames, rules->framesWithoutCursor ? 1 : 0);
    puzzle.UpdateLevel(CPuzzleHarness::kDt, &h.Cursor());
    EXPECT_TRUE(puzzle.IsDone()) << "the same input with the cursor is the click";
  }
}

TEST_F(PuzzleProtocol, TheFactoryMakesEveryBuiltClassByItsFileNameInAnyCase) {
  for (const SPuzzleRules* rules : AllRules()) {
    SCOPED_TRACE(Platform::WideToUtf8(rules->className));
    std::wstring mixed = rules->fileName;
    for (size_t i = 0; i < mixed.size(); i += 2) mixed[i] = static_cast<wchar_t>(std::towupper(mixed[i]));
    for (size_t i = 1; i < mixed.size(); i += 2) mixed[i] = static_cast<wchar_t>(std::towlower(mixed[i]));
    std::unique_ptr<CBaseLevel> scene(CreateBack(mixed));
    ASSERT_NE(scene, nullptr);
    auto* puzzle = dynamic_cast<CPuzzleLevel*>(scene.get());
    if (kBuilt.count(rules->className)) {
      ASSERT_NE(puzzle, nullptr) << "a built class, not the base";
      EXPECT_EQ(&puzzle->GetRules(), rules);
    } else {
      EXPECT_EQ(puzzle, nullptr) << "a row without a class of its own makes the plain scene";
    }
  }
  std::unique_ptr<CBaseLevel> mosaic(CreateBack(L"back_4_mg3.XML"));
  EXPECT_NE(dynamic_cast<CLevel_04_MG_01*>(mosaic.get()), nullptr);
}

// A factory row whose class has no rules row cannot follow the protocol:
// its scene plays as the plain scene, and the log says which class.
TEST_F(PuzzleProtocol, AClassWithoutARulesRowIsLoggedAndMadeAsThePlainScene) {
  const PuzzleMaker make = [](const SPuzzleRules& rules) -> CBaseLevel* { return new CTestPuzzle(rules); };
  testsupport::LogCapture log;
  std::unique_ptr<CBaseLevel> plain(MakePuzzleByRules(L"CLevel_99_MG_99", make));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(dynamic_cast<CPuzzleLevel*>(plain.get()), nullptr);
  EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Error,
                           L"Puzzle class CLevel_99_MG_99 has no rules row; its scene plays as a plain scene."));
  // A class with its row is made with it, and says nothing.
  log.Clear();
  std::unique_ptr<CBaseLevel> made(MakePuzzleByRules(L"CLevel_06_MG_18", make));
  auto* puzzle = dynamic_cast<CPuzzleLevel*>(made.get());
  ASSERT_NE(puzzle, nullptr);
  EXPECT_EQ(&puzzle->GetRules(), FindPuzzleRules(L"CLevel_06_MG_18"));
  EXPECT_TRUE(log.Texts(zuzorev::ELogLevel::Error).empty());
}
