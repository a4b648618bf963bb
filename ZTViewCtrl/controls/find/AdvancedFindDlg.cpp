#include "controls/find/AdvancedFindDlg.h"

#include <iterator>

#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/view/CZTView.h"
#include "controls/find/FindHolderImpl.h"
#include "controls/find/FindMatcher.h"
#include "controls/find/FindPropSheet.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

constexpr UINT UM_FIRST_ACTIVATE = 0x918;
constexpr const WCHAR* kAnyField = u"Any Field";
constexpr const WCHAR* kNoLink = u"         ";
constexpr DWORD kFindList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kFirstRadio = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, kRadio = BS_AUTORADIOBUTTON;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;

// The advanced layout; the standard one moves some of these (kStandard).
constexpr DLGITEMTEMPLATE kItems[] = {
    {EDlgItemKind::Text, 12943, u"Fie&ld name:", 7, 7, 90, 8, 0},
    {EDlgItemKind::Text, 12959, u"&Comparison:", 102, 7, 90, 8, 0},
    {EDlgItemKind::Text, 12961, u"Co&ntents:", 197, 7, 80, 8, 0},
    {EDlgItemKind::Text, 12934, u"&And/OR:", 282, 7, 40, 8, 0},
    {EDlgItemKind::ComboBox, 12960, u"", 7, 18, 90, 100, kFindList | WS_GROUP},
    {EDlgItemKind::ComboBox, 12958, u"", 102, 18, 90, 100, kFindList},
    {EDlgItemKind::Edit, 12957, u"", 197, 18, 80, 12, kEdit},
    {EDlgItemKind::ComboBox, 12956, u"", 282, 18, 40, 60, kFindList},
    {EDlgItemKind::ComboBox, 12955, u"", 7, 34, 90, 100, kFindList},
    {EDlgItemKind::ComboBox, 12954, u"", 102, 34, 90, 100, kFindList},
    {EDlgItemKind::Edit, 12953, u"", 197, 34, 80, 12, kEdit},
    {EDlgItemKind::ComboBox, 12952, u"", 282, 34, 40, 60, kFindList},
    {EDlgItemKind::ComboBox, 12951, u"", 7, 50, 90, 100, kFindList},
    {EDlgItemKind::ComboBox, 12950, u"", 102, 50, 90, 100, kFindList},
    {EDlgItemKind::Edit, 12949, u"", 197, 50, 80, 12, kEdit},
    {EDlgItemKind::ComboBox, 12948, u"", 282, 50, 40, 60, kFindList},
    {EDlgItemKind::ComboBox, 12947, u"", 7, 66, 90, 100, kFindList},
    {EDlgItemKind::ComboBox, 12946, u"", 102, 66, 90, 100, kFindList},
    {EDlgItemKind::Edit, 12945, u"", 197, 66, 80, 12, kEdit},
    {EDlgItemKind::Button, CAdvancedFindDlg::IDC_SELECT_ALL, u"&Select all matching boxes", 7, 88, 130, 10, kFirstRadio},
    {EDlgItemKind::Button, CAdvancedFindDlg::IDC_GO_TO_FIRST, u"Go to f&irst matching box", 7, 100, 130, 10, kRadio},
    {EDlgItemKind::Button, CAdvancedFindDlg::IDC_MATCH_CASE, u"&Match case", 7, 114, 130, 10, kCheck | WS_GROUP},
    {EDlgItemKind::Button, CAdvancedFindDlg::IDC_WHOLE_WORD, u"&Whole word only", 7, 126, 130, 10, kCheck},
    {EDlgItemKind::Button, 12939, u"Search where:", 145, 86, 120, 52, BS_GROUPBOX | WS_GROUP},
    {EDlgItemKind::Button, CAdvancedFindDlg::IDC_ENTIRE_CHART, u"Entire c&hart", 152, 98, 100, 10, kFirstRadio},
    {EDlgItemKind::Button, CAdvancedFindDlg::IDC_ACTIVE_SUBCHART, u"Active su&b-chart", 152, 110, 100, 10, kRadio},
    {EDlgItemKind::Button, CAdvancedFindDlg::IDC_SELECTION, u"S&election", 152, 122, 100, 10, kRadio},
    {EDlgItemKind::Button, IDOK, u"&Find All", 272, 88, 58, 14, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 272, 106, 58, 14, kButton},
    {EDlgItemKind::Button, CAdvancedFindDlg::IDC_ADVANCED, u"Ad&vanced Find...", 272, 124, 58, 14, kButton},
    {EDlgItemKind::Text, CAdvancedFindDlg::IDC_FIND_WHAT, u"Fi&nd what:", 7, 7, 90, 8, 0},
    {EDlgItemKind::Text, CAdvancedFindDlg::IDC_OPTIONS, u"", 7, 140, 250, 8, 0},
    {EDlgItemKind::ComboBox, 12933, u"", 7, 150, 90, 60, kFindList | CBS_SORT},
};
constexpr DLGTEMPLATE kTemplate = {CAdvancedFindDlg::IDD, u"Find", WS_CHILD, 337, 160, u"MS Shell Dlg", 8, kItems, std::size(kItems)};

// The controls of the standard layout and where they go there (dialog units).
struct CPlace {
  int id, x, y, cx, cy;
};
constexpr CPlace kStandard[] = {
    {CAdvancedFindDlg::IDC_FIND_WHAT, 7, 7, 90, 8},
    {12957, 7, 18, 258, 12},
    {CAdvancedFindDlg::IDC_SELECT_ALL, 7, 43, 130, 10},
    {CAdvancedFindDlg::IDC_GO_TO_FIRST, 7, 55, 130, 10},
    {12939, 145, 38, 120, 52},
    {CAdvancedFindDlg::IDC_ENTIRE_CHART, 152, 50, 100, 10},
    {CAdvancedFindDlg::IDC_ACTIVE_SUBCHART, 152, 62, 100, 10},
    {CAdvancedFindDlg::IDC_SELECTION, 152, 74, 100, 10},
    {IDOK, 272, 16, 58, 14},
    {IDCANCEL, 272, 34, 58, 14},
    {CAdvancedFindDlg::IDC_ADVANCED, 272, 52, 58, 14},
};
// Standard-only controls, hidden in the advanced layout.
constexpr int kStandardOnly[] = {CAdvancedFindDlg::IDC_FIND_WHAT, CAdvancedFindDlg::IDC_OPTIONS, 12933};

// Comparisons by the field's base type (-1 any field).
std::vector<int> AllowedComparisons(LONG schema) {
  const int type = schema == -1 ? -1 : int(schema & 0xFF);
  switch (type) {
    case -1:
    case eftMoney:
    case eftAmount: return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    case eftText:
    case eftName: return {0, 7, 8, 9, 10, 11};
    case eftDate: return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    case eftPicture: return {7, 8, 9, 10, 11};
    default: return {};
  }
}

CComboBox List(const CWnd* page, int id) { return CComboBox(page->GetDlgItem(id)->GetSafeHwnd()); }
CButton Button(const CWnd* page, int id) { return CButton(page->GetDlgItem(id)->GetSafeHwnd()); }
bool Checked(const CWnd* page, int id) { return Button(page, id).GetCheck() == BST_CHECKED; }
void Check(const CWnd* page, int id, bool on) { Button(page, id).SetCheck(on ? BST_CHECKED : BST_UNCHECKED); }
int SelectedData(const CWnd* page, int id) {
  CComboBox list = List(page, id);
  const int shown = list.GetCurSel();
  return shown < 0 ? -1 : int(list.GetItemData(shown));
}

// The view's selected boxes, none without a chart view.
bool AnyBoxSelected(CWnd* parent) {
  auto* view = dynamic_cast<CZTView*>(parent);
  CZTSelection* selection = view ? view->GetSelection() : nullptr;
  if (!selection) return false;
  for (CZTElement* element : selection->GetSelectionList())
    if (dynamic_cast<CZTBox*>(element)) return true;
  return false;
}

}  // namespace

BEGIN_MESSAGE_MAP(CAdvancedFindDlg, CPropertyPage)
ON_MESSAGE(UM_FIRST_ACTIVATE, OnFirstActivate)
ON_BN_CLICKED(CAdvancedFindDlg::IDC_SELECT_ALL, OnChangeSelectBtn)
ON_BN_CLICKED(CAdvancedFindDlg::IDC_GO_TO_FIRST, OnChangeSelectBtn)
ON_BN_CLICKED(CAdvancedFindDlg::IDC_ADVANCED, OnClickLessMore)
ON_CBN_SELCHANGE(12960, OnField0Changed)
ON_CBN_SELCHANGE(12955, OnField1Changed)
ON_CBN_SELCHANGE(12951, OnField2Changed)
ON_CBN_SELCHANGE(12947, OnField3Changed)
ON_CBN_SELCHANGE(12958, OnComparisonChanged)
ON_CBN_SELCHANGE(12954, OnComparisonChanged)
ON_CBN_SELCHANGE(12950, OnComparisonChanged)
ON_CBN_SELCHANGE(12946, OnComparisonChanged)
ON_CBN_SELCHANGE(12956, OnLinkChanged)
ON_CBN_SELCHANGE(12952, OnLinkChanged)
ON_CBN_SELCHANGE(12948, OnLinkChanged)
END_MESSAGE_MAP()

CAdvancedFindDlg::CAdvancedFindDlg(XProject* project, CXPositionArray* positions, XChSubChart* subChart, CWnd* parent)
    : CPropertyPage(kTemplate), m_project(project), m_parent(parent), m_subChart(subChart), m_positions(positions) {}

CFindPropSheet* CAdvancedFindDlg::Sheet() const { return dynamic_cast<CFindPropSheet*>(GetSheet()); }

bool CAdvancedFindDlg::IsAdvanced() const { return Sheet() && Sheet()->m_advanced; }

CString CAdvancedFindDlg::PageTitle() const { return IsAdvanced() ? u"Advanced Find" : u"Find"; }

BOOL CAdvancedFindDlg::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  Check(this, IDC_ACTIVE_SUBCHART, true);
  Check(this, IDC_GO_TO_FIRST, true);
  m_scope = kActiveSubChart;
  m_next = 0;
  for (int link : kLinkLists) {
    CComboBox list = List(this, link);
    list.SetItemData(list.AddString(kNoLink), DWORD_PTR(-1));
    list.SetItemData(list.AddString(u"and"), eaoAnd);
    list.SetItemData(list.AddString(u"or"), eaoOr);
    list.SetCurSel(0);
  }
  FillLabelName();
  for (int row = 1; row < kRows; ++row) EnableRow(row, false);
  PostMessage(UM_FIRST_ACTIVATE, 0, 0);
  ApplySelectAllRule();
  return TRUE;
}

LRESULT CAdvancedFindDlg::OnFirstActivate(WPARAM, LPARAM) {
  SetSimpleMode();
  return 0;
}

void CAdvancedFindDlg::FillLabelName() {
  if (!GetSafeHwnd()) return;
  m_fieldIds.clear();
  for (int row = 0; row < kRows; ++row) {
    CComboBox list = List(this, kFieldLists[row]);
    list.ResetContent();
    list.SetItemData(list.AddString(kAnyField), DWORD_PTR(-1));
    XPtr<XIterator> definitions;
    if (m_project) m_project->EnumFieldDefs(&definitions);
    for (XPtr<vlx::XObj> item; definitions && definitions->GetNext(&item) && item;) {
      auto* definition = dynamic_cast<XChFieldDef*>(item.get());
      auto* named = dynamic_cast<XObject*>(item.get());
      if (!definition || !named) continue;
      list.SetItemData(list.AddString(named->GetName()), DWORD_PTR(definition->GetId()));
      if (row == 0) m_fieldIds.push_back(definition->GetId());
    }
    list.SetCurSel(0);
    CheckCompareOperation(row);
  }
}

LONG CAdvancedFindDlg::SchemaOfField(LONG fieldId) const {
  XPtr<XChFieldDef> definition;
  if (fieldId == -1 || !m_project || !m_project->GetFieldDef(fieldId, &definition) || !definition) return -1;
  return LONG(definition->GetSchema());
}

void CAdvancedFindDlg::CheckCompareOperation(int row, LONG schema) {
  if (schema == -2) schema = SchemaOfField(SelectedData(this, kFieldLists[row]));
  CComboBox list = List(this, kComparisonLists[row]);
  list.ResetContent();
  for (int comparison : AllowedComparisons(schema))
    list.SetItemData(list.AddString(ComparisonText(comparison)), DWORD_PTR(comparison));
  list.SetCurSel(0);
  ApplyContentsRule(row);
}

void CAdvancedFindDlg::ApplyContentsRule(int row) {
  const bool rowEnabled = GetDlgItem(kFieldLists[row])->IsWindowEnabled();
  const int comparison = SelectedData(this, kComparisonLists[row]);
  GetDlgItem(kContents[row])->EnableWindow(rowEnabled && ComparisonTakesContents(comparison));
}

void CAdvancedFindDlg::EnableRow(int row, bool enable) {
  GetDlgItem(kFieldLists[row])->EnableWindow(enable);
  GetDlgItem(kComparisonLists[row])->EnableWindow(enable);
  if (row < kRows - 1) GetDlgItem(kLinkLists[row])->EnableWindow(enable);
  ApplyContentsRule(row);
}

// A new field offers the comparisons of its type; the one shown stays when it is among them.
void CAdvancedFindDlg::OnFieldChanged(int row) {
  const int comparison = SelectedData(this, kComparisonLists[row]);
  CheckCompareOperation(row);
  CComboBox list = List(this, kComparisonLists[row]);
  const int again = list.FindStringExact(-1, ComparisonText(comparison));
  if (again >= 0) list.SetCurSel(again);
  ApplyContentsRule(row);
}

void CAdvancedFindDlg::OnComparisonChanged() {
  for (int row = 0; row < kRows; ++row) ApplyContentsRule(row);
}

void CAdvancedFindDlg::OnLinkChanged() {
  // Each row after a blank link is off; after "and" or "or" the next row is on.
  bool on = true;
  for (int row = 0; row < kRows - 1; ++row) {
    if (!on) List(this, kLinkLists[row]).SetCurSel(0);
    on = on && SelectedData(this, kLinkLists[row]) != -1;
    EnableRow(row + 1, on);
  }
}

void CAdvancedFindDlg::ApplySelectAllRule() {
  const bool selectAll = Checked(this, IDC_SELECT_ALL);
  if (selectAll && Checked(this, IDC_ENTIRE_CHART)) {
    Check(this, IDC_ENTIRE_CHART, false);
    Check(this, IDC_ACTIVE_SUBCHART, true);
  }
  GetDlgItem(IDC_ENTIRE_CHART)->EnableWindow(!selectAll);
  GetDlgItem(IDOK)->SetWindowText(selectAll ? u"&Find All" : u"&Find Next");
}

void CAdvancedFindDlg::OnChangeSelectBtn() { ApplySelectAllRule(); }

void CAdvancedFindDlg::OnClickLessMore() {
  if (CFindPropSheet* sheet = Sheet()) sheet->m_advanced = !sheet->m_advanced;
  if (IsAdvanced()) SetAdvancedMode();
  else SetSimpleMode();
  m_modeToggled = true;
  m_changed = true;
}

void CAdvancedFindDlg::SetSimpleMode(bool) {
  if (!GetSafeHwnd()) return;
  for (const DLGITEMTEMPLATE& item : kItems) GetDlgItem(item.id)->ShowWindow(SW_HIDE);
  for (const CPlace& place : kStandard) {
    CRect rect(place.x, place.y, place.x + place.cx, place.y + place.cy);
    MapDialogRect(&rect);
    GetDlgItem(place.id)->MoveWindow(rect);
    GetDlgItem(place.id)->ShowWindow(SW_SHOW);
  }
  GetDlgItem(IDC_ADVANCED)->SetWindowText(u"Ad&vanced Find...");
  CString options;
  if (Checked(this, IDC_MATCH_CASE)) options = u"Match Case";
  if (Checked(this, IDC_WHOLE_WORD)) options += options.IsEmpty() ? u"Whole word only" : u", Whole word only";
  CRect line(7, 90, 257, 98);
  MapDialogRect(&line);
  GetDlgItem(IDC_OPTIONS)->MoveWindow(line);
  GetDlgItem(IDC_OPTIONS)->SetWindowText(CString(u"Option(s) Selected:   ") + options);
  GetDlgItem(IDC_OPTIONS)->ShowWindow(options.IsEmpty() ? SW_HIDE : SW_SHOW);
  if (CFindPropSheet* sheet = Sheet())
    sheet->SetWindowText(sheet->GetPageCount() > 1 ? u"Find and Replace" : u"Find");
  GetDlgItem(kContents[0])->SetFocus();
}

void CAdvancedFindDlg::SetAdvancedMode() {
  if (!GetSafeHwnd()) return;
  for (const DLGITEMTEMPLATE& item : kItems) {
    CWnd* control = GetDlgItem(item.id);
    CRect rect(item.x, item.y, item.x + item.cx, item.y + item.cy);
    MapDialogRect(&rect);
    control->MoveWindow(rect);
    const bool standardOnly = std::find(std::begin(kStandardOnly), std::end(kStandardOnly), item.id) != std::end(kStandardOnly);
    control->ShowWindow(standardOnly ? SW_HIDE : SW_SHOW);
  }
  GetDlgItem(IDC_ADVANCED)->SetWindowText(u"Stan&dard...");
  if (CFindPropSheet* sheet = Sheet()) sheet->SetWindowText(u"Advanced Find");
  GetDlgItem(kFieldLists[0])->SetFocus();
}

BOOL CAdvancedFindDlg::OnSetActive() {
  if (!m_active) return TRUE;
  CFindPropSheet* sheet = Sheet();
  GetDlgItem(IDC_SELECTION)->EnableWindow(sheet ? sheet->CheckSelection() : AnyBoxSelected(m_parent));
  if (sheet && sheet->IsCloseCaption()) GetDlgItem(IDCANCEL)->SetWindowText(u"Close");
  // Every activation starts in the standard mode.
  if (sheet && sheet->m_advanced) {
    sheet->m_advanced = false;
    m_modeToggled = true;
  }
  SetSimpleMode();
  return TRUE;
}

void CAdvancedFindDlg::EnableSelection(bool any) {
  if (!GetSafeHwnd()) return;
  if (!any && Checked(this, IDC_SELECTION)) {
    Check(this, IDC_SELECTION, false);
    Check(this, IDC_ACTIVE_SUBCHART, true);
  }
  GetDlgItem(IDC_SELECTION)->EnableWindow(any);
}

int CAdvancedFindDlg::ScopeFromButtons() const {
  if (Checked(this, IDC_ACTIVE_SUBCHART)) return kActiveSubChart;
  if (Checked(this, IDC_SELECTION)) return kSelection;
  return kEntireChart;
}

int CAdvancedFindDlg::isAnotherCriteria(EFindCriteria row) {
  return IsAdvanced() && row >= 0 && row < kRows ? m_rows[row].m_link : -1;
}

int CAdvancedFindDlg::getCriteriaInfo(EFindCriteria row, CString& fieldName, int& comparison, CString& contents) {
  const CFindInfo& info = m_rows[row >= 0 && row < kRows ? row : 0];
  if (!IsAdvanced()) {
    fieldName = kAnyField;
    comparison = ecContains;
    contents = m_rows[0].m_contents;
    return -1;
  }
  fieldName = info.m_fieldName;
  comparison = info.m_comparison;
  contents = info.m_contents;
  return info.m_fieldId;
}

int CAdvancedFindDlg::getFirstSearchIndex(int result) {
  return result >= 0 && result < int(m_offsets.size()) ? m_offsets[size_t(result)] : -1;
}

void CAdvancedFindDlg::setFirstSearchIndex(int result, int offset) {
  if (result >= 0 && result < int(m_offsets.size())) m_offsets[size_t(result)] = offset;
}

bool CAdvancedFindDlg::isNeedSelectInEditMode() { return GetSheet() && GetSheet()->GetPageCount() > 1; }

void CAdvancedFindDlg::ClearPosArr() {
  if (m_positions) m_positions->Clear();
  m_fields.Clear();
  m_offsets.clear();
}

void CAdvancedFindDlg::Collect() {
  CFindCollector collector(this, 0);
  collector.positions = m_positions;
  collector.fields = &m_fields;
  collector.offsets = &m_offsets;
  collector.fieldIds = m_fieldIds;
  // Every mode honours the scope it shows.
  if (m_scope == kSelection) {
    auto* view = dynamic_cast<CZTView*>(m_parent);
    CZTSelection* selection = view ? view->GetSelection() : nullptr;
    collector.selected = [selection](XChPosition* box) {
      return selection && selection->IsSelect(static_cast<const vlx::XObj*>(box));
    };
  }
  collector.FillFindList(m_subChart, m_scope != kActiveSubChart);
}

void CAdvancedFindDlg::ShowNoMatches() {
  AfxMessageBox(u"No boxes matching the search criteria were found.", MB_OK | MB_ICONINFORMATION);
}

void CAdvancedFindDlg::SetCloseCaption() {
  if (CFindPropSheet* sheet = Sheet()) sheet->SetCloseCaption();
  else GetDlgItem(IDCANCEL)->SetWindowText(u"Close");
}

void CAdvancedFindDlg::OnOK() {
  if (!GetSafeHwnd()) return;
  const bool advanced = IsAdvanced();
  for (int row = 0; row < kRows; ++row) {
    CWnd* contents = GetDlgItem(kContents[row]);
    const bool used = advanced || row == 0;
    if (used && contents->IsWindowEnabled() && contents->GetWindowText().IsEmpty()) {
      MessageBox(u"Please, enter contents", PageTitle(), MB_OK | MB_ICONEXCLAMATION);
      contents->SetFocus();
      return;
    }
  }
  for (int row = 0; row < kRows; ++row) {
    m_previous[row] = m_rows[row];
    CFindInfo& info = m_rows[row];
    CComboBox field = List(this, kFieldLists[row]), comparison = List(this, kComparisonLists[row]);
    info.m_link = row < kRows - 1 ? SelectedData(this, kLinkLists[row]) : eaoNone;
    info.m_fieldIndex = field.GetCurSel();
    if (info.m_fieldIndex >= 0) field.GetLBText(info.m_fieldIndex, info.m_fieldName);
    info.m_fieldId = SelectedData(this, kFieldLists[row]);
    info.m_comparisonIndex = comparison.GetCurSel();
    info.m_comparison = SelectedData(this, kComparisonLists[row]);
    info.m_contents = GetDlgItem(kContents[row])->GetWindowText();
  }
  if (IComboFindClient* client = m_holder ? m_holder->getCmbClient() : nullptr) {
    auto* action = new CFindAction();
    for (int row = 0; row < kRows; ++row) {
      const CFindInfo& info = m_rows[row];
      const int link = advanced ? info.m_link : eaoNone;
      action->AddNextCriteria(new COneCriteria(advanced ? info.m_fieldName : CString(kAnyField),
                                               advanced ? info.m_comparison : ecContains, info.m_contents,
                                               advanced ? SchemaOfField(info.m_fieldId) : -1),
                              link);
      if (link == eaoNone) break;
    }
    action->setParams(Checked(this, IDC_MATCH_CASE), Checked(this, IDC_SELECT_ALL), Checked(this, IDC_WHOLE_WORD));
    client->AddFindAction(action);
  }
  for (int row = 0; row < kRows; ++row) {
    m_rows[row].m_selectAll = row == 0 && Checked(this, IDC_SELECT_ALL);
    m_rows[row].m_searchDown = row == 0;
    m_rows[row].m_matchCase = row == 0 && Checked(this, IDC_MATCH_CASE);
    m_rows[row].m_wholeWord = row == 0 && Checked(this, IDC_WHOLE_WORD);
  }
  bool changed = !m_searchedBefore || m_modeToggled;
  for (int row = 0; row < kRows; ++row) changed = changed || !m_rows[row].IsSame(m_previous[row]);
  if (const int scope = ScopeFromButtons(); scope != m_scope) {
    m_scope = scope;
    changed = true;
  }
  m_changed = changed;
  m_modeToggled = false;
  m_searchedBefore = true;
  if (m_changed || (m_holder && m_holder->isNeedFillAgainFind())) {
    ClearPosArr();
    m_next = m_last = 0;
    Collect();
    if (m_holder) m_holder->setNoNeedFillAgainFind();
  }
  if (!IsAnyFinded()) {
    ShowNoMatches();
    return;
  }
  SetCloseCaption();
  if (m_rows[0].m_selectAll) {
    if (m_holder) m_holder->SetBusy(true);
    if (m_parent) m_parent->SendMessage(UM_FIND_FINISH, WPARAM(static_cast<IXFindData*>(this)), 0);
  } else {
    FindNext(false, true);
  }
}

bool CAdvancedFindDlg::IsEnableFindAction(bool forward) const {
  const int count = m_textMode || (m_rows[0].m_link == eaoNone && m_rows[0].m_comparison == ecContains) ? m_fields.GetSize()
                                                                                                          : (m_positions ? m_positions->GetSize() : 0);
  if (count == 0 || m_rows[0].m_selectAll) return false;
  if (count == 1) return forward || m_replaceExists;
  return true;
}

void CAdvancedFindDlg::FindNext(bool fromMenu, bool forward) {
  static bool lastDirection = forward;
  bool down = m_rows[0].m_searchDown;
  if (fromMenu) down = down ? forward : !forward;
  // One entry per text occurrence when the request is a single "contains".
  m_textMode = isAnotherCriteria(efcFirst) == eaoNone && (!IsAdvanced() || m_rows[0].m_comparison == ecContains);
  const int count = m_textMode ? m_fields.GetSize() : (m_positions ? m_positions->GetSize() : 0);
  const UINT step = m_textMode ? UM_SELECT_FIELD : UM_FIND_FINISH;
  if (m_changed && !fromMenu) {
    m_next = m_last = down ? 0 : count - 1;
    m_changed = false;
  }
  if (count > 0 && m_next == (down ? count : -1)) {
    const WCHAR* question = down ? u"You have reached the bottom of the chart. Do you want to continue from the top?"
                                 : u"You have reached the top of the chart. Do you want to continue of the bottom?";
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) {
      if (m_parent) m_parent->SendMessage(UM_SELECT_FIELD, 0, 0);
      m_textMode = false;
      return;
    }
    m_next = m_last = down ? 0 : count - 1;
  }
  // Turning round steps back over the entry shown last.
  if (fromMenu && forward != lastDirection) m_next += down ? 2 : -2;
  if (count == 0 || m_rows[0].m_selectAll || (count == 1 && !forward && !m_replaceExists)) {
    m_textMode = false;
    return;
  }
  if (m_next < 0 || m_next >= count) m_next = down ? m_last + 1 : m_last - 1;
  if (m_next < 0 || m_next >= count) {
    m_textMode = false;
    return;
  }
  m_last = m_next;
  if (m_holder) m_holder->SetBusy(true);
  if (m_parent) m_parent->SendMessage(step, WPARAM(static_cast<IXFindData*>(this)), m_next);
  m_next += down ? 1 : -1;
  m_textMode = false;
  lastDirection = forward;
}

void CAdvancedFindDlg::doFindFA(CFindAction* action, bool run) {
  if (!action || !GetSafeHwnd()) return;
  for (int row = 0; row < kRows; ++row) {
    List(this, kFieldLists[row]).SetCurSel(0);
    CheckCompareOperation(row);
    GetDlgItem(kContents[row])->SetWindowText(u"");
    if (row < kRows - 1) List(this, kLinkLists[row]).SetCurSel(0);
    if (row > 0) EnableRow(row, false);
  }
  for (int row = 0; row < kRows && row < action->GetCount(); ++row) {
    const COneCriteria* criterion = action->GetAt(row);
    EnableRow(row, true);
    CComboBox field = List(this, kFieldLists[row]);
    const int shown = field.FindStringExact(-1, criterion->getFieldName());
    if (shown >= 0) field.SetCurSel(shown);
    CheckCompareOperation(row, criterion->getSchema());
    CComboBox comparison = List(this, kComparisonLists[row]);
    const int chosen = comparison.FindStringExact(-1, criterion->getComparisonStr());
    if (chosen >= 0) comparison.SetCurSel(chosen);
    GetDlgItem(kContents[row])->SetWindowText(criterion->getContents());
    ApplyContentsRule(row);
    if (row < kRows - 1) {
      CComboBox link = List(this, kLinkLists[row]);
      const int linked = criterion->getAndOr() == eaoNone ? 0 : link.FindStringExact(-1, criterion->getAndOrStr());
      link.SetCurSel(linked >= 0 ? linked : 0);
    }
  }
  bool matchCase = false, selectAll = false, wholeWord = false;
  action->getParams(matchCase, selectAll, wholeWord);
  Check(this, IDC_MATCH_CASE, matchCase);
  Check(this, IDC_SELECT_ALL, selectAll);
  Check(this, IDC_GO_TO_FIRST, !selectAll);
  Check(this, IDC_WHOLE_WORD, wholeWord);
  ApplySelectAllRule();
  if (run) OnOK();
}

void CAdvancedFindDlg::OnCancel() {
  if (CPropertySheet* sheet = GetSheet()) sheet->ShowWindow(SW_HIDE);
}

void CAdvancedFindDlg::ChangeData(XProject* project, CXPositionArray* positions, XChSubChart* subChart, CWnd* parent,
                                  bool keep) {
  auto chartOf = [](XChSubChart* of) {
    XPtr<XChart> chart;
    if (of) of->GetChart(&chart);
    return chart.get();
  };
  XChart* oldChart = chartOf(m_subChart);
  XChart* newChart = chartOf(subChart);
  // Another sub-chart of the same chart is searched anew too: the active sub-chart scope is its.
  const bool otherSubChart = subChart != m_subChart;
  if (oldChart != newChart || otherSubChart) m_next = m_last = 0;
  if (project == m_project && !otherSubChart && parent == m_parent && keep) return;
  m_project = project;
  m_positions = positions;
  m_subChart = subChart;
  m_parent = parent;
  if (!GetSafeHwnd()) return;
  FillLabelName();
  ClearPosArr();
  // Results exist only after a find: a page that never searched collects nothing.
  if (m_searchedBefore) Collect();
}
