// The reference-data wizard's page, and the data-settings page's command that runs that wizard
// and joins what it read into the import.
#include "wizard/CDMReferenceSettings.h"

#include <iterator>
#include <vector>

#include "VLZtxx/ProjectCreation.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZT5Wizard/ImportWizardEntry.h"
#include "ZTViewCtrl/UnicodeBoxes.h"
#include "import/fields/FieldAccess.h"
#include "import/fields/ProjectFields.h"
#include "import/steps/CDataSettingsWA.h"
#include "import/steps/ReferenceMerge.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/WindowStyles.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"
#include "wizard/CXImportWizard.h"

namespace {

using RefPage = CDMReferenceSettings;
constexpr DWORD kRefPush = BS_PUSHBUTTON | WS_TABSTOP, kRefCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kRefList = CBS_DROPDOWNLIST | WS_TABSTOP;
// XCreateProject's results above this are failures.
constexpr int kReferenceCreatedAtMost = 9;

constexpr DLGITEMTEMPLATE kDMReferenceSettingsItems[] = {
    {EDlgItemKind::Edit, RefPage::IDC_HEADER, u"", 7, 7, 330, 12, ES_MULTILINE | ES_READONLY},
    {EDlgItemKind::Text, -1, u"Source F&ield", 7, 25, 55, 8, 0},
    {EDlgItemKind::ComboBox, RefPage::IDC_SOURCE_FIELD, u"", 65, 23, 130, 100, kRefList},
    {EDlgItemKind::Button, RefPage::IDC_EXCLUDE, u"&Exclude Field", 202, 24, 65, 10, kRefCheck},
    {EDlgItemKind::Text, -1, u"Fiel&d Name", 7, 42, 55, 8, 0},
    {EDlgItemKind::Edit, RefPage::IDC_NAME, u"", 65, 40, 130, 12, ES_AUTOHSCROLL | WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"Field &Type", 7, 59, 55, 8, 0},
    {EDlgItemKind::ComboBox, RefPage::IDC_TYPE, u"", 65, 57, 60, 80, kRefList},
    {EDlgItemKind::Text, -1, u"Field &Category", 130, 59, 55, 8, 0},
    {EDlgItemKind::ComboBox, RefPage::IDC_CATEGORY, u"", 187, 57, 80, 100, kRefList},
    {EDlgItemKind::Button, RefPage::IDC_HYPERLINKED, u"Hyperlin&ked", 272, 58, 55, 10, kRefCheck},
    {EDlgItemKind::Text, RefPage::IDC_SPECIAL, u"", 272, 70, 65, 8, 0},
    {EDlgItemKind::Text, RefPage::IDC_SOURCE_KEY_LABEL, u"&Source Key:", 7, 80, 55, 8, 0},
    {EDlgItemKind::ComboBox, RefPage::IDC_SOURCE_KEY, u"", 65, 78, 262, 100, kRefList},
    {EDlgItemKind::Text, RefPage::IDC_REFERENCE_KEY_LABEL, u"&Reference Key:", 7, 97, 55, 8, 0},
    {EDlgItemKind::ComboBox, RefPage::IDC_REFERENCE_KEY, u"", 65, 95, 262, 100, kRefList},
    {EDlgItemKind::ListView, RefPage::IDC_GRID, u"", 7, 114, 330, 71, LVS_REPORT | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Text, RefPage::IDC_WARNING, u"Import successful, but there were some warnings generated", 7, 188, 330, 8, 0},
    {EDlgItemKind::Button, RefPage::IDC_VIEW_XML, u"Veiw &XML Response", 7, 199, 70, 14, kRefPush},
    {EDlgItemKind::Button, RefPage::IDC_VIEW_LOG, u"View &Log", 81, 199, 50, 14, kRefPush},
    {EDlgItemKind::Button, RefPage::IDC_MERGE, u"&Merge Fields...", 135, 199, 65, 14, kRefPush},
};
constexpr DLGTEMPLATE kDMReferenceSettingsTemplate{RefPage::IDD, u"Reference Data Wizard - Data Settings", WS_CHILD | DS_CONTROL, 344,
                                                   220, u"MS Shell Dlg", 8, kDMReferenceSettingsItems,
                                                   std::size(kDMReferenceSettingsItems)};

LONG SelectedKey(const CComboBox& combo) {
  const int selected = combo.GetCurSel();
  return selected == CB_ERR ? -1 : LONG(combo.GetItemData(selected));
}

void AddKeyEntry(CUnicodeComboBox& combo, const CString& name, LONG id) {
  combo.SetItemData(combo.AddString(name), DWORD_PTR(id));
}

}  // namespace

BEGIN_MESSAGE_MAP(CDMReferenceSettings, CDMDataSettings)
ON_CBN_SELCHANGE(CDMReferenceSettings::IDC_SOURCE_KEY, OnSourceKey)
ON_CBN_SELCHANGE(CDMReferenceSettings::IDC_REFERENCE_KEY, OnReferenceKey)
END_MESSAGE_MAP()

CDMReferenceSettings::CDMReferenceSettings(XProject* referenceImportProject)
    : CDMDataSettings(referenceImportProject, kDMReferenceSettingsTemplate) {}

CDMReferenceSettings::~CDMReferenceSettings() = default;

BOOL CDMReferenceSettings::OnInitDialog() {
  m_sourceKeys = std::make_unique<CUnicodeComboBox>(GetDlgItem(IDC_SOURCE_KEY)->GetSafeHwnd());
  m_referenceKeys = std::make_unique<CUnicodeComboBox>(GetDlgItem(IDC_REFERENCE_KEY)->GetSafeHwnd());
  return CDMDataSettings::OnInitDialog();
}

CReferenceManager* CDMReferenceSettings::ReferenceManager() const {
  return m_pAction ? dynamic_cast<CReferenceManager*>(m_pAction->GetManager()) : nullptr;
}

void CDMReferenceSettings::FillSourceFields() {
  m_sourceFields->ResetContent();
  m_referenceKeys->ResetContent();
  m_sourceKeys->ResetContent();
  for (const XPtr<XChFieldDef>& field : ProjectFields(m_pImportProject)) {
    const CString name = NameOf(field.get());
    AddKeyEntry(*m_sourceFields, name, field->GetId());
    // A special column holds settings, no data to match.
    if (m_pAction->GetSpecialColumn(field->GetId()) < 0) AddKeyEntry(*m_referenceKeys, name, field->GetId());
  }
  if (const CReferenceManager* manager = ReferenceManager())
    for (const CReferenceManager::StringToVec& field : manager->GetSourceFields()) AddKeyEntry(*m_sourceKeys, field.name, field.id);
  for (CUnicodeComboBox* combo : {m_sourceFields.get(), m_referenceKeys.get(), m_sourceKeys.get()}) combo->SetCurSel(0);
  OnSourceKey();
  OnReferenceKey();
}

void CDMReferenceSettings::OnSourceKey() {
  if (CReferenceManager* manager = ReferenceManager()) manager->SetSrcFldId(SelectedKey(*m_sourceKeys));
}

void CDMReferenceSettings::OnReferenceKey() {
  if (CReferenceManager* manager = ReferenceManager()) manager->SetRefFldId(SelectedKey(*m_referenceKeys));
}

bool CDMReferenceSettings::ValidateFieldName(const CString& newName, const CString& oldName, LONG fieldId) {
  if (!CDMDataSettings::ValidateFieldName(newName, oldName, fieldId)) return false;
  for (int i = 0; i < m_referenceKeys->GetCount(); ++i) {
    if (LONG(m_referenceKeys->GetItemData(i)) != fieldId) continue;
    const bool selected = m_referenceKeys->GetCurSel() == i;
    m_referenceKeys->DeleteString(i);
    m_referenceKeys->SetItemData(m_referenceKeys->InsertString(i, newName), DWORD_PTR(fieldId));
    if (selected) m_referenceKeys->SetCurSel(i);
    break;
  }
  return true;
}

void CDMDataSettings::OnReferenceData() {
  CWizardManager* wizard = getWizardPropSheet() ? getWizardPropSheet()->getWizardManager() : nullptr;
  auto* import = dynamic_cast<CImportManager*>(wizard);
  if (!import || !import->GetPidMgr() || !m_pAction || !m_pImportProject) return;
  XPtr<XProject> reference;
  // Empty, as an import starts: a filled project's default fields and box would join as reference data.
  if (XCreateProject(&reference, m_pImportProject->GetIFHolder(), false, nullptr) > kReferenceCreatedAtMost || !reference) return;
  XPtr<XChScenario> scenario;
  reference->CreateNamedScenario(&scenario, u"", false);
  LONG sourceKey = -1, referenceKey = -1;
  INT_PTR result = IDCANCEL;
  {
    CReferenceManager manager(import->GetDbMgr());
    if (!SelectImportSource(&manager, GetParent()) || !manager.Create(reference.get(), nullptr, false, true, false)) return;
    for (const XPtr<XChFieldDef>& field : ProjectFields(m_pImportProject))
      if (field->GetId() >= 0) manager.AddSourceFieldId(NameOf(field.get()), int(field->GetId()));
    CXImportWizard sheet(&manager, u"Import", u"_ImportWizard", GetParent(), 0);
    result = sheet.DoModal();
    // The reference's Position and Reports To entries, which the join leaves out, go into its project.
    if (result != IDCANCEL) manager.SaveAllTmpPids();
    sourceKey = manager.GetSrcFldId();
    referenceKey = manager.GetRefFldId();
  }
  if (result == IDCANCEL || sourceKey < 0 || referenceKey < 0) return;
  CWaitCursor wait;
  MergeReferenceData(*import, reference.get(), sourceKey, referenceKey, m_referenceFields);
  m_pAction->RedetectSpecialFields();
  RefreshList();
  FillSourceFields();
  OnExclude();
}
