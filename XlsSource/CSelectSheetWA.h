#pragma once
// The workbook adapter's wizard step: builds the chosen worksheet into the run's project.
#include "XlsSource/CXlsSource.h"
#include "ZT5Wizard/CWizardAction.h"

class CImportManager;

class CSelectSheetWA : public CWizardAction {
public:
  explicit CSelectSheetWA(CImportManager* manager);

  bool OnNext() override { return true; }
  bool Load() override { return true; }
  bool CheckSource() override { return true; }
  bool Execute() override;
  bool Save() override { return true; }
  // The sheet owns the page.
  CXWizardPage* CreatePage() override;
  bool IsActive() override { return true; }

  CXlsSource& GetSource() { return m_source; }

private:
  CXlsSource m_source;
};
