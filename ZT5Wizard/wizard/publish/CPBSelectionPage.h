#pragma once
// The divide-chart page's tab that decides which charts and sub-charts a job publishes, and for
// the jobs that carry them its profiles, directories, reports and search panel: the project as a
// tree of check boxes in the job's content order. Leaving the tab stores the choices and puts the
// pages in the order cover, contents, sub-charts, index.
#include <functional>
#include <memory>
#include <vector>

#include "PubKit/CContentIterator.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "import/manager/CPidManager.h"
#include "platform/ui/PropertySheet.h"
#include "publish/settings/CPublishDivideChartWA.h"
#include "wizard/publish/CProjectTree.h"

class CPbDivChartPg;
class CPubDocStructure;
class CPublishManager;

class ZT5WIZARD_API CPBSelectionPage : public CPropertyPage, public CContentIterator::IteratorInterface {
public:
  static constexpr UINT IDD = 4269;
  enum : int {
    IDC_TREE = 4288,
    IDC_COUNT_GROUP = 4457,
    IDC_COUNT_FIELD_LABEL = 4456,
    IDC_COUNT_FIELD = 4203,
    IDC_COUNT_FONT_LABEL = 4455,
    IDC_COUNT_FONT = 4419,
    IDC_OPTIONS = 4773,
  };

  // The step lists the project's elements and leaves out the profiles a change touches; the
  // divide-chart page, when the tab is on one, tells what the tab is for.
  CPBSelectionPage(CPublishManager* manager, CPublishDivideChartWA* divide, CPbDivChartPg* division);
  ~CPBSelectionPage() override;

  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  CProjectTree& GetTree() { return m_tree; }
  // The item that holds the scenarios, charts and sub-charts.
  HTREEITEM GetChartsItem() const { return m_charts; }
  // Called after each choice the user makes in the tree.
  void SetOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }
  // Whether the tab's choice still publishes a sub-chart.
  bool AnySubchartIncluded();

  void* OnScenario(XChScenario* scenario, int32_t& skip, void* user) override;
  void* OnChart(void* scenarioContext, XChart* chart, int32_t& skip, void* user) override;
  void* OnSubchart(void* parentContext, XChSubChart* subChart, void* user) override;

  void OnCountField();
  // The PowerPoint job's links to its contents and index pages.
  void OnOptions();
  void OnCountFont();

protected:
  BOOL OnInitDialog() override;
  LRESULT OnCheckChanged(WPARAM, LPARAM item);
  DECLARE_MESSAGE_MAP()

private:
  void FillCountFields();
  void Rebuild();
  // The groups besides "Pages" the job's target and embedding publish.
  void AddGroups();
  void AddGroup(UINT caption, int kind, const std::vector<CPublishDivideChartWA::ListedElement>& elements);
  // After a click in a group that publishes one element at most, the others go.
  void KeepOneOfGroup(HTREEITEM item);
  bool IsExclusive(int kind) const;
  HTREEITEM AddElement(const CString& text, int kind, LONGLONG id, HTREEITEM parent);
  // The item and everything below it take the state, in the tree and in the job.
  void SetSubtree(HTREEITEM item, bool checked);
  void UpdateParents(HTREEITEM item);
  // An HTML job publishes the sub-charts of one chart: the one of the item.
  void KeepOneChart(HTREEITEM item);
  void Include(HTREEITEM item, bool included);
  void LogDrag(HTREEITEM item);

  CPublishManager* m_publish;
  CPublishDivideChartWA* m_divide;
  CPbDivChartPg* m_division;
  CPidManager m_pids;
  std::unique_ptr<CPubDocStructure> m_job;
  std::unique_ptr<CContentIterator> m_contents;
  CProjectTree m_tree;
  HTREEITEM m_charts = nullptr;
  std::function<void()> m_onChange;
};
