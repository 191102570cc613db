// A play recorded from the desktop's input to a file and played back from
// it: the events come back in the frames they arrived in, with the frame
// time and seed the recording ran on; a damaged file is refused whole with
// the line that is wrong.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "Engine/zuzorev/EventRecorder.h"
#include "Engine/zuzorev/EventScriptFile.h"
#include "Engine/zuzorev/InputSystem.h"
#include "Engine/zuzorev/Timer.h"
#include "Engine/zuzorev/WindowSystem.h"
#include "Platform/Random.h"
#include "support/TestSupport.h"

namespace {

using namespace zuzorev;

// Window procedure that ignores every message; these tests read input only through the input
// system.
intptr_t Proc(WindowHandle, uint32_t, uintptr_t, intptr_t) { return 0; }

// Reads the whole file in binary, so line ends come back as written, for searching the recorded
// text.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class EventReplayFile : public ::testing::Test {
 protected:
  void SetUp() override {
    int full = 0;
    ASSERT_GE(window.Init(L"t", L"t", 101, 800, 600, full, Proc, nullptr), 0);
    ASSERT_GE(input.Init(&window), 0);
    // Empties SDL's queue so events left over from window creation or earlier tests cannot land in
    // this test's frames.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // The name holds the run's random seed and the test's name, so different tests, and runs with
    // other seeds, do not share a file.
    path = std::filesystem::temp_directory_path() /
           ("lht-replay-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt");
  }
  // Detaches the script and recorder before the file is removed, so the next test starts with the
  // desktop's input and the real clock.
  void TearDown() override {
    window.GetEvents().SetScript(nullptr);
    window.GetEvents().SetRecorder(nullptr);
    std::filesystem::remove(path);
  }
  void Frame() {
    window.BeginFrame();
    input.Update();
  }
  // Pushes a left-button press at (x, y) onto SDL's queue. An ASSERT in a void helper returns only
  // from the helper, so the test goes on after a failed push.
  static void PushClick(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }

  CWindowSystem window{EDeviceKind::Headless};
  CInputSystem input;
  std::filesystem::path path;
};

TEST_F(EventReplayFile, ARecordedPlayComesBackInItsFramesWithItsClockAndSeed) {
  std::wstring error;
  // Records to path with a 0.25 s frame time and seed 777. On failure, Create gives an empty
  // result and fills error.
  auto recorder = CEventRecorder::Create(path.string(), 0.25f, 777u, error);
  ASSERT_TRUE(recorder) << std::string(error.begin(), error.end());
  window.GetEvents().SetRecorder(std::move(recorder));
  EXPECT_TRUE(CTimer::IsManualClock()) << "a recording runs on its fixed frame time";
  // This number is taken after the recorder is attached, so it comes from the recording's seed,
  // and the replay must draw the same one.
  const int firstRandom = Platform::Random();

  CTimer timer;
  // The first call sets the timer's start. After one frame the manual clock has moved exactly the
  // fixed 0.25 s.
  timer.GetElapsedTime();
  Frame();  // frame 0: nothing
  EXPECT_FLOAT_EQ(timer.GetElapsedTime(), 0.25f);
  PushClick(30, 40);
  Frame();  // frame 1: the click
  PushClick(50, 60);
  window.PeekMessageWindow();  // a loading screen's pump: reaches a replay with frame 2
  Frame();
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  Frame();  // frame 3: the key
  window.GetEvents().SetRecorder(nullptr);
  EXPECT_FALSE(CTimer::IsManualClock());

  // Each event line holds the frame number, the kind and its fields. The presses record button 0
  // at the positions pushed, in frames 1 and 2.
  const std::string text = ReadAll(path);
  EXPECT_NE(text.find("frame-time 0.25\nseed 777\n"), std::string::npos) << text;
  EXPECT_NE(text.find("1 down 0 30 40\n"), std::string::npos) << text;
  EXPECT_NE(text.find("2 down 0 50 60\n"), std::string::npos) << text;
  EXPECT_NE(text.find("3 key-down 41\n"), std::string::npos) << text;

  // The recorded file is loaded back and set as the script, so the four frames below must replay
  // what was recorded, frame by frame.
  auto script = LoadEventScript(path.string(), error);
  ASSERT_TRUE(script) << std::string(error.begin(), error.end());
  EXPECT_FLOAT_EQ(script->GetFrameTime(), 0.25f);
  window.GetEvents().SetScript(std::move(script));
  EXPECT_EQ(Platform::Random(), firstRandom) << "the replay draws the recording's numbers";
  // Each row gives, per frame, whether button 0 is down, the pointer's x, and whether the pushed
  // key is down. x is checked only after a press and at frame 3, where it must still be 50 from
  // frame 2's press.
  struct SExpect {
    bool down;
    int x;
    bool esc;
  } frames[] = {{false, 0, false}, {true, 30, false}, {true, 50, false}, {false, 50, true}};
  int n = 0;
  for (const SExpect& f : frames) {
    Frame();
    int x = 0, y = 0;
    input.GetMousePosition(x, y);
    EXPECT_EQ(input.IsButton(0, kInputDown), f.down) << "frame " << n;
    if (f.down || n == 3) {
      EXPECT_EQ(x, f.x) << "frame " << n;
    }
    EXPECT_EQ(input.IsVKey(27, kInputDown), f.esc) << "frame " << n;
    ++n;
  }
}

TEST_F(EventReplayFile, EveryKindOfEventSurvivesTheTextForm) {
  SInputEvent text = SInputEvent::Of(EInputEvent::Text);
  text.text = L"two  words \u00e9";
  SInputEvent wheel = SInputEvent::Of(EInputEvent::MouseWheel);
  wheel.wheel = -3;
  const std::vector<SInputEvent> events = {
      SInputEvent::MouseMove(-5, 7),  SInputEvent::MouseDown(2, 1, 2), SInputEvent::MouseUp(4, 3, 4),
      wheel,                          SInputEvent::KeyDown(44, true),  SInputEvent::KeyUp(44),
      text,                           SInputEvent::Of(EInputEvent::Quit),
      SInputEvent::Of(EInputEvent::FocusLost), SInputEvent::Of(EInputEvent::DisplayChanged)};
  // The header carries frame time 0.5 and seed 1, then each event gets its own frame i. Each
  // PlayFrame below should therefore yield exactly one event.
  std::string file = FormatEventScriptHeader(0.5f, 1u);
  for (size_t i = 0; i < events.size(); ++i) file += FormatEventLine(static_cast<int>(i), events[i]) + "\n";
  std::wstring error;
  auto script = ParseEventScript(file, error);
  ASSERT_TRUE(script) << std::string(error.begin(), error.end());
  CEventQueue queue;
  for (size_t i = 0; i < events.size(); ++i) {
    script->PlayFrame(queue);
    SInputEvent got;
    ASSERT_TRUE(queue.Pop(got)) << i;
    // Comparing the formatted lines compares every field the text form carries. The text is also
    // compared alone, since it holds a double space and a non-ASCII letter.
    EXPECT_EQ(FormatEventLine(static_cast<int>(i), got), FormatEventLine(static_cast<int>(i), events[i]));
    EXPECT_EQ(got.text, events[i].text) << i;
  }
}

TEST_F(EventReplayFile, ADamagedReplayIsRefusedWithItsLine) {
  const std::string header = "lht-input 1\nframe-time 0.1\n";
  struct SCase {
    std::string text;
    const wchar_t* expected;
  } cases[] = {
      {"", L"empty"},
      {"hello\n", L"line 1"},
      {"lht-input 2\n", L"line 1"},
      {"lht-input 1\n0 move 1 2\n", L"no frame-time"},
      {"lht-input 1\nframe-time 0\n", L"line 2"},
      {"lht-input 1\nframe-time nan\n", L"line 2"},
      {"lht-input 1\nframe-time 0.1x\n", L"line 2"},
      {header + "seed -1\n", L"line 3"},
      {header + "seed 4294967296\n", L"line 3"},
      {header + "-1 move 1 2\n", L"line 3"},
      {header + "99999999999 move 1 2\n", L"line 3"},
      {header + "3 jump 1 2\n", L"line 3"},
      {header + "3 move 1\n", L"line 3"},
      {header + "3 move 1 2 3\n", L"line 3"},
      {header + "3 down 5 1 2\n", L"line 3"},
      {header + "3 move 1 99999999999\n", L"line 3"},
      {header + "# a note\n\n3 key-down 4 twice\n", L"line 5"},
      {header + "3\n", L"line 3"},
      {header + "3 shot\n", L"line 3"},
      {header + "3 shot ../up\n", L"line 3"},
      {header + "3 shot .hidden\n", L"line 3"},
      {header + "3 shot a b\n", L"line 3"},
      {header + "3 shot a/b\n", L"line 3"},
  };
  for (const SCase& c : cases) {
    std::wstring error;
    EXPECT_EQ(ParseEventScript(c.text, error), nullptr) << c.text;
    EXPECT_NE(error.find(c.expected), std::wstring::npos) << c.text << " gave " << std::string(error.begin(), error.end());
  }
  std::wstring error;
  // A file that cannot be opened is refused with its own message instead of a line number.
  EXPECT_EQ(LoadEventScript((path.parent_path() / "no-such-replay.txt").string(), error), nullptr);
  EXPECT_NE(error.find(L"cannot open"), std::wstring::npos);
}

// A replay kept beside a test may be written by hand, with notes, blank
// lines and Windows line ends.
TEST_F(EventReplayFile, AHandWrittenReplayPlays) {
  std::wstring error;
  auto script = LoadEventScript((testsupport::FixturesDir() / "input" / "clicks.replay").string(), error);
  ASSERT_TRUE(script) << std::string(error.begin(), error.end());
  EXPECT_FLOAT_EQ(script->GetFrameTime(), 0.1f);
  // The seed is dereferenced only after its presence is checked.
  ASSERT_TRUE(script->GetSeed());
  EXPECT_EQ(*script->GetSeed(), 42u);
  std::vector<std::string> lines;
  CEventQueue queue;
  // Ten frames are played and each event is formatted with the frame it arrived in. Events sit in
  // frames 0, 2, 3, 5 and 9, so frames 1, 4, 6, 7 and 8 deliver nothing.
  for (int frame = 0; frame < 10; ++frame) {
    script->PlayFrame(queue);
    for (SInputEvent e; queue.Pop(e);) lines.push_back(FormatEventLine(frame, e));
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"0 move 100 200", "2 down 0 100 200", "3 up 0 100 200",
                                             "5 key-down 41", "5 text a b", "9 quit"}));
}

// A "shot" line asks for the frame drawn in its frame's turn: it is due once
// that frame has been played, in the order asked, and a replay whose events
// are over still plays on until its last picture is taken.
TEST_F(EventReplayFile, AShotIsDueInTheTurnOfItsFrame) {
  std::wstring error;
  // The last event is in frame 1, but the shot in frame 4 keeps the script unfinished until then.
  // Both frame-2 shots come out together, in the order written.
  auto script = ParseEventScript("lht-input 1\nframe-time 0.1\n1 move 5 5\n2 shot 01-menu\n2 shot b_2.x\n4 shot last\n",
                                 error);
  ASSERT_TRUE(script) << std::string(error.begin(), error.end());
  CEventQueue queue;
  std::vector<std::vector<std::string>> due;
  for (int frame = 0; frame < 6; ++frame) {
    script->PlayFrame(queue);
    due.push_back(script->TakeDueShots());
    EXPECT_EQ(script->IsFinished(), frame >= 4) << "frame " << frame;
  }
  EXPECT_EQ(due, (std::vector<std::vector<std::string>>{{}, {}, {"01-menu", "b_2.x"}, {}, {"last"}, {}}));
}

TEST_F(EventReplayFile, AFinishedReplayHandsTheInputBackWhenAsked) {
  // A script with a 0.1 s frame time, seed 5, and one event in frame 0.
  auto script = std::make_unique<CEventScript>(0.1f, 5u);
  script->Add(0, SInputEvent::MouseMove(3, 4));
  // With release turned on, the finished script still plays in frame 0 and is gone after the next
  // frame starts, handing input and the clock back.
  window.GetEvents().SetReleaseFinishedScript(true);
  window.GetEvents().SetScript(std::move(script));
  Frame();
  EXPECT_TRUE(window.GetEvents().IsScripted());
  Frame();
  EXPECT_FALSE(window.GetEvents().IsScripted());
  EXPECT_FALSE(CTimer::IsManualClock()) << "the real clock runs again";
  PushClick(9, 9);
  Frame();
  EXPECT_TRUE(input.IsButton(0, kInputDown)) << "the desktop's input counts again";
  window.GetEvents().SetReleaseFinishedScript(false);
}

}  // namespace
