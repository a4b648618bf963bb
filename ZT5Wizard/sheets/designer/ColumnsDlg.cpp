#include "sheets/designer/ColumnsDlg.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>

#include "VLZtxx/records/CPosLayout.h"
#include "vlx/XProperty.h"
#include "ZTViewCtrl/RegSettings.h"
#include "ZTViewCtrl/Unit.h"
#include "platform/ResModule.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowStyles.h"
#include "sheets/designer/Label6Form.h"
#include "sheets/designer/LayoutItems.h"

namespace {

using D = CColumnsDlg;
constexpr DWORD kEditStyle = WS_TABSTOP, kCheck = BS_AUTOCHECKBOX | WS_TABSTOP, kRadio = BS_AUTORADIOBUTTON;
constexpr DLGITEMTEMPLATE kColumnsItems[] = {
    {EDlgItemKind::Text, D::IDC_MARGINS, u"Margins (in inches):", 7, 7, 120, 8, 0},
    {EDlgItemKind::Text, -1, u"L&eft", 14, 21, 30, 8, 0},
    {EDlgItemKind::Edit, D::IDC_LEFT, u"", 46, 19, 36, 12, kEditStyle},
    {EDlgItemKind::UpDown, D::IDC_LEFT_SPIN, u"", 82, 19, 10, 12, 0},
    {EDlgItemKind::Text, -1, u"To&p", 100, 21, 30, 8, 0},
    {EDlgItemKind::Edit, D::IDC_TOP, u"", 132, 19, 36, 12, kEditStyle},
    {EDlgItemKind::UpDown, D::IDC_TOP_SPIN, u"", 168, 19, 10, 12, 0},
    {EDlgItemKind::Text, -1, u"Ri&ght", 14, 37, 30, 8, 0},
    {EDlgItemKind::Edit, D::IDC_RIGHT, u"", 46, 35, 36, 12, kEditStyle},
    {EDlgItemKind::UpDown, D::IDC_RIGHT_SPIN, u"", 82, 35, 10, 12, 0},
    {EDlgItemKind::Text, -1, u"B&ottom", 100, 37, 30, 8, 0},
    {EDlgItemKind::Edit, D::IDC_BOTTOM, u"", 132, 35, 36, 12, kEditStyle},
    {EDlgItemKind::UpDown, D::IDC_BOTTOM_SPIN, u"", 168, 35, 10, 12, 0},
    {EDlgItemKind::Button, D::IDC_RESET, u"&Reset", 186, 27, 44, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"&Number of Columns:", 7, 58, 80, 8, 0},
    {EDlgItemKind::Edit, D::IDC_COLUMNS, u"", 90, 56, 30, 12, kEditStyle | ES_READONLY},
    {EDlgItemKind::UpDown, D::IDC_COLUMNS_SPIN, u"", 120, 56, 10, 12, 0},
    {EDlgItemKind::Button, D::IDC_AUTOSIZE, u"&Autosize", 14, 74, 60, 10, kRadio | WS_GROUP},
    {EDlgItemKind::Button, D::IDC_PEERS, u"&Include Peers", 80, 74, 70, 10, kCheck},
    {EDlgItemKind::Button, D::IDC_FIXED, u"&Fixed", 14, 88, 60, 10, kRadio},
    {EDlgItemKind::Text, -1, u"&Column:", 24, 104, 40, 8, 0},
    {EDlgItemKind::ComboBox, D::IDC_COLUMN, u"", 66, 102, 40, 80, CBS_DROPDOWNLIST | WS_TABSTOP},
    {EDlgItemKind::Text, D::IDC_SIZE_LABEL, u"Si&ze (in inches):", 112, 104, 64, 8, 0},
    {EDlgItemKind::Edit, D::IDC_SIZE, u"", 178, 102, 40, 12, kEditStyle},
    {EDlgItemKind::Button, D::IDC_MULTI_RECORD, u"&Multi-Record Box", 7, 124, 90, 10, BS_3STATE | WS_TABSTOP},
    {EDlgItemKind::Button, D::IDC_SHOW_MARGINS, u"&Show Margins", 7, 138, 90, 10, kCheck},
    {EDlgItemKind::Button, D::IDC_SHOW_LINES, u"Show Column &Lines", 100, 138, 90, 10, kCheck},
    {EDlgItemKind::Button, IDOK, u"OK", 126, 156, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 180, 156, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kColumnsTemplate = {D::IDD, u"Layout Options", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                          237, 177, u"MS Shell Dlg", 8, kColumnsItems, std::size(kColumnsItems)};

constexpr UINT IDS_MARGINS_MM = 4453, IDS_SIZE_MM = 4454, IDS_SIZE_LIMIT = 4481, IDS_MARGIN_LIMIT = 4366;
constexpr double kMillimetres = 25.4;
constexpr int kMaxColumns = 30;

struct CMarginEdit {
  int edit;
  int spin;
  int index;  // the canvas's margin index
  LONG member;
};
constexpr CMarginEdit kMargins[] = {
    {D::IDC_TOP, D::IDC_TOP_SPIN, CSLayoutManager::kTop, CL6BoxLayoutStyle::M_TOP_MARGIN},
    {D::IDC_BOTTOM, D::IDC_BOTTOM_SPIN, CSLayoutManager::kBottom, CL6BoxLayoutStyle::M_BOTTOM_MARGIN},
    {D::IDC_LEFT, D::IDC_LEFT_SPIN, CSLayoutManager::kLeft, CL6BoxLayoutStyle::M_LEFT_MARGIN},
    {D::IDC_RIGHT, D::IDC_RIGHT_SPIN, CSLayoutManager::kRight, CL6BoxLayoutStyle::M_RIGHT_MARGIN},
};

CString loadedText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

// The message with its %s in place.
CString withValue(UINT id, const CString& value) {
  const std::u16string text = loadedText(id).str();
  const size_t at = text.find(u"%s");
  return at == std::u16string::npos ? CString(text.c_str())
                                    : CString((text.substr(0, at) + value.str() + text.substr(at + 2)).c_str());
}

}  // namespace

BEGIN_MESSAGE_MAP(CColumnsDlg, CHelpDlg)
ON_BN_CLICKED(CColumnsDlg::IDC_AUTOSIZE, OnSizing)
ON_BN_CLICKED(CColumnsDlg::IDC_FIXED, OnSizing)
ON_BN_CLICKED(CColumnsDlg::IDC_PEERS, OnSizing)
ON_BN_CLICKED(CColumnsDlg::IDC_RESET, OnReset)
ON_CBN_SELCHANGE(CColumnsDlg::IDC_COLUMN, OnColumn)
ON_CONTROL(EN_KILLFOCUS, CColumnsDlg::IDC_SIZE, OnSizeLeft)
ON_CONTROL_RANGE(EN_KILLFOCUS, CColumnsDlg::IDC_TOP, CColumnsDlg::IDC_RIGHT, OnMarginLeft)
ON_NOTIFY_RANGE(UDN_DELTAPOS, CColumnsDlg::IDC_COLUMNS_SPIN, CColumnsDlg::IDC_RIGHT_SPIN, OnSpin)
ON_BN_CLICKED(CColumnsDlg::IDC_MULTI_RECORD, OnMultiRecord)
END_MESSAGE_MAP()

CColumnsDlg::CColumnsDlg(CLabel6Form& canvas, ILabel6Page& page, bool subBoxLayout, CWnd* parent, CColumnsRecordMode records)
    : CHelpDlg(kColumnsTemplate, parent),
      m_canvas(canvas),
      m_page(page),
      m_subBox(subBoxLayout),
      m_inches(!page.isMetric()),
      m_style(CL6BoxLayoutStyle::M_COLUMNS),
      m_records(records),
      m_singleResult(records.singleRecord) {
  if (canvas.GetLayout()) canvas.GetLayout()->GetStyle(&m_style);
  // What the user dragged on the canvas counts over what the layout holds.
  if (canvas.Style().members & CL6BoxLayoutStyle::M_COLUMNS) {
    m_style.columnMode = canvas.Style().columnMode;
    m_style.columnWidths = canvas.Style().columnWidths;
  }
}

double CColumnsDlg::value(int id) const {
  CString text = GetDlgItem(id)->GetWindowText();
  ReplaceDecimalSeparator(text, false);
  const std::string utf8 = ToUtf8(text.str());
  char* end = nullptr;
  const double number = std::strtod(utf8.c_str(), &end);
  return end == utf8.c_str() ? 0.0 : number;
}

void CColumnsDlg::show(int id, double number) {
  CString text = RoundValue(number, 2, 8);
  ReplaceDecimalSeparator(text, true);
  GetDlgItem(id)->SetWindowText(text);
}

bool CColumnsDlg::checked(int id) const { return CButton(GetDlgItem(id)->GetSafeHwnd()).GetCheck() == BST_CHECKED; }

BOOL CColumnsDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  const LONG columns = std::max<LONG>(designer::ColumnCount(m_canvas.GetLayout()), 1);
  const double* stored = m_style.columnWidths.GetArray();
  const LONG storedCount = LONG(m_style.columnWidths.GetLength());
  CComboBox list(GetDlgItem(IDC_COLUMN)->GetSafeHwnd());
  for (LONG c = 0; c < columns; ++c) {
    // A column without a width of its own takes the last one there is, else an inch.
    const double inches = stored && storedCount > 0 ? stored[std::min(c, storedCount - 1)] : 1.0;
    m_widths.push_back(m_inches ? inches : inches * kMillimetres);
    list.AddString(FromUtf8(std::to_string(c + 1)).GetString());
  }
  list.SetCurSel(0);
  CButton(GetDlgItem(IDC_AUTOSIZE)->GetSafeHwnd()).SetCheck(m_style.columnMode != 0 ? BST_CHECKED : BST_UNCHECKED);
  CButton(GetDlgItem(IDC_FIXED)->GetSafeHwnd()).SetCheck(m_style.columnMode == 0 ? BST_CHECKED : BST_UNCHECKED);
  CButton(GetDlgItem(IDC_PEERS)->GetSafeHwnd()).SetCheck(m_style.columnMode == 1 ? BST_CHECKED : BST_UNCHECKED);
  CButton(GetDlgItem(IDC_SHOW_LINES)->GetSafeHwnd()).SetCheck(m_canvas.IsShowColumnLines() ? BST_CHECKED : BST_UNCHECKED);
  enableSizing();
  show(IDC_SIZE, m_widths[0]);
  m_style.members = 0;
  m_initialised = true;
  if (!m_inches) {
    GetDlgItem(IDC_SIZE_LABEL)->SetWindowText(loadedText(IDS_SIZE_MM));
    GetDlgItem(IDC_MARGINS)->SetWindowText(loadedText(IDS_MARGINS_MM));
  }
  GetDlgItem(IDC_COLUMNS)->SetWindowText(FromUtf8(std::to_string(columns)));
  for (const CMarginEdit& margin : kMargins) {
    const double inches = m_canvas.GetMargin(margin.index);
    show(margin.edit, m_inches ? inches : inches * kMillimetres);
    if (m_subBox) GetDlgItem(margin.edit)->EnableWindow(FALSE), GetDlgItem(margin.spin)->EnableWindow(FALSE);
  }
  showMultiRecord();
  if (m_subBox) GetDlgItem(IDC_SHOW_MARGINS)->EnableWindow(FALSE), GetDlgItem(IDC_RESET)->EnableWindow(FALSE);
  CButton(GetDlgItem(IDC_SHOW_MARGINS)->GetSafeHwnd()).SetCheck(m_canvas.IsShowMargins() ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

// Checked for multi-record boxes, mixed when the boxes differ; off without a layout record or
// where no box can hold several records.
void CColumnsDlg::showMultiRecord() {
  const auto* record = dynamic_cast<const CPosLayout*>(m_records.posLayout);
  const bool possible = !m_records.noMultiRecord;
  int state = BST_UNCHECKED;
  if (record && ((record->members & CPosLayout::M_MULTI_RECORD) || !possible))
    state = possible && (record->flags & CPosLayout::F_MULTI_RECORD) ? BST_CHECKED : BST_UNCHECKED;
  else if (record)
    state = BST_INDETERMINATE;
  CButton(GetDlgItem(IDC_MULTI_RECORD)->GetSafeHwnd()).SetCheck(state);
  m_multiState = state;
  const bool offered = record && (m_records.posLayout->AllMembers & CPosLayout::M_MULTI_RECORD);
  GetDlgItem(IDC_MULTI_RECORD)->EnableWindow(offered && possible);
}

// A click turns a checked box off and any other on: the mixed state is never chosen.
void CColumnsDlg::OnMultiRecord() {
  CButton check(GetDlgItem(IDC_MULTI_RECORD)->GetSafeHwnd());
  const int state = m_multiState == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
  check.SetCheck(state);
  m_multiState = state;
  m_multiChanged = true;
  m_singleResult = state != BST_CHECKED;
}

void CColumnsDlg::enableSizing() {
  const bool automatic = checked(IDC_AUTOSIZE);
  GetDlgItem(IDC_SIZE)->EnableWindow(!automatic);
  GetDlgItem(IDC_COLUMN)->EnableWindow(!automatic);
  GetDlgItem(IDC_PEERS)->EnableWindow(automatic);
  m_style.columnMode = !automatic ? 0 : checked(IDC_PEERS) ? 1 : 2;
  if (m_initialised) m_style.members |= CL6BoxLayoutStyle::M_COLUMNS;
  GetDlgItem(IDC_SHOW_LINES)->EnableWindow(m_style.columnMode == 0);
  if (m_style.columnMode != 0) CButton(GetDlgItem(IDC_SHOW_LINES)->GetSafeHwnd()).SetCheck(BST_UNCHECKED);
}

void CColumnsDlg::OnSizing() { enableSizing(); }

void CColumnsDlg::OnReset() {
  for (const CMarginEdit& margin : kMargins) show(margin.edit, m_inches ? 1.0 / 36 : kMillimetres / 36);
}

void CColumnsDlg::OnColumn() {
  const int row = CComboBox(GetDlgItem(IDC_COLUMN)->GetSafeHwnd()).GetCurSel();
  if (row < 0 || row >= int(m_widths.size())) return;
  m_shownColumn = row;
  show(IDC_SIZE, m_widths[row]);
}

void CColumnsDlg::refuse(UINT message, double limit, int id) {
  AfxMessageBox(withValue(message, CUnit::Round(m_inches ? 0 : 4, limit, 8)).GetString(), MB_OK);
  GetDlgItem(id)->SetFocus();
}

bool CColumnsDlg::sizeFits(bool tell) {
  if (value(IDC_SIZE) <= sizeLimit(tell)) return true;
  if (tell) refuse(IDS_SIZE_LIMIT, sizeLimit(tell), IDC_SIZE);
  return false;
}

bool CColumnsDlg::marginFits(int id, bool tell) {
  const double margin = value(id);
  if (margin >= 0 && margin <= marginLimit() + 1e-9) return true;
  if (tell) refuse(IDS_MARGIN_LIMIT, marginLimit(), id);
  return false;
}

void CColumnsDlg::OnSizeLeft() {
  if (m_cancelling || !sizeFits(true)) return;
  if (m_shownColumn < int(m_widths.size())) m_widths[m_shownColumn] = value(IDC_SIZE);
}

void CColumnsDlg::OnMarginLeft(UINT id) {
  if (!m_cancelling && (id == IDC_TOP || id == IDC_BOTTOM || id == IDC_LEFT || id == IDC_RIGHT)) marginFits(int(id), true);
}

void CColumnsDlg::setColumnCount(int count) {
  count = std::clamp(count, 1, kMaxColumns);
  CComboBox list(GetDlgItem(IDC_COLUMN)->GetSafeHwnd());
  while (int(m_widths.size()) < count) {
    m_widths.push_back(m_widths.back());
    list.AddString(FromUtf8(std::to_string(m_widths.size())).GetString());
  }
  while (int(m_widths.size()) > count) {
    m_widths.pop_back();
    list.DeleteString(int(m_widths.size()));
  }
  if (m_shownColumn >= count) {
    m_shownColumn = count - 1;
    list.SetCurSel(m_shownColumn);
    show(IDC_SIZE, m_widths[m_shownColumn]);
  }
  GetDlgItem(IDC_COLUMNS)->SetWindowText(FromUtf8(std::to_string(count)));
}

void CColumnsDlg::OnSpin(UINT id, NMHDR* header, LRESULT* result) {
  *result = 0;
  // The arrows step upwards: the up arrow asks for -1.
  const int up = -reinterpret_cast<NMUPDOWN*>(header)->iDelta;
  if (id == UINT(IDC_COLUMNS_SPIN)) return setColumnCount(int(m_widths.size()) + up);
  for (const CMarginEdit& margin : kMargins) {
    if (id != UINT(margin.spin) || !GetDlgItem(margin.edit)->IsWindowEnabled()) continue;
    const double step = m_inches ? 0.05 : 1.0;
    show(margin.edit, std::clamp(value(margin.edit) + up * step, 0.0, marginLimit()));
  }
}

void CColumnsDlg::OnOK() {
  if (!sizeFits(false)) return;
  for (const CMarginEdit& margin : kMargins)
    if (!marginFits(margin.edit, false)) return;
  const int count = int(m_widths.size());
  if (count != designer::ColumnCount(m_canvas.GetLayout())) {
    if (count < designer::ColumnCount(m_canvas.GetLayout())) m_canvas.Selection().clear();
    m_canvas.SetColumnCount(count);
    m_page.refillItems();
  }
  vlxl6::ILSBoxLayout* layout = m_canvas.GetLayout();
  for (const CMarginEdit& margin : kMargins) {
    if (m_subBox) break;
    const double shown = value(margin.edit);
    m_canvas.SetMargin(margin.index, m_inches ? shown : shown / kMillimetres);
    CL6BoxLayoutStyle one(margin.member);
    one.margins = m_canvas.Style().margins;
    if (layout) layout->SetStyle(&one);
  }
  if (m_shownColumn < count) m_widths[m_shownColumn] = value(IDC_SIZE);
  std::vector<double> inches(m_widths);
  if (!m_inches)
    for (double& width : inches) width /= kMillimetres;
  m_style.columnWidths.SetArray(DWORD(inches.size()), inches.data());
  m_canvas.Style().columnMode = m_style.columnMode;
  m_canvas.Style().columnWidths = m_style.columnWidths;
  if (m_initialised) m_style.members |= CL6BoxLayoutStyle::M_COLUMNS;
  if (layout) layout->SetStyle(&m_style);
  m_canvas.SetShowMargins(checked(IDC_SHOW_MARGINS));
  m_canvas.SetShowColumnLines(checked(IDC_SHOW_LINES));
  m_canvas.Relayout();
  CHelpDlg::OnOK();
}

void CColumnsDlg::OnCancel() {
  m_cancelling = true;
  CHelpDlg::OnCancel();
}
