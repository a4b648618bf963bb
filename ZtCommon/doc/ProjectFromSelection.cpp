#include "ZtCommon/ProjectFromSelection.h"

#include <algorithm>
#include <set>
#include <vector>

#include "VLZtxx/CopyExports.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTViewCtrl/Selection.h"
#include "ZtCommon/ZentaraViewBase.h"
#include "vlx/XProject.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XPtr.h"

namespace {

// The engine's box kinds: 2 to 4 are boxes that show a person; the branches below kinds 1, 4
// and 6 are walked, a child of kind 2 is taken alone.
constexpr LONG kNode = 1, kBox = 2, kAssistant = 3, kManager = 4, kGroup = 6;
// A collapsed position's branch goes with it.
constexpr DWORD kCollapsedBranch = 0x100;

void AddPosition(XChPosition* position, CXObjList& positions, IPersonToDeleteList* persons, CXObjList& attached,
                 bool withDrawings) {
  positions.AddTail(position);
  if (persons) persons->Add(position);
  if (!withDrawings) return;
  XPtr<XIterator> drawings;
  position->EnumDrawings(&drawings);
  vlx::XObj* next = nullptr;
  for (; drawings && drawings->GetNext(&next); next = nullptr) {
    XPtr<vlx::XObj> held;
    held.Attach(next);
    attached.AddTail(next);
  }
}

}  // namespace

void AddBoxesOnDelete(XChPosition* position, CXObjList& positions, CXObjList& subCharts, IPersonToDeleteList* persons,
                      CXObjList& attached, bool recurse) {
  if (!position) return;
  const LONG kind = position->GetKind();
  if (kind == kBox || kind == kAssistant || kind == kManager) AddPosition(position, positions, persons, attached, recurse);
  XPtr<XChSubChart> below;
  XPtr<XChPosition> top;
  if (position->GetOpenedSubChart(&below, &top) && below) {
    subCharts.AddTail(below.get());
    return;
  }
  if (!recurse && !(position->GetFlags(0) & kCollapsedBranch)) return;
  LONG separate = 0;
  const LONG count = position->GetChildCount(&separate);
  for (LONG i = 0; i < separate; ++i) {
    XPtr<XChPosition> box;
    if (position->GetAssistant(i, &box) != -1 && box) AddBoxesOnDelete(box.get(), positions, subCharts, persons, attached, true);
  }
  for (LONG i = 0; i < count; ++i) {
    XPtr<XChPosition> child;
    const LONG childKind = position->GetChild(i, &child);
    if (!child) continue;
    if (childKind == kNode || childKind == kManager || childKind == kGroup)
      AddBoxesOnDelete(child.get(), positions, subCharts, persons, attached, true);
    else if (childKind == kBox)
      AddPosition(child.get(), positions, persons, attached, true);
  }
}

namespace {

constexpr int kCommentElement = 0x10000;

class CPersonToDeleteList : public IPersonToDeleteList {
public:
  void Add(XChPosition*) override {}
};

// The boxes of kinds 2 to 4 directly below the parent.
std::vector<XChPosition*> BoxChildrenOf(XChPosition* parent) {
  std::vector<XChPosition*> boxes;
  XPtr<XIterator> children;
  if (parent) parent->EnumChildren(&children);
  for (XPtr<vlx::XObj> next; children && children->GetNext(&next);) {
    auto* child = dynamic_cast<XChPosition*>(next.get());
    const LONG kind = child ? child->GetKind() : -1;
    if (kind == kBox || kind == kAssistant || kind == kManager) boxes.push_back(child);
  }
  return boxes;
}

bool SucceededCopy(int code) { return code <= kFailureAbove; }

}  // namespace

bool CZentaraViewBase::CreateProjectBySelection(XProject** out, CZTSelection* selection, bool elementPositions,
                                                bool withBranches) {
  CZTChart* chart = GetZTChart();
  if (!selection) selection = GetSelection();
  if (!out || !chart || !selection || !chart->GetXProject()) return false;
  std::set<XChPosition*> selected;
  for (CZTElement* element : selection->GetSelectionList())
    if (auto* box = dynamic_cast<CZTBox*>(element); box && box->GetXPosition()) selected.insert(box->GetXPosition());
  CXObjList main, positions, others, attached, subCharts;
  CPersonToDeleteList persons;
  std::set<XChPosition*> handledOwners;
  for (CZTElement* element : selection->GetSelectionList()) {
    if (element->GetType() == kCommentElement) continue;
    auto* box = dynamic_cast<CZTBox*>(element);
    XChPosition* position = box ? box->GetXPosition() : nullptr;
    if (!withBranches || !position) {
      if (vlx::XObj* object = element->GetXObj()) (withBranches ? others : main).AddTail(object);
      continue;
    }
    if (position->GetKind() != kBox) {
      AddBoxesOnDelete(position, positions, subCharts, &persons, attached, false);
      continue;
    }
    XPtr<XChPosition> owner;
    position->GetParent(&owner);
    if (owner && handledOwners.insert(owner.get()).second) {
      const std::vector<XChPosition*> peers = BoxChildrenOf(owner.get());
      if (std::all_of(peers.begin(), peers.end(), [&](XChPosition* peer) { return selected.count(peer) > 0; }))
        AddBoxesOnDelete(owner.get(), positions, subCharts, &persons, attached, false);
    }
    positions.AddTail(position);
    persons.Add(position);
  }
  for (CXObjList* part : {&positions, &others, &attached}) {
    vlx::XObj* next = nullptr;
    for (part->Restart(); part->GetNext(&next); next = nullptr) {
      XPtr<vlx::XObj> held;
      held.Attach(next);
      main.AddTail(next);
    }
  }
  CSelection wrapper(this, &main, elementPositions);
  const int code = withBranches && subCharts.GetCount() ? XCopySelection2(out, &wrapper, &subCharts)
                                                        : XCopySelection(out, &wrapper);
  return SucceededCopy(code);
}

bool CZentaraViewBase::CreateProjectByPosition(XProject** out, CXPositionList* positions) {
  if (!out || !positions) return false;
  CXObjList list;
  for (XChPosition* position : *positions) list.AddTail(position);
  CSelection wrapper(this, &list, false);
  return SucceededCopy(XCopySelection(out, &wrapper));
}
