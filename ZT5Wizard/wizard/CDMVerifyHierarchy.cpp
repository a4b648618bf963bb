#include "wizard/CDMVerifyHierarchy.h"

#include <iterator>
#include <vector>

#include "ZT5Wizard/CCPHolderCustomDrawListCtrl.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZT5Wizard/ImportWizardEntry.h"
#include "ZTViewCtrl/UnicodeBoxes.h"
#include "import/fields/FieldAccess.h"
#include "import/fields/ProjectFields.h"
#include "import/hierarchy/ChartWalk.h"
#include "import/hierarchy/HierarchyCheck.h"
#include "import/hierarchy/RecordValues.h"
#include "ZT5Wizard/RefreshKeyField.h"
#include "import/steps/CVerifyHierarchyWA.h"
#include "platform/ResModule.h"
#include "platform/SysColors.h"
#include "platform/gdi/ResourceImages.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RichEditCtrl.h"
#include "platform/ui/WindowStyles.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XIterator.h"
#include "vlx/XVariant.h"
#include "wizard/CCPHolderCustomTreeCtrl.h"
#include "wizard/CCodePageReciver.h"
#include "wizard/COrphansDlg.h"
#include "wizard/CTopOfChartDlg.h"
#include "wizard/CXImportWizard.h"
#include "wizard/CShowFieldsDlg.h"
#include "wizard/CCombineDialog.h"
#include "wizard/CDMFilterData.h"
#include "wizard/CHierMapperDlg.h"
#include "sheets/SheetPlacement.h"

namespace {

using Page = CDMVerifyHierarchy;
constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP, kList = CBS_DROPDOWNLIST | WS_TABSTOP;
constexpr UINT kGoOnQuestion = 4883;

constexpr DLGITEMTEMPLATE kDMVerifyHierarchyItems[] = {
    {EDlgItemKind::Edit, Page::IDC_HEADER, u"", 7, 7, 330, 12, ES_MULTILINE | ES_READONLY},
    {EDlgItemKind::Button, 4508, u"", 7, 22, 170, 170, BS_GROUPBOX},
    {EDlgItemKind::Text, 4129, u"P&osition:", 13, 32, 60, 8, 0},
    // The Position combo leaves the width of "&Advanced..." free, so both combos end together.
    {EDlgItemKind::ComboBox, Page::IDC_POSITION, u"", 13, 42, 110, 100, kList},
    {EDlgItemKind::Button, Page::IDC_REPORTS_TO_CHECK, u"&Reports To:", 13, 60, 70, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::ComboBox, Page::IDC_REPORTS_TO, u"", 13, 72, 110, 100, kList},
    {EDlgItemKind::Button, Page::IDC_ADVANCED, u"&Advanced...", 127, 71, 45, 14, kPush},
    {EDlgItemKind::ListView, Page::IDC_PREVIEW, u"", 13, 96, 159, 90, LVS_REPORT | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::TreeView, Page::IDC_TREE, u"", 182, 25, 155, 167, WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Text, 4688, u"Unique &Field:", 7, 196, 60, 8, 0},
    {EDlgItemKind::ComboBox, Page::IDC_UNIQUE_FIELD, u"", 7, 205, 90, 100, CBS_DROPDOWN | WS_TABSTOP},
    {EDlgItemKind::Button, Page::IDC_SHOW_FIELDS, u"Sho&w Fields...", 140, 205, 62, 14, kPush},
    {EDlgItemKind::Button, Page::IDC_COMBINE, u"&Combine...", 206, 196, 62, 14, kPush},
    {EDlgItemKind::Button, Page::IDC_TOP_OF_CHART, u"&Top of Chart...", 206, 212, 62, 14, kPush},
    {EDlgItemKind::Button, Page::IDC_GROUP, u"&Group\u2026", 275, 196, 62, 14, kPush},
    {EDlgItemKind::Button, Page::IDC_FILTER, u"Filter &Data...", 275, 212, 62, 14, kPush},
};
constexpr DLGTEMPLATE kDMVerifyHierarchyTemplate{Page::IDD, u"Import Wizard - Verify Hierarchy", WS_CHILD | DS_CONTROL, 344, 230,
                                u"MS Shell Dlg", 8, kDMVerifyHierarchyItems, std::size(kDMVerifyHierarchyItems)};

constexpr UINT IDS_FILTER_DATA = 4301;
constexpr UINT IDS_CHART = 4032, IDS_LOSE_HIERARCHY = 4063, IDS_VERIFY_HEADER = 4081, IDS_REMOVES_FILTERING = 4352,
               IDS_CLEAR_SECONDARY = 4620;
constexpr int kPositionPid = 1016, kReportsToPid = 1017;
constexpr LONG kFixOrphansEntry = 1221;
constexpr int kSecondaryHierarchy = 1;
constexpr int kPictureKind = 5;
constexpr UINT IDI_CHART = 4260;

CString LoadText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

bool AskYes(UINT id) { return AfxMessageBox(LoadText(id), MB_YESNO | MB_ICONQUESTION) == IDYES; }

LONG SelectedId(const CComboBox& combo) {
  const int selected = combo.GetCurSel();
  return selected == CB_ERR ? -1 : LONG(combo.GetItemData(selected));
}

XPtr<XChart> FirstChart(XProject* project) {
  const XPtr<XChScenario> scenario = hierarchy::FirstScenario(project);
  return scenario ? hierarchy::FirstChart(scenario.get()) : nullptr;
}

// The chart's top-level boxes, the unassigned among them too.
std::vector<XPtr<XChPosition>> TopPositions(XProject* project) {
  const XPtr<XChart> chart = FirstChart(project);
  XChPosition* root = chart ? hierarchy::RootOf(chart.get()) : nullptr;
  std::vector<XPtr<XChPosition>> tops;
  if (!root) return tops;
  for (XPtr<XChPosition>& top : hierarchy::Children(root))
    if (hierarchy::IsRealBox(top.get())) tops.push_back(std::move(top));
  return tops;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDMVerifyHierarchy, CXWizardPage)
ON_CBN_SELCHANGE(CDMVerifyHierarchy::IDC_POSITION, OnPosition)
ON_CBN_SELCHANGE(CDMVerifyHierarchy::IDC_REPORTS_TO, OnReportsTo)
ON_BN_CLICKED(CDMVerifyHierarchy::IDC_REPORTS_TO_CHECK, OnReportsToCheck)
ON_CBN_SELCHANGE(CDMVerifyHierarchy::IDC_UNIQUE_FIELD, OnUniqueField)
ON_BN_CLICKED(CDMVerifyHierarchy::IDC_TOP_OF_CHART, OnTopOfChart)
ON_BN_CLICKED(CDMVerifyHierarchy::IDC_SHOW_FIELDS, OnShowFields)
ON_BN_CLICKED(CDMVerifyHierarchy::IDC_COMBINE, OnCombine)
ON_BN_CLICKED(CDMVerifyHierarchy::IDC_GROUP, OnGroup)
ON_BN_CLICKED(CDMVerifyHierarchy::IDC_ADVANCED, OnAdvanced)
ON_BN_CLICKED(CDMVerifyHierarchy::IDC_FILTER, OnFilterData)
ON_NOTIFY(TVN_ITEMEXPANDING, CDMVerifyHierarchy::IDC_TREE, OnTreeItemExpanding)
END_MESSAGE_MAP()

CDMVerifyHierarchy::CDMVerifyHierarchy(XProject* project) : CXWizardPage(kDMVerifyHierarchyTemplate), m_pProject(project) {
  // The wizard shows the page's caption as its title.
  SetTitle(kDMVerifyHierarchyTemplate.caption);
  m_images.Create(16, 16, ILC_COLOR8 | ILC_MASK, 0, 2);
  const std::unique_ptr<CIcon> chart(LoadImage(getZT5WizardResHinstance(), MAKEINTRESOURCE(IDI_CHART), IMAGE_ICON, 16, 16, 0));
  m_images.Add(chart.get());
}

CDMVerifyHierarchy::~CDMVerifyHierarchy() = default;

CImportManager* CDMVerifyHierarchy::Manager() const {
  return getWizardPropSheet() ? dynamic_cast<CImportManager*>(getWizardPropSheet()->getWizardManager()) : nullptr;
}

BOOL CDMVerifyHierarchy::OnInitDialog() {
  CXWizardPage::OnInitDialog();
  m_pAction = dynamic_cast<CVerifyHierarchyWA*>(GetAction());
  CWizardManager* manager = getWizardPropSheet() ? getWizardPropSheet()->getWizardManager() : nullptr;
  m_preview = std::make_unique<CCPHolderCustomDrawListCtrl>(nullptr, manager);
  m_preview->SubclassDlgItem(IDC_PREVIEW, this);
  m_tree = std::make_unique<CCPHolderCustomTreeCtrl>(manager, -1);
  m_tree->SubclassDlgItem(IDC_TREE, this);
  m_tree->SetImageList(&m_images, TVSIL_NORMAL);
  m_position = std::make_unique<CUnicodeComboBox>(GetDlgItem(IDC_POSITION)->GetSafeHwnd());
  m_reportsTo = std::make_unique<CUnicodeComboBox>(GetDlgItem(IDC_REPORTS_TO)->GetSafeHwnd());
  m_uniqueField = std::make_unique<CComboBox>(GetDlgItem(IDC_UNIQUE_FIELD)->GetSafeHwnd());
  m_header = std::make_unique<CRichEditCtrl>();
  m_header->SubclassDlgItem(IDC_HEADER, this);
  m_header->StreamIn(SF_TEXT | SF_UNICODE, LoadText(IDS_VERIFY_HEADER));
  m_header->SetBackgroundColor(FALSE, GetSysColor(COLOR_BTNFACE));
  WidenNewImportSheet();
  return TRUE;
}

void CDMVerifyHierarchy::WidenNewImportSheet() {
  auto* sheet = dynamic_cast<CXImportWizard*>(GetParent());
  if (!sheet || SheetPlacement::Load(sheet->GetName())) return;
  CRect place;
  sheet->GetWindowRect(&place);
  ++place.right;
  sheet->MoveWindow(place);
}

void CDMVerifyHierarchy::OnTreeItemExpanding(NMHDR* header, LRESULT* result) {
  *result = reinterpret_cast<NMTREEVIEW*>(header)->action != TVE_EXPAND;
}

BOOL CDMVerifyHierarchy::OnSetActive() {
  const BOOL active = CXWizardPage::OnSetActive();
  if (!active || !getWizardPropSheet()) return active;
  if (!m_preview->GetDecorModel()) m_preview->SetDecorModel(new CListDecorModel(false, false, COLORREF(-1)), true);
  const int columns = FillFieldCombos();
  m_refresh = kGridAndTree;
  EnumerateRecords();
  for (int column = 0; column < columns; ++column) m_preview->SetColumnWidth(column, LVSCW_AUTOSIZE_USEHEADER);
  // The step's load has chosen its unique field by now.
  FillUniqueFieldCombo();
  EnableFilterButton();
  return active;
}

void CDMVerifyHierarchy::FillFieldCombo(CUnicodeComboBox& combo, LONG selectedId, bool withColumns) {
  combo.ResetContent();
  const CListDecorSet excluded{GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_GRAYTEXT), nullptr};
  int column = 0;
  for (const XPtr<XChFieldDef>& field : ProjectFields(m_pProject)) {
    const int index = combo.AddString(NameOf(field.get()));
    combo.SetItemData(index, DWORD_PTR(field->GetId()));
    if (field->GetId() == selectedId) combo.SetCurSel(index);
    if (!withColumns) continue;
    m_preview->InsertColumn(column, NameOf(field.get()), LVCFMT_LEFT);
    if (m_pAction->GetFieldCache().IsKindOpen(field->GetId())) m_preview->GetDecorModel()->SetColTextDecor(column, excluded);
    else m_preview->GetDecorModel()->DeleteColTextDecor(column);
    ++column;
  }
}

int CDMVerifyHierarchy::FillFieldCombos() {
  if (!m_pAction || !m_preview->GetDecorModel()) return -1;
  m_preview->DeleteAllItems();
  while (m_preview->GetColumnCount() > 0) m_preview->DeleteColumn(0);
  m_tree->DeleteAllItems();
  CImportManager* manager = Manager();
  FillFieldCombo(*m_position, manager->GetParamLong(kPositionPid, -1), true);
  FillFieldCombo(*m_reportsTo, manager->GetParamLong(kReportsToPid, -1), false);
  CButton check(GetDlgItem(IDC_REPORTS_TO_CHECK)->GetSafeHwnd());
  if (m_reportsTo->GetCurSel() == CB_ERR) {
    check.SetCheck(BST_UNCHECKED);
    m_pAction->SetEmptyHierarchy(true, true);
    m_reportsTo->EnableWindow(FALSE);
  } else {
    check.SetCheck(BST_CHECKED);
    m_reportsTo->EnableWindow(TRUE);
  }
  UpdateNextButton();
  return m_preview->GetColumnCount();
}

void CDMVerifyHierarchy::FillPreview() {
  m_preview->DeleteAllItems();
  while (m_preview->GetColumnCount() > 0) m_preview->DeleteColumn(0);
  CCodePageReciver receiver(*m_preview);
  CListFiller(&receiver, m_pProject, kPreviewRows).Fill(nullptr, 0, false);
}

void CDMVerifyHierarchy::EnumerateRecords() {
  m_treeEmpty = false;
  if (m_refresh == kGridAndTree) FillPreview();
  m_tree->DeleteAllItems();
  const std::vector<XPtr<XChFieldDef>> fields = ProjectFields(m_pProject);
  const LONG defaultField = fields.empty() ? -1 : fields.front()->GetId();
  if (!FirstChart(m_pProject)) return;
  const std::vector<XPtr<XChPosition>> tops = TopPositions(m_pProject);
  if (tops.empty()) {
    m_treeEmpty = true;
    return;
  }
  m_tree->SetFieldId(defaultField);
  const HTREEITEM root = m_tree->InsertItemCP(LoadText(IDS_CHART), 0, 0, -1);
  for (const XPtr<XChPosition>& top : tops)
    if (hierarchy::HasTopMark(top.get())) AddBranch(top.get(), root, defaultField);
  m_tree->Expand(root, TVE_EXPAND);
}

void CDMVerifyHierarchy::AddBranch(XChPosition* position, HTREEITEM parent, LONG defaultField) {
  CString text;
  LONG key = -1;
  const XPtr<XChFieldDef> field = FieldOf(m_pProject, defaultField);
  for (const XPtr<XChRecord>& record : hierarchy::RecordsOf(position)) {
    CString recordText;
    if (!m_pAction->GetCombineFields().GetFields().empty()) {
      m_pAction->GetCombineFields().BuildRecordText(record.get(), recordText);
    } else if (XPtr<XChOffice> office; field && record->GetOffice(&office) && office) {
      recordText = OfficeFieldText(office.get(), field.get());
    }
    if (!text.IsEmpty()) text += u";";
    text += recordText;
    key = record->GetId();
  }
  const HTREEITEM item = m_tree->InsertItemCP(text, 1, 1, key, parent);
  for (const XPtr<XChPosition>& child : hierarchy::Children(position))
    if (hierarchy::IsRealBox(child.get())) AddBranch(child.get(), item, defaultField);
  m_tree->Expand(item, TVE_EXPAND);
}

void CDMVerifyHierarchy::UpdateNextButton() {
  IWizardSheet* sheet = getWizardPropSheet();
  if (!sheet || !m_pAction) return;
  const bool reportsToSet = CButton(GetDlgItem(IDC_REPORTS_TO_CHECK)->GetSafeHwnd()).GetCheck() == BST_CHECKED;
  const bool complete = m_position->GetCurSel() != CB_ERR && !m_treeEmpty && (!reportsToSet || m_reportsTo->GetCurSel() != CB_ERR);
  sheet->DisableNextStep(complete, Manager()->IsLastAction(m_pAction) ? kStepFinish : kStepNext | kStepLast | kStepFinish);
}

void CDMVerifyHierarchy::EnableFilterButton() {
  GetDlgItem(IDC_FILTER)->EnableWindow(m_tree->GetCount() > 0);
}

void CDMVerifyHierarchy::SelectFieldItem(CUnicodeComboBox& combo, LONG fieldId) {
  for (int i = 0; i < combo.GetCount(); ++i)
    if (LONG(combo.GetItemData(i)) == fieldId) combo.SetCurSel(i);
}

bool CDMVerifyHierarchy::ConfirmResetFilter() {
  if (!m_pAction->HasChanges()) return true;
  if (!AskYes(IDS_REMOVES_FILTERING)) return false;
  m_pAction->ResetFilter(true);
  return true;
}

// The tree's texts follow the fields chosen; the choice is kept with the import's set-up.
void CDMVerifyHierarchy::OnShowFields() {
  if (CShowFieldsDlg(m_pProject, &m_pAction->GetCombineFields(), this, 0).DoModal() != IDOK) return;
  m_pAction->Save();
  m_refresh = kTreeOnly;
  EnumerateRecords();
}

void CDMVerifyHierarchy::OnPosition() { ChangeField(*m_position, true); }

void CDMVerifyHierarchy::OnReportsTo() { ChangeField(*m_reportsTo, false); }

void CDMVerifyHierarchy::ChangeField(CUnicodeComboBox& combo, bool position) {
  CImportManager* manager = Manager();
  const LONG chosen = SelectedId(combo), stored = manager->GetParamLong(position ? kPositionPid : kReportsToPid, -1);
  const XPtr<XChFieldDef> field = chosen < 0 ? nullptr : FieldOf(m_pProject, chosen);
  if (field) {
    CAdvancedOptionsInfo& advanced = manager->getAdvancedOptionsInfo();
    // m_first and m_second are the secondary Position and Reports To fields.
    if (advanced.m_kind == kSecondaryHierarchy && (chosen == advanced.m_first || chosen == advanced.m_second)) {
      if (!AskYes(IDS_CLEAR_SECONDARY)) return SelectFieldItem(combo, stored);
      advanced.m_kind = 0;
      advanced.m_first = advanced.m_second = -1;
    }
    const auto setField = [&](bool rebuild) {
      if (position) m_pAction->SetPositionField(field.get(), rebuild);
      else m_pAction->SetReportsToField(field.get(), rebuild);
    };
    if (!m_pAction->HasChanges()) {
      setField(true);
    } else if (AskYes(IDS_REMOVES_FILTERING)) {
      setField(false);
      m_pAction->ResetFilter(true);
    } else {
      SelectFieldItem(combo, stored);
      UpdateNextButton();
      return EnableFilterButton();
    }
    m_refresh = kTreeOnly;
    EnumerateRecords();
  }
  UpdateNextButton();
  EnableFilterButton();
}

void CDMVerifyHierarchy::OnReportsToCheck() {
  CButton check(GetDlgItem(IDC_REPORTS_TO_CHECK)->GetSafeHwnd());
  const bool set = check.GetCheck() == BST_CHECKED, chosen = m_reportsTo->GetCurSel() != CB_ERR;
  if (!set && chosen && !AskYes(IDS_LOSE_HIERARCHY)) {
    check.SetCheck(BST_CHECKED);
    return UpdateNextButton();
  }
  m_reportsTo->EnableWindow(set);
  m_pAction->SetEmptyHierarchy(!set, chosen || !set);
  if (chosen) EnumerateRecords();
  UpdateNextButton();
}

void CDMVerifyHierarchy::OnUniqueField() {
  const LONG chosen = SelectedId(*m_uniqueField);
  if (m_pAction && chosen >= 0) m_pAction->SetUniqueFieldId(chosen);
}

void CDMVerifyHierarchy::OnTopOfChart() {
  CImportManager* manager = Manager();
  CString oldName;
  const int oldChoice = manager->GetTopOfChartMethod(&oldName);
  CTopOfChartDlg dialog(oldChoice, oldName);
  if (dialog.DoModal() != IDOK || !ConfirmResetFilter()) return;
  const int choice = dialog.GetChoice();
  const bool apply = choice != oldChoice || choice == kTopPositionValue || (choice == kTopReportsToValue && dialog.GetName() != oldName);
  if (!apply) return;
  m_pAction->SetTopOfChart(ETopOfChart(choice), dialog.GetName());
  m_refresh = kTreeOnly;
  EnumerateRecords();
  UpdateNextButton();
  EnableFilterButton();
}

void CDMVerifyHierarchy::FillUniqueFieldCombo() {
  if (!m_uniqueField || !m_pAction) return;
  m_uniqueField->ResetContent();
  LONG candidate = GetRefreshFieldId(m_pProject);
  if (candidate == -1 || !FieldOf(m_pProject, candidate)) candidate = GetMostUniqueField(m_pProject);
  int selected = CB_ERR;
  for (const XPtr<XChFieldDef>& field : ProjectFields(m_pProject)) {
    const LONG id = field->GetId();
    if (m_pAction->GetFieldCache().IsKindOpen(id) || (int32_t(field->GetSchema()) & 0xFF) == kPictureKind ||
        !IsFieldRefreshable(field.get()))
      continue;
    const int index = m_uniqueField->AddString(NameOf(field.get()));
    m_uniqueField->SetItemData(index, DWORD_PTR(id));
    if (id == candidate && selected == CB_ERR) selected = index;
  }
  m_uniqueField->SetCurSel(selected == CB_ERR ? 0 : selected);
}

bool CDMVerifyHierarchy::HasUnassignedPositions() const {
  for (const XPtr<XChPosition>& top : TopPositions(m_pProject))
    if (!hierarchy::HasTopMark(top.get())) return true;
  return false;
}

bool CDMVerifyHierarchy::IsValid() {
  if (!ConfirmFindings()) return false;
  return !HasUnassignedPositions() || ResolveUnassignedPositions(nullptr);
}

// What a run without pages would refuse or tell is shown before the page is left: findings that
// make the hierarchy wrong ask whether to go on anyway (No keeps the page), the others are told.
bool CDMVerifyHierarchy::ConfirmFindings() {
  CImportManager* manager = Manager();
  if (!manager) return true;
  const CHierarchyFindings findings = CheckHierarchy(*manager);
  const std::vector<CString> fatal = findings.FatalTexts(), warnings = findings.WarningTexts();
  if (fatal.empty() && warnings.empty()) return true;
  CString text;
  for (const std::vector<CString>* lines : {&fatal, &warnings})
    for (const CString& line : *lines) text += line + u"\n";
  if (fatal.empty()) {
    AfxMessageBox(text.GetString(), MB_OK | MB_ICONWARNING);
    return true;
  }
  CString question;
  AfxLoadString(kGoOnQuestion, question);
  text += u"\n" + question;
  return AfxMessageBox(text.GetString(), MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES;
}

bool CDMVerifyHierarchy::ResolveUnassignedPositions(bool* mapperUsed) {
  if (mapperUsed) *mapperUsed = false;
  COrphansDlg dialog(this);
  switch (dialog.DoModal()) {
    case COrphansDlg::kFixAfterImport:
      if (XProject* project = Manager() ? Manager()->GetXProject() : nullptr) {
        XVariant fix;
        fix.SetTag4(1);
        project->SetParameterValue(kFixOrphansEntry, -1, fix);
      }
      return true;
    case COrphansDlg::kStay:
      return false;
    case COrphansDlg::kUseMapper: {
      if (!m_pAction) m_pAction = dynamic_cast<CVerifyHierarchyWA*>(GetAction());
      const bool mapped = CHierMapperDlg(m_pAction, m_pProject, this).DoModal() == IDOK;
      if (mapped && mapperUsed) *mapperUsed = true;
      if (m_tree && m_tree->GetSafeHwnd()) EnumerateRecords();
      return mapped;
    }
    default:
      return true;
  }
}

void CDMVerifyHierarchy::OnCombine() {
  CImportManager* manager = Manager();
  if (!manager) return;
  CCombineInfo info = CombineSettingsOf(*manager);
  if (RunCombineSheet(manager->GetXProject(), &info, this) == IDOK) TakeCombineSettings(*manager, info);
}

void CDMVerifyHierarchy::OnGroup() {
  CImportManager* manager = Manager();
  if (!manager) return;
  CCombineInfo info = GroupSettingsOf(*manager);
  if (RunGroupSheet(manager->GetXProject(), &info, this) == IDOK) TakeGroupSettings(*manager, info);
}

namespace {

void CopyCombo(const CComboBox& source, CComboBox* target) {
  if (!target) return;
  target->ResetContent();
  for (int i = 0; i < source.GetCount(); ++i) {
    CString text;
    source.GetLBText(i, text);
    target->SetItemData(target->AddString(text.GetString()), source.GetItemData(i));
  }
  target->SetCurSel(source.GetCurSel());
}

}  // namespace

void CDMVerifyHierarchy::CopyPositionCombo(CComboBox* target) { CopyCombo(*m_position, target); }

void CDMVerifyHierarchy::CopyReportsToCombo(CComboBox* target) {
  CopyCombo(*m_reportsTo, target);
  if (target) target->EnableWindow(m_reportsTo->IsWindowEnabled());
}

void CDMVerifyHierarchy::OnAdvanced() {
  CImportManager* manager = Manager();
  if (!manager || !m_pAction) return;
  CAdvancedOptionsInfo& stored = manager->getAdvancedOptionsInfo();
  CDMAdvancedOptions dialog(this, stored, this);
  if (dialog.DoModal() != IDOK || !ConfirmResetFilter()) return;
  const CAdvancedOptionsInfo& chosen = dialog.GetSettings();
  const bool unchanged = stored == chosen;
  stored = chosen;
  stored.m_criterion = chosen.m_criterion ? chosen.m_criterion->Copy() : nullptr;
  const LONG position = chosen.m_reserved[0], reportsTo = chosen.m_reserved[1];
  SelectFieldItem(*m_position, position);
  SelectFieldItem(*m_reportsTo, reportsTo);
  const XPtr<XChFieldDef> positionField = position < 0 ? nullptr : FieldOf(m_pProject, position);
  const XPtr<XChFieldDef> reportsToField = reportsTo < 0 ? nullptr : FieldOf(m_pProject, reportsTo);
  const bool positionChanged = positionField && manager->GetParamLong(kPositionPid, -1) != position;
  const bool reportsToChanged = reportsToField && manager->GetParamLong(kReportsToPid, -1) != reportsTo;
  if (positionChanged) {
    m_pAction->SetPositionField(positionField.get(), !reportsToChanged);
    if (!reportsToChanged) EnumerateRecords();
  }
  if (reportsToChanged) {
    m_pAction->SetReportsToField(reportsToField.get(), true);
    EnumerateRecords();
  }
  if (!positionChanged && !reportsToChanged && !unchanged) {
    CWaitCursor wait;
    m_pAction->Rebuild();
    EnumerateRecords();
  }
  UpdateNextButton();
}

void CDMVerifyHierarchy::OnFilterData() {
  if (!m_pAction) return;
  CAdvancedPropSheet sheet(m_pProject, IDS_FILTER_DATA, m_pAction, this);
  const INT_PTR result = sheet.DoModal();
  if (result != IDOK && result != ID_WIZFINISH) return;
  CWaitCursor wait;
  sheet.GetFilterPage()->ApplyFilter();
  EnumerateRecords();
  UpdateNextButton();
}
