// Drags of the selection: the selected boxes, or a free object, go to chart windows as chart
// contents with the outline of what is dragged; the drop side moves or copies them. A box
// dragged with Shift only moves within its layout: its own offset, or its whole branch's.
#include <algorithm>

#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CPosLayout.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "controllers/FieldValues.h"
#include "controllers/MoveTrackers.h"
#include "controllers/SelectController.h"
#include "document/ModelProperties.h"
#include "document/ZTModel.h"
#include "document/ZTSrvrItem.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DragDrop.h"
#include "view/ZentaraView.h"
#include "vlx/XChPosition.h"

namespace {

bool IsFreeFormBox(const CZTElement* element) {
  int flags = 0;
  const auto* box = dynamic_cast<const CZTBox*>(element);
  return box && box->IsFreeForm(flags);
}

// A move on the screen as a move in the chart's own axes.
CDSize TurnedByOrientation(CDSize move, int orientation) {
  switch (orientation) {
    case 1: return {move.cy, move.cx};
    case 2: return {move.cy, -move.cx};
    case 3: return {move.cx, -move.cy};
    default: return move;
  }
}

}  // namespace

bool CSelectController::DragBoxOffset(CZTBox* box) {
  CZentaraView* view = GetView();
  CZTSelection* selection = GetSelection();
  CZTGroupBox* branch = box ? box->GetParent() : nullptr;
  if (!view || !selection || !branch || !branch->GetXPosition() || !box->GetXPosition()) return false;
  const bool wholeBranch = SelectOffsetDragged(box);
  CDRect bounds;
  if (!selection->GetBoundRect(bounds, false, false)) return false;
  CMoveRectTracker tracker(this, &bounds, false);
  if (!tracker.TrackRubberBandInView(m_pressPoint, true) || !tracker.IsMoved()) return false;
  SIZE offset{};
  tracker.GetOffset(offset);
  int orientation = 0;
  if (CZTChart* chart = GetZTChart()) chart->MapOrientation(orientation);
  const CDSize move = TurnedByOrientation(view->DPtoABS(offset.cx, offset.cy), orientation);
  CZTElementList group(false);
  const bool first = box->GetGroupBoxList(group) && group.GetHead() == box;
  return wholeBranch || first ? OffsetBranch(branch->GetXPosition(), move) : OffsetBox(box->GetXPosition(), move);
}

bool CSelectController::SelectOffsetDragged(CZTBox* box) {
  CZentaraView* view = GetView();
  CZTSelection* selection = GetSelection();
  const bool wholeBranch = selection->IsGroupSelectedForBox(box);
  view->ClearSelection(true, true);
  if (wholeBranch) {
    selection->SelectGroupForBox(box);
  } else if (IsFreeFormBox(box)) {
    selection->AddElement(box, true);
  } else {
    // The boxes after the dragged one follow it in the outline.
    CZTElementList group(false);
    box->GetGroupBoxList(group);
    bool after = false;
    for (CZTElement* member : group) {
      if (after && !IsFreeFormBox(member)) selection->AddElement(member, true);
      after = after || member == box;
    }
  }
  view->RedrawSelection(false);
  view->SetActiveElement(box, false, true, true);
  return wholeBranch;
}

bool CSelectController::OffsetBox(XChPosition* position, const CDSize& move) {
  CZTModel* model = GetModel();
  if (!model) return false;
  CPosLayout layout(CPosLayout::M_BOX_DISPLACEMENT);
  position->GetPosLayout(layout, 0);
  layout.boxDisplacement = {std::max(0.0, layout.boxDisplacement.first + move.cx),
                            std::max(0.0, layout.boxDisplacement.second + move.cy)};
  layout.members = CPosLayout::M_BOX_DISPLACEMENT;
  return model->DoCommandOnObject(position, MakeProperty(XP_POS_LAYOUT, layout).get(), 6, 0);
}

bool CSelectController::OffsetBranch(XChPosition* position, const CDSize& move) {
  CZTModel* model = GetModel();
  if (!model) return false;
  CBranchLayout layout(CBranchLayout::M_DISPLACEMENT);
  position->GetBranchLayout(layout);
  // The branch's left-right offset is stored against the move (files keep it so).
  layout.displacement = {layout.displacement.first - move.cx, std::max(0.0, layout.displacement.second + move.cy)};
  layout.members = CBranchLayout::M_DISPLACEMENT;
  return model->DoCommandOnObject(position, MakeProperty(XP_BRANCH_LAYOUT, layout).get(), 6, 0);
}

bool CSelectController::IsDragging() const { return m_dragElement != nullptr; }

bool CSelectController::DragSelectedBoxes(CZTBox* box) {
  CZTSelection* selection = GetSelection();
  if (!box || !selection || !GetModel() || IsMasterPageMode()) return false;
  for (CZTElement* element : selection->GetSelectionList())
    if (element->GetType() == eztBox) return DragSelection(box, true);
  return false;
}

bool CSelectController::DragFreeObject(CZTFreeObj* object) {
  return object && GetSelection() && GetModel() && DragSelection(object, false);
}

bool CSelectController::DragSelection(CZTElement* pressed, bool boxes) {
  CZentaraView* view = GetView();
  if (!view || !GetSelection()) return false;
  // The drag runs the event loop: a press still waiting out its delay must not start a second one.
  m_pressPending = false;
  KillDragTimer();
  // A free object goes without the boxes selected with it.
  CZTSelection freeObjects;
  if (!boxes)
    for (CZTElement* element : GetSelection()->GetSelectionList())
      if (element->GetType() == eztFreeObj) freeObjects.AddElement(element, false);
  CZTSelection* dragged = boxes ? GetSelection() : &freeObjects;
  bool positions = false, drawings = false;
  const CScratchDocPtr scratch = CreateSelectionDoc(dragged, false, positions, drawings);
  if (!scratch) return false;
  CZTSrvrItem item(scratch.get(), true, drawings, positions, 0, &dragged->GetSelectionList());
  item.SetDragStartPoint(m_pressPointAbs.x, m_pressPointAbs.y);
  view->ResetDragTrace(true);
  m_dragElement = pressed;
  g_pDragSourceView = view;
  const DROPEFFECT effect = item.Drag(DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_SCROLL);
  // The drag runs the event loop: the view may have gone (it forgets being the source then), or
  // have taken another tool in place of this one.
  if (g_pDragSourceView != view) return effect != DROPEFFECT_NONE;
  g_pDragSourceView = nullptr;
  view->ResetDragTrace(true);
  view->SetHighlightRect(CDRect());
  if (view->GetViewport().GetController() == this) m_dragElement = nullptr;
  return effect != DROPEFFECT_NONE;
}

bool CSelectController::ClearMovedSource(CZTElement* element) {
  CZentaraView* view = GetView();
  CZTModel* model = GetModel();
  CPoint at;
  if (!view || !model || !element || IsChartLocked() || !GetCursorPos(&at)) return false;
  view->ScreenToClient(&at);
  if (!view->GetClientRect().PtInRect(at)) return false;
  if (element->GetType() == eztTitle || element->GetType() == eztHeader) {
    CHitTestInfo hit;
    if (HitTest(at, hit) && hit.GetHitElement() == element) return false;
    XVariant empty;
    empty.SetString(u"");
    return model->ChangeContents(empty, element->GetXObj(), 6, 0);
  }
  auto* field = dynamic_cast<CZTField*>(element);
  return field && GetFieldAt(at) != field && DeleteFieldValue(this, field);
}
