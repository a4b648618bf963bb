#include "publish/CDesignTemplateProcessor.h"

#include <algorithm>

#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "publish/CChartTemplateProcessor.h"
#include "publish/CProjectModeScope.h"
#include "publish/MasterPageDrawings.h"
#include "publish/TemplateItems.h"
#include "publish/TemplateProps.h"
#include "vlx/XChDrawing.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"

namespace {

using templates::ForEach;
using templates::ReadAll;

constexpr LONG kDeepestLevel = 15;
constexpr LONG kMasterPageMode = 2;

}  // namespace

bool CDesignTemplateProcessor::CDrawingPropSelector::preAnalyze(XProperty* property) {
  // The copy stays where it was made.
  if (property->GetPropId() == XP_DRAWING) property->SetMembers(property->GetMembers() & ~CDrawingStyle::M_BINDING);
  return true;
}

CDesignTemplateProcessor::CDesignTemplateProcessor(XProject* templateProject, XProject* target) : m_target(target) {
  if (templateProject && templateProject->GetFirstSubChart(&m_templateSubChart) && m_templateSubChart)
    m_templateSubChart->GetChart(&m_templateChart);
}

CBoxTemplateProcessor& CDesignTemplateProcessor::LevelProcessor(LONG level) {
  auto found = m_levels.find(level);
  if (found == m_levels.end()) {
    XPtr<XChBoxDesign> design;
    if (m_templateChart) m_templateChart->GetBoxDesign(std::min(level, kDeepestLevel), &design);
    found = m_levels.emplace(level, std::make_unique<CBoxTemplateProcessor>(design.get(), m_target.get())).first;
  }
  return *found->second;
}

void CDesignTemplateProcessor::ApplyToPosition(XChPosition* box) {
  if (box) LevelProcessor(CChartTemplateProcessor::GetDesignLevel(box)).ApplyToPosition(box);
}

// A level processor serves one box design; a later box of its level builds a fresh one.
void CDesignTemplateProcessor::ApplyToBoxDesign(XChBoxDesign* design) {
  const LONG level = design->GetLevel();
  LevelProcessor(level).ApplyToBoxDesign(design);
  m_levels.erase(level);
}

void CDesignTemplateProcessor::CopySubChartLook(XChSubChart* subChart) {
  for (EXProperty kind : {XP_BOX, XP_BOX_SHADOW})
    if (XPtr<XProperty> property = ReadAll(m_templateSubChart.get(), kind))
      m_target->ExecuteCommand(XCommand(kSetPropertyCode, property.get(), subChart));
}

void CDesignTemplateProcessor::ApplyToSubChart(XChSubChart* subChart) {
  for (const XPtr<XChPosition>& box : templates::VisitSubChartPositions(subChart, true)) ApplyToPosition(box.get());
  if (m_templateSubChart) CopySubChartLook(subChart);
}

void CDesignTemplateProcessor::CopyDrawings(XChSubChart* subChart) {
  CDrawingPropSelector selector;
  templates::CopyMasterPageDrawings(m_templateSubChart.get(), subChart, &selector);
}

void CDesignTemplateProcessor::FinishSubChart(XChSubChart* subChart, LONG mode) {
  if (!subChart || !m_templateSubChart) return;
  CProjectModeScope masterPage(XGetProject(m_templateSubChart.get()), kMasterPageMode);
  if (mode == kMasterPageMode) {
    CProjectModeScope scope(m_target.get(), kMasterPageMode);
    CopySubChartLook(subChart);
    templates::DeleteMasterPageDrawings(m_target.get(), subChart);
  } else if (!templates::ReadProperty(subChart, XP_BOX, CBoxStyle::M_BACKGROUND)) {
    if (XPtr<XProperty> box = ReadAll(m_templateSubChart.get(), XP_BOX))
      m_target->ExecuteCommand(XCommand(kSetPropertyCode, box.get(), subChart));
  }
  CProjectModeScope scope(m_target.get(), mode);
  CopyDrawings(subChart);
}

void CDesignTemplateProcessor::ApplyToChart(XChart* chart) {
  XPtr<XChSubChart> main;
  if (chart->GetMainSubChart(&main) && main) FinishSubChart(main.get(), kMasterPageMode);
  XPtr<XIterator> subCharts, designs;
  chart->EnumSubCharts(&subCharts);
  ForEach<XChSubChart>(subCharts.get(), [this](XChSubChart* subChart) { ApplyToSubChart(subChart); });
  chart->EnumBoxDesigns(&designs);
  ForEach<XChBoxDesign>(designs.get(), [this](XChBoxDesign* design) { ApplyToBoxDesign(design); });
  while (!m_levels.empty()) {
    const LONG level = m_levels.begin()->first;
    XPtr<XChBoxDesign> design;
    if (level <= kDeepestLevel && chart->GetBoxDesign(level, &design) && design) ApplyToBoxDesign(design.get());
    m_levels.erase(level);
  }
}
