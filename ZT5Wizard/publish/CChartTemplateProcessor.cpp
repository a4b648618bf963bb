#include "publish/CChartTemplateProcessor.h"

#include "VLZtxx/PropertyCopy.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "publish/CBranchTemplateProcessor.h"
#include "publish/TemplateProps.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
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

CChartTemplateProcessor::LevelDesignEntry& CChartTemplateProcessor::Level(LONG level) {
  auto found = m_levels.find(level);
  if (found == m_levels.end()) {
    LevelDesignEntry entry;
    if (m_templateChart) m_templateChart->GetBoxDesign(level, &entry.design);
    if (m_switches.boxLayout && entry.design) entry.layouts = CopyLayouts(entry.design.get());
    found = m_levels.emplace(level, entry).first;
  }
  return found->second;
}

// The template's layouts live in the template project; the target gets copies that show its
// own fields.
XPtr<XProperty> CChartTemplateProcessor::CopyLayouts(XChBoxDesign* design) const {
  XPtr<XChPosition> model;
  XPtr<XProperty> property;
  if (!design->GetAsPosition(&model) || !model || !XCreateProp(&property, XP_L6_POS)) return {};
  auto& layouts = dynamic_cast<CL6PosStyle&>(*property);
  layouts.members = CL6PosStyle::kAllMembers;
  if (!model->GetL6PosStyle(layouts, 0)) layouts.members = 0;
  const LONG stored = layouts.members;
  layouts.members = 0;
  if (layouts.layout) layouts.layout = templates::CopyLayoutInto(m_target.get(), layouts.layout.get(), m_fieldMap);
  if (layouts.layout) layouts.members |= CL6PosStyle::M_LAYOUT;
  if (stored & CL6PosStyle::M_LAYOUT2) {
    if (layouts.layout2) layouts.layout2 = templates::CopyLayoutInto(m_target.get(), layouts.layout2.get(), m_fieldMap);
    layouts.members |= CL6PosStyle::M_LAYOUT2;
  } else {
    layouts.layout2.Release();
  }
  return property;
}

XPtr<XProperty> CChartTemplateProcessor::LayoutsFor(const LevelDesignEntry& level, XChPosition* box) const {
  XPtr<XProperty> property;
  if (!level.layouts || !level.layouts->Duplicate(&property) || !property) return {};
  const bool second = box && (box->GetFlags(0) & kSecondLayoutFlag) && dynamic_cast<CL6PosStyle&>(*property).layout2;
  if (box) property->SetMembers(property->GetMembers() & (second ? 0x3 : 0x1));
  return property;
}

std::vector<EXProperty> CChartTemplateProcessor::AppliedKinds() const {
  std::vector<EXProperty> kinds;
  if (m_switches.boxDesign) kinds.insert(kinds.end(), {XP_BOX, XP_BOX_SHADOW, XP_TEXT, XP_TEXT_SHADOW, XP_POS_LAYOUT});
  if (m_switches.boxDesign && m_switches.pictureStyle) kinds.push_back(XP_IMAGE);
  if (m_switches.branchFormat) kinds.insert(kinds.end(), {XP_LINE, XP_LINE_SHADOW, XP_BRANCH_LAYOUT, XP_SPACING});
  if (m_switches.boxLayout) kinds.push_back(XP_L6_POS);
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
  if (!box) return;
  const LevelDesignEntry& level = Level(GetDesignLevel(box));
  XChBoxDesign* design = level.design.get();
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
      XPtr<XProperty> property =
          kind == XP_L6_POS ? LayoutsFor(level, box) : MakeProperty(item.get(), kind, list->GetId(), field);
      if (property) SetOnPosition(box, target.get(), property.get(), kind);
    }
  });
}

void CChartTemplateProcessor::ApplyToLevelDesign(XChBoxDesign* design) {
  const LONG level = design->GetLevel();
  const LevelDesignEntry& entry = Level(level);
  if (XChBoxDesign* source = entry.design.get()) {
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
        XPtr<XProperty> property =
            kind == XP_L6_POS ? LayoutsFor(entry, nullptr) : MakeProperty(item.get(), kind, key, mapped);
        if (property) Set(property.get(), counterpart.get());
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
    XCopyAllProperties(title, model.get(), nullptr, nullptr);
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
