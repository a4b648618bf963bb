#include "callbacks/DirectoryEdit.h"

#include <set>

#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CIndexItemStyle.h"
#include "VLZtxx/records/CIndexStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "app/Applyer.h"
#include "app/ZentaraApp.h"
#include "controllers/PersonsController.h"
#include "controllers/ZTController.h"
#include "ZT5Wizard/CSplitInfo.h"
#include "document/ModelStrings.h"
#include "document/XPropList.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "document/ZentaraDoc.h"
#include "platform/ui/MessageBox.h"
#include "sheets/DirectoryDialogs.h"
#include "view/ZentaraView.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace {

constexpr DWORD kTypeMask = ~DWORD(0x10000);
constexpr DWORD kNameType = 0x702, kTitleType = 0x601;
// The project's parameter that names its Position field.
constexpr LONG kPositionFieldParameter = 1016;

CString FieldNameOf(XChFieldDef* field) {
  auto* named = dynamic_cast<XObject*>(field);
  return named && named->HasName() ? named->GetName() : CString();
}

std::vector<XPtr<XChFieldDef>> FieldDefsOf(XProject* project) {
  std::vector<XPtr<XChFieldDef>> fields;
  XPtr<XIterator> all;
  project->EnumFieldDefs(&all);
  for (XPtr<vlx::XObj> next; all && all->GetNext(&next);)
    if (auto* field = dynamic_cast<XChFieldDef*>(next.get())) fields.emplace_back(field);
  return fields;
}

// A column's text styles: Verdana 8, left and top, over what the column has.
void SetDefaultTextStyle(XProject* project, XChIndexItem* item, EXProperty kind) {
  XPtr<XProperty> property;
  auto* proped = dynamic_cast<XProped*>(item);
  if (!proped || !XCreateProp(&property, kind) || !property) return;
  proped->GetProp(0, property.get());
  auto& style = dynamic_cast<CTextStyle&>(*property);
  style.SetFaceName(u"Verdana");
  style.font.lfHeight = -8;
  style.align = 0;
  style.members = CTextStyle::M_FACE_NAME | CTextStyle::M_HEIGHT | CTextStyle::M_ALIGN;
  property->SetMembers(style.members);
  project->ExecuteCommand(XCommand(property.get(), static_cast<vlx::XObj*>(item)));
}

void AddColumn(XProject* project, XChIndex* index, LONG fieldId) {
  XPtr<XChIndexItem> item;
  if (!index->AddItem(&item, fieldId, nullptr) || !item) return;
  SetDefaultTextStyle(project, item.get(), XP_TEXT);
  SetDefaultTextStyle(project, item.get(), XP_LABEL_TEXT);
}

void TellDirectoryDialogsMissing() { AfxMessageBox(ModelString(IDS_NOT_AVAILABLE).GetString(), MB_ICONINFORMATION); }

bool HasItems(XChIndex* index) {
  XPtr<XIterator> items;
  index->EnumItems(&items);
  XPtr<vlx::XObj> first;
  return items && items->Restart() && items->GetNext(&first);
}

}  // namespace

bool CDirectoryEdit::runDirectoryDlg(XProject* project, XChIndex* directory, UINT stepName) {
  CZTModel* model = m_app.GetModelOfProject(project);
  IDirectoryDialogs* dialogs = IDirectoryDialogs::Get();
  if (!model) return false;
  if (!dialogs) {
    TellDirectoryDialogsMissing();
    return false;
  }
  CZTTransaction step(model, ModelString(stepName));
  const bool saved = dialogs->RunDirectoryDlg(project, directory, AfxGetMainWnd());
  if (!saved) step.Rollback();
  return saved;
}

bool CDirectoryEdit::newDirectory(XProject* project) { return runDirectoryDlg(project, nullptr, IDS_NEW_DIRECTORY); }

bool CDirectoryEdit::modifyDirectory(XProject* project, XChIndex* directory) {
  return directory && runDirectoryDlg(project, directory, IDS_MODIFY_DIRECTORY);
}

bool CDirectoryEdit::HasDirectoryField(XProject* project) {
  for (const XPtr<XChFieldDef>& field : FieldDefsOf(project)) {
    CFieldDefStyle style;
    if (field->GetFieldDefStyle(style) && style.owner == efoPerson && field->GetType() != eftPicture) return true;
  }
  return false;
}

LONG CDirectoryEdit::manageDirectories(XProject* project, LONG currentId) {
  CZTModel* model = m_app.GetModelOfProject(project);
  if (!model) return -1;
  if (!HasDirectoryField(project)) {
    AfxMessageBox(ModelString(IDS_NO_DIRECTORY_FIELDS).GetString(), MB_OK);
    return -1;
  }
  IDirectoryDialogs* dialogs = IDirectoryDialogs::Get();
  if (!dialogs) {
    TellDirectoryDialogsMissing();
    return currentId;
  }
  CApplyer changes(model, IDS_DIRECTORY_CHANGES), closing(model, IDS_SET_DIRECTORY);
  return dialogs->ManageDirectories(project, currentId, &changes, &closing, AfxGetMainWnd());
}

bool CDirectoryEdit::setCurrentDirectory(XProject* project, XChIndex* directory) {
  CZTModel* model = m_app.GetActiveModel();
  CZentaraView* view = m_app.GetActiveChartView();
  XChart* chart = view ? view->GetXChart() : nullptr;
  if (!model || !chart || !directory || model->GetProject() != project) return false;
  CZTTransaction step(model, ModelString(IDS_SET_CURRENT_DIRECTORY));
  model->DoCommand(CZTCommand(XCommand(kLinkCode, directory, chart), 0, 6));
  return true;
}

bool CDirectoryEdit::deletePersons(const std::vector<XPtr<XChPerson>>& persons, CWnd* parent, bool orphans) {
  CZTModel* model = m_app.GetActiveModel();
  if (!model || persons.empty()) return false;
  const CString question = ModelString(orphans ? IDS_CONFIRM_DELETE_ORPHANS : IDS_CONFIRM_DELETE_RECORDS);
  const int answer = parent ? parent->MessageBox(question.GetString(), nullptr, MB_YESNO | MB_ICONQUESTION)
                            : AfxMessageBox(question.GetString(), MB_YESNO | MB_ICONQUESTION);
  if (answer != IDYES) return false;
  CXObjVector targets;
  for (const XPtr<XChPerson>& person : persons) targets.Add(person.get());
  CZTTransaction step(model, ModelString(IDS_DELETE_PERSONS));
  return model->DeleteObjects(&targets, LONG(persons.size()));
}

bool CDirectoryEdit::newPerson(vlx::XObj* creator, XChPerson** person) {
  CZTModel* model = m_app.GetActiveModel();
  auto* scenario = dynamic_cast<XChScenario*>(creator);
  return model && scenario && person && model->NewPerson(scenario, person);
}

ISelectionChange* CDirectoryEdit::getViewSelectionChange() { return m_app.GetActiveChartView(); }

bool CDirectoryEdit::changePersonField(vlx::XObj* object, LONG fieldId, const XVariant& value) {
  return m_app.changePersonField(object, fieldId, value);
}

bool CDirectoryEdit::editFieldHyperlink(XChFieldVal* value) {
  CZTModel* model = m_app.GetActiveModel();
  CZentaraView* view = m_app.GetActiveChartView();
  CZTController* controller = view ? view->GetViewport().GetController() : nullptr;
  if (!model || !controller || !value || XGetProject(value) != model->GetProject()) return false;
  return controller->EditObjectHyperlink(value);
}

bool CDirectoryEdit::changeColumnWidth(XChIndexItem* column, LONG width, DWORD flags) {
  CZTModel* model = m_app.GetActiveModel();
  if (!model || !column) return false;
  XPtr<XProperty> property;
  if (!XCreateProp(&property, XP_INDEX_ITEM) || !property) return false;
  auto& style = dynamic_cast<CIndexItemStyle&>(*property);
  style.param = DWORD(width);
  style.members = CIndexItemStyle::M_PARAM;
  property->SetMembers(style.members);
  CZTTransaction step(model, ModelString(IDS_CHANGE_COLUMN_WIDTH));
  return model->DoCommand(CZTCommand(property.get(), static_cast<vlx::XObj*>(column), 0, LONG(flags))) < 10;
}

void CDirectoryEdit::AddDefaultColumns(XProject* project, XChIndex* index, XChart* chart) {
  XVariant position;
  const LONG positionId = project->GetParameterValue(kPositionFieldParameter, -1, position) ? position.GetLong() : -1;
  const LONG designatedId = project->GetMarkedFieldDef(nullptr, nullptr);
  CSplitInfo split;
  const bool splitByField = chart && CZentaraDoc::GetChartSplitInfo(chart, split) && split.m_nSplitType == CSplitInfo::kByField;
  std::set<LONG> added;
  const auto add = [&](LONG id) {
    XPtr<XChFieldDef> field;
    if (id == -1 || added.count(id) || !project->GetFieldDef(id, &field) || !field) return;
    added.insert(id);
    AddColumn(project, index, id);
  };
  bool nameTaken = false;
  const std::vector<XPtr<XChFieldDef>> fields = FieldDefsOf(project);
  for (const XPtr<XChFieldDef>& field : fields) {
    const DWORD type = DWORD(field->GetSchema()) & kTypeMask;
    const bool firstName = type == kNameType && !nameTaken;
    nameTaken = nameTaken || firstName;
    if (type == kTitleType || firstName || (splitByField && FieldNameOf(field.get()) == split.m_strFieldToSplit)) add(field->GetId());
  }
  if (!HasItems(index) && !fields.empty()) add(fields.front()->GetId());
  add(positionId);
  add(designatedId);
}

bool CDirectoryEdit::isFieldItemActive() {
  CZentaraView* view = m_app.GetActiveChartView();
  return view && view->GetToolKind() == CPersonsController::kKind;
}

bool CDirectoryEdit::editIndexSettings(XProject* project, XChIndex* index, bool makeDefault) {
  CZTModel* model = m_app.GetModelOfProject(project);
  if (!model || !index) return false;
  if (!makeDefault) return runDirectoryDlg(project, index, index->GetId() == -1 ? IDS_MODIFY_SEARCH_PANEL : IDS_MODIFY_TREE_PANEL);
  CZTTransaction step(model, u"Unnamed");
  CZentaraView* view = m_app.GetActiveChartView();
  AddDefaultColumns(project, index, view ? view->GetXChart() : nullptr);
  XPtr<XProperty> property;
  if (XCreateProp(&property, XP_INDEX) && property) {
    auto& style = dynamic_cast<CIndexStyle&>(*property);
    style.oddFill.SetStyle(CBackground::STYLE_SIMPLE);
    style.oddFill.color = CBackground::kWhite;
    style.evenFill.SetStyle(CBackground::STYLE_SIMPLE);
    style.evenFill.color = CBackground::kWhite;
    style.showGrid = 1;
    style.members = CIndexStyle::M_ODD_FILL | CIndexStyle::M_EVEN_FILL | CIndexStyle::M_SHOW_GRID;
    property->SetMembers(style.members);
    project->ExecuteCommand(XCommand(property.get(), static_cast<vlx::XObj*>(index)));
  }
  // The new setting shows in the Search panel, and the document is to be saved.
  m_app.ShowPalette(CZentaraApp::kSearchPalette);
  model->SetModified(1);
  return true;
}
