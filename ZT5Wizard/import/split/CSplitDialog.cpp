#include "ZT5Wizard/SplitDialog.h"

#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "ZTChart/view/CZTView.h"
#include "import/split/SplitDialogSupport.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowStyles.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XIFHolder.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

using Split = CSplitDialog;
constexpr DWORD kSplitRadio = BS_AUTORADIOBUTTON | WS_TABSTOP, kSplitCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kSplitPush = BS_PUSHBUTTON | WS_TABSTOP, kSplitGroup = BS_GROUPBOX;
constexpr DWORD kSplitList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kSplitEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

constexpr DLGITEMTEMPLATE kSplitItems[] = {
    {EDlgItemKind::Button, -1, u"Create Sub-charts:", 7, 7, 246, 122, kSplitGroup},
    {EDlgItemKind::Button, Split::IDC_EVERY, u"&Every", 14, 20, 54, 10, kSplitRadio | WS_GROUP},
    {EDlgItemKind::ComboBox, Split::IDC_EVERY_LEVELS, u"", 72, 18, 40, 80, kSplitList},
    {EDlgItemKind::Button, Split::IDC_USING_FIELD, u"&Using Field", 14, 38, 54, 10, kSplitRadio},
    {EDlgItemKind::ComboBox, Split::IDC_SPLIT_FIELD, u"", 72, 36, 120, 80, kSplitList | CBS_SORT},
    {EDlgItemKind::Button, Split::IDC_AT_LEVEL, u"At &Level", 14, 56, 54, 10, kSplitRadio},
    {EDlgItemKind::Edit, Split::IDC_LEVELS, u"", 72, 54, 120, 12, kSplitEdit},
    {EDlgItemKind::Text, Split::IDC_LEVELS_HINT, u"Enter level numbers separated by commas", 72, 68, 170, 8, 0},
    {EDlgItemKind::Button, Split::IDC_CONDITION, u"&Condition", 14, 84, 54, 10, kSplitRadio},
    {EDlgItemKind::Button, Split::IDC_DEFINE_CONDITION, u"Defi&ne Condition", 72, 82, 70, 14, kSplitPush},
    {EDlgItemKind::Edit, Split::IDC_CONDITION_TEXT, u"", 146, 82, 100, 14, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER},
    {EDlgItemKind::Button, Split::IDC_BRANCH, u"&Break only if branch has at least", 14, 108, 130, 10, kSplitCheck | WS_GROUP},
    {EDlgItemKind::Edit, Split::IDC_BRANCH_COUNT, u"", 146, 106, 24, 12, kSplitEdit | ES_NUMBER},
    {EDlgItemKind::Text, Split::IDC_BRANCH_LABEL, u"or more boxes.", 174, 107, 60, 8, 0},
    {EDlgItemKind::Button, -1, u"Name Sub-charts:", 7, 133, 246, 44, kSplitGroup},
    {EDlgItemKind::Button, Split::IDC_NAME_DEFAULT, u"&Default", 14, 145, 54, 10, kSplitRadio | WS_GROUP},
    {EDlgItemKind::Button, Split::IDC_NAME_FROM_FIELD, u"From &Field", 14, 161, 54, 10, kSplitRadio},
    {EDlgItemKind::ComboBox, Split::IDC_NAME_FIELD, u"", 72, 159, 120, 80, kSplitList},
    {EDlgItemKind::Button, -1, u"Apply to:", 7, 181, 246, 28, kSplitGroup},
    {EDlgItemKind::Button, Split::IDC_ENTIRE_CHART, u"En&tire chart", 14, 193, 64, 10, kSplitRadio | WS_GROUP},
    {EDlgItemKind::Button, Split::IDC_ACTIVE_SUBCHART, u"&Active sub-chart", 84, 193, 74, 10, kSplitRadio},
    {EDlgItemKind::Button, Split::IDC_SELECTION, u"&Selection", 164, 193, 60, 10, kSplitRadio},
    {EDlgItemKind::Button, Split::IDC_VIEW_SUBCHARTS, u"&View Sub-charts", 7, 217, 80, 10, kSplitCheck | WS_GROUP},
    {EDlgItemKind::Button, IDOK, u"OK", 149, 214, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 203, 214, 50, 14, kSplitPush},
};
constexpr DLGTEMPLATE kSplitTemplate{Split::IDD, u"Create Sub-charts", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                260, 235, u"MS Shell Dlg", 8, kSplitItems, std::size(kSplitItems)};

constexpr std::initializer_list<int> kRules = {Split::IDC_EVERY, Split::IDC_USING_FIELD, Split::IDC_AT_LEVEL,
                                               Split::IDC_CONDITION};
constexpr std::initializer_list<int> kNames = {Split::IDC_NAME_DEFAULT, Split::IDC_NAME_FROM_FIELD};
constexpr std::initializer_list<int> kScopes = {Split::IDC_ENTIRE_CHART, Split::IDC_ACTIVE_SUBCHART, Split::IDC_SELECTION};
constexpr UINT kInvalidLevels = 4320, kBranchRange = 4415;
constexpr int kMinBranch = 1, kMaxBranch = 99;
constexpr LONG kFormulaKind = 3;
constexpr int kTitleCategory = 6, kNameCategory = 7;

int CheckedOf(const CWnd& dialog, std::initializer_list<int> radios) {
  int index = 0;
  for (int id : radios) {
    if (CButton(dialog.GetDlgItem(id)->GetSafeHwnd()).GetCheck() == BST_CHECKED) return index;
    ++index;
  }
  return -1;
}

void CheckOnly(CWnd& dialog, std::initializer_list<int> radios, int chosen) {
  int index = 0;
  for (int id : radios) CButton(dialog.GetDlgItem(id)->GetSafeHwnd()).SetCheck(index++ == chosen ? BST_CHECKED : BST_UNCHECKED);
}

CString LoadText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

XPtr<XChart> ChartOf(XChSubChart* subChart) {
  XPtr<XChart> chart;
  if (subChart) subChart->GetChart(&chart);
  return chart;
}

XPtr<XChSubChart> MainSubChartOf(XChSubChart* subChart) {
  const XPtr<XChart> chart = ChartOf(subChart);
  XPtr<XChSubChart> main;
  if (chart) chart->GetMainSubChart(&main);
  return main;
}

// Without blanks and ';' at either end.
CString Trimmed(const CString& text) {
  const std::u16string_view all(text.GetString(), size_t(text.GetLength()));
  const size_t first = all.find_first_not_of(u" \t;");
  if (first == std::u16string_view::npos) return CString();
  const size_t last = all.find_last_not_of(u" \t;");
  return CString(all.substr(first, last - first + 1));
}

CString Decimal(LONG value) { return FromUtf8(std::to_string(value)); }

// The entries of the level list are plain decimals.
int32_t NumberOf(const CString& text) {
  int32_t value = 0;
  for (int i = 0; i < text.GetLength() && text[i] >= u'0' && text[i] <= u'9'; ++i) value = value * 10 + (text[i] - u'0');
  return value;
}

}  // namespace

BEGIN_MESSAGE_MAP(CSplitDialog, CHelpDlg)
ON_BN_CLICKED(CSplitDialog::IDC_EVERY, OnRuleOrName)
ON_BN_CLICKED(CSplitDialog::IDC_USING_FIELD, OnRuleOrName)
ON_BN_CLICKED(CSplitDialog::IDC_AT_LEVEL, OnRuleOrName)
ON_BN_CLICKED(CSplitDialog::IDC_CONDITION, OnRuleOrName)
ON_BN_CLICKED(CSplitDialog::IDC_NAME_DEFAULT, OnRuleOrName)
ON_BN_CLICKED(CSplitDialog::IDC_NAME_FROM_FIELD, OnRuleOrName)
ON_BN_CLICKED(CSplitDialog::IDC_SELECTION, OnRuleOrName)
ON_BN_CLICKED(CSplitDialog::IDC_ENTIRE_CHART, OnEntireChart)
ON_BN_CLICKED(CSplitDialog::IDC_ACTIVE_SUBCHART, OnActiveSubchart)
ON_BN_CLICKED(CSplitDialog::IDC_DEFINE_CONDITION, OnDefineCondition)
ON_BN_CLICKED(CSplitDialog::IDC_BRANCH, OnBranch)
ON_CONTROL(EN_KILLFOCUS, CSplitDialog::IDC_LEVELS, OnLevelsLeft)
END_MESSAGE_MAP()

CSplitDialog::CSplitDialog(CSplitInfo* info, CZTView* view)
    : CHelpDlg(kSplitTemplate, nullptr),
      m_pView(view),
      m_branchCount(CSplitInfo::kDefaultBranchCount, kMinBranch, kMaxBranch),
      m_nSplitType(info->m_nSplitType),
      m_nNameType(info->m_nNameType),
      m_nApplyTo(info->m_nApplyTo),
      m_strLevels(info->m_strLevelNumbers),
      m_pCondition(info->m_pLevelCondition),
      m_pInfo(info) {
  if ((m_nApplyTo == CSplitInfo::kSelection && !info->m_bSelectionExists) ||
      (m_nApplyTo == CSplitInfo::kActiveSubChart && !info->m_bActiveSubchartExists))
    m_nApplyTo = CSplitInfo::kEntireChart;
  if (m_nSplitType == CSplitInfo::kNoRule) m_nSplitType = CSplitInfo::kEveryLevels;
  if (m_pView)
    if (XChartApp* app = ChartAppOf(m_pView->GetXProject())) RegisterIn(app, false);
}

CSplitDialog::~CSplitDialog() {
  if (m_pView && GetRegisteredApp()) UnregisterFrom(GetRegisteredApp());
}

XProject* CSplitDialog::GetProject() {
  auto* owner = dynamic_cast<XObject*>(GetSubchart());
  return owner ? owner->GetProject() : nullptr;
}

bool CSplitDialog::Checked(int id) const {
  CWnd* box = GetDlgItem(id);
  return box && CButton(box->GetSafeHwnd()).GetCheck() == BST_CHECKED;
}

void CSplitDialog::Enable(int id, bool on) {
  if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on);
}

CComboBox CSplitDialog::Combo(int id) const { return CComboBox(GetDlgItem(id)->GetSafeHwnd()); }

CString CSplitDialog::LevelText() const { return GetDlgItem(IDC_LEVELS)->GetWindowText(); }

void CSplitDialog::ReadControls() {
  m_nSplitType = CheckedOf(*this, kRules);
  m_nNameType = std::max(CheckedOf(*this, kNames), 0);
  m_nApplyTo = std::max(CheckedOf(*this, kScopes), 0);
  m_strLevels = LevelText();
}

void CSplitDialog::WriteControls() {
  CheckOnly(*this, kRules, m_nSplitType);
  CheckOnly(*this, kNames, m_nNameType);
  CheckOnly(*this, kScopes, m_nApplyTo);
  if (LevelText() != m_strLevels) GetDlgItem(IDC_LEVELS)->SetWindowText(m_strLevels);
}

void CSplitDialog::SelectExact(int listId, const CString& text) {
  CComboBox list = Combo(listId);
  const int found = text.IsEmpty() ? -1 : list.FindStringExact(-1, text.GetString());
  if (found >= 0) list.SetCurSel(found);
}

void CSplitDialog::FillFieldLists() {
  XProject* project = GetProject();
  if (!project) return;
  CComboBox names = Combo(IDC_NAME_FIELD), splits = Combo(IDC_SPLIT_FIELD);
  int title = -1, name = -1;
  XPtr<XIterator> fields;
  project->EnumFieldDefs(&fields);
  XPtr<vlx::XObj> item;
  while (fields && fields->GetNext(&item)) {
    auto* field = dynamic_cast<XChFieldDef*>(item.get());
    auto* named = dynamic_cast<XObject*>(item.get());
    item = nullptr;
    if (!field || !named || field->GetKind() == kFormulaKind || field->GetType() == eftPicture) continue;
    const CString text = named->HasName() ? named->GetName() : CString();
    if (text.IsEmpty()) continue;
    const int at = names.AddString(text.GetString());
    splits.AddString(text.GetString());
    const int category = (field->GetSchema() >> 8) & 0xFF;
    if (category == kTitleCategory) title = at;
    if (category == kNameCategory) name = at;
  }
  names.SetCurSel(title >= 0 ? title : name);
  SelectExact(IDC_NAME_FIELD, m_pInfo->m_strNameTypeField);
}

BOOL CSplitDialog::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  WriteControls();
  FillFieldLists();
  CComboBox splits = Combo(IDC_SPLIT_FIELD), names = Combo(IDC_NAME_FIELD);
  if (splits.GetCount() > 0) {
    splits.SetCurSel(0);
    SelectExact(IDC_SPLIT_FIELD, m_pInfo->m_strFieldToSplit);
  }
  if (names.GetCount() > 0) {
    SelectExact(IDC_NAME_FIELD, m_pInfo->m_strNameTypeField);
    if (names.GetCurSel() < 0) names.SetCurSel(0);
  }
  FillLevels();
  EnDisAllElements();
  CWnd* view = GetDlgItem(IDC_VIEW_SUBCHARTS);
  view->ShowWindow(m_nViewMode ? SW_SHOW : SW_HIDE);
  if (m_nViewMode) {
    CButton(view->GetSafeHwnd()).SetCheck(BST_CHECKED);
    view->EnableWindow(m_nViewMode != 2);
  }
  GetDlgItem(IDC_CONDITION_TEXT)->ShowWindow(SW_HIDE);
  m_branchCount.SubclassDlgItem(IDC_BRANCH_COUNT, this);
  m_branchCount.SetMinMax(kMinBranch, kMaxBranch);
  const CString range = LoadText(kBranchRange);
  m_branchCount.SetOutOfRangeErrorFormat(range.GetString());
  m_branchCount.SetValue(m_pInfo->m_nBranchCount);
  CButton(GetDlgItem(IDC_BRANCH)->GetSafeHwnd()).SetCheck(m_pInfo->m_bBranchCountEnable ? BST_CHECKED : BST_UNCHECKED);
  OnBranch();
  CRect label = ControlRect(*this, IDC_BRANCH_LABEL);
  label.OffsetRect(0, 2);
  GetDlgItem(IDC_BRANCH_LABEL)->MoveWindow(label);
  SetExpressionInfo();
  return TRUE;
}

void CSplitDialog::FillLevels() {
  ReadControls();
  XChSubChart* subChart = GetSubchart();
  const XPtr<XChSubChart> main = MainSubChartOf(subChart);
  XChSubChart* measured = m_nApplyTo == CSplitInfo::kEntireChart ? main.get() : subChart;
  if (measured && GetProject()) {
    CComboBox levels = Combo(IDC_EVERY_LEVELS);
    const int before = levels.GetCurSel();
    levels.ResetContent();
    const LONG deepest = measured->GetMaxLevel();
    for (LONG level = 2; level < deepest; ++level) levels.AddString(Decimal(level).GetString());
    const int every = levels.FindStringExact(-1, Decimal(m_pInfo->m_nEveryLevelType).GetString());
    levels.SetCurSel(every >= 0 ? every : 0);
    if (before >= 0 && levels.GetCurSel() != before && before < levels.GetCount()) levels.SetCurSel(before);
  }
  CheckLevelString(true);
}

bool CSplitDialog::CheckLevelString(bool correct) {
  std::vector<int32_t> typed, offered;
  CSplitInfo::GetLevels(typed, LevelText());
  CComboBox levels = Combo(IDC_EVERY_LEVELS);
  for (int32_t level : typed) {
    const int found = levels.FindStringExact(-1, Decimal(level).GetString());
    if (found >= 0) offered.push_back(level);
  }
  CString canonical;
  CSplitInfo::SetLevels(canonical, offered);
  if (canonical.IsEmpty() && levels.GetCount() > 0) levels.GetLBText(0, canonical);
  CString shown = LevelText();
  shown.Replace(u",", u";");
  if (shown == canonical) return true;
  if (correct) {
    m_strLevels = canonical;
    GetDlgItem(IDC_LEVELS)->SetWindowText(canonical);
  }
  return false;
}

void CSplitDialog::EnDisAllElements() {
  ReadControls();
  Enable(IDC_SELECTION, IsSelectionExists());
  if (!IsSelectionExists() && m_nApplyTo == CSplitInfo::kSelection) m_nApplyTo = CSplitInfo::kEntireChart;
  Enable(IDC_ACTIVE_SUBCHART, IsActiveSubchartExists());
  if (!IsActiveSubchartExists() && m_nApplyTo == CSplitInfo::kActiveSubChart) m_nApplyTo = CSplitInfo::kEntireChart;
  const bool selection = m_nApplyTo == CSplitInfo::kSelection;
  const bool everyOffered = Combo(IDC_EVERY_LEVELS).GetCount() > 0, fieldsOffered = Combo(IDC_SPLIT_FIELD).GetCount() > 0;
  if (!selection && m_nSplitType == CSplitInfo::kNoRule) m_nSplitType = CSplitInfo::kEveryLevels;
  if (m_nSplitType == CSplitInfo::kEveryLevels && !everyOffered) m_nSplitType = CSplitInfo::kByCondition;
  Enable(IDC_EVERY, !selection && everyOffered);
  Enable(IDC_EVERY_LEVELS, m_nSplitType == CSplitInfo::kEveryLevels && !selection);
  Enable(IDC_USING_FIELD, !selection && fieldsOffered);
  Enable(IDC_SPLIT_FIELD, m_nSplitType == CSplitInfo::kByField && !selection);
  Enable(IDC_AT_LEVEL, !selection);
  Enable(IDC_CONDITION, !selection);
  for (int id : {IDC_LEVELS, IDC_LEVELS_HINT}) Enable(id, m_nSplitType == CSplitInfo::kAtLevels && !selection);
  for (int id : {IDC_DEFINE_CONDITION, IDC_CONDITION_TEXT}) Enable(id, m_nSplitType == CSplitInfo::kByCondition && !selection);
  Enable(IDC_NAME_FIELD, m_nNameType == 1);
  if (m_nSplitType == CSplitInfo::kByField && !fieldsOffered) {
    m_nSplitType = CSplitInfo::kEveryLevels;
    Enable(IDC_NAME_FROM_FIELD, false);
  }
  Enable(IDOK, !(m_nSplitType == CSplitInfo::kByCondition && !selection && !m_pCondition));
  WriteControls();
}

void CSplitDialog::SetExpressionInfo() {
  CString text;
  XProject* project = GetProject();
  XIFHolder* host = project ? project->GetIFHolder() : nullptr;
  if (m_pCondition) m_pCondition->Stringize(text, host ? host->getLocaleInfo() : nullptr);
  GetDlgItem(IDC_CONDITION_TEXT)->SetWindowText(text);
}

void CSplitDialog::OnRuleOrName() { EnDisAllElements(); }

void CSplitDialog::OnEntireChart() {
  if (m_nApplyTo != CSplitInfo::kEntireChart) FillLevels();
  EnDisAllElements();
}

void CSplitDialog::OnActiveSubchart() {
  if (m_nApplyTo != CSplitInfo::kActiveSubChart) FillLevels();
  EnDisAllElements();
}

void CSplitDialog::OnDefineCondition() {
  IConstantEdit* constants = m_pView ? m_pView->getCnstHelper() : nullptr;
  CSplitConditionDlg condition(GetProject(), std::addressof(m_pCondition), constants, this);
  if (condition.DoModal() != IDOK) return;
  SetExpressionInfo();
  EnDisAllElements();
}

void CSplitDialog::OnBranch() { Enable(IDC_BRANCH_COUNT, Checked(IDC_BRANCH)); }

void CSplitDialog::OnLevelsLeft() {
  GetDlgItem(IDC_LEVELS)->SetWindowText(Trimmed(LevelText()));
  if (!CheckLevelString(false)) AfxMessageBox(kInvalidLevels, MB_OK | MB_ICONERROR);
}

void CSplitDialog::OnOK() {
  ReadControls();
  const bool branch = Checked(IDC_BRANCH);
  if (branch && !m_branchCount.Verify(true)) return;
  m_pInfo->m_nNameType = m_nNameType;
  CComboBox names = Combo(IDC_NAME_FIELD), splits = Combo(IDC_SPLIT_FIELD), levels = Combo(IDC_EVERY_LEVELS);
  if (names.GetCurSel() >= 0 && m_nNameType == 1) names.GetLBText(names.GetCurSel(), m_pInfo->m_strNameTypeField);
  m_pInfo->m_nApplyTo = m_nApplyTo;
  if (m_nApplyTo == CSplitInfo::kSelection) {
    m_pInfo->m_nSplitType = CSplitInfo::kNoRule;
  } else {
    if (m_nSplitType == CSplitInfo::kAtLevels && !CheckLevelString(true)) {
      GetDlgItem(IDC_LEVELS)->SetFocus();
      return;
    }
    m_pInfo->m_nSplitType = m_nSplitType;
    m_pInfo->m_pLevelCondition = m_pCondition;
    m_pInfo->m_strLevelNumbers = LevelText();
    if (m_nSplitType == CSplitInfo::kByField && splits.GetCurSel() >= 0)
      splits.GetLBText(splits.GetCurSel(), m_pInfo->m_strFieldToSplit);
    if (m_nSplitType == CSplitInfo::kEveryLevels && levels.GetCurSel() >= 0) {
      CString every;
      levels.GetLBText(levels.GetCurSel(), every);
      m_pInfo->m_nEveryLevelType = NumberOf(every);
    }
    if (XPtr<XChSubChart> main = MainSubChartOf(GetSubchart())) {
      if (m_nApplyTo == CSplitInfo::kEntireChart) m_pInfo->m_pSubChart = main;
      else if (const LONG deepest = GetSubchart()->GetMaxLevel(); deepest < m_pInfo->m_nEveryLevelType)
        m_pInfo->m_nEveryLevelType = deepest;
    }
  }
  int count = m_pInfo->m_nBranchCount;
  if (m_branchCount.GetValue(count)) m_pInfo->m_nBranchCount = count;
  m_pInfo->m_bBranchCountEnable = branch;
  m_pInfo->SaveCoreSettings();
  m_nViewSubcharts = Checked(IDC_VIEW_SUBCHARTS) ? 1 : 0;
  EndDialog(IDOK);
}

void CSplitDialog::OnItemsChanged(XUpdator* updator) {
  std::map<vlx::XObj*, expression::ITypeChange*> changes;
  if (m_pCondition && ConditionRetypedBy(updator, GetProject(), changes)) m_pCondition->ChangeTypes(changes);
}
