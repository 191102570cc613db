/*
 * Fixes the notice layout: it opens at one point, glides from the entry to the rest point, then
 * closes toward the exit point, shrinking by 0.8 and hiding at the end. Open shows it after
 * starting the base opening, and Update only polls BOk.
 */
#include "Interface/NoticeBox.h"

namespace {
SMenuLayout NoticeLayout(float backdropFactor) {
  SMenuLayout l;
  l.backdropFactor = backdropFactor;
  l.openAt = {616.0f, 450.0f, 0.0f};
  l.entry = {636.0f, 420.0f, 0.0f};
  l.rest = {516.0f, 380.0f, 0.0f};
  l.exit = {150.0f, 320.0f, 0.0f};
  l.closingScale = 0.8f;
  l.endOfClosing = kMenuEndHide;
  l.startHidden = true;
  return l;
}
}  // namespace

CNoticeBox::CNoticeBox(rovovoz::CGameCore* core, rovovoz::CGUIBaseObject* parent)
    : CNoticeBox(core, parent, 0.0f) {}

CNoticeBox::CNoticeBox(rovovoz::CGameCore* core, rovovoz::CGUIBaseObject* parent, float backdropFactor)
    : CMenuFrame(core, parent, NoticeLayout(backdropFactor)) {}

void CNoticeBox::FindWidgets() {
  mOkButton = GetChild(L"BOk");
  // The backdrop loads only for a darkening notice.
  if (mLayout.backdropFactor > 0.0f) LoadBackdrop();
}

int CNoticeBox::Open() {
  CMenuFrame::Open();
  SetVisible(1);
  return 1;
}

int32_t CNoticeBox::Update(float dt, rovovoz::CMouseCursor* cursor) { return UpdatePolling(dt, cursor, mOkButton); }
