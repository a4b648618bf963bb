#include "ZT5Wizard/ImportWizardEntry.h"

#include "ZT5Wizard/CImportManager.h"

namespace {

constexpr int kNoSource = -1;
constexpr int kReplayed = 1;
constexpr int kNotFinished = 2;

}  // namespace

int DoXImportWizard(XZTDbMgr*, XProject*, CImportManager* manager, CWnd*, UINT, UINT, bool) {
  // Choosing a source and showing the pages need the wizard's dialogs.
  if (!manager) return kNoSource;
  if (manager->IsUIPresent()) return kNotFinished;
  return manager->DoFinish(true, nullptr) ? kNotFinished : kReplayed;
}
