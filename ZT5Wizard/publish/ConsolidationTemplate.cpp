// The look of a consolidation's first file on the consolidated chart.
#include "ZT5Wizard/ConsolidationTemplate.h"

#include <vector>

#include "ZT5Wizard/CApplyTemplateFile.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"

namespace {

constexpr int kAllConsolidationParts = 0x1FF;

template <class T>
std::vector<XPtr<T>> ConsolidationItems(XIterator* items) {
  std::vector<XPtr<T>> found;
  for (XPtr<vlx::XObj> item; items && items->GetNext(&item);)
    if (auto* typed = dynamic_cast<T*>(item.get())) found.emplace_back(typed);
  return found;
}

}  // namespace

void ApplyConsolidationTemplate(XProject* target, XProject* look, CWnd* parent) {
  if (!target || !look) return;
  CApplyTemplateFile applier(target);
  if (!applier.LoadTemplate(look)) return;
  XPtr<XIterator> scenarios;
  target->EnumScenarios(&scenarios);
  for (const XPtr<XChScenario>& scenario : ConsolidationItems<XChScenario>(scenarios.get())) {
    applier.CopyConstants();
    XPtr<XIterator> charts;
    scenario->EnumCharts(&charts);
    for (const XPtr<XChart>& chart : ConsolidationItems<XChart>(charts.get())) {
      if (!applier.MatchFields(1, parent, chart.get(), kAllConsolidationParts)) continue;
      applier.CopyProfiles();
      applier.EnableCopySubTitles(true);
      applier.EnableCopyBoxLayout(true);
      applier.EnableCopyBoxDesign(true);
      applier.EnableCopyBranchFmt(true);
      applier.CopyCondForms(chart.get());
      applier.CopyMasterPage(chart.get());
      applier.CopyChartRules(chart.get());
      applier.ApplyToChart(chart.get());
      applier.CopyExpGroups();
      applier.CopyReports();
      applier.CopyIndexes();
      applier.CopySearch();
    }
  }
}
