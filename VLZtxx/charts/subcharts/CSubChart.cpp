#include "charts/subcharts/CSubChart.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropIds.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CSubChartStyle.h"
#include "charts/auxlines/CAuxLine.h"
#include "charts/chart/CChart.h"
#include "objects/core/CAutoUpdate.h"
#include "objects/core/StoredValue.h"
#include "orgdata/TCreator.h"
#include "orgdata/boxes/BoxWalk.h"
#include "orgdata/boxes/CPosition.h"
#include "orgdata/tree/CRecord.h"
#include "platform/ResModule.h"
#include "vlx/XProject.h"
#include "vlx/XCast.h"

namespace vlx {

namespace {

constexpr UINT kNameStem = 7040;

const CString& NameStem() {
  static const CString stem = [] {
    CString text;
    AfxLoadString(kNameStem, text);
    return text;
  }();
  return stem;
}

LONGLONG MakeKey(LONG serial) { return (static_cast<LONGLONG>(kProjectClass) << 32) | static_cast<ULONG>(serial); }

// Every object of the classes along the path below the start.
void Collect(CDataUnknown* start, std::initializer_list<LONG> path, std::vector<XPtr<CDataUnknown>>& out) {
  std::vector<XPtr<CDataUnknown>> level{XPtr<CDataUnknown>(start)};
  for (LONG classId : path) {
    std::vector<XPtr<CDataUnknown>> next;
    for (const auto& object : level) {
      XPtr<XIterator> items;
      if (!object || !object->GetSubObjects(classId, &items) || !items) continue;
      items->Restart();
      for (XPtr<XObj> item; items->GetNext(&item) && item;)
        if (XPtr<XDataUnknown> data(item.get()); data) next.emplace_back(dynamic_cast<CDataUnknown*>(data.get()));
    }
    level.swap(next);
  }
  out.insert(out.end(), level.begin(), level.end());
}

}  // namespace

CSubChart::CSubChart(CDataUnknown* owner, LONG key)
    : CDataTNamed(owner, key), m_key64(MakeKey(m_pFactory ? m_pFactory->NextSerial() : 0)) {
  if (m_pFactory && m_pFactory->IsSuspended()) takeDefaultName();
}

CSubChart::~CSubChart() = default;

// The first "Sub-chart<n>" that no sub-chart of the project carries, compared without case.
void CSubChart::takeDefaultName() {
  std::vector<XPtr<CDataUnknown>> subCharts;
  Collect(dynamic_cast<CDataUnknown*>(m_pFactory->GetProjectObject()),
          {kScenarioClass, kHierarchyClass, kChartClass, kSubChartClass}, subCharts);
  for (LONG n = 1;; ++n) {
    CString candidate = NameStem();
    for (char digit : std::to_string(n)) candidate += static_cast<WCHAR>(digit);
    const bool taken = std::any_of(subCharts.begin(), subCharts.end(), [&](const XPtr<CDataUnknown>& other) {
      return other && other.get() != this && other->GetName().CompareNoCase(candidate.GetString()) == 0;
    });
    if (!taken) {
      CDataTNamed::SetValueById(kNameValue, candidate.GetString(), 0);
      return;
    }
  }
}

XChart* CSubChart::chart() const { return XCast<XChart>(static_cast<XObj*>(static_cast<XDataUnknown*>(m_pOwner))); }

void CSubChart::announce(DWORD code) {
  if (m_pFactory && code) m_pFactory->NotifyChanged(this, code);
}

// --- Owners ---

LONG CSubChart::GetChart(XChart** out) {
  XPtr<XChart> owner(chart());
  XObjCopyRef(owner.get(), out);
  return owner ? owner->GetId() : -1;
}

LONG CSubChart::GetHierarchy(XChHierarchy** out) {
  XPtr<XChart> owner(chart());
  if (!owner) return XNoInterface(out), -1;
  return owner->GetHierarchy(out);
}

LONG CSubChart::GetScenario(XChScenario** out) {
  XPtr<XChart> owner(chart());
  if (!owner) return XNoInterface(out), -1;
  return owner->GetScenario(out);
}

// --- Sub-titles ---

void CSubChart::EnumSubTitles(XIterator** out) { EnumRelated(kSubTitleClass, out); }

bool CSubChart::GetSubTitle(LONG id, XChSubTitle** out) {
  const auto at = m_subTitles.find(id);
  XPtr<XChSubTitle> found(at == m_subTitles.end() ? nullptr : static_cast<XObj*>(static_cast<XDataUnknown*>(at->second.get())));
  return found ? XObjCopyRef(found.get(), out) : XNoInterface(out);
}

// --- Root and parent ---

bool CSubChart::GetRootBox(XChPosition** out) {
  XPtr<XChPosition> root(m_rootBox ? static_cast<XObj*>(static_cast<XDataUnknown*>(m_rootBox.get())) : nullptr);
  return root ? XObjCopyRef(root.get(), out) : XNoInterface(out);
}

bool CSubChart::GetParent(XChSubChart** parent, XChPosition** link) {
  XNoInterface(link);
  XPtr<XChPosition> root;
  if (!GetRootBox(&root)) return XNoInterface(parent);
  if (!root->GetSubChart(parent)) XNoInterface(parent);
  // The substitute for the root box stands under the top box with the sub-chart's id.
  CPosition* top = GetTopBox();
  for (CPosition* child : top ? top->ChildrenInOrder() : std::list<CPosition*>{})
    if (child->GetKey() == m_key) return XObjCopyRef(static_cast<XChPosition*>(child), link);
  return false;
}

bool CSubChart::childSubCharts(bool second, XIterator** out) {
  auto* holder = dynamic_cast<CChart*>(m_pOwner);
  const std::vector<LONG> ids = holder ? holder->SubChartIds(second) : std::vector<LONG>{};
  if (std::find(ids.begin(), ids.end(), m_key) == ids.end()) return XNoInterface(out);
  XPtr<CStdListIterator> list(new CStdListIterator);
  const bool split = second || (holder->GetChartFlags() & CChart::kMultiSubCharts);
  for (LONG id : split ? ids : std::vector<LONG>{}) {
    XPtr<XDataUnknown> found;
    holder->FindRelated(kSubChartClass, id, &found);
    XPtr<XChSubChart> other(static_cast<XObj*>(found.get()));
    XPtr<XChSubChart> parent;
    if (other && other.get() != static_cast<XChSubChart*>(this) && (other->GetParent(&parent, nullptr) || parent) &&
        parent.get() == static_cast<XChSubChart*>(this))
      list->emplace_back(other.get());
  }
  return XObjCopyRef(static_cast<XIterator*>(list.get()), out);
}

// --- Drawings and lines ---

// A line whose two ends each show a box on this page.
bool CSubChart::showsEnds(CAuxLine* line) {
  CAuxFmt* connection = line ? line->Connection() : nullptr;
  if (!connection) return false;
  for (int end : {0, 1}) {
    CRecord* record = connection->Record(end);
    if (!record) return false;
    const auto& boxes = record->Boxes();
    if (std::none_of(boxes.begin(), boxes.end(), [this](XChPosition* box) {
          XPtr<XChSubChart> shown;
          return box->GetSubChart(&shown) && shown.get() == static_cast<XChSubChart*>(this);
        }))
      return false;
  }
  return true;
}

void CSubChart::EnumAuxLines(XIterator** out) {
  XPtr<CStdListIterator> list(new CStdListIterator);
  XPtr<XChart> owner(chart());
  XPtr<XIterator> lines;
  if (owner) owner->EnumAuxLines(&lines);
  for (XPtr<XObj> item; lines && lines->GetNext(&item) && item;)
    if (showsEnds(dynamic_cast<CAuxLine*>(XPtr<XDataUnknown>(item.get()).get()))) list->emplace_back(item.get());
  XObjCopyRef(static_cast<XIterator*>(list.get()), out);
}

void CSubChart::EnumChartDrawings(XIterator** out) {
  XPtr<XChart> owner(chart());
  if (owner) owner->EnumBoundDrawings(out);
  else XNoInterface(out);
}

// A drawing of the chart's bound list that stands on this sub-chart or on one of its boxes.
bool CSubChart::boundHere(vlx::XObj* drawing) {
  auto* data = drawing ? dynamic_cast<CDataUnknown*>(drawing->QueryData()) : nullptr;
  XPtr<CPropT<CDrawingStyle, XP_DRAWING>> style;
  if (!data || !CPropT<CDrawingStyle, XP_DRAWING>::Create(&style)) return false;
  style->SetMembers(CDrawingStyle::M_BINDING);
  if (!data->GetProp(0, style.get()) || !style->anchor) return false;
  if (XPtr<XChSubChart>(style->anchor.get()).get() == static_cast<XChSubChart*>(this)) return true;
  XPtr<XChPosition> box(style->anchor.get());
  XPtr<XChSubChart> shownOn;
  return box && box->GetSubChart(&shownOn) && shownOn.get() == static_cast<XChSubChart*>(this);
}

void CSubChart::EnumBoundDrawings(XIterator** out) {
  XPtr<XIterator> all;
  EnumChartDrawings(&all);
  XPtr<CStdListIterator> mine(new CStdListIterator);
  if (all && all->Restart())
    for (XPtr<vlx::XObj> drawing; all->GetNext(&drawing) && drawing;)
      if (boundHere(drawing.get())) mine->push_back(drawing);
  XObjCopyRef(static_cast<XIterator*>(mine.get()), out);
}

void CSubChart::EnumDrawings(XIterator** out) {
  XProject* p = project();
  if (p && p->GetMode() == 2) EnumChartDrawings(out);
  else EnumBoundDrawings(out);
}

void CSubChart::CreateDrawing(XChDrawing** drawing, LONG content) {
  XPtr<XChart> owner(chart());
  if (!owner) return (void)XNoInterface(drawing);
  owner->CreateDrawing(drawing, this, content);
}

// --- Boxes ---

CPosition* CSubChart::GetTopBox() { return dynamic_cast<CPosition*>(m_topBox.get()); }

bool CSubChart::IsEmpty() {
  CPosition* top = GetTopBox();
  return !top || top->ChildrenInOrder().empty();
}

void CSubChart::ForEachBox(XPositionCallback callback, void* context, bool onlyKinds2To4, bool secondOrder) {
  CPosition* start = secondOrder ? GetTopPosition() : GetTopBox();
  if (!callback || !start) return;
  // The walk stays in this sub-chart: it ends at a box that opens another one.
  WalkPreorder(start, [&](CPosition* box, std::vector<CPosition*>& below) {
    const LONG kind = box->GetKind();
    if (!onlyKinds2To4 || (kind >= 2 && kind <= 4)) callback(static_cast<XChPosition*>(box), context);
    if (CPosition* owner = box->ShownChildrenBox())
      owner->FindChildInOrder([&](CPosition* child) { return below.push_back(child), false; });
    return true;
  });
}

LONG CSubChart::GetMaxLevel() {
  // Each box's count of boxes above it: a climb stops at a box already counted, so a long chain
  // is climbed once rather than once for every box in it.
  struct Max {
    LONG level = 0;
    std::unordered_map<CPosition*, LONG> above;
  } max;
  auto keep = [](XChPosition* box, void* context) {
    const auto counts = [](CPosition* up) { return up->GetKind() != CPosition::kRoot && up->GetKind() != CPosition::kGroupNode; };
    auto& m = *static_cast<Max*>(context);
    auto* position = dynamic_cast<CPosition*>(box);
    std::vector<CPosition*> climbed;
    LONG counted = 0;
    CPosition* up = position ? position->GetParentBox() : nullptr;
    for (; up; up = up->GetParentBox()) {
      if (const auto known = m.above.find(up); known != m.above.end()) {
        counted = known->second + (counts(up) ? 1 : 0);
        break;
      }
      climbed.push_back(up);
    }
    // From the top of the climb down: each box's count is its parent's, and the parent itself.
    for (auto it = climbed.rbegin(); it != climbed.rend(); ++it) {
      m.above[*it] = counted;
      if (counts(*it)) ++counted;
    }
    if (position) m.above[position] = counted;
    m.level = std::max(m.level, counted + 1);
  };
  ForEachBox(keep, &max, true, true);
  return max.level;
}

// The point is a restore value of the newest step: moving the view is no change of its own.
bool CSubChart::SetPoint(double x, double y) {
  if (IsNearlyEqualPair(m_point, {x, y})) return true;
  const double old[2] = {m_point.first, m_point.second};
  if (m_pFactory) m_pFactory->NotifyIfActive<&XDataFactory::RecordRestoreValue>(static_cast<XDataUnknown*>(this), kPointValue, static_cast<const double*>(old), LONG{0});
  m_point = {x, y};
  return true;
}

}  // namespace vlx
