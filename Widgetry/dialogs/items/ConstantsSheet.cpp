#include "Widgetry/ConstantsSheet.h"

#include <QWidget>

#include "ZTViewCtrl/DefineConstantDlg.h"
#include "ZTViewCtrl/XChartApp.h"

BOOL CConstantsSheet::OnInitDialog() {
  const BOOL result = ETSLayoutPropertySheet::OnInitDialog();
  CWnd* constants = AddButton(IDC_CONSTANTS, u"Co&nstants...");
  if (CWnd* ok = GetDlgItem(IDOK); constants && ok) QWidget::setTabOrder(constants->GetSafeHwnd(), ok->GetSafeHwnd());
  return result;
}

void CConstantsSheet::LayoutButtons() {
  // The standard buttons keep the right end of the row; Constants stands at its left end.
  CWnd* constants = GetDlgItem(IDC_CONSTANTS);
  if (!constants) return ETSLayoutPropertySheet::LayoutButtons();
  constants->GetSafeHwnd()->hide();
  ETSLayoutPropertySheet::LayoutButtons();
  constants->GetSafeHwnd()->show();
  if (CWnd* ok = GetDlgItem(IDOK)) {
    const QRect row = ok->GetSafeHwnd()->geometry();
    constants->GetSafeHwnd()->setGeometry(DialogUnits(7, 0).cx, row.top(), row.width(), row.height());
  }
}

BOOL CConstantsSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) != IDC_CONSTANTS) return ETSLayoutPropertySheet::OnCommand(wParam, lParam);
  OnCallConstants();
  return TRUE;
}

void CConstantsSheet::OnCallConstants() {
  if (XChartApp* hub = EditorsHub() ? EditorsHub() : AfxGetChartApp()) {
    hub->ActivateNewZTEditor(nullptr);
    hub->ActivateNewTableEditor(nullptr);
  }
  IConstantEdit* constants = ConstantEditor();
  if (!constants) return;
  CDefineConstantDlg dialog(constants, this);
  dialog.DoModal();
}
