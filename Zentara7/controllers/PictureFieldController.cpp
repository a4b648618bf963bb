#include "controllers/PictureFieldController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "VLZtxx/records/CZtImageStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "controllers/FieldValues.h"
#include "controllers/ZTTracker.h"
#include "controllers/ZTViewport.h"
#include "document/ModelProperties.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Keyboard.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"

namespace {

constexpr int kPictureSearchAll = 1, kFieldsToolKind = 2;
constexpr int kPictureHit = 13, kFirstHandle = 1, kLastHandle = 8;
constexpr UINT kPicturePropertiesCommand = 279;
// Size mode 1 shows the picture at its scales.
constexpr int32_t kScaledMode = 1;

bool PictureKeyHeld(int key) { return (GetKeyState(key) & 0x8000) != 0; }

int HitPart(const CHitTestInfo& hit) {
  const CElHitTestInfo* record = hit.GetElHitTestInfo();
  return record ? int(record->GetHitTestType()) : 0;
}

// The field's image style; false when the field has none.
bool ReadImageStyle(XChField* field, CZtImageStyle& style) {
  const XPtr<XProperty> read = ReadProperty(field, XP_IMAGE);
  auto* held = dynamic_cast<CZtImageStyle*>(read.get());
  if (!held) return false;
  style = *held;
  return true;
}

// A picture to resize: its data field, where it shows and its style.
struct CResizedPicture {
  XPtr<XChField> field;
  CDRect shown;
  CZtImageStyle style;
};

}  // namespace

BEGIN_MESSAGE_MAP(CPictureFieldController, CBaseFieldController)
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

void CPictureFieldController::OnActivate() {
  CZentaraView* view = GetView();
  CZTSelection* selection = GetSelection();
  CZTViewport* viewport = GetViewport();
  if (!view || !GetZTChart() || !selection || !viewport) return;
  m_savedSelectMode = selection->GetSelectMode();
  selection->SetSelectMode(CZTSelection::kPictureFieldsMode);
  CZTViewUpdator update(view);
  if (CZTElement* named = viewport->GetElement()) return view->SetActiveElement(named, true, true, true);
  CZTElementList handed(false);
  for (vlx::XObj* object : viewport->objects)
    if (CZTElement* element = viewport->FindElement(object)) handed.AddTail(element);
  if (!handed.IsEmpty()) view->SelectElements(handed, false);
}

void CPictureFieldController::OnDeactivate(int nextKind) {
  CZentaraView* view = GetView();
  CZTSelection* selection = GetSelection();
  // The fields tool takes the selected fields and the mode as they are.
  if (!view || !selection || nextKind == kFieldsToolKind) return;
  selection->SetSelectMode(m_savedSelectMode);
  CZTField* field = GetActiveField();
  if (CZTBox* box = field ? field->GetZTBox() : nullptr) view->SetActiveElement(box, true, true, true);
}

bool CPictureFieldController::OnSetCursor(CWnd*, UINT) {
  CZentaraView* view = GetView();
  if (!view || !IsCursorInChart(false)) return false;
  if (SetCursorAtCursorPart(false)) return true;
  CPoint at;
  if (!GetCursorPos(&at)) return false;
  view->ScreenToClient(&at);
  CHitTestInfo hit;
  if (!HitTest(at, hit) || hit.GetHitElement()->GetType() != eztField || !view->IsSelected(hit.GetHitElement()))
    return false;
  return SetCursorForHitPart(HitPart(hit));
}

void CPictureFieldController::getPropsDescription(CString& text) {
  text = IsSelectionEmpty() ? CString() : ViewString(IDS_PICTURE_FIELD_PROPERTIES);
}

void CPictureFieldController::CollapseBox(CZTElement* element, bool collapse) {
  auto* box = dynamic_cast<CZTBox*>(element);
  if (!box || box->GetChildSubChart()) return;
  CBaseFieldController::CollapseBox(element, collapse);
  if (CZentaraView* view = GetView()) view->ClearSelection(true, true);
  ReturnToSelect();
}

void CPictureFieldController::OnLButtonDown(UINT, CPoint point) {
  CZentaraView* view = GetView();
  CZTSelection* selection = GetSelection();
  CRect chartRect;
  if (!view || !GetZTChart() || !selection || !GetChartRect(chartRect, false, true) || !chartRect.PtInRect(point)) return;
  if (OnClickExpandSymbol(point.x, point.y) || OnClickSubchartSymbol(point.x, point.y)) return;
  CHitTestInfo hit;
  auto* field = HitTest(point, hit) ? dynamic_cast<CZTField*>(hit.GetHitElement()) : nullptr;
  if (!field || !hit.GetElHitTestInfo() || !field->IsPicture()) return OnDoubleClick(point.x, point.y);
  const bool modifier = PictureKeyHeld(VK_SHIFT) || PictureKeyHeld(VK_CONTROL);
  const bool onPicture = HitPart(hit) == kPictureHit;
  if (!selection->IsSelect(field)) {
    if (!(onPicture && modifier)) {
      if (CZTBox* box = field->GetZTBox()) view->SetActiveElement(box, true, false, true);
      return ReturnToSelect();
    }
    view->SetActiveElement(field, false, true, true);
  } else if (onPicture && modifier && selection->GetCount() > 1) {
    return view->UnselectElement(field, true);
  }
  if (OnElementCommand(field, hit, point.x, point.y) == 1) SetDragPending(field->GetXObj());
}

void CPictureFieldController::OnRButtonDown(UINT, CPoint) { ShowContextMenu(); }

void CPictureFieldController::OnDoubleClick(int x, int y) {
  CZentaraView* view = GetView();
  CZTSelection* selection = GetSelection();
  CZTViewport* viewport = GetViewport();
  CHitTestInfo hit;
  const bool hitSomething = view && selection && viewport && HitTest(CPoint(x, y), hit);
  CZTElement* element = hitSomething ? hit.GetHitElement() : nullptr;
  CZTField* active = GetActiveField();
  CZTBox* activeBox = active ? active->GetZTBox() : nullptr;
  if (element && activeBox) {
    auto* target = dynamic_cast<CZTField*>(element);
    auto* box = element->GetType() == eztBox ? static_cast<CZTBox*>(element) : nullptr;
    if (box) {
      CDPoint at(x, y);
      view->DPtoABS(at);
      target = box->GetField(at, nullptr);
    }
    if ((target ? target->GetZTBox() : box) == activeBox) {
      if (target == active) return;
      if (!target || !target->GetPicture()) {
        viewport->Fill(activeBox, CPoint(x, y), 0, 0, 0);
        return RequestControllerKind(CZTViewport::kTextEdit, true);
      }
      viewport->Fill(target, CPoint(0, 0), 0, 0, 0);
      return RequestControllerKind(kKind, true);
    }
  }
  const int type = element ? element->GetType() : 0;
  if (type == eztBox || type == eztFreeObj || type == eztConnectorSegment || type == eztAuxLine)
    view->SetActiveElement(element, true, false, true);
  ReturnToSelect();
}

void CPictureFieldController::OnLButtonDblClk(UINT, CPoint point) {
  CZentaraView* view = GetView();
  CHitTestInfo hit;
  if (!view || !HitTest(point, hit)) return OnDoubleClick(point.x, point.y);
  auto* field = dynamic_cast<CZTField*>(hit.GetHitElement());
  if (!field || !GetSelection()->IsSelect(field) || !field->IsPicture()) return;
  if (!IsFieldEmpty(field)) view->SendMessage(WM_COMMAND, kPicturePropertiesCommand, 0);
  else EditFieldPicture(field, point);
}

void CPictureFieldController::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  CZentaraView* view = GetView();
  CZTField* active = GetActiveField();
  CZTField* next = nullptr;
  if (!view || !active || !NextFieldForKey(key, active, next)) return CZTController::OnKeyDown(key, repeat, flags);
  if (!next) return;
  if (!next->IsPicture()) {
    EditElementText(next, CPoint(0, 0), 0, 0, 3);
    return;
  }
  CZTViewUpdator update(view);
  view->ClearSelection(false, true);
  view->SetActiveElement(next, false, true, true);
}

void CPictureFieldController::ResizeImageStyle(CZtImageStyle& style, const CDRect& shown, const CDRect& resized) {
  const double width = std::max(std::fabs(resized.right - resized.left), kMinPictureSide);
  const double height = std::max(std::fabs(resized.bottom - resized.top), kMinPictureSide);
  if (style.sizeMode == kScaledMode) {
    const double shownWidth = shown.right - shown.left, shownHeight = shown.bottom - shown.top;
    if (shownWidth <= 0 || shownHeight <= 0) return;
    style.scale.first = width * style.scale.first / shownWidth;
    style.scale.second = style.keepAspectRatio ? height * style.scale.second / shownHeight : style.scale.first;
  } else {
    style.rect.right = style.rect.left + width;
    style.rect.bottom = style.rect.top + height;
  }
  style.members = CZtImageStyle::M_SIZE;
}

int CPictureFieldController::OnElementCommand(CZTElement* element, const CHitTestInfo& hit, int x, int y) {
  CZTModel* model = GetModel();
  CZTChart* chart = GetZTChart();
  CZentaraView* view = GetView();
  auto* field = element && element->GetType() == eztField ? static_cast<CZTField*>(element) : nullptr;
  const int part = HitPart(hit);
  if (!model || !chart || !view || !field || !field->GetXField() || part < kFirstHandle || part > kLastHandle ||
      !CanTrackElements())
    return 1;
  XPtr<XChField> data(field->GetXField());
  if (!field->GetPicture() && AssignNewPerson(data.get())) field = chart->FindField(data.get(), kPictureSearchAll);
  CResizedPicture primary;
  primary.field = data;
  if (!field || !field->GetPicture() || !ReadImageStyle(data.get(), primary.style)) return 1;
  primary.shown = field->GetRealPictureRect();
  CShapeTracker tracker(this);
  tracker.SetAspectRatio(primary.style.keepAspectRatio != 0);
  tracker.SetAbsRect(primary.shown);
  CDRect least(0, 0, kMinPictureSide, kMinPictureSide);
  view->ABStoDP(least);
  tracker.m_sizeMin = CSize(std::max(1, int(std::lround(least.right - least.left))),
                            std::max(1, int(std::lround(least.bottom - least.top))));
  // The other selected pictures follow, each with its own aspect, in selection order.
  std::vector<CResizedPicture> others;
  for (CZTElement* selected : GetSelection()->GetSelectionList()) {
    auto* other = selected != field && selected && selected->GetType() == eztField ? static_cast<CZTField*>(selected) : nullptr;
    if (!other) continue;
    CResizedPicture follower;
    follower.field = XPtr<XChField>(other->GetXField());
    follower.shown = other->GetRealPictureRect();
    const bool styled = follower.field && other->GetPicture() && ReadImageStyle(follower.field.get(), follower.style);
    tracker.AddAbsRect(follower.shown, styled && follower.style.keepAspectRatio);
    if (!styled) follower.field.Release();
    others.push_back(follower);
  }
  CPoint at(x, y);
  if (!tracker.HitHandleNear(at)) return 1;
  if (!tracker.TrackInView(at, false)) return 2;
  CDRect resized;
  tracker.GetFinalAbsRect(resized);
  CZTTransaction step(model, ViewString(IDS_STEP_CHANGE_PROPERTIES));
  ResizeImageStyle(primary.style, primary.shown, resized);
  model->DoCommandOnObject(data.get(), MakeProperty(XP_IMAGE, primary.style).get(), 2, 0);
  for (size_t i = 0; i < others.size(); ++i) {
    if (!others[i].field || !tracker.GetAuxFinalAbsRect(resized, int(i))) continue;
    ResizeImageStyle(others[i].style, others[i].shown, resized);
    model->DoCommandOnObject(others[i].field.get(), MakeProperty(XP_IMAGE, others[i].style).get(), 2, 0);
  }
  return 2;
}
