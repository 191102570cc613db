// The mini-game frame: the button form by buttons type, the window's
// failure lines, the closing fade at any frame rate, the hint key.
#include <gtest/gtest.h>

#include <filesystem>

#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/zorfile/FileSystem.h"
#include "Interface/HintMenu.h"
#include "MiniGame/BaseMiniGame.h"
#include "PlayerRecord.h"
#include "puzzles/PuzzleHarness.h"

using namespace puzzletest;
using zuzorev::ELogLevel;

namespace {

// Shares the harness's suite set-up and tear-down; the window model is absent from the suite data
// until CopyWindowModel is called, so a test can check the missing case first.
class MiniGameFrame : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CPuzzleHarness::SetUpSuite(); }
  static void TearDownTestSuite() { CPuzzleHarness::TearDownSuite(); }
  // Copies the window model and its material from the game's data into the suite's, overwriting
  // any earlier copy.
  static void CopyWindowModel() {
    for (const char* file : {"minigame_window.ZORM", "minigame_window.mtl"})
      std::filesystem::copy_file(testsupport::GameDir() / "Data" / "Models" / file,
                                 CPuzzleHarness::DataDir() / "Models" / file,
                                 std::filesystem::copy_options::overwrite_existing);
  }
};

}  // namespace

// Walks LoadWindow from failure to partial success on one frame object, clearing the captured log
// between steps so each check sees only its own call.
TEST_F(MiniGameFrame, LoadWindowLogsWhatIsMissing) {
  testsupport::LogCapture log;
  CBaseMiniGame frame(CPuzzleHarness::Core());
  // Without the model, the call returns this nonzero code and leaves both window and form null.
  EXPECT_EQ(frame.LoadWindow(L"Data\\MiniGame\\MGButtons_v_01.xml"), static_cast<int32_t>(0x80004005u));
  EXPECT_TRUE(log.Contains(ELogLevel::Error, L"minigame fail load model Alpha_ekran"));
  EXPECT_EQ(frame.GetWindowModel(), nullptr);
  EXPECT_EQ(frame.GetForm(), nullptr) << "no form without the window";

  CopyWindowModel();
  log.Clear();
  // A null form name still loads the window and returns 0; only the error line reports the missing
  // XML.
  EXPECT_EQ(frame.LoadWindow(nullptr), 0);
  EXPECT_TRUE(log.Contains(ELogLevel::Error, L"MiniGame XML is NULL!"));
  ASSERT_NE(frame.GetWindowModel(), nullptr);
  EXPECT_EQ(frame.GetWindowModel()->GetPosition3D().y, 690.0f + 250.0f) << "raised over the scene";
  log.Clear();
  // An unknown form file also returns 0: the missing form is only a warning, and the skip button
  // stays null with it.
  EXPECT_EQ(frame.LoadWindow(L"Data\\MiniGame\\NoSuchForm.xml"), 0);
  EXPECT_TRUE(log.Contains(ELogLevel::Warning, L"Load custom MiniGameMenu"));
  EXPECT_EQ(frame.GetForm(), nullptr);
  EXPECT_EQ(frame.GetSkipButton(), nullptr);
}

// Type 2 is the only type whose form file is provided, so only it gets a form and skip button.
// Types 0, 1, 3 and 4 still load the window; type 5 is outside the known types and loads no
// window.
TEST_F(MiniGameFrame, InitLoadsTheFormOfItsButtonsType) {
  CopyWindowModel();
  std::filesystem::create_directories(CPuzzleHarness::DataDir() / "MiniGame");
  // Only the third form exists, so only type 2 finds its form.
  std::filesystem::copy_file(testsupport::GameDir() / "Data" / "MiniGame" / "MGButtons_v_01.xml",
                             CPuzzleHarness::DataDir() / "MiniGame" / "MGButtons_v_03.xml",
                             std::filesystem::copy_options::overwrite_existing);
  for (uint32_t type = 0; type <= 5; ++type) {
    SCOPED_TRACE(type);
    testsupport::LogCapture log;
    CBaseMiniGame frame(CPuzzleHarness::Core());
    frame.SetButtonsType(type);
    // Init returns 0 even for the undefined type, so the failure shows only in the log and the
    // null pointers.
    EXPECT_EQ(frame.Init(8), 0);
    EXPECT_EQ(frame.GetForm() != nullptr, type == 2);
    EXPECT_EQ(frame.GetSkipButton() != nullptr, type == 2);
    EXPECT_EQ(frame.GetWindowModel() != nullptr, type != 5);
    EXPECT_EQ(log.Contains(ELogLevel::Error, L"Undefined buttons type. Invalid variable \"ButtonsType\" value in "
                                             L"CBaseMiniGame::Init(DWORD InitOptions)!"),
              type == 5);
  }
}

// Runs at 30 and 144 fps to show the fade follows summed time, not frame count: at 30 fps, 30 to
// 32 updates are accepted around the expected 31.
TEST_F(MiniGameFrame, FinishCompletesAfterAboutASecondOfUpdatesAtAnyRate) {
  for (float fps : {30.0f, 144.0f}) {
    SCOPED_TRACE(fps);
    // A null core is enough here: the timing path needs no engine.
    CBaseMiniGame frame(nullptr);
    EXPECT_EQ(frame.GetState(), CBaseMiniGame::kStateDelay) << "a new frame waits, unfinished";
    EXPECT_FALSE(frame.IsFinished());
    frame.UpdateWindow(1.0f / fps, nullptr);
    EXPECT_EQ(frame.GetState(), CBaseMiniGame::kStateRunning) << "no delay: running at once";
    EXPECT_FALSE(frame.IsComplete());
    // The timer is reset so the fade counts from zero; Finish returns 1 but only starts the fade.
    frame.SetTimer(0.0f);
    EXPECT_EQ(frame.Finish(), 1);
    EXPECT_FALSE(frame.IsComplete()) << "never without updates";
    int frames = 0;
    while (!frame.IsComplete() && frames < 1000) {
      frame.UpdateWindow(1.0f / fps, nullptr);
      ++frames;
    }
    // About a second of fade, and the frame that finds it over.
    EXPECT_NEAR(static_cast<float>(frames) / fps, 1.0f + 1.0f / fps, 1.5f / fps);
    EXPECT_GE(frame.GetTimer(), 1.0f);
  }
}

// Case trace: with dt 0.25 the timer reaches 1.0 after four updates and the fifth completes; with
// dt 2.0 the first update passes 1.0 and the second completes.
TEST_F(MiniGameFrame, TheFadeEndsOnTheFirstFrameThatFindsItOver) {
  struct SCase {
    float dt;
    int frames;  // updates after Finish until complete
  } cases[] = {
      {0.25f, 5},  // reaches 1.0 exactly in the fourth
      {0.3f, 5},   // crosses 1.0 in the fourth
      {0.5f, 3},
      {2.0f, 2},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.dt);
    CBaseMiniGame frame(nullptr);
    frame.UpdateWindow(c.dt, nullptr);
    frame.SetTimer(0.0f);
    frame.Finish();
    int frames = 0;
    while (!frame.IsComplete() && frames < 100) {
      frame.UpdateWindow(c.dt, nullptr);
      ++frames;
    }
    EXPECT_EQ(frames, c.frames);
    // The completing update adds no time, so dt 0.3 leaves the timer at 1.2 = 0.3 × 4 after five
    // updates.
    EXPECT_FLOAT_EQ(frame.GetTimer(), c.dt * static_cast<float>(c.frames - 1)) << "the alpha that crossed stays";
  }
}

// CloseHint goes through the global gHintMenu3: with none it returns 0, with a shown hint it
// closes it and returns 1, and a second call returns 0. The global is put back at the end.
TEST_F(MiniGameFrame, CloseHintAnswersWithTheHintMenusResult) {
  CBaseMiniGame frame(nullptr);
  EXPECT_EQ(frame.CloseHint(), 0) << "no hint menu";
  // Adds the fixtures' panel folder to the XML search path so HintTest.xml can be found.
  CPuzzleHarness::Core()->GetFileSystem()->InsertPath((testsupport::FixturesDir() / "panel").wstring(),
                                                      zorfile::kKindXml);
  CHintMenu hint(CPuzzleHarness::Core());
  ASSERT_TRUE(hint.Load(L"HintTest.xml"));
  CHintMenu* const saved = gHintMenu3;
  gHintMenu3 = &hint;
  ASSERT_TRUE(hint.SelectHint(L"Plain"));
  ASSERT_EQ(hint.Show(nullptr, 1, 0), 1);
  hint.Update(0.0f, nullptr);
  ASSERT_NE(hint.IsShown(), 0);
  EXPECT_EQ(frame.CloseHint(), 1) << "a hint was closed";
  EXPECT_EQ(hint.IsShown(), 0);
  EXPECT_EQ(frame.CloseHint(), 0) << "nothing left to close";
  gHintMenu3 = saved;
}

// The hint menu's status byte: only a closing status (negative) whose bit
// 0x20 is set turns the player's tutorial hints off.
TEST_F(MiniGameFrame, OnlyAClosingHintWithBit0x20TurnsTheTutorialHintsOff) {
  // A stub menu whose Update returns a set status, so UpdateWindow can be fed any status byte
  // without a loaded menu.
  class CStatusHint : public CHintMenu {
   public:
    CStatusHint() : CHintMenu(nullptr) {}
    int8_t Update(float, rovovoz::CMouseCursor*) override { return mStatus; }
    int8_t mStatus = 0;
  };
  // Status byte and the expected hints after. 0xA0 and 0xE0 are negative as int8_t and have bit
  // 0x20, so they clear the hints. 0x80, 0x90 and 0xC0 are negative without the bit; 0x20 and 0x30
  // have it but are positive; all of these leave 1.
  const std::pair<uint8_t, uint32_t> cases[] = {
      {0xA0, 0}, {0xE0, 0}, {0x90, 1}, {0x80, 1}, {0xC0, 1}, {0x20, 1}, {0x30, 1}, {0x00, 1},
  };
  CStatusHint hint;
  CHintMenu* const saved = gHintMenu3;
  gHintMenu3 = &hint;
  // gCurrentPlayer is global, so its value is saved here and restored after the loop.
  const uint32_t hints = gCurrentPlayer.mTutorialHints;
  for (const auto& [status, left] : cases) {
    SCOPED_TRACE(static_cast<int>(status));
    // Each case starts from 1 so a clearing shows.
    gCurrentPlayer.mTutorialHints = 1;
    hint.mStatus = static_cast<int8_t>(status);
    CBaseMiniGame frame(nullptr);
    frame.UpdateWindow(0.02f, nullptr);
    EXPECT_EQ(gCurrentPlayer.mTutorialHints, left);
  }
  gCurrentPlayer.mTutorialHints = hints;
  gHintMenu3 = saved;
}

// The key is the 60-character name plus "_Hint_01", 68 characters in all; the whole name must
// survive.
TEST_F(MiniGameFrame, TheHintKeyTakesANameOfAnyLength) {
  CBaseMiniGame frame(nullptr);
  const std::wstring name(60, L'm');
  frame.SetName(name);
  EXPECT_EQ(frame.HintKey(), name + L"_Hint_01");
}
