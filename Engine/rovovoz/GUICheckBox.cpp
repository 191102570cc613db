/*
 * Implements a check box: four looks for the plain, ticked, disabled and ticked-disabled states, a
 * caption, and commands for enabled and disabled clicks. UpdateSelf toggles the mark on a click
 * and sets a flag that RunCommand consumes after the form's update, then calls the script.
 * DrawSelf either draws the state's look over the whole box, or builds the box from coloured fills
 * when the looks are plain colours.
 */
#include "Engine/rovovoz/GUICheckBox.h"

#include <algorithm>
#include <cmath>

#include "Engine/TinyXmlExt/TinyXmlExt.h"
#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/ScriptFunctions.h"
#include "Engine/zormath/Transform.h"

namespace rovovoz {

CGUICheckBox::CGUICheckBox(CGameCore* core, CGUIBaseObject* parent) : CGUITextWidget(core, parent) {
  // Registered so the base class's Load, UnLoad and Release also reach these member looks.
  for (auto& look : mLooks) RegisterLook(&look);
}

bool CGUICheckBox::LoadWidget(const TiXmlElement* element) {
  // The order gives plain and ticked at indices 0 and 1 with their disabled forms two places
  // later, which DrawSelf relies on.
  static const char* const kSuffix[kLooks] = {"", "Check", "Disable", "CheckDisable"};
  bool ok = true;
  // The && ok comes second, so every look is loaded even after one fails.
  for (int i = 0; i < kLooks; ++i) ok = LoadLook(mLooks[i], element, kSuffix[i]) && ok;
  mCheck = IntValue(FindUpper(element, "Check")) != 0;
  mCommand = ValueUtf8(FindUpper(element, "Command"));
  mCommandDisable = ValueUtf8(FindUpper(element, "CommandDisable"));
  mStyle.Load(element);
  mText = ReadText(element);
  // A font is created only when there is a caption.
  if (!mText.empty()) ok = mStyle.Create(GetRenderSystem()) && ok;
  return ok;
}

void CGUICheckBox::SetEnable(int enable) {
  CGUIBaseObject::SetEnable(enable);
  // Disabling drops this frame's over bit.
  if (!mEnable) mEvent &= ~kGuiEventOver;
}

void CGUICheckBox::UpdateSelf(float, CMouseCursor* cursor) {
  mFire = mFireDisable = false;
  const SPointer p = UpdatePointer(cursor);
  // A disabled box never toggles; a click only arms the disabled command.
  if (!mEnable) {
    mFireDisable = p.click;
    return;
  }
  if (p.over) mEvent |= kGuiEventOver;
  if (p.click) {
    // A click sets all three click bits.
    mEvent |= kGuiEventClickAll;
    mCheck = !mCheck;
    mFire = true;
  }
}

void CGUICheckBox::RunCommand() {
  // The enabled command takes precedence; both flags are cleared so each command runs once per
  // click.
  const std::wstring& command = mFire ? mCommand : mFireDisable ? mCommandDisable : std::wstring();
  mFire = mFireDisable = false;
  if (command.empty()) return;
  if (CScriptFunctions* script = GetScript()) script->Call(command);
}

void CGUICheckBox::DrawSelf() {
  int state = mCheck ? kTicked : kClear;
  // The disabled look is used only if it loaded; otherwise the enabled look stands in.
  if (!mEnable && !mLooks[state + 2].IsEmpty()) state += 2;
  const float alpha = GetDrawAlpha();
  if (!mLooks[kClear].IsFillOnly()) {
    // Pictures and meshes show the box themselves, over the whole widget.
    DrawLook(mLooks[state], alpha);
    DrawCaption(0.0f, alpha);
    return;
  }
  // Plain colours: a square at the left end, outlined in the text colour
  // and filled with the clear look's colour; ticked, a smaller square of
  // the ticked look's colour inside it. The caption stands to its right.
  const float side = std::min(mWidth, mHeight);
  // With a side of 24, border is 2 and inset is 2 + 3 = 5; with a width of 200, x is -88, putting
  // the square at the left end.
  const float border = std::max(2.0f, std::round(side / 12.0f));
  const float inset = border + std::max(2.0f, std::round(side / 8.0f));
  const float x = (side - mWidth) * 0.5f;
  // state & 2 picks index 0 or 2, the plain or disabled unticked look, as the background colour.
  const CGUILook& back = mLooks[state & 2].IsFillOnly() ? mLooks[state & 2] : mLooks[kClear];
  const CGUILook& tick = mLooks[state].IsFillOnly() ? mLooks[state] : mLooks[kTicked];
  DrawFill(mStyle.mColor, alpha, x, 0.0f, side, side);
  DrawFill(back.GetFill(), alpha, x, 0.0f, side - 2.0f * border, side - 2.0f * border);
  if (mCheck)
    DrawFill(tick.IsFillOnly() ? tick.GetFill() : mStyle.mColor, alpha, x, 0.0f, side - 2.0f * inset,
             side - 2.0f * inset);
  DrawCaption(side + inset, alpha);
}

void CGUICheckBox::DrawCaption(float indent, float alpha) {
  // The caption is skipped when the indent leaves no width for it.
  if (mText.empty() || indent >= mWidth || !mStyle.Ensure(GetRenderSystem())) return;
  // The text gets the width left after the indent, shifted half the indent right so it fills that
  // remaining part.
  mStyle.Draw(GetRenderSystem(), mText, mWidth - indent, mHeight,
              zormath::MatrixTranslation(indent * 0.5f, 0.0f, 0.0f) * LocalToScreen(), alpha, mStyle.mColor);
}

}  // namespace rovovoz
