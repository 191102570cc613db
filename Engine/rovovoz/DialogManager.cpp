/*
 * Loads named dialog forms from an XML file and plays at most one at a time. Each dialog passes
 * through fade-in, show and fade-out phases. Update advances the phase time, and Apply turns the
 * phase and time into the form's alpha. A click on a visible child starts the fade-out early. Stop
 * hides the form and clears mCurrent, the index that every per-frame method checks first.
 */
#include "Engine/rovovoz/DialogManager.h"

#include <algorithm>

#include "Engine/TinyXmlExt/TinyXmlExt.h"
#include "Engine/rovovoz/GUIForm.h"
#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/MouseCursor.h"
#include "Engine/zuzorev/InputSystem.h"
#include "Engine/zorlog/LogHere.h"
#include "Engine/zuzorev/RenderTypes.h"

namespace rovovoz {

namespace {

void Log(zuzorev::ELogLevel level, zuzorev::SLogFormat format, const std::wstring& arg) {
  zuzorev::Log(level, format, arg.c_str());
}

// A negative value becomes 0 and unreadable text reads as 0; only an absent attribute keeps the
// fallback.
float NonNegative(const TiXmlAttribute* a, float fallback) {
  return a ? std::max(0.0f, FloatValue(a)) : fallback;
}

}  // namespace

CDialogManager::CDialogManager(CGameCore* core) : mCore(core) {}

CDialogManager::~CDialogManager() { Release(); }

void CDialogManager::Release() {
  mCurrent = -1;
  mDialogs.clear();
}

int32_t CDialogManager::Load(const std::wstring& file, uint32_t flags) {
  // Dropping earlier dialogs makes a reload a replacement, and mCurrent is reset so no stale index
  // remains.
  Release();
  TiXmlDocument document;
  if (!LoadXmlDocument(document, file)) {
    if (!document.Error()) Log(zuzorev::ELogLevel::Error, L"No load dialog file %s.", file);
    return zuzorev::kFail;
  }
  const TiXmlElement* root = FirstChildElementUpper(&document, "Dialogs");
  if (!root) {
    Log(zuzorev::ELogLevel::Error, L"No find teg <Dialogs> in dialog file %s.", file);
    return zuzorev::kFail;
  }
  // Counts every Dialog element, skipped nameless ones included; the count is handed to
  // LoadProperty.
  int index = 0;
  for (const TiXmlElement* e = IterateChildrenElementUpper(root, "Dialog", nullptr); e;
       e = IterateChildrenElementUpper(root, "Dialog", e), ++index) {
    SDialog d;
    d.name = ValueUtf8(FindUpper(e, "Name"));
    if (d.name.empty()) {
      Log(zuzorev::ELogLevel::Warning, L"Dialog without a name in %s skipped.", file);
      continue;
    }
    // Absent attributes keep the defaults of SDialog.
    d.timeIn = NonNegative(FindUpper(e, "TimeIn"), d.timeIn);
    d.timeShow = NonNegative(FindUpper(e, "TimeShow"), d.timeShow);
    d.timePerChar = NonNegative(FindUpper(e, "TimePerChar"), d.timePerChar);
    d.timeOut = NonNegative(FindUpper(e, "TimeOut"), d.timeOut);
    d.form = std::make_unique<CGUIForm>(mCore, nullptr);
    d.form->LoadProperty(e, index, flags);
    // The Text child's loaded text becomes the fallback when StartDialog gets an empty text.
    if (CGUIBaseObject* label = d.form->GetChild(L"Text")) d.defaultText = label->GetText();
    d.form->SetVisible(0);
    mDialogs.push_back(std::move(d));
  }
  return zuzorev::kOk;
}

int CDialogManager::Find(const std::wstring& name) const {
  for (size_t i = 0; i < mDialogs.size(); ++i)
    if (mDialogs[i].name == name) return static_cast<int>(i);
  return -1;
}

CGUIForm* CDialogManager::GetDialog(const std::wstring& name) const {
  const int i = Find(name);
  return i < 0 ? nullptr : mDialogs[static_cast<size_t>(i)].form.get();
}

std::wstring CDialogManager::GetCurrentName() const {
  return mCurrent < 0 ? std::wstring() : mDialogs[static_cast<size_t>(mCurrent)].name;
}

bool CDialogManager::StartDialog(const std::wstring& name, const std::wstring& text) {
  const int i = Find(name);
  if (i < 0) {
    Log(zuzorev::ELogLevel::Warning, L"No find dialog %s.", name);
    return false;
  }
  // Stops the current dialog first, even when the same one is started again, so its form is hidden
  // and cleared.
  Stop();
  SDialog& d = mDialogs[static_cast<size_t>(i)];
  const std::wstring& shown = text.empty() ? d.defaultText : text;
  if (CGUIBaseObject* label = d.form->GetChild(L"Text")) label->SetText(shown);
  mCurrent = i;
  mPhase = EPhase::In;
  mTime = 0.0f;
  // With timeShow 2, timePerChar 0.05 and a 40-character text, the show phase lasts 2 + 2 = 4
  // seconds; size counts wide characters.
  mLength = d.timeShow + d.timePerChar * static_cast<float>(shown.size());
  d.form->ClearState();
  d.form->SetVisible(1);
  Apply();
  return true;
}

void CDialogManager::Apply() {
  if (mCurrent < 0) return;
  SDialog& d = mDialogs[static_cast<size_t>(mCurrent)];
  float alpha = 1.0f;
  // During fade-in, timeIn 0.5 at mTime 0.25 gives 0.5; a zero timeIn shows fully at once, a zero
  // timeOut gives 0, and the show phase keeps 1.
  if (mPhase == EPhase::In) alpha = d.timeIn > 0.0f ? std::min(1.0f, mTime / d.timeIn) : 1.0f;
  if (mPhase == EPhase::Out) alpha = d.timeOut > 0.0f ? std::max(0.0f, 1.0f - mTime / d.timeOut) : 0.0f;
  d.form->SetAlpha(alpha);
}

int32_t CDialogManager::Update(float dt, CMouseCursor* cursor) {
  if (mCurrent < 0) return 0;
  SDialog& d = mDialogs[static_cast<size_t>(mCurrent)];
  d.form->Update(dt, cursor);
  // A click on any part of the dialog sends it away.
  zuzorev::CInputSystem* input = mCore ? mCore->GetInput() : nullptr;
  // Only a release of button 0 counts, and never while already fading out.
  if (mPhase != EPhase::Out && cursor && input && input->IsButton(0, zuzorev::kInputUp)) {
    const zormath::Vec3f point = cursor->GetPosition3D(1);
    for (const CGUIBaseObject* c = d.form->IterateChild(nullptr); c; c = d.form->IterateChild(c)) {
      if (c->GetVisible() && c->IsPointOver(point)) {
        // Fade out from the alpha it has now.
        const float alpha = d.form->GetAlpha();
        mPhase = EPhase::Out;
        // Places the fade so Apply keeps the current alpha: alpha 0.6 with timeOut 1 gives mTime
        // 0.4 and 1 - 0.4 = 0.6; zeroing dt stops this frame from advancing it.
        mTime = (1.0f - alpha) * d.timeOut;
        dt = 0.0f;
        break;
      }
    }
  }
  mTime += dt;
  // Leftover time carries into the next phase, so a long frame can pass through several phases in
  // one call.
  if (mPhase == EPhase::In && mTime >= d.timeIn) {
    mTime -= d.timeIn;
    mPhase = EPhase::Show;
  }
  if (mPhase == EPhase::Show && mTime >= mLength) {
    mTime -= mLength;
    mPhase = EPhase::Out;
  }
  if (mPhase == EPhase::Out && mTime >= d.timeOut) {
    // The dialog ends once its fade-out time is used up; Apply is skipped because nothing is
    // current.
    Stop();
    return 0;
  }
  Apply();
  return 0;
}

int32_t CDialogManager::Render() {
  if (mCurrent < 0) return 0;
  return mDialogs[static_cast<size_t>(mCurrent)].form->Render();
}

void CDialogManager::Stop() {
  if (mCurrent < 0) return;
  SDialog& d = mDialogs[static_cast<size_t>(mCurrent)];
  d.form->SetVisible(0);
  d.form->ClearState();
  mCurrent = -1;
}

int32_t CDialogManager::ReInit() {
  int32_t result = zuzorev::kOk;
  for (auto& d : mDialogs)
    if (d.form->ReInit() < 0) result = zuzorev::kFail;
  return result;
}

}  // namespace rovovoz
