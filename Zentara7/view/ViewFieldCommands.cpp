// The chart view's commands on the fields inside boxes: Select with the fields tool, Select
// Fields, and the fields a find shows.
#include <algorithm>
#include <vector>

#include "Widgetry/CmnFieldDef.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "controllers/FieldControllers.h"
#include "controllers/SelectFieldsDialog.h"
#include "document/ZTModel.h"
#include "document/ZentaraDoc.h"
#include "view/ZentaraView.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XProject.h"

namespace {

// Only the boxes shown are searched.
constexpr int kShownFieldsOnly = 0;

}  // namespace

int CZentaraView::SelectCommandKind() const {
  auto* fields = dynamic_cast<const CFieldsController*>(m_viewport.GetController());
  return fields && fields->SelectionHasOnlyPictureFields() ? ektPictureField : ektSelect;
}

void CZentaraView::OnSelectFields() {
  CZentaraDoc* document = GetZentaraDocument();
  CZTModel* model = GetModel();
  XProject* project = model ? model->GetProject() : nullptr;
  if (!document || !project) return;
  CCmnFieldDefList definitions(project);
  std::vector<LONG>& chosen = document->GetSelectedFieldIds();
  CSelectFieldsDialog dialog(definitions, chosen, this);
  if (dialog.DoModal() != IDOK) return;
  if (GetToolKind() != ektSelectFields && GetSafeHwnd()) SendMessage(UM_SETTOOL, ektSelectFields, 0);
  auto* fields = dynamic_cast<CFieldsController*>(m_viewport.GetController());
  if (!fields) return;
  CZTViewUpdator update(this);
  ClearSelection(true, true);
  fields->SelectFieldsByFilter(
      [&chosen](XChField* field) { return std::find(chosen.begin(), chosen.end(), field->GetId()) != chosen.end(); });
}

void CZentaraView::OnUpdateSelectFields(CCmdUI* ui) {
  const CZTController* controller = m_viewport.GetController();
  ui->Enable(controller && !controller->IsChartLocked() && !GetMasterPageMode());
}

void CZentaraView::SelectFindFieldArray(CXFieldArray& found) {
  if (GetToolKind() != ektSelectFields && GetSafeHwnd()) SendMessage(UM_SETTOOL, ektSelectFields, 0);
  CZTChart* chart = GetZTChart();
  if (!chart || GetToolKind() != ektSelectFields) return;
  CZTElementList shown(false);
  for (int i = 0; i < found.GetSize(); ++i)
    if (CZTField* field = found.GetAt(i) ? chart->FindField(found.GetAt(i), kShownFieldsOnly) : nullptr) shown.AddTail(field);
  SelectElements(shown, true);
}
