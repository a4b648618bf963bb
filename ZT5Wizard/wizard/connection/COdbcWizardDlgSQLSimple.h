#pragma once
// The connection wizard's tables page: the data source's tables and views (for a server kind, of
// the database chosen above them); Next reads the chosen one's columns, which are all to be
// imported.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/ui/PropertySheet.h"

class CConnectionWizardSheet;
class CListCtrl;

class ZT5WIZARD_API COdbcWizardDlgSQLSimple : public CPropertyPage {
public:
  enum : UINT { IDD = 4417, IDC_DATABASES = 4203, IDC_TABLES = 4558 };

  explicit COdbcWizardDlgSQLSimple(CConnectionWizardSheet& sheet);

  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  LRESULT OnWizardNext() override;
  CListCtrl Tables() const;

protected:
  DECLARE_MESSAGE_MAP()

private:
  // The server connection's tables and views of the chosen database.
  void OnDatabaseChange();
  // Next and Back when there is a table to choose, else Back only.
  void UpdateButtons();

  CConnectionWizardSheet& m_sheet;
  bool m_bHasTables = false;
};
