// The view's conditional formatting and its chart rules.
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "controllers/conditions/CondCatchers.h"
#include "controllers/conditions/CondFormatHlper.h"
#include "controllers/conditions/CondStrings.h"
#include "controllers/rules/ChartRules.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/MessageBox.h"
#include "view/ZentaraView.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"

namespace {

int IsHitBox(CZTGroupBox* node, void*) {
  auto* box = dynamic_cast<CZTBox*>(node);
  return box && box->IsSelectable() ? 1 : 0;
}

}  // namespace

CZTBox* CZentaraView::GetFirstHitBox(CZTChart* chart) {
  return chart ? dynamic_cast<CZTBox*>(chart->FindFirstOf(&IsHitBox, 0, nullptr)) : nullptr;
}

XChPosition* CZentaraView::GetCurrentPosition() const {
  if (CZTSelection* selection = GetSelection())
    for (CZTElement* element : selection->GetSelectionList())
      if (auto* box = element->GetType() == eztBox ? dynamic_cast<CZTBox*>(element) : nullptr) return box->GetXPosition();
  CZTBox* first = GetFirstHitBox(GetZTChart());
  return first ? first->GetXPosition() : nullptr;
}

void CZentaraView::ShowConditionalFormatting(CWnd* parent, ICondCatcher* conditions) {
  CCondFormatHlper helper(parent, this, conditions);
  if (helper.DoModal(parent) == 1) helper.Apply();
}

void CZentaraView::OnConditionalFormatting() {
  XChart* chart = GetXChart();
  XProject* project = GetXProject();
  if (!chart || !project) return;
  CCondGroupCatcher conditions(GetCurrentPosition(), project, chart);
  ShowConditionalFormatting(this, &conditions);
}

void CZentaraView::OnManageRules() {
  CZTModel* model = GetModel();
  XChart* chart = GetXChart();
  if (!model || !chart) return;
  CChartRules dialog(this, chart, this);
  if (dialog.DoModal() != IDOK) return;
  CZTTransaction step(model, CondString(IDS_CHART_RULES));
  if (!dialog.ApplyRules(CCondFormatHlper::ModelRunner(model))) {
    step.Rollback();
    AfxMessageBox(CondString(IDS_RULES_NOT_APPLIED).GetString(), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  model->ApplyChartRules(chart);
}

void CZentaraView::OnApplyRules() {
  if (CZTModel* model = GetModel()) model->ApplyChartRules(GetXChart());
}

void CZentaraView::OnUpdateApplyRules(CCmdUI* ui) { ui->Enable(HasActiveRules()); }
