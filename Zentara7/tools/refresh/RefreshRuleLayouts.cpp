// The layout that chart rules gave to boxes, taken back from the boxes that no rule matches once
// the refresh has changed their values. Laying the boxes that still match out again is left to
// the run's chart-rule step.
#include <climits>
#include <vector>

#include "VLZtsm/CExpression.h"
#include "VLZtxx/PositionsList.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CGroupLayout.h"
#include "tools/refresh/RefreshChart.h"
#include "vlx/XChDesign.h"
#include "vlx/XChReports.h"
#include "vlx/XIterator.h"
#include "vlx/XProperty.h"

namespace Refresh {

namespace {

constexpr LONG kAssistantAnswer = 3, kLayoutKinds[] = {5, 6};
// A layout box with any of these marks takes no box moved back into it.
constexpr DWORD kClosedLayoutMarks = (1u << 14) | (1u << 16) | (1u << 17);

struct TChartRule {
  XPtr<CExpression> condition;
  LONG branchStyle = 0;
};

bool IsEnabledRule(XChClampingItem* item) {
  auto* object = dynamic_cast<XObject*>(item);
  XVariant flags;
  if (!object || !object->GetValue(&flags) || flags.Tag() == XVariant::kEmpty) return false;
  const LONG word = flags.Tag() == XVariant::kByte ? flags.GetByte() : flags.GetLong();
  return (word & 1) != 0;
}

// The branch style the rule's group layout sets; 0 when it sets none or cannot be read.
LONG RuleBranchStyle(XChClampingItem* item) {
  XPtr<XChDesignList> list;
  XPtr<XChBoxDesign> design;
  if (!item->GetDesignList(&list) || !list)
    if (item->GetBoxDesign(&design) && design) design->GetDesignList(-1, &list);
  XPtr<XChDesignItem> designItem;
  if (!list || !list->GetItem(XP_GROUP_LAYOUT, &designItem) || !designItem) return 0;
  XPtr<XProperty> property;
  if (!XCreateProp(&property, XP_GROUP_LAYOUT) || !property) return 0;
  property->SetMembers(0);
  const auto* layout = dynamic_cast<const CGroupLayout*>(property.get());
  if (!layout || !GetObjectProp(designItem.get(), property.get())) return 0;
  return layout->groupStyle;
}

// The chart's enabled rules with a condition, in rule order; none when the rule list is empty.
std::vector<TChartRule> ActiveRules(XChart* chart) {
  std::vector<TChartRule> rules;
  XPtr<XChHierarchy> hierarchy;
  XPtr<XChClamping> clamping;
  chart->GetHierarchy(&hierarchy);
  if (hierarchy) hierarchy->GetClamping(&clamping);
  if (!clamping || clamping->IsEmpty()) return rules;
  XPtr<XIterator> items;
  clamping->EnumItems(&items);
  for (XPtr<vlx::XObj> element; items && items->GetNext(&element) && element;) {
    XPtr<XChClampingItem> item(element.get());
    if (!item || !IsEnabledRule(item.get())) continue;
    TChartRule rule;
    XPtr<XChExpGroup> group;
    if (item->GetExpGroup(&group) && group) group->GetExpression(&rule.condition);
    if (!rule.condition || rule.condition->IsEmpty()) continue;
    rule.branchStyle = RuleBranchStyle(item.get());
    rules.push_back(std::move(rule));
  }
  return rules;
}

std::vector<XPtr<XChPosition>> Satisfying(XChart* chart, CExpression* condition) {
  std::vector<XPtr<XChPosition>> boxes;
  vlxutils::PosListOptions options(&boxes, chart, condition, nullptr);
  options.maxCount = INT_MAX;
  vlxutils::CreatePositionsList(options);
  return boxes;
}

LONG LayoutBoxStyle(XChPosition* box) {
  XPtr<XChPosition> layoutBox;
  box->GetParent(&layoutBox);
  CBranchLayout branch(CBranchLayout::M_STYLE);
  return layoutBox && layoutBox->GetBranchLayout(branch) ? branch.style : 0;
}

// The last layout box among the manager's lower boxes, other than the one the box is in, that
// can take it.
XPtr<XChPosition> OtherLayoutBox(XChPosition* manager, XChPosition* current) {
  XPtr<XChPosition> taken;
  XPtr<XIterator> children;
  manager->EnumChildren(&children);
  for (XPtr<vlx::XObj> element; children && children->GetNext(&element) && element;) {
    XPtr<XChPosition> child(element.get());
    if (!child || child.get() == current) continue;
    const LONG kind = child->GetKind();
    if (kind != kLayoutKinds[0] && kind != kLayoutKinds[1]) continue;
    if ((child->GetFlags(0) & kClosedLayoutMarks) || child->GetChild(0, nullptr) == kAssistantAnswer) continue;
    taken = child;
  }
  return taken;
}

}  // namespace

void CRefreshChart::RecordRuleLayouts() {
  for (const TChartRule& rule : ActiveRules(m_chart.get()))
    for (const XPtr<XChPosition>& box : Satisfying(m_chart.get(), rule.condition.get())) {
      if (m_ruleLayouts.count(box.get())) continue;
      const bool outOfStyle = rule.branchStyle != 0 && LayoutBoxStyle(box.get()) != rule.branchStyle;
      m_ruleLayouts.emplace(box.get(), TRuleLayout{box, !outOfStyle});
    }
  m_hasRuleLayouts = !m_ruleLayouts.empty();
}

void CRefreshChart::RestoreRuleLayouts() {
  if (!m_hasRuleLayouts) return;
  const std::vector<TChartRule> rules = ActiveRules(m_chart.get());
  if (rules.empty()) return;
  for (const TChartRule& rule : rules)
    for (const XPtr<XChPosition>& box : Satisfying(m_chart.get(), rule.condition.get()))
      if (const auto entry = m_ruleLayouts.find(box.get()); entry != m_ruleLayouts.end()) entry->second.takeBack = false;
  for (const auto& [key, entry] : m_ruleLayouts) {
    if (!entry.takeBack) continue;
    XPtr<XChPosition> manager, layoutBox;
    entry.box->GetSuperior(&manager);
    entry.box->GetParent(&layoutBox);
    if (const XPtr<XChPosition> other = manager ? OtherLayoutBox(manager.get(), layoutBox.get()) : nullptr) {
      Execute(XCommand(kAttachCode, other.get(), entry.box.get()));
      continue;
    }
    XPtr<CStdListIterator> alone(new CStdListIterator);
    alone->emplace_back(entry.box.get());
    XCommand plain(kArrangeCode, nullptr, static_cast<XIterator*>(alone.get()));
    plain.value.SetTag5(0);
    Execute(plain);
  }
  m_ruleLayouts.clear();
  m_hasRuleLayouts = false;
}

}  // namespace Refresh
