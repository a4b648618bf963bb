#include "tools/refresh/RefreshChart.h"

#include "tools/refresh/RefreshErrors.h"

namespace Refresh {

namespace {

constexpr DWORD kStructureStep = 0x01;

}  // namespace

CRefreshChart::CRefreshChart(XProject* project, XChart* chart, CRefreshImpl* owner, XChScenario* scenario,
                             LONG keyFieldId)
    : m_owner(owner), m_chart(chart), m_project(project), m_scenario(scenario), m_keyFieldId(keyFieldId) {
  XPtr<XChFieldDef> field;
  if (!project || !chart || !project->GetFieldDef(keyFieldId, &field) || !field) throw CRefreshException();
  m_keyType = field->GetType();
  BuildOccurrences();
}

void CRefreshChart::RefreshFrom(CRefreshChart& source, DWORD steps) {
  BuildPositionKeys();
  BuildOrphanKeys();
  source.BuildOrphanKeys();
  if (steps & kStructureStep) {
    UpdatePositions(source);
    ReconcileUnmatchedPositions(source);
    RefreshOrphans(source);
  }
}

}  // namespace Refresh
