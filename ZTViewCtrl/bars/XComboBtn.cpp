#include "ZTViewCtrl/XComboBtn.h"

#include "platform/ui/Frame.h"
#include "platform/ui/WinApp.h"

namespace {

LRESULT Forward(CWnd* target, UINT message, WPARAM wParam, LPARAM lParam, bool post) {
  if (!target || !target->GetSafeHwnd()) return 0;
  if (post) return target->PostMessage(message, wParam, lParam);
  return target->SendMessage(message, wParam, lParam);
}

}  // namespace

LRESULT CXComboBtnBase::ForwardMessageToActiveView(UINT message, WPARAM wParam, LPARAM lParam, bool post) {
  auto* main = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
  return Forward(main ? main->GetActiveFrame()->GetActiveView() : nullptr, message, wParam, lParam, post);
}

LRESULT CXComboBtnBase::ForwardMessageToMainWnd(UINT message, WPARAM wParam, LPARAM lParam, bool post) {
  return Forward(AfxGetMainWnd(), message, wParam, lParam, post);
}

BEGIN_MESSAGE_MAP(CXComboBtn, CComboBox)
ON_MESSAGE(WM_ENABLE, OnEnableMessage)
END_MESSAGE_MAP()

BOOL CXComboBtn::PreTranslateMessage(MSG* message) {
  if (message->message != WM_KEYDOWN) return CComboBox::PreTranslateMessage(message);
  switch (message->wParam) {
    case VK_RETURN:
      if (GetDroppedState()) {
        if (CWnd* bar = GetParent())
          bar->PostMessage(WM_COMMAND, MAKEWPARAM(WORD(GetDlgCtrlID()), WORD(CBN_SELENDOK)), LPARAM(GetSafeHwnd()));
      } else {
        OnEnter();
      }
      ShowDropDown(FALSE);
      return TRUE;
    case VK_ESCAPE:
      if (!GetDroppedState() || m_nSelection == -1) break;
      ShowDropDown(FALSE);
      SetCurSel(m_nSelection);
      ForwardMessageToMainWnd(kSelectionRestored, 0, 0, true);
      return TRUE;
    case VK_DELETE:
      DefWindowProc(message->message, message->wParam, message->lParam);
      return TRUE;
  }
  return CComboBox::PreTranslateMessage(message);
}

BOOL CXComboBtn::BtnPressDown(CPoint point) {
  if (IsBoxShown() && !m_pToolBar->IsCustomizing()) return FALSE;
  return SECComboBtn::BtnPressDown(point);
}

void CXComboBtn::OnBoxNotify(UINT code) {
  if (code == CBN_DROPDOWN) m_nSelection = GetCurSel();
}

LRESULT CXComboBtn::OnEnableMessage(WPARAM enable, LPARAM) {
  if (enable) {
    OnEnable();
  } else {
    SetWindowText(CString());
    OnDisable();
  }
  return 0;
}
