#include "ZT5Wizard/PublishWizardEntry.h"

#include "ZT5Wizard/CPublishManager.h"
#include "platform/ResModule.h"
#include "platform/ui/UiMode.h"
#include "wizard/CXPublishWizard.h"

namespace {

constexpr int kFinished = 1, kStopped = 2;
constexpr UINT IDS_PUBLISH_TO = 4584, IDS_NO_WIZARD_IN_BATCH = 4855;

}  // namespace

int DoXPublishWizard(XZTDbMgr* db, XProject*, CPublishManager* manager, CWnd* parent, UINT startPage, UINT,
                     bool noWizard) {
  if (!manager) {
    // Finding the publishers is all a call without a job does.
    const CPublishManager discovery(db);
    return kStopped;
  }
  if (manager->IsCanceled()) return kStopped;
  bool ranWithoutPages = false;
  if (!manager->IsUIPresent()) {
    CWizardAction* stopped = manager->DoFinish(true, nullptr);
    if (!stopped) return kFinished;
    if (noWizard) return kStopped;
    startPage = UINT(manager->GetPageNumber(stopped));
    ranWithoutPages = true;
  }
  // A batch run shows its pages to nobody; a run that needed them says so, one without pages has
  // told why it stopped.
  if (AfxGetUiMode() == EUiMode::Batch) {
    if (ranWithoutPages) return kStopped;
    CString text;
    AfxLoadString(IDS_NO_WIZARD_IN_BATCH, text);
    manager->PutMessage(kMessageError, text.GetString(), 0);
    return kStopped;
  }
  CString caption;
  AfxLoadString(IDS_PUBLISH_TO, caption);
  CXPublishWizard wizard(manager, caption, u"_PublishWizard", parent, startPage);
  return wizard.IsValidActions() ? int(wizard.DoModal()) : kStopped;
}
