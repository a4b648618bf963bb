#pragma once
// The PDF job's paper and page margins (thousandths of an inch), the step of the PDF book's
// margins page. The options step also runs it, to store the paper the pages are laid out on.
#include "ZT5Wizard/CWizardAction.h"
#include "import/manager/CPidManager.h"
#include "vlx/ChartGeometry.h"

class CPublishManager;

class CPublishMarginsWA : public CWizardAction {
public:
  // The job's paper by its code in the paper table.
  static constexpr int kPaperCode = 1123;

  explicit CPublishMarginsWA(CPublishManager* manager);

  // A wall chart is its own page, without margins; a book keeps the job's margins and lies on the
  // job's paper, turned as its pages are.
  bool Load() override;
  bool IsActive() override { return !IsWall(); }
  // The stored margins and paper become the defaults of later jobs.
  void SetAsDefault();
  // The paper of the code becomes the job's, turned as its pages are; a custom paper keeps the
  // size the job has.
  void SetPaper(int code);
  // The job's margins become the defaults again.
  void UseDefaultMargins() { StoreMargins(m_margins); }
  CXWizardPage* CreatePage() override;

private:
  bool IsWall();
  void ReadDefaults();
  void StoreMargins(const CDRect& margins);
  void StorePaperSize(CDSize size);
  // The size of the job's paper, or of the default paper; turned for landscape pages.
  CDSize PaperSize();

  CPublishManager* m_publish;
  CPidManager m_pids;
  CDRect m_margins{500, 500, 500, 500};
  int m_paper = 9;
};
