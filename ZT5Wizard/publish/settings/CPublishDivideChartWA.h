#pragma once
// The step of a book job that divides the chart into its pages: the page titles, the fonts of
// the cover, contents, index, sub-chart titles and counts, which sub-charts are published and
// the entries of the index. A new job gets its default titles and fonts here.
#include "PubKit/CChartIndex.h"
#include "PubKit/CContentIterator.h"
#include "PubKit/CPubDocStructure.h"
#include "ZT5Wizard/CWizardAction.h"
#include "import/manager/CPidManager.h"

class CPublishManager;

class CPublishDivideChartWA : public CWizardAction {
public:
  explicit CPublishDivideChartWA(CPublishManager* manager);

  bool Load() override;
  bool Save() override;
  // False when no sub-chart is left to publish.
  bool Execute() override;
  bool IsActive() override;
  CXWizardPage* CreatePage() override;

private:
  void SetMissingTitles();
  void SetMissingFonts();
  CString CoverTitle();

  CPublishManager* m_publish;
  CPidManager m_pids;
  CContentIterator m_contents;
  CPubDocStructure m_job;
  CChartIndex m_index;
};
