#include "publish/CChartTemplateProcessor.h"

#include "VLZtxx/records/CPosLayout.h"
#include "publish/CBranchTemplateProcessor.h"
#include "publish/TemplateProps.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XVariant.h"

namespace {

using templates::ForEach;
using templates::ReadAll;
using templates::ReadProperty;

constexpr DWORD kSharesBranchFlag = 0x8;       // the box's branch layout reaches its children
constexpr DWORD kSecondLayoutFlag = 0x400000;  // the box shows the second content layout
constexpr LONG kMultiRecordMember = 0x8000;
constexpr LONG kBranchStyleMember = 0x2;
constexpr LONG kPosLayoutMembers = 0x102F0;
constexpr LONG kChartStyleMembers = 0x1C;
constexpr LONG kBoxOwnList = -1;
constexpr LONG kLinkTextMembers = 0x98;  // italic, underline, colour

bool IsRootOrGroup(LONG kind) { return kind == 5 || kind == 6; }

std::vector<XPtr<XChPosition>> DirectlyLower(XChPosition* box) {
  std::vector<XPtr<XChPosition>> lower;
  XPtr<XIterator> children;
  box->EnumChildren(&children);
  ForEach<XChPosition>(children.get(), [&lower](XChPosition* child) { lower.emplace_back(child); });
  return lower;
}

XPtr<XProperty> MultiRecordLayout(DWORD flags) {
  XPtr<XProperty> property;
  XCreateProp(&property, XP_POS_LAYOUT);
  dynamic_cast<CPosLayout&>(*property).flags = flags;
  property->SetMembers(kMultiRecordMember);
  return property;
}

}  // namespace

CChartTemplateProcessor::CChartTemplateProcessor(IXFieldAssigner* fieldMap, XProject* templateProject,
                                                 XProject* target, TemplateSwitches switches)
    : m_switches(switches), m_fieldMap(fieldMap), m_template(templateProject), m_target(target) {
  if (templateProject && templateProject->GetFirstSubChart(&m_templateSubChart) && m_templateSubChart)
    m_templateSubChart->GetChart(&m_templateChart);
}

LONG CChartTemplateProcessor::GetDesignLevel(XChPosition* box) {
  return box->GetKind() == 3 ? 0 : CBranchTemplateProcessor::CountPositionLevel(box);
}

XChBoxDesign* CChartTemplateProcessor::LevelDesign(LONG level) {
  auto found = m_levels.find(level);
  if (found == m_levels.end()) {
    XPtr<XChBoxDesign> design;
    if (m_templateChart) m_templateChart->GetBoxDesign(level, &design);
    found = m_levels.emplace(level, design).first;
  }
  return found->second.get();
}

std::vector<EXProperty> CChartTemplateProcessor::AppliedKinds() const {
  std::vector<EXProperty> kinds;
  if (m_switches.boxDesign) kinds.insert(kinds.end(), {XP_BOX, XP_BOX_SHADOW, XP_TEXT, XP_TEXT_SHADOW, XP_POS_LAYOUT});
  if (m_switches.boxDesign && m_switches.pictureStyle) kinds.push_back(XP_IMAGE);
  if (m_switches.branchFormat) kinds.insert(kinds.end(), {XP_LINE, XP_LINE_SHADOW, XP_BRANCH_LAYOUT, XP_SPACING});
  return kinds;
}

XPtr<XProperty> CChartTemplateProcessor::MakeProperty(XChDesignItem* item, EXProperty kind, LONG templateField,
                                                      LONG targetField) const {
  XPtr<XProperty> property = ReadAll(item, kind);
  if (!property) return property;
  if (kind == XP_POS_LAYOUT) property->SetMembers(property->GetMembers() & kPosLayoutMembers);
  if (kind == XP_TEXT && templateField != kBoxOwnList &&
      templates::TestFieldDefFlag(m_template.get(), templateField) !=
          templates::TestFieldDefFlag(m_target.get(), targetField))
    property->SetMembers(property->GetMembers() & ~kLinkTextMembers);
  return property;
}

void CChartTemplateProcessor::Set(XProperty* property, vlx::XObj* target) {
  m_target->ExecuteCommand(XCommand(kSetPropertyCode, property, target));
}

// Children whose lower boxes show the second layout keep that choice across the change.
void CChartTemplateProcessor::SetBranchLayoutOnChildren(XChPosition* box, XProperty* layout) {
  XPtr<XProperty> branchStyle;
  layout->Duplicate(&branchStyle);
  branchStyle->SetMembers(kBranchStyleMember);
  for (LONG index = box->GetChildCount(nullptr) - 1; index >= 0; --index) {
    XPtr<XChPosition> child;
    if (box->GetChild(index, &child) < 0 || !child) continue;
    CXObjList marked;
    const std::vector<XPtr<XChPosition>> lower = DirectlyLower(child.get());
    for (const XPtr<XChPosition>& below : lower)
      if (below->GetFlags(0) & kSecondLayoutFlag) marked.AddTail(below.get());
    if (marked.GetCount() > 0) Set(MultiRecordLayout(0).get(), &marked);
    Set(branchStyle.get(), child.get());
    if (marked.GetCount() > 0) Set(MultiRecordLayout(kSecondLayoutFlag).get(), &marked);
  }
  layout->SetMembers(layout->GetMembers() & ~kBranchStyleMember);
}

void CChartTemplateProcessor::SetOnPosition(XChPosition* box, vlx::XObj* target, XProperty* property,
                                            EXProperty kind) {
  if (kind == XP_BRANCH_LAYOUT && (property->GetMembers() & kBranchStyleMember) &&
      (box->GetFlags(0) & kSharesBranchFlag))
    SetBranchLayoutOnChildren(box, property);
  Set(property, target);
  if (kind != XP_LINE && kind != XP_LINE_SHADOW) return;
  for (const XPtr<XChPosition>& below : DirectlyLower(box))
    if (IsRootOrGroup(below->GetKind())) Set(property, below.get());
}

void CChartTemplateProcessor::ApplyToPosition(XChPosition* box) {
  XChBoxDesign* design = box ? LevelDesign(GetDesignLevel(box)) : nullptr;
  if (!design) return;
  XPtr<XIterator> lists;
  design->EnumDesignLists(&lists);
  const std::vector<EXProperty> kinds = AppliedKinds();
  ForEach<XChDesignList>(lists.get(), [&](XChDesignList* list) {
    XPtr<vlx::XObj> target(box);
    LONG field = kBoxOwnList;
    if (list->GetId() != kBoxOwnList) {
      field = m_fieldMap ? m_fieldMap->AssignField(list->GetId()) : -1;
      XPtr<XChField> shown;
      if (field == -1 || !box->GetField(field, &shown) || !shown) return;
      target = static_cast<vlx::XObj*>(shown.get());
    }
    for (EXProperty kind : kinds) {
      XPtr<XChDesignItem> item;
      if (!list->GetItem(kind, &item) || !item) continue;
      if (XPtr<XProperty> property = MakeProperty(item.get(), kind, list->GetId(), field))
        SetOnPosition(box, target.get(), property.get(), kind);
    }
  });
}

void CChartTemplateProcessor::ApplyToLevelDesign(XChBoxDesign* design) {
  const LONG level = design->GetLevel();
  if (XChBoxDesign* source = LevelDesign(level)) {
    XPtr<XIterator> lists;
    source->EnumDesignLists(&lists);
    const std::vector<EXProperty> kinds = AppliedKinds();
    ForEach<XChDesignList>(lists.get(), [&](XChDesignList* list) {
      const LONG key = list->GetId();
      const LONG mapped = key == kBoxOwnList ? kBoxOwnList : (m_fieldMap ? m_fieldMap->AssignField(key) : -1);
      XPtr<XChDesignList> own;
      if ((key != kBoxOwnList && mapped == -1) || !design->GetDesignList(mapped, &own) || !own) return;
      for (EXProperty kind : kinds) {
        XPtr<XChDesignItem> item, counterpart;
        if (!list->GetItem(kind, &item) || !item || !own->GetItem(kind, &counterpart) || !counterpart) continue;
        if (XPtr<XProperty> property = MakeProperty(item.get(), kind, key, mapped)) Set(property.get(), counterpart.get());
      }
    });
  }
  m_levels.erase(level);
}

void CChartTemplateProcessor::CopySubTitles(XChSubChart* subChart) {
  XPtr<XIterator> titles;
  subChart->EnumSubTitles(&titles);
  ForEach<XChSubTitle>(titles.get(), [&](XChSubTitle* title) {
    XVariant text;
    title->GetPlainText(text, false);
    XPtr<XChSubTitle> model;
    if ((title->GetId() == 0 && *text.GetText() != 0) || !m_templateSubChart->GetSubTitle(title->GetId(), &model) ||
        !model)
      return;
    for (EXProperty kind : {XP_SUBTITLE, XP_TEXT})
      if (XPtr<XProperty> property = ReadAll(model.get(), kind)) Set(property.get(), title);
    XVariant modelText;
    model->GetRichText(modelText, false);
    m_target->ExecuteCommand(XCommand(modelText.GetText(), title));
  });
}

void CChartTemplateProcessor::ApplyToSubChart(XChSubChart* subChart, bool copySubTitles) {
  std::vector<XPtr<XChPosition>> boxes;
  subChart->ForEachBox([](XChPosition* box, void* context) {
    static_cast<std::vector<XPtr<XChPosition>>*>(context)->emplace_back(box);
  }, &boxes, false, false);
  for (const XPtr<XChPosition>& box : boxes) ApplyToPosition(box.get());
  if (!m_switches.boxDesign || !m_templateSubChart) return;
  if (copySubTitles) CopySubTitles(subChart);
  for (EXProperty kind : {XP_BOX, XP_BOX_SHADOW})
    if (XPtr<XProperty> property = ReadAll(m_templateSubChart.get(), kind)) Set(property.get(), subChart);
}

void CChartTemplateProcessor::ApplyToChart(XChart* chart, bool copySubTitles) {
  XPtr<XIterator> subCharts, designs;
  chart->EnumSubCharts(&subCharts);
  ForEach<XChSubChart>(subCharts.get(), [&](XChSubChart* subChart) { ApplyToSubChart(subChart, copySubTitles); });
  chart->EnumBoxDesigns(&designs);
  ForEach<XChBoxDesign>(designs.get(), [this](XChBoxDesign* design) { ApplyToLevelDesign(design); });
  while (!m_levels.empty()) {
    const LONG level = m_levels.begin()->first;
    XPtr<XChBoxDesign> design;
    if (level <= 15 && chart->GetBoxDesign(level, &design) && design) ApplyToLevelDesign(design.get());
    m_levels.erase(level);
  }
  if (m_switches.branchFormat && m_templateChart)
    if (XPtr<XProperty> style = ReadProperty(m_templateChart.get(), XP_CHART, kChartStyleMembers)) Set(style.get(), chart);
}
