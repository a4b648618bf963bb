#include "ZtCommon/ProjectFromSelection.h"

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
