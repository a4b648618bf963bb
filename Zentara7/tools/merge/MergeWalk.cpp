// The walk over a box tree and the chart groups switched for the time of a merge.
#include <vector>

#include "ZtUpload/IProgressDlg.h"
#include "tools/merge/MergeHelpers.h"
#include "tools/merge/MergeRun.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"

namespace MergeCharts {

// Depth first with a stack of its own, so that any depth of tree is walked.
void CMergeRun::ForEachPosition(XChPosition* root, PositionCallback callback, void* context) {
  std::vector<XPtr<XChPosition>> stack;
  if (root) stack.emplace_back(root);
  while (!stack.empty()) {
    const XPtr<XChPosition> position = std::move(stack.back());
    stack.pop_back();
    const LONG kind = position->GetKind();
    if (kind >= 2 && kind <= 4) {
      try {
        callback(position.get(), context);
      } catch (const CBreakEachPos&) {
        continue;
      }
    }
    std::vector<XPtr<XChPosition>> children;
    XPtr<XIterator> list;
    position->EnumChildren(&list);
    for (XPtr<vlx::XObj> item; list && list->GetNext(&item);)
      if (auto* child = dynamic_cast<XChPosition*>(item.get())) children.emplace_back(child);
    stack.insert(stack.end(), std::make_move_iterator(children.rbegin()), std::make_move_iterator(children.rend()));
  }
}

void CMergeRun::CheckAbort() {
  if (g_pMergeProgress && g_pMergeProgress->IsAbort()) throw CAbortException();
}

void CMergeRun::CollectPosition(XChPosition* position, void* positionSet) {
  CheckAbort();
  if (!IsCloneBox(position)) static_cast<PositionSet*>(positionSet)->insert(position);
}

namespace {

// Shows the group in the chart. The switch records no undo step of its own.
void ShowGroup(XProject* project, XChart* chart, XChExpGroup* group) {
  const bool quiet = project->SetQuietFlag(true);
  project->BeginUpdate(0, 0, true);
  project->ExecuteCommand(XCommand(kLinkCode, group, chart));
  project->EndUpdate(0, false);
  project->SetQuietFlag(quiet);
}

// Switches the chart to the project's group 0, keeping the group it showed before, unless the
// project has no group 0 or the chart shows it already.
void ShowStandardGroup(XProject* project, XChart* chart, XPtr<XChExpGroup>& saved) {
  XPtr<XChExpGroup> standard, shown;
  if (!project->GetRefGroup(0, &standard) || !standard) return;
  chart->GetFilterGroup(&shown);
  if (shown.get() == standard.get()) return;
  saved = shown;
  ShowGroup(project, chart, standard.get());
}

}  // namespace

void CMergeRun::ResetChartGroups() {
  XPtr<XChExpGroup> standard;
  if (!Result()->GetRefGroup(0, &standard) || !standard) return;  // neither chart is switched
  ShowStandardGroup(Result(), m_chart1.get(), m_savedGroup1);
  ShowStandardGroup(m_settings->project2.get(), m_chart2.get(), m_savedGroup2);
}

void CMergeRun::RestoreChartGroups() {
  if (m_savedGroup1) ShowGroup(Result(), m_chart1.get(), m_savedGroup1.get());
  if (m_savedGroup2) ShowGroup(m_settings->project2.get(), m_chart2.get(), m_savedGroup2.get());
}

}  // namespace MergeCharts
