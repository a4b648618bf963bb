#include "publish/TemplateItems.h"

#include <optional>

#include "vlx/XChDesign.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"

namespace templates {

std::vector<NamedItem> ListItems(XIterator* items) {
  std::vector<NamedItem> list;
  XPtr<vlx::XObj> item;
  while (items && items->GetNext(&item)) {
    NamedItem named;
    named.object = item;
    if (auto* data = dynamic_cast<XDataUnknown*>(item.get())) named.id = data->GetKey();
    if (auto* object = dynamic_cast<XObject*>(item.get())) named.name = object->GetName();
    list.push_back(named);
  }
  return list;
}

NameMatch MatchItemsByName(XIterator* templateItems, XIterator* targetItems, bool overwrite, bool allItems) {
  std::map<CString, XPtr<vlx::XObj>> byName;
  std::optional<CString> builtInName;
  for (NamedItem& item : ListItems(targetItems)) {
    if (!allItems && item.id == 0) builtInName = item.name;
    else byName[item.name] = item.object;
  }
  NameMatch match;
  for (NamedItem& item : ListItems(templateItems)) {
    if (!allItems && (item.id == 0 || (builtInName && item.name == *builtInName))) continue;
    auto found = byName.find(item.name);
    if (found == byName.end()) {
      match.pairs.emplace_back(item, XPtr<vlx::XObj>());
    } else if (overwrite) {
      match.pairs.emplace_back(item, found->second);
      ++match.duplicates;
    }
  }
  return match;
}

XPtr<XChart> CurrentChart(XProject* project) {
  XPtr<XChSubChart> subChart;
  XPtr<XChart> chart;
  if (project && project->GetFirstSubChart(&subChart) && subChart) subChart->GetChart(&chart);
  return chart;
}

XPtr<XChClamping> CondFormatsOf(XChart* chart) {
  XPtr<XChClamping> clamping;
  if (chart) chart->GetClamping(&clamping);
  return clamping;
}

XPtr<XChClamping> ChartRulesOf(XChart* chart) {
  XPtr<XChHierarchy> hierarchy;
  XPtr<XChClamping> clamping;
  if (chart && chart->GetHierarchy(&hierarchy) >= 0 && hierarchy) hierarchy->GetClamping(&clamping);
  return clamping;
}

XPtr<XIterator> ItemsOf(const XPtr<XChClamping>& clamping) {
  XPtr<XIterator> items;
  if (clamping) clamping->EnumItems(&items);
  return items;
}

XPtr<XChPosition> TopBoxOf(XChSubChart* subChart) {
  XPtr<XChPosition> top;
  if (!subChart) return top;
  subChart->ForEachBox([](XChPosition* box, void* context) {
    auto& first = *static_cast<XPtr<XChPosition>*>(context);
    if (!first) first = box;
  }, &top, false, false);
  return top;
}

std::vector<XPtr<XChPosition>> VisitSubChartPositions(XChSubChart* subChart, bool onlyKinds2To4) {
  std::vector<XPtr<XChPosition>> boxes;
  XPtr<XChart> chart;
  XPtr<XChSubChart> listed;
  if (subChart->GetChart(&chart) < 0 || !chart || !chart->GetSubChart(subChart->GetId(), &listed) || !listed)
    return boxes;
  subChart->ForEachBox([](XChPosition* box, void* context) {
    static_cast<std::vector<XPtr<XChPosition>>*>(context)->emplace_back(box);
  }, &boxes, onlyKinds2To4, false);
  return boxes;
}

}  // namespace templates
