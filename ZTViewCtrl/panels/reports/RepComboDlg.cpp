#include "panels/reports/RepComboDlg.h"

#include <iterator>

#include "ZTViewCtrl/ReportPanel.h"
#include "panels/reports/ReportCtrl.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"

namespace {

constexpr DLGITEMTEMPLATE kReportBarItems[] = {
    {EDlgItemKind::ComboBox, CRepComboDlg::IDC_REPORTS, u"", 0, 1, 75, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {EDlgItemKind::Button, CDirComboDlg::IDC_MODE, u"", 77, 0, 16, 14, WS_TABSTOP},
};
constexpr DLGTEMPLATE kReportBar{CRepComboDlg::IDD, nullptr, WS_CHILD, 93, 15, u"MS Shell Dlg", 8, kReportBarItems,
                                 std::size(kReportBarItems)};

}  // namespace

BEGIN_MESSAGE_MAP(CRepComboDlg, CDirComboDlg)
ON_CBN_SELCHANGE(CRepComboDlg::IDC_REPORTS, OnSelChangeCombo)
END_MESSAGE_MAP()

CRepComboDlg::CRepComboDlg(CReportPanel* panel) : CDirComboDlg(this, kReportBar, IDC_REPORTS), m_panel(panel) {}

CComboBox* CRepComboDlg::GetCombo() { return dynamic_cast<CComboBox*>(GetDlgItem(IDC_REPORTS)); }

void CRepComboDlg::EnableBar(bool enable) {
  if (CWnd* combo = GetDlgItem(IDC_REPORTS)) combo->EnableWindow(enable);
  if (CWnd* mode = GetDlgItem(IDC_MODE)) mode->EnableWindow(enable);
  EnableWindow(enable);
}

void CRepComboDlg::doSelChangeCombo() { m_panel->DoSelChangeCombo(); }

void CRepComboDlg::handleDisplayModeMenu() { m_panel->handleDisplayModeMenu(); }

CWnd* CRepComboDlg::GetGridWnd() { return m_panel->GetReportCtrl(); }
