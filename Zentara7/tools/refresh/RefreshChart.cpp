#include "tools/refresh/RefreshChart.h"

#include "tools/refresh/RefreshErrors.h"

namespace Refresh {

namespace {

constexpr DWORD kStructureStep = 0x01, kDottedLinesStep = 0x02, kSequenceStep = 0x04,
                 kFormatsStep = 0x10, kAuxLinesStep = 0x20, kCombinedStep = 0x40, kGroupsStep = 0x80;

}  // namespace

CRefreshChart::CRefreshChart(XProject* project, XChart* chart, CRefreshImpl* owner, XChScenario* scenario,
                             LONG keyFieldId)
    : m_owner(owner), m_chart(chart), m_project(project), m_scenario(scenario), m_keyFieldId(keyFieldId) {
  XPtr<XChFieldDef> field;
  if (!project || !chart || !project->GetFieldDef(keyFieldId, &field) || !field) throw CRefreshException();
  m_keyType = field->GetType();
  UseReferenceGroup0();
  BuildOccurrences();
}

CRefreshChart::~CRefreshChart() { RestoreReferenceGroup(); }

void CRefreshChart::UseReferenceGroup0() {
  XPtr<XChExpGroup> standard, shown;
  if (!m_project->GetRefGroup(0, &standard) || !standard) return;
  m_chart->GetFilterGroup(&shown);
  if (shown.get() == standard.get()) return;
  m_previousGroup = shown;
  Execute(XCommand(kLinkCode, standard.get(), m_chart.get()));
}

void CRefreshChart::RestoreReferenceGroup() {
  if (!m_previousGroup) return;
  Execute(XCommand(kLinkCode, m_previousGroup.get(), m_chart.get()));
  m_previousGroup.Release();
}

void CRefreshChart::RefreshFrom(CRefreshChart& source, DWORD steps) {
  BuildPositionKeys();
  BuildOrphanKeys();
  source.BuildOrphanKeys();
  if (steps & kStructureStep) {
    RecordRuleLayouts();
    UpdatePositions(source);
    ReconcileUnmatchedPositions(source);
    RefreshOrphans(source);
    RestoreRuleLayouts();
  }
  if (steps & kFormatsStep) RefreshFormats(source);
  if (steps & kDottedLinesStep) UpdateDottedLines(source);
  if (steps & kSequenceStep) UpdateSequence(source);
  if (steps & kAuxLinesStep) UpdateAuxLines(source);
  if (steps & kCombinedStep) UpdateCombinedBoxes(source);
  if (steps & kGroupsStep) UpdateGroups(source);
  RemoveThinSubCharts();
}

}  // namespace Refresh
