// The commands that change what part of the chart is shown and how large: zooming, the overview,
// the mouse-wheel switch, the levels shown, the show-branch mode and the window's size.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "ZtCommon/LevelDialogs.h"
#include "ZtCommon/ScaleLevelComboBtns.h"
#include "controllers/TextEditController.h"
#include "controllers/ZTController.h"
#include "document/ZTModel.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ToolBarKit.h"
#include "view/SelectedElements.h"
#include "view/ViewOptions.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"

namespace {

constexpr int kMostLevelItems = 16;

// The toolbar's button of the command when the update comes from a toolbar and the button is of
// that class.
template <class Button>
Button* ToolbarButton(const CCmdUI* ui) {
  auto* bar = dynamic_cast<SECCustomToolBar*>(ui->m_pOther);
  const int index = bar ? bar->CommandToIndex(ui->m_nID) : -1;
  return index >= 0 ? dynamic_cast<Button*>(bar->GetButton(index)) : nullptr;
}

}  // namespace

void CZentaraView::OnZoomIn() {
  CloseEditors();
  DoZoomIn();
}

void CZentaraView::OnZoomOut() {
  CloseEditors();
  DoZoomOut();
}

void CZentaraView::OnFitToWidth() { DoZoomToWidth(); }
void CZentaraView::OnFitToWindow() { DoZoomToFit(); }
void CZentaraView::OnActualSize() { DoActualSize(); }

void CZentaraView::OnUpdateActualSize(CCmdUI* ui) {
  ui->Enable(!(GetZoomMode() == kZoomNormal && std::fabs(GetZoomLevel() - 1.0) < 0.000001));
}

void CZentaraView::OnZoomTo50() {
  CloseEditors();
  DoZoomToScale(0.5f, nullptr);
  if (GetSafeHwnd()) SetFocus();
}

// The switch holds for every view; the options keep a copy.
void CZentaraView::OnZoomWheel() {
  SetZoomWheel(!IsZoomWheel());
  if (IZentaraViewOptions* options = GetZentaraViewOptions()) options->SetZoomWheelOption(IsZoomWheel());
}
void CZentaraView::OnUpdateZoomWheel(CCmdUI* ui) {
  ui->Enable(TRUE);
  ui->SetCheck(IsZoomWheel() ? 1 : 0);
}

void CZentaraView::ZoomRequest(int request) {
  CloseEditors();
  if (request >= 1) DoZoomToScale(static_cast<float>(request / 100.0), nullptr);
  else if (request == -2) DoZoomToWidth();
  else if (request == -1) DoZoomToFit();
  if (GetSafeHwnd()) SetFocus();
}

LRESULT CZentaraView::OnZoomScale(WPARAM request, LPARAM) {
  ZoomRequest(static_cast<int>(static_cast<LONG>(request)));
  return 0;
}

void CZentaraView::ShowLevel(int level) {
  CZTChart* chart = GetZTChart();
  if (!chart || level > chart->GetLevelCount()) return;
  if (GetToolKind() != ektSelect && GetSafeHwnd()) SendMessage(UM_SETTOOL, ektSelect, 0);
  if (CZTController* controller = m_viewport.GetController()) controller->ShowLevels(level);
}

LRESULT CZentaraView::OnShowLevelMessage(WPARAM level, LPARAM) {
  ShowLevel(static_cast<int>(level));
  if (GetSafeHwnd()) SetFocus();
  return 0;
}

void CZentaraView::OnShowLevels(UINT id) { ShowLevel(static_cast<int>(id - kFirstLevelCommand + 1)); }

void CZentaraView::OnUpdateShowLevels(CCmdUI* ui) {
  CZTChart* chart = GetZTChart();
  CMenu* menu = ui->m_pMenu;
  if (menu && (!chart || ui->m_nID == kFirstLevelCommand)) {
    for (UINT id = kFirstLevelCommand + 1; id <= kLastLevelCommand; ++id) menu->DeleteMenu(id, MF_BYCOMMAND);
    menu->DeleteMenu(kShowLevelSelectCommand, MF_BYCOMMAND);
  }
  if (!chart) {
    ui->Enable(FALSE);
    ui->SetCheck(0);
    return;
  }
  ui->Enable(!GetMasterPageMode());
  ui->SetCheck(int(ui->m_nID - kFirstLevelCommand + 1) == chart->GetVisibleLevels() ? 1 : 0);
  if (!menu || ui->m_nID != kFirstLevelCommand) return;
  const int levels = chart->GetLevelCount();
  for (int level = 2; level <= std::min(levels, kMostLevelItems); ++level) {
    const std::string digits = std::to_string(level);
    menu->AppendMenu(MF_STRING, kFirstLevelCommand + UINT(level) - 1, CString(std::u16string(digits.begin(), digits.end()).c_str()));
  }
  if (levels > kMostLevelItems) menu->AppendMenu(MF_STRING, kShowLevelSelectCommand, ViewString(IDS_SELECT_LEVELS_ITEM));
}


void CZentaraView::OnShowLevelSelect() {
  CZTChart* chart = GetZTChart();
  if (!chart || chart->GetLevelCount() < 2) return;
  CShowLevelDlg dialog(ViewString(IDS_SHOW_LEVELS_TITLE), chart->GetLevelCount(), chart->GetVisibleLevels(), this);
  if (dialog.DoModal() == IDOK && dialog.GetCurLevel() > 0) ShowLevel(int(dialog.GetCurLevel()));
}

void CZentaraView::OnUpdateShowLevelSelect(CCmdUI* ui) {
  ui->Enable(!GetMasterPageMode());
  auto* levels = ToolbarButton<CSelLevelComboBtn>(ui);
  if (CZTChart* chart = GetZTChart(); levels && chart) levels->Update(chart->GetVisibleLevels(), chart->GetLevelCount());
}

void CZentaraView::OnZoomTo() {
  int percent = 0;
  if (CommonShowScaleDialog(this, this, &percent)) ZoomRequest(percent);
}

void CZentaraView::OnUpdateZoomTo(CCmdUI* ui) {
  ui->Enable(TRUE);
  CScaleComboBtn* scales = ToolbarButton<CScaleComboBtn>(ui);
  if (!scales) return;
  scales->GetScaleHolder().SetMinScale(static_cast<float>(GetMinScale()));
  scales->GetScaleHolder().SetMaxScale(static_cast<float>(GetMaxScale()));
  scales->SetScale(static_cast<float>(GetZoomLevel()));
}

// The main window's client area stands in for the MDI client: a maximised chart window fills it.
void CZentaraView::OnStack() {
  auto* child = dynamic_cast<CMDIChildWnd*>(GetParentFrame());
  CMDIFrameWnd* main = child ? child->GetMDIFrame() : nullptr;
  if (!main) return;
  CRect area;
  main->GetClientRect(&area);
  child->MoveWindow(area);
}

void CZentaraView::OnSize(UINT type, int cx, int cy) {
  CZentaraViewBase::OnSize(type, cx, cy);
  if (CTextEditController* editor = TextEditor()) editor->AdjustEditorToView();
}

// Show branch mode

namespace {

std::vector<XChPosition*> SelectedPositions(const CZTSelection* selection) {
  std::vector<XChPosition*> positions;
  for (CZTBox* box : SelectedOf<CZTBox>(selection))
    if (box->GetXPosition()) positions.push_back(box->GetXPosition());
  return positions;
}

}  // namespace

void CZentaraView::ToggleShowBranchMode() {
  CZTModel* model = GetModel();
  CZTSelection* selection = GetSelection();
  const std::vector<XChPosition*> boxes = SelectedPositions(selection);
  if (model && !boxes.empty()) {
    const bool collapse = m_bShowBranch != 0;
    model->ShowBranch(boxes, collapse);
    if (collapse) ClearSelection(true, true);
  }
  m_bShowBranch = m_bShowBranch ? 0 : 1;
}

void CZentaraView::OnUpdateShowBranchMode(CCmdUI* ui) {
  ui->SetCheck(m_bShowBranch ? 1 : 0);
  // Enabled when a selected box would change: a collapsed one to expand, an expanded one to collapse.
  const CZTSelection* selection = GetSelection();
  const bool collapse = m_bShowBranch != 0;
  ui->Enable(selection && std::any_of(selection->GetSelectionList().begin(), selection->GetSelectionList().end(),
                                      [collapse](CZTElement* element) {
                                        auto* box = dynamic_cast<CZTBox*>(element);
                                        return box && box->IsCollapsed() != collapse;
                                      }));
}
