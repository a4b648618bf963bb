// The Select submenu's rules: when each select command of the chart view is enabled. The
// selecting itself is the chart view base's, by select target.
#include <algorithm>

#include "VLZtxx/CProjectFileInfo.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTChart/elements/lines/CZTConnectorSegment.h"
#include "controllers/ZTController.h"
#include "view/SelectedElements.h"
#include "view/ZentaraView.h"
#include "vlx/XProject.h"

namespace {

// Connecting-line segments of the chart that are shown, or hidden.
bool HasConnectingSegments(CZTChart* chart, bool hidden) {
  CZTElementList segments(false);
  if (!chart || !chart->GetConnectLineSegmentList(segments)) return false;
  return std::any_of(segments.begin(), segments.end(), [hidden](CZTElement* element) {
    auto* segment = dynamic_cast<CZTConnectorSegment*>(element);
    return segment && segment->IsHidden() == hidden;
  });
}

bool IsShownActiveAnchored(const CZTSelection* selection) {
  auto* object = dynamic_cast<CZTFreeObj*>(selection->GetActiveElement());
  return object && IsShownAnchored(object);
}

// The drawing subtype of a picture.
constexpr int kPictureSubtype = CZTFreeObj::kPicture;

}  // namespace

const CZTFreeObjList* CZentaraView::ShownFreeObjects() const {
  CZTChart* chart = GetZTChart();
  if (!chart) return nullptr;
  return GetMasterPageMode() ? &chart->GetFreeMPObjList() : &chart->GetFreeObjList();
}

void CZentaraView::OnSelectAll() {
  if (CZTController* controller = m_viewport.GetController()) controller->OnSelectCommand();
}

void CZentaraView::OnUpdateSelectAll(CCmdUI* ui) {
  const CZTController* controller = m_viewport.GetController();
  ui->Enable(!controller || controller->CanSelectAll());
}

void CZentaraView::OnUpdateActiveBox(CCmdUI* ui) { ui->Enable(GetActiveBox() && !GetMasterPageMode()); }

void CZentaraView::OnUpdatePeers(CCmdUI* ui) {
  CZTSelection* selection = GetSelection();
  ui->Enable(selection && selection->GetCount() == 1 && !GetMasterPageMode() && GetActiveBox());
}

void CZentaraView::OnUpdateHiddenBoxes(CCmdUI* ui) {
  CZTChart* chart = GetZTChart();
  ui->Enable(chart && chart->IsHiddenBoxes());
}

void CZentaraView::OnUpdateConnectingLines(CCmdUI* ui) {
  ui->Enable(!GetMasterPageMode() && HasConnectingSegments(GetZTChart(), false));
}

void CZentaraView::OnUpdateHiddenConnectingLines(CCmdUI* ui) {
  ui->Enable(!GetMasterPageMode() && HasConnectingSegments(GetZTChart(), true));
}

void CZentaraView::OnUpdateFreeObjects(CCmdUI* ui) {
  CZTChart* chart = GetZTChart();
  if (!chart) return ui->Enable(FALSE);
  if (GetMasterPageMode()) return ui->Enable(!chart->GetFreeMPObjList().IsEmpty());
  ui->Enable(!chart->GetFreeObjList().IsEmpty() || !chart->GetAuxLineList().IsEmpty());
}

void CZentaraView::OnUpdateFreeLines(CCmdUI* ui) {
  const CZTFreeObjList* objects = ShownFreeObjects();
  ui->Enable(objects && std::any_of(objects->begin(), objects->end(), [](CZTFreeObj* object) {
               return dynamic_cast<CZTFreeObjLine*>(object) != nullptr;
             }));
}

void CZentaraView::OnUpdateAuxLines(CCmdUI* ui) {
  CZTChart* chart = GetZTChart();
  ui->Enable(chart && !chart->GetAuxLineList().IsEmpty() && !GetMasterPageMode());
}

void CZentaraView::OnUpdatePositionsWithAnchored(CCmdUI* ui) {
  CZTChart* chart = GetZTChart();
  CZTSelection* selection = GetSelection();
  if (!chart || !selection || GetMasterPageMode()) return ui->Enable(FALSE);
  const CZTFreeObjList& objects = chart->GetFreeObjList();
  ui->Enable(IsShownActiveAnchored(selection) ||
             std::any_of(objects.begin(), objects.end(), [](CZTFreeObj* object) { return IsShownAnchored(object); }));
}

void CZentaraView::OnUpdateSimilarFormatting(CCmdUI* ui) {
  const CZTSelection* selection = GetSelection();
  const CZTController* controller = m_viewport.GetController();
  ui->Enable(selection && controller && GetToolKind() == ektSelect && IsSelectionShown() && selection->GetCount() == 1 &&
             (selection->IsPositions() || selection->IsFreeBoxes()) && controller->CanHideObjects());
}

void CZentaraView::OnUpdateAnchoredObjects(CCmdUI* ui) {
  CZTChart* chart = GetZTChart();
  if (!chart || GetMasterPageMode()) return ui->Enable(FALSE);
  // With an active box only the objects anchored to it count.
  CZTBox* active = GetActiveBox();
  const vlx::XObj* position = active ? active->GetXPosition() : nullptr;
  const CZTFreeObjList& objects = chart->GetFreeObjList();
  ui->Enable(std::any_of(objects.begin(), objects.end(), [active, position](CZTFreeObj* object) {
    return IsShownAnchored(object) && (!active || IsAnchoredTo(object, position));
  }));
}

void CZentaraView::OnUpdateShapes(CCmdUI* ui) {
  const CZTFreeObjList* objects = ShownFreeObjects();
  ui->Enable(objects && std::any_of(objects->begin(), objects->end(), [](CZTFreeObj* object) {
               return dynamic_cast<CZTFreeObjBox*>(object) && object->GetDrawingType() != kPictureSubtype;
             }));
}

void CZentaraView::OnUpdateFreeImages(CCmdUI* ui) {
  const CZTFreeObjList* objects = ShownFreeObjects();
  ui->Enable(objects && std::any_of(objects->begin(), objects->end(), [](CZTFreeObj* object) {
               return object->GetDrawingType() == kPictureSubtype;
             }));
}

void CZentaraView::OnUpdateLockedBoxes(CCmdUI* ui) {
  XProject* project = GetXProject();
  if (!project || GetMasterPageMode()) return ui->Enable(FALSE);
  // Both access words are -1 while no box is locked.
  CProjectFileInfo info;
  project->GetInfo(info, CProjectFileInfo::kMaskKeys);
  ui->Enable((info.key1 & info.key2) != -1);
}
