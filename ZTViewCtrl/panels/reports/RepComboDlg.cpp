#include "panels/reports/RepComboDlg.h"

#include "ZTViewCtrl/ReportPanel.h"
#include "panels/reports/ReportCtrl.h"
#include "platform/ui/Controls.h"

CRepComboDlg::CRepComboDlg(CReportPanel* panel) : CDirComboDlg(this), m_panel(panel) {}

CComboBox* CRepComboDlg::GetCombo() { return dynamic_cast<CComboBox*>(GetDlgItem(IDC_COMBO)); }

void CRepComboDlg::EnableBar(bool enable) {
  if (CWnd* combo = GetDlgItem(IDC_COMBO)) combo->EnableWindow(enable);
  if (CWnd* mode = GetDlgItem(IDC_MODE)) mode->EnableWindow(enable);
  EnableWindow(enable);
}

void CRepComboDlg::doSelChangeCombo() { m_panel->DoSelChangeCombo(); }

void CRepComboDlg::handleDisplayModeMenu() { m_panel->handleDisplayModeMenu(); }

CWnd* CRepComboDlg::GetGridWnd() { return m_panel->GetReportCtrl(); }
