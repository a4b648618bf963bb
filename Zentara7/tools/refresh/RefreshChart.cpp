#include "tools/refresh/RefreshChart.h"

#include "tools/refresh/RefreshErrors.h"

namespace Refresh {

CRefreshChart::CRefreshChart(XProject* project, XChart* chart, CRefreshImpl* owner, XChScenario* scenario,
                             LONG keyFieldId)
    : m_owner(owner), m_chart(chart), m_project(project), m_scenario(scenario), m_keyFieldId(keyFieldId) {
  XPtr<XChFieldDef> field;
  if (!project || !chart || !project->GetFieldDef(keyFieldId, &field) || !field) throw CRefreshException();
  m_keyType = field->GetType();
  BuildOccurrences();
}

}  // namespace Refresh
