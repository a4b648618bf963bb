// Chart contents pasted into the view: the copied boxes go under the active box, the floating
// objects beside the place they were copied from, all in one "Paste" step that nothing is left
// of when any part of it fails.
#include "VLZtxx/PropertyCopy.h"
#include "VLZtxx/records/CPosLayout.h"
#include "Widgetry/FieldAssigner.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "ZtCommon/ChartPayload.h"
#include "ZtCommon/ZentaraDocBase.h"
#include "controllers/ZTController.h"
#include "document/ModelProperties.h"
#include "document/ZTEditSelection.h"
#include "document/ZTModel.h"
#include "document/ZTSrvrItem.h"
#include "document/ZTTransaction.h"
#include "document/ZentaraDoc.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/MessageBox.h"
#include "view/DrawingCopier.h"
#include "view/PasteContext.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"

namespace {

constexpr long kPasteFieldsMode = 4;
void RefusePositions() { AfxMessageBox(ViewString(IDS_CANNOT_INSERT_POSITIONS), MB_ICONSTOP); }

}  // namespace

bool CZentaraView::PastePositionsFromDoc(CZTBox* target, XProject* source, CPositionMap& map, CXObjList& pasted,
                                         const CPoint* dropAt) {
  CZTModel* model = GetModel();
  XChPosition* position = target ? target->GetXPosition() : nullptr;
  if (!model || !position || !source || !GetZTChart()) return false;
  EDropAction action = edaChild;
  if (dropAt) {
    CDPoint at(dropAt->x, dropAt->y);
    DPtoABS(at);
    action = target->GetDropAction(at, false);
  }
  // Beside a box with a sub-chart below it is a place among its peers; a grouping node takes none.
  if (action == edaNone || !target->IsSelectable() || (target->GetChildSubChart() && action == edaChild)) {
    RefusePositions();
    return false;
  }
  XPtr<XChSubChart> from;
  if (!source->GetFirstSubChart(&from) || !from) return false;
  const XPtr<XChPosition> root = SubChartRoot(from.get());
  if (!root) return false;
  // The fields the user adds while pairing are made in the paste's own step.
  CZTTransaction step(model, ViewString(IDS_STEP_PASTE_POSITIONS));
  CFieldAssigner assigner(model->GetProject(), source, kPasteFieldsMode);
  if (!assigner.Assign(this, nullptr, 0, false, false)) {
    step.Rollback();
    return false;
  }
  CPasteContext context(model, &assigner, map, pasted);
  const bool copied = action == edaChild ? context.CopyPositionTree(position, root.get(), true) && EndPasteChange()
                                         : PastePositionsBeside(target, root.get(), action, context);
  if (!copied) {
    RefusePositions();
    return false;
  }
  return true;
}

bool CZentaraView::PastePositionsBeside(CZTBox* target, XChPosition* root, EDropAction action, CPasteContext& context) {
  constexpr DWORD kInnerRecord = 0x400000;
  XChPosition* position = target->GetXPosition();
  XPtr<XChPosition> superior;
  position->GetSuperior(&superior);
  if (!superior || !context.CopyPositionTree(superior.get(), root, true) || !EndPasteChange()) return false;
  const bool before = action == edaBeforeSide || action == edaBeforeAbove || action == edaRecordBefore;
  // The copies of the boxes right below the root go next to the target, in their order; those
  // the superior took elsewhere than among the target's peers (into a group) stay there.
  XPtr<XChPosition> peers;
  position->GetParent(&peers);
  std::vector<XChPosition*> placed;
  LONG assistants = 0;
  const LONG count = root->GetChildCount(&assistants);
  for (LONG i = 0; i < assistants + count; ++i) {
    XPtr<XChPosition> child;
    if (i < assistants) root->GetAssistant(i, &child);
    else root->GetChild(i - assistants, &child);
    XChPosition* copy = child ? context.CopyOf(child.get()) : nullptr;
    XPtr<XChPosition> parent;
    if (copy) copy->GetParent(&parent);
    if (copy && parent.get() == peers.get()) placed.push_back(copy);
  }
  CZTModel* model = GetModel();
  XChPosition* next = position;
  for (XChPosition* copy : placed) {
    // After the target each copy follows the one before it.
    if (model->DoCommand(CZTCommand(XCommand(before ? kMoveBeforeCode : kMoveAfterCode, next, copy), 0, 1)) != 0)
      return false;
    if (!before) next = copy;
    if (action == edaAddRecord) {
      CPosLayout inner(CPosLayout::M_MULTI_RECORD);
      inner.flags = kInnerRecord;
      model->DoCommandOnObject(copy, MakeProperty(XP_POS_LAYOUT, inner).get(), 6, 0);
    }
  }
  return true;
}

bool CZentaraView::EndPasteChange() {
  // An empty command whose end updates the views with what was copied so far.
  return GetModel()->DoCommand(CZTCommand(static_cast<vlx::XObj*>(nullptr), 0, 1)) == 0;
}

bool CZentaraView::PasteFloatingObjectsFromDoc(XProject* source, const CPositionMap& map, CXObjList& pasted,
                                               const CDPoint* offset) {
  CZTModel* model = GetModel();
  CZTChart* chart = GetZTChart();
  XChSubChart* subChart = GetXSubChart();
  XPtr<XChSubChart> from;
  if (!model || !chart || !subChart || !source || !source->GetFirstSubChart(&from) || !from) return false;
  const std::vector<XPtr<XChDrawing>> drawings = FloatingObjectsOf(from.get());
  if (drawings.empty()) return false;
  CZTTransaction step(model, ViewString(IDS_STEP_PASTE_FLOATING_OBJECTS));
  // The chart's free objects are made again for the new ones.
  ClearSelection(false, true);
  CDrawingCopier copier(this, map, offset);
  for (const XPtr<XChDrawing>& drawing : drawings) {
    XPtr<XChDrawing> made;
    subChart->CreateDrawing(&made, drawing->GetContentKind());
    if (!made) continue;
    copier.SetTarget(made.get());
    XCopyDrawing(made.get(), drawing.get(), &copier, nullptr, false);
    pasted.AddTail(made.get());
    model->RefreshDrawing(made.get(), chart);
  }
  return true;
}

bool CZentaraView::PasteChartFromDataObject(const COleDataObject& data, int x, int y, bool drop) {
  CZTModel* model = GetModel();
  CZTChart* chart = GetZTChart();
  if (!model || !chart || !GetEditSelection() || !m_viewport.GetController()) return false;
  const CScratchDocPtr scratch = NewScratchDocument();
  CZTSrvrItem info(scratch.get(), false, true, true, 0, nullptr);
  if (!LoadChartItemFromDataObject(data, info)) return false;
  XProject* source = scratch->GetXProject();
  CZTBox* target = GetDropTargetBox(drop, CPoint(x, y), kTargetWithDraggedBox);
  const bool positions = target && info.m_bFromList && !GetMasterPageMode();
  if (!positions && !info.m_bFromSelection) return false;
  CZTController* controller = SelectingController();
  if (!controller) return false;
  const bool sameView = g_pDragSourceView == this;
  // The keys of the drop itself, not of the keyboard when the drop is handled.
  const bool copy = !drop || (m_dragKeyState & MK_CONTROL);
  const bool move = !copy && IsSameHierarchyAsDragSource();
  CZTViewUpdator update(this);
  CXObjList pasted;
  CPositionMap map;
  CZTTransaction step(model, ViewString(IDS_STEP_PASTE));
  bool ok = true, moved = false;
  if (positions && sameView && move && GetEditSelection()->IsSelect(target)) {
    // Boxes dropped onto themselves stay.
  } else if (positions && move) {
    step.SetText(ViewString(IDS_STEP_MOVE_BOXES), true);
    ok = moved = MoveBoxesFromSourceView(target, x, y, g_pDragSourceView->GetToolKind());
  } else if (positions) {
    const CPoint at(x, y);
    ok = PastePositionsFromDoc(target, source, map, pasted, drop ? &at : nullptr);
  }
  if (ok && info.m_bFromSelection) {
    CDPoint at(x, y);
    DPtoABS(at);
    const CDPoint offset(at.x - info.m_dragX, at.y - info.m_dragY);
    // Views of one sub-chart share its chart, so the objects selected in either move here.
    CZTSelection* dragged = sameView ? GetSelection() : IsSameSubChartAsDragSource() ? g_pDragSourceView->GetSelection() : nullptr;
    if (move && !info.m_bFromList && dragged) {
      step.SetText(ViewString(IDS_STEP_MOVE_FREE_OBJECTS), true);
      moved = controller->MoveSelectionToCursor(dragged, CDPoint(info.m_dragX, info.m_dragY), true);
    } else {
      step.SetText(ViewString(IDS_STEP_PASTE_FLOATING_OBJECTS), true);
      ok = PasteFloatingObjectsFromDoc(source, map, pasted, drop ? &offset : nullptr) || positions;
    }
  }
  if (!ok || (!moved && !pasted.GetCount())) {
    step.Rollback();
    return false;
  }
  step.End();
  if (pasted.GetCount()) SelectPasted(pasted);
  return true;
}

CZTController* CZentaraView::SelectingController() {
  CZTController* current = m_viewport.GetController();
  if (current && current->NeedsSelectToolToPaste() && GetSafeHwnd()) {
    SendMessage(UM_SETTOOL, ektSelect, 0);
    current = m_viewport.GetController();
  }
  return current;
}

void CZentaraView::SelectPasted(CXObjList& pasted) {
  CZTChart* chart = GetZTChart();
  if (!chart) return;
  CXObjList shown;
  vlx::XObj* next = nullptr;
  for (pasted.Restart(); pasted.GetNext(&next); next = nullptr) {
    XPtr<vlx::XObj> held;
    held.Attach(next);
    CZTElement* element = chart->Find(next, true);
    auto* box = dynamic_cast<CZTBox*>(element);
    if (element && !(box && box->IsCollapsed())) shown.AddTail(next);
  }
  SelectElements(shown, true);
}
