/*
 * Holds a widget's text style and draws text with it. Load resets the font name, height, bold flag
 * and render setting to the defaults, then applies the element's attributes. Create must then
 * build the font, because Lines, Draw and DrawChar do nothing until the font is ready. Draw lays
 * the whole text out as a block centred on the widget's origin; DrawChar draws a single character
 * where it falls in that line.
 */
#include "Engine/rovovoz/GUIText.h"

#include <algorithm>
#include <cmath>

#include "Engine/TinyXmlExt/TinyXmlExt.h"
#include "Engine/rovovoz/TextManager.h"
#include "Engine/zorlog/LogHere.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Platform/Strings.h"

namespace rovovoz {

namespace {

const wchar_t* const kFallbackFont = L"DejaVuSans.ttf";

// Accepts left, center, centre or right in any ASCII case, or a number equal to one of the three
// align codes; anything else keeps the fallback.
int ReadAlign(const TiXmlAttribute* attribute, int fallback) {
  if (!attribute) return fallback;
  const std::wstring word = Platform::ToLowerAscii(ValueUtf8(attribute));
  if (word == L"left") return kGuiAlignLeft;
  if (word == L"center" || word == L"centre") return kGuiAlignCenter;
  if (word == L"right") return kGuiAlignRight;
  const int code = IntValue(attribute);
  return code == kGuiAlignLeft || code == kGuiAlignCenter || code == kGuiAlignRight ? code : fallback;
}

}  // namespace

void CGUIText::Load(const TiXmlElement* element) {
  const SInitInfoFont& def = GetDefInitFont();
  // Each Load starts the font from the defaults, with a height of 20 when the default height is
  // not positive. Colour, alignment and effect keep their earlier values unless the element sets
  // them.
  mFontName = def.Name.empty() ? kFallbackFont : def.Name;
  mHeight = def.Height > 0 ? def.Height : 20;
  mBold = def.Bold;
  mSeting = def.RenderName;
  if (!element) return;
  if (const TiXmlAttribute* a = FindUpper(element, "Font"); a && !ValueUtf8(a).empty()) mFontName = ValueUtf8(a);
  // A FontHeight that is not positive is ignored.
  if (const TiXmlAttribute* a = FindUpper(element, "FontHeight"); a && IntValue(a) > 0) mHeight = IntValue(a);
  if (const TiXmlAttribute* a = FindUpper(element, "Bold")) mBold = IntValue(a);
  if (const TiXmlAttribute* a = FindUpper(element, "Color")) mColor = DwordValue(a);
  // The current alignment is the fallback, so an absent or unknown Align keeps it.
  mAlign = ReadAlign(FindUpper(element, "Align"), mAlign);
  if (const TiXmlAttribute* a = FindUpper(element, "EffectColor")) mEffectColor = DwordValue(a);
  if (const TiXmlAttribute* a = FindUpper(element, "EffectOffset")) mEffectOffset = IntValue(a);
}

bool CGUIText::Create(zuzorev::CRenderSystem* render) {
  mFont.Release();
  if (!render) return false;
  // mTried is set before the attempt, so it also records a failed creation, but not a call made
  // without a render system.
  mTried = true;
  if (render->CreateFontW(mFont, mFontName, mHeight, mBold) < 0) {
    zuzorev::LogError(L"No create font %s for a widget.", mFontName.c_str());
    return false;
  }
  mFont.SetRenderSetingID(render->GetRenderSetingID(mSeting));
  return true;
}

std::vector<std::wstring> CGUIText::Lines(zuzorev::CRenderSystem* render, const std::wstring& text,
                                          int width) const {
  // Without a ready font there are no lines; a negative width is taken as 0.
  if (!render || !mFont.IsReady()) return {};
  return render->WrapText(mFont, text, std::max(0, width));
}

void CGUIText::Draw(zuzorev::CRenderSystem* render, const std::wstring& text, float width, float height,
                    const zormath::Mat4f& toScreen, float alpha, uint32_t color) {
  if (!render || !mFont.IsReady() || text.empty() || alpha <= 0.0f) return;
  const int w = static_cast<int>(std::lround(width));
  const int lines = static_cast<int>(Lines(render, text, mWrap ? w : 0).size());
  // The block is the line count times the line height, with a line height of at least 1. For
  // example, 3 lines of 18 give 54, so top is -27 and bottom is -27 plus the larger of 54 and the
  // box height.
  const int block = lines * std::max(1, mFont.GetLineHeight());
  zuzorev::SRect rect;
  // The rect is centred across the origin: w = 101 gives left -50 and right 51.
  rect.left = -w / 2;
  rect.right = rect.left + w;
  rect.top = -block / 2;
  rect.bottom = rect.top + std::max(block, static_cast<int>(std::lround(height)));
  if (!mWrap) {
    // No box to wrap in: the lines hang from the aligned edge.
    rect.left = mAlign == kGuiAlignLeft ? -w / 2 : mAlign == kGuiAlignRight ? w - w / 2 : 0;
    rect.right = rect.left;
  }
  // The transform is reset to identity after drawing so that later 2D draws are not moved.
  render->SetTransform2DWorld2D(toScreen);
  render->DrawTextW(mFont, text, rect, 0, color, mAlign, mEffectColor, mEffectOffset, alpha);
  render->SetTransform2DWorld2D(zormath::Mat4f::Identity());
}

void CGUIText::DrawChar(zuzorev::CRenderSystem* render, const std::wstring& text, size_t index, float width,
                        float, const zormath::Mat4f& toScreen, float alpha, uint32_t color) {
  if (!render || !mFont.IsReady() || index >= text.size() || alpha <= 0.0f) return;
  const int w = static_cast<int>(std::lround(width));
  const int full = mFont.GetTextWidth(text);
  int left = -w / 2;
  if (mAlign == kGuiAlignCenter) left = -full / 2;
  else if (mAlign == kGuiAlignRight) left = w - w / 2 - full;
  zuzorev::SRect rect;
  // The character starts after the width of the text before it. It gets one line's height, centred
  // vertically, and is drawn left-aligned from that point.
  rect.left = left + mFont.GetTextWidth(text.substr(0, index));
  rect.right = rect.left;
  rect.top = -std::max(1, mFont.GetLineHeight()) / 2;
  rect.bottom = rect.top + mFont.GetLineHeight();
  render->SetTransform2DWorld2D(toScreen);
  render->DrawTextW(mFont, text.substr(index, 1), rect, 0, color, kGuiAlignLeft, mEffectColor, mEffectOffset,
                    alpha);
  render->SetTransform2DWorld2D(zormath::Mat4f::Identity());
}

}  // namespace rovovoz
