// Data > Photo Manager: a picture field made first when the project has none, each in an undo
// step of its own, then the photo manager over the shown chart.
#include <set>
#include <string>

#include "VLZtxx/records/CFieldDefStyle.h"
#include "ZT5Wizard/PhotoManager.h"
#include "ZTChart/view/CZTView.h"
#include "document/ModelProperties.h"
#include "document/ModelStrings.h"
#include "document/ProjectCharts.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "document/ZentaraDoc.h"
#include "platform/ui/WinApp.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"

namespace {

constexpr LONG kBoxesChanged = 4;

bool HasPictureField(XProject* project) {
  bool found = false;
  XPtr<XIterator> fields;
  project->EnumFieldDefs(&fields);
  ForEachOf<XChFieldDef>(fields, [&](XChFieldDef* field) {
    found = found || (field->GetType() == eftPicture && field->GetKind() != efoComputed);
  });
  return found;
}

// "Photo", else "Photo" with the lowest number from 1 that no field has.
CString FreePhotoName(XProject* project) {
  std::set<CString> names;
  XPtr<XIterator> fields;
  project->EnumFieldDefs(&fields);
  ForEachOf<XChFieldDef>(fields, [&](XChFieldDef* field) {
    if (auto* named = dynamic_cast<XObject*>(field)) names.insert(named->GetName());
  });
  const CString base = ModelString(IDS_PHOTO_FIELD);
  CString name = base;
  for (int number = 1; names.count(name); ++number) name = base + FromUtf8(std::to_string(number));
  return name;
}

}  // namespace

bool CZentaraDoc::AddPhotoField() {
  XProject* project = m_model.GetProject();
  bool toBoxes = false;
  if (!DoShowAddFieldMessageBox(toBoxes)) return false;
  if (CWnd* main = AfxGetMainWnd()) main->UpdateWindow();
  CZTTransaction step(&m_model, ModelString(IDS_DEFINE_FIELDS));
  XPtr<XChFieldDef> field;
  if (project->CreateFieldDef(&field, -1) < 0 || !field) return false;
  XVariant name;
  name.SetString(FreePhotoName(project).GetString());
  m_model.DoCommand(CZTCommand(name, field.get(), 0, 0));
  CFieldDefStyle kind(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
  kind.schema = efsPicture;
  kind.owner = efoPerson;
  m_model.DoCommand(CZTCommand(MakeProperty(XP_FIELD_DEF, kind).get(), field.get(), 0, toBoxes ? kBoxesChanged : 0));
  if (toBoxes) AddFieldToBoxes(field.get(), 1);
  return true;
}

void CZentaraDoc::OnRunPhotoManager() {
  XProject* project = m_model.GetProject();
  if (!project) return;
  if (!HasPictureField(project) && !AddPhotoField()) return;
  CZTView* view = GetShownView();
  XChart* chart = view ? view->GetXChart() : nullptr;
  if (!chart) ForEachChart(project, [&](XChart* each) {
      if (!chart) chart = each;
    });
  if (!chart) return;
  CZTTransaction step(&m_model, ModelString(IDS_PHOTO_MANAGER_CHANGES));
  // The empty command announces the pictures written.
  if (DoRunPhotoManager(chart, view)) m_model.DoCommand(CZTCommand(nullptr, 0, 0));
}
