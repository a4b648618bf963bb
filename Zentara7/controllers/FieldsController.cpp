#include <vector>

#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/boxes/CZTGroupBox.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "controllers/FieldControllers.h"
#include "controllers/FieldValues.h"
#include "controllers/ZTTracker.h"
#include "controllers/ZTViewport.h"
#include "Widgetry/CmnFieldDef.h"
#include "document/XPropList.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Keyboard.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"
#include "vlx/XChPosition.h"
#include "vlx/XIterator.h"

namespace {

constexpr int kFieldsSearchAll = 1;
constexpr UINT kFieldsCursor = 758, kPropertiesCommand = 279;
constexpr int kFieldsMask = 0x40000, kPictureFieldKind = 3;

bool ModifierIn(UINT flags) { return (flags & (MK_SHIFT | MK_CONTROL)) != 0; }

// The shown fields of the position's data fields, in the position's order.
void AppendShownFields(CZTChart* chart, XChPosition* position, CZTElementList& list) {
  XPtr<XIterator> fields;
  position->EnumFields(&fields);
  for (XPtr<vlx::XObj> next; fields && fields->GetNext(&next);)
    if (auto* data = dynamic_cast<XChField*>(next.get()))
      if (CZTField* shown = chart->FindField(data, kFieldsSearchAll)) list.AddTail(shown);
}

// A box stands for its inner box's multi-record box.
CZTBox* OwningBox(CZTField* field) {
  CZTBox* box = field ? field->GetZTBox() : nullptr;
  auto* inner = box && box->IsMRBInnerBox() ? dynamic_cast<CZTMRBInnerBox*>(box) : nullptr;
  return inner && inner->GetMRBHeadBox() ? inner->GetMRBHeadBox() : box;
}

}  // namespace

BEGIN_MESSAGE_MAP(CFieldsController, CBaseFieldController)
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

void CFieldsController::OnActivate() {
  CZentaraView* view = GetView();
  CZTChart* chart = GetZTChart();
  CZTSelection* selection = GetSelection();
  if (!view || !chart || !selection) return;
  m_savedSelectMode = selection->GetSelectMode();
  selection->SetSelectMode(CZTSelection::kFieldsMode);
  if (selection->IsEmpty() ||
      (m_savedSelectMode != CZTSelection::kBoxesMode && m_savedSelectMode != CZTSelection::kPictureFieldsMode))
    return;
  CZTViewUpdator update(view);
  CZTElementList fields(false);
  for (CZTElement* element : selection->GetSelectionList()) {
    if (m_savedSelectMode == CZTSelection::kPictureFieldsMode) {
      if (element && element->GetType() == eztField) fields.AddTail(element);
    } else if (auto* box = element && element->GetType() == eztBox ? static_cast<CZTBox*>(element) : nullptr) {
      if (XChPosition* position = box->GetXPosition()) AppendShownFields(chart, position, fields);
    }
  }
  // Fields taken over from the picture tool go back to boxes when this tool goes.
  if (m_savedSelectMode == CZTSelection::kPictureFieldsMode) m_savedSelectMode = CZTSelection::kBoxesMode;
  if (fields.IsEmpty()) view->ClearSelection(true, true);
  else view->SelectElements(fields, true);
}

void CFieldsController::OnDeactivate(int nextKind) {
  CZentaraView* view = GetView();
  CZTSelection* selection = GetSelection();
  if (!view || !selection) return;
  selection->SetSelectMode(m_savedSelectMode);
  if (nextKind == kPictureFieldKind) {
    if (CZTViewport* viewport = GetViewport()) {
      // The record names nothing else, or the picture tool would take an earlier edit's field.
      viewport->object.Release();
      viewport->label = nullptr;
      viewport->objects.clear();
      for (CZTElement* element : selection->GetSelectionList())
        if (vlx::XObj* object = element ? element->GetXObj() : nullptr) viewport->objects.push_back(object);
    }
    view->ClearSelection(false, true);
    return;
  }
  CZTElementList boxes(false);
  for (CZTElement* element : selection->GetSelectionList()) {
    CZTBox* box = element && element->GetType() == eztField ? OwningBox(static_cast<CZTField*>(element)) : nullptr;
    if (box && !boxes.Contains(box)) boxes.AddTail(box);
  }
  if (boxes.IsEmpty()) view->ClearSelection(false, true);
  else view->SelectElements(boxes, true);
}

bool CFieldsController::OnSetCursor(CWnd*, UINT) {
  ShowToolCursor(kFieldsCursor);
  return true;
}

void CFieldsController::OnSelectCommand() {
  if (GetXProject()) SelectAllFields();
}

void CFieldsController::CollapseBox(CZTElement* element, bool collapse) {
  CZentaraView* view = GetView();
  if (!view || !element) return;
  view->SetActiveElement(element, false, true, true);
  CBaseFieldController::CollapseBox(element, collapse);
  view->ClearSelection(true, true);
}

void CFieldsController::getPropsDescription(CString& text) {
  text = IsSelectionEmpty() ? CString() : ViewString(IDS_STEP_FIELDS_PROPERTIES);
}

bool CFieldsController::setStdPropList(CStdPropList* list, EApplyMode mode) {
  const int scope = mode & eamScopeMask;
  if (scope == eamSelection) return CBaseFieldController::setStdPropList(list, mode);
  CZTChart* chart = GetZTChart();
  CZTModel* model = GetModel();
  if ((scope != eamSubChart && scope != eamChart) || !chart || !model || !GetXProject() || !list) return false;
  CXPropList properties;
  list->ForEach([&properties](XProperty* property) { properties.Add(property); });
  if (scope == eamSubChart) {
    CZTElementList fields(false);
    CZTBoxList boxes(false);
    chart->GetBoxList(&boxes, kWalkHidden | kWalkInnerBoxes);
    for (CZTBox* box : boxes) CollectFieldsOfBox(box, fields, true);
    model->SetPropertiesOnElements(fields, &properties);
    return true;
  }
  // Every field of the project that has a definition of the project.
  CCmnFieldDefList definitions(GetXProject());
  CZTTransaction step(model, ViewString(IDS_STEP_CHANGE_FIELD_PROPERTIES));
  for (const XPtr<XChPosition>& position : ScopePositions(true)) {
    XPtr<XIterator> fields;
    position->EnumFields(&fields);
    for (XPtr<vlx::XObj> next; fields && fields->GetNext(&next);)
      if (auto* field = dynamic_cast<XChField*>(next.get()); field && definitions.getFieldDefByID(field->GetId()))
        model->ChangeProperties(field, &properties, 6, 0);
  }
  return true;
}

bool CFieldsController::SelectFieldsInRect(const CRect& rect, UINT flags) {
  CZentaraView* view = GetView();
  CZTChart* chart = GetZTChart();
  if (!view || !chart) return false;
  const bool exclusive = !ModifierIn(flags);
  CDRect area(rect.left, rect.top, rect.right, rect.bottom);
  view->DPtoABS(area);
  CViewInfo vi(view);
  CHitTestGroupInfo found(area, &vi);
  found.SetFlags(kFieldsMask);
  if (chart->HitTest(area, found, &vi, nullptr) && !found.IsEmpty()) {
    view->SelectElements(found.GetElementList(), exclusive);
    return true;
  }
  if (exclusive) view->ClearSelection(true, true);
  return false;
}

void CFieldsController::SelectAllFields() {
  SelectFieldsByFilter([](XChField*) { return true; });
}

void CFieldsController::SelectFieldsByFilter(const std::function<bool(XChField*)>& accept) {
  CZentaraView* view = GetView();
  CZTChart* chart = GetZTChart();
  if (!view || !chart) return;
  CZTBoxList boxes(false);
  chart->GetBoxList(&boxes, kWalkHidden);
  CZTElementList fields(false);
  for (CZTBox* box : boxes)
    if (!box->IsIntermediate()) CollectAcceptedFields(box, accept, fields);
  CZTViewUpdator update(view);
  if (fields.IsEmpty()) view->ClearSelection(true, true);
  else view->SelectElements(fields, true);
}

void CFieldsController::OnLButtonDown(UINT flags, CPoint point) {
  CZentaraView* view = GetView();
  CZTSelection* selection = GetSelection();
  CRect chartRect;
  if (!view || !selection || !GetChartRect(chartRect, false, true) || !chartRect.PtInRect(point)) return;
  if (OnClickExpandSymbol(point.x, point.y) || OnClickSubchartSymbol(point.x, point.y)) return;
  const bool modifier = ModifierIn(flags);
  if (CZTField* field = GetFieldAt(point)) {
    CZTViewUpdator update(view);
    if (selection->IsSelect(field) && modifier) view->UnselectElement(field, true);
    else view->SetActiveElement(field, selection->IsSelect(field) || !modifier, true, true);
    SetDragPending(field->GetXObj());
    return;
  }
  CZTSelectTracker band(this);
  if (band.TrackRubberBandInView(point, true)) {
    CRect rect;
    band.GetConstrainedRect(rect);
    rect.NormalizeRect();
    SelectFieldsInRect(rect, flags);
  } else if (!modifier) {
    view->ClearSelection(true, true);
  }
}

void CFieldsController::OnRButtonDown(UINT flags, CPoint point) {
  CZentaraView* view = GetView();
  CZTSelection* selection = GetSelection();
  if (!view || !selection) return;
  if (CZTField* field = GetFieldAt(point))
    view->SetActiveElement(field, !ModifierIn(flags) && !selection->IsSelect(field), true, true);
  ShowContextMenu();
}

void CFieldsController::OnLButtonDblClk(UINT, CPoint point) {
  CZentaraView* view = GetView();
  CZTBox* box = HitBox(point);
  if (!view || !box) return OnDoubleClick(point.x, point.y);
  CZTField* field = GetFieldAt(point);
  if (!field) return;
  if (!field->IsPicture()) EditElementText(box, point, 0, 0, 0);
  else if (!IsFieldEmpty(field)) view->SendMessage(WM_COMMAND, kPropertiesCommand, 0);
  else EditFieldPicture(field, point);
}

void CFieldsController::OnMouseMove(UINT flags, CPoint point) {
  ShowFieldName(point);
  CSecondSelController::OnMouseMove(flags, point);
}

void CFieldsController::ShowFieldName(CPoint point) {
  CZentaraView* view = GetView();
  if (!view) return;
  CZTField* field = GetFieldAt(point);
  view->drawStatusString(field ? field->GetFieldName() : CString());
}

void CFieldsController::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  CZentaraView* view = GetView();
  CZTField* active = GetActiveField();
  CZTField* next = nullptr;
  if (!view || !active || !NextFieldForKey(key, active, next)) return CZTController::OnKeyDown(key, repeat, flags);
  if (!next) return;
  CZTViewUpdator update(view);
  view->SetActiveElement(next, (GetKeyState(VK_CONTROL) & 0x8000) == 0, true, true);
}
