#include "import/hierarchy/ChartWalk.h"

#include <iterator>
#include <utility>

#include "VLZtxx/XChartTree.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

namespace hierarchy {

namespace {

constexpr LONG kPlaceUnder = 2;

template <class I>
XPtr<I> First(XIterator* list) {
  XPtr<vlx::XObj> item;
  return XPtr<I>(list && list->GetNext(&item) ? item.get() : nullptr);
}

}  // namespace

XPtr<XChScenario> FirstScenario(XProject* project) {
  XPtr<XIterator> scenarios;
  if (project) project->EnumScenarios(&scenarios);
  return First<XChScenario>(scenarios.get());
}

XPtr<XChHierarchy> FirstHierarchy(XChScenario* scenario) {
  XPtr<XIterator> hierarchies;
  if (scenario) scenario->EnumHierarchies(&hierarchies);
  return First<XChHierarchy>(hierarchies.get());
}

XPtr<XChart> FirstChart(XChScenario* scenario) {
  XPtr<XIterator> charts;
  if (scenario) scenario->EnumCharts(&charts);
  return First<XChart>(charts.get());
}

XChPosition* RootOf(XChart* chart) {
  auto* tree = dynamic_cast<vlx::XChartTree*>(chart);
  return tree ? tree->GetRootPosition() : nullptr;
}

std::vector<XPtr<XChRecord>> RecordsOf(XChPosition* box) {
  std::vector<XPtr<XChRecord>> records;
  XPtr<XIterator> list;
  box->EnumRecords(&list);
  for (XPtr<vlx::XObj> item; list && list->GetNext(&item);)
    if (auto* record = dynamic_cast<XChRecord*>(item.get())) records.emplace_back(record);
  XPtr<XChRecord> own;
  if (records.empty() && box->GetRecord(&own) && own) records.push_back(own);
  return records;
}

XChPosition* RootOf(XChPosition* box) {
  XPtr<XChart> chart;
  return box && box->GetChart(&chart) ? RootOf(chart.get()) : nullptr;
}

bool IsRealBox(XChPosition* box) {
  const LONG kind = box ? box->GetKind() : -1;
  return kind >= 2 && kind <= 4;
}

std::vector<XPtr<XChPosition>> Children(XChPosition* box) {
  std::vector<XPtr<XChPosition>> children;
  XPtr<XIterator> list;
  if (box) box->EnumChildren(&list);
  XPtr<vlx::XObj> item;
  while (list && list->GetNext(&item)) children.emplace_back(item.get());
  return children;
}

std::vector<XPtr<XChPosition>> Branch(XChPosition* box) {
  std::vector<XPtr<XChPosition>> branch;
  std::vector<XPtr<XChPosition>> pending{XPtr<XChPosition>(box)};
  while (!pending.empty()) {
    XPtr<XChPosition> next = std::move(pending.back());
    pending.pop_back();
    std::vector<XPtr<XChPosition>> children = Children(next.get());
    pending.insert(pending.end(), std::make_move_iterator(children.rbegin()), std::make_move_iterator(children.rend()));
    branch.push_back(std::move(next));
  }
  return branch;
}

XPtr<XChPosition> Superior(XChPosition* box) {
  XPtr<XChPosition> superior;
  if (box) box->GetSuperior(&superior);
  if (superior && superior->GetKind() == 5) superior = nullptr;
  return superior;
}

void SetTopMark(XChPosition* box, bool on) {
  if (auto* object = dynamic_cast<XObject*>(box)) object->SetMarks(kTopMark, on);
}

bool HasTopMark(XChPosition* box) {
  auto* object = dynamic_cast<XObject*>(box);
  return object && (object->GetMarks() & kTopMark);
}

void DeleteAll(XProject* project, const std::vector<XPtr<XChPosition>>& boxes) {
  if (boxes.empty()) return;
  XPtr<CStdListIterator> list(new CStdListIterator);
  for (const XPtr<XChPosition>& box : boxes) list->emplace_back(box.get());
  project->ExecuteCommand(XCommand(static_cast<XIterator*>(list.get())));
}

void MoveUnder(XProject* project, XChPosition* box, XChPosition* parent) {
  if (!box || !parent) return;
  XCommand move(kMoveBoxesCode, nullptr, box);
  move.value.SetObjectWord(parent, kPlaceUnder);
  project->ExecuteCommand(move);
}

}  // namespace hierarchy
