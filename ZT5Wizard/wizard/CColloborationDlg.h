#pragma once
// "Consolidation": the OrgTree file, the folder of the unit files and the options of a new
// consolidated chart.
#include "ZT5Wizard/CollaborationSettings.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "wizard/CCollabControls.h"

class ZT5WIZARD_API CColloborationDlg : public CHelpDlg {
public:
  enum : UINT { IDD = 4889 };
  CColloborationDlg(XChartApp* app, CWnd* parent);
  int GetHelpID() override { return 272; }
  // After IDOK; the dialog shows these values when it opens again.
  const CollaborationSettings& GetSettings() const { return m_settings; }

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnBrowseFile() { m_controls.OnBrowseFile(); }
  void OnBrowseDirectory() { m_controls.OnBrowseDirectory(); }
  void OnUseOrgTree() { m_controls.OnUseOrgTree(); }
  void OnMatch() { m_controls.OnMatch(); }
  DECLARE_MESSAGE_MAP()

private:
  CCollabControls m_controls;
  CollaborationSettings m_settings;
};
