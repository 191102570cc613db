#pragma once
// The pacer's timetable: tick k of a run falls exactly k / rate seconds after
// the run began, worked out from whole nanoseconds each second afresh, so a
// rate that does not divide a second (60) neither drifts nor rounds to a
// whole-millisecond period. A tick that is late by less than a period is
// still owed and falls at once; after a longer stall the timetable starts
// again from then, so the ticks missed are not made up in a burst.
#include <cstdint>

class CFrameDeadlines {
 public:
  static constexpr int64_t kSecond = 1000000000;

  // Starts a run at `now` (nanoseconds on any steady clock); 0 stops it.
  void Start(int64_t now, uint32_t rate);
  // The time of the tick after the one returned last.
  int64_t Next(int64_t now);
  uint32_t GetRate() const { return mRate; }

 private:
  int64_t mSecondStart = 0;  // the start of the run's current second
  uint32_t mRate = 0;
  uint32_t mTick = 0;  // ticks since mSecondStart
};
