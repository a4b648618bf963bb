// The select controller's comment commands, its Edit Text on free objects and comments, and its
// Edit Hyperlink on box fields and free objects.
#include "VLZtxx/records/CDrawingStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "controllers/CommentController.h"
#include "controllers/SelectController.h"
#include "controllers/ZTViewport.h"
#include "document/ModelProperties.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "document/ZentaraDoc.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"
#include "vlx/XChDrawing.h"
#include "vlx/XCommand.h"

namespace {

// The last text kind and pictures are no text to edit.
constexpr int kUntypedText = 5, kPicture = 6;
constexpr int kSearchAll = 1;

// The first selected free object that can carry a link, with a drawing to hold it.
CZTFreeObj* LinkableObject(const CZTSelection* selection) {
  if (!selection) return nullptr;
  for (CZTElement* element : selection->GetSelectionList())
    if (auto* object = dynamic_cast<CZTFreeObj*>(element); object && object->IsHyperLink() && object->GetXDrawing())
      return object;
  return nullptr;
}

// The active box's first field whose definition makes it a link.
CZTField* LinkFieldOf(CZTElement* active) {
  auto* box = active && active->GetType() == eztBox ? dynamic_cast<CZTBox*>(active) : nullptr;
  for (CZTLabel* item = box ? box->GetFirstField() : nullptr; item;
       item = box->GetNextLabelOrField(item, false, nullptr, nullptr, 0, false))
    if (auto* field = dynamic_cast<CZTField*>(item); field && field->GetXField() && field->IsLinkField()) return field;
  return nullptr;
}

XPtr<XChDrawing> CommentOf(const CZTBox* box) { return box ? XGetKind7Item(box->GetXPosition()) : XPtr<XChDrawing>(); }

bool IsInSight(CZTView* view, const CDRect& rect) {
  const CRect client = view->GetClientRect();
  CDRect shown(client.left, client.top, client.right, client.bottom);
  view->DPtoABS(shown);
  const auto inside = [&](const CDPoint& p) { return p.x >= shown.left && p.x < shown.right && p.y >= shown.top && p.y < shown.bottom; };
  return inside(rect.TopLeft()) && inside(rect.BottomRight());
}

}  // namespace

bool CSelectController::CanInsertComment() const {
  CZTSelection* selection = GetSelection();
  CZTBox* box = selection ? selection->GetHotBox() : nullptr;
  return !IsChartLocked() && box && !CommentOf(box);
}

bool CSelectController::CanEditComment() const {
  CZTSelection* selection = GetSelection();
  CZTBox* box = selection ? selection->GetHotBox() : nullptr;
  return !IsChartLocked() && box && CommentOf(box);
}

void CSelectController::InsertComment() {
  CZTSelection* selection = GetSelection();
  CZTBox* box = selection ? selection->GetHotBox() : nullptr;
  CZTModel* model = GetModel();
  CZTChart* chart = GetZTChart();
  if (!box || !model || !chart || !GetViewport() || !CanInsertComment()) return;
  const XPtr<XChPosition> position(box->GetXPosition());
  if (!model->InsertComment(chart, box, 0)) return;
  // The new comment may have rebuilt the chart: the box is found again.
  chart = GetZTChart();
  CZTElement* again = chart ? chart->FindBox(position.get(), kSearchAll) : nullptr;
  if (!again) return;
  GetViewport()->Fill(again, CPoint(0, 0), 1, 0, 0);
  RequestControllerKind(CCommentController::kKind, false);
}

void CSelectController::EditComment() {
  CZTSelection* selection = GetSelection();
  CZTBox* box = selection ? selection->GetHotBox() : nullptr;
  if (!box || !GetViewport() || !CanEditComment()) return;
  GetViewport()->Fill(box, CPoint(0, 0), 0, 0, 0);
  RequestControllerKind(CCommentController::kKind, false);
}

void CSelectController::DeleteComment() {
  CZTSelection* selection = GetSelection();
  CZTModel* model = GetModel();
  const XPtr<XChDrawing> drawing = CommentOf(selection ? selection->GetHotBox() : nullptr);
  if (!model || !drawing || IsChartLocked()) return;
  CZTViewUpdator update(GetView());
  CZTTransaction step(model, ViewString(IDS_STEP_DELETE_COMMENT));
  CZTCommand remove(static_cast<vlx::XObj*>(drawing.get()));
  remove.kind = kDeleteCode;
  if (model->DoCommand(remove) != 0) step.Rollback();
}

void CSelectController::ShowComment() {
  CZTSelection* selection = GetSelection();
  CZTBox* box = selection ? selection->GetHotBox() : nullptr;
  CZentaraView* view = GetView();
  CZTComment* comment = box && CanEditComment() ? box->GetComment() : nullptr;
  if (!view || !comment || !GetViewport()) return;
  comment->ForceShowComment();
  if (!IsInSight(view, comment->GetDrawRect())) view->Navigate(comment, false);
  view->SetActiveElement(comment, true, true, true);
  const XPtr<XChDrawing> drawing(comment->GetXDrawing());
  CZentaraDoc* document = view->GetZentaraDocument();
  for (CView* each : document ? document->GetViews() : std::vector<CView*>{}) {
    auto* other = dynamic_cast<CZTView*>(each);
    CZTChart* chart = other ? other->GetZTChart() : nullptr;
    CZTComment* shown = chart ? chart->FindComment(drawing.get()) : nullptr;
    if (!shown || !other->GetSafeHwnd()) continue;
    CDRect rect = shown->GetDrawRect();
    other->ABStoDP(rect);
    other->InvalidateRect(CRect(int(rect.left) - 2, int(rect.top) - 2, int(rect.right) + 2, int(rect.bottom) + 2), true);
  }
}

bool CSelectController::CanEditText() const {
  if (!CanEditInPlace()) return false;
  if (CSelController::CanEditText()) return true;
  CZTElement* active = GetActiveElement();
  if (active && active->GetType() == eztComment) return true;
  auto* object = dynamic_cast<CZTFreeObjBox*>(active);
  const int kind = object && object->GetXDrawing() ? object->GetDrawingType() : 0;
  return kind != 0 && kind != kUntypedText && kind != kPicture;
}

void CSelectController::EditText() {
  CZTElement* active = GetActiveElement();
  if (!active || !CanEditText()) return;
  if (auto* legend = dynamic_cast<CZTLegend*>(active)) {
    if (!legend->GetLegendItemList().IsEmpty()) EditElementText(legend->GetLegendItemList().GetHead(), CPoint(0, 0), 0, 0, 0);
    return;
  }
  const int type = active->GetType();
  if (type == eztBox || type == eztComment || dynamic_cast<CZTFreeObjBox*>(active)) EditElementText(active, CPoint(0, 0), 0, 0, 0);
}

bool CSelectController::CanEditHyperlink() const {
  return !IsChartLocked() && (LinkFieldOf(GetActiveElement()) || LinkableObject(GetSelection()));
}

void CSelectController::EditHyperlink() {
  if (!CanEditHyperlink()) return;
  if (CZTField* field = LinkFieldOf(GetActiveElement())) EditFieldHyperlink(field->GetXField());
  else if (CZTFreeObj* object = LinkableObject(GetSelection())) EditObjectHyperlink(object->GetXDrawing());
}
