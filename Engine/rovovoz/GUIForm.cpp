/*
 * Loads a form from an XML file into a tree of widgets. Load drops the current children, finds the
 * <Form> element and hands it to LoadProperty. LoadProperty reads the form's own attributes, then
 * walks the children: a <Model> element becomes a look kept in mModels, and any tag CreateWidget
 * knows becomes a child widget that loads its own element. The five-argument Load fixes the model
 * file, the triangle file and the text group before loading, so the file's own attributes for them
 * are ignored.
 */
#include "Engine/rovovoz/GUIForm.h"

#include "Engine/TinyXmlExt/TinyXmlExt.h"
#include "Engine/rovovoz/GUIBackground.h"
#include "Engine/rovovoz/GUIButton.h"
#include "Engine/rovovoz/GUICheckBox.h"
#include "Engine/rovovoz/GUIEditBox.h"
#include "Engine/rovovoz/GUILabel.h"
#include "Engine/rovovoz/GUIListBox.h"
#include "Engine/rovovoz/GUIMarker.h"
#include "Engine/rovovoz/GUISlider.h"
#include "Engine/zorlog/LogHere.h"
#include "Platform/Strings.h"

namespace rovovoz {

namespace {

void LogError(zuzorev::SLogFormat format, const std::wstring& file) {
  zuzorev::LogError(format, file.c_str());
}

}  // namespace

CGUIForm::CGUIForm(CGameCore* core, CGUIBaseObject* parent) : CGUIBaseObject(core, parent) {}

int32_t CGUIForm::Load(const std::wstring& file, uint32_t flags) {
  // Releasing first makes a second Load replace the earlier children rather than add to them.
  Release(0);
  mFile = file;
  TiXmlDocument document;
  if (!LoadXmlDocument(document, file)) {
    if (!document.Error()) LogError(L"No load form file %s.", file);  // else named as not parsed
    return zuzorev::kFail;
  }
  const TiXmlElement* root = FirstChildElementUpper(&document, "Form");
  if (!root) {
    LogError(L"No find teg <Form> in form file %s.", file);
    return zuzorev::kFail;
  }
  const int32_t result = LoadProperty(root, 0, flags);
  // Only a negative result is passed on; any other result becomes kOk.
  return result < 0 ? result : zuzorev::kOk;
}

int32_t CGUIForm::Load(const std::wstring& formFile, const std::wstring& renderFile, const std::wstring& triggerFile,
                       const std::wstring& textGroup, uint32_t flags) {
  // Nothing here clears mSceneFiles, so later Loads of this form keep the files and text group
  // fixed here.
  mSceneFiles = true;
  mModelFile = renderFile;
  mTriangleFile = triggerFile;
  mFixedTextGroup = textGroup;
  return Load(formFile, flags);
}

std::unique_ptr<CGUIBaseObject> CGUIForm::CreateWidget(const std::string& tag) {
  // Tags match without regard to ASCII case, so <CheckBox> and <checkbox> both make a check box.
  // An unknown tag gives null, and the caller skips its element.
  const std::string t = Platform::ToLowerAscii(tag);
  if (t == "button") return std::make_unique<CGUIButton>(mCore, this);
  if (t == "label") return std::make_unique<CGUILabel>(mCore, this);
  if (t == "listbox") return std::make_unique<CGUIListBox>(mCore, this);
  if (t == "editbox") return std::make_unique<CGUIEditBox>(mCore, this);
  if (t == "checkbox") return std::make_unique<CGUICheckBox>(mCore, this);
  if (t == "slider") return std::make_unique<CGUISlider>(mCore, this);
  if (t == "background") return std::make_unique<CGUIBackground>(mCore, this);
  if (t == "marker") return std::make_unique<CGUIMarker>(mCore, this);
  return nullptr;
}

int32_t CGUIForm::LoadProperty(const TiXmlElement* element, int index, uint32_t flags) {
  if (!element) return zuzorev::kFail;
  mName = ValueUtf8(FindUpper(element, "Name"));
  // Visible and Alpha keep their earlier values when the element does not set them.
  if (const TiXmlAttribute* a = FindUpper(element, "Visible")) mVisible = IntValue(a) != 0;
  if (const TiXmlAttribute* a = FindUpper(element, "Alpha")) mAlpha = FloatValue(a);
  if (!mSceneFiles) {
    mModelFile = ValueUtf8(FindUpper(element, "FileModel"));
    mTriangleFile = ValueUtf8(FindUpper(element, "FileTriangle"));
  }
  // A fixed text group wins over the element's TextGroup attribute.
  mTextGroup = mFixedTextGroup.empty() ? ValueUtf8(FindUpper(element, "TextGroup")) : mFixedTextGroup;

  for (const TiXmlElement* e = IterateChildrenElement(element, nullptr); e; e = IterateChildrenElement(element, e)) {
    const std::string tag = e->Value() ? e->Value() : "";
    if (Platform::ToLowerAscii(tag) == "model") {
      const std::wstring name = ValueUtf8(FindUpper(e, "NameModel"));
      // A model element with an empty NameModel is skipped.
      if (name.empty()) continue;
      auto look = std::make_unique<CGUILook>();
      // The name is recorded even when the look then fails to load; only a loaded look is added to
      // mModels.
      mModelNames.push_back(name);
      if (look->Load(mCore, e, "", GetModelFile())) mModels.push_back(std::move(look));
      continue;
    }
    std::unique_ptr<CGUIBaseObject> widget = CreateWidget(tag);
    if (!widget) continue;
    // AddChild takes ownership and returns the stored child, which loads from its element with the
    // same index and flags; the child's result is not checked.
    AddChild(std::move(widget))->LoadProperty(e, index, flags);
  }
  return zuzorev::kOk;
}

int32_t CGUIForm::Release(uint32_t flags) { return CGUIBaseObject::Release(flags); }

}  // namespace rovovoz
