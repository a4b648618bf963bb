#include "sheets/CXTableProp.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "Widgetry/ColorPicker.h"
#include "ZTViewCtrl/XBasePicker.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "vlx/XChDrawing.h"

namespace {

using TablePg = CXTableProp;
constexpr DWORD kCountEdit = ES_NUMBER | WS_TABSTOP;
constexpr DLGITEMTEMPLATE kTableItems[] = {
    {EDlgItemKind::Text, -1, u"Table size", 7, 7, 50, 8, 0},
    {EDlgItemKind::Text, -1, u"", 60, 11, 210, 1, 0},
    {EDlgItemKind::Text, -1, u"Number of rows:", 17, 25, 80, 8, 0},
    {EDlgItemKind::Edit, TablePg::IDC_ROWS, u"", 100, 23, 36, 12, kCountEdit},
    {EDlgItemKind::UpDown, TablePg::IDC_ROWS_SPIN, u"", 136, 23, 10, 12, 0},
    {EDlgItemKind::Text, -1, u"Number of columns:", 17, 43, 80, 8, 0},
    {EDlgItemKind::Edit, TablePg::IDC_COLUMNS, u"", 100, 41, 36, 12, kCountEdit},
    {EDlgItemKind::UpDown, TablePg::IDC_COLUMNS_SPIN, u"", 136, 41, 10, 12, 0},
    {EDlgItemKind::Text, -1, u"Grid Color", 7, 65, 50, 8, 0},
    {EDlgItemKind::Text, -1, u"", 60, 69, 210, 1, 0},
    {EDlgItemKind::Button, TablePg::IDC_SAME_AS_BORDER, u"Same as Border Color", 17, 81, 120, 10,
     BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Text, TablePg::IDC_COLOR_LABEL, u"Color:", 17, 99, 40, 8, 0},
    {EDlgItemKind::Button, TablePg::IDC_GRID_COLOR, u"Grid Color", 60, 97, 90, 14, BS_OWNERDRAW | WS_TABSTOP},
};
constexpr DLGTEMPLATE kTableTemplate = {TablePg::IDD, u"Table", WS_CHILD | DS_CONTROL, 278, 197, u"MS Shell Dlg", 8,
                                        kTableItems, std::size(kTableItems)};

constexpr int kMaxColumns = 9, kMaxRows = 63;
template <class Prop>
XPtr<Prop> created(EXProperty kind) {
  XPtr<XProperty> made;
  XCreateProp(&made, kind);
  return XPtr<Prop>(made.get());
}

// Leading digits; none give 0.
int leadingNumber(const CString& text) {
  int value = 0;
  for (int i = 0; i < std::min(text.GetLength(), 63) && text[i] >= u'0' && text[i] <= u'9' && value < 100000; ++i)
    value = value * 10 + (text[i] - u'0');
  return value;
}

}  // namespace

BEGIN_MESSAGE_MAP(CXTableProp, CXBasePropPage)
ON_EN_CHANGE(CXTableProp::IDC_ROWS, OnCountChanged)
ON_EN_CHANGE(CXTableProp::IDC_COLUMNS, OnCountChanged)
ON_BN_CLICKED(CXTableProp::IDC_SAME_AS_BORDER, OnSameAsBorder)
ON_MESSAGE(UM_SELENDOK, OnColorChanged)
ON_NOTIFY_RANGE(UDN_DELTAPOS, CXTableProp::IDC_ROWS_SPIN, CXTableProp::IDC_COLUMNS_SPIN, OnSpin)
END_MESSAGE_MAP()

CXTableProp::CXTableProp(XChDrawingTable* table)
    : CXBasePropPage(kTableTemplate),
      m_table(created<CPropT<CDrawingTableStyle, XP_DRAWING_TABLE>>(XP_DRAWING_TABLE)),
      m_line(created<CPropT<CLineStyle, XP_LINE>>(XP_LINE)),
      m_gridColor(std::make_unique<CColorPicker>()) {
  m_table->members = CDrawingTableStyle::M_COLUMN_COUNT | CDrawingTableStyle::M_ROW_COUNT;
  m_table->columnCount = 2;
  m_table->rowCount = 2;
  m_line->members = CLineStyle::M_COLOR;
  m_line->color = kBorderColour;
  if (!table) return;
  CDrawingTableStyle columns(CDrawingTableStyle::M_COLUMN_COUNT), rows(CDrawingTableStyle::M_ROW_COUNT);
  if (table->GetTableStyle(columns)) m_table->columnCount = columns.columnCount;
  if (table->GetTableStyle(rows)) m_table->rowCount = rows.rowCount;
  CLineStyle grid;
  if (table->GetLineStyle(grid)) m_line->color = grid.color;
  if (m_line->color != kBorderColour) m_chosen = m_line->color;
}

CXTableProp::~CXTableProp() = default;

BOOL CXTableProp::OnInitDialog() {
  m_gridColor->SubclassDlgItem(IDC_GRID_COLOR, this);
  CXBasePropPage::OnInitDialog();
  GetDlgItem(IDC_COLUMNS)->SetWindowText(FromUtf8(std::to_string(m_table->columnCount)));
  GetDlgItem(IDC_ROWS)->SetWindowText(FromUtf8(std::to_string(m_table->rowCount)));
  CButton(GetDlgItem(IDC_SAME_AS_BORDER)->GetSafeHwnd())
      .SetCheck(m_line->color == kBorderColour ? BST_CHECKED : BST_UNCHECKED);
  OnSameAsBorder();
  return TRUE;
}

void CXTableProp::DoDataExchange(CDataExchange* dx) { DDX_ColorPicker(dx, IDC_GRID_COLOR, m_chosen); }

bool CXTableProp::sameAsBorder() const {
  CWnd* check = GetDlgItem(IDC_SAME_AS_BORDER);
  return check && CButton(check->GetSafeHwnd()).GetCheck() == BST_CHECKED;
}

void CXTableProp::OnSameAsBorder() {
  const bool own = !sameAsBorder();
  GetDlgItem(IDC_COLOR_LABEL)->EnableWindow(own);
  m_gridColor->EnableWindow(own);
  setDirty(true);
}

LRESULT CXTableProp::OnColorChanged(WPARAM, LPARAM id) {
  if (int(id) != IDC_GRID_COLOR) return 0;
  UpdateData(TRUE);
  setDirty(true);
  return 0;
}

void CXTableProp::OnSpin(UINT id, NMHDR* header, LRESULT* result) {
  *result = 0;
  const int up = -reinterpret_cast<NMUPDOWN*>(header)->iDelta;
  const int edit = id == UINT(IDC_ROWS_SPIN) ? IDC_ROWS : IDC_COLUMNS;
  const int limit = edit == IDC_ROWS ? kMaxRows : kMaxColumns;
  GetDlgItem(edit)->SetWindowText(FromUtf8(std::to_string(std::clamp(countIn(edit) + up, 1, limit))));
}

int CXTableProp::countIn(int id) const {
  CWnd* edit = GetDlgItem(id);
  return edit ? leadingNumber(edit->GetWindowText()) : 0;
}

bool CXTableProp::countsValid() const {
  const int columns = countIn(IDC_COLUMNS), rows = countIn(IDC_ROWS);
  if (columns < 1 || columns > kMaxColumns) {
    AfxMessageBox(u"Incorrect value of columns count", MB_ICONERROR);
    return false;
  }
  if (rows < 1 || rows > kMaxRows) {
    AfxMessageBox(u"Incorrect value of rows count", MB_ICONERROR);
    return false;
  }
  return true;
}

// Leaving the page, and so OK and Apply, checks the counts first: a wrong one keeps the sheet
// open on this page with its one message.
BOOL CXTableProp::OnKillActive() { return countsValid() && CXBasePropPage::OnKillActive(); }

bool CXTableProp::doApply() {
  if (!countsValid()) return false;
  const int columns = countIn(IDC_COLUMNS), rows = countIn(IDC_ROWS);
  m_table->columnCount = uint16_t(columns);
  m_table->rowCount = uint16_t(rows);
  m_line->color = sameAsBorder() ? kBorderColour : m_chosen;
  return true;
}

bool CXTableProp::fillApplyList(CStdPropList* list) {
  if (!list) return true;
  list->AddCopy(m_table.get());
  list->AddCopy(m_line.get());
  return true;
}
