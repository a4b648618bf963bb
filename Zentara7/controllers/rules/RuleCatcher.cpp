#include "controllers/rules/RuleCatcher.h"

#include <algorithm>

#include "VLZtxx/records/CGroupLayout.h"
#include "controllers/conditions/CondItem.h"
#include "vlx/XChDesign.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

constexpr LONG kAllLayoutFields = CGroupLayout::M_GROUP_STYLE | CGroupLayout::M_GROUP_PARAM1 | CGroupLayout::M_GROUP_PARAM2;

template <class T, class Fn>
void ForEachRuleObject(XIterator* items, Fn fn) {
  for (XPtr<vlx::XObj> object; items && items->GetNext(&object);)
    if (XPtr<T> typed(object.get()); typed) fn(typed.get());
}

}  // namespace

CCondRuleCatcher::CCondRuleCatcher(vlx::XObj* project, vlx::XObj* chart)
    : CCondBaseCatcher(nullptr, project), m_chart(chart ? XPtr<XChart>(chart) : nullptr) {}

vlx::XObj* CCondRuleCatcher::GetOwner() { return m_chart ? static_cast<vlx::XObj*>(m_chart.get()) : nullptr; }

bool CCondRuleCatcher::GetClamping(XChClamping** clamping, int index) {
  if (clamping) *clamping = nullptr;
  XPtr<XChHierarchy> hierarchy;
  if (!clamping || index != 0 || !m_chart) return false;
  m_chart->GetHierarchy(&hierarchy);
  if (hierarchy) hierarchy->GetClamping(clamping);
  return true;
}

bool CCondRuleCatcher::LoadItems(std::list<CCondItem*>* items) {
  XPtr<XChClamping> clamping;
  if (!items || !GetClamping(&clamping, 0) || !clamping) return false;
  XPtr<XIterator> rules;
  clamping->EnumItems(&rules);
  ForEachRuleObject<XChClampingItem>(rules.get(), [&](XChClampingItem* rule) {
    auto* record = new CCondItem(this, rule, nullptr);
    record->active = CCondItem::IsActive(rule);
    items->push_back(record);
  });
  return true;
}

CCondItem* CCondRuleCatcher::CreateItem(const WCHAR* name) { return new CCondItem(this, name); }

CCondFormatSet* CCondRuleCatcher::CreateFormatSet(const WCHAR* name) {
  if (!m_chart) return nullptr;
  XPtr<XGroup> condition(new XGroup);
  condition->name = name ? name : u"";
  auto* set = new CCondFormatSet(condition.get());
  XPtr<XProperty> layout;
  XCreateProp(&layout, XP_GROUP_LAYOUT);
  auto& style = dynamic_cast<CGroupLayout&>(*layout);
  style.groupStyle = kNoStyle;
  style.groupParam2 = 1;
  layout->SetMembers(kAllLayoutFields);
  CCondFormatSet::ListOf(set->valueMap, CCondFormatSet::kBoxKey).Add(layout.get());
  return set;
}

void CCondRuleCatcher::CreateDefaultDesign(CAutoTempObj*, XChBoxDesign** design) {
  if (design) *design = nullptr;
}

bool CCondRuleCatcher::EnumFieldDefs(XIterator** fieldDefs) {
  if (!fieldDefs || !m_project) return false;
  m_project->EnumFieldDefs(fieldDefs);
  return *fieldDefs != nullptr;
}

CGroupLayout* CCondRuleCatcher::LayoutOf(CCondItem& record) {
  if (!record.formats) return nullptr;
  const auto list = record.formats->valueMap.find(CCondFormatSet::kBoxKey);
  if (list == record.formats->valueMap.end() || !list->second) return nullptr;
  return dynamic_cast<CGroupLayout*>(list->second->Find(XP_GROUP_LAYOUT));
}

int CCondRuleCatcher::GetLargestLevel() {
  int largest = 1;
  XPtr<XIterator> scenarios;
  if (m_project) m_project->EnumScenarios(&scenarios);
  ForEachRuleObject<XChScenario>(scenarios.get(), [&largest](XChScenario* scenario) {
    XPtr<XIterator> charts;
    scenario->EnumCharts(&charts);
    ForEachRuleObject<XChart>(charts.get(), [&largest](XChart* chart) {
      XPtr<XChSubChart> top;
      if (chart->GetMainSubChart(&top) && top) largest = std::max(largest, int(top->GetMaxLevel()));
    });
  });
  return largest;
}
