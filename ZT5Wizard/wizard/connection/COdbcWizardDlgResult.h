#pragma once
// The connection wizard's last page: the first rows of what will be imported, the file to save
// and whether the password is kept in it; Finish saves the connection file.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/ui/PropertySheet.h"

class CConnectionWizardSheet;

class ZT5WIZARD_API COdbcWizardDlgResult : public CPropertyPage {
public:
  enum : UINT { IDD = 4404, IDC_PREVIEW = 4405, IDC_OUTPUT = 4420, IDC_BROWSE = 4419, IDC_SAVE_PASSWORD = 4326 };
  static constexpr int kPreviewRows = 30;

  explicit COdbcWizardDlgResult(CConnectionWizardSheet& sheet);

  BOOL OnSetActive() override;
  BOOL OnWizardFinish() override;
  LRESULT OnWizardBack() override;

protected:
  BOOL OnInitDialog() override;
  DECLARE_MESSAGE_MAP()

private:
  void OnSavePassword();
  void OnBrowse();

  CConnectionWizardSheet& m_sheet;
  bool m_bWarningAccepted = false;
};
