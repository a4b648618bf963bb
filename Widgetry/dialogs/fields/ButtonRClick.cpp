#include "Widgetry/ButtonRClick.h"

BEGIN_MESSAGE_MAP(CButtonRClick, CButton)
ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

void CButtonRClick::OnRButtonDown(UINT flags, CPoint point) {
  DefWindowProc(WM_RBUTTONDOWN, flags, MAKEPOINTLPARAM(point.x, point.y));
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_BUTTON_RCLICK, WPARAM(static_cast<CWnd*>(this)), MAKEPOINTLPARAM(point.x, point.y));
}
