#pragma once
// The connection page of the server kinds: Oracle's service, a SQL Server's name or an OLE DB
// connection text, the logon, and either a browse for the table on the next page or a database
// and table named here, which goes straight to the result page.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZT5Wizard/CAdapterInfoEx.h"
#include "platform/ui/PropertySheet.h"

class CConnectionWizardSheet;

class ZT5WIZARD_API COracleWizardDlgConnect : public CPropertyPage {
public:
  enum : UINT {
    IDD = 4421,
    IDC_SERVICE_LABEL = 4696,
    IDC_SERVICE = 4422,
    IDC_CREDENTIALS = 4697,
    IDC_WINDOWS_AUTH = 4506,
    IDC_USE_LOGIN = 4561,
    IDC_USER_LABEL = 4698,
    IDC_USER = 4423,
    IDC_PASSWORD_LABEL = 4699,
    IDC_PASSWORD = 4424,
    IDC_WHICH = 4744,
    IDC_BROWSE = 4741,
    IDC_NAMED = 4742,
    IDC_DATABASE_LABEL = 4745,
    IDC_DATABASE = 4685,
    IDC_TABLE_LABEL = 4746,
    IDC_TABLE = 4743,
  };

  COracleWizardDlgConnect(CConnectionWizardSheet& sheet, EAdapterSource kind);

  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;
  LRESULT OnWizardBack() override;
  // True while the table is browsed for on the tables page; false when it is named here.
  bool IsBrowsing() const { return m_bBrowse; }

protected:
  BOOL OnInitDialog() override;
  DECLARE_MESSAGE_MAP()

private:
  void OnWindowsAuthentication();
  void OnUseLogin();
  void OnBrowse();
  void OnNamed();
  // Next (and Back where the sheet began with the kind page) by what the edits hold.
  void UpdateButtons();
  CString Text(UINT id) const;
  void Enable(UINT id, bool enable);

  CConnectionWizardSheet& m_sheet;
  EAdapterSource m_kind;
  bool m_bBrowse = true;
};
