#include "WriteLeftovers.h"

#include <system_error>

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

void RemoveWriteLeftoversOfType(const std::filesystem::path& folder, const std::filesystem::path& extension) {
  // The files whose writes left something: each leftover's name without
  // its temporary tail, kept when it has that extension.
  std::vector<std::filesystem::path> ofFiles;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::filesystem::path name = it->path().filename();
    if (!Platform::IsAtomicWriteLeftover(name)) continue;
    const std::string& text = name.native();
    const std::filesystem::path of =
        text.substr(0, text.size() - Platform::kAtomicTempMarker.size() - Platform::kAtomicTempRandomChars);
    if (of.extension() == extension && !of.stem().empty()) ofFiles.push_back(of);
  }
  // No such file: nothing goes (an empty list would mean every leftover).
  if (!ofFiles.empty()) RemoveWriteLeftovers(folder, ofFiles);
}
