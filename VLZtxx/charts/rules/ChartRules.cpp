#include "VLZtxx/ChartRules.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "VLZtsm/CExpression.h"
#include "VLZtxx/CPosCountContext.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CGroupLayout.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "charts/chart/CChart.h"
#include "orgdata/chartfields/ClampingRules.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XChPosition.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace vlxutils {

namespace {

constexpr LONG kRulesEntry = 1179;
constexpr LONG kStyleFromAbove = 0x100;
constexpr LONG kAssistant = 3, kGroupNode = 6;
constexpr DWORD kCoBox = 0x400000;

struct Rule {
  XPtr<CExpression> condition;
  XPtr<XProperty> groupLayout;  // kind 25, empty when the design has no group layout

  const CGroupLayout& Layout() const { return dynamic_cast<const CGroupLayout&>(*groupLayout); }
};

using BoxList = std::vector<XPtr<XChPosition>>;

class CChartRuleRun {
public:
  CChartRuleRun(XChart* chart, XProject* project) : m_chart(chart), m_project(project) {}

  bool CollectRules();
  void Classify(XChPosition* box);
  void ApplyGroups();

private:
  bool accepts(const Rule& rule, XChPosition* box);
  void applyGroup(const Rule& rule, const BoxList& boxes);
  LONG styleFromAbove(const BoxList& boxes);
  void run(LONG code, vlx::XObj* target, const XVariant& value = XVariant());

  XChart* m_chart;
  XProject* m_project;
  std::vector<Rule> m_rules;
  // Per anchor (none: null), in the order the anchors got their first box: a list for each rule.
  std::vector<std::pair<XChPosition*, std::vector<BoxList>>> m_groups;
  std::map<XChPosition*, size_t> m_anchorIndex;
};

Rule MakeRule(XChClampingItem* item) {
  Rule rule;
  XPtr<XChExpGroup> group;
  if (item->GetExpGroup(&group) && group) group->GetExpression(&rule.condition);
  if (rule.condition && rule.condition->IsEmpty()) rule.condition = XPtr<CExpression>();
  XCreateProp(&rule.groupLayout, XP_GROUP_LAYOUT);
  rule.groupLayout->SetMembers(0);
  const XPtr<XChDesignList> list = vlx::RuleDesignList(item, -1);
  XPtr<XChDesignItem> designItem;
  if (list && list->GetItem(XP_GROUP_LAYOUT, &designItem) && designItem)
    if (!GetObjectProp(designItem.get(), rule.groupLayout.get())) rule.groupLayout->SetMembers(0);
  return rule;
}

// The chart's rules that are switched on, in rule order.
std::vector<XPtr<XChClampingItem>> EnabledRules(XChart* chart) {
  std::vector<XPtr<XChClampingItem>> rules;
  XPtr<XChHierarchy> hierarchy;
  XPtr<XChClamping> clamping;
  chart->GetHierarchy(&hierarchy);
  if (hierarchy) hierarchy->GetClamping(&clamping);
  XPtr<XIterator> items;
  if (clamping) clamping->EnumItems(&items);
  for (XPtr<vlx::XObj> element; items && items->GetNext(&element) && element;) {
    XPtr<XChClampingItem> item(element.get());
    if (item && vlx::IsRuleEnabled(item)) rules.push_back(item);
  }
  return rules;
}

bool CChartRuleRun::CollectRules() {
  for (const XPtr<XChClampingItem>& item : EnabledRules(m_chart)) m_rules.push_back(MakeRule(item.get()));
  return !m_rules.empty();
}

// The layout the box's condition is tested with: a co-box takes the second layout of the first
// co-box among its superior's subordinates.
XPtr<vlxl6::ILSBoxLayout> TestLayout(XChPosition* box) {
  CL6PosStyle style(CL6PosStyle::M_LAYOUT);
  XChPosition* from = box;
  XPtr<XChPosition> sibling;
  if (box->GetFlags(0) & kCoBox) {
    style = CL6PosStyle(CL6PosStyle::M_LAYOUT2);
    XPtr<XChPosition> superior;
    XPtr<XIterator> children;
    if (box->GetParent(&superior) != -1 && superior) superior->EnumChildren(&children);
    for (XPtr<vlx::XObj> element; children && children->GetNext(&element) && element;) {
      sibling = XPtr<XChPosition>(element.get());
      if (sibling && (sibling->GetFlags(0) & kCoBox)) break;
      sibling = XPtr<XChPosition>();
    }
    from = sibling.get();
  }
  if (!from || !from->GetL6PosStyle(style, 0)) return XPtr<vlxl6::ILSBoxLayout>();
  const XPtr<vlx::XObj>& root = (box->GetFlags(0) & kCoBox) ? style.layout2 : style.layout;
  return XPtr<vlxl6::ILSBoxLayout>(root ? dynamic_cast<vlxl6::ILSBoxLayout*>(root->QueryLayoutItem()) : nullptr);
}

bool CChartRuleRun::accepts(const Rule& rule, XChPosition* box) {
  if (!rule.condition) return true;
  const XPtr<vlxl6::ILSBoxLayout> layout = TestLayout(box);
  auto* chart = dynamic_cast<vlx::CChart*>(m_chart);
  if (!chart) return TestPosition(box, rule.condition.get(), layout.get());
  vlx::CChart::CMultiScope walk(*chart, true);
  return TestPosition(box, rule.condition.get(), layout.get());
}

void CChartRuleRun::Classify(XChPosition* box) {
  for (size_t i = m_rules.size(); i-- > 0;) {
    if (!accepts(m_rules[i], box)) continue;
    XPtr<XChPosition> anchor;
    box->GetSuperior(&anchor);
    auto [at, added] = m_anchorIndex.try_emplace(anchor.get(), m_groups.size());
    if (added) m_groups.emplace_back(anchor.get(), std::vector<BoxList>(m_rules.size()));
    m_groups[at->second].second[i].emplace_back(box);
    return;
  }
}

LONG CChartRuleRun::styleFromAbove(const BoxList& boxes) {
  for (const XPtr<XChPosition>& box : boxes) {
    XPtr<XChPosition> superior;
    if (box->GetKind() == kAssistant || box->GetParent(&superior) == -1 || !superior) continue;
    CBranchLayout branch(CBranchLayout::M_STYLE);
    superior->GetBranchLayout(branch);
    return branch.style;
  }
  return kStyleFromAbove;
}

void CChartRuleRun::run(LONG code, vlx::XObj* target, const XVariant& value) {
  XCommand command(code, nullptr, target);
  command.value = value;
  m_project->ExecuteCommand(command);
}

void CChartRuleRun::applyGroup(const Rule& rule, const BoxList& boxes) {
  const CGroupLayout& layout = rule.Layout();
  LONG style = layout.groupStyle;
  if (style == kStyleFromAbove) style = styleFromAbove(boxes);
  XPtr<CStdListIterator> targets(new CStdListIterator);
  for (const XPtr<XChPosition>& box : boxes) targets->emplace_back(box.get());

  XPtr<XProperty> freeForm;
  XCreateProp(&freeForm, XP_POS_LAYOUT);
  freeForm->SetMembers(CPosLayout::M_FREE_FORM);
  XVariant property;
  property.SetObject(freeForm.get());
  run(kSetPropertyCode, static_cast<XIterator*>(targets.get()), property);
  XVariant arrangement;
  arrangement.SetTag5(style);
  run(kArrangeCode, static_cast<XIterator*>(targets.get()), arrangement);

  XChPosition* first = boxes.front().get();
  XPtr<XChPosition> group;
  if (first->GetKind() == kAssistant || first->GetParent(&group) != kGroupNode || !group) return;
  if (layout.groupParam1 == 1 || layout.groupParam1 == 3) run(kMoveAfterCode, group.get());
  else if (layout.groupParam1 == 2 || layout.groupParam1 == 4) run(kMoveBeforeCode, group.get());
  XVariant groupLayout;
  groupLayout.SetObject(rule.groupLayout.get());
  run(kSetPropertyCode, group.get(), groupLayout);
}

void CChartRuleRun::ApplyGroups() {
  for (auto& [anchor, lists] : m_groups)
    for (size_t i = 0; i < m_rules.size(); ++i)
      if (!lists[i].empty()) applyGroup(m_rules[i], std::exchange(lists[i], BoxList()));
  m_groups.clear();
  m_anchorIndex.clear();
}

void ClassifyBox(XChPosition* box, void* run) { static_cast<CChartRuleRun*>(run)->Classify(box); }

}  // namespace

void DoChartRules(XChart* chart) {
  XProject* const project = chart ? XGetProject(chart) : nullptr;
  if (!project) return;
  project->RemoveParameter(kRulesEntry, 0);
  CChartRuleRun run(chart, project);
  if (!run.CollectRules()) return;
  {
    std::optional<vlx::CChart::CMultiScope> walk;
    if (auto* engineChart = dynamic_cast<vlx::CChart*>(chart)) walk.emplace(*engineChart, false);
    chart->ForEachBox(ClassifyBox, &run, 1, 0);  // boxes of kinds 2 to 4 only
  }
  run.ApplyGroups();
}

bool HasActiveChartRules(XChart* chart) { return chart && !EnabledRules(chart).empty(); }

}  // namespace vlxutils
