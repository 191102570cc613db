/*
 * Runs the frame pacer. SetRate starts one worker thread, which keeps a CFrameDeadlines timetable
 * and sets the shared AutoResetEvent at each deadline; the main loop blocks in WaitFrame or polls
 * TryWaitFrame. The rate is the only stop signal, and SetRate(0) joins the thread before dropping
 * the event the thread calls Set on.
 */
#include "FramePacer.h"

#include <pthread.h>

#include <chrono>

#include "FrameDeadlines.h"

FramePacer gFramePacer;

void AutoResetEvent::Set() {
  {
    std::lock_guard<std::mutex> lock(mMutex);
    mSignalled = true;
  }
  // Notifying after the lock is released lets the woken waiter take the mutex at once.
  mCondition.notify_one();
}

void AutoResetEvent::Wait() {
  std::unique_lock<std::mutex> lock(mMutex);
  mCondition.wait(lock, [this] { return mSignalled; });
  mSignalled = false;
}

bool AutoResetEvent::TryWait() {
  std::lock_guard<std::mutex> lock(mMutex);
  const bool was = mSignalled;
  mSignalled = false;
  return was;
}

FramePacer::~FramePacer() { Stop(); }

void FramePacer::SetRate(uint32_t framesPerSecond) {
  mRate.store(framesPerSecond);
  if (framesPerSecond != 0) {
    if (!mEvent) mEvent = std::make_unique<AutoResetEvent>();
    // The system schedules the thread; it asks for nothing more.
    if (!mThread.joinable()) {
      mThread = std::thread(&FramePacer::ThreadProc, this);
      // Named, so that a look from outside (the start bench) can count its
      // ticks.
      pthread_setname_np(mThread.native_handle(), "lht-pacer");
    }
    return;
  }
  if (mThread.joinable()) mThread.join();
  mEvent.reset();
}

namespace {
int64_t SteadyNow() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

void FramePacer::ThreadProc() {
  CFrameDeadlines timetable;
  for (uint32_t rate = mRate.load(); rate != 0; rate = mRate.load()) {
    // A new rate restarts the timetable from now, without reusing the old second.
    if (rate != timetable.GetRate()) timetable.Start(SteadyNow(), rate);
    const int64_t deadline = timetable.Next(SteadyNow());
    if (mSleep)
      mSleep(deadline);
    else
      std::this_thread::sleep_until(std::chrono::steady_clock::time_point(std::chrono::nanoseconds(deadline)));
    // The rate is read again only after this Set, so a stopped pacer still delivers one last tick.
    mEvent->Set();
  }
}

void FramePacer::WaitFrame() {
  if (mEvent) mEvent->Wait();
}

bool FramePacer::TryWaitFrame() { return mEvent && mEvent->TryWait(); }
