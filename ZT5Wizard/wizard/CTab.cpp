#include "wizard/CTab.h"

#include <QWidget>

#include "platform/ui/Frame.h"

BOOL CTab::ActivateTab(CWnd* wnd, int index) {
  if (!SECTabWnd::ActivateTab(wnd, index)) return FALSE;
  m_pActiveWnd = wnd;
  SetFocus();
  if (wnd) {
    wnd->SetFocus();
    if (dynamic_cast<CView*>(wnd)) {
      if (CWnd* top = GetTopLevelParent(); top && top->GetSafeHwnd()) top->GetSafeHwnd()->raise();
    }
  }
  Invalidate();
  return TRUE;
}

void CTab::FocusActiveTab() {
  CWnd* active = nullptr;
  GetActiveTab(active);
  if (active) ActivateTab(active);
}
