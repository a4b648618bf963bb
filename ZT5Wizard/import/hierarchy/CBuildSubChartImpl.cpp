#include "ZT5Wizard/CBuildSubChartImpl.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "VLZtsm/CExpression.h"
#include "VLZtxx/CPosCountContext.h"
#include "ZT5Wizard/CHierarchyChanges.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZT5Wizard/CImportSortInfo.h"
#include "import/hierarchy/ChartWalk.h"
#include "import/hierarchy/RecordValues.h"
#include "ZT5Wizard/RefreshRun.h"
#include "platform/ResModule.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"

namespace {

constexpr int kPositionField = 1016;
constexpr int kReportsToField = 1017;
constexpr int kEmptyHierarchy = 1154;
constexpr UINT kChartName = 4579;
constexpr UINT kNoPositionField = 4046;
constexpr UINT kBuildingEmpty = 4615;
constexpr UINT kNoReportsToField = 4047;
constexpr UINT kSameFields = 4048;
constexpr LONG kJoinTops = 20;
constexpr size_t kNone = static_cast<size_t>(-1);

struct CRecordNode {
  XPtr<XChOffice> office;
  std::vector<size_t> children;
  size_t parent = kNone;
  std::u16string position, reportsTo, secondaryKey;
  bool conditionMet = false;
};

struct CRootEntry {
  size_t node;
  bool top;
};

using NodeMap = std::unordered_map<std::u16string, std::vector<size_t>>;

std::vector<XPtr<XChOffice>> Offices(XChScenario* scenario) {
  std::vector<XPtr<XChOffice>> offices;
  XPtr<XIterator> list;
  scenario->EnumOffices(&list);
  XPtr<vlx::XObj> item;
  while (list && list->GetNext(&item)) offices.emplace_back(item.get());
  return offices;
}

XPtr<XChFieldDef> Field(XProject* project, LONG id) {
  XPtr<XChFieldDef> field;
  if (id >= 0) project->GetFieldDef(id, &field);
  return field;
}

std::u16string Text(XChOffice* office, XChFieldDef* field) {
  return field ? OfficeFieldText(office, field).str() : std::u16string();
}

XPtr<XChPosition> CreateUnder(XChPosition* parent, XChOffice* office) {
  XPtr<XChPosition> box;
  if (parent && office) parent->InsertSubordinate(&box, office->GetId(), true);
  return box;
}

// The records of one full build and the trees they form. Each node knows the root of its tree
// (union-find), so that the loop test does not walk up a chain.
class CHierarchyTree {
public:
  explicit CHierarchyTree(std::vector<CRecordNode> nodes) : m_nodes(std::move(nodes)), m_set(m_nodes.size()) {
    std::iota(m_set.begin(), m_set.end(), size_t{0});
  }
  CRecordNode& operator[](size_t i) { return m_nodes[i]; }
  size_t size() const { return m_nodes.size(); }

  // Whether the node stands above the candidate; the node is a root when asked.
  bool IsAncestorOf(size_t node, size_t candidate) { return node == candidate || Find(candidate) == node; }
  void Attach(size_t node, size_t parent) {
    m_nodes[parent].children.push_back(node);
    m_nodes[node].parent = parent;
    m_set[node] = Find(parent);
  }
  // The first candidate that can adopt the node.
  size_t Adopter(size_t node, const std::vector<size_t>& candidates, bool sameSecondaryKey) {
    for (size_t candidate : candidates) {
      if (candidate == node || IsAncestorOf(node, candidate)) continue;
      if (sameSecondaryKey && m_nodes[candidate].secondaryKey != m_nodes[node].secondaryKey) continue;
      return candidate;
    }
    return kNone;
  }
  size_t SubtreeSize(size_t node) const {
    size_t count = 0;
    std::vector<size_t> pending{node};
    while (!pending.empty()) {
      const size_t next = pending.back();
      pending.pop_back();
      ++count;
      pending.insert(pending.end(), m_nodes[next].children.begin(), m_nodes[next].children.end());
    }
    return count;
  }

private:
  size_t Find(size_t node) {
    size_t root = node;
    while (m_set[root] != root) root = m_set[root];
    while (m_set[node] != root) node = std::exchange(m_set[node], root);
    return root;
  }

  std::vector<CRecordNode> m_nodes;
  std::vector<size_t> m_set;
};

class CFullBuild {
public:
  CFullBuild(CImportManager& manager, XProject* project, XChPosition* root, XChFieldDef* position, XChFieldDef* reportsTo)
      : m_manager(manager), m_project(project), m_root(root), m_position(position), m_reportsTo(reportsTo) {}

  void Run(const std::vector<XPtr<XChOffice>>& offices);

private:
  std::vector<CRecordNode> MakeNodes(const std::vector<XPtr<XChOffice>>& offices);
  void Sort(std::vector<CRecordNode>& nodes) const;
  void ChiefPass(CHierarchyTree& tree, const NodeMap& primary, const std::vector<std::u16string>& keyOrder);
  void FirstPass(CHierarchyTree& tree, const NodeMap& primary);
  void SecondPass(CHierarchyTree& tree);
  std::vector<XPtr<XChPosition>> CreatePositions(CHierarchyTree& tree);
  void MarkTop(CHierarchyTree& tree, const std::vector<XPtr<XChPosition>>& rootBoxes);

  CImportManager& m_manager;
  XProject* m_project;
  XChPosition* m_root;
  XChFieldDef* m_position;
  XChFieldDef* m_reportsTo;
  XPtr<XChFieldDef> m_secondPosition, m_secondReportsTo;
  XPtr<CExpression> m_chiefCondition;
  NodeMap m_secondary;
  std::vector<CRootEntry> m_roots;
};

std::vector<CRecordNode> CFullBuild::MakeNodes(const std::vector<XPtr<XChOffice>>& offices) {
  const CAdvancedOptionsInfo& options = m_manager.getAdvancedOptionsInfo();
  if (options.m_kind == 1 && options.m_first >= 0 && options.m_second >= 0 && options.m_first != options.m_second &&
      options.m_first != m_position->GetId() && options.m_second != m_reportsTo->GetId()) {
    m_secondPosition = Field(m_project, options.m_first);
    m_secondReportsTo = Field(m_project, options.m_second);
  }
  if (options.m_kind == 2) m_chiefCondition = options.m_criterion;
  std::vector<CRecordNode> nodes;
  nodes.reserve(offices.size());
  for (const XPtr<XChOffice>& office : offices) {
    CRecordNode node;
    node.office = office;
    node.position = Text(office.get(), m_position);
    node.reportsTo = Text(office.get(), m_reportsTo);
    if (m_secondPosition) node.secondaryKey = Text(office.get(), m_secondPosition.get());
    if (m_chiefCondition) {
      XPtr<XChPosition> probe = CreateUnder(m_root, office.get());
      node.conditionMet = probe && vlxutils::TestPosition(probe.get(), m_chiefCondition.get(), nullptr);
      if (probe) m_project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(probe.get())));
    }
    nodes.push_back(std::move(node));
  }
  return nodes;
}

void CFullBuild::Sort(std::vector<CRecordNode>& nodes) const {
  if (IsRefreshRun(m_manager)) return;
  CImportSortInfo sort(m_project, CAdvSortInfo::kPlaceImport);
  if (!sort.LoadInfo(&m_manager) || sort.IsEmpty()) return;
  std::stable_sort(nodes.begin(), nodes.end(), [&](const CRecordNode& a, const CRecordNode& b) {
    return sort.CompareOffices(a.office.get(), b.office.get()) < 0;
  });
}

void CFullBuild::ChiefPass(CHierarchyTree& tree, const NodeMap& primary, const std::vector<std::u16string>& keyOrder) {
  for (const std::u16string& key : keyOrder) {
    const std::vector<size_t>& same = primary.at(key);
    const auto met = std::find_if(same.begin(), same.end(), [&](size_t node) { return tree[node].conditionMet; });
    const size_t chief = met != same.end() ? *met : same.front();
    for (auto it = same.rbegin(); it != same.rend(); ++it)
      if (*it != chief && tree[*it].parent == kNone && !tree.IsAncestorOf(*it, chief)) tree.Attach(*it, chief);
  }
}

void CFullBuild::FirstPass(CHierarchyTree& tree, const NodeMap& primary) {
  CString topValue;
  const ETopOfChart method = m_manager.GetTopOfChartMethod(&topValue);
  for (size_t node = 0; node < tree.size(); ++node) {
    if (tree[node].parent != kNone) continue;
    const bool designated = (method == kTopPositionValue && tree[node].position == topValue.str()) ||
                            (method == kTopReportsToValue && tree[node].reportsTo == topValue.str());
    if (designated) {
      m_roots.push_back({node, true});
      continue;
    }
    const auto candidates = tree[node].reportsTo.empty() ? primary.end() : primary.find(tree[node].reportsTo);
    const size_t adopter = candidates == primary.end() ? kNone : tree.Adopter(node, candidates->second, true);
    if (adopter != kNone) {
      tree.Attach(node, adopter);
      continue;
    }
    if (!tree[node].secondaryKey.empty()) m_secondary[tree[node].secondaryKey].push_back(node);
    m_roots.push_back({node, false});
  }
}

void CFullBuild::SecondPass(CHierarchyTree& tree) {
  if (m_secondary.empty()) return;
  std::vector<CRootEntry> roots = std::exchange(m_roots, {});
  for (const CRootEntry& entry : roots) {
    if (!entry.top) {
      const std::u16string reportsTo = Text(tree[entry.node].office.get(), m_secondReportsTo.get());
      const auto candidates = reportsTo.empty() ? m_secondary.end() : m_secondary.find(reportsTo);
      const size_t adopter = candidates == m_secondary.end() ? kNone : tree.Adopter(entry.node, candidates->second, false);
      if (adopter != kNone) {
        tree.Attach(entry.node, adopter);
        continue;
      }
    }
    m_roots.push_back(entry);
  }
}

// Depth first with an explicit stack; a record whose box cannot be made is left out with its
// branch. Answers the boxes made directly under the root, one per root entry (null when none).
std::vector<XPtr<XChPosition>> CFullBuild::CreatePositions(CHierarchyTree& tree) {
  const bool progress = IsRefreshProgress(m_manager);
  CRPSingleton& singleton = CRPSingleton::instance();
  if (progress) {
    TProgressTask task{false, static_cast<int>(tree.size()), 1};
    singleton.StartProgressTask(task);
  }
  auto create = [&](XChPosition* parent, size_t node) {
    if (progress) {
      singleton.CheckAbort();
      singleton.StepIt();
    }
    return CreateUnder(parent, tree[node].office.get());
  };
  std::vector<XPtr<XChPosition>> rootBoxes;
  for (const CRootEntry& entry : m_roots) {
    XPtr<XChPosition> top = create(m_root, entry.node);
    rootBoxes.push_back(top);
    if (!top) continue;
    std::vector<std::pair<size_t, XPtr<XChPosition>>> pending{{entry.node, top}};
    while (!pending.empty()) {
      auto [node, box] = std::move(pending.back());
      pending.pop_back();
      const std::vector<size_t>& children = tree[node].children;
      std::vector<std::pair<size_t, XPtr<XChPosition>>> made;
      for (size_t child : children)
        if (XPtr<XChPosition> childBox = create(box.get(), child)) made.emplace_back(child, childBox);
      pending.insert(pending.end(), std::make_move_iterator(made.rbegin()), std::make_move_iterator(made.rend()));
    }
  }
  return rootBoxes;
}

void CFullBuild::MarkTop(CHierarchyTree& tree, const std::vector<XPtr<XChPosition>>& rootBoxes) {
  XPtr<CStdListIterator> tops(new CStdListIterator);
  XPtr<XChPosition> lastTop;
  for (size_t i = 0; i < m_roots.size(); ++i)
    if (m_roots[i].top && rootBoxes[i]) {
      tops->emplace_back(rootBoxes[i].get());
      lastTop = rootBoxes[i];
    }
  if (tops->size() == 1) return hierarchy::SetTopMark(lastTop.get(), true);
  if (tops->size() > 1) {
    XCommand join(kArrangeCode, nullptr, static_cast<XIterator*>(tops.get()));
    join.value.SetTag5(kJoinTops);
    m_project->ExecuteCommand(join);
    // The join may leave the tops side by side under the root: then each of them is a top.
    XPtr<XChPosition> above = hierarchy::Superior(lastTop.get());
    if (above) return hierarchy::SetTopMark(above.get(), true);
    for (const XPtr<vlx::XObj>& top : *tops) hierarchy::SetTopMark(XPtr<XChPosition>(top.get()).get(), true);
    return;
  }
  size_t best = kNone, bestSize = 0;
  for (size_t i = 0; i < m_roots.size(); ++i) {
    if (!rootBoxes[i]) continue;
    const size_t size = tree.SubtreeSize(m_roots[i].node);
    if (size > bestSize) best = i, bestSize = size;
  }
  if (best != kNone) hierarchy::SetTopMark(rootBoxes[best].get(), true);
}

void CFullBuild::Run(const std::vector<XPtr<XChOffice>>& offices) {
  std::vector<CRecordNode> nodes = MakeNodes(offices);
  Sort(nodes);
  CHierarchyTree tree(std::move(nodes));
  NodeMap primary;
  std::vector<std::u16string> keyOrder;
  for (size_t node = 0; node < tree.size(); ++node) {
    if (tree[node].position.empty()) continue;
    std::vector<size_t>& same = primary[tree[node].position];
    if (same.empty()) keyOrder.push_back(tree[node].position);
    same.push_back(node);
  }
  if (m_chiefCondition) ChiefPass(tree, primary, keyOrder);
  FirstPass(tree, primary);
  SecondPass(tree);
  MarkTop(tree, CreatePositions(tree));
}

// Level by level: each parent takes the next record and the records after it that report to
// the same value.
void GroupedFill(XChPosition* root, const std::vector<XPtr<XChOffice>>& offices, XChFieldDef* reportsTo) {
  std::vector<XPtr<XChPosition>> parents{XPtr<XChPosition>(root)};
  size_t next = 0;
  while (next < offices.size() && !parents.empty()) {
    std::vector<XPtr<XChPosition>> level;
    for (const XPtr<XChPosition>& parent : parents) {
      if (next >= offices.size()) break;
      const std::u16string run = Text(offices[next].get(), reportsTo);
      do {
        if (XPtr<XChPosition> box = CreateUnder(parent.get(), offices[next].get())) level.push_back(box);
        ++next;
      } while (next < offices.size() && Text(offices[next].get(), reportsTo) == run);
    }
    parents = std::move(level);
  }
}

void PutNotice(CImportManager* manager, UINT id) {
  CString text;
  AfxLoadString(id, text);
  manager->PutMessage(kMessageWarning, text, -1);
}

// Deletes the scenario's charts and makes "Chart1" in its first hierarchy; null without one.
XPtr<XChart> FreshChart(XProject* project, XChScenario* scenario) {
  XPtr<CStdListIterator> charts(new CStdListIterator);
  XPtr<XIterator> list;
  scenario->EnumCharts(&list);
  XPtr<vlx::XObj> item;
  while (list && list->GetNext(&item)) charts->push_back(item);
  if (!charts->empty()) project->ExecuteCommand(XCommand(static_cast<XIterator*>(charts.get())));
  XPtr<XChHierarchy> first = hierarchy::FirstHierarchy(scenario);
  XPtr<XChart> chart;
  if (!first) return chart;
  project->BeginUpdate(0, 0, false);
  first->CreateChart(&chart);
  project->EndUpdate(0, false);
  CString name;
  AfxLoadString(kChartName, name);
  if (chart) project->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(chart.get())));
  return chart;
}

}  // namespace

void CBuildSubChartImpl::BuildSubChart() {
  XProject* project = m_manager->GetXProject();
  XPtr<XChScenario> scenario = hierarchy::FirstScenario(project);
  if (!scenario) return;
  XPtr<XChart> chart = FreshChart(project, scenario.get());
  XChPosition* root = hierarchy::RootOf(chart.get());
  if (!root) return;
  const bool empty = m_manager->GetParamLong(kEmptyHierarchy, -1) != 0;
  XPtr<XChFieldDef> position = Field(project, m_manager->GetParamLong(kPositionField, -1));
  XPtr<XChFieldDef> reportsTo = Field(project, m_manager->GetParamLong(kReportsToField, -1));
  const std::vector<XPtr<XChOffice>> offices = Offices(scenario.get());
  UINT fallback = 0;
  if (!position) fallback = kNoPositionField;
  else if (empty) fallback = kBuildingEmpty;
  else if (!reportsTo) fallback = kNoReportsToField;
  else if (position->GetId() == reportsTo->GetId()) fallback = kSameFields;
  if (fallback != 0) {
    PutNotice(m_manager, fallback);
    if (empty || !reportsTo)
      for (const XPtr<XChOffice>& office : offices) CreateUnder(root, office.get());
    else
      GroupedFill(root, offices, reportsTo.get());
  } else {
    CFullBuild(*m_manager, project, root, position.get(), reportsTo.get()).Run(offices);
  }
  if (!m_changes) return;
  m_changes->RecomputeKeys(m_manager);
  if (m_manager->IsNeedConvertHashes()) m_changes->ConvertKeys();
  m_changes->Reapply(m_manager);
}
