#include "ZT5Wizard/ImportWizardEntry.h"

#include "ZT5Wizard/CImportManager.h"
#include "platform/ui/UiMode.h"
#include "wizard/CXImportWizard.h"

namespace {

constexpr int kNoSource = -1;
constexpr int kReplayed = 1;
constexpr int kNotFinished = 2;

}  // namespace

int DoXImportWizard(XZTDbMgr*, XProject*, CImportManager* manager, CWnd* parent, UINT selectPage, UINT, bool quiet) {
  // Choosing a source needs the import source dialog.
  if (!manager) return kNoSource;
  if (!manager->IsUIPresent()) {
    CWizardAction* stopped = manager->DoFinish(true, nullptr);
    if (!stopped) return kReplayed;
    if (quiet) return kNotFinished;
    selectPage = UINT(manager->GetPageNumber(stopped));
  }
  // A batch run shows its pages to nobody.
  if (AfxGetUiMode() == EUiMode::Batch) return kNotFinished;
  CXImportWizard wizard(manager, u"Import", u"_ImportWizard", parent, selectPage);
  return wizard.IsValidActions() ? int(wizard.DoModal()) : kNotFinished;
}
