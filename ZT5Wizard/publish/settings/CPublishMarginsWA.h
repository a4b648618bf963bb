#pragma once
// The PDF job's paper and page margins (thousandths of an inch). A job of this system reaches
// it through the options step, which lets it store the paper size the pages are laid out on.
#include "ZT5Wizard/CWizardAction.h"
#include "import/manager/CPidManager.h"
#include "vlx/ChartGeometry.h"

class CPublishManager;

class CPublishMarginsWA : public CWizardAction {
public:
  explicit CPublishMarginsWA(CPublishManager* manager);

  bool Load() override;
  bool IsActive() override { return !IsWall(); }
  // The stored margins and paper become the defaults of later jobs.
  void SetAsDefault();

private:
  bool IsWall();
  void ReadDefaults();
  void StoreMargins(const CDRect& margins);
  void StorePaperSize(CDSize size);
  CDSize DefaultPaperSize();

  CPublishManager* m_publish;
  CPidManager m_pids;
  CDRect m_margins{500, 500, 500, 500};
  int m_paper = 9;
};
