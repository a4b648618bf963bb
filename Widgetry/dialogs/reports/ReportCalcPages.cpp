#include "dialogs/reports/ReportCalcPages.h"

#include <algorithm>
#include <iterator>

#include "VLZtsm/CExpression.h"
#include "dialogs/reports/ReportFields.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowStyles.h"
#include "vlx/XChFieldDef.h"

namespace {


using M = CSummaryPage;
constexpr DLGITEMTEMPLATE kSummaryItems[] = {
    {EDlgItemKind::Text, M::IDC_INTRO, u"Select the fields and calculation method.", 7, 7, 280, 8, 0},
    {EDlgItemKind::Text, M::IDC_TABS_PLACE, u"", 7, 20, 290, 14, 0},
    {EDlgItemKind::Text, M::IDC_TREE_LABEL, u"S&ummary for:", 7, 38, 100, 8, 0},
    {EDlgItemKind::TreeView, M::IDC_TREE, u"", 7, 49, 140, 96,
     TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Text, M::IDC_FIELDS_LABEL, u"Selected &Fields:", 157, 38, 100, 8, 0},
    {EDlgItemKind::ListView, M::IDC_FIELDS, u"", 157, 49, 140, 96,
     LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Button, M::IDC_SHOW, u"Show:", 7, 149, 140, 34, BS_GROUPBOX},
    {EDlgItemKind::Button, M::IDC_DETAIL, u"&Detail and Summary", 13, 159, 120, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {EDlgItemKind::Button, M::IDC_SUMMARY_ONLY, u"Summary &Only", 13, 171, 120, 10, BS_AUTORADIOBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, M::IDC_PERCENT, u"&Calculate Percent of Total Sums", 157, 159, 140, 10,
     BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP},
};
constexpr DLGTEMPLATE kSummaryTemplate{M::IDD, u"Report Summary", kReportPageStyle, 304, 188, u"MS Shell Dlg", 8,
                                       kSummaryItems, std::size(kSummaryItems)};

using C = CCriteriaPage;
constexpr DLGITEMTEMPLATE kCriteriaItems[] = {
    {EDlgItemKind::Text, C::IDC_INTRO, u"Set the criteria to include specified data.", 7, 7, 280, 8, 0},
    {EDlgItemKind::Text, C::IDC_EDITOR_PLACE, u"", 7, 20, 316, 146, 0},
};
constexpr DLGTEMPLATE kCriteriaTemplate{C::IDD, u"Criteria", kReportPageStyle, 330, 172, u"MS Shell Dlg", 8,
                                        kCriteriaItems, std::size(kCriteriaItems)};
// Where the editor goes when the page has no placeholder.
constexpr RECT kDefaultEditorPlace{0, 0, 734, 238};

using R = CRangePage;
constexpr DWORD kRadio = BS_AUTORADIOBUTTON | WS_TABSTOP;
constexpr DWORD kCount = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DLGITEMTEMPLATE kRangeItems[] = {
    {EDlgItemKind::Text, R::IDC_INTRO, u"Select the range of boxes to be included in a dynamic report.", 7, 7, 280, 8, 0},
    {EDlgItemKind::Button, R::IDC_TOP, u"Top:", 7, 20, 140, 76, BS_GROUPBOX},
    {EDlgItemKind::Button, R::IDC_TOP_CHART, u"&Top of Chart", 13, 32, 80, 10, kRadio | WS_GROUP},
    {EDlgItemKind::Button, R::IDC_TOP_SELF, u"&Self", 13, 46, 80, 10, kRadio},
    {EDlgItemKind::Button, R::IDC_TOP_UP, u"Level &Up", 13, 60, 60, 10, kRadio},
    {EDlgItemKind::Button, R::IDC_TOP_DOWN, u"Level &Down", 13, 76, 60, 10, kRadio},
    {EDlgItemKind::Edit, R::IDC_TOP_UP_COUNT, u"", 80, 58, 30, 12, kCount | WS_GROUP},
    {EDlgItemKind::UpDown, R::IDC_TOP_UP_SPIN, u"", 111, 58, 9, 12, 0},
    {EDlgItemKind::Edit, R::IDC_TOP_DOWN_COUNT, u"", 80, 74, 30, 12, kCount},
    {EDlgItemKind::UpDown, R::IDC_TOP_DOWN_SPIN, u"", 111, 74, 9, 12, 0},
    {EDlgItemKind::Button, R::IDC_BOTTOM, u"Bottom:", 157, 20, 140, 76, BS_GROUPBOX},
    {EDlgItemKind::Button, R::IDC_BOTTOM_CHART, u"&Bottom of Chart", 163, 32, 80, 10, kRadio | WS_GROUP},
    {EDlgItemKind::Button, R::IDC_BOTTOM_SELF, u"S&elf", 163, 46, 80, 10, kRadio},
    {EDlgItemKind::Button, R::IDC_BOTTOM_UP, u"Level U&p", 163, 60, 60, 10, kRadio},
    {EDlgItemKind::Button, R::IDC_BOTTOM_DOWN, u"Level D&own", 163, 76, 60, 10, kRadio},
    {EDlgItemKind::Edit, R::IDC_BOTTOM_UP_COUNT, u"", 230, 58, 30, 12, kCount | WS_GROUP},
    {EDlgItemKind::UpDown, R::IDC_BOTTOM_UP_SPIN, u"", 261, 58, 9, 12, 0},
    {EDlgItemKind::Edit, R::IDC_BOTTOM_DOWN_COUNT, u"", 230, 74, 30, 12, kCount},
    {EDlgItemKind::UpDown, R::IDC_BOTTOM_DOWN_SPIN, u"", 261, 74, 9, 12, 0},
    {EDlgItemKind::Button, R::IDC_PEERS, u"&Include Peers", 7, 104, 100, 10, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP},
};
constexpr DLGTEMPLATE kRangeTemplate{R::IDD, u"Range", kReportPageStyle, 304, 188, u"MS Shell Dlg", 8, kRangeItems,
                                     std::size(kRangeItems)};

// The options of the two ends: mode, button, count field and spin control (0 for none).
struct Option {
  DWORD mode;
  int button, count, spin;
};
constexpr Option kTopOptions[] = {{R::ermTopOfChart, R::IDC_TOP_CHART, 0, 0},
                                  {R::ermSelf, R::IDC_TOP_SELF, 0, 0},
                                  {R::ermLevelUp, R::IDC_TOP_UP, R::IDC_TOP_UP_COUNT, R::IDC_TOP_UP_SPIN},
                                  {R::ermLevelDown, R::IDC_TOP_DOWN, R::IDC_TOP_DOWN_COUNT, R::IDC_TOP_DOWN_SPIN}};
constexpr Option kBottomOptions[] = {
    {R::ermBottomOfChart, R::IDC_BOTTOM_CHART, 0, 0},
    {R::ermSelf, R::IDC_BOTTOM_SELF, 0, 0},
    {R::ermLevelUp, R::IDC_BOTTOM_UP, R::IDC_BOTTOM_UP_COUNT, R::IDC_BOTTOM_UP_SPIN},
    {R::ermLevelDown, R::IDC_BOTTOM_DOWN, R::IDC_BOTTOM_DOWN_COUNT, R::IDC_BOTTOM_DOWN_SPIN}};

int Clamped(int count) { return std::clamp(count, R::kMinCount, R::kMaxCount); }
DWORD Packed(int up, int down) { return DWORD(up) << 16 | DWORD(down & 0xFFFF); }

}  // namespace

// ---- Report Summary

CSummaryPage::CSummaryPage(CReportWrap& report, XProject* project) : CReportPage(kSummaryTemplate, report, project) {}

bool CSummaryPage::InitPage() {
  CWnd* place = GetDlgItem(IDC_TABS_PLACE);
  CRect rect;
  place->GetWindowRect(&rect);
  CPoint topLeft(rect.left, rect.top), bottomRight(rect.right, rect.bottom);
  ScreenToClient(&topLeft);
  ScreenToClient(&bottomRight);
  place->ShowWindow(SW_HIDE);
  m_tabs = std::make_unique<CTabCtrl>();
  m_tabs->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y), this, IDC_TABS);
  for (const WCHAR* type : {u"SUM", u"AVG", u"MIN", u"MAX"}) m_tabs->InsertItem(m_tabs->GetItemCount(), type);
  m_tabs->SetCurSel(0);
  m_tree.SubclassDlgItem(IDC_TREE, this);
  m_fields.SubclassDlgItem(IDC_FIELDS, this);
  m_fields.SetExtendedStyle(m_fields.GetExtendedStyle() | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  m_fields.InsertColumn(0, u"");
  m_showing = true;
  for (const XPtr<XChFieldDef>& field : SummaryFields(m_project)) {
    const int row = m_fields.InsertItem(m_fields.GetItemCount(), FieldLabel(field.get()).GetString());
    m_fields.SetItemData(row, DWORD_PTR(field.get()));
  }
  m_showing = false;
  m_fields.SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
  Layout().AddItem(m_tabs->GetSafeHwnd(), 0, 0, 1, 0);
  Layout().AddItem(IDC_TREE, 0, 0, 0.5, 1);
  Layout().AddItem(IDC_FIELDS, 0.5, 0, 1, 1);
  Layout().AddItem(IDC_FIELDS_LABEL, 0.5, 0, 0.5, 0);
  for (int id : {IDC_SHOW, IDC_DETAIL, IDC_SUMMARY_ONLY, IDC_PERCENT}) Layout().AddItem(id, 0, 1, 0, 1);
  return true;
}

BOOL CSummaryPage::OnSetActive() {
  Refill();
  ShowDetail();
  return CReportPage::OnSetActive();
}

void CSummaryPage::Refill() {
  const auto found = m_levels.find(m_tree.GetSelectedItem());
  const CRepGroupWrap* selected = found == m_levels.end() ? nullptr : found->second;
  m_levels.clear();
  m_tree.DeleteAllItems();
  HTREEITEM parent = m_tree.InsertItem(u"Report");
  m_levels[parent] = m_report.detail.get();
  HTREEITEM reselect = parent;
  for (const XPtr<CRepGroupWrap>& group : m_report.groups) {
    parent = m_tree.InsertItem(FieldLabel(group->field.get()).GetString(), parent);
    m_levels[parent] = group.get();
    if (HTREEITEM up = m_tree.GetParentItem(parent)) m_tree.Expand(up, TVE_EXPAND);
    if (group.get() == selected) reselect = parent;
  }
  m_tree.SelectItem(reselect);
  ShowLevel();
}

CRepGroupWrap* CSummaryPage::SelectedLevel() {
  const auto found = m_levels.find(m_tree.GetSelectedItem());
  return found == m_levels.end() ? nullptr : found->second;
}

void CSummaryPage::ShowLevel() {
  CRepGroupWrap* level = SelectedLevel();
  const int type = std::clamp(m_tabs->GetCurSel(), 0, kSummaryTypeCount - 1);
  m_fields.EnableWindow(level != nullptr);
  m_showing = true;
  for (int row = 0; row < m_fields.GetItemCount(); ++row) {
    auto* field = reinterpret_cast<XChFieldDef*>(m_fields.GetItemData(row));
    m_fields.SetCheck(row, level && level->summaries[type].Holds(field));
  }
  m_showing = false;
}

void CSummaryPage::OnFieldChecked(int row) {
  CRepGroupWrap* level = SelectedLevel();
  if (m_showing || !level || row < 0 || row >= m_fields.GetItemCount()) return;
  auto* field = reinterpret_cast<XChFieldDef*>(m_fields.GetItemData(row));
  CRepSummarySlot& slot = level->summaries[std::clamp(m_tabs->GetCurSel(), 0, kSummaryTypeCount - 1)];
  const bool checked = m_fields.GetCheck(row);
  if (checked && !slot.Holds(field)) slot.Add(field);
  if (!checked)
    slot.fields.erase(std::remove_if(slot.fields.begin(), slot.fields.end(),
                                     [field](const XPtr<XChFieldDef>& held) { return held.get() == field; }),
                      slot.fields.end());
}

void CSummaryPage::ShowDetail() {
  CheckItem(this, IDC_DETAIL, m_report.style.showDetail != 0);
  CheckItem(this, IDC_SUMMARY_ONLY, m_report.style.showDetail == 0);
}

BOOL CSummaryPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && (LOWORD(wParam) == IDC_DETAIL || LOWORD(wParam) == IDC_SUMMARY_ONLY)) {
    m_report.style.showDetail = LOWORD(wParam) == IDC_DETAIL ? 1 : 0;
    ShowDetail();
    return TRUE;
  }
  return CReportPage::OnCommand(wParam, lParam);
}

BOOL CSummaryPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
  if ((notice->idFrom == IDC_TABS && notice->code == TCN_SELCHANGE) ||
      (notice->idFrom == IDC_TREE && notice->code == TVN_SELCHANGED)) {
    ShowLevel();
    return TRUE;
  }
  if (notice->idFrom == IDC_TREE && notice->code == TVN_ITEMEXPANDING) {
    *result = reinterpret_cast<const NMTREEVIEW*>(lParam)->action == TVE_COLLAPSE;
    return TRUE;
  }
  if (notice->idFrom == IDC_FIELDS && notice->code == LVN_ITEMCHANGED) {
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
    if ((change->uChanged & LVIF_STATE) && ((change->uOldState ^ change->uNewState) & LVIS_STATEIMAGEMASK))
      OnFieldChecked(change->iItem);
  }
  return CReportPage::OnNotify(wParam, lParam, result);
}

// ---- Criteria

CCriteriaPage::CCriteriaPage(CReportWrap& report, XProject* project, IConstantEdit* constants)
    : CReportPage(kCriteriaTemplate, report, project),
      m_editor(std::make_unique<CExpressionCtrl>(project, eecmFull, report.style.selection.get(), false, constants, nullptr)) {}

CCriteriaPage::~CCriteriaPage() = default;

bool CCriteriaPage::InitPage() {
  CRect place(kDefaultEditorPlace);
  if (CWnd* placeholder = GetDlgItem(IDC_EDITOR_PLACE)) {
    placeholder->GetWindowRect(&place);
    CPoint topLeft(place.left, place.top), bottomRight(place.right, place.bottom);
    ScreenToClient(&topLeft);
    ScreenToClient(&bottomRight);
    place = CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    Layout().AddItem(IDC_EDITOR_PLACE, 0, 0, 1, 1);
  }
  m_editor->Create(place, this, true);
  Layout().AddItem(m_editor->GetSafeHwnd(), 0, 0, 1, 1);
  return true;
}

BOOL CCriteriaPage::OnSetActive() {
  m_editor->setExpression(m_report.style.selection ? m_report.style.selection->Copy().get() : nullptr, true);
  return CReportPage::OnSetActive();
}

bool CCriteriaPage::SaveToReport() {
  m_report.style.selection = CExpressionPtr();
  XPtr<CExpression> edited;
  if (!m_editor->GetSafeHwnd() || !m_editor->getExpression(&edited, true)) return false;
  if (edited && !edited->IsEmpty()) m_report.style.selection = edited->Copy();
  m_report.style.members |= CReportStyle::M_SELECTION;
  return true;
}

// ---- Range

CRangePage::CRangePage(CReportWrap& report) : ETSLayoutPropertyPage(kRangeTemplate), m_report(report) {}

CRangePage::End CRangePage::FromStored(const std::pair<DWORD, DWORD>& stored) {
  return End{stored.first, Clamped(int(stored.second >> 16)), Clamped(int(stored.second & 0xFFFF))};
}

BOOL CRangePage::OnInitDialog() {
  m_top = FromStored(m_report.style.params2);
  m_bottom = FromStored(m_report.style.params1);
  if (m_top.mode < ermTopOfChart || m_top.mode > ermLevelDown) m_top.mode = ermSelf;
  if (m_bottom.mode < ermSelf || m_bottom.mode > ermBottomOfChart) m_bottom.mode = ermSelf;
  m_peers = m_report.style.auxFlag ? 1 : 0;
  ETSLayoutPropertyPage::OnInitDialog();
  for (bool top : {true, false}) {
    for (const Option& option : top ? kTopOptions : kBottomOptions) {
      const bool chosen = option.mode == (top ? m_top : m_bottom).mode;
      CheckItem(this, option.button, chosen);
      if (option.count) {
        EnableItem(this, option.count, chosen);
        EnableItem(this, option.spin, chosen);
      }
    }
  }
  return TRUE;
}

void CRangePage::DoDataExchange(CDataExchange* dx) {
  const std::pair<int, int*> counts[] = {{IDC_TOP_UP_COUNT, &m_top.up},
                                         {IDC_TOP_DOWN_COUNT, &m_top.down},
                                         {IDC_BOTTOM_UP_COUNT, &m_bottom.up},
                                         {IDC_BOTTOM_DOWN_COUNT, &m_bottom.down}};
  for (const auto& [id, value] : counts) {
    DDX_Text(dx, id, *value);
    DDV_MinMaxInt(dx, *value, kMinCount, kMaxCount);
  }
  DDX_Check(dx, IDC_PEERS, m_peers);
}

void CRangePage::Choose(bool top, DWORD mode) {
  UpdateData(TRUE);
  End& end = top ? m_top : m_bottom;
  end.mode = mode;
  for (const Option& option : top ? kTopOptions : kBottomOptions) {
    if (!option.count) continue;
    const bool chosen = option.mode == mode;
    if (!chosen && GetDlgItem(option.count)->IsWindowEnabled()) {
      int& count = option.mode == ermLevelUp ? end.up : end.down;
      count = Clamped(count);
      GetDlgItem(option.count)->SetWindowText(FromUtf8(std::to_string(count)));
    }
    EnableItem(this, option.count, chosen);
    EnableItem(this, option.spin, chosen);
  }
}

bool CRangePage::IsValidRange(DWORD top, int topUp, int topDown, DWORD bottom, int bottomUp, int bottomDown) {
  switch (bottom) {
    case ermSelf: return top != ermLevelDown;
    case ermLevelUp: return top == ermTopOfChart || (top == ermLevelUp && topUp > bottomUp);
    case ermLevelDown: return top != ermLevelDown || bottomDown > topDown;
    default: return true;
  }
}

bool CRangePage::StoreAndCheck() {
  // Counts outside 1 to 99 keep the page, as the spin controls allow no others.
  if (!UpdateData(TRUE)) return false;
  CReportStyle& style = m_report.style;
  if (BYTE(m_peers) != style.auxFlag) {
    style.auxFlag = BYTE(m_peers);
    style.members |= CReportStyle::M_AUX_VALUE;
  }
  const auto store = [&style](std::pair<DWORD, DWORD>& stored, const End& end, LONG bit) {
    const std::pair<DWORD, DWORD> now{end.mode, Packed(end.up, end.down)};
    if (now == stored) return;
    stored = now;
    style.members |= bit;
  };
  store(style.params2, m_top, CReportStyle::M_PARAMS2);
  store(style.params1, m_bottom, CReportStyle::M_PARAMS1);
  if (IsValidRange(m_top.mode, m_top.up, m_top.down, m_bottom.mode, m_bottom.up, m_bottom.down)) return true;
  AfxMessageBox(u"The top level must be above the bottom level.", MB_OK);
  return false;
}

BOOL CRangePage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    for (bool top : {true, false})
      for (const Option& option : top ? kTopOptions : kBottomOptions)
        if (option.button == LOWORD(wParam)) return (Choose(top, option.mode), TRUE);
  }
  return ETSLayoutPropertyPage::OnCommand(wParam, lParam);
}

BOOL CRangePage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
  if (notice->code == UDN_DELTAPOS) {
    for (bool top : {true, false})
      for (const Option& option : top ? kTopOptions : kBottomOptions)
        if (option.spin && UINT_PTR(option.spin) == notice->idFrom) {
          // The up arrow asks for -1.
          CWnd* field = GetDlgItem(option.count);
          const int now = std::atoi(ToUtf8(field->GetWindowText().str()).c_str());
          field->SetWindowText(FromUtf8(std::to_string(Clamped(now - reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta))));
          return TRUE;
        }
  }
  return ETSLayoutPropertyPage::OnNotify(wParam, lParam, result);
}
