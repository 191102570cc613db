// Window events injected through SDL reach the window procedure as the
// application's messages; input events reach the input system.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "Engine/zuzorev/InputSystem.h"
#include "Engine/zuzorev/WindowSystem.h"

namespace {

using namespace zuzorev;

// One message as the procedure saw it, including whether the window reported IsDelete at that
// moment. The defaulted == compares all three fields.
struct SMessage {
  uint32_t message;
  uintptr_t wParam;
  bool deleting;
  bool operator==(const SMessage&) const = default;
};

// Globals, because WindowProc is a plain function with no place to keep state. SetUp clears both
// for each test.
std::vector<SMessage> gWindowMessages;
bool gDefaultClose = false;

// Every message is recorded. Only WM_CLOSE with gDefaultClose set goes on to DefWindowProcW. Every
// other message answers 0, which leaves the window open.
intptr_t WindowProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  gWindowMessages.push_back({message, wParam, window->IsDelete()});
  if (message == WM_CLOSE && gDefaultClose) return DefWindowProcW(window, message, wParam, lParam);
  return 0;
}

SDL_Event WindowEvent(uint8_t event) {
  // Zero-initialised, so every field but the type and event code is 0.
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  return e;
}

class Window : public ::testing::TestWithParam<EDeviceKind> {
 protected:
  void SetUp() override {
    // Set before the window is made so that SDL's video start-up picks the offscreen driver; the
    // headless kind does not need it.
    if (GetParam() == EDeviceKind::GL) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    window = std::make_unique<CWindowSystem>(GetParam());
    // full is in-out: Init may change it, as the full-screen test shows.
    int full = 0;
    if (window->Init(L"Lantern Hall", L"Lantern Hall", 101, 640, 480, full, WindowProc, nullptr) < 0)
      GTEST_SKIP() << "no SDL window on the offscreen driver";
    // Dropping the start-up events lets each pump below see only the pushed event.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the window's own start-up events
    gWindowMessages.clear();
    gDefaultClose = false;
  }
  // Destroys the window before the next test builds a new one.
  void TearDown() override { window.reset(); }
  std::unique_ptr<CWindowSystem> window;
};

// Each SDL event yields exactly one message. A window close and SDL_QUIT both become WM_CLOSE, and
// focus gain or loss becomes WM_ACTIVATEAPP with wParam 1 or 0.
TEST_P(Window, EventsBecomeTheApplicationsMessages) {
  struct Case {
    SDL_Event event;
    SMessage message;
  };
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_Event display{};
  display.type = SDL_DISPLAYEVENT;
  display.display.event = SDL_DISPLAYEVENT_ORIENTATION;
  const Case cases[] = {
      {WindowEvent(SDL_WINDOWEVENT_CLOSE), {WM_CLOSE, 0, false}},
      {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), {WM_ACTIVATEAPP, 1, false}},
      {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), {WM_ACTIVATEAPP, 0, false}},
      {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), {WM_SIZE, SIZE_MINIMIZED, false}},
      {WindowEvent(SDL_WINDOWEVENT_RESTORED), {WM_SIZE, SIZE_RESTORED, false}},
      {WindowEvent(SDL_WINDOWEVENT_EXPOSED), {WM_NCPAINT, 0, false}},
      {quit, {WM_CLOSE, 0, false}},
      {display, {WM_SETTINGCHANGE, 0, false}},
  };
  for (const auto& c : cases) {
    gWindowMessages.clear();
    SDL_Event e = c.event;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    // One pump handles one queued event. After the table, the empty queue gives kPeekNothing.
    EXPECT_EQ(window->PeekMessageWindow(), kPeekHandled);
    ASSERT_EQ(gWindowMessages.size(), 1u) << c.message.message;
    EXPECT_TRUE(gWindowMessages[0] == c.message) << c.message.message;
  }
  EXPECT_EQ(window->PeekMessageWindow(), kPeekNothing);
  // WindowProc answered 0 to both closes, so the window was not destroyed.
  EXPECT_FALSE(window->IsDestroyed());  // the procedure kept the window
}

// With the default close handling, WM_CLOSE leads to WM_DESTROY, and IsDelete is true only while
// that message is delivered.
TEST_P(Window, DefaultCloseDestroysTheWindowAndEndsThePump) {
  gDefaultClose = true;
  SDL_Event e = WindowEvent(SDL_WINDOWEVENT_CLOSE);
  SDL_PushEvent(&e);
  EXPECT_EQ(window->PeekMessageWindow(), kPeekQuit);
  ASSERT_EQ(gWindowMessages.size(), 2u);
  EXPECT_TRUE(gWindowMessages[0] == (SMessage{WM_CLOSE, 0, false}));
  EXPECT_TRUE(gWindowMessages[1] == (SMessage{WM_DESTROY, 0, true}));  // IsDelete while it is destroyed
  EXPECT_FALSE(window->IsDelete());
  // Once destroyed, every pump reports kPeekQuit.
  EXPECT_EQ(window->PeekMessageWindow(), kPeekQuit);
  // A message sent to a destroyed window returns 0 without reaching the procedure, and a second
  // DestroyWnd sends nothing.
  EXPECT_EQ(window->SendMessageW(WM_CLOSE), 0);
  EXPECT_EQ(gWindowMessages.size(), 2u);  // nothing reaches a destroyed window
  window->DestroyWnd();
  EXPECT_EQ(gWindowMessages.size(), 2u);
}

TEST_P(Window, InputEventsReachTheInputSystem) {
  CInputSystem input;
  // Initialising the input system on this window is what routes input events to it instead of to
  // the procedure.
  ASSERT_GE(input.Init(window.get()), 0);
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  SDL_PushEvent(&down);
  window->PeekMessageWindow();
  input.Update();
  EXPECT_TRUE(input.IsButton(0, 1));
  // The mouse press reached the input system but produced no window message.
  EXPECT_TRUE(gWindowMessages.empty());
  // After Release the window has no input system, and the next pumped press goes nowhere.
  input.Release();
  SDL_PushEvent(&down);
  window->PeekMessageWindow();  // no input system any more: dropped
}

// What SDL delivers becomes the queue's event the input system reads.
TEST_P(Window, SDLInputEventsAsTheGameReadsThem) {
  CInputSystem input;
  ASSERT_GE(input.Init(window.get()), 0);
  // Builds a button press at (x, y). The button codes are SDL's, and 9 is one the input system
  // does not know.
  auto button = [](uint8_t b, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = b;
    e.button.x = x;
    e.button.y = y;
    return e;
  };
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 2;
  // A flipped wheel is negated, so 2 is read as -2.
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  SDL_Event text;
  // With no terminator, the text is read to the end of the fixed field. The 5 UTF-8 bytes become 4
  // wide characters, followed by one 'a' for each of the remaining bytes.
  std::memset(&text, 'a', sizeof text);  // no end mark: read up to the text field's end, no further
  text.type = SDL_TEXTINPUT;
  std::memcpy(text.text.text, "Ann\xC3\xA9", 5);
  SDL_Event repeat{};
  repeat.type = SDL_KEYDOWN;
  repeat.key.keysym.scancode = SDL_SCANCODE_F1;
  repeat.key.repeat = 1;
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 300;
  motion.motion.y = 200;
  // Pushed in this order, so the last event with a position, the unknown button at (11, 12), sets
  // the pointer.
  for (SDL_Event e : {motion, button(SDL_BUTTON_X1, 1, 2), button(9, 11, 12), wheel, text, repeat})
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  window->PeekMessageWindow();
  input.Update();
  // SDL's first extra button (X1) is reported as button 3, and the unknown button sets none of
  // buttons 0 to 2.
  EXPECT_TRUE(input.IsButton(3, kInputDown));
  EXPECT_FALSE(input.IsButton(0, kInputDown) || input.IsButton(1, kInputDown) || input.IsButton(2, kInputDown));
  int x = 0, y = 0;
  input.GetMousePosition(x, y);
  EXPECT_EQ(x, 11) << "an unknown button still moves the pointer";
  EXPECT_EQ(y, 12);
  EXPECT_EQ(input.GetWheel(), -2);
  EXPECT_EQ(input.GetTextInput(), L"Ann\u00e9" + std::wstring(sizeof text.text.text - 5, L'a'));
  EXPECT_FALSE(input.IsAnyVKeys()) << "a key repeat is no press";
}

// Runs every Window test on both device kinds, named Headless and SDLWindow.
INSTANTIATE_TEST_SUITE_P(Devices, Window, ::testing::Values(EDeviceKind::Headless, EDeviceKind::GL),
                         [](const auto& info) { return info.param == EDeviceKind::GL ? "SDLWindow" : "Headless"; });

TEST(WindowSystem, SizesCursorCounterAndFullScreen) {
  CWindowSystem window(EDeviceKind::Headless);
  window.SetDesktopSize(1280, 1024);
  // With a 1280x1024 desktop, the mode as wide as the desktop counts as full screen and the
  // narrower one does not.
  EXPECT_EQ(window.IsModeFullScreen(1024, 768), 0);
  EXPECT_EQ(window.IsModeFullScreen(1280, 768), 1);
  int full = 0;
  // Init with the desktop's own size sets full to 1 even though 0 was asked for.
  ASSERT_GE(window.Init(L"t", L"t", 101, 1280, 1024, full, WindowProc, nullptr), 0);
  EXPECT_EQ(full, 1);  // cannot be windowed
  EXPECT_EQ(window.IsFullScreen(), 1);
  int w = 0, h = 0;
  window.GetWindowSize(w, h);
  EXPECT_EQ(w, 1280);
  full = 0;
  // ReInit to a smaller size goes back to windowed. A width of 0 fails, and a second Init on the
  // same object fails.
  ASSERT_GE(window.ReInit(800, 600, full, nullptr), 0);
  EXPECT_EQ(window.IsFullScreen(), 0);
  window.GetWindowSize(w, h);
  EXPECT_EQ(h, 600);
  EXPECT_LT(window.ReInit(0, 600, full, nullptr), 0);
  int again = 0;
  EXPECT_LT(window.Init(L"t", L"t", 101, 800, 600, again, WindowProc, nullptr), 0);  // one window only

  // A cursor counter: hiding lowers it, showing raises it, and each call returns the new value:
  // -1, -2, -1, 0.
  EXPECT_EQ(window.ShowCursor(0), -1);
  EXPECT_EQ(window.ShowCursor(0), -2);
  EXPECT_EQ(window.ShowCursor(1), -1);
  EXPECT_EQ(window.ShowCursor(1), 0);
  EXPECT_EQ(window.GetCursorCounter(), 0);
}

}  // namespace
