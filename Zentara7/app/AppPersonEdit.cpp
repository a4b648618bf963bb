// The Profile panel's changes of the person it shows, and the Sub-charts panel's changes of
// sub-charts: each an undo step of the active chart view's document.
#include <vector>

#include "VLZtxx/utils/DefaultStyles.h"
#include "app/ZentaraApp.h"
#include "controllers/ZTController.h"
#include "document/ModelStrings.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "document/ZentaraDoc.h"
#include "view/ZentaraView.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"

namespace {

// The person an object stands for: the object itself, or the person a position holds.
XPtr<XChPerson> PersonOf(vlx::XObj* object) {
  if (auto* person = dynamic_cast<XChPerson*>(object)) return XPtr<XChPerson>(person);
  XPtr<XChOffice> office;
  XPtr<XChPerson> held;
  if (auto* position = dynamic_cast<XChPosition*>(object); position && position->GetOffice(&office) && office)
    office->GetPerson(&held);
  return held;
}

// The value of the field of that definition that the object shows; null when it shows none.
XPtr<XChFieldVal> ShownValue(vlx::XObj* object, LONG fieldId) {
  XPtr<XChFieldVal> value;
  if (auto* position = dynamic_cast<XChPosition*>(object)) {
    XPtr<XChField> field;
    if (position->GetField(fieldId, &field) && field) field->GetFieldVal(&value);
  } else if (XPtr<XChPerson> person = PersonOf(object)) {
    person->GetFieldVal(fieldId, &value);
  }
  return value;
}

}  // namespace

bool CZentaraApp::changePersonField(vlx::XObj* object, LONG fieldId, const XVariant& value) {
  CZTModel* model = GetActiveModel();
  XPtr<XChPerson> person = PersonOf(object);
  return model && person && model->ChangePerson(person.get(), fieldId, &value);
}

bool CZentaraApp::editFieldHyperlink(XChField* field) {
  CZentaraView* view = GetActiveChartView();
  CZTController* controller = view ? view->GetViewport().GetController() : nullptr;
  return field && controller && controller->EditFieldHyperlink(field);
}

bool CZentaraApp::setPersonPicture(vlx::XObj* object, vlx::XObj* picture, LONG fieldId) {
  CZTModel* model = GetActiveModel();
  XPtr<XChFieldVal> value = ShownValue(object, fieldId);
  if (!model || !value || (picture && !dynamic_cast<vlxpu::IPUPicture*>(picture))) return false;
  // No picture empties the field.
  XVariant held;
  if (picture) held.SetObject(picture);
  CZTTransaction step(model, ModelString(picture ? IDS_CHANGE_PICTURE : IDS_DELETE_FIELD));
  if (model->DoCommand(CZTCommand(held, value.get(), 0, 6)) == 0) return true;
  step.Rollback();
  return false;
}

bool CZentaraApp::renameSubchart(XChSubChart* subChart, const WCHAR* name) {
  CZTModel* model = GetActiveModel();
  if (!model || !subChart || !name || model->GetProject() != XGetProject(subChart)) return false;
  if (!model->RenameSubChart(name, subChart)) return false;
  UpdateFrameCounts();
  return true;
}

bool CZentaraApp::splitSubchart(XChSubChart* subChart) {
  CZTModel* model = GetActiveModel();
  CZentaraView* view = GetActiveChartView();
  auto* document = view ? dynamic_cast<CZentaraDoc*>(view->GetDocument()) : nullptr;
  if (!model || !document || !subChart || model->GetProject() != XGetProject(subChart)) return false;
  constexpr LONG kEveryTwoLevels = 2;
  document->CreateSubcharts(subChart, kEveryTwoLevels, nullptr, false);
  return true;
}

bool CZentaraApp::reconnectSubcharts(XProject* project, const std::vector<XChSubChart*>& subCharts) {
  CZentaraView* view = GetActiveChartView();
  CZTModel* model = GetActiveModel();
  auto* document = view ? dynamic_cast<CZentaraDoc*>(view->GetDocument()) : nullptr;
  if (!document || !model || !project || model->GetProject() != project) return false;
  std::vector<LONGLONG> ids;
  for (XChSubChart* subChart : subCharts)
    if (subChart) ids.push_back(subChart->GetKey64());
  return document->ReconnectSubcharts(ids);
}

void CZentaraApp::insertNewChart() {
  if (m_pMainWnd) m_pMainWnd->PostMessage(WM_COMMAND, 32933);
}

void CZentaraApp::createSubcharts(bool alternative) {
  if (m_pMainWnd) m_pMainWnd->PostMessage(WM_COMMAND, alternative ? 706 : 399);
}
