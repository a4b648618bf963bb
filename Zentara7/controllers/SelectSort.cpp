// The select controller's Sort: the selected boxes are the sort's selection when they form a
// group worth sorting.
#include <vector>

#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/boxes/ZTElementLists.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "controllers/SelectController.h"

namespace {

// At least two boxes, and one of them but the last has subordinates or two share a parent.
bool IsSortableGroup(const std::vector<CZTBox*>& boxes) {
  if (boxes.size() < 2) return false;
  for (size_t i = 0; i + 1 < boxes.size(); ++i)
    if (boxes[i]->HasChilds()) return true;
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j)
      if (boxes[i]->GetParent() && boxes[i]->GetParent() == boxes[j]->GetParent()) return true;
  return false;
}

}  // namespace

void CSelectController::SortSelection() {
  CZTSelection* selection = GetSelection();
  if (!CanSortSelection() || !selection) return;
  CZTBoxList selected(false);
  selection->GetBoxList(selected);
  std::vector<CZTBox*> boxes;
  for (CZTBox* box : selected)
    if (box) boxes.push_back(box);
  if (!IsSortableGroup(boxes)) return CZTController::SortSelection();
  std::vector<XChPosition*> positions;
  for (CZTBox* box : boxes)
    if (box->GetXPosition()) positions.push_back(box->GetXPosition());
  SortBoxes(&positions);
}
