#include "InputReplay.h"

#include <cstdlib>

#include "Engine/zorlog/LogHere.h"
#include "Engine/zuzorev/EventRecorder.h"
#include "Engine/zuzorev/EventScriptFile.h"
#include "Platform/Random.h"
#include "Platform/Strings.h"

namespace InputReplay {
namespace {

const char* Variable(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}
}  // namespace

bool AttachFromEnvironment(zuzorev::CEventQueue& queue) {
  std::wstring error;
  if (const char* path = Variable(kReplayVariable)) {
    const std::wstring name = Platform::Utf8ToWide(path);
    auto script = zuzorev::LoadEventScript(path, error);
    if (!script) {
      zuzorev::LogError(L"Replay %s not played: %s", name.c_str(), error.c_str());
      return false;
    }
    queue.SetReleaseFinishedScript(true);
    queue.SetScript(std::move(script));
    zuzorev::LogInfo(L"Replaying input from %s.", name.c_str());
    return true;
  }
  if (const char* path = Variable(kRecordVariable)) {
    const std::wstring name = Platform::Utf8ToWide(path);
    // The seed a player's own start would draw, kept in the file.
    const uint32_t seed = static_cast<uint32_t>(Platform::Random()) << 15 ^ static_cast<uint32_t>(Platform::Random());
    auto recorder =
        zuzorev::CEventRecorder::Create(path, zuzorev::CEventRecorder::kDefaultFrameTime, seed, error);
    if (!recorder) {
      zuzorev::LogError(L"Input not recorded: %s", error.c_str());
      return false;
    }
    queue.SetRecorder(std::move(recorder));
    zuzorev::LogInfo(L"Recording input to %s.", name.c_str());
  }
  return true;
}

}  // namespace InputReplay
