// The template chart's conditional formats and chart rules carried over by name, with the box
// designs and design lists they apply.
#include "VLZtxx/PropertyCopy.h"
#include "VLZtxx/records/CDesignItemStyle.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "ZT5Wizard/CApplyTemplateFile.h"
#include "publish/TemplateItems.h"
#include "publish/TemplateProps.h"
#include "vlx/XChDesign.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XVariant.h"

namespace {

using templates::ForEach;

constexpr LONG kBoxOwnList = -1;

LONG KindOf(XChDesignItem* item, LONG* param) {
  CDesignItemStyle style(CDesignItemStyle::kAllMembers);
  if (!item->GetStyle(style)) style.members = 0;
  *param = (style.members & CDesignItemStyle::M_DESIGN_PARAM) ? style.designParam : 0;
  return (style.members & CDesignItemStyle::M_DESIGN_CODE) ? style.designCode : -1;
}

}  // namespace

void CApplyTemplateFile::CopyClampings(XChClamping* from, XChClamping* to,
                                       void (CApplyTemplateFile::*copy)(XChClampingItem*, XChClampingItem*)) {
  if (!from || !to) return;
  XPtr<XIterator> templateItems, targetItems;
  from->EnumItems(&templateItems);
  to->EnumItems(&targetItems);
  const templates::NameMatch match =
      templates::MatchItemsByName(templateItems.get(), targetItems.get(), m_overwriteDups, true);
  CAutoStdListIterator copied;
  for (const auto& [item, partner] : match.pairs) {
    auto* source = dynamic_cast<XChClampingItem*>(item.object.get());
    XPtr<XChClampingItem> target(dynamic_cast<XChClampingItem*>(partner.get()));
    if (!source || (!target && (!to->AddItem(&target, nullptr) || !target))) continue;
    (this->*copy)(source, target.get());
    copied.push_back(XPtr<vlx::XObj>(static_cast<vlx::XObj*>(target.get())));
  }
  m_target->ExecuteCommand(XCommand(kMoveBeforeCode, nullptr, &copied));
}

bool CApplyTemplateFile::CopyCondForms(XChart* chart) {
  XPtr<XChart> templateChart = templates::CurrentChart(m_template.get());
  if (!chart || !templateChart || !m_target) return true;
  CopyClampings(templates::CondFormatsOf(templateChart.get()).get(), templates::CondFormatsOf(chart).get(),
                &CApplyTemplateFile::CopyCondForm);
  return true;
}

bool CApplyTemplateFile::CopyChartRules(XChart* chart) {
  XPtr<XChart> templateChart = templates::CurrentChart(m_template.get());
  if (!chart || !templateChart || !m_target) return true;
  CopyClampings(templates::ChartRulesOf(templateChart.get()).get(), templates::ChartRulesOf(chart).get(),
                &CApplyTemplateFile::CopyChartRule);
  return true;
}

// Name, value and condition.
void CApplyTemplateFile::CopyClampingItem(XChClampingItem* from, XChClampingItem* to) {
  auto* named = dynamic_cast<XObject*>(from);
  m_target->ExecuteCommand(XCommand(named ? named->GetName().GetString() : u"--invalid name--", to));
  XCommand value(kAssignCode, nullptr, to);
  if (named) named->GetValue(&value.value);
  m_target->ExecuteCommand(value);
  XPtr<XChExpGroup> condition, own;
  if (from->GetExpGroup(&condition) && to->GetExpGroup(&own)) CopyExpGroup(condition.get(), own.get());
}

void CApplyTemplateFile::CopyCondForm(XChClampingItem* from, XChClampingItem* to) {
  CopyClampingItem(from, to);
  XPtr<XChBoxDesign> design, own;
  if (from->GetBoxDesign(&design) && to->GetBoxDesign(&own)) CopyBoxDesign(design.get(), own.get());
}

void CApplyTemplateFile::CopyChartRule(XChClampingItem* from, XChClampingItem* to) {
  CopyClampingItem(from, to);
  XPtr<XChDesignList> list, own;
  if (from->GetDesignList(&list) && to->GetDesignList(&own)) CopyDesignList(list.get(), own.get());
}

void CApplyTemplateFile::CopyBoxDesign(XChBoxDesign* from, XChBoxDesign* to) {
  if (!from || !to) return;
  XPtr<XIterator> lists;
  from->EnumDesignLists(&lists);
  ForEach<XChDesignList>(lists.get(), [&](XChDesignList* list) {
    const LONG key = list->GetId() == kBoxOwnList ? kBoxOwnList : m_fieldMap.AssignField(list->GetId());
    XPtr<XChDesignList> own;
    if ((list->GetId() == kBoxOwnList || key != -1) && to->GetDesignList(key, &own) && own)
      CopyDesignList(list, own.get());
  });
}

// The second content layout is left behind; the first is copied into the target with its
// fields translated.
void CApplyTemplateFile::CopyDesignList(XChDesignList* from, XChDesignList* to) {
  if (!from || !to) return;
  XPtr<XIterator> items;
  from->EnumItems(&items);
  ForEach<XChDesignItem>(items.get(), [&](XChDesignItem* item) {
    LONG param = 0;
    const LONG kind = KindOf(item, &param);
    XPtr<XChDesignItem> own;
    XPtr<XProperty> property;
    if (!to->GetItem(kind, &own) || !own || !XCreateProp(&property, static_cast<EXProperty>(kind))) return;
    XPtr<XProperty> style;
    XCreateProp(&style, XP_DESIGN_ITEM);
    dynamic_cast<CDesignItemStyle&>(*style).designParam = param;
    style->SetMembers(CDesignItemStyle::M_DESIGN_PARAM);
    m_target->ExecuteCommand(XCommand(kSetPropertyCode, style.get(), own.get()));
    property->SetMembers(property->GetAllMembers());
    GetObjectProp(item, property.get());
    if (kind == XP_L6_POS) {
      auto& layouts = dynamic_cast<CL6PosStyle&>(*property);
      if (layouts.members & CL6PosStyle::M_LAYOUT)
        layouts.layout = templates::CopyLayoutInto(m_target.get(), layouts.layout.get(), &m_fieldMap);
      if (!layouts.layout) layouts.members &= ~CL6PosStyle::M_LAYOUT;
      layouts.layout2.Release();
      layouts.members &= ~CL6PosStyle::M_LAYOUT2;
    }
    m_target->ExecuteCommand(XCommand(kSetPropertyCode, property.get(), own.get()));
  });
}
