#pragma once
// The book job's divide-chart page: a tab sheet of the book's cover, contents, sub-charts and
// index, or for an HTML job of its sub-charts and index panel; for PowerPoint the template the
// slides are made from.
#include <memory>

#include "ZT5Wizard/CXWizardPage.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "import/manager/CPidManager.h"
#include "wizard/publish/CPBSelectionPage.h"
#include "wizard/publish/CPbChartIndex.h"
#include "wizard/publish/CPbContentPage.h"
#include "wizard/publish/CPbCoverPage.h"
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
  // A PowerPoint job's "Use &PowerPoint Template" is checked: the template gives the fonts.
  bool UsesTemplate() const;
  CPBSelectionPage& GetSelectionTab() { return m_selection; }
  // The book's tabs; null for the jobs that publish no book pages.
  CPbCoverPage* GetCoverTab() { return m_cover.get(); }
  CPbContentPage* GetContentsTab() { return m_contentsTab.get(); }
  CPbChartIndex* GetIndexTab() { return m_index.get(); }
  // The line above the tabs that tells what the shown tab is for.
  void SetInstruction(const CString& text);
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
  // The first control of the tab sheet the Tab key reaches takes the focus.
  void FocusTabs();

  CPublishManager* m_publish;
  CPublishDivideChartWA* m_divide;
  CPidManager m_pids;
  int m_target;
  CPubDivPropSheet m_tabs;
  std::unique_ptr<CPbCoverPage> m_cover;
  std::unique_ptr<CPbContentPage> m_contentsTab;
  CPBSelectionPage m_selection;
  std::unique_ptr<CPbChartIndex> m_index;
  std::unique_ptr<CPbHTMLIndexPage> m_htmlIndex;
};
