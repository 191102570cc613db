// The coin turntable through the harness: its buttons from the GUI file,
// the turns, the exchanges at the front that solve it, the saved markers,
// the skip and the spins after the win.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "Engine/zuzorev/RenderSystem.h"
#include "Levels/ObjectEntry.h"
#include "Levels/Puzzles/Level_19_MG_06.h"
#include "puzzles/PuzzleFixtures.h"
#include "puzzles/PuzzleHarness.h"

using namespace puzzletest;

namespace {

using Coins = CLevel_19_MG_06;
// One twelfth of a full turn (2π / 12 = π / 6 ≈ 0.5236 rad). A left turn moves the table angle by
// minus this amount and a right turn by plus it.
constexpr float kTwelfth = 3.1415927f / 6.0f;
// The event text the harness records when the puzzle's end action runs. Tests count it to check
// that the win fires exactly once.
const std::wstring kCoinTurntableEnd = L"action:a_end_minigame_b19mg6";
const std::wstring kOk = L"sound:OK_2";

class CoinTurntable : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CPuzzleHarness::SetUpSuite(); }
  static void TearDownTestSuite() { CPuzzleHarness::TearDownSuite(); }
  void SetUp() override {
    // The dynamic_cast yields null if the loaded scene is not the coin puzzle, and the assertion
    // stops the test there.
    coins = dynamic_cast<Coins*>(h.Load(L"Back_19_MG2.xml", CoinShapes()));
    ASSERT_NE(coins, nullptr);
    // Clears any coin markers that an earlier test saved, so the set-up starts with the two late
    // coins hidden and not exchanged. This is the first case of TheSetUpHonoursTheSavedMarkers.
    for (const wchar_t* marker : {L"moneta_01", L"moneta_06", L"moneta_10"}) coins->RemoveSavedObjectByName(marker);
    // As the chapter attaches the scene: its buttons and animations, then the set-up.
    coins->LoadBack(nullptr, nullptr);
    h.Action(L"a_back_start");
    h.Action(L"a_start_minigame_b19mg6");
    // Drops the start-up events, so every Count in a test sees only what that test caused.
    h.ClearEvents();
  }
  void ClickButton(size_t button) {
    h.Click(CoinButtonX(static_cast<int>(button)), CoinButtonZ(static_cast<int>(button)));
  }
  // Runs frames until the table stands and every coin rests at its slot.
  void Settle() {
    // Caps the wait at 600 frames. A coin counts as resting when it lies within 0.5 of its slot in
    // the x–z plane and the table has stopped turning.
    for (int i = 0; i < 600; ++i) {
      bool still = !coins->IsTableBusy();
      for (int c = 0; c < Coins::kCoins && still; ++c) {
        const auto& coin = coins->GetCoin(c);
        still = std::hypot(coin.position.x - coins->GetSlot(coin.slot).x,
                           coin.position.z - coins->GetSlot(coin.slot).z) < 0.5f;
      }
      if (still) return;
      h.Frame();
    }
    FAIL() << "the coins never came to rest";
  }
  // A linear search that returns the index of the coin assigned to the slot, or -1 when no coin
  // holds it.
  int CoinInSlot(int slot) const {
    for (int c = 0; c < Coins::kCoins; ++c)
      if (coins->GetCoin(c).slot == slot) return c;
    return -1;
  }
  int Spinning() const {
    int n = 0;
    // The bool comparison adds 0 or 1 for each coin.
    for (int c = 0; c < Coins::kCoins; ++c) n += coins->GetCoin(c).mode == Coins::kSpinning;
    return n;
  }

  CPuzzleHarness h;
  Coins* coins = nullptr;
};

}  // namespace

TEST_F(CoinTurntable, TheButtonsComeFromTheGuiFileAndUnknownOnesAreSkipped) {
  // All three button indices must resolve and the count must be exactly 3. Any extra entry in the
  // GUI file must not add a button.
  for (size_t b = 0; b < 3; ++b) EXPECT_NE(coins->GetButtons().Get(b), nullptr) << b;
  EXPECT_EQ(coins->GetButtons().Count(), 3u);
}

TEST_F(CoinTurntable, SixTurnsLeftAndSixRightGiveAngleZeroAndAClickDuringATurnIsIgnored) {
  ClickButton(Coins::kRotateLeft);
  EXPECT_TRUE(coins->IsTableBusy());
  EXPECT_EQ(h.Count(L"sound:Najimaem_na_knopku"), 1);
  ClickButton(Coins::kRotateLeft);  // still turning: ignored
  ClickButton(Coins::kChange);      // and no exchange while busy
  // The loop stops when the table is no longer busy. The test expects the counter to end at 15,
  // which the message ties to a quarter-second turn.
  int frames = 2;
  while (coins->IsTableBusy() && frames < 100) h.Frame(), ++frames;
  EXPECT_EQ(frames, 15) << "a turn lasts 0.25 s";
  EXPECT_NEAR(coins->GetAngle(), -kTwelfth, 1e-6f);
  // The sound count is still 1, so the second click and the exchange click during the turn made no
  // sound.
  EXPECT_EQ(h.Count(L"sound:Najimaem_na_knopku"), 1);
  // Five more left turns make six in all, half a circle (−π). Six right turns then bring the angle
  // back to 0. Each turn is waited out because clicks made mid-turn are ignored.
  for (int i = 0; i < 5; ++i) ClickButton(Coins::kRotateLeft), Settle();
  EXPECT_NEAR(coins->GetAngle(), -6.0f * kTwelfth, 1e-5f);
  for (int i = 0; i < 6; ++i) ClickButton(Coins::kRotateRight), Settle();
  EXPECT_NEAR(coins->GetAngle(), 0.0f, 1e-5f);
  // The coins ride along: each back at the slot it was scrambled to.
  EXPECT_EQ(coins->GetCoin(0).slot, 4);
  EXPECT_NEAR(coins->GetCoin(0).position.x, Coins::SlotPosition(4, 0.0f).x, 0.5f);
  EXPECT_EQ(h.Count(kCoinTurntableEnd), 0);
}

TEST_F(CoinTurntable, TurnsAndExchangesAtTheFrontSolveItOnce) {
  // The two late coins stay hidden: they still count and are exchanged.
  int rotation = 0;  // twelfths turned right
  // Takes the shorter way round. For example, from rotation 0 to target 10, diff is 10, which is
  // more than 6, so the code makes 2 left turns. The double modulo keeps diff in 0..11 even when
  // target is below rotation.
  const auto turnTo = [&](int target) {
    int diff = ((target - rotation) % 12 + 12) % 12;
    const bool right = diff <= 6;
    for (int i = 0; i < (right ? diff : 12 - diff); ++i) {
      ClickButton(right ? Coins::kRotateRight : Coins::kRotateLeft);
      Settle();
    }
    rotation = target;
  };
  int exchanges = 0;
  // Bubble sort along each ring of every other slot: an exchange swaps the
  // coins of slots s - 2 and s when the table has turned 6 - s twelfths.
  for (int parity = 0; parity < 2; ++parity)
    for (bool sorted = false; !sorted;) {
      sorted = true;
      // Parity 0 walks the even slots 0, 2, …, 10 and parity 1 walks the odd slots 1, 3, …, 11. A
      // pair is swapped when the lower slot holds the higher coin index.
      for (int s = parity + 2; s < 12; s += 2) {
        if (CoinInSlot(s - 2) < CoinInSlot(s)) continue;
        sorted = false;
        // This brings the pair to the front: s = 2 gives 4 twelfths and s = 8 gives −2, which
        // wraps to 10.
        turnTo(((6 - s) % 12 + 12) % 12);
        const int a = CoinInSlot(s - 2), b = CoinInSlot(s);
        ClickButton(Coins::kChange);
        // Right after the click, the slots are already swapped while coin a is still moving
        // towards its new position. Settle then waits for it to arrive.
        ASSERT_EQ(coins->GetCoin(a).mode, Coins::kTravelling);
        ASSERT_EQ(coins->GetCoin(a).slot, s);
        ASSERT_EQ(coins->GetCoin(b).slot, s - 2);
        Settle();
        EXPECT_EQ(coins->GetCoin(a).mode, Coins::kAtRest);
        ++exchanges;
      }
    }
  // The fixed scramble needs several exchanges to sort.
  EXPECT_GT(exchanges, 4);
  // The solution only counts once the table is back at angle 0, not merely when the coins are in
  // order.
  EXPECT_EQ(h.Count(kCoinTurntableEnd), 0) << "sorted but turned: not home yet";
  turnTo(0);
  // A few frames for the home turn to register as the win.
  h.Frames(3);
  EXPECT_TRUE(coins->IsDone());
  ASSERT_EQ(h.Count(kCoinTurntableEnd), 1);
  ASSERT_EQ(h.Count(kOk), 1);
  // The end action must come before the OK sound in the event list.
  EXPECT_LT(std::find(h.Events().begin(), h.Events().end(), kCoinTurntableEnd),
            std::find(h.Events().begin(), h.Events().end(), kOk))
      << "the end action, then the sound";
  // A skip after the win must not run the end action a second time.
  h.Action(L"a_skip");
  h.Frames(120);
  EXPECT_EQ(h.Count(kCoinTurntableEnd), 1);
}

TEST_F(CoinTurntable, TheSetUpHonoursTheSavedMarkers) {
  // Each case lists the show actions to run, the modes expected for coins 5 and 9 after re-entry,
  // and whether the two coins end up exchanged.
  struct SCase {
    std::vector<const wchar_t*> actions;
    int mode5, mode9;
    bool exchanged;
  };
  const SCase cases[] = {
      {{}, Coins::kHidden, Coins::kHidden, false},
      {{L"a_show_b19mg6_coin_6"}, Coins::kAtRest, Coins::kHidden, false},
      {{L"a_show_b19mg6_coin_10"}, Coins::kHidden, Coins::kAtRest, false},
      {{L"a_show_b19mg6_coin_6", L"a_show_b19mg6_coin_10", L"a_show_b19mg6_coin_change_pos"}, Coins::kAtRest,
       Coins::kAtRest, true},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.actions.size());
    // Every case clears the markers and enters afresh, so one case's markers cannot leak into the
    // next.
    for (const wchar_t* marker : {L"moneta_01", L"moneta_06", L"moneta_10"}) coins->RemoveSavedObjectByName(marker);
    h.Action(L"a_back_start");
    h.ClearEvents();
    for (const wchar_t* action : c.actions) h.Action(action);
    // The expected count is the number of actions capped at two: 0, 1, 1 and 2 for the four cases.
    EXPECT_EQ(h.Count(L"action:a_test_del_push_Both_Coins"), static_cast<int>(std::min<size_t>(c.actions.size(), 2)));
    EXPECT_EQ(coins->IsExchanged(), c.exchanged);
    // Entering again reads the markers.
    h.Action(L"a_back_start");
    EXPECT_EQ(coins->GetCoin(5).mode, c.mode5);
    EXPECT_EQ(coins->GetCoin(9).mode, c.mode9);
    // A shown coin glows at 1 and a hidden coin at 0.
    EXPECT_FLOAT_EQ(coins->GetCoin(5).glow, c.mode5 == Coins::kHidden ? 0.0f : 1.0f);
    EXPECT_EQ(coins->IsExchanged(), c.exchanged);
    // An exchange swaps the slots of coins 5 and 9.
    EXPECT_EQ(coins->GetCoin(5).slot, c.exchanged ? 9 : 5);
    EXPECT_EQ(coins->GetCoin(9).slot, c.exchanged ? 5 : 9);
    // The scramble pairs, always.
    for (auto [a, b] : {std::pair{0, 4}, {2, 10}, {3, 11}, {6, 8}}) {
      EXPECT_EQ(coins->GetCoin(a).slot, b);
      EXPECT_EQ(coins->GetCoin(b).slot, a);
      EXPECT_FLOAT_EQ(coins->GetCoin(a).position.x, Coins::SlotPosition(b, 0.0f).x);
    }
  }
}

TEST_F(CoinTurntable, TheSkipDuringATurnTurnsStraightBackAndTheSpinsFollowEveryFifthOfASecond) {
  ClickButton(Coins::kRotateRight);
  // Five frames into a right turn, the angle must lie strictly between 0.1 and one twelfth, that
  // is, mid-turn.
  h.Frames(5);
  const float angle = coins->GetAngle();
  ASSERT_GT(angle, 0.1f);
  ASSERT_LT(angle, kTwelfth);
  h.Action(L"a_skip");
  h.Frame();
  EXPECT_LT(coins->GetAngle(), angle) << "from where it stands, back to 0";
  // Waits up to 600 frames for the skip to finish the puzzle.
  for (int i = 0; i < 600 && !coins->IsDone(); ++i) h.Frame();
  ASSERT_TRUE(coins->IsDone());
  EXPECT_EQ(coins->GetAngle(), 0.0f);
  EXPECT_EQ(h.Count(kCoinTurntableEnd), 1);
  // A new coin every 0.2 s: 5 x dt of 0.05 reaches 1.0 in four frames.
  EXPECT_EQ(Spinning(), 0);
  // Each pass takes three 0.05 s frames (0.15 s), so no new coin spins yet. The fourth frame
  // reaches 0.2 s and one more coin starts.
  for (int n = 1; n <= Coins::kCoins; ++n) {
    h.Frames(3, 0.05f);
    EXPECT_EQ(Spinning(), n - 1);
    h.Frame(0.05f);
    EXPECT_EQ(Spinning(), n);
  }
  EXPECT_FALSE(coins->IsFinished());
  // Four more 0.05 s frames after the last coin starts spinning finish the puzzle.
  h.Frames(4, 0.05f);
  EXPECT_TRUE(coins->IsFinished());
  EXPECT_EQ(h.Count(kCoinTurntableEnd), 1);
}

TEST_F(CoinTurntable, WithoutItsGuiFileAndAnimationsItIsLoggedAndStillSkippable) {
  namespace fs = std::filesystem;
  const fs::path data = CPuzzleHarness::DataDir();
  // Deletes the GUI file and all twelve coin animations, so the following load has to cope without
  // them. CoinShapes at the end writes them back.
  fs::remove(data / "Level" / "Back_19_MG_06_GUI.xml");
  for (int i = 1; i <= 12; ++i) fs::remove(data / "Animation" / ("a_b19mg6_coin_" + std::to_string(i) + ".xml"));
  // Collects log messages for as long as the object lives, so it only sees what this load reports.
  testsupport::LogCapture log;
  coins->LoadBack(nullptr, nullptr);
  h.Action(L"a_back_start");
  EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Error, L"Load Data\\Level\\Back_19_MG_06_GUI.xml"));
  EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Error, L"Load Data\\Animation\\a_b19mg6_coin_12.xml"));
  // With no GUI file no button exists, so the rotate click that follows leaves the table idle.
  for (size_t b = 0; b < 3; ++b) EXPECT_EQ(coins->GetButtons().Get(b), nullptr);
  ClickButton(Coins::kRotateLeft);
  EXPECT_FALSE(coins->IsTableBusy());
  h.Action(L"a_skip");
  h.Frames(240);
  EXPECT_EQ(h.Count(kCoinTurntableEnd), 1);
  EXPECT_TRUE(coins->IsFinished()) << "coins without pictures still spin in turn";
  h.Frame(1.0f, false);
  CoinShapes();  // the files back for the next test
}

TEST_F(CoinTurntable, TravellingCoinsAreDrawnOverTheOthersThenTheFurnitureAndTheButtons) {
  // At angle 0 the front pair is s = 6 (6 − s = 0), that is, slots 4 and 6. Those hold coin 0
  // (pair 0↔4) and coin 8 (pair 6↔8).
  ClickButton(Coins::kChange);  // coin 8 on the left point, coin 0 on the right
  ASSERT_EQ(coins->GetCoin(0).mode, Coins::kTravelling);
  ASSERT_EQ(coins->GetCoin(8).mode, Coins::kTravelling);
  zuzorev::CRenderSystem& render = *CPuzzleHarness::Core()->GetRender();
  render.Clear();
  render.Begin();
  // Draws the scene through one coin entry; the checks below need the full order of draws.
  coins->RenderObject(coins->GetEntry(coins->GetObjectIndex(L"moneta_01")));
  std::vector<std::wstring> meshes;
  int afterFurniture = 0;
  // Names are recorded up to and including S_Mebel. Each draw after it is only counted.
  for (const zuzorev::SDrawRecord& draw : render.GetFrameDraws()) {
    if (!meshes.empty() && meshes.back() == L"S_Mebel") ++afterFurniture;
    else meshes.push_back(draw.mesh);
    if (draw.mesh == L"moneta_06") {
      EXPECT_LT(draw.color[3], 0.1f) << "a hidden coin fades out";
    }
    if (draw.mesh == L"moneta_02") {
      EXPECT_FLOAT_EQ(draw.color[3], 1.0f);
    }
  }
  // The resting coins come first in index order, including the faded hidden ones (06 and 10). The
  // travelling coins 01 and 09 come next, then the furniture.
  const std::vector<std::wstring> expected = {L"moneta_02", L"moneta_03", L"moneta_04", L"moneta_05", L"moneta_06",
                                              L"moneta_07", L"moneta_08", L"moneta_10", L"moneta_11", L"moneta_12",
                                              L"moneta_01", L"moneta_09", L"S_Mebel"};
  EXPECT_EQ(meshes, expected);
  EXPECT_EQ(afterFurniture, 3) << "the three buttons last";
}
