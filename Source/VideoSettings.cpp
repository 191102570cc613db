/*
 * Reads and writes the video keys of the ini's "Video" section and keeps the current, pending and
 * display-mode state in globals. ChooseDisplayMode matches the settings to a listed mode.
 * DesktopRestoreSize computes the size to go back to, keeping the orientation.
 * CarryOutReInitRequest rebuilds the window and then the device for the pending gDisplayRequest,
 * reporting in gDisplayResult.
 */
#include "VideoSettings.h"

#include <algorithm>

#include "Engine/zorlog/LogHere.h"
#include "Ini.h"

zuzorev::SDevInitParams gVideoSettings;
zuzorev::SDevInitParams gVideoSettingsNew;
zuzorev::SDisplayModeI gDisplayModes;
int gDisplayModeIndex = 0;
int gDisplayRequest = kDisplayNone;
int gDisplayResult = 0;

void ReadVideoSettings(const std::wstring& iniPath, zuzorev::SDevInitParams& settings) {
  settings.Antialiasing = Ini::GetInt(iniPath, L"Video", L"Antialising", 0);
  // Missing keys give full screen at 1024×768 and 85 Hz.
  settings.FullScreen = Ini::GetInt(iniPath, L"Video", L"FullScreen", 1);
  settings.Width = Ini::GetInt(iniPath, L"Video", L"Width", 1024);
  settings.Height = Ini::GetInt(iniPath, L"Video", L"Height", 768);
  settings.RefreshRate = Ini::GetInt(iniPath, L"Video", L"RefreshRate", 85);
  settings.Wide = Ini::GetInt(iniPath, L"Video", L"Wide", 0);
  // These three are fixed whatever the file holds.
  settings.Version = 1;
  settings.Format = zuzorev::kFormatX8R8G8B8;
  settings.Reserved = 0;
}

void WriteVideoSettings(const std::wstring& iniPath, const zuzorev::SDevInitParams& settings) {
  Ini::SetInt(iniPath, L"Video", L"Antialising", settings.Antialiasing);
  WriteVideoMode(iniPath, settings);
}

// Writes only the mode keys, leaving antialiasing as it is in the file.
void WriteVideoMode(const std::wstring& iniPath, const zuzorev::SDevInitParams& settings) {
  Ini::SetInt(iniPath, L"Video", L"FullScreen", settings.FullScreen);
  Ini::SetInt(iniPath, L"Video", L"Width", settings.Width);
  Ini::SetInt(iniPath, L"Video", L"Height", settings.Height);
  Ini::SetInt(iniPath, L"Video", L"RefreshRate", settings.RefreshRate);
  Ini::SetInt(iniPath, L"Video", L"Wide", settings.Wide);
}

bool ChooseDisplayMode(const zuzorev::SDisplayModeI& modes, zuzorev::SDevInitParams& settings, int& index) {
  for (size_t i = 0; i < modes.Modes.size(); ++i) {
    const zuzorev::SDisplayMode& mode = modes.Modes[i];
    // The first listed mode of the same size wins.
    if (mode.Height != settings.Height || mode.Width != settings.Width) continue;
    const auto& rates = mode.RefreshRates;
    if (std::find(rates.begin(), rates.end(), settings.RefreshRate) != rates.end()) {
      index = static_cast<int>(i);
      return true;
    }
    if (!rates.empty()) {
      // An unlisted rate falls back to the last listed one: 1024×768 at 85 Hz with rates {60, 75}
      // becomes 75 Hz; a mode with no rates is passed over.
      settings.RefreshRate = rates.back();
      index = static_cast<int>(i);
      return true;
    }
  }
  // Neither index nor settings change when no mode matches.
  return false;
}

bool DesktopRestoreSize(int desktopWidth, int desktopHeight, int& width, int& height) {
  if (desktopHeight == height && desktopWidth == width) return false;
  const int larger = std::max(desktopWidth, desktopHeight);
  const int smaller = std::min(desktopWidth, desktopHeight);
  // Keeps the orientation: a 1920×1080 desktop with an 800×600 setting gives 1920×1080, and with
  // 600×800 gives 1080×1920.
  if (width > height) {
    width = larger;
    height = smaller;
  } else {
    height = larger;
    width = smaller;
  }
  return true;
}

bool CarryOutReInitRequest(const std::function<int32_t()>& reInitWindow,
                           const std::function<int32_t()>& reInitDevice) {
  const int request = gDisplayRequest;
  // The window must be rebuilt before the device; on failure the request stays pending.
  if (reInitWindow() < 0) {
    zuzorev::LogError(L"mWindowSys ReInit.");
    return false;
  }
  if (reInitDevice() < 0) {
    // A failed restore cannot fall back, so the request stays pending; any other request goes on
    // with gDisplayResult set to 1.
    if (request == kDisplayRestore) {
      zuzorev::LogError(L"mRenderSys re ReInit.");
      return false;
    }
    zuzorev::LogError(L"mRenderSys ReInit.");
    gDisplayResult = 1;
  }
  if (request == kDisplayRestore) gDisplayResult = 2;
  // The request is cleared only when the call returns true.
  gDisplayRequest = kDisplayNone;
  return true;
}
