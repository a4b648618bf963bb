#include "orgdata/edits/CSiblingArranger.h"

#include <algorithm>
#include <vector>

#include "objects/core/CAutoUpdate.h"
#include "orgdata/edits/CChartBoxOps.h"
#include "orgdata/edits/CTreeEdits.h"
#include "orgdata/tree/CHierarchy.h"

namespace vlx {

namespace {

using Ops = CChartBoxOps;
using Boxes = std::vector<CPosition*>;

// The listed boxes once each, ordered by address for the lookups below; never an order to place
// boxes in.
Boxes Listed(XIterator* list) {
  Boxes boxes;
  XPtr<XObj> item;
  for (list->Restart(); list->GetNext(&item);)
    if (auto* box = dynamic_cast<CPosition*>(item.get())) boxes.push_back(box);
  std::sort(boxes.begin(), boxes.end());
  boxes.erase(std::unique(boxes.begin(), boxes.end()), boxes.end());
  return boxes;
}

Boxes Sorted(std::vector<CPosition*> boxes) {
  std::sort(boxes.begin(), boxes.end());
  return boxes;
}

// The parent's own children outside group nodes, all selected (assistants may be selected too).
bool CoversAll(CPosition* parent, const Boxes& selected) {
  Boxes loose;
  for (CPosition* child : Ops::Others(parent))
    if (child->GetKind() != CPosition::kGroupNode) loose.push_back(child);
  if (loose.empty()) return false;
  return std::all_of(loose.begin(), loose.end(), [&](CPosition* box) { return std::binary_search(selected.begin(), selected.end(), box); });
}

// The selected boxes in the order they stand under the parent, its containers' children in place.
Boxes InTreeOrder(CPosition* parent, const Boxes& selected) {
  Boxes ordered;
  const auto take = [&](CPosition* box) {
    if (std::binary_search(selected.begin(), selected.end(), box)) ordered.push_back(box);
  };
  for (CPosition* child : parent->ChildrenInOrder()) {
    if (child->GetKind() != CPosition::kGroupNode) take(child);
    else
      for (CPosition* member : child->ChildrenInOrder()) take(member);
  }
  return ordered;
}

CPosition* ContainerOf(CPosition* parent, const Boxes& selected) {
  for (CPosition* group : Ops::Departments(parent)) {
    const auto children = group->ChildrenInOrder();
    if (Sorted({children.begin(), children.end()}) == selected) return group;
  }
  return nullptr;
}

// An assistant style makes the selected boxes the parent's assistants, out of any department
// group they sat in, and gives the parent's assistants that style; boxes that already are
// assistants only take the style.
void MakeAssistants(CTreeEdits& edits, CPosition* parent, const Boxes& selected, LONG style) {
  for (CPosition* box : InTreeOrder(parent, selected)) {
    if (box->GetKind() == CPosition::kAssistant) continue;
    if (!Ops::AssistantsGroup(parent)) edits.CreateAssistantsGroup(nullptr, parent, -1);
    CPosition* assistants = Ops::AssistantsGroup(parent);
    if (!assistants) return;
    edits.MoveUnder(box, assistants);
  }
  edits.SetAssistantsStyle(parent, style);
}

}  // namespace

void CSiblingArranger::Arrange(CPosition* parent, LONG arrangement, XIterator* selected) {
  const XPtr<CHierarchy> hierarchy = CTreeEdits::HierarchyOf(parent);
  if (!hierarchy || !selected) return;
  const Boxes boxes = Listed(selected);
  CAutoUpdate update(static_cast<XChPosition*>(parent));
  CTreeEdits edits(*hierarchy);
  const LONG code = arrangement & 0x1F;
  if (boxes.empty()) return;
  if (code == CPosition::kAssistantsStyle) return MakeAssistants(edits, parent, boxes, arrangement);
  if (CoversAll(parent, boxes)) {
    // The co-manager layout is entered afresh, after the assistants joined the others.
    edits.SetBranchStyle(parent, code == CPosition::kCoManagerStyle ? 0 : arrangement, -1);
    for (CPosition* box : InTreeOrder(parent, boxes))
      if (box->GetKind() == CPosition::kAssistant) edits.MoveUnder(box, parent);
    if (code == CPosition::kCoManagerStyle) edits.SetBranchStyle(parent, arrangement, -1);
    return;
  }
  CPosition* group = ContainerOf(parent, boxes);
  if (!group) {
    edits.CreateDepartmentGroup(&group, parent, -1);
    if (!group) return;
    for (CPosition* box : InTreeOrder(parent, boxes)) edits.MoveUnder(box, group);
  }
  edits.SetBranchStyle(group, arrangement, -1);
}

}  // namespace vlx
