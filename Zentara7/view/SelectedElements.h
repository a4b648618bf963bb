#pragma once
// The parts of a selection that the view's commands look at, and the anchors of free objects.
#include <memory>
#include <vector>

#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "VLZtxx/records/CDrawingStyle.h"

template <class Element>
std::vector<Element*> SelectedOf(const CZTSelection* selection) {
  std::vector<Element*> found;
  if (!selection) return found;
  for (CZTElement* element : selection->GetSelectionList())
    if (auto* typed = dynamic_cast<Element*>(element)) found.push_back(typed);
  return found;
}

// Anchored to a box and shown with it.
inline bool IsShownAnchored(const CZTFreeObj* object) { return object->IsAnchorToPosition() && object->IsVisible(); }

// Anchored to that box's position.
inline bool IsAnchoredTo(const CZTFreeObj* object, const vlx::XObj* position) {
  int horizontal = 0, vertical = 0, kind = 0;
  XPtr<vlx::XObj> anchor;
  return object->GetBinding(horizontal, vertical, kind, std::addressof(anchor)) && kind == BIND_BOX && anchor.get() == position;
}
