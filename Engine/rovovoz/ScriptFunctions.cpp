/*
 * Keeps a table from names to script commands; each entry holds either a plain handler or one that
 * takes a context and an index. Registering a name again replaces whatever it held, of either
 * kind. Call and CallList run only their own kind, and warn and return false when the name is
 * absent or of the other kind.
 */
#include "Engine/rovovoz/ScriptFunctions.h"

#include <utility>

#include "Engine/zorlog/LogHere.h"

namespace rovovoz {

namespace {

void WarnMissing(zuzorev::SLogFormat format, const std::wstring& name) {
  zuzorev::LogWarning(format, name.c_str());
}

}  // namespace

void CScriptFunctions::AddCommand(const std::wstring& name, Handler handler) {
  if (name.empty() || !handler) return;
  // An empty name or empty handler is ignored; an existing entry is overwritten.
  mCommands[name] = SCommand{std::move(handler), nullptr};
}

void CScriptFunctions::AddCommand(const std::wstring& name, ListHandler handler) {
  if (name.empty() || !handler) return;
  mCommands[name] = SCommand{nullptr, std::move(handler)};
}

bool CScriptFunctions::Call(const std::wstring& name) const {
  auto it = mCommands.find(name);
  // A name registered as a list command is "not found" here.
  if (it == mCommands.end() || !it->second.plain) {
    WarnMissing(L"Script command not found: %s", name);
    return false;
  }
  // Copy first: a handler may register commands and so touch the map.
  Handler handler = it->second.plain;
  handler();
  return true;
}

bool CScriptFunctions::CallList(const std::wstring& name, uint32_t context, int32_t index) const {
  auto it = mCommands.find(name);
  if (it == mCommands.end() || !it->second.list) {
    WarnMissing(L"Script list command not found: %s", name);
    return false;
  }
  ListHandler handler = it->second.list;
  handler(context, index);
  return true;
}

}  // namespace rovovoz
