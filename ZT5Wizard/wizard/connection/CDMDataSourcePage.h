#pragma once
// The connection wizard's first page when its creator named no kind: which kind of database
// source to connect to. Only the kinds whose adapters were found can be chosen; Next builds the
// chosen kind's pages.
#include "ZT5Wizard/CAdapterInfoEx.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/ui/PropertySheet.h"

class CConnectionWizardSheet;

class ZT5WIZARD_API CDMDataSourcePage : public CPropertyPage {
public:
  enum : UINT { IDD = 4546, IDC_ODBC = 4506, IDC_OLEDB = 4700, IDC_ORACLE = 4502, IDC_SQLSERVER = 4557, IDC_SAPHR = 4658 };

  explicit CDMDataSourcePage(CConnectionWizardSheet& sheet);

  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;
  // The kind of the checked button.
  EAdapterSource CheckedKind() const;

protected:
  BOOL OnInitDialog() override;

private:
  // The SAP connection sheet in place of the kind's pages; its result ends the wizard.
  LRESULT RunSapSheet();

  CConnectionWizardSheet& m_sheet;
};
