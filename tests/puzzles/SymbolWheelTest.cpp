// The symbol wheel through the harness: swaps and quarter turns move the
// slots as they should and run the part action of every place they fill,
// clicks during a move are ignored, the skip ends it at once and fades the
// solved layout in (also before the start), the buttons are drawn up or
// pushed, and missing objects are left out.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "Engine/zuzorev/RenderSystem.h"
#include "Levels/ObjectEntry.h"
#include "Levels/Puzzles/Level_48_MG3.h"
#include "Platform/Strings.h"
#include "puzzles/PuzzleHarness.h"
#include "puzzles/SymbolWheelShapes.h"

using namespace puzzletest;

namespace {

const std::wstring kSymbolWheelEnd = L"action:a_end_B48MG3";
const std::wstring kSwapSound = L"sound:48_Dva_simvola_menyayutsya_mestami";
const std::wstring kTurnSound = L"sound:48_Povorot_chetyreh_simvolov";
// Eighths of a second add up exactly: a move is the click's frame and seven more.
constexpr float kWheelStep = 0.125f;

using Slots = std::array<int, 8>;  // wheel slots 0..3, then inner slots 0..3

// The place number follows "_0": Part(6) is "action:a_part_chage_B48MG3_06". Places 1..4 are the
// wheel slots and 5..8 the inner slots.
std::wstring Part(int place) { return L"action:a_part_chage_B48MG3_0" + std::to_wstring(place); }

class SymbolWheel : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CPuzzleHarness::SetUpSuite(); }
  static void TearDownTestSuite() { CPuzzleHarness::TearDownSuite(); }

  // LoadBack attaches the buttons, and starting is optional so a skip can be tried before the
  // start. The events from loading are then cleared.
  void Load(const std::vector<SShape>& shapes = SymbolShapes(), bool start = true) {
    wheel = dynamic_cast<CLevel_48_MG3*>(h.Load(L"Back_48_MG3.xml", shapes));
    ASSERT_NE(wheel, nullptr);
    wheel->LoadBack(nullptr, nullptr);  // as the chapter attaches the scene: the buttons
    if (start) h.Action(L"a_startB48MG3");
    h.ClearEvents();
  }
  // 'S' + column swaps, 'R' / 'L' turns by the right / left button.
  void Input(char kind, int column = 0) {
    // A swap clicks the midpoint of its column's exchange zone, and a turn clicks a button. Each
    // click's frame advances an eighth of a second.
    if (kind == 'S')
      h.Click(SymbolExchangeX(column), SymbolExchangeZ(column), 0, kWheelStep);
    else
      h.Click(SymbolButtonX(kind == 'R'), kSymbolButtonZ, 0, kWheelStep);
  }
  // Which symbol sits in each slot. Solved, symbol k is in index k.
  Slots GetSlots() const {
    Slots s{};
    for (int i = 0; i < 4; ++i) {
      s[static_cast<size_t>(i)] = wheel->GetWheelSlot(i);
      s[static_cast<size_t>(i + 4)] = wheel->GetInnerSlot(i);
    }
    return s;
  }
  zormath::Vec3f At(int symbol) const { return wheel->GetSymbol(symbol).object->GetPosition3D(); }
  // Equality is exact: after a move or a skip, each symbol lies on its slot's place with no drift.
  void ExpectOnPlaces() const {
    for (int i = 0; i < 4; ++i) {
      EXPECT_TRUE(At(wheel->GetWheelSlot(i)) == wheel->GetWheelPlace(i)) << "wheel " << i;
      EXPECT_TRUE(At(wheel->GetInnerSlot(i)) == wheel->GetInnerPlace(i)) << "inner " << i;
    }
  }
  // Recording is switched on, and only the right button's entry is rendered; that single entry
  // draws both buttons.
  std::vector<std::wstring> Draws() {
    zuzorev::CRenderSystem* render = CPuzzleHarness::Core()->GetRender();
    render->SetDrawRecording(true);
    render->Begin();
    wheel->RenderObject(wheel->GetEntry(wheel->GetObjectIndex(L"S_KnopkaR")));
    std::vector<std::wstring> meshes;
    for (const zuzorev::SDrawRecord& draw : render->GetFrameDraws()) meshes.push_back(draw.mesh);
    render->End();
    return meshes;
  }

  CPuzzleHarness h;
  CLevel_48_MG3* wheel = nullptr;
};

}  // namespace

TEST_F(SymbolWheel, TheShortestRunSolvesItWithThePartActionOfEveryFilledPlace) {
  Load();
  // For a right turn, the symbol in wheel slot i moves to slot i + 1 mod 4, so {5, 4, 0, 1}
  // becomes {1, 5, 4, 0}. Swap c exchanges wheel slot c with inner slot c.
  EXPECT_EQ(GetSlots(), (Slots{5, 4, 0, 1, 6, 7, 3, 2})) << "the start layout";
  ExpectOnPlaces();
  EXPECT_TRUE(wheel->GetEntry(wheel->GetObjectIndex(L"S_KnopkaR")).mEffectFlag == 1);
  const struct {
    char kind;
    int column;
    Slots after;
    std::vector<int> parts;
  } moves[] = {
      {'R', 0, {1, 5, 4, 0, 6, 7, 3, 2}, {}},      {'S', 0, {6, 5, 4, 0, 1, 7, 3, 2}, {}},
      {'S', 1, {6, 7, 4, 0, 1, 5, 3, 2}, {6}},     {'S', 3, {6, 7, 4, 2, 1, 5, 3, 0}, {}},
      {'R', 0, {2, 6, 7, 4, 1, 5, 3, 0}, {}},      {'R', 0, {4, 2, 6, 7, 1, 5, 3, 0}, {}},
      {'S', 0, {1, 2, 6, 7, 4, 5, 3, 0}, {5}},     {'S', 2, {1, 2, 3, 7, 4, 5, 6, 0}, {7}},
      {'S', 3, {1, 2, 3, 0, 4, 5, 6, 7}, {8}},     {'R', 0, {0, 1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4}},
  };
  for (size_t m = 0; m < std::size(moves); ++m) {
    const auto& move = moves[m];
    SCOPED_TRACE(testing::Message() << "move " << m << " " << move.kind << move.column);
    h.ClearEvents();
    Input(move.kind, move.column);
    // The click's frame plus six frames is seven eighths of a second, so only the move's sound has
    // come.
    h.Frames(6, kWheelStep);
    EXPECT_TRUE(h.Events().size() == 1u) << "a second in, the move is still under way";
    // The eighth frame completes the second-long move. The part actions, and at the last move the
    // end, follow the sound in that order.
    h.Frames(1, kWheelStep);
    std::vector<std::wstring> expected = {move.kind == 'S' ? kSwapSound : kTurnSound};
    for (int place : move.parts) expected.push_back(Part(place));
    if (m + 1 == std::size(moves)) expected.push_back(kSymbolWheelEnd);
    EXPECT_EQ(h.Events(), expected);
    EXPECT_EQ(GetSlots(), move.after);
    EXPECT_EQ(wheel->GetState(), CLevel_48_MG3::kIdle);
    ExpectOnPlaces();
    // The button waits two more frames to come up before the next move is clicked.
    h.Frames(2, kWheelStep);  // the button comes up
  }
  EXPECT_FALSE(wheel->IsRunning());
  EXPECT_TRUE(wheel->IsDone());
  Input('S', 1);
  h.Frames(10, kWheelStep);
  EXPECT_EQ(h.Count(kSymbolWheelEnd), 1);
  EXPECT_EQ(h.Count(kSwapSound), 0) << "a solved wheel takes no clicks";
}

TEST_F(SymbolWheel, HalfWayASwapCrossesItsColumnAndATurnRunsOnTheEllipse) {
  const struct {
    char kind;
    int column;
  } moves[] = {{'S', 1}, {'R', 0}, {'L', 0}};
  for (const auto& move : moves) {
    SCOPED_TRACE(std::string(1, move.kind));
    Load();
    const Slots before = GetSlots();
    Input(move.kind, move.column);
    // The click's frame plus three frames is half of the second-long move.
    h.Frames(3, kWheelStep);  // half a second
    const float half = 0.5f;
    if (move.kind == 'S') {
      const zormath::Vec3f wheelPlace = wheel->GetWheelPlace(1), innerPlace = wheel->GetInnerPlace(1);
      EXPECT_TRUE(At(before[1]) == wheelPlace * half + innerPlace * half);
      EXPECT_TRUE(At(before[5]) == innerPlace * half + wheelPlace * half);
      continue;
    }
    for (int slot = 0; slot < 4; ++slot) {
      // Each slot's quarter: from the place after it, an eighth of a turn on.
      const float from = static_cast<float>(slot + 1) * 1.5707964f;
      // Slot s's place lies at the angle (s + 1) quarter turns, so slot 0 starts at the ellipse's
      // bottom point (0, -116). Halfway through a right turn, slot 0's symbol is at 135 degrees,
      // about (-233.3, -60.9). A left turn goes the other way.
      const float a = move.kind == 'R' ? from + 0.785398f : from - 0.785398f;
      // The ellipse's centre z is 72 for every slot except slot 3, whose place uses 70.
      const float centre = slot == 3 ? 70.0f : 72.0f;
      const zormath::Vec3f at = At(before[static_cast<size_t>(slot)]);
      EXPECT_NEAR(at.x, 330.0f * std::cos(a), 1e-3f) << slot;
      EXPECT_NEAR(at.z, centre - 188.0f * std::sin(a), 1e-3f) << slot;
      EXPECT_FLOAT_EQ(at.y, 0.0f);
    }
  }
}

TEST_F(SymbolWheel, ClicksDuringAMoveAreIgnored) {
  const struct {
    char first;
    int firstColumn;
    char during;
    int duringColumn;
    Slots after;
  } cases[] = {
      {'S', 0, 'S', 1, {6, 4, 0, 1, 5, 7, 3, 2}},
      {'S', 0, 'R', 0, {6, 4, 0, 1, 5, 7, 3, 2}},
      {'R', 0, 'S', 2, {1, 5, 4, 0, 6, 7, 3, 2}},
      {'L', 0, 'R', 0, {4, 0, 1, 5, 6, 7, 3, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << c.firstColumn << " then " << c.during << c.duringColumn);
    Load();
    Input(c.first, c.firstColumn);
    // The second click comes during the move's first second, while the first move is still under
    // way.
    h.Frames(2, kWheelStep);
    Input(c.during, c.duringColumn);
    h.Frames(12, kWheelStep);
    EXPECT_EQ(GetSlots(), c.after);
    // Only the first move's layout and sound count; the click made during it never starts.
    EXPECT_EQ(h.Count(kSwapSound) + h.Count(kTurnSound), 1) << "one move, one sound";
    EXPECT_EQ(wheel->GetState(), CLevel_48_MG3::kIdle);
  }
}

TEST_F(SymbolWheel, TheSkipEndsAtOnceLaysTheSolvedSlotsAndFadesThemIn) {
  const struct {
    const char* name;
    bool started;
    bool midMove;
  } cases[] = {{"running", true, false}, {"during a turn", true, true}, {"before the start", false, false}};
  const Slots solved{0, 1, 2, 3, 4, 5, 6, 7};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Load(SymbolShapes(), c.started);
    if (c.midMove) {
      Input('R');
      // After two frames, the turn is still under way when the skip comes.
      h.Frames(2, kWheelStep);
    }
    h.Action(L"a_skipB48MG3");
    EXPECT_EQ(h.Count(kSymbolWheelEnd), 1) << "the end action runs at once";
    EXPECT_EQ(GetSlots(), solved);
    ExpectOnPlaces();
    EXPECT_EQ(wheel->GetState(), CLevel_48_MG3::kFadingIn);
    // The skip lays the solved slots at once and leaves every symbol invisible. The fade reaches
    // half at four eighths of a second and full by nine.
    for (int k = 0; k < 8; ++k) EXPECT_EQ(wheel->GetSymbol(k).object->GetAlpha(), 0.0f) << k;
    h.Frames(4, kWheelStep);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(wheel->GetSymbol(k).object->GetAlpha(), 0.5f) << "half faded in " << k;
    h.Frames(5, kWheelStep);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(wheel->GetSymbol(k).object->GetAlpha(), 1.0f) << k;
    EXPECT_FALSE(wheel->IsRunning());
    EXPECT_EQ(wheel->GetState(), CLevel_48_MG3::kIdle);
    // The turn that was cut off does not finish afterwards and move the symbols off the solved
    // slots.
    EXPECT_EQ(GetSlots(), solved) << "an unfinished move does not undo the solved layout";
    ExpectOnPlaces();
    h.Action(L"a_skipB48MG3");
    EXPECT_EQ(h.Count(kSymbolWheelEnd), 1) << "once";
    EXPECT_EQ(wheel->GetState(), CLevel_48_MG3::kIdle);
  }
}

TEST_F(SymbolWheel, ReEntryLaysTheStartLayoutOnTheSamePlacesAndTheEpisodePlacesTheSymbols) {
  Load();
  std::array<zormath::Vec3f, 4> wheelPlaces, innerPlaces;
  for (int i = 0; i < 4; ++i) {
    wheelPlaces[static_cast<size_t>(i)] = wheel->GetWheelPlace(i);
    innerPlaces[static_cast<size_t>(i)] = wheel->GetInnerPlace(i);
    EXPECT_FLOAT_EQ(wheel->GetWheelPlace(i).x, SymbolWheelX(i));
    EXPECT_FLOAT_EQ(wheel->GetInnerPlace(i).z, SymbolInnerZ(i));
  }
  Input('S', 2);
  h.Frames(3, kWheelStep);
  // Re-entry in the middle of a swap brings back the start layout. The places, which the scene's
  // objects define, stay where they were.
  h.Action(L"a_back_start");
  EXPECT_EQ(GetSlots(), (Slots{5, 4, 0, 1, 6, 7, 3, 2}));
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(wheel->GetWheelPlace(i) == wheelPlaces[static_cast<size_t>(i)]) << i;
    EXPECT_TRUE(wheel->GetInnerPlace(i) == innerPlaces[static_cast<size_t>(i)]) << i;
  }
  ExpectOnPlaces();
  for (int k = 0; k < 8; ++k) wheel->GetSymbol(k).object->SetPosition3D(zormath::Vec3f(999.0f, 0.0f, 999.0f));
  // One episode update puts every moved symbol back onto its slot's place.
  wheel->UpdateFromEpisode(kWheelStep, nullptr);
  ExpectOnPlaces();
}

TEST_F(SymbolWheel, TheButtonsAreDrawnUpOrPushedThroughTheRightButtonsEntry) {
  Load();
  EXPECT_EQ(Draws(), (std::vector<std::wstring>{L"S_KnopkaL", L"S_KnopkaR"}));
  Input('R');
  // The click alone switches the right button to its pushed mesh, without waiting for a frame.
  EXPECT_EQ(Draws(), (std::vector<std::wstring>{L"S_KnopkaL", L"S_KnopkaPushR"}));
  h.Frames(9, kWheelStep);
  EXPECT_EQ(Draws(), (std::vector<std::wstring>{L"S_KnopkaL", L"S_KnopkaR"})) << "up again after a second";
}

TEST_F(SymbolWheel, MissingObjectsAreLoggedAndLeftOutAndTheSkipStillEnds) {
  // Each run drops a symbol, an exchange zone, a button trigger or the pushed mesh, and the logged
  // warning must name it.
  for (const wchar_t* without : {L"S_Simvol3_03", L"T_Change2", L"T_KnopkaL", L"S_KnopkaPushR"}) {
    SCOPED_TRACE(Platform::WideToUtf8(without));
    testsupport::LogCapture log;
    Load(SymbolShapes(without));
    bool named = false;
    for (const std::wstring& text : log.Texts(zuzorev::ELogLevel::Warning))
      named = named || text.find(without) != std::wstring::npos;
    EXPECT_TRUE(named) << "the missing name is logged";
    // Every input is tried against the gap, along with a render of the buttons; the skip must
    // still end the puzzle once.
    for (const char kind : {'S', 'R', 'L'}) {
      Input(kind, 1);
      h.Frames(10, kWheelStep);
    }
    Draws();
    h.Action(L"a_skipB48MG3");
    h.Frames(10, kWheelStep);
    EXPECT_EQ(h.Count(kSymbolWheelEnd), 1);
    EXPECT_FALSE(wheel->IsRunning());
  }
}
