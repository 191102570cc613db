/*
 * Builds a puzzle scene's buttons from its GUI XML file. The constructor fixes the known names and
 * gives each one an empty slot, so an index into the names is also an index into the buttons. Load
 * parses the file and hands the document to Read. Read empties the slots and walks the root's
 * children, matches each one's Name against the known names, makes a fresh button in that slot,
 * loads it from the element and checks its clickable size. Names still empty at the end are warned
 * about, and Get answers null for them.
 */
#include "Levels/Puzzles/GuiButtonFile.h"

#include "Engine/TinyXmlExt/TinyXmlExt.h"
#include "Engine/rovovoz/GUIButton.h"
#include "Engine/zorlog/LogHere.h"
#include "Platform/Strings.h"

// mButtons is sized from mNames and not from names, which is empty after the move. This works only
// because mNames is declared before mButtons and is therefore initialised first.
CGuiButtonFile::CGuiButtonFile(std::vector<std::wstring> names)
    : mNames(std::move(names)), mButtons(mNames.size()) {}

CGuiButtonFile::~CGuiButtonFile() = default;

// The slots are emptied but not removed, so the button indices still match mNames.
void CGuiButtonFile::Clear() {
  for (auto& button : mButtons) button.reset();
}

// An index past the known names answers null in the same way as an empty slot.
rovovoz::CGUIButton* CGuiButtonFile::Get(size_t index) const {
  return index < mButtons.size() ? mButtons[index].get() : nullptr;
}

// The first name equal to the given one, ignoring case, is used; -1 means the scene does not know
// the name.
int CGuiButtonFile::FindName(const std::wstring& name) const {
  for (size_t i = 0; i < mNames.size(); ++i)
    if (Platform::EqualsNoCase(name, mNames[i])) return static_cast<int>(i);
  return -1;
}

bool CGuiButtonFile::Load(const std::wstring& file, rovovoz::CGameCore* core) {
  // The slots are cleared before parsing, so a file that fails to load leaves no buttons behind
  // from the last load.
  Clear();
  TiXmlDocument document;
  if (!LoadXmlDocument(document, file)) {
    zuzorev::LogError(L"Load %s", file.c_str());
    return false;
  }
  return Read(document, file, core);
}

bool CGuiButtonFile::Read(const TiXmlDocument& document, const std::wstring& file, rovovoz::CGameCore* core) {
  Clear();
  const TiXmlElement* root = RootElementUpper(document, "GUI");
  if (!root) {
    zuzorev::LogError(L"Load %s", file.c_str());
    return false;
  }
  for (const TiXmlElement* child = IterateChildrenElement(root, nullptr); child;
       child = IterateChildrenElement(root, child)) {
    // A child with no Name attribute, or with a name the scene does not know, makes no button.
    const TiXmlAttribute* name = FindUpper(child, "Name");
    if (!name) continue;
    const int index = FindName(ValueUtf8(name));
    if (index < 0) continue;
    std::unique_ptr<rovovoz::CGUIButton>& slot = mButtons[static_cast<size_t>(index)];
    if (slot)
      zuzorev::LogWarning(L"Button %s is given twice in %s: the later one is kept.", mNames[index].c_str(),
                          file.c_str());
    // The earlier button goes before the new one is made: one button per name.
    slot = std::make_unique<rovovoz::CGUIButton>(core, nullptr);
    // A negative result from Load is only logged: the slot keeps the half-loaded button, and its
    // size is still checked.
    if (slot->Load(child, 3) < 0) {
      const std::wstring what = L"Button " + mNames[index];
      zuzorev::LogError(L"Load %s from %s", what.c_str(), file.c_str());
    }
    CheckSize(child, *slot, mNames[index], file);
  }
  // The scene still plays without the button, but its player cannot use it.
  for (size_t i = 0; i < mNames.size(); ++i)
    if (!mButtons[i])
      zuzorev::LogWarning(L"Button %s is missing from %s.", mNames[i].c_str(), file.c_str());
  // True even when buttons are missing or failed to load. Only an unreadable file or a missing
  // root gives false.
  return true;
}

void CGuiButtonFile::CheckSize(const TiXmlElement* element, const rovovoz::CGUIButton& button,
                               const std::wstring& name, const std::wstring& file) const {
  // A box of no size, or of a size that is no number, cannot be clicked.
  for (const char* attribute : {"Width", "Height"}) {
    // The wide copy of the attribute name picks Width or Height from the button and names the
    // attribute in the log lines.
    const std::wstring key = Platform::Utf8ToWide(attribute);
    const TiXmlAttribute* found = FindUpper(element, attribute);
    if (!found) {
      // Without the size the box takes its picture's, if it has one.
      const float box = key == L"Width" ? button.GetWidth() : button.GetHeight();
      if (box > 0.0f) continue;
      zuzorev::LogWarning(L"Button %s in %s has no %s and no picture to take it from; the button cannot be clicked.",
                          name.c_str(), file.c_str(), key.c_str());
      continue;
    }
    float size = 0.0f;
    // A value that reads as a whole number above 0 passes. For example, Width="0" reads as 0,
    // which is not above 0, so it is warned about, as is a value that does not read as a number.
    if (ReadWholeFloat(found->Value(), size) && size > 0.0f) continue;
    const std::wstring value = ValueUtf8(found);
    zuzorev::LogWarning(L"Button %s in %s: %s=\"%s\" is no size above 0; the button cannot be clicked.",
                        name.c_str(), file.c_str(), key.c_str(), value.c_str());
  }
}
