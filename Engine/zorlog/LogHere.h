#pragma once
// Log lines tagged with the place they were written. The format's converting
// constructor takes the caller's file and line as default arguments, so
//   zuzorev::LogWarning(L"No find texture %s.", name.c_str());
// carries the file and line of that call, with no macro and no tag written by
// hand. The tag is the file's path from the project root without its
// extension ("Source/Logic/Logic"). A helper that adds to the message takes
// an SLogFormat itself, so its lines still name its caller.
#include <string>
#include <string_view>
#include <type_traits>

#include "Engine/zorlog/Log.h"

namespace zuzorev {

// A printf-style wide format (%s and %c take wide arguments) and where it
// was written. __builtin_FILE and __builtin_LINE rather than
// std::source_location: clang 14, which builds the fuzz harnesses, cannot
// compile libstdc++ 12's <source_location>.
struct SLogFormat {
  SLogFormat(const wchar_t* format, const char* file = __builtin_FILE(), int line = __builtin_LINE())
      : text(format), file(file), line(line) {}
  const wchar_t* text;
  const char* file;
  int line;
};

// The tag of a source file as the compiler names it. The build maps the
// project root away, so the name is relative; without that mapping it is
// absolute and loses the root here. Either way the extension goes.
std::wstring SourceTag(std::string_view file);
// The same against a given root ("/home/me/game/"): a file below it loses
// it, any other keeps its whole path.
std::wstring SourceTag(std::string_view file, std::string_view root);

// The arguments go through C varargs: numbers and pointers only (a string
// passes its c_str()).
template <class... Args>
concept LogArguments = (std::is_scalar_v<Args> && ...);

template <class... Args>
  requires LogArguments<Args...>
void Log(ELogLevel level, SLogFormat format, Args... args) {
  LogMessage(level, SourceTag(format.file).c_str(), format.line, format.text, args...);
}

template <class... Args>
  requires LogArguments<Args...>
void LogInfo(SLogFormat format, Args... args) {
  Log(ELogLevel::Info, format, args...);
}

template <class... Args>
  requires LogArguments<Args...>
void LogWarning(SLogFormat format, Args... args) {
  Log(ELogLevel::Warning, format, args...);
}

template <class... Args>
  requires LogArguments<Args...>
void LogError(SLogFormat format, Args... args) {
  Log(ELogLevel::Error, format, args...);
}

}  // namespace zuzorev
