/*
 * Loads texts from XML files into named groups and looks them up by key. Load reads a Texts root:
 * top-level Group elements, and the Groups inside Root elements whose Name was registered with
 * AddGroupRoot. It appends every named group to mGroups in document order. Lookups scan mGroups in
 * load order and return the first hit, so earlier files win, and an empty string means not found.
 * Default font and text settings read from elements are kept in file-level globals.
 */
#include "Engine/rovovoz/TextManager.h"

#include <algorithm>

#include "Engine/TinyXmlExt/TinyXmlExt.h"
#include "Engine/zorlog/LogHere.h"
#include "Platform/Strings.h"

namespace rovovoz {
namespace {

// A warning made of text already put together, tagged with its caller.
void LogWarning(const std::wstring& text, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  // The default arguments are evaluated where LogWarning is called, so the log names the caller's
  // file and line rather than this function's.
  zuzorev::LogWarning({L"%s", file, line}, text.c_str());
}

// The text of an element: its text and CDATA children joined.
std::wstring ElementText(const TiXmlElement* element) {
  // Only text nodes directly under the element count; text inside child elements is ignored.
  std::string utf8;
  for (const TiXmlNode* child = element->FirstChild(); child; child = child->NextSibling())
    if (const TiXmlText* text = child->ToText()) utf8 += text->Value();
  return Platform::Utf8ToWide(utf8);
}

// Reads one <Group>: false (with a warning) when it has no name.
bool ReadGroup(const TiXmlElement* element, const std::wstring& file, std::wstring& name,
               std::map<std::wstring, std::wstring>& texts) {
  const TiXmlAttribute* nameAttribute = FindUpper(element, "Name");
  if (!nameAttribute) {
    LogWarning(L"Text file " + file + L": a group without Name at line " + std::to_wstring(element->Row()) +
               L" is skipped");
    return false;
  }
  // A present but empty Name still makes a group.
  name = ValueUtf8(nameAttribute);
  for (const TiXmlElement* text = FirstChildElementUpper(element, "Text"); text;
       text = IterateChildrenElementUpper(element, "Text", text)) {
    const TiXmlAttribute* key = FindUpper(text, "Key");
    if (!key) {
      LogWarning(L"Text file " + file + L": a text without Key at line " + std::to_wstring(text->Row()) +
                 L" is skipped");
      continue;
    }
    // The first text of a key in a group wins, as across groups.
    texts.emplace(ValueUtf8(key), ElementText(text));
  }
  return true;
}

// Cuts the name to SInitInfoFont::kMaxName characters, keeping the front.
std::wstring Truncated(std::wstring value) {
  if (value.size() > SInitInfoFont::kMaxName) value.resize(SInitInfoFont::kMaxName);
  return value;
}

SInitInfoFont gDefInitFont;
SInitInfoText gDefInitText;

}  // namespace

// Registered roots are cleared too, so AddGroupRoot must be called again before the next Load.
void CTextManager::Release() {
  mRoots.clear();
  mGroups.clear();
}

void CTextManager::AddGroupRoot(const std::wstring& name) {
  // A name already registered is not added twice.
  if (std::find(mRoots.begin(), mRoots.end(), name) == mRoots.end()) mRoots.push_back(name);
}

bool CTextManager::Load(const std::wstring& file) {
  TiXmlDocument document;
  // A file that does not parse (or has no root element) is named, with the
  // reason, by the loader; a missing one by the caller.
  if (!LoadXmlDocument(document, file)) return false;
  const TiXmlElement* root = RootElementUpper(document, "Texts");
  if (!root) {
    LogWarning(L"Text file " + file + L" has no Texts root element");
    return false;
  }
  std::vector<Group> loaded;
  auto read = [&](const TiXmlElement* element) {
    Group group;
    if (ReadGroup(element, file, group.name, group.texts)) loaded.push_back(std::move(group));
  };
  for (const TiXmlElement* child = IterateChildrenElement(root, nullptr); child;
       child = IterateChildrenElement(root, child)) {
    const std::string_view kind(child->Value());
    if (Platform::EqualsNoCase(kind, std::string_view("Group"))) {
      read(child);
    } else if (Platform::EqualsNoCase(kind, std::string_view("Root"))) {
      const std::wstring rootName = ValueUtf8(FindUpper(child, "Name"));
      // A Root that is not registered is skipped whole, groups and all.
      if (std::find(mRoots.begin(), mRoots.end(), rootName) == mRoots.end()) continue;
      for (const TiXmlElement* group = FirstChildElementUpper(child, "Group"); group;
           group = IterateChildrenElementUpper(child, "Group", group))
        read(group);
    }
  }
  // Groups from this file go after all earlier ones, so an existing key keeps its older text.
  for (Group& group : loaded) mGroups.push_back(std::move(group));
  return true;
}

// The first group in load order that has the key answers; an empty string can mean a missing key
// or an empty text.
std::wstring CTextManager::GetText(const std::wstring& key) const {
  for (const Group& group : mGroups) {
    auto it = group.texts.find(key);
    if (it != group.texts.end()) return it->second;
  }
  return std::wstring();
}

// Several groups can share a name across files; each one is tried in turn, so a key missing from
// the first can come from a later one.
std::wstring CTextManager::GetText(const std::wstring& group, const std::wstring& key) const {
  for (const Group& g : mGroups) {
    if (g.name != group) continue;
    auto it = g.texts.find(key);
    if (it != g.texts.end()) return it->second;
  }
  return std::wstring();
}

// Starts from SInitInfoFont's defaults each time, so earlier settings never carry over. A null
// element resets everything, and absent attributes keep their default values.
void LoadDefaultInitFont(const TiXmlElement* element) {
  SInitInfoFont info;
  if (element) {
    auto text = [&](const char* name, std::wstring& field) {
      if (const TiXmlAttribute* a = FindUpper(element, name)) field = Truncated(ValueUtf8(a));
    };
    auto integer = [&](const char* name, int& field) {
      if (const TiXmlAttribute* a = FindUpper(element, name)) field = IntValue(a);
    };
    auto real = [&](const char* name, float& field) {
      if (const TiXmlAttribute* a = FindUpper(element, name)) field = FloatValue(a);
    };
    text("Name", info.Name);
    text("RenderName", info.RenderName);
    text("RenderNameShadow", info.RenderNameShadow);
    text("RenderNameEffect", info.RenderNameEffect);
    real("ScaleX", info.ScaleX);
    real("ScaleY", info.ScaleY);
    integer("IntervalX", info.IntervalX);
    integer("IntervalY", info.IntervalY);
    integer("Width", info.Width);
    integer("Height", info.Height);
    integer("Bold", info.Bold);
    // MaxChar is read as an unsigned word, unlike the other integers.
    if (const TiXmlAttribute* a = FindUpper(element, "MaxChar")) info.MaxChar = DwordValue(a);
    integer("Dynamic", info.Dynamic);
    integer("Resource", info.Resource);
    integer("ScaleRaster", info.ScaleRaster);
  }
  gDefInitFont = std::move(info);
}

void LoadDefaultInitText(const TiXmlElement* element) {
  // Like the font, this starts from defaults and only sets Group when the attribute is present.
  SInitInfoText info;
  if (const TiXmlAttribute* a = FindUpper(element, "Group")) info.Group = ValueUtf8(a);
  gDefInitText = std::move(info);
}

// References to the globals: their contents change on the next LoadDefaultInitFont or
// LoadDefaultInitText call.
const SInitInfoFont& GetDefInitFont() { return gDefInitFont; }
const SInitInfoText& GetDefInitText() { return gDefInitText; }

}  // namespace rovovoz
