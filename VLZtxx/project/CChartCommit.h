#pragma once
// The commit's chart steps: the masks of the charts, their sub-charts and their boxes translated
// for the observers, with the chart work the masks call for (regrouping, recalculating, the filter
// refresh, the sub-chart lists). The chart operations the steps use are listed beside CChart's
// declarations.
#include <map>
#include <vector>

#include "platform/Types.h"
#include "vlx/XPtr.h"

class XDataUnknown;

namespace vlx {

class CChart;
class CProject;
class CUpdateInfo;

class CChartCommit {
public:
  // Where the list of the charts is made, kept by the caller from one commit to the next.
  using Room = std::vector<XPtr<CChart>>;
  CChartCommit(CProject& project, Room& room);

  void Run();
  // Before the step is filed: boxes whose children were placed anew put their department groups
  // back in side order, so that the moves join the update's undo step.
  static void ResortBoxes(CUpdateInfo& info);
  // Before that: boxes whose children in columns changed number their rows anew.
  static void RenumberGrids(CUpdateInfo& info);

private:
  // Takes the bit off every box entry (and the class) that has it, working each one not deleted.
  template <class F>
  static void deferredBoxWork(CUpdateInfo& info, DWORD bit, F&& work);
  DWORD deletedCharts();
  DWORD chartMask(CChart& chart);
  DWORD linkedRefresh(CChart& chart, DWORD& mask, bool& moved);
  DWORD afterRefresh(CChart& chart, DWORD mask, bool& moved);
  DWORD chartWork(CChart& chart, DWORD mask, bool moved);
  bool rulesChanged(CChart& chart);
  void markItems(CChart& chart, DWORD linked, DWORD mask);
  void boxes();
  void quietItems(CChart& chart);
  bool projectStyleFlag(LONG member);

  CProject& m_project;
  Room& m_room;
  CUpdateInfo& m_info;
  DWORD m_projectMask;
  DWORD m_fieldMask;
};

}  // namespace vlx
