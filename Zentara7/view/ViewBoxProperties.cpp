// The box sheet of the chart view: Box Properties (F12) and its fixed pages, the box panel's
// buttons, Picture Properties in the field tools, and the picture its picture page replaces. The helper gathers the selection, runs the
// sheet and writes what it applies as one step.
#include "Widgetry/XPropInfo.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "controllers/BoxPropHelper.h"
#include "document/ZTModel.h"
#include "view/ZentaraView.h"

namespace {
// The sheet's pages the commands open.
constexpr int kFirstPage = 0, kPanelPage = 2, kShadowPage = 3, kLayoutPage = 5;
// The document's Define Fields command, which the box panel's second button asks for.
constexpr UINT ID_DEFINE_FIELDS = 138;
}  // namespace

void CZentaraView::DoBoxProperties(int page) {
  if (GetToolKind() == ektLegendKeys) return DoLegendKeyBoxProperties(page);
  // A lone legend opens its own sheet.
  if (const CZTSelection* selection = GetSelection();
      selection && selection->IsLegend() && selection->GetSelectionList().GetCount() == 1)
    return OnLegendProperties();
  CBoxPropHelper helper(this, false);
  helper.RunBoxSheet(page);
}

void CZentaraView::OnBoxProperties() { DoBoxProperties(kFirstPage); }

void CZentaraView::OnBoxShadow() { DoBoxProperties(kShadowPage); }

void CZentaraView::OnBoxLayout() { DoBoxProperties(kLayoutPage); }

// Off while the property panel keeps the boxes' layout category passive; else as Box Properties.
void CZentaraView::OnUpdateBoxLayout(CCmdUI* ui) {
  CXPropInfo* panel = GetGlobalPropInfo();
  const CXPropCtgr* layouts = panel ? panel->getPropCtgr(XP_POS_LAYOUT) : nullptr;
  if (layouts && layouts->isPassiveCategory()) return ui->Enable(false);
  OnUpdateBoxFormat(ui);
}

LRESULT CZentaraView::OnBoxPanel(WPARAM request, LPARAM) {
  if (request == 1) DoBoxProperties(kPanelPage);
  else if (request == 2) SendMessage(WM_COMMAND, ID_DEFINE_FIELDS, 0);
  return 0;
}

void CZentaraView::OnPictureProperties() {
  CBoxPropHelper helper(this, true);
  helper.RunPictureSheet();
}

void CZentaraView::OnUpdatePictureProperties(CCmdUI* ui) {
  const CZTSelection* selection = GetSelection();
  const int kind = GetToolKind();
  ui->Enable(selection && IsSelectionShown() && (kind == ektSelectFields || kind == ektPictureField) &&
             selection->HasPictureFields());
}

void CZentaraView::replacePicture(vlx::XObj* object, vlxpu::IPUPicture* picture) {
  if (CZTModel* model = object ? GetModel() : nullptr) model->ReplacePicture(object, picture);
}
