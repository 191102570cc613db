/*
 * Attaches either a recorded input script to play back or a recorder to the event queue, as the
 * environment asks, and writes the frames a playing script asks for as PNG files.
 * AttachFromEnvironment is run once on the window's queue. TakeShots runs after each frame is
 * drawn: it takes the shot names now due from the queue's script and reads back the render target
 * for each.
 */
#include "InputReplay.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/zorlog/LogHere.h"
#include "Engine/zuzorev/EventRecorder.h"
#include "Engine/zuzorev/EventScript.h"
#include "Engine/zuzorev/EventScriptFile.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Platform/Random.h"
#include "Platform/Strings.h"

namespace InputReplay {
namespace {

// An unset variable and an empty one both give null, so an empty value counts as not set.
const char* Variable(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

// The frame on the render target now, written whole as a PNG file.
bool WriteFrame(zuzorev::CRenderSystem& render, const std::filesystem::path& file, std::wstring& error) {
  // The whole back buffer is read. The surface wraps the pixel vector without copying, with a
  // pitch of four bytes per pixel, and it is freed while the vector still lives.
  const int width = render.GetBackBufferWidth(), height = render.GetBackBufferHeight();
  std::vector<uint32_t> pixels;
  if (!render.ReadPixels(0, 0, width, height, pixels)) {
    error = L"the frame cannot be read back";
    return false;
  }
  // The read-back's alpha is whatever the blending left: the picture keeps
  // the colours only.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                                            SDL_PIXELFORMAT_RGB888);
  if (!surface) {
    error = Platform::Utf8ToWide(SDL_GetError());
    return false;
  }
  const bool written = IMG_SavePNG(surface, file.string().c_str()) == 0;
  if (!written) error = Platform::Utf8ToWide(IMG_GetError());
  SDL_FreeSurface(surface);
  return written;
}
}  // namespace

bool AttachFromEnvironment(zuzorev::CEventQueue& queue) {
  std::wstring error;
  // The replay is checked first, so it wins when both variables are set.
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
  // Having neither variable set counts as success.
  return true;
}

void TakeShots(zuzorev::CEventQueue& queue, zuzorev::CRenderSystem& render) {
  zuzorev::CEventScript* script = queue.GetScript();
  if (!script) return;
  for (const std::string& name : script->TakeDueShots()) {
    const std::wstring wide = Platform::Utf8ToWide(name);
    // The folder is read for each shot, so a missing folder is logged once per shot.
    const char* folder = Variable(kShotsVariable);
    if (!folder) {
      zuzorev::LogInfo(L"Replay shot %s not taken: LHT_SHOTS names no folder.", wide.c_str());
      continue;
    }
    std::error_code made;
    // Errors from making the folder go into made. A folder that cannot be made shows up as the PNG
    // write failing.
    std::filesystem::create_directories(folder, made);
    std::wstring error;
    const std::filesystem::path file = std::filesystem::path(folder) / (name + ".png");
    if (WriteFrame(render, file, error))
      zuzorev::LogInfo(L"Replay shot %s written.", wide.c_str());
    else
      zuzorev::LogWarning(L"Replay shot %s not written: %s", wide.c_str(), error.c_str());
  }
}

}  // namespace InputReplay
