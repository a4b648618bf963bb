// Handlers of the chart view that switch a display mode or anchor free objects, and the update
// rules of the box and line format buttons.
#include <algorithm>
#include <vector>

#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZtCommon/LevelDialogs.h"
#include "controllers/ZTController.h"
#include "document/ZTEditChart.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "document/ZentaraDoc.h"
#include "view/SelectedElements.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"

#include "Widgetry/XPropInfo.h"
#include "vlx/XChPosition.h"

namespace {

constexpr LONG kBoundToSubChart = BIND_SUBCHART, kBoundToBox = BIND_BOX;
// The parts of a binding: horizontal place and vertical band.
constexpr int kPlaceBits = 0x0F, kBandBits = 0xF0;
// The position kind whose branch is its parent's.
constexpr LONG kCoManagerKind = 2;

// Free boxes are formatted as boxes when one of them is a plain free object or a legend.
bool HasBoxFormattedFreeObject(const CZTSelection& selection) {
  for (CZTFreeObj* object : SelectedOf<CZTFreeObj>(&selection))
    if (object->GetType() == eztFreeObj || dynamic_cast<CZTLegend*>(object)) return true;
  return false;
}

}  // namespace

// Anchoring

void CZentaraView::OnAnchor() {
  CZTModel* model = GetModel();
  CZTChart* chart = GetZTChart();
  CZTSelection* selection = GetSelection();
  const std::vector<CZTBox*> boxes = SelectedOf<CZTBox>(selection);
  if (!model || !chart || boxes.empty()) return;
  CZTBox* box = boxes.front();
  CZTTransaction step(model, ViewString(IDS_STEP_ANCHOR), 0, true, 1, false);
  for (CZTFreeObj* object : SelectedOf<CZTFreeObj>(selection)) {
    const int binding = CZTChart::GetBinding(object->GetDrawRect(), box);
    model->SetFreeObjectAnchor(chart, object, box->GetXPosition(), kBoundToBox, binding & kPlaceBits,
                               binding & kBandBits);
  }
}

void CZentaraView::OnUpdateAnchor(CCmdUI* ui) {
  const CZTSelection* selection = GetSelection();
  const std::vector<CZTBox*> boxes = SelectedOf<CZTBox>(selection);
  const std::vector<CZTFreeObj*> objects = SelectedOf<CZTFreeObj>(selection);
  if (GetToolKind() != ektSelect || boxes.size() != 1 || objects.empty()) return ui->Enable(FALSE);
  // One object that is anchored to that box already has nothing to change.
  ui->Enable(!(objects.size() == 1 && IsAnchoredTo(objects.front(), boxes.front()->GetXPosition())));
}

void CZentaraView::OnUnanchor() {
  CZTModel* model = GetModel();
  CZTChart* chart = GetZTChart();
  CZTSelection* selection = GetSelection();
  if (!model || !chart || !selection || GetToolKind() != ektSelect) return;
  CZTTransaction step(model, ViewString(IDS_STEP_UNANCHOR), 0, true, 1, false);
  for (CZTFreeObj* object : SelectedOf<CZTFreeObj>(selection)) {
    if (!IsShownAnchored(object)) continue;
    const int binding = CZTChart::GetBinding(object->GetDrawRect(), chart);
    model->SetFreeObjectAnchor(chart, object, nullptr, kBoundToSubChart, binding & kPlaceBits, binding & kBandBits);
  }
}

void CZentaraView::OnUpdateUnanchor(CCmdUI* ui) {
  if (GetToolKind() != ektSelect) return ui->Enable(FALSE);
  const std::vector<CZTFreeObj*> objects = SelectedOf<CZTFreeObj>(GetSelection());
  ui->Enable(std::any_of(objects.begin(), objects.end(), IsShownAnchored));
}

// Showing one branch of the chart in every view of the edit chart

void CZentaraView::OnShowBranch() {
  auto* chart = dynamic_cast<CZTEditChart*>(GetZTChart());
  if (!chart) return;
  CZTViewUpdator update(this);
  XChPosition* root = nullptr;
  if (CZTBox* hot = chart->IsBranchMode() ? nullptr : GetHotBox()) {
    root = hot->GetXPosition();
    if (root && root->GetKind() == kCoManagerKind) {
      CZTBox* parent = hot->GetParentBox(false);
      root = parent ? parent->GetXPosition() : nullptr;
    }
  }
  CloseEditors();
  for (CZTView* view : chart->GetViews()) view->ClearSelection(true, true);
  chart->Init(root);
  for (CZTView* view : chart->GetViews()) view->UpdateScrollSize(true);
}

void CZentaraView::OnUpdateShowBranch(CCmdUI* ui) {
  CZTChart* chart = GetZTChart();
  ui->SetCheck(chart && chart->IsBranchMode() ? 1 : 0);
  ui->Enable(IsEnableBranchMode());
}

// Selecting the boxes of chosen levels

void CZentaraView::OnSelectLevels() {
  CZentaraDoc* document = GetZentaraDocument();
  CZTChart* chart = GetZTChart();
  CZTBoxList boxes(false);
  if (!document || !chart || !chart->GetVisibleAndHiddenPositions(boxes)) return;
  CSelectLevelsDlg dialog(GetLowestLevel(boxes), document->GetSelectedLevels(), this);
  if (dialog.DoModal() != IDOK) return;
  const std::vector<int>& levels = dialog.GetLevels();
  CZTElementList chosen(false);
  for (CZTBox* box : boxes)
    if (!box->IsIntermediate() && std::find(levels.begin(), levels.end(), box->GetLevel()) != levels.end())
      chosen.AddTail(box);
  if (GetToolKind() != ektSelect && GetSafeHwnd()) SendMessage(UM_SETTOOL, ektSelect, 0);
  if (GetToolKind() != ektSelect) return;
  if (chosen.IsEmpty()) ClearSelection(true, true);
  else SelectElements(chosen, true);
}

// The format buttons

bool CZentaraView::CanFormatBoxes() const {
  const CZTSelection* selection = GetSelection();
  const CZTController* controller = m_viewport.GetController();
  const int kind = GetToolKind();
  if (selection && controller && !controller->IsChartLocked() && kind == ektSelect) {
    if (!selection->IsPositions() && selection->IsFreeBoxes()) return HasBoxFormattedFreeObject(*selection);
    return IsSelectionShown() && (selection->IsFreeBoxes() || selection->IsComments() || selection->IsPositions());
  }
  if (kind == ektLegendKeys) return true;
  if (kind == ektInnerBox || kind == ektComment) return selection && !selection->IsEmpty();
  if (!selection || selection->IsPositions() || !selection->IsFreeBoxes()) return false;
  return HasBoxFormattedFreeObject(*selection);
}

bool CZentaraView::CanFormatLines() const {
  const CZTSelection* selection = GetSelection();
  const CZTController* controller = m_viewport.GetController();
  return selection && controller && !controller->IsChartLocked() && GetToolKind() == ektSelect && IsSelectionShown() &&
         (selection->IsConnectors() || selection->IsFreeLines() || selection->IsAuxLines());
}

void CZentaraView::OnUpdateBoxFormat(CCmdUI* ui) { ui->Enable(CanFormatBoxes()); }

// The drawing toolbar's shape button stands for the three shape tools.
void CZentaraView::OnUpdateShapeButton(CCmdUI* ui) {
  const CZTController* controller = m_viewport.GetController();
  const int kind = GetToolKind();
  ui->SetCheck(kind >= ektNewOctagon && kind <= ektNewRoundRect ? 1 : 0);
  ui->Enable(controller && !controller->IsChartLocked());
}
void CZentaraView::OnUpdateLineFormat(CCmdUI* ui) { ui->Enable(CanFormatLines()); }

// The pickers follow what the format toolbars' model can edit.
void CZentaraView::OnUpdateArrowsPicker(CCmdUI* ui) {
  CXPropInfo* panel = GetGlobalPropInfo();
  ui->Enable(CanFormatLines() && panel && panel->getLnArrow());
}

void CZentaraView::OnUpdateBoxShapePicker(CCmdUI* ui) {
  CXPropInfo* panel = GetGlobalPropInfo();
  ui->Enable(panel && panel->getBoxShape() && CanFormatBoxes());
}
