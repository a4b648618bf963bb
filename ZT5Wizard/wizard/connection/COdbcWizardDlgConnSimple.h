#pragma once
// The ODBC wizard's first page: the system and user data sources; Next connects to the chosen
// one and reads its tables.
#include <vector>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "import/connection/ICommonConnectionWizardData.h"
#include "platform/ui/PropertySheet.h"

class CConnectionWizardSheet;
class CListCtrl;

class ZT5WIZARD_API COdbcWizardDlgConnSimple : public CPropertyPage {
public:
  enum : UINT { IDD = 4372, IDC_SOURCES = 4002 };

  explicit COdbcWizardDlgConnSimple(CConnectionWizardSheet& sheet);

  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;
  LRESULT OnWizardBack() override;
  CListCtrl Sources() const;

private:
  // The chosen row's data source goes to the data object.
  void SelectChosen();

  CConnectionWizardSheet& m_sheet;
  std::vector<DSNData> m_sources;
};
