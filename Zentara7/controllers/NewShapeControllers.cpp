#include "controllers/NewShapeControllers.h"

#include <algorithm>

#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "controllers/ZTTracker.h"
#include "document/XPropList.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "platform/ui/Cursor.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChart.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"

namespace {

constexpr double kDefaultShapeSize = 0.75;
// Inside its frame a new shape keeps this margin.
constexpr double kFrameMargin = 1.0 / 36;
constexpr int kSmallestSide = 8;
constexpr int kTextPress = 10;
constexpr int kShapesAsText = 4;
constexpr double kDefaultPictureSize = 2.0;

XPtr<XProperty> DrawingKindProperty(int kind) {
  XPtr<XProperty> property;
  if (!XCreateProp(&property, XP_DRAWING)) return {};
  auto* style = dynamic_cast<CDrawingStyle*>(property.get());
  style->drawingType = kind;
  property->SetMembers(CDrawingStyle::M_DRAWING_TYPE);
  return property;
}

}  // namespace

// Shapes

BEGIN_MESSAGE_MAP(CNewShapeController, CZTController)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

bool CNewShapeController::OnSetCursor(CWnd*, UINT) { return SetChartCursor(IDC_CROSS); }

bool CNewShapeController::FitProperty(XProperty* property) {
  if (CNewDrawingController::FitProperty(property)) return true;
  auto* style = property->GetPropId() == XP_BOX ? dynamic_cast<CBoxStyle*>(property) : nullptr;
  if (!style) return false;
  style->shape = EBoxShape(GetShapeCode());
  property->SetMembers(property->GetMembers() | CBoxStyle::M_SHAPE);
  return true;
}

UINT CNewShapeController::GetStepName() const { return IDS_STEP_INSERT_SHAPE; }

void CNewShapeController::OnLButtonDown(UINT, CPoint point) {
  if (!TakesPress(point)) return;
  CShapeTracker tracker(this);
  CRect rect;
  if (tracker.TrackRubberBandInView(point, true)) {
    tracker.GetConstrainedRect(rect);
  } else if (tracker.IsEscapePressed() || !GetView()) {
    return;
  } else {
    // A click: the default size from the click, moved back inside the chart near its edges.
    CDSize size(kDefaultShapeSize, kDefaultShapeSize);
    GetView()->ABStoDP(size);
    CRect wanted(point.x, point.y, point.x + int(size.cx), point.y + int(size.cy));
    CRect chart;
    if (GetChartRect(chart, false, false))
      wanted.OffsetRect(std::min(0, int(chart.right - 1 - wanted.right)), std::min(0, int(chart.bottom - 1 - wanted.bottom)));
    tracker.ConstrainRect(rect, wanted);
  }
  CreateObject(rect);
}

bool CNewShapeController::CreateObject(const CRect& pixels) {
  XChSubChart* subChart = GetCreationSubChart();
  CRect rect = pixels;
  rect.NormalizeRect();
  if (!subChart || rect.Width() < kSmallestSide || rect.Height() < kSmallestSide) return false;
  CZentaraView* view = GetView();
  CZTModel* model = GetModel();
  CZTChart* chart = GetZTChart();
  CZTViewUpdator update(view);
  // The chart makes its free objects again for the new one.
  view->ClearSelection(false, false);
  CDRect place(rect.left, rect.top, rect.right, rect.bottom);
  view->DPtoABS(place);
  if (IsSnapToGrid()) SnapRectToGrid(chart, place, view->GetGridNode(), true);
  if (Find(XP_BOX)) place.DeflateRect(kFrameMargin, kFrameMargin);
  if (!PlaceDrawing(place)) return false;
  const int kind = GetControllerKind();
  CZTTransaction step(model, ViewString(GetStepName()));
  CXPropList properties;
  FillPropList(properties);
  bool made = model->InsertFloatingObject(&properties, subChart, 0, GetFreeObjectKind());
  vlx::XObj* drawing = made ? model->GetLastInsertedObject() : nullptr;
  if (drawing && kind >= 19 && kind <= 21) made = model->DoCommandOnObject(drawing, DrawingKindProperty(kShapesAsText).get(), 6, 0);
  if (made && drawing) made = model->RefreshDrawing(drawing, chart);
  if (!made || !drawing) {
    step.Rollback();
    return false;
  }
  step.End();
  SelectNewDrawing(false);
  if (kind != CNewTextController::kKind) ReturnToSelect();
  return true;
}

int CNewZTShapeController::GetShapeCode() const {
  switch (m_kind) {
    case 19: return SHAPE_OCTAGON;
    case 21: return SHAPE_ROUND_RECTANGLE;
    default: return SHAPE_RECTANGLE;
  }
}

UINT CNewZTShapeController::GetTitleId() const {
  switch (m_kind) {
    case 19: return IDS_NEW_OCTAGON_PROPERTIES;
    case 21: return IDS_NEW_ROUND_RECT_PROPERTIES;
    default: return IDS_NEW_RECTANGLE_PROPERTIES;
  }
}

UINT CNewZTShapeController::GetStepName() const {
  switch (m_kind) {
    case 19: return IDS_STEP_INSERT_OCTAGON;
    case 21: return IDS_STEP_INSERT_ROUND_RECT;
    default: return IDS_STEP_INSERT_RECTANGLE;
  }
}

// Text boxes

BEGIN_MESSAGE_MAP(CNewTextController, CNewShapeController)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

bool CNewTextController::OnSetCursor(CWnd*, UINT) { return SetChartCursor(IDC_IBEAM); }

UINT CNewTextController::GetTitleId() const { return IDS_NEW_TEXT_PROPERTIES; }
UINT CNewTextController::GetStepName() const { return IDS_STEP_INSERT_TEXT_OBJECT; }

void CNewTextController::OnLButtonDown(UINT, CPoint point) {
  if (!TakesPress(point)) return;
  CShapeTracker bounds(this);
  CRect rect;
  bounds.ConstrainRect(rect, CRect(point.x, point.y, point.x + kTextPress, point.y + kTextPress));
  m_pressPoint = point;
  CreateObject(rect);
}

bool CNewTextController::CreateObject(const CRect& rect) {
  if (XProperty* property = Find(XP_DRAWING)) {
    dynamic_cast<CDrawingStyle&>(*property).noWrap = 1;
    property->SetMembers(CDrawingStyle::M_NO_WRAP);
  }
  if (!CNewShapeController::CreateObject(rect)) return false;
  CZTChart* chart = GetZTChart();
  CZTElement* made = chart ? chart->Find(GetModel()->GetLastInsertedObject(), true) : nullptr;
  if (!dynamic_cast<CZTFreeObjBox*>(made)) return false;
  return StartTextEditor(made, m_pressPoint, 0, 0, 0) != 0;
}

// Pictures

void CNewPictureController::OnActivate() {
  CNewShapeController::OnActivate();
  CreateObject(CRect());
}

UINT CNewPictureController::GetTitleId() const { return IDS_NEW_PICTURE_PROPERTIES; }

bool CNewPictureController::FitProperty(XProperty* property) {
  if (property->GetPropId() == XP_IMAGE) {
    const LONG placement = CZtImageStyle::M_SIZE | CZtImageStyle::M_KEEP_ASPECT_RATIO | CZtImageStyle::M_ALIGN;
    property->SetMembers(property->GetMembers() & placement);
  }
  return CNewDrawingController::FitProperty(property) || property->GetPropId() == XP_IMAGE;
}

CDRect CNewPictureController::PlacePicture(vlx::XObj* picture) const {
  CDRect place(0, 0, kDefaultPictureSize, kDefaultPictureSize);
  double width = 0, height = 0;
  // Only a size known now: a picture still downloading keeps the default.
  auto* loaded = dynamic_cast<vlxpu::IPUPicture*>(picture);
  if (loaded && loaded->GetNaturalSize(width, height) && width > 0 && height > 0) place = CDRect(0, 0, width, height);
  CZentaraView* view = GetView();
  CDPoint centre(view->GetClientRect().CenterPoint().x, view->GetClientRect().CenterPoint().y);
  view->DPtoABS(centre);
  place.OffsetRect(centre.x - place.Width() / 2, centre.y - place.Height() / 2);
  place.OffsetRect(place.left < 0 ? -place.left : 0, place.top < 0 ? -place.top : 0);
  return place;
}

bool CNewPictureController::CreateObject(const CRect&) {
  XChSubChart* subChart = GetCreationSubChart();
  CZTModel* model = GetModel();
  CPictureRequest request;
  request.target = CPictureRequest::kFreePictureTarget;
  bool made = subChart && GetXProject() && model->SelectPicture(&request, GetView()) && request.picture &&
              PlaceDrawing(CDRect(0, 0, kDefaultPictureSize, kDefaultPictureSize));
  if (made) {
    CZTViewUpdator update(GetView());
    GetView()->ClearSelection(false, false);
    CZTTransaction step(model, ViewString(IDS_STEP_INSERT_PICTURE));
    CXPropList properties;
    FillPropList(properties);
    made = model->InsertFloatingObject(&properties, subChart, 0, GetFreeObjectKind());
    vlx::XObj* drawing = made ? model->GetLastInsertedObject() : nullptr;
    XVariant contents;
    contents.SetObject(static_cast<vlx::XObj*>(request.picture.get()));
    made = drawing && model->ChangeContents(contents, drawing, 3, 0);
    if (made) {
      PlaceDrawing(PlacePicture(request.picture.get()));
      made = model->DoCommandOnObject(drawing, Find(XP_DRAWING), 6, 0) && model->RefreshDrawing(drawing, GetZTChart());
    }
    if (made) {
      step.End();
      SelectNewDrawing(false);
    } else {
      step.Rollback();
    }
  }
  ReturnToSelect();
  return made;
}
