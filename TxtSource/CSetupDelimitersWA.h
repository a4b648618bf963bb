#pragma once
// The delimited-text adapter's wizard step: loads the source, imports it with the delimiter
// settings and names the columns from the first row when it holds them.
#include "TxtSource/CTxtSource.h"
#include "ZT5Wizard/CWizardAction.h"

class CImportManager;

class CSetupDelimitersWA : public CWizardAction {
public:
  explicit CSetupDelimitersWA(CImportManager* manager);

  bool OnNext() override { return true; }
  bool Load() override;
  bool CheckSource() override;
  bool Execute() override;
  bool Save() override { return true; }
  // The sheet owns the page.
  CXWizardPage* CreatePage() override;
  bool IsActive() override { return true; }

  CTxtSource& GetSource() { return m_source; }

private:
  CImportManager* m_import;
  CTxtSource m_source;
};
