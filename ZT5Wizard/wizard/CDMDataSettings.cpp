#include "wizard/CDMDataSettings.h"

#include <iterator>
#include <vector>

#include "ZT5Wizard/CCPHolderCustomDrawListCtrl.h"
#include "Widgetry/ButtonRClick.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZTViewCtrl/UnicodeBoxes.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "import/fields/CListFiller.h"
#include "import/fields/FieldAccess.h"
#include "import/fields/ProjectFields.h"
#include "import/steps/CDataSettingsWA.h"
#include "platform/SysColors.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/RichEditCtrl.h"
#include "platform/ui/WindowStyles.h"
#include "sheets/CSelectFormatDlg.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XProject.h"
#include "wizard/CCodePageReciver.h"
#include "wizard/CDMMergeData.h"

namespace {

using Page = CDMDataSettings;
constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP, kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kList = CBS_DROPDOWNLIST | WS_TABSTOP;

constexpr DLGITEMTEMPLATE kDMDataSettingsItems[] = {
    {EDlgItemKind::Edit, Page::IDC_HEADER, u"", 7, 7, 330, 12, ES_MULTILINE | ES_READONLY},
    {EDlgItemKind::Text, -1, u"S&ource Field:", 7, 25, 55, 8, 0},
    {EDlgItemKind::ComboBox, Page::IDC_SOURCE_FIELD, u"", 65, 23, 130, 100, kList},
    {EDlgItemKind::Button, Page::IDC_EXCLUDE, u"&Exclude Field", 202, 24, 65, 10, kCheck},
    {EDlgItemKind::Button, Page::IDC_INCLUDE_ALL, u"&Include All", 277, 22, 60, 14, kPush},
    {EDlgItemKind::Text, -1, u"Fiel&d Name:", 7, 42, 55, 8, 0},
    {EDlgItemKind::Edit, Page::IDC_NAME, u"", 65, 40, 130, 12, ES_AUTOHSCROLL | WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"Field &Type:", 7, 59, 55, 8, 0},
    {EDlgItemKind::ComboBox, Page::IDC_TYPE, u"", 65, 57, 60, 80, kList},
    {EDlgItemKind::Text, -1, u"Field &Category:", 130, 59, 55, 8, 0},
    {EDlgItemKind::ComboBox, Page::IDC_CATEGORY, u"", 187, 57, 80, 100, kList | CBS_SORT},
    {EDlgItemKind::Button, Page::IDC_HYPERLINKED, u"Hyperlin&ked", 272, 58, 55, 10, kCheck},
    {EDlgItemKind::Text, Page::IDC_SPECIAL, u"", 272, 70, 65, 8, 0},
    {EDlgItemKind::ListView, Page::IDC_GRID, u"", 7, 80, 330, 105, LVS_REPORT | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Text, Page::IDC_WARNING, u"Import successful, but there were some warnings generated", 7, 188, 330, 8, 0},
    {EDlgItemKind::Button, Page::IDC_VIEW_XML, u"View &XML Response", 7, 199, 70, 14, kPush},
    {EDlgItemKind::Button, Page::IDC_VIEW_LOG, u"View &Log", 81, 199, 50, 14, kPush},
    {EDlgItemKind::Button, Page::IDC_DUPLICATES, u"D&uplicates...", 135, 199, 60, 14, kPush},
    {EDlgItemKind::Button, Page::IDC_MERGE, u"&Merge Fields...", 199, 199, 65, 14, kPush},
    {EDlgItemKind::Button, Page::IDC_SORT, u"&Sort Criteria...", 268, 199, 69, 14, kPush},
    {EDlgItemKind::Button, Page::IDC_REFERENCE, u"&Reference Data...", 268, 182, 69, 14, kPush},
};
constexpr DLGTEMPLATE kDMDataSettingsTemplate{Page::IDD, u"Import Wizard - Data Settings", WS_CHILD | DS_CONTROL, 344, 220,
                                u"MS Shell Dlg", 8, kDMDataSettingsItems, std::size(kDMDataSettingsItems)};

constexpr UINT IDS_DATA_SETTINGS_HEADER = 4087, IDS_MERGE_TIP = 4153;
constexpr int32_t kNoCategoryEnd = 131329;
// The types offered and whether each is named with the short form.
constexpr struct {
  int32_t schema;
  bool shortName;
} kTypes[] = {{257, true}, {2308, false}, {2054, false}, {3077, false}};
constexpr int32_t kTextCategories[] = {257, 1537, 1794, 1281, 1025, 513, 769, 3329, kNoCategoryEnd};
constexpr int32_t kNumberCategories[] = {2308, 2563, 133891, kNoCategoryEnd};
// The special columns' names by the kind the step reports.
constexpr UINT kSpecialNames[] = {4149, 4150, 4151, 4152, 4288, 4364, 4258, 4420, 4049};

int BaseKind(int32_t schema) { return schema & 0xFF; }

CString LoadText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

// Rewrites one grid column, row after row.
class CReciever : public CListFiller::IDataReciever {
public:
  CReciever(CCPHolderCustomDrawListCtrl& grid, int column) : m_grid(grid), m_column(column) {}
  int AddColumn(int, LONG, const WCHAR*) override { return 0; }
  int AddRow() override { return m_rows++; }
  int SetCell(int row, int, const WCHAR* text, XChFieldVal* value) override {
    CCodePageReciver::SetCellCP(m_grid, row, m_column, text, value);
    return 0;
  }

private:
  CCPHolderCustomDrawListCtrl& m_grid;
  int m_column;
  int m_rows = 0;
};

}  // namespace

BEGIN_MESSAGE_MAP(CDMDataSettings, CXWizardPage)
ON_CBN_SELCHANGE(CDMDataSettings::IDC_SOURCE_FIELD, OnSourceField)
ON_NOTIFY(LVN_COLUMNCLICK, CDMDataSettings::IDC_GRID, OnGridColumnClick)
ON_BN_CLICKED(CDMDataSettings::IDC_EXCLUDE, OnExclude)
ON_CBN_SELCHANGE(CDMDataSettings::IDC_TYPE, OnType)
ON_CONTROL(EN_KILLFOCUS, CDMDataSettings::IDC_NAME, OnNameKillFocus)
ON_BN_CLICKED(CDMDataSettings::IDC_MERGE, OnMerge)
ON_BN_CLICKED(CDMDataSettings::IDC_HYPERLINKED, OnHyperlinked)
ON_CBN_SELCHANGE(CDMDataSettings::IDC_CATEGORY, OnCategory)
ON_BN_CLICKED(CDMDataSettings::IDC_INCLUDE_ALL, OnIncludeAll)
ON_BN_CLICKED(CDMDataSettings::IDC_DUPLICATES, OnDuplicates)
ON_BN_CLICKED(CDMDataSettings::IDC_SORT, OnSortCriteria)
ON_BN_CLICKED(CDMDataSettings::IDC_REFERENCE, OnReferenceData)
ON_BN_CLICKED(CDMDataSettings::IDC_VIEW_LOG, OnViewLog)
ON_BN_CLICKED(CDMDataSettings::IDC_VIEW_XML, OnViewXml)
ON_MESSAGE(WM_BUTTON_RCLICK, OnXmlRightClick)
ON_COMMAND(CDMDataSettings::ID_OPEN_XML_IN_EDITOR, OnOpenXmlInEditor)
END_MESSAGE_MAP()

CDMDataSettings::CDMDataSettings(XProject* importProject) : CDMDataSettings(importProject, kDMDataSettingsTemplate) {}

CDMDataSettings::CDMDataSettings(XProject* importProject, const DLGTEMPLATE& dialog)
    : CXWizardPage(dialog), m_pImportProject(importProject) {
  // The wizard shows the page's caption as its title.
  SetTitle(dialog.caption);
}

CDMDataSettings::~CDMDataSettings() {
  if (m_pAction) m_pAction->SetTypeChangeCheck(nullptr);
  RemoveRunResults();
}

BOOL CDMDataSettings::OnInitDialog() {
  CXWizardPage::OnInitDialog();
  m_pAction = dynamic_cast<CDataSettingsWA*>(GetAction());
  if (m_pAction)
    m_pAction->SetTypeChangeCheck([this](XChFieldDef* field, int type, bool quiet) {
      return CSelectFormatDlg(m_pImportProject, field, type, quiet, this).DoModal() == IDOK;
    });
  m_header = std::make_unique<CRichEditCtrl>();
  m_header->SubclassDlgItem(IDC_HEADER, this);
  m_header->StreamIn(SF_TEXT | SF_UNICODE, LoadText(IDS_DATA_SETTINGS_HEADER));
  m_header->SetBackgroundColor(FALSE, GetSysColor(COLOR_BTNFACE));
  GetDlgItem(IDC_SPECIAL)->ShowWindow(SW_HIDE);
  GetDlgItem(IDC_WARNING)->ShowWindow(SW_HIDE);
  if (CWnd* reference = GetDlgItem(IDC_REFERENCE)) reference->ShowWindow(SW_HIDE);
  TakeRunResults();
  CWizardManager* manager = getWizardPropSheet() ? getWizardPropSheet()->getWizardManager() : nullptr;
  m_grid = std::make_unique<CCPHolderCustomDrawListCtrl>(nullptr, manager);
  m_grid->SubclassDlgItem(IDC_GRID, this);
  m_sourceFields = std::make_unique<CUnicodeComboBox>(GetDlgItem(IDC_SOURCE_FIELD)->GetSafeHwnd());
  m_types = std::make_unique<CComboBox>(GetDlgItem(IDC_TYPE)->GetSafeHwnd());
  m_categories = std::make_unique<CComboBox>(GetDlgItem(IDC_CATEGORY)->GetSafeHwnd());
  for (const auto& type : kTypes)
    m_types->SetItemData(m_types->AddString(XGetFieldSchemaName(EFieldSchema(type.schema), type.shortName)), DWORD_PTR(type.schema));
  return TRUE;
}

BOOL CDMDataSettings::OnSetActive() {
  const BOOL active = CXWizardPage::OnSetActive();
  if (!m_pAction) return active;
  if (!m_grid->GetDecorModel()) m_grid->SetDecorModel(new CListDecorModel(false, false, COLORREF(-1)), true);
  if (m_pAction->IsSetupPending() || m_sourceFields->GetCount() <= 0) FillSourceFields();
  RefreshList();
  OnExclude();
  return active;
}

void CDMDataSettings::FillSourceFields() {
  m_sourceFields->ResetContent();
  for (const XPtr<XChFieldDef>& field : ProjectFields(m_pImportProject)) {
    CString name = m_pAction->GetOrigFieldName(field->GetId());
    if (name.IsEmpty()) name = NameOf(field.get());
    m_sourceFields->SetItemData(m_sourceFields->AddString(name), DWORD_PTR(field->GetId()));
  }
  m_sourceFields->SetCurSel(0);
}

void CDMDataSettings::RefreshList() {
  m_grid->DeleteAllItems();
  while (m_grid->GetColumnCount() > 0) m_grid->DeleteColumn(0);
  m_columns.clear();
  {
    CCodePageReciver receiver(*m_grid, &m_columns);
    CListFiller(&receiver, m_pImportProject, kPreviewRows).Fill(nullptr, 0, false);
    ShowSelectedField();
  }
}

void CDMDataSettings::UpdateColumnText(LONG fieldId) {
  const int column = GridColumnOf(fieldId);
  if (column < 0) return;
  CReciever receiver(*m_grid, column);
  CListFiller(&receiver, m_pImportProject, kPreviewRows).Fill(&fieldId, 1, false);
}

int CDMDataSettings::GridColumnOf(LONG fieldId) const {
  const auto found = m_columns.find(fieldId);
  return found == m_columns.end() ? -1 : found->second;
}

LONG CDMDataSettings::SelectedField() const {
  const int selected = m_sourceFields ? m_sourceFields->GetCurSel() : CB_ERR;
  return selected == CB_ERR ? -1 : LONG(m_sourceFields->GetItemData(selected));
}

XPtr<XChFieldDef> CDMDataSettings::FieldOfId(LONG fieldId) const {
  return fieldId < 0 ? nullptr : FieldOf(m_pImportProject, fieldId);
}

void CDMDataSettings::EnableFieldControls(bool enable) {
  GetDlgItem(IDC_NAME)->EnableWindow(enable);
  m_types->EnableWindow(enable);
  m_categories->EnableWindow(enable && m_categories->GetCount() > 0);
  GetDlgItem(IDC_HYPERLINKED)->EnableWindow(enable);
}

int CDMDataSettings::GetToolTip(CString& text, UINT controlId) const {
  if (controlId != IDC_MERGE) return CXWizardPage::GetToolTip(text, controlId);
  text = LoadText(IDS_MERGE_TIP);
  return 1;
}

void CDMDataSettings::OnSourceField() { ShowSelectedField(); }

void CDMDataSettings::ShowSelectedField() {
  CWnd* special = GetDlgItem(IDC_SPECIAL);
  CButton exclude(GetDlgItem(IDC_EXCLUDE)->GetSafeHwnd()), link(GetDlgItem(IDC_HYPERLINKED)->GetSafeHwnd());
  const LONG fieldId = SelectedField();
  const XPtr<XChFieldDef> field = FieldOfId(fieldId);
  if (!field) {
    special->SetWindowText(CString());
    exclude.SetCheck(BST_UNCHECKED);
    link.SetCheck(BST_UNCHECKED);
    m_types->SetCurSel(-1);
    m_categories->SetCurSel(-1);
    EnableFieldControls(false);
    exclude.EnableWindow(FALSE);
  } else {
    const bool excluded = m_pAction->IsNotImported(fieldId);
    exclude.SetCheck(excluded ? BST_CHECKED : BST_UNCHECKED);
    link.SetCheck(m_pAction->IsHyperlinked(fieldId) ? BST_CHECKED : BST_UNCHECKED);
    SelectTypeOf(int32_t(field->GetSchema()));
    EnableFieldControls(!excluded);
    exclude.EnableWindow(TRUE);
    GetDlgItem(IDC_NAME)->SetWindowText(NameOf(field.get()));
    const int kind = m_pAction->GetSpecialColumn(fieldId);
    const bool known = kind >= 0 && kind < int(std::size(kSpecialNames));
    special->SetWindowText(known ? LoadText(kSpecialNames[kind]) : CString());
    special->ShowWindow(known ? SW_SHOW : SW_HIDE);
    m_grid->EnsureColumnVisible(GridColumnOf(fieldId));
  }
  DecorateColumns();
  ApplyHyperlinkRule();
}

void CDMDataSettings::SelectTypeOf(int32_t schema) {
  int kind = BaseKind(schema);
  if (kind == 2) kind = 1;
  if (kind == 3) kind = 4;
  for (int i = 0; i < m_types->GetCount(); ++i) {
    if (BaseKind(int32_t(m_types->GetItemData(i))) != kind) continue;
    m_types->SetCurSel(i);
    ApplyHyperlinkRule();
    FillCategories(schema);
    return;
  }
}

void CDMDataSettings::FillCategories(int32_t schema) {
  m_categories->ResetContent();
  const int kind = BaseKind(schema);
  const int32_t* first = nullptr;
  if (kind == 1 || kind == 2) first = kTextCategories;
  if (kind == 3 || kind == 4) first = kNumberCategories;
  for (const int32_t* category = first; category && *category != kNoCategoryEnd; ++category) {
    const int index = m_categories->AddString(XGetFieldSchemaName(EFieldSchema(*category), false));
    m_categories->SetItemData(index, DWORD_PTR(*category));
    if (*category == schema) m_categories->SetCurSel(index);
  }
  m_categories->EnableWindow(m_categories->GetCount() > 0 && GetDlgItem(IDC_NAME)->IsWindowEnabled());
}

void CDMDataSettings::ApplyHyperlinkRule() {
  const LONG fieldId = SelectedField();
  const int type = m_types->GetCurSel();
  if (fieldId < 0 || type == CB_ERR) return;
  CButton link(GetDlgItem(IDC_HYPERLINKED)->GetSafeHwnd());
  const int kind = BaseKind(int32_t(m_types->GetItemData(type)));
  if (kind == 3 || kind == 4 || kind == 6) {
    if (link.GetCheck()) m_pAction->SetHyperlinked(fieldId, false);
    link.SetCheck(BST_UNCHECKED);
    link.EnableWindow(FALSE);
  } else {
    link.EnableWindow(!m_pAction->IsNotImported(fieldId));
  }
}

void CDMDataSettings::DecorateColumns() {
  CListDecorModel* model = m_grid->GetDecorModel();
  if (!model) return;
  const CListDecorSet excluded{GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_GRAYTEXT), nullptr};
  for (const auto& [fieldId, column] : m_columns) {
    if (m_pAction->IsNotImported(fieldId)) model->SetColTextDecor(column, excluded);
    else model->DeleteColTextDecor(column);
  }
  m_grid->Invalidate();
}

void CDMDataSettings::EnableForward(bool enable) {
  if (IWizardSheet* sheet = getWizardPropSheet())
    sheet->DisableNextStep(enable, m_pAction->IsLastStep() ? kStepFinish : kStepNext | kStepLast | kStepFinish);
}

void CDMDataSettings::OnGridColumnClick(NMHDR* header, LRESULT* result) {
  *result = 0;
  const int clicked = reinterpret_cast<NMLISTVIEW*>(header)->iSubItem;
  for (const auto& [fieldId, column] : m_columns) {
    if (column != clicked) continue;
    m_sourceFields->SetFocus();
    for (int i = 0; i < m_sourceFields->GetCount(); ++i)
      if (LONG(m_sourceFields->GetItemData(i)) == fieldId) m_sourceFields->SetCurSel(i);
    ShowSelectedField();
    return;
  }
}

void CDMDataSettings::OnExclude() {
  const LONG fieldId = SelectedField();
  const bool checked = CButton(GetDlgItem(IDC_EXCLUDE)->GetSafeHwnd()).GetCheck() != 0;
  if (fieldId >= 0 && checked != m_pAction->IsNotImported(fieldId)) {
    m_pAction->SetExcluded(fieldId, checked);
    DecorateColumns();
    EnableFieldControls(!checked);
    ApplyHyperlinkRule();
  }
  bool anyIncluded = false;
  for (const XPtr<XChFieldDef>& field : ProjectFields(m_pImportProject))
    anyIncluded = anyIncluded || !m_pAction->IsNotImported(field->GetId());
  EnableForward(anyIncluded);
}

void CDMDataSettings::OnIncludeAll() {
  EnableFieldControls(true);
  CButton(GetDlgItem(IDC_EXCLUDE)->GetSafeHwnd()).SetCheck(BST_UNCHECKED);
  for (int i = 0; i < m_sourceFields->GetCount(); ++i) m_pAction->SetExcluded(LONG(m_sourceFields->GetItemData(i)), false);
  DecorateColumns();
  ApplyHyperlinkRule();
  EnableForward(true);
}

void CDMDataSettings::OnNameKillFocus() {
  const LONG fieldId = SelectedField();
  const XPtr<XChFieldDef> field = FieldOfId(fieldId);
  if (!field) return;
  CWnd* edit = GetDlgItem(IDC_NAME);
  const CString oldName = NameOf(field.get()), newName = edit->GetWindowText();
  if (newName.IsEmpty()) edit->SetWindowText(oldName);
  if (ValidateFieldName(newName, oldName, fieldId)) m_pAction->RenameField(fieldId, newName);
}

bool CDMDataSettings::ValidateFieldName(const CString& newName, const CString& oldName, LONG fieldId) {
  if (newName.IsEmpty() || newName == oldName) return false;
  for (const XPtr<XChFieldDef>& field : ProjectFields(m_pImportProject))
    if (NameOf(field.get()) == newName) return false;
  const int column = GridColumnOf(fieldId);
  if (column >= 0) m_grid->SetColumnHeading(column, newName);
  return true;
}

void CDMDataSettings::OnType() {
  const LONG fieldId = SelectedField();
  const XPtr<XChFieldDef> field = FieldOfId(fieldId);
  const int type = m_types->GetCurSel();
  if (!field || type == CB_ERR) return;
  const int32_t chosen = int32_t(m_types->GetItemData(type)), current = int32_t(field->GetSchema());
  if (BaseKind(chosen) == BaseKind(current)) return;
  FillCategories(chosen);
  if (m_pAction->ChangeFieldType(fieldId, chosen, false)) {
    UpdateColumnText(fieldId);
    FillCategories(int32_t(field->GetSchema()));
  } else {
    SelectTypeOf(int32_t(field->GetSchema()));
  }
  ApplyHyperlinkRule();
}

void CDMDataSettings::OnCategory() {
  const LONG fieldId = SelectedField();
  const int category = m_categories->GetCurSel();
  if (fieldId < 0 || category == CB_ERR) return;
  if (m_pAction->ChangeFieldType(fieldId, int32_t(m_categories->GetItemData(category)), false)) UpdateColumnText(fieldId);
}

void CDMDataSettings::OnHyperlinked() {
  const LONG fieldId = SelectedField();
  if (fieldId >= 0) m_pAction->SetHyperlinked(fieldId, CButton(GetDlgItem(IDC_HYPERLINKED)->GetSafeHwnd()).GetCheck() != 0);
}

void CDMDataSettings::OnMerge() {
  CDMMergeData dialog(m_pImportProject, m_pAction);
  if (dialog.DoModal() != IDOK) dialog.UndoDialogMerges();
  if (dialog.GetChangedState() == CDMMergeData::kUnchanged) return;
  CWaitCursor wait;
  FillSourceFields();
  RefreshList();
  OnExclude();
}
