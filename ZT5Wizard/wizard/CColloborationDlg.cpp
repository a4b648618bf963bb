#include "wizard/CColloborationDlg.h"

#include "ZT5Wizard/ConsolidationTemplate.h"
#include "vlx/XIFHolder.h"
#include "import/consolidation/CollaborationUtilImpl.h"

BEGIN_MESSAGE_MAP(CColloborationDlg, CHelpDlg)
ON_BN_CLICKED(CCollabControls::IDC_BROWSE_FILE, OnBrowseFile)
ON_BN_CLICKED(CCollabControls::IDC_BROWSE_DIRECTORY, OnBrowseDirectory)
ON_BN_CLICKED(CCollabControls::IDC_USE_ORGTREE, OnUseOrgTree)
ON_BN_CLICKED(CCollabControls::IDC_MATCH, OnMatch)
END_MESSAGE_MAP()

CColloborationDlg::CColloborationDlg(XChartApp* app, CWnd* parent)
    : CHelpDlg(CCollabControls::DialogTemplate(), parent), m_controls(this, app) {
  m_settings.flags = CollaborationSettings::kSubChartBreaks | CollaborationSettings::kIgnoreFields;
}

BOOL CColloborationDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  m_controls.Show(m_settings);
  return TRUE;
}

void CColloborationDlg::OnOK() {
  m_settings = m_controls.Read();
  EndDialog(IDOK);
}

XPtr<XProject> _CollaborationUtil::ShowDialog(CWnd* parent) {
  SetTemplateApplier(&ApplyConsolidationTemplate);
  CColloborationDlg dialog(m_host ? m_host->getApp() : nullptr, parent);
  while (dialog.DoModal() == IDOK) {
    SetSettings(dialog.GetSettings());
    if (XPtr<XProject> made = Run(false, nullptr)) return made;
  }
  return {};
}
