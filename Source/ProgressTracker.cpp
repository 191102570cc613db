/*
 * Drives a loading bar from the timings of an earlier load. Load reads those timings from the user
 * data file, falls back to the install Data file, and zeroes the timer. Each AddPoint records the
 * elapsed time and returns a percentage, and Save writes this run's points to the user file for
 * the next load. Load must run before AddPoint, which reads mStartTime, mTotal and the earlier
 * list.
 */
#include "ProgressTracker.h"

#include <cmath>
#include <cstring>

#include "AppPaths.h"
#include "Engine/zorlog/LogHere.h"
#include "Platform/AtomicFile.h"
#include "Platform/Paths.h"

std::filesystem::path ProgressTracker::UserFile() { return Platform::ToPath(gUserDataPath) / "progressInfo"; }

std::filesystem::path ProgressTracker::InstallFile() {
  return Platform::ToPath(gInstallPath) / "Data" / "progressInfo";
}

// Each 4 bytes are the little-endian bits of one float; 1 to 3 trailing bytes are ignored, so 10
// bytes give two values.
std::vector<float> ProgressTracker::ParseTimings(const std::string& bytes) {
  std::vector<float> points;
  points.reserve(bytes.size() / 4);
  for (size_t at = 0; at + 4 <= bytes.size(); at += 4) {
    const uint32_t bits = static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) |
                          static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
                          static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
                          static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    // A damaged file must not drive the bar with NaN or divide by zero:
    // such timings count as absent.
    if (!std::isfinite(value)) return {};
    points.push_back(value);
  }
  // The last value is the divisor in AddPoint, so it must be above zero.
  if (points.empty() || !(points.back() > 0.0f)) return {};
  return points;
}

std::string ProgressTracker::EncodeTimings(const std::vector<float>& points) {
  std::string bytes;
  bytes.reserve(points.size() * 4);
  for (float value : points) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
  }
  return bytes;
}

void ProgressTracker::Load() {
  mEarlier.clear();
  mPoints.clear();
  mStarted = false;
  std::string bytes;
  std::filesystem::path file = UserFile();
  if (!Platform::ReadWholeFile(file, bytes)) {
    file = InstallFile();
    // With neither file readable the path is cleared, so a missing file draws no warning; only an
    // unusable one does.
    if (!Platform::ReadWholeFile(file, bytes)) file.clear();
  }
  if (!file.empty()) {
    mEarlier = ParseTimings(bytes);
    if (mEarlier.empty())
      zuzorev::LogWarning(L"Load progress timings %s not usable; the bar uses default timings.",
                          Platform::FromPath(file).c_str());
  }
  mFileLoaded = !mEarlier.empty();
  mTimer.ZeroTimer();
  mStartTime = mTimer.GetAbsoluteTime();
  // Starting at -0.01 lets a first point at 0 s pass the 0.01 s gap test.
  mLastReported = -0.01f;
  mTotal = mFileLoaded ? mEarlier.back() : 5.0f;
  mTickIndex = 0;
}

// With earlier timings, point i reports earlier[i] / total: with {1, 2, 4} the second point gives
// 50, and past the list it reports 99. Without them the curve is 1 - 1/(t/5 + 1), so 5 s gives 50
// and it only nears 100.
float ProgressTracker::AddPoint() {
  mStarted = true;
  const float elapsed = static_cast<float>(mTimer.GetAbsoluteTime() - mStartTime);
  mPoints.push_back(elapsed);

  float fraction;
  if (mFileLoaded) {
    const size_t index = static_cast<size_t>(mTickIndex);
    if (index == mEarlier.size()) {
      zuzorev::LogInfo(L"more load progress points detected!");
      fraction = 0.99f;
    } else if (index < mEarlier.size()) {
      fraction = mEarlier[index] / mTotal;
    } else {
      fraction = 0.99f;
    }
  } else {
    fraction = 1.0f - 1.0f / (elapsed / 5.0f + 1.0f);
  }

  // A point within 0.01 s of the last reported one returns -100 and leaves mLastReported as it
  // was.
  if (elapsed - mLastReported < 0.01f)
    fraction = -1.0f;
  else
    mLastReported = elapsed;
  // The index advances for suppressed points too, so it stays in step with mPoints.
  ++mTickIndex;
  return fraction * 100.0f;
}

void ProgressTracker::Save() {
  // Nothing is written unless AddPoint ran since Load; all points are written, suppressed ones
  // included.
  if (!mStarted) return;
  const std::filesystem::path path = UserFile();
  std::string error;
  if (!Platform::WriteFileAtomically(path, EncodeTimings(mPoints), &error))
    zuzorev::LogWarning(L"can't open file %s for save load progress", Platform::FromPath(path).c_str());
}
