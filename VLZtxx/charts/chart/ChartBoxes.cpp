// The chart's walks over its boxes, its sub-chart lists rebuilt from the box tree, and its box
// groups.
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "VLZtxx/CPosCountContext.h"
#include "VLZtxx/ChartFormulas.h"
#include "charts/chart/CChart.h"
#include "objects/core/CAutoUpdate.h"
#include "objects/core/StoredValue.h"
#include "orgdata/boxes/BoxWalk.h"
#include "orgdata/boxes/CPosition.h"
#include "vlx/XCast.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XProject.h"

namespace vlx {

namespace {

constexpr DWORD kOpensSubChart = CPosition::kOpensSubChart;
constexpr DWORD kHidden = CPosition::kHidden;
constexpr DWORD kGrouped = CPosition::kDotted;
constexpr DWORD kGroupHead = CPosition::kRingHead;
constexpr DWORD kGroupChanged = 0x1000;
constexpr DWORD kAdded = 1, kRemoved = 2, kMoved = 16;
constexpr DWORD kListsGrew = 0x800, kListsMoved = 0x400;

XChPosition* AsBox(CPosition* box) { return static_cast<XChPosition*>(box); }

}  // namespace

// --- Traversal ---

struct CChart::Walk {
  XPositionCallback callback;
  void* context;
  bool skipHidden;
  bool onlyKinds2To4;
  bool intoSubCharts;
};

// Each sub-chart is entered once, so a broken tree cannot walk without end.
void CChart::visit(const Walk& walk, CPosition* top) {
  std::set<CPosition*> entered;
  WalkBoxes(top, [&](CPosition* box) -> CPosition* {
    const DWORD flags = box->StoredFlags();
    const LONG kind = box->GetKind();
    const bool reported = !(walk.skipHidden && (flags & kHidden)) && !(walk.onlyKinds2To4 && (kind < 2 || kind > 4));
    if (reported) walk.callback(AsBox(box), walk.context);
    if (!walk.intoSubCharts || !opensSubChart(box)) return nullptr;
    XPtr<XDataUnknown> subChart;
    if (!FindRelated(kSubChartClass, box->GetKey(), &subChart)) return nullptr;
    CPosition* root = rootOf(XCast<CDataUnknown>(subChart.get()));
    return root != box && entered.insert(root).second ? root : nullptr;
  });
}

void CChart::ForEachBox(XPositionCallback callback, void* context, BYTE onlyKinds2To4, BYTE skipHidden) {
  if (!callback || !m_first.root) return;
  const Walk walk{callback, context, skipHidden != 0, onlyKinds2To4 != 0, (m_flags & kMultiSubCharts) != 0};
  visit(walk, m_first.root);
}

LONG CChart::LevelsBelow(CPosition* box, bool countHidden) {
  if (!owns(box) || !box->IsReal()) return -1;
  vlxutils::CPositionLevels levels;
  const LONG level = levels.Of(AsBox(box));
  struct Deepest {
    LONG level;
    vlxutils::CPositionLevels& levels;
  } deepest{level, levels};
  auto raise = [](XChPosition* below, void* context) {
    auto& d = *static_cast<Deepest*>(context);
    d.level = std::max(d.level, d.levels.Of(below));
  };
  // Co-managers share their subordinates: those hang below the shared node.
  XPtr<XChPosition> shared;
  CPosition* start = box->GetKind() == CPosition::kCoManager && box->GetCoManagerGroup(&shared)
                         ? XCast<CPosition>(shared.get())
                         : box;
  visit(Walk{raise, &deepest, !countHidden, true, (m_flags & kMultiSubCharts) != 0}, start);
  return deepest.level - level;
}

bool CChart::opensSubChart(CPosition* box) { return box->StoredFlags() & kOpensSubChart; }

// --- Sub-chart lists ---

CDataUnknown* CChart::subChartOfBox(CPosition* box) {
  const auto at = m_subCharts.find(box->GetKey());
  return at == m_subCharts.end() ? nullptr : at->second.get();
}

std::vector<CDataUnknown*> CChart::collectList(CPosition* root, bool second) {
  std::vector<CDataUnknown*> list;
  if (CDataUnknown* owner = root->GetOwner(); owner && owner->GetClassId() == kSubChartClass) list.push_back(owner);
  struct Collect {
    CChart* chart;
    std::vector<CDataUnknown*>* list;
    bool second;
  } collect{this, &list, second};
  auto add = [](XChPosition* box, void* context) {
    auto& c = *static_cast<Collect*>(context);
    auto* position = XCast<CPosition>(box);
    const DWORD flags = position ? position->StoredFlags() : 0;
    if (!position || !c.chart->opensSubChart(position) || (c.second && (flags & kHidden))) return;
    if (c.second && c.chart->m_filterState > 1 && !c.chart->hasVisibleChildren(position)) return;
    CDataUnknown* subChart = c.chart->subChartOfBox(position);
    if (subChart && std::find(c.list->begin(), c.list->end(), subChart) == c.list->end()) c.list->push_back(subChart);
  };
  const Walk walk{add, &collect, false, false, false};
  visit(walk, root);
  return list;
}

bool CChart::hasVisibleChildren(CPosition* box) {
  for (CPosition* child : box->ChildrenInOrder()) {
    if (!(child->StoredFlags() & kHidden)) return true;
    if (child->GetKind() == CPosition::kGroupNode)
      for (CPosition* member : child->ChildrenInOrder())
        if (!(member->StoredFlags() & kHidden)) return true;
  }
  return false;
}

void CChart::RefreshForCommit() {
  CMultiScope scope(*this, false);
  if (!m_first.root) {
    m_first.subCharts.clear();
    m_second.subCharts.clear();
    return;
  }
  m_first.subCharts = collectList(m_first.root, false);
  std::map<CDataUnknown*, size_t> former;
  for (size_t i = 0; i < m_second.subCharts.size(); ++i) former.emplace(m_second.subCharts[i], i);
  m_second.subCharts = m_second.root ? collectList(m_second.root, true) : std::vector<CDataUnknown*>{};
  size_t kept = 0;
  for (CDataUnknown* subChart : m_second.subCharts) {
    const auto was = former.find(subChart);
    if (was == former.end()) {
      announce(kListsGrew);
      if (m_pFactory) m_pFactory->NotifyChanged(static_cast<XDataUnknown*>(subChart), kAdded);
      continue;
    }
    if (was->second != kept++) {
      announce(kListsMoved);
      if (m_pFactory) m_pFactory->NotifyChanged(static_cast<XDataUnknown*>(subChart), kMoved);
    }
    former.erase(was);
  }
  for (const auto& [subChart, at] : former) {
    announce(kListsGrew);
    if (m_pFactory) m_pFactory->NotifyChanged(static_cast<XDataUnknown*>(subChart), kRemoved);
  }
}

void CChart::EnumItems(XIterator** items) {
  XPtr<CStdListIterator> list(new CStdListIterator);
  for (CDataUnknown* subChart : m_second.subCharts) list->emplace_back(static_cast<XDataUnknown*>(subChart));
  XObjCopyRef(static_cast<XIterator*>(list.get()), items);
}

// --- Box groups ---

CPosition* CChart::findBox(LONG id) {
  struct Find {
    LONG id;
    CPosition* found = nullptr;
  } find{id};
  auto test = [](XChPosition* box, void* context) {
    auto& f = *static_cast<Find*>(context);
    if (!f.found && box->GetId() == f.id) f.found = XCast<CPosition>(box);
  };
  const Walk walk{test, &find, false, true, false};
  for (CDataUnknown* subChart : m_first.subCharts) visit(walk, rootOf(subChart));
  if (!find.found && m_first.root) visit(walk, m_first.root);
  return find.found;
}

void CChart::setHead(CPosition* box, bool on) {
  if (on) m_heads.insert(box);
  else m_heads.erase(box);
  box->SetRingBits(kGroupHead, on);
}

void CChart::recordGroupChange(LONG valueId, LONGLONG oldPair, LONGLONG newPair) {
  if (m_pFactory)
    m_pFactory->NotifyIfActive<&XDataFactory::OnValueChanged>(static_cast<XDataUnknown*>(this), valueId,
                                                              static_cast<const void*>(&oldPair),
                                                              static_cast<const void*>(&newPair), 0, 0);
}

void CChart::noticeBox(CPosition* box) {
  if (m_pFactory) m_pFactory->NotifyChanged(static_cast<XDataUnknown*>(box), kGroupChanged);
}

CPosition* CChart::headOf(CPosition* box) {
  CPosition* at = box;
  for (size_t i = 0; i <= m_ring.size(); ++i) {
    if (m_heads.count(at)) return at;
    at = m_ring[at];
  }
  return box;
}

CPosition* CChart::previousOf(CPosition* box) {
  CPosition* at = box;
  for (size_t i = 0; i <= m_ring.size(); ++i) {
    CPosition* next = m_ring[at];
    if (next == box) return at;
    at = next;
  }
  return box;
}

void CChart::makeHead(CPosition* box) {
  if (!m_ring.count(box) || m_heads.count(box)) return;
  CPosition* old = headOf(box);
  if (old != box) setHead(old, false);
  setHead(box, true);
  const LONG oldId = old->GetKey(), newId = box->GetKey();
  if (m_pFactory)
    m_pFactory->NotifyIfActive<&XDataFactory::OnValueChanged>(static_cast<XDataUnknown*>(this), kGroupHeadValue,
                                                              static_cast<const void*>(&oldId),
                                                              static_cast<const void*>(&newId), 0, 0);
}

namespace {

LONGLONG Pair(CPosition* a, CPosition* b) {
  return (static_cast<LONGLONG>(a->GetKey()) << 32) | static_cast<ULONG>(b->GetKey());
}

}  // namespace

void CChart::unlink(CPosition* box) {
  const auto at = m_ring.find(box);
  if (at == m_ring.end()) return;
  if (m_heads.count(box)) makeHead(at->second);
  CPosition* before = previousOf(box);
  CPosition* after = at->second;
  recordGroupChange(kGroupPairValue, Pair(before, box), Pair(box, box));
  if (before == after) {
    m_ring.erase(before);
    setHead(before, false);
    before->SetRingBits(kGrouped, false);
    noticeBox(before);
  } else {
    m_ring[before] = after;
  }
  m_ring.erase(box);
  setHead(box, false);
  box->SetRingBits(kGrouped, false);
  noticeBox(box);
}

void CChart::link(CPosition* a, CPosition* b) {
  const auto atA = m_ring.find(a);
  if (atA != m_ring.end() && atA->second == b) return;
  if (m_ring.count(b)) unlink(b);
  if (!m_ring.count(a)) {
    a->SetRingBits(kGrouped, true);
    setHead(a, true);
    m_ring[a] = a;
    noticeBox(a);
  }
  b->SetRingBits(kGrouped, true);
  m_ring[b] = m_ring[a];
  m_ring[a] = b;
  recordGroupChange(kGroupPairValue, Pair(b, b), Pair(a, b));
  noticeBox(b);
}

bool CChart::SetBoxGroupValue(LONG valueId, const void* data, LONG) {
  switch (valueId) {
    case kGroupPairValue: {
      if (!data) return true;
      const LONGLONG pair = StoredValue<LONGLONG>(data);
      CPosition* a = findBox(static_cast<LONG>(pair >> 32));
      CPosition* b = findBox(static_cast<LONG>(pair));
      if (a && b) a == b ? unlink(a) : link(a, b);
      return true;
    }
    case kGroupHeadValue:
      if (data)
        if (CPosition* box = findBox(StoredValue<LONG>(data))) makeHead(box);
      return true;
    case kGroupStartValue:
      if (data) m_pending.push_back({StoredValue<LONG>(data)});
      return true;
    case kGroupNextValue:
      if (data && !m_pending.empty()) m_pending.back().push_back(StoredValue<LONG>(data));
      return true;
    case kGroupEndValue:
      if (!m_pending.empty() && m_pending.back().size() < 2) m_pending.pop_back();
      return true;
    default: return false;
  }
}

// Groups read from a file are linked once their boxes exist, in file order.
void CChart::ProcessPending() {
  while (!m_pending.empty()) {
    const std::vector<LONG> ids = std::move(m_pending.front());
    m_pending.erase(m_pending.begin());
    CPosition* previous = nullptr;
    for (LONG id : ids) {
      CPosition* box = findBox(id);
      if (!box) continue;
      if (previous) {
        const LONGLONG pair = Pair(previous, box);
        SetValueById(kGroupPairValue, &pair, 0);
      }
      previous = box;
    }
  }
}

void CChart::WriteBoxGroups(XAction* visitor) {
  std::map<CPosition*, CPosition*> left = m_ring;
  while (!left.empty()) {
    CPosition* head = headOf(left.begin()->first);
    const LONG headId = head->GetKey();
    visitor->VisitValue(kGroupStartValue, &headId, 0);
    left.erase(head);
    for (CPosition* at = m_ring[head]; at != head && left.count(at); at = m_ring[at]) {
      const LONG id = at->GetKey();
      visitor->VisitValue(kGroupNextValue, &id, 0);
      left.erase(at);
    }
    visitor->VisitValue(kGroupEndValue, nullptr, 0);
  }
}

std::vector<LONG> CChart::GroupRing(LONG boxId) {
  std::vector<LONG> ids;
  CPosition* start = findBox(boxId);
  if (!start || !m_ring.count(start)) return ids;
  CPosition* at = headOf(start);
  const CPosition* head = at;
  do {
    ids.push_back(at->GetKey());
    at = m_ring[at];
  } while (at != head && ids.size() <= m_ring.size());
  return ids;
}

void CChart::ClearBoxGroups() {
  XProject* p = project();
  if (!p) return;
  CAutoUpdate update(p);
  while (!m_ring.empty()) {
    const size_t before = m_ring.size();
    const LONGLONG pair = Pair(m_ring.begin()->first, m_ring.begin()->first);
    SetValueById(kGroupPairValue, &pair, 0);
    if (m_ring.size() >= before) break;  // never loops on a box that will not leave
  }
}

XChPosition* CChart::GetNextInRing(XChPosition* box) {
  const auto at = m_ring.find(XCast<CPosition>(box));
  return at == m_ring.end() ? nullptr : AsBox(at->second);
}

namespace {

// The box's value of the grouping field as a group key: the object it refers to, else its text;
// none for an empty value.
std::optional<std::u16string> GroupKey(XChPosition* box, XChFieldDef* field) {
  XPtr<XChField> shown;
  XPtr<XChFieldVal> held;
  if (!box->GetField(field->GetId(), &shown) || !shown || !shown->GetFieldVal(&held) || !held) return std::nullopt;
  auto* object = XCast<XObject>(held.get());
  XVariant value;
  if (!object || !object->GetValue(&value)) return std::nullopt;
  if (value.Tag() == XVariant::kObject || value.Tag() == XVariant::kObjectWord) {
    if (!value.GetObject()) return std::nullopt;
    const auto address = reinterpret_cast<uintptr_t>(value.GetObject());
    return u"\1" + std::u16string(reinterpret_cast<const char16_t*>(&address), sizeof address / sizeof(char16_t));
  }
  field->FormatValue(value);
  const std::u16string text = value.GetText();
  if (text.empty()) return std::nullopt;
  return text;
}

}  // namespace

// Boxes with equal values of the project's grouping field become one group each, in the order of
// the walk. Without a grouping field the groups stay: they are the user's dotted-line reports,
// which nothing would make again.
void CChart::RegroupBoxes() {
  XProject* p = project();
  XPtr<XChFieldDef> field;
  if (!p || p->GetMarkedFieldDef(&field, nullptr) == -1 || !field) return;
  CMultiScope scope(*this, false);
  ClearBoxGroups();
  struct Grouping {
    XChFieldDef* field;
    std::map<std::u16string, XChPosition*> last;
  } grouping{field.get(), {}};
  ForEachBox(
      [](XChPosition* box, void* context) {
        auto& g = *static_cast<Grouping*>(context);
        const std::optional<std::u16string> key = GroupKey(box, g.field);
        if (!key) return;
        XChPosition*& last = g.last[*key];
        if (auto* earlier = XCast<CPosition>(last)) earlier->SetValueById(CPosition::kLayoutMemberValue, box->QueryData(), 0);
        last = box;
      },
      &grouping, 1, 0);
}

void CChart::RecalculateFormulas() {
  CMultiScope scope(*this, false);
  vlxutils::RecalcChartFormulas(this);
}

}  // namespace vlx
