/*
 * Both entry points hand a folder to the platform's leftover sweep and log its outcome: one info
 * line for each path removed and one error for each path that could not be removed.
 */
#include "WriteLeftovers.h"

#include "Engine/zorlog/LogHere.h"
#include "Platform/AtomicFile.h"
#include "Platform/Paths.h"

namespace {

void LogRemoved(const std::vector<std::filesystem::path>& removed, const std::vector<std::filesystem::path>& failed) {
  for (const std::filesystem::path& path : removed)
    zuzorev::LogInfo(L"Removed %s, left by an interrupted save", Platform::FromPath(path).c_str());
  for (const std::filesystem::path& path : failed)
    zuzorev::LogError(L"Can't remove %s, left by an interrupted save", Platform::FromPath(path).c_str());
}

}  // namespace

void RemoveWriteLeftovers(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& ofFiles) {
  std::vector<std::filesystem::path> failed;
  const auto removed = Platform::RemoveAtomicWriteLeftovers(folder, &failed, ofFiles);
  LogRemoved(removed, failed);
}

void RemoveWriteLeftoversOfType(const std::filesystem::path& folder, const std::filesystem::path& extension) {
  std::vector<std::filesystem::path> failed;
  const auto removed = Platform::RemoveAtomicWriteLeftovers(folder, &failed, [&](const std::filesystem::path& written) {
    // For example "Ann.dat" matches with ".dat"; a name with no stem is refused.
    return written.extension() == extension && !written.stem().empty();
  });
  LogRemoved(removed, failed);
}
