// The data-settings page's tools: the duplicates set-up over the import manager's settings, the
// records' sort order, and the views of what an adapter's run left behind.
#include <filesystem>
#include <string>

#include "VLZtxx/records/CChartStyle.h"
#include "Widgetry/ButtonRClick.h"
#include "ZT5Wizard/DottedLineSetup.h"
#include "ZT5Wizard/CImportManager.h"
#include "import/fields/CListFiller.h"
#include "import/fields/FieldAccess.h"
#include "import/fields/ProjectFields.h"
#include "import/steps/CDataSettingsWA.h"
#include "platform/UserFolders.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/Menu.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XPropAgent.h"
#include "vlx/XProject.h"
#include "wizard/CDMDataSettings.h"

namespace {

constexpr UINT IDS_SORT_CRITERIA = 4510;

CChartStyle* DisplayOf(const CDataSettingsWA* action) {
  return action ? dynamic_cast<CChartStyle*>(action->GetChartStyle()) : nullptr;
}

LONG IdOf(vlx::XObj* field) {
  auto* definition = dynamic_cast<XChFieldDef*>(field);
  return definition ? definition->GetId() : -1;
}

int AddField(CComboBox& combo, XChFieldDef* field) {
  const int item = combo.AddString(NameOf(field).GetString());
  combo.SetItemData(item, DWORD_PTR(field->GetId()));
  return item;
}

}  // namespace

std::vector<XPtr<XChFieldDef>> CDMDataSettings::ImportedFields() const {
  std::vector<XPtr<XChFieldDef>> fields;
  for (const XPtr<XChFieldDef>& field : ProjectFields(m_pImportProject))
    if (!m_pAction || !m_pAction->IsNotImported(field->GetId())) fields.push_back(field);
  return fields;
}

void CDMDataSettings::InitKeyControls(CComboBox* keys, CButton* identify, CButton* autoUpdate) {
  if (!keys) return;
  keys->ResetContent();
  int current = -1;
  const LONG key = m_pAction ? m_pAction->GetDottedLineField() : -1;
  for (const XPtr<XChFieldDef>& field : ImportedFields()) {
    const int item = AddField(*keys, field.get());
    if (key >= 0 && field->GetId() == key) current = item;
  }
  if (!identify || !autoUpdate) return;
  const bool set = current >= 0;
  identify->SetCheck(set ? BST_CHECKED : BST_UNCHECKED);
  autoUpdate->SetCheck(set && m_pAction->IsAutoUpdateDottedLine() ? BST_CHECKED : BST_UNCHECKED);
  autoUpdate->EnableWindow(set);
  keys->EnableWindow(set);
  keys->SetCurSel(set ? current : 0);
}

void CDMDataSettings::Apply(LONG keyField, bool autoUpdate, LONG showMode, LONG showField1, LONG showField2) {
  if (!m_pAction) return;
  const XPtr<XChFieldDef> key = keyField == -1 ? nullptr : FieldOfId(keyField);
  m_pAction->SetDottedLineField(key ? key->GetId() : -1);
  m_pAction->SetAutoUpdateDottedLine(autoUpdate);
  CChartStyle* display = DisplayOf(m_pAction);
  if (!display) return;
  display->members = CChartStyle::M_DOTTED_REPORT | CChartStyle::M_DOTTED_FIELDS;
  display->dottedReport = CChartStyle::DottedReportType(showMode);
  const auto reference = [this](LONG id) { return id == -1 ? nullptr : XPtr<vlx::XObj>(FieldOfId(id).get()); };
  display->dottedField1 = reference(showField1);
  display->dottedField2 = reference(showField2);
}

bool CDMDataSettings::CanAutoUpdate(LONG keyField) {
  return m_pAction && FieldOfId(keyField) && !m_pAction->IsNotImported(keyField);
}

LONG CDMDataSettings::FillShowFieldCombo(CComboBox* combo, bool withEmpty) {
  const CChartStyle* display = DisplayOf(m_pAction);
  const LONG mode = display ? LONG(display->dottedReport) : 0;
  if (!combo) return mode;
  const LONG wanted = display ? IdOf((withEmpty ? display->dottedField2 : display->dottedField1).get()) : -1;
  combo->ResetContent();
  if (withEmpty) combo->SetItemData(combo->AddString(u""), DWORD_PTR(LONG(-1)));
  int selected = -1, firstName = -1;
  for (const XPtr<XChFieldDef>& field : ImportedFields()) {
    if (field->GetType() == eftPicture) continue;
    const int item = AddField(*combo, field.get());
    if (wanted != -1 && field->GetId() == wanted) selected = item;
    if (firstName < 0 && field->GetSchema() == efsName) firstName = item;
  }
  if (selected < 0 && !withEmpty) selected = firstName;
  combo->SetCurSel(selected >= 0 ? selected : 0);
  return mode;
}

void CDMDataSettings::FillFormatProperties(CStdPropList* list) {
  if (!list || !m_pAction) return;
  list->Add(m_pAction->GetTextStyle());
  list->Add(m_pAction->GetShadow());
}

void CDMDataSettings::ShowDottedLineDialog(IApplyDottedLine* applier) {
  CDottedLineSetup dialog(applier);
  dialog.DoModal();
}

void CDMDataSettings::OnSortCriteria() {
  if (!m_pAction) return;
  CAdvSortInfo copy(m_pAction->GetSortInfo());
  CString caption;
  AfxLoadString(IDS_SORT_CRITERIA, caption);
  if (!copy.doSortDlgModal(this, caption.GetString())) return;
  // The cached record order of sorted list fills no longer holds.
  if (m_pAction->ApplySortInfo(copy)) m_pImportProject->RemoveParameter(CListFiller::kOrderPid, -1);
}

void CDMDataSettings::TakeRunResults() {
  CWizardManager* store = getWizardPropSheet() ? getWizardPropSheet()->getWizardManager() : nullptr;
  if (store) {
    GetDlgItem(IDC_WARNING)->ShowWindow(store->GetParamLong(kRunWarningsPid, -1) ? SW_SHOW : SW_HIDE);
    store->PutParamLong(kRunWarningsPid, 0, -1);
    m_logPath = store->GetParamStringW(kRunLogPid, -1);
    store->PutParamStringW(kRunLogPid, u"", -1);
    m_xmlPath = store->GetParamStringW(kRunXmlPid, -1);
    store->PutParamStringW(kRunXmlPid, u"", -1);
    m_keepXml = store->GetParamLong(kKeepXmlPid, -1) != 0;
    store->PutParamLong(kKeepXmlPid, 0, -1);
  }
  GetDlgItem(IDC_VIEW_LOG)->ShowWindow(m_logPath.IsEmpty() ? SW_HIDE : SW_SHOW);
  GetDlgItem(IDC_VIEW_XML)->ShowWindow(m_xmlPath.IsEmpty() ? SW_HIDE : SW_SHOW);
  m_xmlButton = std::make_unique<CButtonRClick>(GetDlgItem(IDC_VIEW_XML)->GetSafeHwnd());
}

void CDMDataSettings::OnViewLog() {
  if (!m_logPath.IsEmpty()) AfxOpenWithDesktop(m_logPath);
}

void CDMDataSettings::OnViewXml() {
  if (m_xmlPath.IsEmpty()) return;
  // A start that fails says nothing: the desktop tells of a missing file itself.
  if (m_openXmlInEditor) AfxOpenInTextEditor(m_xmlPath);
  else AfxOpenWithDesktop(m_xmlPath);
}

LRESULT CDMDataSettings::OnXmlRightClick(WPARAM button, LPARAM point) {
  CWnd* xml = GetDlgItem(IDC_VIEW_XML);
  if (reinterpret_cast<CWnd*>(button) != m_xmlButton.get() || !xml->IsWindowEnabled() || !xml->IsWindowVisible()) return 0;
  CPoint at(GET_X_LPARAM(point), GET_Y_LPARAM(point));
  xml->ClientToScreen(&at);
  CMenu menu;
  if (!menu.LoadMenu(IDM_XML_RESPONSE)) return 0;
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup) return 0;
  popup->CheckMenuItem(ID_OPEN_XML_IN_EDITOR, MF_BYCOMMAND | (m_openXmlInEditor ? MF_CHECKED : MF_UNCHECKED));
  popup->TrackPopupMenu(TPM_LEFTALIGN, at.x, at.y, this);
  return 0;
}

void CDMDataSettings::RemoveRunResults() {
  // Only the files the run left in the program's own temporary folder go; a path elsewhere
  // may name anything.
  const auto remove = [](const CString& path) {
    const std::string file = ToUtf8(path.str());
    std::error_code error;
    if (!file.empty() && IsInPrivateTempFolder(file)) std::filesystem::remove(file, error);
  };
  if (!m_keepXml) remove(m_xmlPath);
  remove(m_logPath);
}
