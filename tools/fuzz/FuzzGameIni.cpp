// Any bytes as the player's settings file: the video settings read, then a
// value written into a section the file has or lacks, which must read back
// as written while the other settings read as before.
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "Platform/ProfileFile.h"

namespace {

std::wstring ReadString(const std::wstring& section, const std::wstring& key, const std::wstring& file) {
  std::wstring out;
  Platform::GetPrivateProfileStringW(section, key, L"<absent>", out, 200, file);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::SetUp();
  const std::wstring file = fuzzsupport::WriteInput(data, size, "game.ini");
  const wchar_t* keys[] = {L"FullScreen", L"Width", L"Height", L"Wide", L"RefreshRate"};
  std::wstring before[5];
  for (int i = 0; i < 5; ++i) {
    Platform::GetPrivateProfileIntW(L"Video", keys[i], -1, file);
    before[i] = ReadString(L"Video", keys[i], file);
  }
  Platform::CountProfileLinesNotRead(file);
  // The first byte picks what is written: a key of Video, or a section of
  // its own.
  const bool ownSection = size > 0 && (data[0] & 1);
  const std::wstring section = ownSection ? L"Fuzz" : L"Video";
  const std::wstring key = ownSection ? L"Value" : keys[size > 0 ? data[0] % 5 : 0];
  if (Platform::WritePrivateProfileStringW(section, key, L"1234", file) != 1) return 0;
  if (Platform::GetPrivateProfileIntW(section, key, -1, file) != 1234) std::abort();
  for (int i = 0; i < 5; ++i)
    if ((ownSection || keys[i] != key) && ReadString(L"Video", keys[i], file) != before[i]) std::abort();
  return 0;
}
