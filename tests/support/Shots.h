#pragma once
// Pictures of what a test drew, for a person to look at: ARGB pixels written
// as PNG files, and the shots a suite keeps in the folder LHT_SHOTS names.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// Writes ARGB rows (top-left origin) as an RGB PNG file, each pixel blown
// up to a square of `zoom`; false when it cannot be written.
bool WritePng(const std::filesystem::path& file, const std::vector<uint32_t>& argb, int width, int height,
              int zoom = 1);
// Writes the pixels as <name>.png into the folder LHT_SHOTS names (made when
// missing); nothing without LHT_SHOTS. A shot that cannot be written fails
// the test.
void SaveShot(const std::string& name, const std::vector<uint32_t>& argb, int width, int height, int zoom = 1);

}  // namespace testsupport
