#include "controls/find/FindPropSheet.h"

#include "controls/find/AdvancedFindDlg.h"
#include "controls/find/FindHolderImpl.h"
#include "controls/find/FndReplace.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/view/CZTView.h"
#include "platform/ui/MessageBox.h"

CFindPropSheet::CFindPropSheet(const WCHAR* caption, CWnd* parent) : CHelpPropertySheet(caption, parent, 0, 342) {}

bool CFindPropSheet::CheckSelection() {
  bool any = false;
  if (auto* view = dynamic_cast<CZTView*>(m_parentView)) {
    if (CZTSelection* selection = view->GetSelection())
      for (CZTElement* element : selection->GetSelectionList()) any = any || dynamic_cast<CZTBox*>(element);
  }
  for (int i = 0; i < GetPageCount(); ++i) {
    if (auto* find = dynamic_cast<CAdvancedFindDlg*>(GetPage(i))) find->EnableSelection(any);
    if (auto* replace = dynamic_cast<CFndReplace*>(GetPage(i))) replace->EnableSelection(any);
  }
  return any;
}

void CFindPropSheet::SetCloseCaption() {
  m_closeCaption = true;
  for (int i = 0; i < GetPageCount(); ++i)
    if (CPropertyPage* page = GetPage(i); page && page->GetSafeHwnd()) page->GetDlgItem(IDCANCEL)->SetWindowText(u"Close");
}

int CFindPropSheet::GetHelpID() {
  const bool replace = GetActiveIndex() == 1;
  if (replace) return m_advanced ? 225 : 230;
  return m_advanced ? 224 : 342;
}

BOOL CFindPropSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case IDOK:
      if (CPropertyPage* page = GetActivePage()) page->SendMessage(WM_COMMAND, IDOK, 0);
      return TRUE;
    case IDCANCEL:
      ShowWindow(SW_HIDE);
      return TRUE;
    default:
      return CHelpPropertySheet::OnCommand(wParam, lParam);
  }
}

void CFindPropSheet::PostNcDestroy() {
  CHelpPropertySheet::PostNcDestroy();
  CFindHolderImpl* holder = m_ownsHolder ? m_holder : nullptr;
  m_holder = nullptr;
  if (holder) holder->OnSheetDestroyed();
  delete this;
}
