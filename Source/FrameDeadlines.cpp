#include "FrameDeadlines.h"

void CFrameDeadlines::Start(int64_t now, uint32_t rate) {
  mSecondStart = now;
  mRate = rate;
  mTick = 0;
}

int64_t CFrameDeadlines::Next(int64_t now) {
  if (mRate == 0) return now;
  if (++mTick == mRate) {
    mSecondStart += kSecond;
    mTick = 0;
  }
  const int64_t deadline = mSecondStart + static_cast<int64_t>(mTick) * kSecond / mRate;
  // Behind by a whole period or more: the turn after a stall comes at once
  // and the timetable goes on from it.
  if (now - deadline >= (kSecond + mRate - 1) / mRate) {
    Start(now, mRate);
    return now;
  }
  return deadline;
}
