#pragma once
// The book job's divide-chart page: a tab sheet of the sub-charts the job publishes and, for an
// HTML job, its index panel; for PowerPoint the template the slides are made from.
#include <memory>

#include "ZT5Wizard/CXWizardPage.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "import/manager/CPidManager.h"
#include "wizard/publish/CPBSelectionPage.h"
#include "wizard/publish/CPbHTMLIndexPage.h"
#include "wizard/publish/CPubDivPropSheet.h"

class CPublishDivideChartWA;
class CPublishManager;

class ZT5WIZARD_API CPbDivChartPg : public CXWizardPage {
public:
  static constexpr UINT IDD = 4154;
  enum : int {
    IDC_TAB_PLACE = 4268,
    IDC_NARRATIVE = 4269,
    IDC_USE_TEMPLATE = 4327,
    IDC_BROWSE = 4451,
    IDC_TEMPLATE = 4458,
  };
  // Posted when the job has no sub-chart left to publish.
  static constexpr UINT UM_NO_SUBCHARTS = 2388;

  CPbDivChartPg(CPublishManager* manager, CPublishDivideChartWA* action);

  BOOL OnSetActive() override;
  bool SaveData(bool forward) override;
  CPubDivPropSheet& GetTabs() { return m_tabs; }
  CPBSelectionPage& GetSelectionTab() { return m_selection; }
  // The HTML job's index tab; null for other jobs.
  CPbHTMLIndexPage* GetHtmlIndexTab() { return m_htmlIndex.get(); }

  void OnUseTemplate();
  void OnBrowse();

protected:
  BOOL OnInitDialog() override;
  LRESULT OnNoSubcharts(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  bool AnySubchartIncluded();
  // Next and Finish only while a sub-chart is left to publish.
  void EnableNext(bool enable);
  // The chosen template's path in its edit; false when the dialog was cancelled.
  bool BrowseTemplate();
  void EnableTemplate(bool enable);

  CPublishManager* m_publish;
  CPublishDivideChartWA* m_divide;
  CPidManager m_pids;
  int m_target;
  CPubDivPropSheet m_tabs;
  CPBSelectionPage m_selection;
  std::unique_ptr<CPbHTMLIndexPage> m_htmlIndex;
};
