#include "Widgetry/ProfileLayoutDlg.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "Widgetry/XProfile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MsgMap.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

constexpr DWORD kLayoutRadio = BS_AUTORADIOBUTTON | WS_TABSTOP;
constexpr DLGITEMTEMPLATE kLayoutItems[] = {
    {EDlgItemKind::Button, CProfileLayoutDlg::IDC_COLUMNS, u"&Columns", 7, 7, 60, 10, kLayoutRadio | WS_GROUP},
    {EDlgItemKind::Button, CProfileLayoutDlg::IDC_ROWS, u"&Rows", 7, 21, 60, 10, kLayoutRadio},
    {EDlgItemKind::Button, CProfileLayoutDlg::IDC_FIXED_WIDTH, u"&Use fixed width columns", 80, 7, 120, 10,
     BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP},
    {EDlgItemKind::Text, CProfileLayoutDlg::IDC_EDIT_LABEL, u"Edit Columns:", 7, 38, 100, 8, 0},
    {EDlgItemKind::ListView, CProfileLayoutDlg::IDC_WIDTHS, u"", 7, 49, 200, 90,
     LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_EDITLABELS | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 103, 145, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 157, 145, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kLayoutTemplate = {CProfileLayoutDlg::IDD, u"Composite Profile Layout",
                                         WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 214, 166, u"MS Shell Dlg",
                                         8, kLayoutItems, std::size(kLayoutItems)};

// The list's label column holds the width; the name is shown first.
constexpr int kWidthColumn = 0, kNameColumn = 1;

CString ProfileName(XChProfile* profile) {
  auto* named = dynamic_cast<XObject*>(static_cast<vlx::XObj*>(profile));
  return named ? named->GetName() : CString();
}

// A typed width: its leading decimal number, 0 for none or one below 1.
LONG TypedWidth(const WCHAR* text) {
  while (*text == u' ') ++text;
  if (*text == u'-') return 0;
  if (*text == u'+') ++text;
  long long width = 0;
  for (; *text >= u'0' && *text <= u'9' && width <= 0x7FFFFFFF; ++text) width = width * 10 + (*text - u'0');
  return LONG(std::min<long long>(width, 0x7FFFFFFF));
}

}  // namespace

BEGIN_MESSAGE_MAP(CProfileLayoutDlg, CHelpDlg)
ON_BN_CLICKED(IDC_COLUMNS, UpdateUI)
ON_BN_CLICKED(IDC_ROWS, UpdateUI)
ON_BN_CLICKED(IDC_FIXED_WIDTH, UpdateUI)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_WIDTHS, OnWidthChosen)
ON_NOTIFY(LVN_ENDLABELEDIT, IDC_WIDTHS, OnWidthEdited)
END_MESSAGE_MAP()

CProfileLayoutDlg::CProfileLayoutDlg(XProfile* profile, XProject* project, CWnd* parent)
    : CHelpDlg(kLayoutTemplate, parent), m_profile(profile), m_project(project) {}

BOOL CProfileLayoutDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  m_widths.SubclassDlgItem(IDC_WIDTHS, this);
  m_widths.SetExtendedStyle(m_widths.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  LoadData();
  UpdateUI();
  return TRUE;
}

CString CProfileLayoutDlg::WidthText(LONG width) { return FromUtf8(std::to_string(width) + " %"); }

void CProfileLayoutDlg::LoadData() {
  if (!m_profile || !m_project) return;
  const int view = m_profile->GetCompViewType();
  CButton(GetDlgItem((view & XProfile::kViewRows) ? IDC_ROWS : IDC_COLUMNS)->GetSafeHwnd()).SetCheck(BST_CHECKED);
  CButton(GetDlgItem(IDC_FIXED_WIDTH)->GetSafeHwnd()).SetCheck((view & XProfile::kViewFixedWidth) ? BST_CHECKED : BST_UNCHECKED);
  CRect client;
  m_widths.GetClientRect(&client);
  m_widths.InsertColumn(kWidthColumn, u"Width", LVCFMT_LEFT, client.Width() / 2);
  m_widths.InsertColumn(kNameColumn, u"Name", LVCFMT_LEFT, client.Width() / 2);
  const int order[] = {kNameColumn, kWidthColumn};
  m_widths.SetColumnOrderArray(2, order);
  std::vector<LONG> ids;
  m_profile->GetCompositeProfiles(ids, true);
  for (LONG id : ids) {
    XPtr<XChProfile> part;
    if (!m_project->GetProfile(id, &part) || !part) continue;
    LONG width = m_profile->GetCompViewWidth(id);
    if (width == -1) {
      width = LONG(100 / ids.size());
      m_profile->SetCompViewWidth(id, width);
    }
    const int row = m_widths.InsertItem(m_widths.GetItemCount(), WidthText(width).GetString());
    m_widths.SetItemText(row, kNameColumn, ProfileName(part.get()).GetString());
    m_rows.push_back({id, width});
  }
}

bool CProfileLayoutDlg::IsChecked(int id) const {
  return CButton(GetDlgItem(id)->GetSafeHwnd()).GetCheck() == BST_CHECKED;
}

void CProfileLayoutDlg::UpdateUI() {
  const bool columns = !IsChecked(IDC_ROWS);
  GetDlgItem(IDC_EDIT_LABEL)->EnableWindow(columns);
  GetDlgItem(IDC_FIXED_WIDTH)->EnableWindow(columns);
  m_widths.EnableWindow(columns && IsChecked(IDC_FIXED_WIDTH));
}

// Choosing a row opens its width for editing, as the bare number.
void CProfileLayoutDlg::OnWidthChosen(NMHDR* notice, LRESULT*) {
  const auto* change = reinterpret_cast<NMLISTVIEW*>(notice);
  const int row = change->iItem;
  if (row < 0 || row >= int(m_rows.size()) || !(change->uNewState & LVIS_SELECTED) || (change->uOldState & LVIS_SELECTED))
    return;
  m_widths.SetItemText(row, kWidthColumn, FromUtf8(std::to_string(m_rows[size_t(row)].width)).GetString());
  m_widths.EditLabel(row);
}

// The typed number becomes the row's width; the list shows it as a percentage itself.
void CProfileLayoutDlg::OnWidthEdited(NMHDR* notice, LRESULT* result) {
  const auto* edit = reinterpret_cast<NMLVDISPINFO*>(notice);
  *result = FALSE;
  const int row = edit->item.iItem;
  if (row < 0 || row >= int(m_rows.size())) return;
  CRow& edited = m_rows[size_t(row)];
  if (edit->item.pszText) edited.width = TypedWidth(edit->item.pszText);
  m_widths.SetItemText(row, kWidthColumn, WidthText(edited.width).GetString());
}

void CProfileLayoutDlg::OnOK() {
  if (m_profile) {
    if (IsChecked(IDC_ROWS)) m_profile->AddCompViewType(XProfile::kViewRows);
    else m_profile->RemCompViewType(XProfile::kViewRows);
    if (IsChecked(IDC_FIXED_WIDTH)) m_profile->AddCompViewType(XProfile::kViewFixedWidth);
    else m_profile->RemCompViewType(XProfile::kViewFixedWidth);
    for (const CRow& row : m_rows) m_profile->SetCompViewWidth(row.id, row.width);
  }
  CHelpDlg::OnOK();
}

void ReCalcFormulas(XChScenario* scenario) {
  XPtr<XIterator> charts;
  if (scenario) scenario->EnumCharts(&charts);
  for (XPtr<vlx::XObj> object; charts && charts->GetNext(&object);)
    if (XPtr<XChart> chart(object.get()); chart) chart->RecalculateFormulas();
}
