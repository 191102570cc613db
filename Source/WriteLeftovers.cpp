#include "WriteLeftovers.h"

#include "Engine/zorlog/LogHere.h"
#include "Platform/AtomicFile.h"
#include "Platform/Paths.h"

void RemoveWriteLeftovers(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& ofFiles) {
  std::vector<std::filesystem::path> failed;
  for (const std::filesystem::path& path : Platform::RemoveAtomicWriteLeftovers(folder, &failed, ofFiles))
    zuzorev::LogInfo(L"Removed %s, left by an interrupted save", Platform::FromPath(path).c_str());
  for (const std::filesystem::path& path : failed)
    zuzorev::LogError(L"Can't remove %s, left by an interrupted save", Platform::FromPath(path).c_str());
}
