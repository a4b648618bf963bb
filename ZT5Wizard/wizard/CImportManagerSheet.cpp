// The import manager's hold on the sheet that shows its run, kept beside the sheet.
#include "ZT5Wizard/CImportManager.h"
#include "wizard/CXWizardPropSheet.h"

void CImportManager::CancelImportWizard() {
  CXWizardPropSheet* sheet = GetWizardPropSheet();
  if (!IsUIPresent() || !sheet) return;
  sheet->ShowWindow(SW_HIDE);
  // What lay under the sheet is drawn again before the run ends.
  if (CWnd* parent = sheet->GetParent()) parent->UpdateWindow();
  sheet->EndDialog(IDCANCEL);
}
