// The ordering commands: placing objects after or before an anchor, and sorting a box's children.
#include <algorithm>
#include "vlx/XCommand.h"

#include "VLZtxx/ClassIds.h"
#include "objects/core/CAutoUpdate.h"
#include "project/CCommandTargets.h"
#include "project/CDoing.h"
#include "project/CCommandDispatcher.h"
#include "project/CProject.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"

namespace vlx {

namespace {

constexpr LONG kBadArguments = -2;
constexpr LONG kPlaceBefore = -20;
constexpr LONG kPlaceAfter = -36;

bool isOrderable(LONG cls) {
  switch (cls) {
    case kPositionClass:
    case kDrawingClass:
    case kReportGroupItemClass:
    case kReportSortItemClass:
    case kReportSelectionItemClass:
    case kIndexItemClass:
    case kProfileItemClass:
    case kClampingItemClass:
    case kFieldDefClass:
    case kScenarioClass:
    case kEasyDesignClass:
    case kBoxDesignClass:
    case kRefGroupClass:
    case kProfileClass:
    case kReportClass:
    case kIndexClass:
    case kLegendItemClass:
    case kChartClass: return true;
    default: return false;
  }
}

CDataUnknown* FindOwnerScenario(XDataUnknown* object) {
  auto* data = dynamic_cast<CDataUnknown*>(object);
  for (CDataUnknown* owner = data ? data->GetOwner() : nullptr; owner; owner = owner->GetOwner())
    if (owner->GetClassId() == kScenarioClass) return owner;
  return nullptr;
}

CDataUnknown* ownerOf(XDataUnknown* object) {
  auto* data = dynamic_cast<CDataUnknown*>(object);
  return data ? data->GetOwner() : nullptr;
}

// The children of a box apart from its reserved children when they head the list.
std::vector<XPtr<XChPosition>> OrdinaryChildren(XChPosition* parent) {
  std::vector<XPtr<XChPosition>> children;
  XPtr<XIterator> all;
  parent->EnumChildrenAll(&all);
  XPtr<XObj> item;
  if (all)
    for (all->Restart(); all->GetNext(&item);)
      if (auto* child = dynamic_cast<XChPosition*>(item.get())) children.emplace_back(child);
  XPtr<XChPosition> reserved[2];
  parent->GetCoManagerGroupAll(&reserved[0]);
  parent->GetAssistantsGroupAll(&reserved[1]);
  for (const XPtr<XChPosition>& group : reserved)
    if (group && !children.empty() && children.front() == group) children.erase(children.begin());
  return children;
}

}  // namespace

void CCommandDispatcher::MoveRelative(XDataUnknown* x, XDataUnknown* p, LONG kind) {
  const LONG cls = x->GetClassId();
  XDataFactory* const factory = dynamic_cast<CDataUnknown*>(x) ? dynamic_cast<CDataUnknown*>(x)->GetFactory() : &m_project;
  const auto refuse = [factory] { factory->SetStatus(kBadArguments, false); };
  if (!isOrderable(cls)) return refuse();
  CDataUnknown* owner = nullptr;
  if (cls == kChartClass) {
    owner = FindOwnerScenario(x);
    if (!owner || (p && FindOwnerScenario(p) != owner)) return refuse();
  } else {
    owner = ownerOf(x);
    if (!owner || (p && ownerOf(p) != owner)) return refuse();
  }
  const XPlacePair pair{x, p};
  owner->SetValueById(kind, &pair, cls);
}

void CCommandDispatcher::moveTargets(const XCommand& command) {
  CCommandTargets targets(command);
  if (!targets.Current()) return;
  const LONG kind = command.kind == kMoveAfterCode ? kPlaceAfter : kPlaceBefore;
  XPtr<XDataUnknown> anchor;
  if (command.value.Tag() == XVariant::kObject && command.value.GetObject())
    XObjQueryData(command.value.GetObject(), &anchor);
  m_project.BeginUpdate(0, 0, true);
  std::vector<XPtr<XDataUnknown>> moving;
  for (; targets.Current(); targets.Next())
    if (targets.Current() != anchor.get()) moving.emplace_back(targets.Current());
  // The targets keep their order either way: after the anchor each goes after the one before it,
  // before the anchor each (from the last) before the one after it.
  XDataUnknown* previous = anchor.get();
  const auto place = [&](const XPtr<XDataUnknown>& x) {
    MoveRelative(x.get(), previous, kind);
    previous = x.get();
  };
  if (kind == kPlaceAfter) std::for_each(moving.begin(), moving.end(), place);
  else std::for_each(moving.rbegin(), moving.rend(), place);
  m_project.EndUpdate(0, false);
}

// Places the boxes, in their order, at the end of their parent's children.
void CCommandDispatcher::sortBoxChildren(XChPosition* parent, XCompare* compare, const std::vector<XPtr<XChPosition>>* selected) {
  std::vector<XPtr<XChPosition>> order = OrdinaryChildren(parent);
  const auto before = [compare](const XPtr<XChPosition>& a, const XPtr<XChPosition>& b) {
    return compare->Compare(a.get(), b.get()) < 0;
  };
  if (!selected) {
    if (order.size() > 1) std::stable_sort(order.begin(), order.end(), before);
  } else if (selected->size() > 1) {
    // The selected boxes change places only among the places they held.
    std::vector<XPtr<XChPosition>> sorted = *selected;
    std::stable_sort(sorted.begin(), sorted.end(), before);
    auto next = sorted.begin();
    for (XPtr<XChPosition>& child : order)
      if (std::find(selected->begin(), selected->end(), child) != selected->end()) child = *next++;
  }
  XDataUnknown* p = nullptr;
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    XPtr<XDataUnknown> x;
    if (!XObjQueryData(it->get(), &x)) continue;
    MoveRelative(x.get(), p, kPlaceBefore);
    p = x.get();
  }
}

// Only a load sorts drawings; its update records no step, so the moves leave no undo records.
void CCommandDispatcher::sortDrawings(XChart* chart, XCompare* compare) {
  const auto before = [compare](const XPtr<XDataUnknown>& a, const XPtr<XDataUnknown>& b) {
    return compare->Compare(a.get(), b.get()) < 0;
  };
  for (const bool bound : {false, true}) {
    XPtr<XIterator> list;
    bound ? chart->EnumBoundDrawings(&list) : chart->EnumDrawings(&list);
    std::vector<XPtr<XDataUnknown>> drawings;
    XPtr<XObj> item;
    if (list)
      for (list->Restart(); list->GetNext(&item) && item;)
        if (XPtr<XDataUnknown> data; XObjQueryData(item.get(), &data)) drawings.push_back(data);
    if (drawings.size() < 2) continue;
    std::stable_sort(drawings.begin(), drawings.end(), before);
    XDataUnknown* p = nullptr;
    for (auto it = drawings.rbegin(); it != drawings.rend(); ++it) {
      MoveRelative(it->get(), p, kPlaceBefore);
      p = it->get();
    }
  }
}

void CCommandDispatcher::sortTargets(const XCommand& command) {
  auto* compare = command.value.Tag() == XVariant::kObject ? dynamic_cast<XCompare*>(command.value.GetObject()) : nullptr;
  if (!compare || !command.target) return;
  if (compare->GetClassId() == kDrawingClass && m_project.IsLoading()) {
    CAutoUpdate update(static_cast<XProject*>(&m_project));
    if (auto* chart = dynamic_cast<XChart*>(command.target.get())) sortDrawings(chart, compare);
    return;
  }
  if (compare->GetClassId() != kPositionClass) return;
  CAutoUpdate update(static_cast<XProject*>(&m_project));
  XPtr<XIterator> list;
  if (!XObjQueryIterator(command.target.get(), &list)) {
    if (auto* box = dynamic_cast<XChPosition*>(command.target.get())) sortBoxChildren(box, compare, nullptr);
    return;
  }
  std::vector<XPtr<XChPosition>> elements;
  XPtr<XObj> item;
  for (list->Restart(); list->GetNext(&item);)
    if (auto* box = dynamic_cast<XChPosition*>(item.get())) elements.emplace_back(box);
  if (elements.empty()) return;
  XPtr<XChPosition> parent;
  elements.front()->GetParentAll(&parent);
  if (!parent) return;
  const std::vector<XPtr<XChPosition>> children = OrdinaryChildren(parent);
  std::vector<XPtr<XChPosition>> selected;
  for (const XPtr<XChPosition>& box : elements)
    if (std::find(children.begin(), children.end(), box) != children.end() &&
        std::find(selected.begin(), selected.end(), box) == selected.end())
      selected.push_back(box);
  sortBoxChildren(parent, compare, &selected);
}

}  // namespace vlx
