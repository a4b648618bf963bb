#include "orgdata/boxes/CPosition.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

#include "VLZtxx/CPosCountContext.h"
#include "VLZtxx/properties/XPropIds.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CSpacingStyle.h"
#include "objects/core/CNumberRun.h"
#include "objects/core/XPlacePair.h"
#include "objects/core/XWriteOnlyPass.h"
#include "orgdata/TCreator.h"
#include "orgdata/boxes/CChildListIterator.h"
#include "orgdata/boxes/CPositionCaches.h"
#include "orgdata/boxes/CPositionProps.h"
#include "orgdata/boxes/CPositionSetter.h"
#include "orgdata/boxes/FirstGenLayouts.h"
#include "orgdata/boxes/FormatPart.h"
#include "orgdata/boxes/XDesignFormats.h"
#include "orgdata/chartfields/CFieldFmt.h"
#include "orgdata/fields/CFieldVal.h"
#include "orgdata/fields/XFieldNotices.h"
#include "orgdata/tree/CHierarchy.h"
#include "orgdata/tree/COffice.h"
#include "orgdata/tree/CPerson.h"
#include "orgdata/tree/CRecord.h"
#include "orgdata/tree/FieldValCopy.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XCast.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChart.h"

namespace vlx {

namespace {

constexpr DWORD kCopiedFromOriginal = 0xF8 | 0x800000;
constexpr LONG kDeepestDesign = 15;  // the charts' box designs go no deeper

// A kept connector's values, as the connector made from them would write them.
size_t KeptConnectorValues(const void* box, LONG id, CKeptValue* into) {
  return static_cast<const CPosition*>(box)->KeptConnector(id).Values(id, into);
}

// A pass that only writes is shown the box's kept connectors as values, without any object.
bool ShowKeptConnectors(CPosition* box, XAction* visitor) {
  auto* const pass = XCast<XWriteOnlyPass>(visitor);
  if (!pass || !pass->WritesOnly()) return false;
  pass->VisitKeptChildren({kConnectorClass, 0, CKeptConnectorStates::kConnectors, box, &KeptConnectorValues});
  return true;
}

CPosition* AsParentBox(CDataUnknown* owner) {
  return owner && owner->GetClassId() == kPositionClass ? XCast<CPosition>(owner) : nullptr;
}

XChart* FindOwnerChart(CDataUnknown* owner) {
  // A box under a box lies in its chart: no walk up a deep branch.
  if (CPosition* parent = AsParentBox(owner)) return parent->Chart();
  for (CDataUnknown* at = owner; at; at = at->GetOwner())
    if (at->GetClassId() == kChartClass) return XCast<XChart>(at);
  return nullptr;
}

LONG KindOf(XChPosition* box, XChPosition** out) {
  XObjCopyRef(box, out);
  return box ? box->GetKind() : -1;
}

bool IsColumnStyle(LONG style) { return (style & 0xFF16) == 0x216 || (style & 0xFF16) == 0x316; }
LONG ColumnCount(LONG style) { return (style >> 15) & ~1; }

// Ancestors of kinds other than 5 and 6, plus one, counted no higher than most; -1 for a root
// box or group node.
LONG PositionLevel(CPosition* box, LONG most) {
  if (box->GetKind() == CPosition::kRoot || box->GetKind() == CPosition::kGroupNode) return -1;
  LONG level = 1;
  for (CPosition* at = box->GetParentBox(); at && level < most; at = at->GetParentBox())
    if (at->GetKind() != CPosition::kRoot && at->GetKind() != CPosition::kGroupNode) ++level;
  return level;
}

// A box releases its children; the releases nested in it hand theirs to the outermost one, so
// that a deep branch goes without a deep recursion.
void ReleaseChildren(const std::vector<CPosition*>& children) {
  static thread_local std::vector<CPosition*>* pending = nullptr;
  if (pending) {
    pending->insert(pending->end(), children.rbegin(), children.rend());
    return;
  }
  std::vector<CPosition*> stack(children.rbegin(), children.rend());
  pending = &stack;
  while (!stack.empty()) {
    CPosition* child = stack.back();
    stack.pop_back();
    child->Release();
  }
  pending = nullptr;
}

template <class Boxes>
XPtr<CStdListIterator> Snapshot(const Boxes& boxes) {
  XPtr<CStdListIterator> list(new CStdListIterator);
  for (CPosition* box : boxes) list->emplace_back(static_cast<XChPosition*>(box));
  return list;
}

}  // namespace

// Sets a chart value for the length of a call and puts the old one back, also on an exception.
class ChartValueScope {
public:
  ChartValueScope(XChartTree* tree, bool hiding) : m_tree(tree), m_hiding(hiding) {
    if (!m_tree) return;
    m_old = m_hiding ? m_tree->GetHidingLevel() : static_cast<LONG>(m_tree->GetChartFlags());
    if (m_hiding) m_tree->SetHidingLevel(0);
    else m_tree->SetChartFlags(static_cast<DWORD>(m_old) | XChartTree::kSplitAtSubCharts);
  }
  ~ChartValueScope() {
    if (!m_tree) return;
    if (m_hiding) m_tree->SetHidingLevel(m_old);
    else m_tree->SetChartFlags(static_cast<DWORD>(m_old));
  }
  ChartValueScope(const ChartValueScope&) = delete;
  ChartValueScope& operator=(const ChartValueScope&) = delete;

private:
  XChartTree* m_tree;
  bool m_hiding;
  LONG m_old = 0;
};

CPosition::CPosition(CDataUnknown* owner, LONG key)
    : CDataHolded(owner, key),
      m_parentBox(AsParentBox(owner)),
      m_chart(FindOwnerChart(owner)),
      m_tree(XCast<XChartTree>(m_chart)) {}

CPosition::~CPosition() {
  if (m_coManagerGroup) m_coManagerGroup->Release();
  if (m_record) m_record->Release();
  ReleaseChildren(m_children);
}

bool CPosition::showsAll() const { return !m_chart || m_chart->ShowsAllBoxes(); }
bool CPosition::splits() const {
  XChartTree* chart = tree();
  return chart && (chart->GetChartFlags() & XChartTree::kSplitAtSubCharts);
}

template <class Fn>
auto CPosition::withAllShown(Fn fn) {
  ChartValueScope scope(tree(), true);
  return fn();
}

CPosition* CPosition::GetStructuralParent() const {
  CPosition* parent = GetParentBox();
  return parent && parent->m_kind == kGroupNode ? parent->GetParentBox() : parent;
}

// ---- flags and links

DWORD CPosition::GetFlags(BYTE) {
  DWORD word = m_flags & 0x8000FF;
  XChartTree* chart = tree();
  if (chart && (chart->GetChartFlags() & XChartTree::kCollapseFromLevel4) && PositionLevel(this, 4) >= 4) word |= kCollapsed;
  if (IsReal()) return word | (m_flags & 0x1703F00);
  if (m_kind == kRoot || m_kind == kGroupNode) return word | (m_flags & kSideMask);
  if (m_kind != kCoManagerGroup) return word;
  bool all = true;
  if (CPosition* parent = GetParentBox()) {
    auto it = parent->m_children.begin();
    if (it != parent->m_children.end() && *it == parent->m_assistantsGroup) ++it;
    if (it != parent->m_children.end() && *it == parent->m_coManagerGroup) ++it;
    for (; it != parent->m_children.end(); ++it) all = all && ((*it)->m_flags & kLayoutSwitch);
  }
  return word | (all ? kLayoutSwitch : 0) | (m_flags & kCollapsed);
}

bool CPosition::GetHierarchy(XChHierarchy** hierarchy) {
  XPtr<XChHierarchy> found;
  if (m_chart) m_chart->GetHierarchy(&found);
  return found ? XObjCopyRef(found.get(), hierarchy) : XNoInterface(hierarchy);
}

bool CPosition::GetScenario(XChScenario** scenario) {
  XPtr<XChHierarchy> hierarchy;
  XPtr<XChScenario> found;
  if (GetHierarchy(&hierarchy)) hierarchy->GetScenario(&found);
  return found ? XObjCopyRef(found.get(), scenario) : XNoInterface(scenario);
}

bool CPosition::GetChart(XChart** chart) { return m_chart ? XObjCopyRef(m_chart, chart) : XNoInterface(chart); }

bool CPosition::GetOriginal(XChPosition** original) {
  if ((GetFlags(0) & kClone) && m_linkBox) return XObjCopyRef(static_cast<XChPosition*>(m_linkBox), original);
  return XNoInterface(original);
}

bool CPosition::opensSubChart(bool viaOtherList, XChSubChart** subChart, XChPosition** top) {
  XNoInterface(top);
  XPtr<XChSubChart> found;
  if (m_chart && (m_flags & kOpensSubChart)) {
    if (viaOtherList) m_chart->GetSubChart(m_key, &found);
    else m_chart->GetSubChart2(m_key, &found);
  }
  if (!found) return XNoInterface(subChart);
  XObjCopyRef(found.get(), subChart);
  CPosition* head = found->GetTopBox();
  return XObjCopyRef(static_cast<XChPosition*>(head), top);
}

bool CPosition::GetOpenedSubChart(XChSubChart** subChart, XChPosition** top) { return opensSubChart(false, subChart, top); }

bool CPosition::FindOpenedSubChart(XChSubChart** subChart, XChPosition** top) {
  ChartValueScope scope(tree(), false);
  return opensSubChart(true, subChart, top);
}

bool CPosition::GetBranchSubChart(XChSubChart** subChart, XChPosition** top) {
  CPosition* parent = GetParentBox();
  if (m_kind != kCoManager || !parent) return GetOpenedSubChart(subChart, top);
  if ((parent->m_flags & kOpensSubChart) && parent->m_linkBox) parent = parent->m_linkBox;
  std::list<CPosition*> layout;
  layoutChildrenOf(parent, layout);
  if (!layout.empty() && layout.front()->BranchStyle() == kAssistantsStyle) layout.pop_front();
  if (!layout.empty() && layout.front()->m_kind == kCoManagerGroup) return GetOpenedSubChart(subChart, top);
  XNoInterface(top);
  XPtr<XChSubChart> found;
  if (!parent->m_coManagerGroup || !parent->m_coManagerGroup->GetOpenedSubChart(&found, nullptr) || !found)
    return XNoInterface(subChart);
  XObjCopyRef(found.get(), subChart);
  return XObjCopyRef(static_cast<XChPosition*>(m_linkBox), top), true;
}

namespace {

// Never 0, the generation of a box that has not asked yet.
std::atomic<unsigned> g_branchGeneration{1};

}  // namespace

void CPosition::BranchesChanged() {
  if (g_branchGeneration.fetch_add(1, std::memory_order_relaxed) + 1 == 0) g_branchGeneration.store(1, std::memory_order_relaxed);
}

// The nearest ancestor that opens a sub-chart, else the top of the branch. Every box passed on
// the way keeps the answer, so that a box under a box that knows it asks no further.
CPosition* CPosition::branchAnchor() {
  const unsigned generation = g_branchGeneration.load(std::memory_order_relaxed);
  CPosition* anchor = nullptr;
  CPosition* known = nullptr;  // the first box on the way that needs no new answer
  for (CPosition* at = this;; at = at->m_parentBox) {
    if (at->m_anchorGeneration == generation) {
      anchor = at->m_branchAnchor;
      known = at;
      break;
    }
    CPosition* parent = at->m_parentBox;
    if (!parent || (parent->m_flags & kOpensSubChart)) {
      anchor = parent ? parent : at;
      known = parent;
      break;
    }
  }
  for (CPosition* at = this; at != known; at = at->m_parentBox) {
    at->m_branchAnchor = anchor;
    at->m_anchorGeneration = generation;
  }
  return anchor;
}

XChSubChart* CPosition::GetOwnerBox() {
  CPosition* anchor = branchAnchor();
  if (anchor != this && (anchor->m_flags & kOpensSubChart)) {
    XPtr<XChSubChart> found;
    anchor->FindOpenedSubChart(&found, nullptr);
    return found.get();  // the chart keeps it
  }
  return XCast<XChSubChart>(anchor->m_pOwner);
}

bool CPosition::GetSubChart(XChSubChart** subChart) {
  XChSubChart* found = GetOwnerBox();
  return found ? XObjCopyRef(found, subChart) : XNoInterface(subChart);
}

bool CPosition::GetRecord(XChRecord** record) {
  return m_record ? XObjCopyRef(static_cast<XChRecord*>(m_record), record) : XNoInterface(record);
}

bool CPosition::GetOffice(XChOffice** office) {
  return m_record ? m_record->GetOffice(office) : XNoInterface(office);
}

void CPosition::GetPerson(XChPerson** person) {
  XPtr<XChOffice> office;
  if (!GetOffice(&office) || !office->GetPerson(person)) XNoInterface(person);
}

void CPosition::SetRingBits(DWORD bits, bool on) {
  bits &= kDotted | kRingHead;
  for (CPosition* box : {this, m_linkBox})
    if (box) box->m_flags = on ? (box->m_flags | bits) : (box->m_flags & ~bits);
}

bool CPosition::GetNextDotted(XChPosition** next, XChPosition** nextLink) {
  XChartTree* chart = tree();
  XChPosition* found = chart && (GetFlags(0) & kDotted) ? chart->GetNextInRing(resolved()) : nullptr;
  if (!found) return XNoInterface(next), XNoInterface(nextLink);
  XObjCopyRef(found, next);
  auto* box = XCast<CPosition>(found);
  XObjCopyRef(box && box->m_linkBox ? static_cast<XChPosition*>(box->m_linkBox) : nullptr, nextLink);
  return true;
}

// ---- the tree

bool CPosition::leadingAssistants(const Children& list) const {
  return m_assistantsGroup && !list.empty() && list.front() == m_assistantsGroup;
}

// The chart's flags are asked last: the link is checked first.
CPosition* CPosition::acrossSplit(CPosition* parent) const { return parent->m_linkBox && splits() ? parent->m_linkBox : parent; }

LONG CPosition::GetParent(XChPosition** parent) { return KindOf(ShownParent(), parent); }

LONG CPosition::GetSuperior(XChPosition** superior) {
  XNoInterface(superior);
  XPtr<XChPosition> parent;
  const LONG kind = GetParent(&parent);
  if (kind >= kCoManagerGroup && kind <= kOrdinary) return XObjCopyRef(parent.get(), superior), kind;
  return parent ? parent->GetSuperior(superior) : -1;
}

LONG CPosition::GetChildCount(LONG* assistants) {
  CPosition* box = resolved();
  if (assistants) *assistants = 0;
  if (endsAtSubChart()) return 0;
  const bool all = showsAll();
  CPosition* group = box->m_assistantsGroup;
  if (assistants && group && (all || !(group->m_flags & kHidden)))
    *assistants = static_cast<LONG>(std::count_if(group->m_children.begin(), group->m_children.end(),
                                                  [&](CPosition* c) { return all || !(c->m_flags & kHidden); }));
  LONG count = 0;
  for (CPosition* child : box->m_children)
    if (child != group && (all || !(child->m_flags & kHidden))) ++count;
  return count;
}

LONG CPosition::GetChild(LONG index, XChPosition** child) {
  CPosition* box = resolved();
  XNoInterface(child);
  if (index < 0 || endsAtSubChart()) return -1;
  const bool all = showsAll();
  for (CPosition* at : box->m_children) {
    if (at == box->m_assistantsGroup || (!all && (at->m_flags & kHidden))) continue;
    if (index-- == 0) return KindOf(at, child);
  }
  return -1;
}

bool CPosition::GetAssistantsGroup(XChPosition** group) {
  CPosition* found = resolved()->m_assistantsGroup;
  if (found && (showsAll() || !(found->m_flags & kHidden))) return XObjCopyRef(static_cast<XChPosition*>(found), group);
  return XNoInterface(group);
}

LONG CPosition::GetAssistant(LONG index, XChPosition** assistant) {
  XPtr<XChPosition> group;
  if (!GetAssistantsGroup(&group)) return XNoInterface(assistant), -1;
  return group->GetChild(index, assistant);
}

void CPosition::EnumChildren(XIterator** children) {
  CPosition* box = resolved();
  if (endsAtSubChart()) {
    XPtr<XIterator> empty(new CFakeIterator(nullptr));
    XObjCopyRef(empty.get(), children);
  } else if (showsAll()) {
    XPtr<XIterator> live(new CChildListIterator<CPosition>(static_cast<XChPosition*>(box), &box->m_children));
    XObjCopyRef(live.get(), children);
  } else {
    std::list<CPosition*> shownOnes;
    for (CPosition* child : box->m_children)
      if (!(child->m_flags & kHidden)) shownOnes.push_back(child);
    XObjCopyRef(static_cast<XIterator*>(Snapshot(shownOnes).get()), children);
  }
}

bool CPosition::GetCoManagerGroup(XChPosition** group) {
  CPosition* parent = GetParentBox();
  if (m_kind == kCoManager && parent && parent->m_coManagerGroup)
    return XObjCopyRef(static_cast<XChPosition*>(parent->m_coManagerGroup), group);
  return XNoInterface(group);
}

LONG CPosition::GetChildCountAll(LONG* a) { return withAllShown([&] { return GetChildCount(a); }); }
LONG CPosition::GetChildAll(LONG i, XChPosition** c) { return withAllShown([&] { return GetChild(i, c); }); }
bool CPosition::GetAssistantsGroupAll(XChPosition** g) { return withAllShown([&] { return GetAssistantsGroup(g); }); }
LONG CPosition::GetAssistantAll(LONG i, XChPosition** a) { return withAllShown([&] { return GetAssistant(i, a); }); }
LONG CPosition::GetParentAll(XChPosition** p) { return withAllShown([&] { return GetParent(p); }); }
void CPosition::EnumChildrenAll(XIterator** c) { withAllShown([&] { EnumChildren(c); return 0; }); }
LONG CPosition::GetSuperiorAll(XChPosition** s) { return withAllShown([&] { return GetSuperior(s); }); }
bool CPosition::GetCoManagerGroupAll(XChPosition** g) { return withAllShown([&] { return GetCoManagerGroup(g); }); }

CPosition::Children::const_iterator CPosition::othersBegin() const {
  auto it = m_children.begin();
  if (it != m_children.end() && *it == m_assistantsGroup) ++it;
  if (it != m_children.end() && *it == m_coManagerGroup) ++it;
  return it;
}

CPosition* CPosition::LastChildInOrder() const {
  if (othersBegin() != m_children.end()) return m_children.back();
  return m_coManagerGroup ? m_coManagerGroup : m_assistantsGroup;
}

template <class Out>
Out CPosition::childrenInOrder(Out out) const {
  if (m_assistantsGroup) *out++ = m_assistantsGroup;
  if (m_coManagerGroup) *out++ = m_coManagerGroup;
  return std::copy(othersBegin(), m_children.cend(), out);
}

std::list<CPosition*> CPosition::ChildrenInOrder() const {
  std::list<CPosition*> order;
  childrenInOrder(std::back_inserter(order));
  return order;
}

// ---- counterparts and sides

namespace {

// Whether the box's own chart has a hierarchy and the other chart is of it; the own chart is
// surely of its own, so only another chart is asked.
bool SameHierarchy(XChart* own, XChart* other) {
  XPtr<XChHierarchy> mine;
  if (own) own->GetHierarchy(&mine);
  if (!mine) return false;
  if (other == own) return true;
  XPtr<XChHierarchy> theirs;
  other->GetHierarchy(&theirs);
  return mine.get() == theirs.get();
}

}  // namespace

CPosition* CPosition::TopOfSubChart(XChSubChart* subChart) const { return subChart ? subChart->GetTopBox() : nullptr; }

CPosition* CPosition::FindCounterpart(XChart* chart) {
  if (!chart) return (m_flags & kClone) && m_linkBox ? m_linkBox : this;
  if (!SameHierarchy(m_chart, chart)) return nullptr;
  if (m_kind == kRoot) {
    XPtr<XChSubChart> ownMain, otherMain;
    if (m_chart && m_chart->GetMainSubChart(&ownMain) && TopOfSubChart(ownMain) == this)
      return chart->GetMainSubChart(&otherMain) ? TopOfSubChart(otherMain) : nullptr;
    auto* ownTree = tree();
    auto* otherTree = XCast<XChartTree>(chart);
    if (ownTree && otherTree && ownTree->GetRootPosition() == this) return XCast<CPosition>(otherTree->GetRootPosition());
    return nullptr;
  }
  if (m_kind == kGroupNode) {
    CPosition* parent = GetParentBox();
    CPosition* counterpart = parent ? parent->FindCounterpart(chart) : nullptr;
    if (!counterpart) return nullptr;
    for (CPosition* child : counterpart->m_children)
      if (child->m_key == m_key) return child;
    return nullptr;
  }
  if (!m_record) return nullptr;
  for (XChPosition* candidate : m_record->Boxes()) {
    auto* box = XCast<CPosition>(candidate);
    if (box && box->m_chart == chart) return (box->m_flags & kClone) && box->m_linkBox ? box->m_linkBox : box;
  }
  return nullptr;
}

CPosition* CPosition::FindCounterpartLink(XChart* chart) {
  auto link = [](CPosition* box) { return box && (box->m_flags & kOpensSubChart) && box->m_linkBox ? box->m_linkBox : box; };
  if (!chart) return link(this);
  if (m_kind == kRoot) return this;
  if (m_kind == kGroupNode || !m_record) return FindCounterpart(chart);
  if (!SameHierarchy(m_chart, chart)) return nullptr;
  for (XChPosition* candidate : m_record->Boxes()) {
    auto* box = XCast<CPosition>(candidate);
    if (box && box->m_chart == chart) return link(box);
  }
  return nullptr;
}

bool CPosition::CompareSide(CPosition* a, CPosition* b) {
  const DWORD sa = a->m_flags & kSideMask, sb = b->m_flags & kSideMask;
  if (sa == sb) {
    if (sa == 0x24000) return a->GetGroupIndex() > b->GetGroupIndex();
    if (sa == 0x14000) return a->GetGroupIndex() < b->GetGroupIndex();
    return false;
  }
  switch (sa) {
    case 0x24000: return true;
    case 0x20000: return sb != 0x24000;
    case 0: return !(sb & 0x20000);
    case 0x10000: return sb == 0x14000;
    default: return false;
  }
}

void CPosition::SortDepartmentGroups() {
  if (!m_pFactory || m_pFactory->IsReplaying() || !(GetFlags(0) & kHasDepartments)) return;
  std::vector<CPosition*> order(m_children.begin(), m_children.end());
  if (!order.empty() && order.front() == m_assistantsGroup) order.erase(order.begin());
  if (std::is_sorted(order.begin(), order.end(), CompareSide)) return;
  std::stable_sort(order.begin(), order.end(), CompareSide);
  for (size_t i = 1; i < order.size(); ++i) {
    const XPlacePair move{static_cast<XDataUnknown*>(order[i]), static_cast<XDataUnknown*>(order[i - 1])};
    SetValueById(kPlaceAfterValue, &move, kPositionClass);
  }
}

bool CPosition::CompareSideObj(XDataUnknown* a, XDataUnknown* b) {
  auto* x = XCast<CPosition>(a);
  auto* y = XCast<CPosition>(b);
  return x && y && CompareSide(x, y);
}

// ---- co-boxes and layout children

bool CPosition::IsCoBoxHead() {
  CPosition* parent = GetParentBox();
  CPosition* grand = parent ? parent->GetParentBox() : nullptr;
  if (BranchStyle() != kAssistantsStyle || !grand || !(parent->GetFlags(0) & kCoBox)) return false;
  for (CPosition* child : grand->m_children) {
    if (!shown(child) || !(child->GetFlags(0) & kCoBox)) continue;
    std::list<CPosition*> layout;
    layoutChildrenOf(child, layout);
    return !layout.empty() && layout.front() == this;
  }
  return false;
}

void CPosition::collectCoBoxes(CPosition* parent, std::list<XPtr<XObj>>& out, bool& started) {
  for (CPosition* child : parent->m_children) {
    if (!shown(child) || !(child->GetFlags(0) & kCoBox)) continue;
    if (!started) {
      if (child != this) return;
      started = true;
      continue;
    }
    out.emplace_back(static_cast<XChPosition*>(child));
  }
}

LONG CPosition::EnumCoBoxes(XIterator** coBoxes) {
  // Only a co-box can head a run; the rest need not scan their siblings.
  if (!(GetFlags(0) & kCoBox)) {
    XNoInterface(coBoxes);
    return 0;
  }
  CPosition* parent = GetParentBox();
  XPtr<CStdListIterator> list(new CStdListIterator);
  bool started = false;
  if (parent) {
    const bool head = parent->IsCoBoxHead();
    collectCoBoxes(parent, *list, started);
    CPosition* group = parent;
    CPosition* grand = parent->GetParentBox();
    // A head of a co-box area goes on into the assistants groups of the co-boxes that follow.
    while (started && head && grand) {
      auto it = std::find_if(grand->m_children.begin(), grand->m_children.end(),
                             [&](CPosition* c) { return c->m_assistantsGroup == group; });
      CPosition* next = nullptr;
      for (it = it == grand->m_children.end() ? it : std::next(it); it != grand->m_children.end() && !next; ++it)
        if (shown(*it) && ((*it)->GetFlags(0) & kCoBox) && (*it)->m_assistantsGroup && shown((*it)->m_assistantsGroup))
          next = *it;
      if (!next) break;
      group = next->m_assistantsGroup;
      for (CPosition* child : group->m_children)
        if (shown(child) && (child->GetFlags(0) & kCoBox)) list->emplace_back(static_cast<XChPosition*>(child));
    }
  }
  if (list->empty()) return XNoInterface(coBoxes), 0;
  XObjCopyRef(static_cast<XIterator*>(list.get()), coBoxes);
  return list->GetSize();
}

void CPosition::layoutChildrenOf(CPosition* box, std::list<CPosition*>& out) {
  XPtr<XIterator> children;
  box->EnumLayoutChildren(&children);
  XPtr<XObj> element;
  while (children && children->GetNext(&element))
    if (auto* child = XCast<CPosition>(element.get())) out.push_back(child);
}

void CPosition::EnumLayoutChildren(XIterator** children) {
  std::vector<CPosition*> out;
  LayoutChildren(out);
  // Most boxes are leaves: they hand out no iterator rather than an empty one.
  if (out.empty()) {
    XNoInterface(children);
    return;
  }
  XObjCopyRef(static_cast<XIterator*>(Snapshot(out).get()), children);
}

void CPosition::LayoutChildren(std::vector<CPosition*>& out) {
  out.clear();
  CPosition* box = FindCounterpart(nullptr);
  CPosition* parent = GetParentBox();
  if (endsAtSubChart()) {
  } else if (box->m_kind == kCoManager && parent) {
    CPosition* p = (parent->m_flags & kOpensSubChart) && parent->m_linkBox ? parent->m_linkBox : parent;
    std::list<CPosition*> layout;
    layoutChildrenOf(p, layout);
    if (!layout.empty() && layout.front() == p->m_assistantsGroup) layout.pop_front();
    if ((layout.empty() || layout.front()->m_kind != kCoManagerGroup) && p->m_coManagerGroup) {
      std::list<CPosition*> group;
      layoutChildrenOf(p->m_coManagerGroup, group);
      out.assign(group.begin(), group.end());
    }
  } else if ((box->GetFlags(0) & kCoBox) && parent) {
    CPosition* assistants = nullptr;
    bool first = true;
    for (CPosition* peer : parent->m_children) {
      if (!shown(peer) || !(peer->GetFlags(0) & kCoBox)) continue;
      if (first && peer != box) break;
      first = false;
      for (CPosition* child : peer->m_children) {
        if (!shown(child)) continue;
        if (child == peer->m_assistantsGroup) assistants = assistants ? assistants : child;
        else out.push_back(child);
      }
    }
    std::stable_sort(out.begin(), out.end(), CompareSide);
    if (assistants) out.insert(out.begin(), assistants);
  } else if (box->IsCoBoxHead()) {
    CPosition* grand = parent ? parent->GetParentBox() : nullptr;
    bool firstCoBox = true;
    for (CPosition* peer : grand ? grand->m_children : Children{}) {
      if (!shown(peer) || !(peer->GetFlags(0) & kCoBox) || !peer->m_assistantsGroup || !shown(peer->m_assistantsGroup)) continue;
      for (CPosition* child : peer->m_assistantsGroup->m_children) {
        if (!shown(child)) continue;
        const bool coBox = child->GetFlags(0) & kCoBox;
        if (!coBox || firstCoBox) out.push_back(child);
        firstCoBox = firstCoBox && !coBox;
      }
    }
  } else {
    CPosition* assistants = nullptr;
    CPosition* coManagers = nullptr;
    bool firstCoBox = true;
    // One block for the children of a box that has any; a leaf takes none.
    if (!box->m_children.empty()) out.reserve(box->m_children.size());
    auto it = box->m_children.begin();
    if (it != box->m_children.end() && *it == box->m_assistantsGroup) assistants = *it++;
    if (it != box->m_children.end() && *it == box->m_coManagerGroup) coManagers = *it++;
    for (; it != box->m_children.end(); ++it) {
      if (!shown(*it)) continue;
      const bool coBox = (*it)->GetFlags(0) & kCoBox;
      if (!coBox || firstCoBox) out.push_back(*it);
      firstCoBox = firstCoBox && !coBox;
    }
    if (coManagers && shown(coManagers)) out.insert(out.size() > 1 ? out.begin() : out.end(), coManagers);
    if (assistants && shown(assistants)) out.insert(out.begin(), assistants);
  }
}

// ---- sub-objects

void CPosition::EnumConnectors(XIterator** connectors) { GetSubObjects(kConnectorClass, connectors); }

bool CPosition::GetConnector(LONG id, XChConnector** connector) {
  makeKeptConnectors();
  XPtr<XChConnector> found(XCast<XChConnector>(static_cast<XObj*>(m_connectors.Find(id))));
  return found ? XObjCopyRef(found.get(), connector) : XNoInterface(connector);
}

void CPosition::EnumFields(XIterator** fields) { GetSubObjects(kFieldClass, fields); }

bool CPosition::GetField(LONG id, XChField** field) {
  XPtr<XChField> found(XCast<XChField>(static_cast<XObj*>(m_shownFields.Find(id))));
  return found ? XObjCopyRef(found.get(), field) : XNoInterface(field);
}

void CPosition::EnumDrawings(XIterator** drawings) { EnumAnchoredDrawings(drawings); }

bool CPosition::GetClampingLine(CLineStyle& style) {
  CPositionCaches(*this).FillClampingLine(style);
  return true;
}

// A run of co-boxes is drawn as one box: the first shows the others as its further records.
void CPosition::EnumRecords(XIterator** records) {
  XPtr<XIterator> coBoxes;
  if (EnumCoBoxes(&coBoxes) > 0 && coBoxes) {
    XObjCopyRef(coBoxes.get(), records);
    return;
  }
  XPtr<XIterator> empty(new CFakeIterator(nullptr));
  XObjCopyRef(empty.get(), records);
}

LONG CPosition::GetGroup(XChPosition** group) {
  CPosition* parent = GetParentBox();
  return KindOf(parent && parent->m_kind == kGroupNode ? parent : nullptr, group);
}

bool CPosition::GetLink(XChSubChart** parent, XChPosition** link) { return XNoInterface(parent), XNoInterface(link); }

bool CPosition::EnumRelated(LONG classId, XIterator** out) {
  switch (classId) {
    case kFieldValueClass: m_fieldValues.Enumerate(static_cast<XChPosition*>(this), out); return true;
    case kConnectorClass:
      makeKeptConnectors();
      m_connectors.Enumerate(static_cast<XChPosition*>(this), out);
      return true;
    case kFieldClass: m_shownFields.Enumerate(static_cast<XChPosition*>(this), out); return true;
    case kPositionClass: XObjCopyRef(static_cast<XIterator*>(Snapshot(ChildrenInOrder()).get()), out); return true;
    default: return XNoInterface(out);
  }
}

bool CPosition::FindRelated(LONG classId, LONG key, XDataUnknown** out) {
  switch (classId) {
    case kFieldValueClass: return m_fieldValues.FindAs(key, out);
    case kConnectorClass:
      makeKeptConnectors();
      return m_connectors.FindAs(key, out);
    case kFieldClass: return m_shownFields.FindAs(key, out);
    case kPositionClass:
      if (m_coManagerGroup && m_coManagerGroup->m_key == key) return XObjCopyRef(static_cast<XDataUnknown*>(m_coManagerGroup), out);
      if (key > m_largestChildKey) return XNoInterface(out);  // a new box's key, as a rule
      for (CPosition* child : m_children)
        if (child->m_key == key) return XObjCopyRef(static_cast<XDataUnknown*>(child), out);
      return XNoInterface(out);
    default: return XNoInterface(out);
  }
}

void CPosition::EnumChildren(XAction* visitor) {
  // None is made for a pass that only writes.
  if (!(m_state & kConnectorsKept) || m_connectors.Size() != 0 || !ShowKeptConnectors(this, visitor)) makeKeptConnectors();
  visitChildren(visitor);
}

void CPosition::EnumerateChildren(XAction* visitor) { visitChildren(visitor); }

void CPosition::visitChildren(XAction* visitor) {
  for (const CChildMap* map : {&m_connectors, &m_fieldValues, &m_shownFields})
    for (const auto& [id, child] : map->Items()) visitor->VisitChild(child);
  // A copy, since the visitor may change the children: on the stack for the usual few.
  if (m_children.empty() && !m_coManagerGroup) return;
  constexpr size_t kOnStack = 16;
  CPosition* onStack[kOnStack];
  std::vector<CPosition*> onHeap;
  const size_t most = m_children.size() + 2;  // with the two groups, which may stand apart
  if (most > kOnStack) onHeap.resize(most);
  CPosition** const first = most > kOnStack ? onHeap.data() : onStack;
  CPosition** const last = childrenInOrder(first);
  for (CPosition** child = first; child != last; ++child) visitor->VisitChild(static_cast<XDataUnknown*>(*child));
}

namespace {

constexpr DWORD kCurrentVersion = 0x700F2;
constexpr DWORD kVersion6 = 0x600F2;

DWORD VersionOf(XAction* visitor) {
  const DWORD* version = visitor->GetVersion();
  return version ? *version : kCurrentVersion;
}

bool Before(DWORD version, DWORD than) { return static_cast<LONG>(version) < static_cast<LONG>(than); }

// A real box's parts for a field definition: its shown field, and its value of a formula field.
// own is the box's factory as the engine's own, when the caller has it; check what entering the
// parts asks of the box's own.
void MakeFieldParts(CPosition* box, XChFieldDef* def, CDataFactory* own,
                    CDataFactory::EKeyCheck check = CDataFactory::EKeyCheck::kAsk) {
  if (!def) return;
  XDataFactory* const factory = box->GetFactory();
  if (def->GetKind() == efoComputed) CreateFieldPart<CFieldVal>(factory, box, kFieldValueClass, def, own, check);
  CreateFieldPart<CFieldFmt>(factory, box, kFieldClass, def, own, check);
}

}  // namespace

// A group node has no background, box, shadow or spacing; layout roots go to files from 6.0 on.
bool CPosition::refersTo(EFormat which) const {
  if (which >= kBackground && which <= kSpacing) return m_kind != kGroupNode;
  return true;
}

void CPosition::EnumRefs(XAction* visitor) {
  if (m_record) visitor->VisitRef(m_record->QueryData());
  const bool layouts = !Before(VersionOf(visitor), kVersion6);
  for (int which = kArrow1; which < kFormatCount; ++which) {
    const bool layout = which == kLayoutRoot || which == kAltLayoutRoot;
    if (m_formats[which] && refersTo(EFormat(which)) && (!layout || layouts)) visitor->VisitRef(m_formats[which].get());
  }
  // Older files take the layout as a first-generation one.
  if (layouts || !IsReal()) return;
  const LONG old = OldLayoutIdFor(*this, static_cast<XDataUnknown*>(m_formats[kLayoutRoot].get()), visitor);
  auto* project = m_pFactory ? XCast<CDataUnknown>(m_pFactory->GetProjectObject()) : nullptr;
  XPtr<XDataUnknown> written;
  if (old != -1 && project && project->GetSubObject(kBoxLayoutClass, old, &written)) visitor->VisitRef(written.get());
}

// Missing records are left out rather than written as ids that name nothing.
void CPosition::EnumValues(XAction* visitor) {
  const DWORD version = VersionOf(visitor);
  const bool old = Before(version, kVersion6);
  CNumberRun numbers(visitor);
  auto write = [&](LONG id, LONG value) { numbers.Add(id, value); };
  auto writeFormats = [&](int from, int to) {
    for (int which = from; which <= to; ++which)
      if (m_formats[which] && refersTo(EFormat(which))) write(kFormatRefs[which].valueId, m_formats[which]->GetKey());
  };
  writeFormats(kArrow1, kLineShadow);
  writeFormats(kBackground, kSpacing);
  if (!old) writeFormats(kLayoutRoot, kAltLayoutRoot);
  if (old) numbers.Flush();  // the old layout is looked up through the visitor
  const LONG oldLayout = old && IsReal() ? OldLayoutIdFor(*this, static_cast<XDataUnknown*>(m_formats[kLayoutRoot].get()), visitor) : -1;
  if (oldLayout != -1) write(kOldLayoutValue, oldLayout);
  const LONG style = m_branchStyle;
  write(kBranchStyleValue, old && (style == 23 || style == 24) ? style - 13 : style);
  if (m_kind != kGroupNode) write(kAssistantsStyleValue, m_assistantsStyle);
  if (old) {
    if ((m_kind != kRoot && m_kind != kGroupNode) || (GetFlags(0) & 0x4000)) write(kFlagsValue, static_cast<LONG>(m_flags & 0xFFFF));
  } else {
    write(kFlagsValue, static_cast<LONG>(m_flags & 0xFFFFFF));
    if (m_flags >> 24) write(kWholeFlagsValue, static_cast<LONG>(m_flags));
    if (m_kind == kGroupNode) write(kGroupIndexValue, m_slotIndex);
  }
  auto writePair = [&](LONG id, const std::pair<double, double>& pair) {
    const double values[2] = {pair.first, pair.second};
    visitor->VisitValue(id, values, 2);
  };
  if (IsReal()) write(kSlotIndexValue, m_slotIndex);
  numbers.Flush();
  if (IsReal()) {
    writePair(kBoxSizeValue, m_boxSize);
    writePair(kLayoutPairValue, m_layoutPair);
  }
  writePair(kBranchPairValue, m_branchPair);
}

// ---- binding and life cycle

void CPosition::bindRecord() {
  if (m_key == -1) {
    m_kind = kRoot;
    return;
  }
  XPtr<XChHierarchy> hierarchy;
  auto* records = GetHierarchy(&hierarchy) ? XCast<CHierarchy>(hierarchy.get()) : nullptr;
  CRecord* const record = records ? records->FindRecord(m_key) : nullptr;
  if (!record) {
    m_kind = kGroupNode;
    return;
  }
  record->AddRef();
  m_record = record;
  if (m_flags & kClone) {
    for (XChPosition* candidate : record->Boxes()) {
      auto* original = XCast<CPosition>(candidate);
      if (!original || original->m_chart != m_chart) continue;
      m_linkBox = original;
      original->m_linkBox = this;
      m_flags = (m_flags & ~kCopiedFromOriginal) | (original->m_flags & kCopiedFromOriginal);
      break;
    }
  }
  record->AddBox(this);
  // A box that undo or redo brings back keeps its kind.
  if (!m_pFactory || !m_pFactory->IsReplaying()) m_kind = record->Office() ? kOrdinary : kCoManagerGroup;
}

void CPosition::releaseRecord() {
  CRecord* record = std::exchange(m_record, nullptr);
  if (!record) return;
  if ((m_flags & kClone) && m_linkBox) {
    if (m_linkBox->m_linkBox == this) m_linkBox->m_linkBox = nullptr;
    m_linkBox = nullptr;
  }
  const XPtr<CRecord> held(record);  // the box's own reference may be the last one
  record->Release();
  record->RemoveBox(this);
}

// A new ordinary box in a column style takes the row of the last run unless that row is full.
void CPosition::placeInColumns() {
  CPosition* parent = GetParentBox();
  if (m_kind != kOrdinary || !parent || !IsColumnStyle(parent->m_branchStyle)) return;
  const auto& siblings = parent->m_children;
  if (siblings.empty() || siblings.back()->m_kind != kOrdinary) {
    m_slotIndex = 0;
    return;
  }
  const LONG row = siblings.back()->m_slotIndex;
  const LONG columns = ColumnCount(parent->m_branchStyle);
  LONG run = 0;
  for (auto it = siblings.rbegin(); it != siblings.rend() && run < columns; ++it, ++run)
    if ((*it)->m_kind != kOrdinary || (*it)->m_slotIndex != row) break;
  m_slotIndex = run >= columns ? row + 1 : row;
}

void CPosition::makeSubObjects() {
  CDataFactory* const own = XCast<CDataFactory>(m_pFactory);
  if (IsReal()) {
    m_fieldsLevel = FieldDesignLevel();  // the box stays where it is while its fields are made
    // A box without field parts gets them for each field definition once: none of them is held yet.
    const bool none = m_shownFields.IsEmpty() && m_fieldValues.IsEmpty();
    const auto check = none ? CDataFactory::EKeyCheck::kNoneHeld : CDataFactory::EKeyCheck::kAsk;
    ForEachFieldDef(m_pFactory, own, [this, own, check](XDataUnknown* def) {
      if (def->GetClassId() == kFieldDefClass) MakeFieldParts(this, def->QueryFieldDef(), own, check);
    });
    m_fieldsLevel = kLevelUnknown;
  }
  // A box keeps its connectors as values until they are asked for, new or read: nothing of them is
  // made, announced or recorded before. One that holds made connectors keeps those.
  if (m_pFactory->IsSuspended() || m_connectors.IsEmpty()) m_state |= kConnectorsKept;
}

void CPosition::makeKeptConnectors() {
  if (!(m_state & kConnectorsKept)) return;
  m_state &= ~kConnectorsKept;
  const CKeptConnectorStates kept = std::move(m_keptConnectors);
  if (!m_pFactory) return;
  m_connectors.Reserve(kConnectorCount);
  for (LONG id = 0; id < kConnectorCount; ++id) {
    auto* made = XCast<CDataUnknown>(m_pFactory->GetOrCreate(static_cast<XDataUnknown*>(this), kConnectorClass, id, true));
    const CConnectorState state = kept.Get(id);
    if (made && kept) made->SetValueById(CConnectorState::kKeptStateValue, &state, 0);
  }
}

void CPosition::KeepConnector(LONG id, const CConnectorState& state) { m_keptConnectors.Set(id, state); }

// The formats of the chart's default design, as plain assignments: the box is not in the chart yet.
// Every box of the chart takes the same, kept by the chart after the first.
void CPosition::takeDesignFormats() {
  if (!m_chart) return;
  const LONG first = m_kind == kGroupNode ? XP_LINE : XP_BOX;
  const XChartTree::DefaultRecords* kept = KeptDefaults(-1, -1, first);
  XChartTree::DefaultRecords found;
  if (!kept) {
    found = findDesignFormats();
    KeepDefaults(-1, -1, first, found);
    kept = &found;
  }
  for (int format = kArrow1; format <= kSpacing; ++format)
    if (kept->taken & (1u << format)) m_formats[format] = XPtr<CDataUnknown>(kept->records[format]);
}

XChartTree::DefaultRecords CPosition::findDesignFormats() {
  struct Take {
    EXProperty kind;
    std::initializer_list<EFormat> formats;
  };
  static const Take kTakes[] = {{XP_LINE, {kArrow1, kArrow2, kLine}}, {XP_LINE_SHADOW, {kLineShadow}},
                                {XP_BOX, {kBackground, kBoxFormat}},  {XP_BOX_SHADOW, {kShadow}},
                                {XP_SPACING, {kSpacing}}};
  XChartTree::DefaultRecords taken;
  m_chart->GetBoxDesign(-1, nullptr);  // made when missing
  for (const Take& take : kTakes) {
    if (m_kind == kGroupNode && take.kind != XP_LINE && take.kind != XP_LINE_SHADOW) continue;
    XPtr<XChDesignItem> keep;
    const XChartTree::DesignFormats found = DesignItem(-1, -1, take.kind, keep);
    if (!found.item) continue;
    LONG refId = XDesignFormats::kFirstRef;
    for (EFormat format : take.formats) {
      taken.records[format] = found.formats ? found.formats->FormatRecord(refId).get() : nullptr;
      taken.taken |= 1u << format;
      refId += XDesignFormats::kSecondRef - XDesignFormats::kFirstRef;
    }
  }
  return taken;
}

XChartTree::DesignFormats CPosition::DesignItem(LONG level, LONG key, LONG kind, XPtr<XChDesignItem>& keep) const {
  if (m_tree) return m_tree->GetDesignFormats(level, key, kind);
  CDataUnknown* item = FindDesignItem(m_chart, level, key, kind, keep);
  return {item, item ? XCast<XDesignFormats>(item) : nullptr};
}

LONG CPosition::FieldDesignLevel() {
  if (m_fieldsLevel != kLevelUnknown) return m_fieldsLevel;
  return m_kind == kAssistant ? 0 : vlxutils::GetPositionLevel(this, kDeepestDesign);
}

// A new real box shows the project's default layout (the layout record with id -1), when there is one.
// The engine's own project answers where it keeps the layout, without a cast of the project.
void CPosition::bindLayoutRoot() {
  if (!IsReal() || m_formats[kLayoutRoot] || !m_pFactory) return;
  XPtr<XDataUnknown> root;
  if (auto* own = XCast<CDataFactory>(m_pFactory)) {
    root = XPtr<XDataUnknown>(static_cast<XDataUnknown*>(own->FindOwnChild(kLayoutRootClass, -1)));
  } else if (auto* project = XCast<CDataUnknown>(m_pFactory->GetProjectObject())) {
    project->GetSubObject(kLayoutRootClass, -1, &root);
  }
  XPtr<XProperty> property;
  if (!root || !XCreateProp(&property, XP_L6_POS)) return;
  auto& style = dynamic_cast<CL6PosStyle&>(*property);
  style.layout = XPtr<XObj>(root.get());
  style.members = CL6PosStyle::M_LAYOUT;
  m_formats[kLayoutRoot] = XPtr<CDataUnknown>(XCast<CDataUnknown>(m_pFactory->GetCached(property.get(), kLayoutRootClass)));
}

bool CPosition::Attach() {
  DataUseGuard guard(this);
  bindRecord();
  if (m_pFactory && !m_pFactory->IsReplaying()) {
    takeDesignFormats();
    bindLayoutRoot();
    placeInColumns();
    makeSubObjects();
    if ((GetFlags(0) & kClone) && m_linkBox) {
      m_assistantsStyle = m_linkBox->m_assistantsStyle;
      m_branchStyle = m_linkBox->m_branchStyle;
      m_flags = (m_flags & ~kBoxFlags) | (m_linkBox->m_flags & kBoxFlags & ~0x100000u);
      m_branchPair = m_linkBox->m_branchPair;
      for (int which = 0; which < kFormatCount; ++which) m_formats[which] = m_linkBox->m_formats[which];
      m_boxSize = m_linkBox->m_boxSize;
    }
  }
  SetMarks(kMarksMask, false);
  return CDataHolded::Attach();
}

void CPosition::deleteOwned() {
  if (BranchStyle() != kAssistantsStyle && m_kind != kCoManagerGroup)
    if (CPosition* parent = GetParentBox()) {
      const XPlacePair pair{static_cast<XDataUnknown*>(this), nullptr};
      parent->SetValueById(kPlaceBeforeValue, &pair, kPositionClass);
    }
  DeleteAnchoredDrawings(m_pFactory);
  if (m_flags & kOpensSubChart) {
    XPtr<XChSubChart> subChart;
    if (m_chart && m_chart->GetSubChart2(m_key, &subChart) && subChart) m_pFactory->NotifyDeleted(subChart->QueryData());
  }
  while (!m_children.empty()) {
    CPosition* last = m_children.back();
    m_pFactory->NotifyDeleted(static_cast<XDataUnknown*>(last));
    if (!m_children.empty() && m_children.back() == last) ChildRemoved(last);  // it did not let go
  }
  while (CPosition* group = m_coManagerGroup) {
    m_pFactory->NotifyDeleted(static_cast<XDataUnknown*>(group));
    if (m_coManagerGroup == group) ChildRemoved(group);
  }
}

void CPosition::DropKey() {
  const bool cascade = m_pFactory && !m_pFactory->IsReplaying();
  if (cascade) deleteOwned();
  DataChangeGuard guard(this);
  // Kept connectors go unannounced where nothing is announced; elsewhere they go as made ones do.
  // A replay keeps them with the box, which it may put back as it was.
  if (cascade && !m_pFactory->IsSuspended()) makeKeptConnectors();
  if (cascade) {
    m_state &= ~kConnectorsKept;
    m_keptConnectors.Clear();
    for (CChildMap* map : {&m_connectors, &m_shownFields, &m_fieldValues})
      while (CDataUnknown* first = map->First()) {
        m_pFactory->NotifyDeleted(first);
        if (map->First() == first) map->Remove(first);  // it did not let go
      }
  }
  leaveRing();
  releaseRecord();
  CDataHolded::DropKey();
}

// The chart's ring must not keep a box that goes.
void CPosition::leaveRing() {
  auto* chart = XCast<CDataUnknown>(m_chart);
  if (!(m_flags & kDotted) || (m_flags & kClone) || !chart) return;  // a clone only mirrors the bits
  const LONGLONG alone = (static_cast<LONGLONG>(m_key) << 32) | static_cast<ULONG>(m_key);
  chart->SetValueById(kRingLinkValue, &alone, 0);
}

// Moves a child just before the anchor (to the end without one) or just after it (to the front
// behind the groups without one), recording its former predecessor so that undo puts it back.
// The two groups stay first; false when nothing moved.
bool CPosition::placeChild(CPosition* child, CPosition* anchor, bool before) {
  auto free = m_children.begin();
  if (free != m_children.end() && *free == m_assistantsGroup) ++free;
  if (free != m_children.end() && *free == m_coManagerGroup) ++free;
  const auto it = std::find(free, m_children.end(), child);
  const bool anchorIsGroup = anchor && (anchor == m_assistantsGroup || anchor == m_coManagerGroup);
  const auto to = anchor && !anchorIsGroup ? std::find(free, m_children.end(), anchor) : m_children.end();
  if (it == m_children.end() || child == anchor || (anchor && !anchorIsGroup && to == m_children.end())) return false;
  // Next to a group means first behind the groups.
  auto place = anchorIsGroup ? free : before ? to : to == m_children.end() ? free : std::next(to);
  if (place == it || place == std::next(it)) return false;  // it stands there already
  CPosition* predecessor = it == m_children.begin() ? nullptr : *std::prev(it);
  if (place < it) std::rotate(place, it, std::next(it));
  else std::rotate(it, std::next(it), place);
  if (m_pFactory)
    m_pFactory->NotifyIfActive<&XDataFactory::RecordReferenceChange>(
        static_cast<XDataUnknown*>(child), before ? kPlaceBeforeValue : kPlaceAfterValue,
        static_cast<XDataUnknown*>(predecessor), static_cast<XDataUnknown*>(anchor));
  return true;
}

// Takes a child box out of the lists for a move, without detaching it. A box left with nothing
// but its assistants group has no department groups.
void CPosition::unfileChild(CPosition* child) {
  const auto it = std::find(m_children.begin(), m_children.end(), child);
  if (it != m_children.end()) m_children.erase(it), child->Release();
  if (child == m_assistantsGroup) m_assistantsGroup = nullptr;
  if (m_children.size() == (m_assistantsGroup ? 1u : 0u)) {
    m_flags &= ~kHasDepartments;
    if (m_linkBox) m_linkBox->m_flags &= ~kHasDepartments;
  }
  if (child != m_coManagerGroup) return;
  m_coManagerGroup = nullptr, child->Release();
  // Without their group the co-managers are ordinary boxes again.
  for (CPosition* other : m_children)
    if (other->m_kind == kCoManager) other->m_kind = kOrdinary;
}

bool CPosition::AcceptChild(CDataUnknown* child) {
  switch (child->GetClassId()) {
    case kFieldValueClass:
      if (!IsReal()) return false;
      return m_fieldValues.Add(child);
    case kConnectorClass: return m_connectors.Add(child);
    case kFieldClass:
      if (!IsReal()) return false;
      return m_shownFields.Add(child);
    case kPositionClass:
      if (auto* box = XCast<CPosition>(child)) {
        fileChildBox(box);
        return true;
      }
      return false;
    default: return false;
  }
}

// Each place that holds a child box (the list, the co-manager group field) counts it.
void CPosition::listChild(CPosition* child, bool front) {
  child->AddRef();
  m_largestChildKey = std::max(m_largestChildKey, child->m_key);
  // Room for three from the first: they take the heap's smallest block, as one pointer does.
  constexpr size_t kFirstRoom = 3;
  if (m_children.capacity() == 0) m_children.reserve(kFirstRoom);
  if (front) m_children.insert(m_children.begin(), child);
  else m_children.push_back(child);
}

void CPosition::fileChildBox(CPosition* child) {
  const bool onlyAssistants = m_children.size() == (m_assistantsGroup ? 1u : 0u);
  if (child->m_kind == kGroupNode && child->BranchStyle() != kAssistantsStyle) {
    listChild(child, false);
    m_flags |= kHasDepartments;
    if (m_linkBox) m_linkBox->m_flags |= kHasDepartments;
  } else if (child->m_kind == kGroupNode) {
    m_assistantsGroup = child;
    listChild(child, true);
  } else if (child->m_kind == kCoManagerGroup) {
    child->AddRef();
    m_coManagerGroup = child;
    if (!onlyAssistants) {
      if (m_assistantsGroup) std::erase(m_children, m_assistantsGroup);
      for (CPosition* other : m_children) other->m_kind = kCoManager;
      listChild(child, true);
      if (m_assistantsGroup) m_children.insert(m_children.begin(), m_assistantsGroup);  // its count stays
    }
  } else if (!m_coManagerGroup) {
    child->m_kind = BranchStyle() == kAssistantsStyle ? kAssistant : kOrdinary;
    listChild(child, false);
  } else {
    child->m_kind = kCoManager;
    if (onlyAssistants) listChild(m_coManagerGroup, false);
    listChild(child, false);
  }
  announceChildren();
}

void CPosition::announceChildren() {
  if (!m_pFactory) return;
  // The engine's factory announces nothing while suspended (a read): the hierarchy is not looked for.
  if (auto* own = XCast<CDataFactory>(m_pFactory); own && own->IsSuspended()) return;
  const DWORD code = m_kind == kCoManagerGroup || HasCoManagerLayout() ? kCoManagersChanged : kChildrenChanged;
  m_pFactory->NotifyChanged(this, code);
  if (m_linkBox) m_pFactory->NotifyChanged(m_linkBox, code);
  XPtr<XChHierarchy> hierarchy;
  if (GetHierarchy(&hierarchy)) m_pFactory->NotifyChanged(hierarchy->QueryData(), kRecordsChanged);
}

void CPosition::ChildRemoved(CDataUnknown* child) {
  switch (child->GetClassId()) {
    case kFieldValueClass: m_fieldValues.Remove(child); return;
    case kConnectorClass: m_connectors.Remove(child); return;
    case kFieldClass: m_shownFields.Remove(child); return;
    case kPositionClass: break;
    default: return;
  }
  auto* box = XCast<CPosition>(child);
  const bool filed = std::find(m_children.begin(), m_children.end(), box) != m_children.end() || (box && box == m_coManagerGroup);
  if (!filed) return;
  const XPtr<CPosition> keep(box);
  unfileChild(box);
  box->Detach();
  announceChildren();
}

// ---- stored values

LONG CPosition::SetValueById(LONG valueId, const void* data, LONG length) {
  if (!CPositionSetter(*this).Set(valueId, data, length)) return CDataHolded::SetValueById(valueId, data, length);
  return 0;
}

void CPosition::SetRecordById(LONG valueId, XDataUnknown* record) {
  if (!CPositionSetter(*this).SetRecord(valueId, XCast<CDataUnknown>(record))) CDataHolded::SetRecordById(valueId, record);
}

LONG CPosition::GetPropIds(const EXProperty** ids) { return XGetPositionPropIds(ids, m_kind); }
bool CPosition::ReadProp(XProperty* property, LONG selector) { return CPositionProps(*this).Fill(property, selector != 0); }
void CPosition::WriteProp(XProperty* property) { CPositionProps(*this).Assign(property); }

// Read for every box in a layout: filled without a property.
bool CPosition::GetBranchLayout(CBranchLayout& style) { return CPositionProps(*this).ReadBranchLayout(style); }
bool CPosition::GetSpacingStyle(CSpacingStyle& style, int selector) { return CPositionProps(*this).ReadSpacing(style, selector != 0); }
bool CPosition::GetPosLayout(CPosLayout& style, int selector) { return CPositionProps(*this).ReadPosLayout(style, selector != 0); }
// The chart reads every box's look resolved: most take it from the style they hold.
bool CPosition::GetBoxStyle(CBoxStyle& style, int selector) {
  return (selector && CPositionProps(*this).ReadHeldLook(style)) || ReadTypedStyle<CBoxStyle, XP_BOX>(*this, style, selector);
}
bool CPosition::GetL6PosStyle(CL6PosStyle& style, int selector) {
  return (selector && CPositionProps(*this).ReadResolvedLayout(style)) || ReadTypedStyle<CL6PosStyle, XP_L6_POS>(*this, style, selector);
}
bool CPosition::GetL6BoxLayout(vlxl6::ILSBoxLayout** layout, int selector) {
  CL6PosStyle style(CL6PosStyle::M_LAYOUT);
  if (!GetL6PosStyle(style, selector) || !style.layout) return XNoInterface(layout);
  return XObjCopyRef(XCast<vlxl6::ILSBoxLayout>(style.layout->QueryLayoutItem()), layout);
}

bool CPosition::GetBoxLayout(vlxls::ILSBoxLayout** layout, int mode) { return BoxLayoutOf(*this, *this, layout, mode); }

bool CPosition::GetShadowStyle(CShadowStyle& style, int selector) {
  return (selector && CPositionProps(*this).ReadHeldLook(style)) || ReadTypedStyle<CShadowStyle, XP_BOX_SHADOW>(*this, style, selector);
}

// Boxes are told of many changes while nothing is drawn yet, a read among them.
void CPosition::DropLayoutCache() {
  if (!(m_state & kLayoutCached)) return;
  m_state &= ~kLayoutCached;
  m_styleCacheIndex = -1;
  m_styleCacheSource = XPtr<XObj>();
  DropResolvedStyle(kBackground);
  DropResolvedStyle(kShadow);
  for (const auto& [id, field] : m_shownFields.Items())
    if (auto* shown = XCast<CFieldFmt>(field)) shown->DropCaches();
}

// The style held may be shared with other boxes: it is let go, never emptied.
void CPosition::DropResolvedStyle(EFormat which) {
  if (which == kShadow) m_resolvedShadowStyle = XPtr<XProperty>();
  if (which == kBackground || which == kBoxFormat) m_resolvedBoxStyle = XPtr<XProperty>();
}

// ---- notices about field definitions

void CPosition::OnWatchedCreated(XDataUnknown* created) {
  if (!created || created->GetClassId() != kFieldDefClass || !IsReal() || !m_pFactory) return;
  MakeFieldParts(this, created->QueryFieldDef(), nullptr);
}

void CPosition::OnWatchedDeleted(XDataUnknown* deleted) {
  const LONG classId = deleted ? deleted->GetClassId() : 0;
  if (IsReal() && (classId == kFieldDefClass || classId == kProfileClass)) SetValueById(kLayoutMemberValue, deleted, 1);
  if (classId != kFieldDefClass || !IsReal() || !m_pFactory) return;
  if (FieldDefKind(deleted) == efoComputed)
    if (CDataUnknown* value = m_fieldValues.Find(deleted->GetKey())) m_pFactory->NotifyDeleted(value);
  if (CDataUnknown* field = m_shownFields.Find(deleted->GetKey())) m_pFactory->NotifyDeleted(field);
}

template <class Fn>
void CPosition::tellFieldParts(XDataUnknown* fieldDef, Fn fn) {
  if (!fieldDef || !IsReal()) return;
  const LONG id = fieldDef->GetKey();
  if (FieldDefKind(fieldDef) == efoComputed)
    if (auto* value = XCast<CFieldVal>(m_fieldValues.Find(id))) fn(*value);
  if (auto* shown = XCast<XFieldNotices>(m_shownFields.Find(id))) fn(*shown);
}

void CPosition::OnFieldKindChanging(XDataUnknown* d, LONG w) { tellFieldParts(d, [=](auto& n) { n.OnFieldKindChanging(d, w); }); }
void CPosition::OnFieldKindChanged(XDataUnknown* d, LONG w) { tellFieldParts(d, [=](auto& n) { n.OnFieldKindChanged(d, w); }); }
void CPosition::OnFieldOptionChanging(XDataUnknown* d) { tellFieldParts(d, [=](auto& n) { n.OnFieldOptionChanging(d); }); }
void CPosition::OnFieldOptionChanged(XDataUnknown* d) { tellFieldParts(d, [=](auto& n) { n.OnFieldOptionChanged(d); }); }

// The value of the field that the box's person or office holds; handing back goes to the person
// only when this box speaks for it (its only record, or a person holding one office).
CDataUnknown* CPosition::holderValue(XDataUnknown* fieldDef, bool forHandingBack) {
  auto* office = m_record ? m_record->Office() : nullptr;
  if (!office) return nullptr;
  const LONG id = fieldDef->GetKey();
  const LONG kind = FieldDefKind(fieldDef);
  const bool speaksForOffice = !forHandingBack || office->RecordCount() == 1 || m_record->Boxes().front() == this;
  if (!speaksForOffice) return nullptr;
  if (kind == efoPerson) {
    CPerson* person = office->Person();
    const bool speaksForPerson = !forHandingBack || (person && person->OfficeCount() == 1) || m_record->Boxes().front() == this;
    return person && speaksForPerson ? person->FindFieldVal(id) : nullptr;
  }
  return kind == efoPosition ? office->FindFieldVal(id) : nullptr;
}

void CPosition::OnFieldRoleChanging(XDataUnknown* fieldDef, LONG) {
  if (!fieldDef || !IsReal() || !m_pFactory || m_fieldValues.Find(fieldDef->GetKey())) return;
  XDataUnknown* made = m_pFactory->Create(static_cast<XDataUnknown*>(this), kFieldValueClass, fieldDef->GetKey(), nullptr);
  CopyFieldVal(holderValue(fieldDef, false), XCast<CDataUnknown>(made));
}

void CPosition::OnFieldRoleChanged(XDataUnknown* fieldDef, LONG) {
  if (!fieldDef || !IsReal() || !m_pFactory) return;
  CDataUnknown* value = m_fieldValues.Find(fieldDef->GetKey());
  if (!value) return;
  CopyFieldVal(value, holderValue(fieldDef, true));
  // A field that became a formula field keeps its values in the boxes.
  if (FieldDefKind(fieldDef) != efoComputed) m_pFactory->NotifyDeleted(value);
}

// ---- name: the record's

bool CPosition::HasName() { return m_record && m_record->HasName(); }
CString CPosition::GetName() { return m_record ? m_record->GetName() : CString(); }

}  // namespace vlx

namespace {

vlx::TCreator<vlx::CPosition, vlx::kPositionClass> g_creator VLX_LOAD_STEP(vlx::load::CreatorPriority(vlx::kPositionClass));

}  // namespace
