#pragma once
// The import wizard's last page: where the new chart is saved, and how the import is kept with
// it (shortcut, refresh, send-to text, password, sub-charting).
#include <memory>

#include "ZT5Wizard/CXWizardPage.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/Types.h"

class CChartOutputWA;
class CRichEditCtrl;
class CTab;
class XProject;

class ZT5WIZARD_API CDMChartOutput : public CXWizardPage {
public:
  enum : UINT {
    IDD = 4148,
    IDC_SHORTCUT_NAME = 4162,
    IDC_HEADER = 4179,
    IDC_OUTPUT = 4181,
    IDC_BROWSE = 4182,
    IDC_SAVE_AS_SHORTCUT = 4184,
    IDC_PLACEHOLDER = 4187,
    IDC_PROTECT = 4195,
    IDC_MODE_GROUP = 4196,
    IDC_OPEN = 4197,
    IDC_PUBLISH = 4198,
    IDC_REFRESH_OPTION = 4200,
    IDC_UNIQUE = 4201,
    IDC_PUBLISH_LABEL = 4202,
    IDC_PUBLISH_TARGET = 4203,
    IDC_SEND_TO = 4205,
    IDC_SELECT_REFRESH = 4206,
    IDC_SUB_CHARTING = 4327,
  };

  explicit CDMChartOutput(XProject* project);
  ~CDMChartOutput() override;

  BOOL OnSetActive() override;
  bool SaveData(bool forward) override;
  int GetToolTip(CString& text, UINT controlId) const override;

protected:
  BOOL OnInitDialog() override;
  DECLARE_MESSAGE_MAP()

private:
  void OnBrowse();
  void OnOutputKillFocus();
  void OnOpenMode();
  void OnPublishMode();
  void OnSaveAsShortcut();
  void OnShortcutNameKillFocus();
  void OnRefreshOption();
  void OnSelectRefresh();
  // The password goes straight to the step, which keeps only its protected form.
  void OnProtect();
  // The controls the run may change: none of the path's in a new-chart run.
  void EnableRunControls();
  bool IsChecked(UINT id);
  void Check(UINT id, bool on);

  XProject* m_pProject;
  CChartOutputWA* m_pAction = nullptr;
  LONG m_uniqueFieldId = -1;
  // Kept for the layout's first item; its window is never made.
  std::unique_ptr<CTab> m_tab;
  std::unique_ptr<CRichEditCtrl> m_header;
};
