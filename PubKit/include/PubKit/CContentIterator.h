#pragma once
// The order in which a published document shows the project's content: scenario by scenario,
// each scenario's charts, below each chart its sub-charts as a tree. The user's drags in the
// contents tree are kept as a log and replayed on the project's current order at every walk.
#include <list>
#include <map>
#include <vector>

#include "PubKit/PubKitApi.h"
#include "platform/Types.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

class IPidMgr;
class XChScenario;
class XChart;
class XChSubChart;

class PUBKIT_API CContentIterator {
public:
  // Stored as it lies: 16 bytes. A target of -1 means the moved element was dropped first.
  struct DragAction {
    LONGLONG moved;
    LONGLONG target;
  };

  class IteratorInterface {
  public:
    // Set skip nonzero to leave the scenario (the chart) out with everything below it. The
    // results are the contexts handed to the calls for what lies below.
    virtual void* OnScenario(XChScenario* scenario, int32_t& skip, void* user) = 0;
    virtual void* OnChart(void* scenarioContext, XChart* chart, int32_t& skip, void* user) = 0;
    virtual void* OnSubchart(void* parentContext, XChSubChart* subChart, void* user) = 0;

  protected:
    ~IteratorInterface() = default;
  };

  explicit CContentIterator(XProject* project);

  // A damaged log is read as far as it is whole.
  void Load(IPidMgr* store);
  void Save(IPidMgr* store) const;
  // Ids of -1 stand for the project's first scenario; a chart id that names no chart for the
  // scenario's first chart. Drags of ids that name nothing of the project are not logged.
  void LogChartDrag(LONGLONG moved, LONGLONG target, LONGLONG scenario);
  void LogSubchartDrag(LONGLONG moved, LONGLONG target, LONGLONG chart, LONGLONG scenario);
  // With always false, the only scenario (the only chart of a scenario) is not reported.
  void BeginIteration(IteratorInterface* visitor, bool always, void* user);

  static void ApplyDrag(std::vector<LONGLONG>& order, const std::list<DragAction>& drags);

private:
  struct ScenarioLog {
    std::list<DragAction> chartDrags;
    std::map<LONGLONG, std::list<DragAction>> subchartDrags;
  };

  XChScenario* FindScenario(LONGLONG id) const;
  std::vector<LONGLONG> ChartOrder(XChScenario* scenario) const;
  std::vector<LONGLONG> SubchartOrder(XChSubChart* subChart) const;
  void VisitSubchart(XChSubChart* subChart, IteratorInterface* visitor, void* context, void* user, int depth);

  std::map<LONGLONG, ScenarioLog> m_log;
  XPtr<XProject> m_project;
};
