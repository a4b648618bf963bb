#include "controllers/MRBChildBoxController.h"

#include <algorithm>

#include "VLZtxx/records/CPosLayout.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "controllers/ZTViewport.h"
#include "document/XPropList.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Docking.h"
#include "platform/ui/Keyboard.h"
#include "sheets/PropHelpers.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"

namespace {

constexpr int kAllBoxes = 7;

bool MrbModifierHeld() { return GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0; }

// The cursor of a record dropped above or below another.
UINT RecordDropCursor(int action) {
  switch (action) {
    case edaRecordBefore: return 1050;
    case edaRecordAfter: return 1048;
    default: return 0;
  }
}

// The cursor of records dropped with Shift or Ctrl where the box's own drop action puts them.
UINT BoxDropCursor(int action) {
  switch (action) {
    case edaChild: return 1057;
    case edaBeforeSide: return 1055;
    case edaAfterSide: return 1053;
    case edaBeforeAbove: return 1050;
    case edaAfterBelow: return 1048;
    default: return 0;
  }
}

CDPoint ChartPoint(CZentaraView* view, CPoint point) {
  CDPoint at(point.x, point.y);
  view->DPtoABS(at);
  return at;
}

}  // namespace

BEGIN_MESSAGE_MAP(CMRBChildBoxController, CSelectController)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CZTBox* CMRBChildBoxController::GetMultiRecordBox() const {
  CZTChart* chart = GetZTChart();
  return chart && m_position ? dynamic_cast<CZTBox*>(chart->FindBox(m_position.get(), kAllBoxes)) : nullptr;
}

void CMRBChildBoxController::Remember(CZTBox* box) {
  if (auto* inner = dynamic_cast<CZTMRBInnerBox*>(box); inner && inner->GetMRBHeadBox()) box = inner->GetMRBHeadBox();
  if (!box) return;
  m_position = XPtr<XChPosition>(box->GetXPosition());
  box->SetSubboxMode(true);
}

void CMRBChildBoxController::OnActivate() {
  CZTSelection* selection = GetSelection();
  auto* box = dynamic_cast<CZTBox*>(GetActiveElement());
  if (!selection || !box || box->GetType() != eztBox) return;
  Remember(box);
  selection->SetSelectionType(eslInnerBoxes);
}

void CMRBChildBoxController::OnDeactivate(int nextKind) {
  CSelectController::OnDeactivate(nextKind);
  CZentaraView* view = GetView();
  CZTSelection* selection = GetSelection();
  if (CZTBox* box = GetMultiRecordBox()) {
    box->SetSubboxMode(false);
    if (m_bReselect && view) view->SetActiveElement(box, true, true, true);
  }
  if (!selection || !view) return;
  selection->SetSelectionType(eslElements);
  view->RedrawSelection(true);
}

CZTBox* CMRBChildBoxController::RecordAt(CPoint point, bool& box) const {
  CHitTestInfo hit;
  box = HitTest(point, hit) && hit.GetHitElement() == GetMultiRecordBox();
  const auto* record = box ? dynamic_cast<const CMRBChildHitTestInfo*>(hit.GetElHitTestInfo()) : nullptr;
  return record ? record->GetMRBChild() : nullptr;
}

void CMRBChildBoxController::OnLButtonDown(UINT flags, CPoint point) {
  CZentaraView* view = GetView();
  if (!view || !GetZTChart() || !GetSelection() || !IsCursorInChart(false)) return CSelectController::OnLButtonDown(flags, point);
  if (OnClickExpandSymbol(point.x, point.y) || OnClickSubchartSymbol(point.x, point.y)) return;
  CHitTestInfo hit;
  const bool inBox = HitTest(point, hit) && hit.GetHitElement() == GetMultiRecordBox();
  const auto* record = inBox ? dynamic_cast<const CMRBChildHitTestInfo*>(hit.GetElHitTestInfo()) : nullptr;
  CZTBox* child = record ? record->GetMRBChild() : nullptr;
  if (child && !child->IsIntermediate()) return PressRecord(child, hit, flags, point);
  // Anywhere else the click counts as the select tool's and leaves this one.
  CZTViewUpdator update(view);
  m_bReselect = false;
  CSelectController::OnDoubleClick(point.x, point.y);
}

void CMRBChildBoxController::PressRecord(CZTBox* record, const CHitTestInfo& hit, UINT flags, CPoint point) {
  CZentaraView* view = GetView();
  CZTSelection* selection = GetSelection();
  const bool extend = (flags & (MK_SHIFT | MK_CONTROL)) != 0;
  CPoint screen = point;
  view->ClientToScreen(&screen);
  CZTViewUpdator update(view);
  if (!selection->IsSelect(record)) {
    view->SetActiveElement(record, !extend, true, false);
    if (!extend && DragDetect(view, screen)) DragRecords(record, point);
    return;
  }
  if (DragDetect(view, screen)) return DragRecords(record, point);
  if (extend) return view->UnselectElement(record, true);
  const auto* part = dynamic_cast<const CMRBChildHitTestInfo*>(hit.GetElHitTestInfo());
  CZTField* field = part ? part->GetField() : nullptr;
  const int spot = part ? int(part->GetInnerHitTestType()) : 0;
  if (field && spot >= ehtText && spot <= ehtLink) {
    EditElementText(field, point, 0, 0, 0);
  } else if (field && spot == ehtPicture && field->GetPicture()) {
    GetViewport()->Fill(field, point, 0, 0, 0);
    RequestControllerKind(3, true);
  }
}

void CMRBChildBoxController::DragRecords(CZTBox* record, CPoint) {
  m_dragStart = record;
  m_bReordered = false;
  // The drag runs the event loop; the drop may switch tools.
  XPtr<CZTController> keep(this);
  const bool moved = DragSelectedBoxes(record);
  m_dragStart = nullptr;
  // Records put in another order stay in editing; taken out of the box, they leave it.
  if (!moved || m_bReordered || !GetView() || GetView()->GetViewport().GetController() != this) return;
  ReturnToSelection();
}

void CMRBChildBoxController::ReturnToSelection() {
  m_bReselect = false;
  RequestControllerKind(0, false);
}

bool CMRBChildBoxController::OnSetCursor(CWnd* window, UINT hitTest) {
  CZentaraView* view = GetView();
  CPoint at;
  if (!view || !GetSelection() || !IsCursorInChart(false) || !GetCursorPos(&at)) return false;
  if (SetCursorAtCursorPart(true)) return true;
  view->ScreenToClient(&at);
  CHitTestInfo hit;
  if (MrbModifierHeld() || !HitTest(at, hit) || hit.GetHitElement() != GetMultiRecordBox()) return false;
  const auto* record = dynamic_cast<const CMRBChildHitTestInfo*>(hit.GetElHitTestInfo());
  const int spot = record ? int(record->GetInnerHitTestType()) : 0;
  if (!record || !record->GetMRBChild() || !GetSelection()->IsSelect(record->GetMRBChild()) || !record->GetField() ||
      (spot != ehtText && spot != ehtLink))
    return false;
  (void)window;
  (void)hitTest;
  return SetCursorForHitPart(spot);
}

std::vector<XChPosition*> CMRBChildBoxController::SelectedPositions() const {
  std::vector<XChPosition*> positions;
  if (CZTSelection* selection = GetSelection())
    for (CZTElement* element : selection->GetSelectionList())
      if (auto* box = dynamic_cast<CZTBox*>(element); box && element->GetType() == eztBox && box->GetXPosition())
        positions.push_back(box->GetXPosition());
  return positions;
}

bool CMRBChildBoxController::Copy() {
  // The picked records alone: they have no branches to take along.
  return CanCopy() && CSelectController::Copy();
}

void CMRBChildBoxController::Delete(bool askedByUser) {
  // The select tool's delete: the picked records' positions, and the persons left without one
  // unless Ctrl is held.
  if (CanDelete()) CSelectController::Delete(askedByUser);
}

DROPEFFECT CMRBChildBoxController::OnDragOver(COleDataObject* data, DWORD keyState, CPoint point) {
  if (IsChartLocked() || !GetView() || g_pDragSourceView != GetView()) return DROPEFFECT_NONE;
  return CSelectController::OnDragOver(data, keyState, point);
}

bool CMRBChildBoxController::DragOverBox(DROPEFFECT effect) {
  CZentaraView* view = GetView();
  CPoint at;
  if (!view || !GetCursorPos(&at)) return false;
  view->ScreenToClient(&at);
  bool inBox = false;
  CZTBox* record = RecordAt(at, inBox);
  CZTBox* box = GetMultiRecordBox();
  if (!inBox || !box) return CSelectController::DragOverBox(effect);
  const CDPoint inches = ChartPoint(view, at);
  if (!MrbModifierHeld()) {
    if (!record || !m_dragStart || record == m_dragStart) {
      view->SetHighlightRect(CDRect());
      return false;
    }
    if (const UINT cursor = RecordDropCursor(record->GetDropAction(inches, false))) ShowToolCursor(cursor);
    view->SetHighlightRect(record->GetHighlightRect());
    return true;
  }
  if (GetSelection()->GetCount() > int(box->GetMRBChildList().GetCount())) return true;
  if (const UINT cursor = BoxDropCursor(box->GetDropAction(inches, true))) {
    ShowToolCursor(cursor);
    view->SetHighlightRect(box->GetHighlightRect());
  } else {
    view->SetHighlightRect(CDRect());
  }
  return true;
}

bool CMRBChildBoxController::MoveRecords(XChPosition* target, int action, bool multiRecord) {
  CZTModel* model = GetModel();
  CZentaraView* view = GetView();
  const std::vector<XChPosition*> positions = SelectedPositions();
  if (!model || !view || !target || positions.empty()) return false;
  std::vector<XPtr<XChPosition>> moved(positions.begin(), positions.end());
  CXObjVector objects;
  for (XChPosition* position : positions) objects.Add(position);
  CZTSelChanger announce(view);
  CZTViewUpdator update(view);
  if (!model->MoveSelectedObjects(&objects, target, action, multiRecord)) return false;
  m_bReordered = true;
  // The chart was built anew: the box and the moved records are found again.
  CZTBox* box = GetMultiRecordBox();
  if (!box) return true;
  Remember(box);
  view->ClearSelection(false, true);
  CZTChart* chart = GetZTChart();
  for (const XPtr<XChPosition>& position : moved)
    if (CZTElement* element = chart->Find(static_cast<vlx::XObj*>(position.get()), true))
      view->SetActiveElement(element, false, true, false);
  return true;
}

bool CMRBChildBoxController::OnDrop(COleDataObject* data, const CPoint* point, bool drop) {
  CZentaraView* view = GetView();
  CZTSelection* selection = GetSelection();
  CZTBox* box = GetMultiRecordBox();
  if (!view || !GetZTChart() || !GetModel() || !selection) return false;
  view->SetHighlightRect(CDRect());
  CPoint at;
  if (point) at = *point;
  else if (GetCursorPos(&at)) view->ScreenToClient(&at);
  bool inBox = false;
  CZTBox* record = RecordAt(at, inBox);
  if (!inBox || !box) return CSelectController::OnDrop(data, point, drop);
  const CDPoint inches = ChartPoint(view, at);
  if (MrbModifierHeld()) {
    if (selection->GetCount() > int(box->GetMRBChildList().GetCount())) return false;
    CZTBox* to = selection->IsSelect(box) ? nullptr : box;
    for (CZTBox* child : box->GetMRBChildList())
      if (!to && !selection->IsSelect(child)) to = child;
    return to && MoveRecords(to->GetXPosition(), box->GetDropAction(inches, true), true);
  }
  if (!record || !m_dragStart || record == m_dragStart) return false;
  return MoveRecords(record->GetXPosition(), record->GetDropAction(inches, false), false);
}

void CMRBChildBoxController::CollapseBox(CZTElement* element, bool collapse) {
  auto* box = dynamic_cast<CZTBox*>(element);
  CZentaraView* view = GetView();
  if (!box || box->GetChildSubChart() || !GetModel() || !view) return;
  CZTViewUpdator update(view);
  CSelectController::CollapseBox(element, collapse);
  view->ClearSelection(true, true);
  ReturnToSelection();
}

std::vector<XPtr<XChFieldDef>> CMRBChildBoxController::ShownFieldDefs() const {
  std::vector<XPtr<XChFieldDef>> defs;
  CZTSelection* selection = GetSelection();
  if (!selection) return defs;
  CZTElementList fields(false);
  CollectSelectedFields(*selection, fields);
  for (CZTElement* element : fields) {
    auto* field = dynamic_cast<CZTField*>(element);
    XPtr<XChFieldDef> def;
    if (!field || !field->GetXField() || !field->GetXField()->GetFieldDef(&def) || !def) continue;
    if (std::none_of(defs.begin(), defs.end(), [&](const XPtr<XChFieldDef>& known) { return known.get() == def.get(); }))
      defs.push_back(def);
  }
  return defs;
}

bool CMRBChildBoxController::setXProp(XProperty* property, LONG mask) {
  CZTModel* model = GetModel();
  if (!property || !model || IsChartLocked() || IsSelectionEmpty()) return false;
  const EXProperty kind = property->GetPropId();
  CZTTransaction step(model, ViewString(IDS_STEP_CHANGE_PROPERTIES));
  const bool applied = ApplyPropertyToSelection(property, mask);
  if (kind != XP_TEXT && kind != XP_TEXT_SHADOW) return applied;
  bool defined = false;
  CZTSelChanger scope(GetView());
  const LONG previous = property->SetMembers(mask);
  for (const XPtr<XChFieldDef>& def : ShownFieldDefs()) defined |= model->DoCommandOnObject(def.get(), property, 6, 0);
  property->SetMembers(previous);
  return applied || defined;
}

void CMRBChildBoxController::GetProps(LONG variant, IXPropAnalyzer* receiver, IXPropSelector* selector) {
  CSelectController::GetProps(variant, receiver, selector);
  if (IsChartLocked() || !CanAnalyzeProperties()) return;
  for (const XPtr<XChFieldDef>& def : ShownFieldDefs())
    if (auto* proped = dynamic_cast<XProped*>(def.get())) proped->GetProps(0, receiver, selector);
}

bool CMRBChildBoxController::setStdPropList(CStdPropList* list, EApplyMode mode) {
  const bool applied = CSelectController::setStdPropList(list, mode);
  const auto* layout = list ? dynamic_cast<const CPosLayout*>(list->Find(XP_POS_LAYOUT)) : nullptr;
  if (!layout || !layout->members || (layout->flags & CPosLayout::F_MULTI_RECORD)) return applied;
  // The box leaves its multi-record layout, so there are no records left to edit.
  m_bReselect = false;
  if (auto* helper = dynamic_cast<IXBoxPropHelper*>(list->GetEvent())) helper->setNextController(0);
  else RequestControllerKind(0, false);
  return applied;
}
