#pragma once
// The first step of every publish job: a new job gets its target's option defaults, the pages
// its target publishes and its layout; a stored job keeps what it stored. Its Execute lets the
// target add the steps that follow.
#include "ZT5Wizard/CWizardAction.h"
#include "import/manager/CPidManager.h"

class CPublishManager;

class CPublishOptionsWA : public CWizardAction {
public:
  explicit CPublishOptionsWA(CPublishManager* manager);

  bool Execute() override;
  CXWizardPage* CreatePage() override;

private:
  void SeedOptions();
  void PrepareDescription(bool stored);

  CPublishManager* m_publish;
  CPidManager m_pids;
  LONG m_lastLayout = -1;
};
