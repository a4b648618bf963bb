#include "controllers/SecondSelController.h"

BEGIN_MESSAGE_MAP(CSecondSelController, CSelController)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

BOOL CSecondSelController::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const BOOL handled = CSelController::OnWndMsg(message, wParam, lParam, result);
  return message == WM_MOUSEMOVE || message == WM_LBUTTONUP ? FALSE : handled;
}

void CSecondSelController::OnMouseMove(UINT, CPoint point) {
  if (!m_bPending) return;
  BeginDrag(point);
  // Cleared whatever the drag gave: one press starts at most one drag.
  m_bPending = false;
}

void CSecondSelController::OnLButtonUp(UINT, CPoint) { m_bPending = false; }
