// Templates on the chart: a template of the Templates panel dragged over and dropped on the chart,
// and the styles of a template applied to the element under the mouse, to boxes, fields and the
// selection.
#include <vector>

#include "VLZtxx/CProjectFileInfo.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZT5Wizard/CApplyTemplateFile.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTElement.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTViewCtrl/XChartApp.h"
#include "controllers/ZTController.h"
#include "document/ModelStrings.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DragDrop.h"
#include "templates/TemplLists.h"
#include "view/ZentaraView.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XIterator.h"

namespace {

constexpr LONG kOwnStyle = -1;
// Update kinds of the model's property change: a box with its fields, one element.
constexpr LONG kBoxAndFields = 2, kOneElement = 6;
constexpr int kWholeChart = 8, kSelectedElements = 0;

ITemplateDragData* TemplateDragData() { return dynamic_cast<ITemplateDragData*>(AfxGetChartApp()); }

XProperty* FindStyle(const CTemplateStyles& styles, LONG key) {
  const auto found = styles.find(key);
  return found == styles.end() ? nullptr : found->second.get();
}

}  // namespace

bool CZTController::HoldsTemplate(COleDataObject* data) {
  ITemplateDragData* templates = TemplateDragData();
  return data && templates && templates->IsTemplateData(data);
}

DROPEFFECT CZTController::DragOverTemplate(COleDataObject*, DWORD, CPoint point) {
  CRect chart;
  return GetChartRect(chart, false, false) && chart.PtInRect(point) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

bool CZTController::DropTemplate(COleDataObject* data, CPoint point) {
  ITemplateDragData* templates = TemplateDragData();
  CZentaraView* view = GetView();
  CZTModel* model = GetModel();
  if (!templates || !view || !model || IsMasterPageMode()) return false;
  const CString path = templates->GetTemplatePath(data);
  // A path that names no readable template changes nothing.
  CProjectFileInfo info;
  if (path.IsEmpty() || XGetProjectFileInfo(&info, path.GetString(), CProjectFileInfo::kMaskVersion) != 0) return false;
  switch (CTmplShortcutBar::TemplateKindOf(info)) {
    case ettDesign:
    case ettBranch: return view->ApplyTemplateToTargets(path.GetString(), EApplyMode(kWholeChart));
    case ettBox: {
      CZTBox* box = HitBox(point);
      CZTSelection* selection = GetSelection();
      const int kind = GetControllerKind();
      if (box && (kind == 0 || kind == 1) && selection && selection->IsPositions() &&
          selection->GetSelectionList().Contains(box))
        return view->ApplyTemplateToTargets(path.GetString(), EApplyMode(kSelectedElements));
      XChPosition* position = box ? box->GetXPosition() : nullptr;
      if (!position) return false;
      CXObjList one;
      one.AddTail(position);
      CZTTransaction step(model, ModelString(IDS_APPLY_TEMPLATE));
      return DoXApplyTemplate(&one, path.GetString(), EApplyMode(kSelectedElements), false);
    }
    default: return false;
  }
}

bool CZTController::GetTemplateStyles(COleDataObject* data, CTemplateStyles& styles, DWORD elementTypes) {
  ITemplateDragData* templates = TemplateDragData();
  styles.clear();
  if (!m_model || !templates || !templates->GetTemplateStyles(data, styles, m_model, elementTypes)) return false;
  return !styles.empty();
}

bool CZTController::ApplyTemplateAtCursor(COleDataObject* data) {
  CZentaraView* view = GetView();
  CPoint at;
  if (!data || !view || !GetZTChart() || !m_model || !GetCursorPos(&at)) return false;
  CZTTransaction step(m_model, ModelString(IDS_APPLY_TEMPLATE));
  view->ScreenToClient(&at);
  CHitTestInfo info;
  CZTElement* hit = HitTest(at, info) ? info.GetHitElement() : nullptr;
  CZTSelection* selection = GetSelection();
  CTemplateStyles styles;
  if (hit && selection && selection->IsShowSelection() && IsSelectionController()) {
    if (selection->GetSelectionList().Contains(hit)) {
      DWORD types = 0;
      for (CZTElement* element : selection->GetSelectionList()) types |= DWORD(element->GetType());
      return GetTemplateStyles(data, styles, types) && ApplyTemplateToSelection(styles);
    }
    view->SetActiveElement(hit, true, true, true);
  }
  CZTElement* target = hit ? hit : GetZTChart();
  return GetTemplateStyles(data, styles, DWORD(target->GetType())) && ApplyTemplateToElement(target, styles);
}

bool CZTController::ApplyTemplateToSelection(const CTemplateStyles& styles) {
  CZTSelection* selection = GetSelection();
  if (!m_model || !selection || selection->IsEmpty()) return false;
  CZTTransaction step(m_model, ModelString(IDS_APPLY_TEMPLATE));
  // Copied: a change may rebuild the chart and with it the selection.
  const std::vector<CZTElement*> elements(selection->GetSelectionList().begin(), selection->GetSelectionList().end());
  bool changed = false;
  for (CZTElement* element : elements) changed = ApplyTemplateToElement(element, styles) || changed;
  return changed;
}

bool CZTController::ApplyTemplateToElement(CZTElement* element, const CTemplateStyles& styles) {
  if (!element || styles.empty() || !m_model) return false;
  switch (element->GetType()) {
    case eztBox: return ApplyTemplateToBox(dynamic_cast<CZTBox*>(element), styles);
    case eztField: return ApplyTemplateToField(dynamic_cast<CZTField*>(element), styles);
    default: {
      XProperty* own = FindStyle(styles, kOwnStyle);
      vlx::XObj* object = element->GetXObj();
      return own && object && m_model->ChangeProperties(object, own, kOneElement, 0);
    }
  }
}

bool CZTController::ApplyTemplateToBox(CZTBox* box, const CTemplateStyles& styles) {
  XPtr<XChPosition> position(box ? box->GetXPosition() : nullptr);
  if (!m_model || styles.empty() || !position) return false;
  CZTTransaction step(m_model, ModelString(IDS_APPLY_TEMPLATE));
  std::vector<XPtr<XChField>> fields;
  XPtr<XIterator> listed;
  position->EnumFields(&listed);
  for (XPtr<vlx::XObj> item; listed && listed->GetNext(&item);)
    if (auto* field = dynamic_cast<XChField*>(item.get())) fields.emplace_back(field);
  bool changed = false;
  for (const XPtr<XChField>& field : fields)
    if (XProperty* style = field->GetId() >= 0 ? FindStyle(styles, field->GetId()) : nullptr)
      changed = m_model->ChangeProperties(field.get(), style, kBoxAndFields, 0) || changed;
  if (XProperty* own = FindStyle(styles, kOwnStyle))
    changed = m_model->ChangeProperties(position.get(), own, kBoxAndFields, 0) || changed;
  return changed;
}

bool CZTController::ApplyTemplateToField(CZTField* field, const CTemplateStyles& styles) {
  XChField* data = field ? field->GetXField() : nullptr;
  if (!m_model || styles.empty() || !data || data->GetId() < 0) return false;
  XProperty* style = FindStyle(styles, data->GetId());
  if (!style) style = FindStyle(styles, kOwnStyle);
  return style && m_model->ChangeProperties(data, style, kOneElement, 0);
}
