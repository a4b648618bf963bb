#include "controllers/NewTableController.h"

#include <algorithm>
#include <cmath>

#include "VLZtxx/records/CDrawingStyle.h"
#include "ZTChart/elements/chart/CViewUpdateInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "controllers/LegendPropEvent.h"
#include "controllers/TablePropEvent.h"
#include "document/XPropList.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"
#include "vlx/XChDrawing.h"

namespace {

CRect LegendPixels(const CDRect& place) {
  return CRect(int(std::floor(place.left + 0.5)), int(std::floor(place.top + 0.5)), int(std::floor(place.right + 0.5)),
               int(std::floor(place.bottom + 0.5)));
}

}  // namespace

bool CNewFreeObjectController::CreateObject(const CRect& pixels) {
  XChSubChart* subChart = GetCreationSubChart();
  CZentaraView* view = GetView();
  CZTModel* model = GetModel();
  if (!subChart || !view || !model) return false;
  CRect rect = pixels;
  rect.NormalizeRect();
  CDRect place(rect.left, rect.top, rect.right, rect.bottom);
  view->DPtoABS(place);
  if (!PlaceDrawing(place)) return false;
  CXPropList properties;
  FillPropList(properties);
  vlx::XObj* made = model->InsertFloatingObject(&properties, subChart, 0, GetFreeObjectKind())
                        ? model->GetLastInsertedObject()
                        : nullptr;
  return made && model->RefreshDrawing(made, GetZTChart());
}

void CNewTableController::OnActivate() {
  CNewFreeObjectController::OnActivate();
  CTablePropEvent event(this);
  event.DoProperties(GetView());
  // Only a table the sheet made becomes the active element.
  if (event.GetTable()) SelectNewDrawing(false);
  ReturnToSelect();
}

CNewLegendController::CNewLegendController() = default;
CNewLegendController::~CNewLegendController() = default;

CDRect CNewLegendController::PlaceNewLegend() const {
  const CDSize size = GetZTChart() ? GetZTChart()->GetSize() : CDSize();
  double left = 0.5, bottom = size.cy - 0.5;
  if (CZentaraView* view = GetView(); view && view->GetSafeHwnd()) {
    CRect client;
    view->GetClientRect(&client);
    CDRect visible(client.left, client.top, client.right, client.bottom);
    view->DPtoABS(visible);
    left = std::max(visible.left + 0.5, 0.5);
    bottom = std::min(size.cy - 0.5, visible.bottom - 0.5);
    if (bottom < 2.0) bottom = size.cy - 0.5;
  }
  return CDRect(left, bottom - 1.0, left + 2.0, bottom);
}

bool CNewLegendController::CreateObject(const CRect& rect) {
  if (XProperty* property = Find(XP_DRAWING)) {
    dynamic_cast<CDrawingStyle&>(*property).hidden = 1;
    property->SetMembers(property->GetMembers() | CDrawingStyle::M_HIDDEN);
  }
  m_insertion = std::make_unique<CZTTransaction>(GetModel(), ViewString(IDS_STEP_INSERT_LEGEND_OBJECT));
  return CNewFreeObjectController::CreateObject(rect);
}

void CNewLegendController::OnActivate() {
  CNewFreeObjectController::OnActivate();
  CZentaraView* view = GetView();
  CDRect place = PlaceNewLegend();
  if (view) view->ABStoDP(place);
  auto* legend = CreateObject(LegendPixels(place)) ? dynamic_cast<XChDrawing*>(GetModel()->GetLastInsertedObject())
                                                     : nullptr;
  if (!legend || !legend->GetLegend()) {
    if (m_insertion) m_insertion->Rollback();
    m_insertion.reset();
    return ReturnToSelect();
  }
  view->ClearSelection(true, true);
  bool applied = false;
  {
    CLegendPropEvent event(GetModel(), legend, &applied, std::move(m_insertion));
    event.DoProperties(view);
  }
  if (applied) SelectNewDrawing(true);
  else DropRemovedLegend();
  ReturnToSelect();
}

// The chart lets go of the element of the legend the cancelled sheet removed.
void CNewLegendController::DropRemovedLegend() {
  CZTChart* chart = GetZTChart();
  if (!chart) return;
  chart->InitFreeObjects();
  CViewUpdateInfo changed;
  changed.GetInitInfo().SetInitKind(CInitInfo::kFreeObjectsChanged);
  chart->Reconstruct(changed);
  if (CZentaraView* view = GetView()) view->Invalidate();
}
