#pragma once
// Named items of a template and of its target, paired by name.
#include <map>
#include <vector>

#include "platform/CString.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XPtr.h"

class XChPosition;
class XChSubChart;
class XChart;
class XChClamping;
class XProject;

namespace templates {

// One named item of a project list: its identifier and its name.
struct NamedItem {
  XPtr<vlx::XObj> object;
  LONG id = -1;
  CString name;
};

std::vector<NamedItem> ListItems(XIterator* items);

// Template items paired with target items of the same name (compared with regard to case); a
// null target means a new item is to be made. Without overwriting, a template item whose name
// the target has is left out. Without allItems the built-in item of identifier 0 takes no part
// on either side, nor does a template item carrying the name of the target's built-in one.
struct NameMatch {
  std::vector<std::pair<NamedItem, XPtr<vlx::XObj>>> pairs;
  int duplicates = 0;  // template items that met a target item while overwriting
};
NameMatch MatchItemsByName(XIterator* templateItems, XIterator* targetItems, bool overwrite, bool allItems);

// The chart of the project's current sub-chart.
XPtr<XChart> CurrentChart(XProject* project);
// A chart's conditional formats, and the chart rules of its hierarchy.
XPtr<XChClamping> CondFormatsOf(XChart* chart);
XPtr<XChClamping> ChartRulesOf(XChart* chart);
XPtr<XIterator> ItemsOf(const XPtr<XChClamping>& clamping);

// The box the sub-chart's walk starts at: the top box its boxes hang under.
XPtr<XChPosition> TopBoxOf(XChSubChart* subChart);

// The boxes of a sub-chart its chart lists, top first and then depth-first; with onlyKinds2To4
// only those of kinds 2 to 4. None for a sub-chart its chart does not list.
std::vector<XPtr<XChPosition>> VisitSubChartPositions(XChSubChart* subChart, bool onlyKinds2To4);

}  // namespace templates
