// Following a chart link to the box it names, in the first window of the document that shows it.
// An empty list of criteria accepts the first box of a sub-chart.
#include "ZTChart/elements/content/CComparer.h"
#include "document/ZTModel.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

namespace {

template <class T>
std::vector<XPtr<T>> Items(XIterator* list) {
  std::vector<XPtr<T>> items;
  for (XPtr<vlx::XObj> item; list && list->GetNext(&item);)
    if (XPtr<T> typed(item.get()); typed) items.push_back(typed);
  return items;
}

bool NameMatches(vlx::XObj* object, const CString& name) {
  auto* named = dynamic_cast<XObject*>(object);
  return name.IsEmpty() || (named && named->GetName() == name);
}

// The first box of a sub-chart's walk that the link's criteria accept.
struct CLinkSearch {
  const CLinkTarget& target;
  XPtr<XChPosition> found;
};

void MatchBox(XChPosition* box, void* context) {
  auto* search = static_cast<CLinkSearch*>(context);
  if (!search->found && box && CZTModel::MatchLinkCriteria(box, search->target)) search->found = XPtr<XChPosition>(box);
}

}  // namespace

bool CZTModel::MatchLinkCriteria(XChPosition* box, const CLinkTarget& target) {
  for (const CLinkTarget::Criterion& criterion : target.criteria) {
    XPtr<XChField> field;
    if (!box->GetField(criterion.fieldDefId, &field) || !field) return false;
    const CString shown = GetFieldDisplayText(field.get());
    if (shown.IsEmpty() || shown != criterion.text) return false;
  }
  return true;
}

bool CZTModel::GoToLinkTarget(const CLinkTarget* target) {
  if (!target || !m_project) return false;
  XPtr<XIterator> scenarios;
  m_project->EnumScenarios(&scenarios);
  for (const XPtr<XChScenario>& scenario : Items<XChScenario>(scenarios.get())) {
    XPtr<XIterator> charts;
    scenario->EnumCharts(&charts);
    for (const XPtr<XChart>& chart : Items<XChart>(charts.get())) {
      if (!NameMatches(chart.get(), target->chart)) continue;
      XPtr<XIterator> subCharts;
      chart->EnumSubCharts(&subCharts);
      for (const XPtr<XChSubChart>& subChart : Items<XChSubChart>(subCharts.get())) {
        if (!NameMatches(subChart.get(), target->subChart)) continue;
        // The sub-chart's boxes, each before the boxes below it.
        CLinkSearch search{*target, {}};
        subChart->ForEachBox(&MatchBox, &search, true, false);
        if (search.found && m_owner && m_owner->ShowPosition(chart.get(), search.found.get())) return true;
      }
    }
  }
  return false;
}
