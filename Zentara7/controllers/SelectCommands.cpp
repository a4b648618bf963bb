// The select controller's selection commands: Select All, the drawing order of the selected free
// objects, showing or hiding the selected boxes and connector segments, and the date format of
// the selected free texts or date stamp.
#include <optional>
#include <vector>

#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTChart/elements/lines/CZTConnectorSegment.h"
#include "ZTChart/richtext/RichHelper.h"
#include "ZTChart/text/DateFormatDlg.h"
#include "ZTChart/text/HeaderFooterFields.h"
#include "VLZtxx/records/CDateTimeStyle.h"
#include "controllers/SelectController.h"
#include "document/DateStampDialog.h"
#include "document/ModelProperties.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"
#include "vlx/XData.h"
#include "vlx/XPtr.h"
#include "vlx/XVariant.h"

namespace {

// A selected box's or connector segment's hidden state; none for other elements.
std::optional<bool> HiddenState(const CZTElement* element) {
  if (auto* box = dynamic_cast<const CZTBox*>(element)) return box->IsHiddenBox();
  if (auto* segment = dynamic_cast<const CZTConnectorSegment*>(element)) return segment->IsHidden();
  return std::nullopt;
}

// The objects of the selected elements, held: a change may rebuild the chart and free the elements.
std::vector<XPtr<vlx::XObj>> HeldObjects(const CZTElementList& elements) {
  std::vector<XPtr<vlx::XObj>> objects;
  for (CZTElement* element : elements)
    if (element && element->GetXObj()) objects.emplace_back(element->GetXObj());
  return objects;
}

// The drawing next to the object's in the drawing order: after it or before it; none at the end.
vlx::XObj* NeighbourDrawing(const CZTFreeObjList& order, const vlx::XObj* drawing, bool after) {
  CZTFreeObj* previous = nullptr;
  bool found = false;
  for (CZTFreeObj* object : order) {
    if (!object) continue;
    if (found) return object->GetXObj();
    if (object->GetXObj() == drawing) {
      if (!after) return previous ? previous->GetXObj() : nullptr;
      found = true;
    }
    previous = object;
  }
  return nullptr;
}

// A date stamp's object: a date drawing, whose value is the kind of project date it shows rather
// than a text; null for others.
vlx::XObj* DateStampOf(const CZTElement* element, LONG& kind) {
  auto* text = dynamic_cast<const CZTFreeObjBox*>(element);
  auto* object = text ? dynamic_cast<XObject*>(text->GetXObj()) : nullptr;
  XVariant value;
  if (!object || !object->GetValue(&value) || value.Tag() != XVariant::kLong) return nullptr;
  kind = value.GetLong();
  return kind >= CDateStampDlg::kCreation && kind <= CDateStampDlg::kLastModification ? element->GetXObj() : nullptr;
}

CString DateFormatOf(vlx::XObj* object) {
  const XPtr<XProperty> property = ReadProperty(object, XP_DATE_TIME);
  auto* style = dynamic_cast<CDateTimeStyle*>(property.get());
  return style ? CString(style->dateTimeFormat.GetText()) : CString();
}

}  // namespace

void CSelectController::OnSelectCommand() {
  CZentaraView* view = GetView();
  CZTSelection* selection = GetSelection();
  if (!view || !selection) return;
  if (IsMasterPageMode()) return view->OnSelect(7);
  CZTViewUpdator update(view);
  CZTElement* reference = selection->GetActiveElement();
  view->ClearSelection(false, true);
  for (int target : {8, 18}) {
    CZTElementList elements(false);
    view->GetObjList(elements, target, reference, nullptr);
    for (CZTElement* element : elements) selection->AddElement(element, true);
  }
  view->RedrawSelection(false);
  view->SetFocus();
}

bool CSelectController::CanChangeOrder() const {
  CZTSelection* selection = GetSelection();
  CZTElementList objects(false);
  return !IsChartLocked() && selection && selection->GetFreeObjects(objects);
}

void CSelectController::ChangeOrder(bool toFront, bool oneStep) {
  CZTSelection* selection = GetSelection();
  CZTModel* model = GetModel();
  CZTElementList objects(false);
  if (!oneStep && !CanChangeOrder()) return;
  if (!model || !selection || !GetZTChart() || !selection->GetFreeObjects(objects)) return;
  CZTViewUpdator update(GetView());
  CZTTransaction step(model, ViewString(IDS_STEP_CHANGE_ORDER));
  for (const XPtr<vlx::XObj>& drawing : HeldObjects(objects)) {
    // Read again for each object: the one before may have changed the order.
    CZTChart* chart = GetZTChart();
    if (!chart) break;
    const CZTFreeObjList& order = IsMasterPageMode() ? chart->GetFreeMPObjList() : chart->GetFreeObjList();
    vlx::XObj* neighbour = oneStep ? NeighbourDrawing(order, drawing.get(), toFront) : nullptr;
    // Past the neighbour: before the one behind it, after the one in front of it.
    const bool before = neighbour ? !toFront : toFront;
    model->ChangeOrder(drawing.get(), before, neighbour);
  }
}

bool CSelectController::HasSelectedInState(bool hidden) const {
  CZTSelection* selection = GetSelection();
  if (IsChartLocked() || !selection) return false;
  for (CZTElement* element : selection->GetSelectionList())
    if (HiddenState(element) == hidden) return true;
  return false;
}

bool CSelectController::CanShowObjects() const { return HasSelectedInState(true); }

bool CSelectController::CanHideObjects() const { return HasSelectedInState(false); }

void CSelectController::ShowHideObjects(bool show) {
  CZTSelection* selection = GetSelection();
  CZTModel* model = GetModel();
  if (!model || !selection || !GetZTChart() || !(show ? CanShowObjects() : CanHideObjects())) return;
  CZTViewUpdator update(GetView());
  CZTTransaction step(model, ViewString(show ? IDS_STEP_SHOW_OBJECTS : IDS_STEP_HIDE_OBJECTS));
  for (const XPtr<vlx::XObj>& object : HeldObjects(selection->GetSelectionList())) {
    CZTChart* chart = GetZTChart();
    CZTElement* element = chart ? chart->Find(object.get(), true) : nullptr;
    if (HiddenState(element) == show) model->ToggleElementHidden(element, show);
  }
}

bool CSelectController::CanFormatDate() const {
  LONG kind = 0;
  if (DateStampOf(GetActiveElement(), kind)) return !IsChartLocked();
  auto* text = dynamic_cast<CZTFreeObjBox*>(GetActiveElement());
  return text && !IsChartLocked() && text->IsContainsDateTargets();
}

void CSelectController::FormatDate() {
  if (LONG kind = 0; vlx::XObj* stamp = DateStampOf(GetActiveElement(), kind)) return FormatDateStamp(stamp, kind);
  auto* active = dynamic_cast<CZTFreeObjBox*>(GetActiveElement());
  CZTSelection* selection = GetSelection();
  CZTModel* model = GetModel();
  WORD format = 0;
  if (!CanFormatDate() || !model || !selection || !active->GetFirstDateFormat(format)) return;
  CZTElementList texts(false);
  for (CZTElement* element : selection->GetSelectionList())
    if (dynamic_cast<CZTFreeObjBox*>(element)) texts.AddTail(element);
  const std::vector<XPtr<vlx::XObj>> drawings = HeldObjects(texts);
  if (!FormatDateTime(format)) return;
  CZTViewUpdator update(GetView());
  CZTTransaction step(model, ViewString(IDS_STEP_CHANGE_DATE_FORMAT));
  for (const XPtr<vlx::XObj>& drawing : drawings) {
    auto* object = dynamic_cast<XObject*>(drawing.get());
    XVariant value;
    if (!object || !object->GetValue(&value) || value.Tag() != XVariant::kText) continue;
    CString text(value.GetText());
    if (!CRichHelper::FormatDateTags(text, format, GetHFTargetList())) continue;
    XVariant changed;
    changed.SetString(text.GetString());
    model->ChangeContents(changed, drawing.get(), 7, 0);
  }
}

void CSelectController::FormatDateStamp(vlx::XObj* stamp, LONG kind) {
  CZTModel* model = GetModel();
  if (!model || IsChartLocked()) return;
  const XPtr<vlx::XObj> held(stamp);
  CDateStampDlg dialog(kind, DateFormatOf(stamp).GetString(), nullptr, GetView());
  if (dialog.DoModal() != IDOK) return;
  model->ChangeDateFormat(held.get(), dialog.m_kind, dialog.m_format.GetString());
}
