// Any bytes as a puzzle's GUI button file, read twice into the same
// buttons (the second read replaces the first), then each button updated
// and drawn on the headless device. Checked against a reading of the
// harness's own: a file without a "GUI" root leaves no button and is
// logged; a known name makes a button exactly when a child of the root
// carries it, and one the file lacks is logged; a button's box is of finite
// size, and one of no size above 0 is logged with its name; every line of
// the reader names the file.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/TinyXmlExt/TinyXmlExt.h"
#include "Engine/rovovoz/GUIButton.h"
#include "Engine/rovovoz/GameCore.h"
#include "Engine/zorlog/Log.h"
#include "FuzzSupport.h"
#include "Levels/Puzzles/GuiButtonFile.h"
#include "Platform/Strings.h"

namespace {

// The reader tags its lines with its own file.
constexpr wchar_t kReaderTag[] = L"Source/Levels/Puzzles/GuiButtonFile";
const std::vector<std::wstring> kNames = {L"BRotateLeft", L"BRotateRight", L"BChange", L"ButtonReset"};

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "FuzzGuiButtons: %s\n", what);
  std::abort();
}

// A line of the reader's at Warning or above that holds every part.
bool Logged(const std::vector<std::wstring>& parts) {
  for (const zuzorev::SLogRecord& record : zuzorev::GetCapturedLog()) {
    if (record.level == zuzorev::ELogLevel::Info || record.file != kReaderTag) continue;
    bool all = true;
    for (const std::wstring& part : parts) all = all && record.text.find(part) != std::wstring::npos;
    if (all) return true;
  }
  return false;
}

// Whether the file has a "GUI" root, and which known names its children carry.
bool Named(const std::wstring& file, std::vector<bool>& named) {
  named.assign(kNames.size(), false);
  TiXmlDocument document;
  const TiXmlElement* root = LoadXmlDocument(document, file) ? RootElementUpper(document, "GUI") : nullptr;
  if (!root) return false;
  for (const TiXmlElement* child = IterateChildrenElement(root, nullptr); child;
       child = IterateChildrenElement(root, child))
    if (const TiXmlAttribute* name = FindUpper(child, "Name"))
      for (size_t i = 0; i < kNames.size(); ++i)
        if (Platform::EqualsNoCase(ValueUtf8(name), kNames[i])) named[i] = true;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::SetUp();
  static rovovoz::CGameCore* core = fuzzsupport::SampleCore();
  static const bool capturing = (zuzorev::StartLogCapture(), true);
  (void)capturing;
  const std::wstring file = fuzzsupport::WriteInput(data, size, "Gui.xml");
  std::vector<bool> named;
  const bool gui = Named(file, named);
  CGuiButtonFile buttons(kNames);
  for (int read = 0; read < 2; ++read) {
    zuzorev::ClearCapturedLog();
    Check(buttons.Load(file, core) == gui, "read when it has no GUI root, or refused with one");
    if (!gui) Check(Logged({L"Load", file}), "a file refused without a line");
    for (size_t b = 0; b < buttons.Count(); ++b) {
      rovovoz::CGUIButton* button = buttons.Get(b);
      Check((button != nullptr) == named[b], "a button made without its name in the file, or lost");
      if (!button) {
        if (gui) Check(Logged({kNames[b], file}), "a missing button taken silently");
        continue;
      }
      const float width = button->GetWidth(), height = button->GetHeight();
      Check(std::isfinite(width) && std::isfinite(height), "a box of no finite size");
      if (width <= 0.0f || height <= 0.0f) Check(Logged({kNames[b], file}), "a box of no size taken silently");
      button->Update(0.1f, nullptr);
      button->Render();
    }
    for (const zuzorev::SLogRecord& record : zuzorev::GetCapturedLog())
      if (record.file == kReaderTag) Check(record.text.find(file) != std::wstring::npos, "a line without the file");
  }
  zuzorev::ClearCapturedLog();
  return 0;
}
