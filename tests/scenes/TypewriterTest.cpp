// The typewriter close-up through its per-frame step with fixed frame times
// and a seeded random source: the keys it presses and the hammers it shows
// while printing, the keyboard drawn in its order, the knife tutorial's
// hints and what they let through, and the knife picked from the panel.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Interface/HintMenu.h"
#include "Platform/Random.h"
#include "Platform/Strings.h"
#include "PlayerRecord.h"
#include "Regions/CloseUps/Region_1_4.h"
#include "scenes/ScenesSupport.h"

using namespace scenestest;
using puzzletest::CPuzzleHarness;
using zormath::Vec3f;

namespace {

// Every draw of these objects, in order: name and height.
struct SDraw {
  std::wstring name;
  float z;
};
std::vector<SDraw> gDraws;

class CLoggedObject : public rovovoz::CBaseGeometryObject {
 public:
  CLoggedObject(std::wstring name, float z) : mName(std::move(name)) { SetPosition3D(Vec3f(0, 0, z)); }
  int32_t Render() override {
    gDraws.push_back({mName, GetPosition3D().z});
    return 0;
  }

 private:
  std::wstring mName;
};

// What the close-up asked of its hint window.
class CRecordingHintMenu : public CHintMenu {
 public:
  CRecordingHintMenu() : CHintMenu(CPuzzleHarness::Core()) {}
  bool SelectHint(const std::wstring& name) override {
    selected.push_back(name);
    return true;
  }
  int Show(const float* position, int, int, int, float, float, int hAlign, int vAlign) override {
    shown.push_back({Vec3f(position[0], position[1], position[2]), hAlign, vAlign});
    return 1;
  }
  int32_t CloseHint(int, float) override {
    ++closed;
    return 1;
  }
  struct SShown {
    Vec3f at;
    int arrowA, arrowB;
  };
  std::vector<std::wstring> selected;
  std::vector<SShown> shown;
  int closed = 0;
};

const wchar_t* const kHammers[] = {L"A_molotochek_01", L"A_molotochek_02", L"A_molotochek_03"};

class CTypewriter : public CBuilt<CRegion_1_4> {
 public:
  const std::wstring& HintKey() const { return GetHintKey(); }
};

// The keys whose index passes keep (all by default), the sides, the digits
// and the hammers; every key stands at z = 100 + its index.
void Furnish(CTypewriter& typewriter, bool (*keep)(int) = [](int) { return true; }) {
  typewriter.Add(L"S_kusokCifri", new CLoggedObject(L"S_kusokCifri", 0));
  for (int i = 0; i < CRegion_1_4::kKeys; ++i)
    if (keep(i)) typewriter.Add(CRegion_1_4::KeyName(i), new CLoggedObject(CRegion_1_4::KeyName(i), 100.0f + i));
  typewriter.Add(L"S_klavisha_sleva", new CLoggedObject(L"S_klavisha_sleva", 0));
  typewriter.Add(L"S_klavisha_sprava", new CLoggedObject(L"S_klavisha_sprava", 0));
  for (const wchar_t* hammer : kHammers) typewriter.Add(hammer, new CLoggedObject(hammer, 0));
}

class Typewriter : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CPuzzleHarness::SetUpSuite(); }
  static void TearDownTestSuite() { CPuzzleHarness::TearDownSuite(); }
  void SetUp() override {
    Platform::SeedRandom(11);
    gCurrentPlayer.mTutorialHints = 1;
    gDraws.clear();
  }
  void TearDown() override { gCurrentPlayer.mTutorialHints = 1; }
};

// One frame: the step, then the keyboard and each hammer drawn; what the
// frame showed.
struct SFrame {
  bool newKey;             // the key changed on this frame
  int key;                 // the key drawn pressed, -1 none
  std::set<int> hammers;   // 1 to 3
};
SFrame Step(CTypewriter& typewriter) {
  typewriter.UpdateRegionLogic(kDt, nullptr);
  SFrame frame{CRegion_1_4::GetPrinting().timer == 0.0f, -1, {}};
  gDraws.clear();
  typewriter.Draw(L"S_klavisha_sprava");
  for (int i = 0; i < 3; ++i) {
    const size_t before = gDraws.size();
    typewriter.Draw(kHammers[i]);
    if (gDraws.size() > before) frame.hammers.insert(i + 1);
  }
  for (int i = 0; i < CRegion_1_4::kKeys; ++i)
    for (const SDraw& draw : gDraws)
      if (draw.name == CRegion_1_4::KeyName(i) && draw.z != 100.0f + i) {
        EXPECT_EQ(draw.z, 100.0f + i - 5.0f) << "a pressed key goes down by 5";
        frame.key = i;
      }
  return frame;
}

}  // namespace

TEST_F(Typewriter, PrintingPressesADifferentKeyEachTimeAndShowsOnlyHammersOneToThree) {
  CTypewriter typewriter;
  Furnish(typewriter);
  typewriter.OnAction(L"a_back_start", 0);
  for (const wchar_t* name : {L"S_klavisha_sprava", L"A_molotochek_01", L"A_molotochek_03"})
    EXPECT_EQ(typewriter.Entry(name).mEffectFlag, 1) << "drawn by the close-up";
  EXPECT_EQ(typewriter.Entry(L"A_klavisha_Q").mEffectFlag, 0) << "the keys are not marked";

  // Not started: nothing pressed, no hammer.
  for (int i = 0; i < 30; ++i) {
    const SFrame frame = Step(typewriter);
    EXPECT_EQ(frame.key, -1);
    EXPECT_TRUE(frame.hammers.empty());
  }

  typewriter.OnAction(L"a_b1r4_start_prints", 0);
  std::vector<int> keys;
  std::set<int> hammersSeen;
  int held = -1;
  for (int i = 0; i < 3000; ++i) {
    const SFrame frame = Step(typewriter);
    ASSERT_LE(frame.hammers.size(), 1u) << "one hammer at a time";
    hammersSeen.insert(frame.hammers.begin(), frame.hammers.end());
    const int hammer = CRegion_1_4::GetPrinting().hammer;
    EXPECT_TRUE(hammer >= -1 && hammer <= 3);
    EXPECT_EQ(frame.hammers.count(hammer), hammer >= 1 ? 1u : 0u) << "hammer " << hammer;
    // A hammer strikes with its key and is down again 0.02 s later.
    if (!frame.newKey) {
      EXPECT_TRUE(frame.hammers.empty()) << "frame " << i;
    }
    if (frame.newKey) {
      keys.push_back(frame.key);
      held = frame.key;
    }
    EXPECT_EQ(frame.key, held) << "the key stays down until the next one";
  }
  ASSERT_GT(keys.size(), 500u) << "a key every 0.08 s";
  for (size_t i = 1; i < keys.size(); ++i) ASSERT_NE(keys[i], keys[i - 1]) << "draw " << i;
  EXPECT_EQ(hammersSeen, (std::set<int>{1, 2, 3}));
  EXPECT_GE(std::set<int>(keys.begin(), keys.end()).size(), 40u) << "the keys spread over the keyboard";

  // Stopped: nothing pressed, no hammer, from the next frame on.
  typewriter.OnAction(L"a_b1r4_stop_prints", 0);
  const SFrame stopped = Step(typewriter);
  EXPECT_EQ(stopped.key, -1);
  EXPECT_TRUE(stopped.hammers.empty());
  // A new visit starts silent until its script starts the printing.
  typewriter.OnAction(L"a_b1r4_start_prints", 0);
  typewriter.OnAction(L"a_back_start", 0);
  EXPECT_EQ(CRegion_1_4::GetPrinting().printing, 0);
}

TEST_F(Typewriter, TheKeyboardIsDrawnInItsOrderAndMissingKeysAreSkipped) {
  struct SCase {
    const char* what;
    bool (*keep)(int);
  } cases[] = {
      {"every key", [](int) { return true; }},
      {"every third key", [](int i) { return i % 3 == 0; }},
      {"no keys", [](int) { return false; }},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    CTypewriter typewriter;
    Furnish(typewriter, c.keep);
    typewriter.OnAction(L"a_back_start", 0);
    typewriter.OnAction(L"a_b1r4_start_prints", 0);
    int pressed = -1;
    for (int i = 0; i < 200 && pressed < 0; ++i) pressed = Step(typewriter).key;
    gDraws.clear();
    typewriter.Draw(L"S_klavisha_sprava");
    std::vector<std::wstring> want{L"S_kusokCifri"};
    for (int i = 0; i < CRegion_1_4::kKeys; ++i)
      if (c.keep(i)) want.push_back(CRegion_1_4::KeyName(i));
    want.push_back(L"S_klavisha_sleva");
    want.push_back(L"S_klavisha_sprava");
    std::vector<std::wstring> got;
    for (const SDraw& draw : gDraws) got.push_back(draw.name);
    EXPECT_EQ(got, want);
    for (int i = 0; i < CRegion_1_4::kKeys; ++i) {
      if (!c.keep(i)) continue;
      EXPECT_EQ(typewriter.GetObject(CRegion_1_4::KeyName(i))->GetPosition3D().z, 100.0f + i) << "put back";
    }
    if (c.keep(0) && c.keep(1)) {
      EXPECT_GE(pressed, 0) << "a present key goes down";
    }
  }
}

TEST_F(Typewriter, NothingFailsWithTheObjectsMissing) {
  CTypewriter bare;
  bare.AddAt(L"S_klavisha_sprava", 0, 0, 0);
  bare.AddAt(L"A_molotochek_02", 0, 0, 0);
  for (const wchar_t* action : {L"a_back_start", L"a_b1r4_start_prints", L"a_HintKrestik", L"a_HintNojVerevka"})
    EXPECT_EQ(bare.OnAction(action, 0), 1) << action;
  for (int i = 0; i < 100; ++i) {
    bare.UpdateRegionLogic(kDt, nullptr);
    bare.Draw(L"S_klavisha_sprava");
    bare.Draw(L"A_molotochek_02");
  }
  bare.OnPickItem(L"B1Noj");
  EXPECT_EQ(bare.GetObject(L"S_klavisha_sprava")->GetPosition3D().z, 0.0f);
}

TEST_F(Typewriter, EachHintIsShownAtItsPlaceOnlyWhileTutorialHintsAreOn) {
  struct SCase {
    const wchar_t* action;
    const wchar_t* hint;
    Vec3f at;
    int arrowA, arrowB;
  } cases[] = {
      {L"a_HintKrestik", L"HintKrestik", Vec3f(240, 0, 288), 2, 0},
      {L"a_HintNojPanel", L"HintNojPanel", Vec3f(-227, 0, -315), 0, 8},
      {L"a_HintNojVerevka", L"HintNojVerevka", Vec3f(0, 0, 0), 2, 0},
      {L"a_rehint_panel_B1Noj", L"HintNojPanel", Vec3f(-227, 0, -315), 0, 8},
  };
  for (const SCase& c : cases)
    for (int tutorial : {1, 0}) {
      SCOPED_TRACE(testing::Message() << Platform::WideToUtf8(c.action) << " tutorial hints " << tutorial);
      gCurrentPlayer.mTutorialHints = static_cast<uint32_t>(tutorial);
      CRecordingHintMenu menu;  // outlives the close-up that borrows it
      CTypewriter typewriter;
      typewriter.SetHintMenu(&menu);
      EXPECT_EQ(typewriter.OnAction(c.action, 0), 1);
      EXPECT_EQ(typewriter.IsHintMode(), tutorial == 1);
      if (tutorial == 0) {
        EXPECT_TRUE(menu.shown.empty());
        EXPECT_EQ(typewriter.OnAction(L"mc_click_Krestik", 0), 1) << "no hint, no gate";
        continue;
      }
      EXPECT_EQ(typewriter.HintKey(), c.hint);
      ASSERT_EQ(menu.selected, std::vector<std::wstring>{c.hint});
      ASSERT_EQ(menu.shown.size(), 1u);
      EXPECT_EQ(menu.shown[0].at.x, c.at.x);
      EXPECT_EQ(menu.shown[0].at.z, c.at.z);
      EXPECT_EQ(menu.shown[0].arrowA, c.arrowA);
      EXPECT_EQ(menu.shown[0].arrowB, c.arrowB);
      // One hint at a time: a single close ends the hint mode.
      typewriter.OnHintClosed(c.hint);
      EXPECT_FALSE(typewriter.IsHintMode());
    }
}

TEST_F(Typewriter, AHintOnScreenLetsThroughOnlyItsStep) {
  struct SCase {
    const wchar_t* hint;  // the action that put it up
    const wchar_t* action;
    int32_t result;
    bool stillUp;
  } cases[] = {
      // The cross's hint refuses everything until its cross is pressed.
      {L"a_HintKrestik", L"mc_click_Krestik", 0, true},
      {L"a_HintKrestik", L"del_push_B1Noj", 0, true},
      {L"a_HintKrestik", L"a_b1r4_start_prints", 0, true},
      {L"a_HintKrestik", L"a_back_start", 0, true},
      // The rope's hint lets through what concerns the knife on the rope.
      {L"a_HintNojVerevka", L"mm_push_B1Noj", 1, true},
      {L"a_HintNojVerevka", L"mc_TFP_B1Noj", 1, true},
      // The knife's click road ends with its kind's names: they go through.
      {L"a_HintNojVerevka", L"mm_simple", 1, true},
      {L"a_HintNojVerevka", L"mc_simple", 1, true},
      {L"a_HintNojVerevka", L"mc_complex", 0, true},
      {L"a_HintNojVerevka", L"mc_click_Krestik", 0, true},
      {L"a_HintNojVerevka", L"mc_push_B1Noj_x", 0, true},
      {L"a_HintNojVerevka", L"del_push_B1Noj", 1, false},
      // The panel's hint guards nothing.
      {L"a_HintNojPanel", L"mc_click_Krestik", 1, true},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << Platform::WideToUtf8(c.hint) << " " << Platform::WideToUtf8(c.action));
    CTypewriter typewriter;
    typewriter.OnAction(c.hint, 0);
    ASSERT_TRUE(typewriter.IsHintMode());
    EXPECT_EQ(typewriter.OnAction(c.action, 1), 1) << "a query is always answered yes";
    EXPECT_EQ(typewriter.OnAction(c.action, 0), c.result);
    EXPECT_EQ(typewriter.IsHintMode(), c.stillUp);
  }
}

TEST_F(Typewriter, TheKnifeTakenFromThePanelDuringTheRopesHintRunsItsAction) {
  struct SCase {
    const char* what;
    const wchar_t* hint;
    bool window;
    const wchar_t* item;
    bool runs;
  } cases[] = {
      {"the knife during the rope's hint", L"a_HintNojVerevka", true, L"B1Noj", true},
      {"another item", L"a_HintNojVerevka", true, L"Key", false},
      {"the panel's hint", L"a_HintNojPanel", true, L"B1Noj", false},
      {"no hint window", L"a_HintNojVerevka", false, L"B1Noj", false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    CRecordingHintMenu menu;  // outlives the close-up that borrows it
    CTypewriter typewriter;
    if (c.window) typewriter.SetHintMenu(&menu);
    typewriter.OnAction(c.hint, 0);
    typewriter.asked.clear();
    typewriter.OnPickItem(c.item);
    EXPECT_EQ(typewriter.asked == std::vector<std::wstring>{L"a_del_Noj"}, c.runs);
  }
}
