// Input states over frames, from events put on the window's event queue.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "Engine/zuzorev/InputSystem.h"
#include "Engine/zuzorev/Timer.h"
#include "Engine/zuzorev/WindowSystem.h"
#include "support/CoreSupport.h"

namespace {

using zuzorev::CInputSystem;

using zuzorev::SInputEvent;

// KeyUp takes no repeat flag, so repeat only matters on a press.
SInputEvent Key(bool down, SDL_Scancode code, bool repeat = false) {
  return down ? SInputEvent::KeyDown(code, repeat) : SInputEvent::KeyUp(code);
}

// Buttons: 0 left, 1 right.
SInputEvent Button(bool down, int button, int x = 10, int y = 20) {
  // Presses and releases default to position (10, 20), which no test here reads.
  return down ? SInputEvent::MouseDown(button, x, y) : SInputEvent::MouseUp(button, x, y);
}

// window is declared before input, so it is built first and outlives input. This is why Init can
// be handed &window in the constructor body. EXPECT_GE lets a failed Init fail the test without
// stopping it.
class Input : public ::testing::Test {
 protected:
  Input() : window(zuzorev::EDeviceKind::Headless) { EXPECT_GE(input.Init(&window), 0); }
  // Puts the one event on the window's event queue; the input system sees it only at the next
  // Update.
  void Feed(const SInputEvent& e) { testsupport::Feed(window, {e}); }
  zuzorev::CWindowSystem window;
  CInputSystem input;
};

// Modes 1 (went down this frame), 2 (held) and 4 (came up this frame) of a
// key and a button across three frames: pressed, held, released.
TEST_F(Input, ThreeFramesOfPressHoldRelease) {
  // Each row holds the events fed before one Update and the expected went-down, held and came-up
  // states for both the escape key and the left button.
  struct Frame {
    std::vector<SInputEvent> events;
    bool down, held, up;
  } frames[] = {
      {{Key(true, SDL_SCANCODE_ESCAPE), Button(true, 0)}, true, true, false},
      {{Key(true, SDL_SCANCODE_ESCAPE, true)}, false, true, false},  // key repeat is no new press
      {{Key(false, SDL_SCANCODE_ESCAPE), Button(false, 0)}, false, false, true},
  };
  // n only labels failure messages with the frame number.
  int n = 1;
  for (const auto& f : frames) {
    for (const auto& e : f.events) Feed(e);
    input.Update();
    // The same press is checked by virtual key 27 and by scan code 0x01, the pair the escape row
    // of the later table lists.
    EXPECT_EQ(input.IsVKey(27, 1), f.down) << "frame " << n;
    EXPECT_EQ(input.IsVKey(27, 2), f.held) << "frame " << n;
    EXPECT_EQ(input.IsVKey(27, 4), f.up) << "frame " << n;
    EXPECT_EQ(input.IsKey(0x01, 1), f.down) << "frame " << n;
    EXPECT_EQ(input.IsButton(0, 1), f.down) << "frame " << n;
    EXPECT_EQ(input.IsButton(0, 2), f.held) << "frame " << n;
    EXPECT_EQ(input.IsButton(0, 4), f.up) << "frame " << n;
    // Button 1 is never fed, so none of its modes may be set in any frame.
    EXPECT_FALSE(input.IsButton(1, 1) || input.IsButton(1, 2) || input.IsButton(1, 4)) << "frame " << n;
    ++n;
  }
  // A frame with no events: came-up lasted exactly one Update.
  input.Update();
  EXPECT_FALSE(input.IsButton(0, 4));  // the click was one frame only
}

// With press and release in one frame, went-down and came-up are both set. Held is not, because
// the button is up when the frame ends.
TEST_F(Input, AClickWithinOneFrameIsDownAndUpButNotHeld) {
  Feed(Button(true, 1));
  Feed(Button(false, 1));
  input.Update();
  EXPECT_TRUE(input.IsButton(1, 1));
  EXPECT_FALSE(input.IsButton(1, 2));
  EXPECT_TRUE(input.IsButton(1, 4));
}

// State is taken from the queue only by Update, so queries between Updates see the previous frame.
TEST_F(Input, StatesStayStableWithinAFrame) {
  input.Update();
  Feed(Button(true, 0));  // arrives mid-frame
  EXPECT_FALSE(input.IsButton(0, 1));
  EXPECT_FALSE(input.IsButton(0, 2));
  input.Update();
  EXPECT_TRUE(input.IsButton(0, 1));
}

// The numpad Enter shares virtual key 13 with Return but has its own scan code, 0x9C.
TEST_F(Input, VirtualKeysAndScanCodesOfTheGame) {
  struct Case {
    SDL_Scancode sdl;
    int vk;
    int scan;
  } cases[] = {
      {SDL_SCANCODE_ESCAPE, 27, 0x01},   {SDL_SCANCODE_RETURN, 13, 0x1C},  {SDL_SCANCODE_KP_ENTER, 13, 0x9C},
      {SDL_SCANCODE_F1, 0x70, 0x3B},     {SDL_SCANCODE_END, 35, 0xCF},     {SDL_SCANCODE_H, 72, 0x23},
      {SDL_SCANCODE_KP_0, 0x60, 0x52},   {SDL_SCANCODE_KP_PLUS, 0x6B, 0x4E}, {SDL_SCANCODE_KP_MINUS, 0x6D, 0x4A},
      {SDL_SCANCODE_L, 0x4C, 0x26},      {SDL_SCANCODE_E, 0x45, 0x12},     {SDL_SCANCODE_R, 0x52, 0x13},
      {SDL_SCANCODE_PAGEUP, 33, 0xC9},   {SDL_SCANCODE_PAGEDOWN, 34, 0xD1}, {SDL_SCANCODE_HOME, 36, 0xC7},
      {SDL_SCANCODE_LCTRL, 17, 0x1D},    {SDL_SCANCODE_S, 'S', 0x1F},      {SDL_SCANCODE_M, 'M', 0x32},
      {SDL_SCANCODE_T, 'T', 0x14},
  };
  for (const auto& c : cases) {
    // ClearAllState keeps the previous case's press from showing up. The release fed at the end of
    // each case is read by the next case's Update together with its press.
    input.ClearAllState();
    Feed(Key(true, c.sdl));
    input.Update();
    // In the press frame, went-down is checked through the virtual key and held through the scan
    // code; both views report the same key.
    EXPECT_TRUE(input.IsVKey(c.vk, 1)) << SDL_GetScancodeName(c.sdl);
    EXPECT_TRUE(input.IsKey(c.scan, 2)) << SDL_GetScancodeName(c.sdl);
    EXPECT_TRUE(input.IsAnyVKeys());
    Feed(Key(false, c.sdl));
  }
  // The final Update reads the last case's release after the clear, so nothing is down.
  input.ClearAllState();
  input.Update();
  EXPECT_FALSE(input.IsAnyVKeys());
  // Virtual key 0, scan code 0xFFFF, button 7 and mode 3 are outside what the tests press, and
  // each answers false.
  EXPECT_FALSE(input.IsVKey(0, 1));
  EXPECT_FALSE(input.IsKey(0xFFFF, 1));
  EXPECT_FALSE(input.IsButton(7, 1));
  EXPECT_FALSE(input.IsButton(0, 3));
}

TEST_F(Input, ClearingOneModeLeavesTheOthers) {
  Feed(Button(true, 0));
  Feed(Button(false, 0));
  Feed(Key(true, SDL_SCANCODE_ESCAPE));
  input.Update();
  // Clearing went-down leaves came-up, from the same click, in place.
  input.ClearStateButton(0, 1);
  EXPECT_FALSE(input.IsButton(0, 1));
  EXPECT_TRUE(input.IsButton(0, 4));
  input.ClearStateButton(0, 4);
  EXPECT_FALSE(input.IsButton(0, 4));
  // Clearing by scan code 1 also removes virtual key 27's went-down, so the two views share one
  // state. Held is untouched.
  input.ClearStateKey(1, 1);
  EXPECT_FALSE(input.IsVKey(27, 1));
  EXPECT_TRUE(input.IsVKey(27, 2));
  input.Update();
  EXPECT_TRUE(input.IsVKey(27, 2));  // still held next frame
  // No release is ever fed, so only ClearAllState ends held; it stays gone after the next Update.
  input.ClearAllState();
  input.Update();
  EXPECT_FALSE(input.IsVKey(27, 2));
}

TEST_F(Input, TextWheelAndPointer) {
  // Text and wheel events are built with Of and then have their payload field filled.
  SInputEvent text = SInputEvent::Of(zuzorev::EInputEvent::Text);
  text.text = L"Ann\u00e9";
  Feed(text);
  SInputEvent wheel = SInputEvent::Of(zuzorev::EInputEvent::MouseWheel);
  wheel.wheel = 2;
  Feed(wheel);
  Feed(SInputEvent::MouseMove(300, 200));
  input.Update();
  EXPECT_EQ(input.GetTextInput(), L"Ann\u00e9");
  EXPECT_EQ(input.GetWheel(), 2);
  int x = 0, y = 0;
  input.GetMousePosition(x, y);
  EXPECT_EQ(x, 300);
  EXPECT_EQ(y, 200);
  // Text lasts one frame: an Update with no new text empties it.
  input.Update();
  EXPECT_TRUE(input.GetTextInput().empty());
}

TEST_F(Input, UnacquiredInputIsIgnored) {
  // The press fed while unacquired is dropped for good: after Acquire a new press is needed before
  // went-down shows.
  input.UnAcquire();
  Feed(Key(true, SDL_SCANCODE_ESCAPE));
  input.Update();
  EXPECT_FALSE(input.IsVKey(27, 1));
  ASSERT_GE(input.Acquire(), 0);
  Feed(Key(true, SDL_SCANCODE_ESCAPE));
  input.Update();
  EXPECT_TRUE(input.IsVKey(27, 1));
  // Without a window, both Init and Acquire fail with a negative result.
  CInputSystem loose;
  EXPECT_LT(loose.Init(nullptr), 0);
  EXPECT_LT(loose.Acquire(), 0);
}

TEST(Timer, ManualClockDrivesEveryTimer) {
  // The manual clock is static, so every CTimer, including ones made before the switch, reads it.
  zuzorev::CTimer::UseManualClock(true);
  zuzorev::CTimer timer;
  zuzorev::CTimer::AdvanceManualClock(0.25);
  // GetElapsedTime returns the time since the previous reading and restarts from now: 0.25 first,
  // then 0.
  EXPECT_FLOAT_EQ(timer.GetElapsedTime(), 0.25f);
  EXPECT_FLOAT_EQ(timer.GetElapsedTime(), 0.0f);
  double start = timer.GetAbsoluteTime();
  zuzorev::CTimer::AdvanceManualClock(1.5);
  // ZeroTimer restarts the elapsed count after the 1.5 s step, so elapsed reads 0 while absolute
  // time has moved on by 1.5.
  timer.ZeroTimer();
  EXPECT_FLOAT_EQ(timer.GetElapsedTime(), 0.0f);
  // The manual clock goes on from the real one, whose count of seconds
  // grows with the machine's uptime: a difference of two such readings is
  // exact only to the last bits of the larger.
  EXPECT_NEAR(timer.GetAbsoluteTime() - start, 1.5, 1e-6);
  // Switched back so that later tests run on the real clock. EXPECT failures do not return early,
  // so this line is always reached.
  zuzorev::CTimer::UseManualClock(false);
  zuzorev::CTimer real;
  EXPECT_GE(real.GetElapsedTime(), 0.0f);
}

}  // namespace
