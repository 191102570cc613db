#include "Engine/zorlog/LogHere.h"

#include "Platform/Strings.h"

namespace zuzorev {
namespace {

// This file's own name as the compiler gives it, and its path from the
// project root: what comes before that path is the root the build left in
// (nothing when the build maps the root away).
constexpr std::string_view kThisFile = __builtin_FILE();
constexpr std::string_view kThisPath = "Engine/zorlog/LogHere.cpp";

std::string_view BuildRoot() {
  if (kThisFile.size() < kThisPath.size() || kThisFile.substr(kThisFile.size() - kThisPath.size()) != kThisPath)
    return {};
  return kThisFile.substr(0, kThisFile.size() - kThisPath.size());
}

}  // namespace

std::wstring SourceTag(std::string_view file) { return SourceTag(file, BuildRoot()); }

std::wstring SourceTag(std::string_view file, std::string_view root) {
  if (!root.empty() && file.substr(0, root.size()) == root) file.remove_prefix(root.size());
  const size_t dot = file.rfind('.');
  const size_t slash = file.rfind('/');
  if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash + 1)) file = file.substr(0, dot);
  return Platform::Utf8ToWide(file);
}

}  // namespace zuzorev
