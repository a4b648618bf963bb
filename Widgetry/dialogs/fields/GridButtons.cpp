#include "dialogs/fields/GridButtons.h"

#include "platform/gdi/ResourceImages.h"
#include "platform/ui/FrameControls.h"

void CXDwnBtn::Draw(CDC* dc, BOOL active) {
  if (!active || !dc) return;
  CRect rect = m_rect;
  DrawFrameControl(dc, &rect, DFC_SCROLL, DFCS_SCROLLDOWN | (IsPressed() ? DFCS_PUSHED : 0));
}

void CXBrowseBtn::Draw(CDC* dc, BOOL active) {
  if (!active || !dc) return;
  const bool pushed = IsPressed();
  CRect rect = m_rect;
  DrawFrameControl(dc, &rect, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
  const LPCWSTR name = MAKEINTRESOURCEW(IDI_BROWSE_BUTTON);
  HICON icon = LoadImage(AfxFindResourceHandle(name, RT_ICON), name, IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR);
  if (!icon) return;
  // A pressed button shows its picture a pixel lower and to the right.
  const CPoint centre = rect.CenterPoint();
  DrawIconEx(dc, centre.x - (pushed ? 3 : 4), centre.y + (pushed ? 1 : 0), icon, 16, 16, 0, nullptr, DI_NORMAL);
  DestroyIcon(icon);
}

bool SetBtnXPPictures(HWND button, HIMAGELIST images) {
  if (button == reinterpret_cast<HWND>(~uintptr_t(0)) || images == INVALID_IMAGELIST_VALUE) return false;
  BUTTON_IMAGELIST record;
  record.himl = images;
  record.uAlign = BUTTON_IMAGELIST_ALIGN_LEFT;
  if (CWnd* wrapper = CWnd::FromHandle(button)) {
    wrapper->SendMessage(BCM_SETIMAGELIST, 0, LPARAM(&record));
  } else if (button) {
    // A wrapper for the message only.
    struct CTemporaryButton : CButton {
      using CButton::CButton;
      ~CTemporaryButton() override { Detach(); }
    } temporary(button);
    temporary.SendMessage(BCM_SETIMAGELIST, 0, LPARAM(&record));
  }
  return true;
}
