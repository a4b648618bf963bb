#include "wizard/publish/CPbChartIndex.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "PubKit/PubParams.h"
#include "ZT5Wizard/CPublishManager.h"
#include "ZTChart/elements/chart/PrintElements.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WindowStyles.h"

namespace {

constexpr UINT IDS_INDEX_INSTRUCTION = 4126;
constexpr LONG kFewestColumns = 1, kMostColumns = 3, kDefaultColumns = 2;

using I = CPbChartIndex;
constexpr DWORD kRadio = BS_AUTORADIOBUTTON;

constexpr DLGITEMTEMPLATE kCPbChartIndexItems[] = {
    {EDlgItemKind::Button, I::IDC_INCLUDE, u"&Include Index Page", 7, 4, 120, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Button, I::IDC_SETTINGS, u"Index Settings:", 7, 16, 180, 150, BS_GROUPBOX},
    {EDlgItemKind::Text, I::IDC_FIELD_LABEL, u"Select Field For Inde&x :", 13, 28, 80, 8, 0},
    {EDlgItemKind::ComboBox, I::IDC_FIELD, u"", 95, 26, 86, 100, CBS_DROPDOWNLIST | CBS_SORT | WS_TABSTOP},
    {EDlgItemKind::Text, I::IDC_SORT_LABEL, u"Sort &By :", 13, 46, 80, 8, 0},
    {EDlgItemKind::ComboBox, I::IDC_SORT, u"", 95, 44, 86, 100, CBS_DROPDOWNLIST | CBS_SORT | WS_TABSTOP},
    {EDlgItemKind::Button, I::IDC_ASCENDING, u"&Ascending", 95, 60, 50, 10, kRadio | WS_GROUP | WS_TABSTOP},
    {EDlgItemKind::Button, I::IDC_DESCENDING, u"&Descending", 95, 72, 50, 10, kRadio},
    {EDlgItemKind::Text, I::IDC_COLUMNS_LABEL, u"&Columns :", 13, 90, 80, 8, 0},
    {EDlgItemKind::Edit, I::IDC_COLUMNS, u"", 95, 88, 76, 12, ES_READONLY | WS_BORDER},
    {EDlgItemKind::UpDown, I::IDC_COLUMNS_SPIN, u"", 171, 88, 10, 12, 0},
    {EDlgItemKind::Text, I::IDC_LEVELS_LABEL, u"L&evels up to :", 13, 108, 80, 8, 0},
    {EDlgItemKind::ComboBox, I::IDC_LEVELS, u"", 95, 106, 86, 100, CBS_DROPDOWNLIST | WS_TABSTOP},
    {EDlgItemKind::Button, I::IDC_ORDER, u"Index Order", 13, 122, 168, 26, BS_GROUPBOX},
    {EDlgItemKind::Button, I::IDC_DOWN_OVER, u"Do&wn, then Over", 19, 133, 74, 10, kRadio | WS_GROUP | WS_TABSTOP},
    {EDlgItemKind::Button, I::IDC_OVER_DOWN, u"&Over, then Down", 95, 133, 74, 10, kRadio},
    {EDlgItemKind::Button, I::IDC_FONT, u"&Font...", 13, 152, 50, 12, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Text, I::IDC_PREVIEW, u"", 192, 4, 192, 162, 0},
};
constexpr DLGTEMPLATE kCPbChartIndexTemplate = {I::IDD, u"Index", WS_CHILD | DS_CONTROL, 392, 170, u"MS Shell Dlg", 8, kCPbChartIndexItems,
                                   std::size(kCPbChartIndexItems)};

// Every control but the include box, which the box switches with it.
constexpr int kSwitched[] = {
    I::IDC_SETTINGS,      I::IDC_FIELD_LABEL,  I::IDC_FIELD,     I::IDC_LEVELS,     I::IDC_LEVELS_LABEL,
    I::IDC_COLUMNS_LABEL, I::IDC_SORT_LABEL,   I::IDC_SORT,      I::IDC_COLUMNS,    I::IDC_COLUMNS_SPIN,
    I::IDC_ASCENDING,     I::IDC_DESCENDING,   I::IDC_ORDER,     I::IDC_DOWN_OVER,  I::IDC_OVER_DOWN,
};

bool Checked(CWnd* page, int id) { return CButton(page->GetDlgItem(id)->GetSafeHwnd()).GetCheck() == BST_CHECKED; }
void Check(CWnd* page, int id, bool on) {
  CButton(page->GetDlgItem(id)->GetSafeHwnd()).SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
}

}  // namespace

BEGIN_MESSAGE_MAP(CPbChartIndex, CPbDivisionTab)
ON_CBN_SELCHANGE(CPbChartIndex::IDC_FIELD, OnFieldChanged)
ON_CBN_SELCHANGE(CPbChartIndex::IDC_SORT, OnSortChanged)
ON_CBN_SELCHANGE(CPbChartIndex::IDC_LEVELS, OnLevelChanged)
ON_BN_CLICKED(CPbChartIndex::IDC_ASCENDING, OnAscending)
ON_BN_CLICKED(CPbChartIndex::IDC_DESCENDING, OnDescending)
ON_BN_CLICKED(CPbChartIndex::IDC_DOWN_OVER, OnOrder)
ON_BN_CLICKED(CPbChartIndex::IDC_OVER_DOWN, OnOrder)
ON_BN_CLICKED(CPbChartIndex::IDC_FONT, OnFont)
ON_NOTIFY(UDN_DELTAPOS, CPbChartIndex::IDC_COLUMNS_SPIN, OnColumnsSpin)
END_MESSAGE_MAP()

CPbChartIndex::CPbChartIndex(CPublishManager* manager, CPbDivChartPg* division)
    : CPbDivisionTab(kCPbChartIndexTemplate, manager, division, kItemIndex, IDS_INDEX_INSTRUCTION, IDC_FONT), m_index(manager->GetXProject()) {}

BOOL CPbChartIndex::OnInitDialog() {
  CPbDivisionTab::OnInitDialog();
  m_index.Load(&m_pids);
  m_index.RefreshPosList(&m_job);
  const LONG primary = m_index.GetPrimaryFieldIndex();
  for (const int id : {int(IDC_FIELD), int(IDC_SORT)}) {
    CComboBox combo(GetDlgItem(id)->GetSafeHwnd());
    for (LONG field = 0; field < m_index.GetFieldsCount(); ++field) {
      CString name;
      m_index.GetFieldName(field, name);
      combo.SetItemData(combo.AddString(name), DWORD_PTR(field));
    }
    SelectData(id, primary);
  }
  m_element = new CZTIndex(m_publish->GetDataInterface());
  m_preview.Create(this, IDC_PREVIEW, m_element);
  LONG columns = kDefaultColumns;
  m_job.GetIndexColumnsCount(columns);
  ShowColumns(columns >= kFewestColumns && columns <= kMostColumns ? columns : kDefaultColumns);
  const bool downOver = m_index.IsOrderThenDown();
  Check(this, IDC_DOWN_OVER, downOver);
  Check(this, IDC_OVER_DOWN, !downOver);
  return TRUE;
}

BOOL CPbChartIndex::OnSetActive() {
  if (!CPbDivisionTab::OnSetActive()) return FALSE;
  m_index.RefreshPosList(&m_job);
  FillLevels();
  ShowSortDirection();
  m_preview.ReloadPrintInfo();
  Relayout();
  return TRUE;
}

void CPbChartIndex::EnableControls(bool included) {
  for (const int id : kSwitched) GetDlgItem(id)->EnableWindow(included);
  EnableFont();
  m_preview.Enable(included);
}

// "1" up to the deepest level the index lists; the filter's level, else the last, is chosen.
void CPbChartIndex::FillLevels() {
  CComboBox levels(GetDlgItem(IDC_LEVELS)->GetSafeHwnd());
  levels.ResetContent();
  const LONG deepest = std::max<LONG>(1, m_index.GetMaxLevel());
  for (LONG level = 1; level <= deepest; ++level) {
    const std::string text = std::to_string(level);
    levels.SetItemData(levels.AddString(FromUtf8(text.c_str())), DWORD_PTR(level));
  }
  SelectData(IDC_LEVELS, m_index.GetLevelFilter());
  if (levels.GetCurSel() < 0) levels.SetCurSel(levels.GetCount() - 1);
}

LONG CPbChartIndex::SelectedData(int combo) const {
  CComboBox box(GetDlgItem(combo)->GetSafeHwnd());
  const int row = box.GetCurSel();
  return row < 0 ? -1 : LONG(box.GetItemData(row));
}

void CPbChartIndex::SelectData(int combo, LONG data) {
  CComboBox box(GetDlgItem(combo)->GetSafeHwnd());
  for (int row = 0; row < box.GetCount(); ++row)
    if (LONG(box.GetItemData(row)) == data) box.SetCurSel(row);
}

void CPbChartIndex::ShowSortDirection() {
  const bool reversed = m_index.IsSortReversed();
  Check(this, IDC_ASCENDING, !reversed);
  Check(this, IDC_DESCENDING, reversed);
}

// The edit shows what the arrows set; the job's count follows it.
void CPbChartIndex::ShowColumns(LONG columns) {
  m_columns = columns;
  GetDlgItem(IDC_COLUMNS)->SetWindowText(FromUtf8(std::to_string(columns).c_str()));
  m_job.SetIndexColumnsCount(columns);
  m_job.Save();
}

void CPbChartIndex::StoreIndex() {
  m_index.Save(&m_pids);
  Relayout();
}

void CPbChartIndex::OnFont() {
  EditFont(pubparam::IndexFont, [this](const CTextStyle&) { Relayout(); });
}

void CPbChartIndex::Relayout() {
  Recompute();
  if (m_element) m_element->Layout();
  m_preview.Redraw();
}

void CPbChartIndex::OnFieldChanged() {
  const LONG field = SelectedData(IDC_FIELD);
  if (field < 0) return;
  m_index.SetPrimaryField(field);
  m_index.RefreshPosList(&m_job);
  FillLevels();
  StoreIndex();
}

void CPbChartIndex::OnSortChanged() {
  const LONG field = SelectedData(IDC_SORT);
  if (field < 0) return;
  m_index.SortBy(field);
  ShowSortDirection();
  StoreIndex();
}

void CPbChartIndex::OnLevelChanged() {
  m_index.SetLevelFilter(SelectedData(IDC_LEVELS));
  StoreIndex();
}

void CPbChartIndex::SortAgain() {
  const LONG field = SelectedData(IDC_SORT);
  m_index.SortBy(field);
  ShowSortDirection();
  StoreIndex();
}

void CPbChartIndex::OnAscending() {
  if (m_index.IsSortReversed()) SortAgain();
}

void CPbChartIndex::OnDescending() {
  if (!m_index.IsSortReversed()) SortAgain();
}

// The up arrow asks for -1: one column more.
void CPbChartIndex::OnColumnsSpin(NMHDR* header, LRESULT* result) {
  *result = 0;
  const LONG columns = std::clamp<LONG>(m_columns - reinterpret_cast<NMUPDOWN*>(header)->iDelta, kFewestColumns, kMostColumns);
  if (columns == m_columns) return;
  ShowColumns(columns);
  Relayout();
}

void CPbChartIndex::OnOrder() {
  const bool downOver = Checked(this, IDC_DOWN_OVER);
  m_job.SetOrderDownOver(downOver);
  m_job.Save();
  m_index.SetOrderThenDown(downOver);
  StoreIndex();
}
