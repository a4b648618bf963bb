// The select controller's delete: the selected objects, the boxes with what their positions take
// along, the sub-charts below the deleted boxes, and the persons left without a position.
#include <set>

#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "controllers/PersonToDelete.h"
#include "controllers/SelectController.h"
#include "document/XPropList.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "platform/ui/Keyboard.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"

namespace {

// A co-manager: a position that shares its group's box.
constexpr LONG kCoManager = 2;

// The co-managers of the group.
std::vector<XChPosition*> CoManagersOf(XChPosition* group) {
  std::vector<XChPosition*> members;
  XPtr<XIterator> children;
  if (group) group->EnumChildren(&children);
  vlx::XObj* next = nullptr;
  for (; children && children->GetNext(&next); next = nullptr) {
    XPtr<vlx::XObj> held;
    held.Attach(next);
    if (auto* member = dynamic_cast<XChPosition*>(next); member && member->GetKind() == kCoManager) members.push_back(member);
  }
  return members;
}

// The collected position that the sub-chart hangs from.
XChPosition* RootOf(CXObjList& positions, vlx::XObj* subChart) {
  vlx::XObj* next = nullptr;
  for (positions.Restart(); positions.GetNext(&next); next = nullptr) {
    XPtr<vlx::XObj> held;
    held.Attach(next);
    auto* position = dynamic_cast<XChPosition*>(next);
    XPtr<XChSubChart> below;
    XPtr<XChPosition> top;
    if (position && position->GetOpenedSubChart(&below, &top) && static_cast<vlx::XObj*>(below.get()) == subChart)
      return position;
  }
  return nullptr;
}

bool AllSelected(const std::vector<XChPosition*>& positions, const std::set<XChPosition*>& selected) {
  for (XChPosition* position : positions)
    if (!selected.count(position)) return false;
  return true;
}

}  // namespace

bool CSelectController::CanDeleteBox(CZTBox* box) const {
  XChPosition* position = box ? box->GetXPosition() : nullptr;
  if (!position || !position->CanDelete()) return false;
  CZTChart* chart = GetZTChart();
  return !(chart && chart->IsBranchMode() && chart->GetBranchRootPosition() == position);
}

bool CSelectController::CanDelete() const {
  CZTSelection* selection = GetSelection();
  if (!selection || selection->IsEmpty() || IsChartLocked()) return false;
  for (CZTElement* element : selection->GetSelectionList()) {
    const int type = element->GetType();
    if (type == eztConnectorSegment) continue;
    if (type != eztBox || CanDeleteBox(dynamic_cast<CZTBox*>(element))) return true;
  }
  return false;
}

bool CSelectController::DeleteUnassignedPersons(const CPersonToDelete& persons) {
  const std::vector<XChPerson*> left = persons.GetUnassigned();
  if (left.empty()) return true;
  CZTTransaction step(GetModel(), ViewString(IDS_STEP_DELETE_UNASSIGNED_PERSONS));
  CXObjVector doomed;
  for (XChPerson* person : left) doomed.Add(person);
  CZTCommand remove(static_cast<vlx::XObj*>(&doomed), 0, 0);
  remove.kind = kDeleteCode;
  return GetModel()->DoCommand(remove) == 0;
}

void CSelectController::Delete(bool fromCommand) {
  CZentaraView* view = GetView();
  CZTModel* model = GetModel();
  CZTChart* chart = GetZTChart();
  CZTSelection* selection = GetSelection();
  if (!view || !model || !chart || !view->GetDocument() || !CanDelete()) return;
  std::set<XChPosition*> selectedPositions;
  for (CZTElement* element : selection->GetSelectionList())
    if (auto* box = dynamic_cast<CZTBox*>(element); box && element->GetType() == eztBox && box->GetXPosition())
      selectedPositions.insert(box->GetXPosition());
  CXObjList boxes, subCharts, others;
  CPersonToDelete persons;
  std::set<XChPosition*> handledGroups;
  for (CZTElement* element : selection->GetSelectionList()) {
    const int type = element->GetType();
    if (type == eztComment && IsCutting()) continue;
    if (type != eztBox) {
      if (vlx::XObj* object = element->GetXObj()) others.AddTail(object);
      continue;
    }
    auto* box = dynamic_cast<CZTBox*>(element);
    if (!CanDeleteBox(box)) continue;
    XChPosition* position = box->GetXPosition();
    if (position->GetKind() != kCoManager) {
      AddBoxesOnDelete(position, boxes, subCharts, &persons, others, false);
      continue;
    }
    // A group whose co-managers are all deleted goes with them.
    XPtr<XChPosition> group;
    position->GetParent(&group);
    if (group && handledGroups.insert(group.get()).second && AllSelected(CoManagersOf(group.get()), selectedPositions))
      AddBoxesOnDelete(group.get(), boxes, subCharts, &persons, others, false);
    boxes.AddTail(position);
    persons.Add(position);
  }
  CZTViewUpdator update(view);
  CZTSelChanger announce(view);
  view->ClearSelection(false, true);
  CZTTransaction step(model, ViewString(IDS_STEP_DELETE_OBJECTS));
  // The sub-charts below the deleted boxes go first; one that cannot go keeps everything.
  vlx::XObj* next = nullptr;
  for (subCharts.Restart(); subCharts.GetNext(&next); next = nullptr) {
    XPtr<vlx::XObj> below;
    below.Attach(next);
    XChPosition* root = RootOf(boxes, below.get());
    if (!root || !view->RemoveBranchSubcharts(root)) {
      step.Rollback();
      return;
    }
  }
  if ((boxes.GetCount() && !model->DeleteObjects(&boxes, 0, chart)) ||
      (others.GetCount() && !model->DeleteObjects(&others, 0, chart))) {
    step.Rollback();
    return;
  }
  if (fromCommand && GetKeyState(VK_CONTROL) < 0) persons.HandPairsToEngine(GetXProject());
  else DeleteUnassignedPersons(persons);
  view->RefreshRootOwner();
  step.End();
}
