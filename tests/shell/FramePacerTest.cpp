#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <vector>

#include "FrameDeadlines.h"
#include "FramePacer.h"

namespace {

// Hands out pacer ticks one by one: each sleep of the pacer thread waits for
// a token, and the test can wait until the thread has come back to sleep.
class TickGate {
 public:
  void operator()(int64_t) {
    std::unique_lock<std::mutex> lock(mMutex);
    ++mSleeps;
    mChanged.notify_all();
    mChanged.wait(lock, [this] { return mTokens > 0 || mOpen; });
    if (mTokens > 0) --mTokens;
  }
  // Lets n ticks through and waits until the thread sleeps again after them
  // (so each of the n events has been set).
  void Release(int n) {
    std::unique_lock<std::mutex> lock(mMutex);
    const int target = mSleeps + n;
    mTokens += n;
    mChanged.notify_all();
    mChanged.wait(lock, [&] { return mSleeps >= target; });
  }
  void WaitFirstSleep() {
    std::unique_lock<std::mutex> lock(mMutex);
    mChanged.wait(lock, [this] { return mSleeps >= 1; });
  }
  // Lets the thread run freely (so that stopping never waits on a token).
  void Open() {
    std::lock_guard<std::mutex> lock(mMutex);
    mOpen = true;
    mChanged.notify_all();
  }

 private:
  std::mutex mMutex;
  std::condition_variable mChanged;
  int mSleeps = 0;
  int mTokens = 0;
  bool mOpen = false;
};

TEST(AutoResetEvent, ManySetsLetOneWaitThrough) {
  AutoResetEvent event;
  EXPECT_FALSE(event.TryWait());
  for (int i = 0; i < 5; ++i) event.Set();
  event.Wait();  // returns at once: the event is set
  EXPECT_FALSE(event.TryWait()) << "five sets collapse into one";
  event.Set();
  EXPECT_TRUE(event.TryWait());
  EXPECT_FALSE(event.TryWait());
}

TEST(FramePacer, SlowTurnIsFollowedByOneImmediateTurnNotABurst) {
  FramePacer pacer;
  TickGate gate;
  pacer.SetSleepForTests([&gate](int64_t deadline) { gate(deadline); });
  pacer.SetRate(60);
  EXPECT_EQ(pacer.GetRate(), 60u);
  gate.WaitFirstSleep();

  gate.Release(1);
  pacer.WaitFrame();  // one ordinary turn
  EXPECT_FALSE(pacer.TryWaitFrame());

  // A slow turn: six ticks arrive while it runs.
  gate.Release(6);
  pacer.WaitFrame();  // the next turn starts at once...
  EXPECT_FALSE(pacer.TryWaitFrame()) << "...and the other ticks were collapsed into it";

  gate.Open();
  pacer.Stop();
  EXPECT_FALSE(pacer.HasThread());
  EXPECT_FALSE(pacer.HasEvent());
}

TEST(FramePacer, RateZeroStopsAndASecondStopDoesNothing) {
  FramePacer pacer;
  pacer.SetRate(60);
  EXPECT_TRUE(pacer.HasThread());
  EXPECT_TRUE(pacer.HasEvent());
  pacer.WaitFrame();  // real ticks arrive

  pacer.SetRate(0);
  EXPECT_EQ(pacer.GetRate(), 0u);
  EXPECT_FALSE(pacer.HasThread());
  EXPECT_FALSE(pacer.HasEvent());
  pacer.SetRate(0);  // no thread, no event: nothing to do
  EXPECT_FALSE(pacer.HasThread());
  pacer.WaitFrame();  // without an event it returns at once
}

TEST(FramePacer, NewRateRetimesTheRunningThread) {
  FramePacer pacer;
  pacer.SetRate(60);
  pacer.SetRate(30);
  EXPECT_EQ(pacer.GetRate(), 30u);
  EXPECT_TRUE(pacer.HasThread());
  pacer.WaitFrame();
  pacer.Stop();
}

constexpr int64_t kStart = 5 * CFrameDeadlines::kSecond + 123;  // any steady-clock time

// The ticks of a run in which every sleep ends on time.
std::vector<int64_t> OnTimeTicks(uint32_t rate, int count) {
  CFrameDeadlines timetable;
  timetable.Start(kStart, rate);
  std::vector<int64_t> ticks;
  int64_t now = kStart;
  for (int i = 0; i < count; ++i) ticks.push_back(now = timetable.Next(now));
  return ticks;
}

TEST(FrameDeadlines, RateTicksFillExactlyOneSecondWithoutDrift) {
  const struct {
    uint32_t rate;
    int64_t shortest, longest;  // the gaps between ticks, nanoseconds
  } cases[] = {{60, 16666666, 16666667}, {30, 33333333, 33333334}, {50, 20000000, 20000000}, {1, 1000000000, 1000000000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    const int seconds = 3;
    const std::vector<int64_t> ticks = OnTimeTicks(c.rate, static_cast<int>(c.rate) * seconds);
    for (int s = 1; s <= seconds; ++s)
      EXPECT_EQ(ticks[static_cast<size_t>(s) * c.rate - 1], kStart + s * CFrameDeadlines::kSecond) << "second " << s;
    int64_t before = kStart;
    for (const int64_t tick : ticks) {
      EXPECT_GE(tick - before, c.shortest);
      EXPECT_LE(tick - before, c.longest);
      before = tick;
    }
  }
}

TEST(FrameDeadlines, ALateTickIsStillOwedButAStallStartsTheTimetableAgain) {
  constexpr int64_t kPeriod = 16666666;
  CFrameDeadlines timetable;
  timetable.Start(kStart, 60);
  const int64_t first = timetable.Next(kStart);
  EXPECT_EQ(first, kStart + kPeriod);

  // Woken half a period late: the next tick keeps its place (it is due
  // already, so it falls at once) and so does the one after.
  const int64_t second = timetable.Next(first + kPeriod / 2);
  EXPECT_EQ(second, kStart + 2 * kPeriod + 1);
  EXPECT_EQ(timetable.Next(second + kPeriod / 2), kStart + CFrameDeadlines::kSecond / 20);

  // A stall of a second: one tick at once, then a period apart from it, not
  // the 60 ticks missed.
  const int64_t stalled = kStart + 2 * CFrameDeadlines::kSecond;
  EXPECT_EQ(timetable.Next(stalled), stalled);
  EXPECT_EQ(timetable.Next(stalled), stalled + kPeriod);
  EXPECT_EQ(timetable.Next(stalled + kPeriod), stalled + 2 * kPeriod + 1);
}

TEST(FrameDeadlines, AStoppedTimetableHasNoTicksToWaitFor) {
  CFrameDeadlines timetable;
  EXPECT_EQ(timetable.Next(kStart), kStart);
  timetable.Start(kStart, 0);
  EXPECT_EQ(timetable.Next(kStart + 7), kStart + 7);
}

}  // namespace
