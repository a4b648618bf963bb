#include "publish/CBranchTemplateProcessor.h"

#include <algorithm>
#include <vector>

#include "VLZtxx/records/CChartStyle.h"
#include "publish/TemplateItems.h"
#include "publish/TemplateProps.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XVariant.h"

namespace {

using templates::ForEach;
using templates::ReadAll;

constexpr LONG kBoxOwnList = -1;
constexpr LONG kChartStyleMembers[] = {CChartStyle::M_MAP_ORIENTATION, CChartStyle::M_BOX_ALIGNMENT,
                                       CChartStyle::M_ARROW_STYLE};
// The kinds a level design carries, in the order they are built and applied.
constexpr EXProperty kBuiltKinds[] = {XP_BRANCH_LAYOUT, XP_SPACING, XP_LINE, XP_LINE_SHADOW};
constexpr EXProperty kAppliedKinds[] = {XP_LINE, XP_LINE_SHADOW, XP_SPACING, XP_BRANCH_LAYOUT};

bool IsRootOrGroup(LONG kind) { return kind == 5 || kind == 6; }

LONG EasyDesignId(LONG kind, LONG level) { return static_cast<LONG>((static_cast<DWORD>(kind) << 16) | (level & 0xFFFF)); }

int32_t& ChartStyleField(CChartStyle& style, size_t entry) {
  return entry == 0 ? style.mapOrientation : entry == 1 ? style.boxAlignment : style.arrowStyle;
}

void SetOn(XProject* project, XProperty* property, vlx::XObj* target) {
  project->ExecuteCommand(XCommand(kSetPropertyCode, property, target));
}

XPtr<XChart> CurrentChart(XProject* project) {
  XPtr<XChSubChart> subChart;
  XPtr<XChart> chart;
  if (project->GetFirstSubChart(&subChart) && subChart) subChart->GetChart(&chart);
  return chart;
}

// A whole-chart template keeps its branch style in its level designs: they become the simple
// design items and parameters a branch-style template holds, for as long as they are read.
void BuildLevelDesignItems(XProject* look) {
  XPtr<XChart> chart = CurrentChart(look);
  if (!chart) return;
  if (XPtr<XProperty> style = ReadAll(chart.get(), XP_CHART)) {
    auto& record = dynamic_cast<CChartStyle&>(*style);
    for (size_t entry = 0; entry < std::size(kChartStyleMembers); ++entry) {
      XVariant value;
      value.SetTag5(ChartStyleField(record, entry));
      look->SetParameterValue(CBranchTemplateProcessor::kChartStyleParameter, static_cast<LONG>(entry), value);
    }
  }
  XPtr<XIterator> designs;
  chart->EnumBoxDesigns(&designs);
  ForEach<XChBoxDesign>(designs.get(), [look](XChBoxDesign* design) {
    XPtr<XChDesignList> own;
    if (!design->GetDesignList(kBoxOwnList, &own) || !own) return;
    const LONG level = design->GetLevel() & 0xFFFF;
    for (EXProperty kind : kBuiltKinds) {
      XPtr<XChDesignItem> item;
      if (!own->GetItem(kind, &item) || !item) continue;
      const LONG id = EasyDesignId(kind, level);
      XPtr<XChEasyDesign> easy;
      if (!look->GetEasyDesign(id, &easy) || !easy) look->CreateEasyDesign(&easy, kind, id);
      if (!easy) continue;
      for (EXProperty part : {XP_DESIGN_ITEM, kind})
        if (XPtr<XProperty> property = ReadAll(item.get(), part)) SetOn(look, property.get(), easy.get());
    }
  });
}

void RemoveLevelDesignItems(XProject* look) {
  XPtr<XIterator> items;
  look->EnumEasyDesigns(&items);
  if (XIterCount(items) > 0) look->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(items.get())));
  for (LONG entry = 0; entry < static_cast<LONG>(std::size(kChartStyleMembers)); ++entry)
    look->RemoveParameter(CBranchTemplateProcessor::kChartStyleParameter, entry);
}

}  // namespace

CBranchTemplateProcessor::CBranchTemplateProcessor(XProject* templateProject, XProject* target) : m_target(target) {
  XCreateProp(&m_chartStyle, XP_CHART);
  m_chartStyle->SetMembers(0);
  if (templateProject) Collect(templateProject);
}

CBranchTemplateProcessor::LevelMap* CBranchTemplateProcessor::MapOf(LONG kind) {
  for (LevelMap* map : {&m_line, &m_lineShadow, &m_spacing, &m_branchLayout})
    if (map->kind == kind) return map;
  return nullptr;
}

void CBranchTemplateProcessor::Collect(XProject* look) {
  XVersion* version = look->GetVersion();
  const bool wholeChart = version && version->GetTemplateKind() == 0;
  if (wholeChart) {
    look->BeginUpdate(0, 0, false);
    BuildLevelDesignItems(look);
  }
  XPtr<XIterator> items;
  look->EnumEasyDesigns(&items);
  ForEach<XChEasyDesign>(items.get(), [this](XChEasyDesign* item) {
    const LONG id = item->GetId();
    LevelMap* map = MapOf(static_cast<int16_t>(static_cast<DWORD>(id) >> 16));
    if (!map) return;
    const LONG level = static_cast<int16_t>(id & 0xFFFF);
    XPtr<XProperty>& held = map->levels[level];
    if (!held) XCreateProp(&held, map->kind);
    held->SetMembers(held->GetAllMembers());
    GetObjectProp(item, held.get());
    if (level > 0) map->highest = std::max(map->highest, level);
  });
  auto& style = dynamic_cast<CChartStyle&>(*m_chartStyle);
  LONG members = 0;
  for (size_t entry = 0; entry < std::size(kChartStyleMembers); ++entry) {
    XVariant value;
    if (!look->GetParameterValue(kChartStyleParameter, static_cast<LONG>(entry), value) || value.Tag() != XVariant::kLong)
      continue;
    members |= kChartStyleMembers[entry];
    ChartStyleField(style, entry) = value.GetLong();
  }
  m_chartStyle->SetMembers(members);
  if (wholeChart) {
    RemoveLevelDesignItems(look);
    look->EndUpdate(0, false);
  }
}

LONG CBranchTemplateProcessor::CountPositionLevel(XChPosition* box) {
  if (IsRootOrGroup(box->GetKind())) return -1;
  LONG level = 1;
  XPtr<XChPosition> above(box);
  for (XPtr<XChPosition> parent; above->GetParent(&parent) >= 0 && parent; above = parent)
    level += IsRootOrGroup(parent->GetKind()) ? 0 : 1;
  return level;
}

LONG CBranchTemplateProcessor::GetPositionLevel(XChPosition* box) {
  XPtr<XChPosition> at(box), parent;
  while (at->GetKind() == 6 && at->GetParent(&parent) >= 0 && parent) at = parent;
  return at->GetKind() == 3 ? 0 : CountPositionLevel(at.get());
}

void CBranchTemplateProcessor::ApplyKind(const LevelMap& map, LONG level, vlx::XObj* target) {
  auto found = map.levels.find(level);
  if (found == map.levels.end()) found = map.levels.find(map.highest);
  if (found != map.levels.end()) SetOn(m_target.get(), found->second.get(), target);
}

void CBranchTemplateProcessor::ApplyToPosition(XChPosition* box) {
  const LONG level = GetPositionLevel(box);
  ApplyKind(m_line, level, box);
  ApplyKind(m_lineShadow, level, box);
  ApplyKind(m_spacing, level, box);
  if (box->GetKind() != 6) ApplyKind(m_branchLayout, level, box);
}

void CBranchTemplateProcessor::ApplyToBoxDesign(XChBoxDesign* design, LONG level) {
  XPtr<XChDesignList> own;
  if (!design->GetDesignList(kBoxOwnList, &own) || !own) return;
  for (EXProperty kind : kAppliedKinds) {
    XPtr<XChDesignItem> item;
    if (own->GetItem(kind, &item) && item) ApplyKind(*MapOf(kind), level, item.get());
  }
}

void CBranchTemplateProcessor::ApplyToSubChart(XChSubChart* subChart) {
  for (const XPtr<XChPosition>& box : templates::VisitSubChartPositions(subChart, false)) ApplyToPosition(box.get());
}

void CBranchTemplateProcessor::ApplyToChart(XChart* chart) {
  if (m_chartStyle->GetMembers() != 0) SetOn(m_target.get(), m_chartStyle.get(), chart);
  XPtr<XIterator> subCharts, designs;
  chart->EnumSubCharts(&subCharts);
  ForEach<XChSubChart>(subCharts.get(), [this](XChSubChart* subChart) { ApplyToSubChart(subChart); });
  chart->EnumBoxDesigns(&designs);
  ForEach<XChBoxDesign>(designs.get(), [this](XChBoxDesign* design) { ApplyToBoxDesign(design, design->GetLevel()); });
  const LONG highest = std::max({m_line.highest, m_lineShadow.highest, m_spacing.highest, m_branchLayout.highest});
  for (LONG level = -1; level < highest; ++level) {
    XPtr<XChBoxDesign> design;
    if (chart->GetBoxDesign(level, &design) && design) ApplyToBoxDesign(design.get(), level);
  }
}
