#pragma once
// A selection the tests fill by hand, a field assigner by table, and a look-up in an enumeration
// trace.
#include <map>
#include <string>

#include "ProjectFakes.h"
#include "vlx/XAction.h"
#include "vlx/XChart.h"
#include "vlx/XSelection.h"

namespace copyfixtures {

// The picked objects of one sub-chart; counts what the copy leaves out and never refuses.
class CPicked : public XSelection, public vlx::CObj {
public:
  explicit CPicked(XChSubChart* subChart) : m_subChart(subChart), m_items(new CStdListIterator) {}
  void Add(vlx::XObj* object) { m_items->push_back(XPtr<vlx::XObj>(object)); }
  XChSubChart* getSubChart() override { return m_subChart; }
  XPtr<XIterator> getIterator() override { return XPtr<XIterator>(m_items.get()); }
  LONG recalcBind(XChDrawing*, bool) override { return 0; }
  CDRect recalcRect(XChDrawing*, bool) override { return {}; }
  bool notifyIgnore(vlx::XObj*) override { return ++ignored, true; }
  int ignored = 0;

private:
  XChSubChart* m_subChart;
  XPtr<CStdListIterator> m_items;
};

// Maps the source's field ids by its table; any other id has no match.
class CMapped : public IXFieldAssigner {
public:
  LONG AssignField(LONG id) override {
    const auto found = ids.find(id);
    return found == ids.end() ? -1 : found->second;
  }
  std::map<LONG, LONG> ids;
};

// Whether the trace holds an object of the class and id.
inline bool Holds(const std::string& trace, LONG classId, LONG id) {
  return trace.find("(" + std::to_string(classId) + ":" + std::to_string(id) + " ") != std::string::npos;
}

}  // namespace copyfixtures
