#pragma once
// The SAP connection sheet's last page: where the connection file goes, whether SapAssist's
// temporary files are deleted and whether the password is kept in the file. Finish saves it.
#include "platform/ui/PropertySheet.h"

class CSapConnPropSheet;

class CSapResultPage : public CPropertyPage {
public:
  enum : UINT { IDD = 4517, IDC_OUTPUT = 4675, IDC_BROWSE = 4657, IDC_DELETE_TEMP = 4695, IDC_SAVE_PASSWORD = 4689 };

  explicit CSapResultPage(CSapConnPropSheet& sheet);

  BOOL OnSetActive() override;
  BOOL OnWizardFinish() override;
  bool IsSavePassword() const;
  bool IsDeleteTempFiles() const;

protected:
  BOOL OnInitDialog() override;
  DECLARE_MESSAGE_MAP()

private:
  void OnSavePassword();
  void OnBrowse();

  CSapConnPropSheet& m_sheet;
  bool m_asked = false;
};
