// The view's conditional formatting and the applying of its chart rules.
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "controllers/conditions/CondCatchers.h"
#include "controllers/conditions/CondFormatHlper.h"
#include "document/ZTModel.h"
#include "platform/ui/CmdTarget.h"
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

void CZentaraView::OnApplyRules() {
  if (CZTModel* model = GetModel()) model->ApplyChartRules(GetXChart());
}

void CZentaraView::OnUpdateApplyRules(CCmdUI* ui) { ui->Enable(HasActiveRules()); }
