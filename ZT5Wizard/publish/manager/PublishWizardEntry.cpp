#include "ZT5Wizard/PublishWizardEntry.h"

#include "ZT5Wizard/CPublishManager.h"

namespace {

constexpr int kFinished = 1, kStopped = 2;

}  // namespace

int DoXPublishWizard(XZTDbMgr* db, XProject*, CPublishManager* manager, CWnd*, UINT, UINT, bool) {
  if (!manager) {
    // Finding the publishers is all a call without a job does.
    const CPublishManager discovery(db);
    return kStopped;
  }
  if (manager->IsCanceled() || manager->IsUIPresent()) return kStopped;
  return manager->DoFinish(true, nullptr) ? kStopped : kFinished;
}
