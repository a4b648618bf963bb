// The box tree edits that the project's commands hand to the hierarchy; the checked edits
// themselves are the box tree editor's.
#include "orgdata/edits/CBoxTreeEditor.h"
#include "orgdata/edits/CSiblingArranger.h"
#include "orgdata/tree/CHierarchy.h"
#include "vlx/XChart.h"

namespace vlx {

namespace {

CPosition* AsBox(XChPosition* box) { return dynamic_cast<CPosition*>(box); }

}  // namespace

void CHierarchy::MoveBox(XChPosition* box, XChPosition* destination, LONG placement) {
  CBoxTreeEditor::MoveBox(box, destination, placement);
}

void CHierarchy::MoveChildren(XChPosition* parent, XChPosition* destination, LONG placement) {
  CBoxTreeEditor::MoveChildren(parent, destination, placement);
}

void CHierarchy::RemoveBox(XChPosition* box) { CBoxTreeEditor::DeleteWithPromotion(AsBox(box)); }

bool CHierarchy::FindCounterpart(XChPosition* box, XChPosition* tree, XChPosition** counterpart) {
  CPosition* own = AsBox(box);
  CPosition* inTree = AsBox(tree);
  CPosition* found = own ? own->FindCounterpart(inTree ? inTree->Chart() : nullptr) : nullptr;
  return found ? XObjCopyRef(static_cast<XChPosition*>(found), counterpart) : XNoInterface(counterpart);
}

// The top box of the sub-chart the box lies in stands for its whole tree.
bool CHierarchy::GetOwnerBox(XChPosition* box, XChPosition** owner) {
  CPosition* own = AsBox(box);
  XChSubChart* subChart = own ? own->GetOwnerBox() : nullptr;
  CPosition* top = subChart ? subChart->GetTopBox() : nullptr;
  return top ? XObjCopyRef(static_cast<XChPosition*>(top), owner) : XNoInterface(owner);
}

void CHierarchy::ArrangeSiblings(XChPosition* parent, LONG arrangement, XIterator* selected) {
  CSiblingArranger::Arrange(AsBox(parent), arrangement, selected);
}

}  // namespace vlx
