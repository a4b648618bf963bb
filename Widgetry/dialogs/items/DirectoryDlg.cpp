#include "dialogs/items/DirectoryDlg.h"

#include <algorithm>
#include <iterator>

#include "VLZtxx/ObjectValues.h"
#include "VLZtxx/records/CProfileItemStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "Widgetry/XPropInfo.h"
#include "ZTViewCtrl/XBasePicker.h"
#include "dialogs/WidgetryStrings.h"
#include "dialogs/items/ItemStrings.h"
#include "Widgetry/ItemsHolder.h"
#include "dialogs/items/Tooltips.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MsgMap.h"
#include "platform/ui/ToolTipNotice.h"
#include "platform/ui/WindowStyles.h"
#include "sheets/PropSheetCallBack.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;
constexpr LONG kSearchIndexId = -1, kTreeIndexId = -2;

using D = CDirectoryDlg;
constexpr DLGITEMTEMPLATE kItems[] = {
    {EDlgItemKind::Edit, D::IDC_DESCRIPTION, u"", 7, 7, 312, 16, ES_MULTILINE | ES_READONLY},
    {EDlgItemKind::Text, D::IDC_NAME_LABEL, u"Directory &name:", 7, 29, 62, 8, 0},
    {EDlgItemKind::Edit, D::IDC_NAME, u"", 70, 27, 150, 14, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Text, D::IDC_FIELDS_LABEL, u"A&vailable Fields:", 7, 47, 90, 8, 0},
    {EDlgItemKind::ListView, D::IDC_FIELDS, u"", 7, 58, 90, 150, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Button, D::IDC_ADD, u"&Add >>", 103, 70, 60, 14, kButton},
    {EDlgItemKind::Button, D::IDC_REMOVE, u"<< &Remove", 103, 88, 60, 14, kButton},
    {EDlgItemKind::Button, D::IDC_ADD_ALL, u"Add A&ll >>", 103, 112, 60, 14, kButton},
    {EDlgItemKind::Button, D::IDC_REMOVE_ALL, u"<< Re&move All", 103, 130, 60, 14, kButton},
    {EDlgItemKind::Text, D::IDC_GRID_LABEL, u"&Selected Fields:", 169, 47, 100, 8, 0},
    {EDlgItemKind::Text, D::IDC_GRID, u"", 169, 58, 150, 132, WS_BORDER},
    {EDlgItemKind::Button, D::IDC_UP, u"Move &Up", 169, 194, 48, 14, kButton},
    {EDlgItemKind::Button, D::IDC_DOWN, u"Move &Down", 220, 194, 48, 14, kButton},
    {EDlgItemKind::Button, D::IDC_FORMAT, u"&Format...", 271, 194, 48, 14, kButton},
    {EDlgItemKind::Button, D::IDC_GRID_GROUP, u"&Grid Properties:", 7, 214, 200, 58, BS_GROUPBOX},
    {EDlgItemKind::Button, D::IDC_SHOW_GRID, u"S&how Grid", 14, 226, 80, 10, BS_CHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Text, D::IDC_ODD_LABEL, u"&Odd row fill color:", 14, 242, 80, 8, 0},
    {EDlgItemKind::Button, D::IDC_ODD_COLOR, u"", 100, 240, 50, 14, WS_TABSTOP},
    {EDlgItemKind::Text, D::IDC_EVEN_LABEL, u"&Even row fill color:", 14, 258, 80, 8, 0},
    {EDlgItemKind::Button, D::IDC_EVEN_COLOR, u"", 100, 256, 50, 14, WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 215, 258, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 269, 258, 50, 14, kButton},
};
constexpr DLGTEMPLATE kTemplate{D::IDD,          u"Directory Settings", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                                326,             279,
                                u"MS Shell Dlg", 8,
                                kItems,          std::size(kItems)};

struct Mode {
  UINT title;  // 0: the template's
  UINT description;
  int helpId;
  bool showName, showGridProperties, everyOwner;
};
const Mode kModes[] = {
    {0, IDS_DIRECTORY_DESCRIPTION, 114, true, true, false},
    {IDS_SEARCH_SETTINGS, IDS_SEARCH_DESCRIPTION, 282, false, true, false},
    {IDS_TREE_SETTINGS, IDS_TREE_DESCRIPTION, 347, false, false, true},
};

CString FieldName(XChFieldDef* field) {
  CString name;
  XObjectGetName(field, name);
  return name;
}

// The grid's placement of a text style's alignment: horizontal 0, 2, 6 and vertical 0, 8, 24.
UINT Horizontal(uint8_t align) { return (align & 6) == 6 ? DT_CENTER : (align & 6) == 2 ? DT_RIGHT : DT_LEFT; }
UINT Vertical(uint8_t align) { return (align & 24) == 24 ? DT_VCENTER : (align & 24) == 8 ? DT_BOTTOM : DT_TOP; }

}  // namespace

// ---- the grid

BEGIN_MESSAGE_MAP(CDirectoryGrid, CGXGridWnd)
ON_WM_SIZE()
ON_MESSAGE(UM_SELCHANGE_DEFERRED, OnDeferredSelChange)
ON_COMMAND(ID_FORMAT, OnFormat)
ON_COMMAND(ID_USE_ORIGINAL_LABEL, OnUseOriginalLabel)
END_MESSAGE_MAP()

void CDirectoryGrid::OnGridInitialUpdate() {
  CGXGridWnd::OnGridInitialUpdate();
  GetParam()->m_bAllowSelection = true;
  SetColCount(2);
  HideCols(0, 0);
  LOGFONT header{};
  header.lfHeight = -11;
  header.lfWeight = 700;
  header.lfOutPrecision = 7;  // TrueType only
  std::char_traits<WCHAR>::copy(header.lfFaceName, u"Arial", 6);
  const UINT titles[] = {IDS_LABEL_HEADER, IDS_FIELD_HEADER};
  for (ROWCOL col = 1; col <= 2; ++col) {
    CGXStyle style;
    style.SetControl(GX_IDS_CTRL_STATIC).SetValue(WidgetryString(titles[col - 1])).SetFont(header).SetReadOnly(true);
    CGXGridCore::StoreStyleRowCol(0, col, &style, gxOverride);
  }
  LayoutColumns();
}

void CDirectoryGrid::SetDataRows(ROWCOL rows) {
  m_rows = rows;
  SetRowCount(rows);
}

void CDirectoryGrid::ShowLines(bool on) {
  CGXStyle lines;
  const CGXPen pen = on ? CGXPen(0, 1, 0xC0C0C0) : CGXPen(5, 0, 0);  // PS_SOLID or PS_NULL
  lines.SetBorders(gxBorderRight, pen).SetBorders(gxBorderBottom, pen);
  ChangeStandardStyle(lines, gxOverride);
  Redraw();
}

void CDirectoryGrid::LayoutColumns() {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  const int first = int(client.Width() * m_firstShare);
  SetColWidth(1, 1, std::max(first - 1, 0));
  SetColWidth(2, 2, std::max(int(client.Width()) - first - 1, 0));
}

void CDirectoryGrid::OnSize(UINT, int, int) { LayoutColumns(); }

BOOL CDirectoryGrid::GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType how, int type) {
  const BOOL stored = CGXGridWnd::GetStyleRowCol(row, col, style, how, type);
  if (row < 1 || row > m_rows || col < 1 || col > 2 || type < 0 || !m_receiver) return stored;
  // Labels are edited in place; the field names, also across a merged row, are read only.
  CGXRange covered;
  const bool merged = GetCoveredCellsRowCol(row, col, covered);
  const bool label = col == 1 && !merged;
  style.SetControl(label ? GX_IDS_CTRL_EDIT : GX_IDS_CTRL_STATIC).SetReadOnly(!label);
  COLORREF fill = 0xFFFFFF;
  if (const CTextStyle* text = m_receiver->GetTextStyle(row - 1, col - 1, &fill, merged)) {
    style.SetFont(text->font).SetTextColor(text->color);
    style.SetHorizontalAlignment(Horizontal(text->align)).SetVerticalAlignment(Vertical(text->align));
  }
  style.SetInterior(fill);
  return TRUE;
}

BOOL CDirectoryGrid::OnValidateCell(ROWCOL row, ROWCOL col) {
  CGXRange covered;
  if (row < 1 || row > m_rows || col != 1 || !m_receiver || GetCoveredCellsRowCol(row, col, covered))
    return CGXGridWnd::OnValidateCell(row, col);
  return m_receiver->ReceiveText(int(row) - 1, EditingText());
}

void CDirectoryGrid::NoteSelectionChange() {
  m_selChangePending = true;
  PostMessage(UM_SELCHANGE_DEFERRED);
}

void CDirectoryGrid::OnChangedSelection() {
  CGXGridWnd::OnChangedSelection();
  NoteSelectionChange();
}

BOOL CDirectoryGrid::OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
  const BOOL result = CGXGridWnd::OnLButtonClickedRowCol(row, col, flags, point);
  NoteSelectionChange();
  return result;
}

LRESULT CDirectoryGrid::OnDeferredSelChange(WPARAM, LPARAM) {
  if (!std::exchange(m_selChangePending, false)) return 0;
  if (m_receiver) m_receiver->OnSelChange();
  return 0;
}

std::vector<int> CDirectoryGrid::SelectedRows() {
  std::vector<int> rows;
  const CGXRange selection = GetSelection();
  ROWCOL top = 0, bottom = 0, currentRow = 0, currentCol = 0;
  if (selection.IsValid()) {
    top = selection.top;
    bottom = selection.bottom;
  } else if (GetCurrentCell(&currentRow, &currentCol)) {
    top = bottom = currentRow;
  }
  for (ROWCOL row = std::max<ROWCOL>(top, 1); row && row <= bottom && row <= m_rows; ++row) rows.push_back(int(row) - 1);
  return rows;
}

void CDirectoryGrid::OnRButtonDown(UINT flags, CPoint point) {
  ROWCOL row = 0, col = 0;
  if (!m_receiver || HitTest(point, &row, &col) != GX_CELLHIT || row < 1 || col < 1 ||
      !m_receiver->CanResetLabel(int(row) - 1, int(col) - 1))
    return CGXGridWnd::OnRButtonDown(flags, point);
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, ID_FORMAT, u"&Format");
  menu.AppendMenu(MF_STRING, ID_USE_ORIGINAL_LABEL, u"&Use Original Label");
  ClientToScreen(&point);
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CDirectoryGrid::OnFormat() {
  if (m_receiver) m_receiver->SetFormat();
}

void CDirectoryGrid::OnUseOriginalLabel() {
  if (m_receiver) m_receiver->ResetLabel();
}

// ---- the dialog

BEGIN_MESSAGE_MAP(CDirectoryDlg, ETSLayoutDialog)
ON_MESSAGE(UM_SELENDOK, OnCpnSelEndOK)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_FIELDS, OnLvnItemchangedPbidxFields)
ON_NOTIFY(NM_DBLCLK, IDC_FIELDS, OnNMDblclkPbidxFields)
ON_NOTIFY_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
ON_WM_SIZE()
END_MESSAGE_MAP()

CDirectoryDlg::CDirectoryDlg(XProject* project, XDirectory* directory, CWnd* parent, const WCHAR* profileSection)
    : ETSLayoutDialog(kTemplate, parent, profileSection ? CString(profileSection) : CString()),
      m_project(project),
      m_directory(directory ? directory : new XDirectory(CString(), nullptr)) {
  const LONG id = m_directory->GetOriginalIndex() ? m_directory->GetOriginalIndex()->GetId() : 0;
  m_mode = id == kSearchIndexId ? emSearch : id == kTreeIndexId ? emTree : emDirectory;
}

CDirectoryDlg::~CDirectoryDlg() = default;

int CDirectoryDlg::GetHelpID() { return kModes[m_mode].helpId; }

bool CDirectoryDlg::IsEligible(XChFieldDef* field) const {
  return field && field->GetType() != eftPicture && (kModes[m_mode].everyOwner || field->GetKind() == efoPerson);
}

std::vector<XPtr<XChFieldDef>> CDirectoryDlg::ProjectFields() const {
  std::vector<XPtr<XChFieldDef>> fields;
  XPtr<XIterator> all;
  if (m_project) m_project->EnumFieldDefs(&all);
  for (XPtr<vlx::XObj> next; all && all->GetNext(&next);)
    if (XPtr<XChFieldDef> field(next.get()); field) fields.push_back(field);
  return fields;
}

XPtr<XChFieldDef> CDirectoryDlg::FieldOf(const XProfDirItem& item) const {
  XPtr<XChFieldDef> field;
  if (m_project && item.fieldId >= 0) m_project->GetFieldDef(item.fieldId, &field);
  return field;
}

bool CDirectoryDlg::IsListed(const XProfDirItem* item) const {
  const ProfDirVector& columns = m_directory->columns;
  return std::any_of(columns.begin(), columns.end(), [item](const XPtr<XProfDirItem>& c) { return c.get() == item; });
}

void CDirectoryDlg::FillFieldMap() {
  m_fieldMap.clear();
  for (const XPtr<XProfDirItem>& item : m_directory->columns)
    if (XPtr<XChFieldDef> field = FieldOf(*item)) m_fieldMap[field.get()] = item;
  for (const XPtr<XChFieldDef>& field : ProjectFields())
    if (IsEligible(field.get()) && !m_fieldMap.count(field.get()))
      m_fieldMap[field.get()] = XPtr<XProfDirItem>(new XProfDirItem(field.get(), m_project, true, m_directory->columns));
}

BOOL CDirectoryDlg::OnInitDialog() {
  m_initialising = true;
  ETSLayoutDialog::OnInitDialog();
  // The colour buttons take the places of their template items.
  m_odd.SubclassDlgItem(IDC_ODD_COLOR, this);
  m_even.SubclassDlgItem(IDC_EVEN_COLOR, this);
  const Mode& mode = kModes[m_mode];
  for (int id : {IDC_NAME, IDC_NAME_LABEL})
    if (!mode.showName) GetDlgItem(id)->ShowWindow(SW_HIDE);
  for (CWnd* control : {GetDlgItem(IDC_GRID_GROUP), GetDlgItem(IDC_SHOW_GRID), GetDlgItem(IDC_ODD_LABEL),
                        static_cast<CWnd*>(&m_odd), GetDlgItem(IDC_EVEN_LABEL), static_cast<CWnd*>(&m_even)}) {
    if (!mode.showGridProperties) control->ShowWindow(SW_HIDE);
    Layout().AddItem(control->GetSafeHwnd(), 0.3, 1, 0.3, 1);
  }
  Layout().AddItem(IDC_FIELDS, 0, 0, 0.3, 1);
  for (int id : {IDC_ADD, IDC_REMOVE, IDC_ADD_ALL, IDC_REMOVE_ALL, IDC_GRID_LABEL}) Layout().AddItem(id, 0.3, 0, 0.3, 0);
  for (int id : {IDC_UP, IDC_DOWN, IDC_FORMAT}) Layout().AddItem(id, 0.65, 1, 0.65, 1);
  for (int id : {IDOK, IDCANCEL}) Layout().AddItem(id, 1, 1, 1, 1);

  m_fields.SubclassDlgItem(IDC_FIELDS, this);
  m_fields.SetExtendedStyle(m_fields.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  m_fields.InsertColumn(0, WidgetryString(IDS_FIELDS_COLUMN).GetString());

  CWnd* placeholder = GetDlgItem(IDC_GRID);
  CRect place;
  placeholder->GetWindowRect(&place);
  CPoint topLeft(place.left, place.top), bottomRight(place.right, place.bottom);
  ScreenToClient(&topLeft);
  ScreenToClient(&bottomRight);
  placeholder->ShowWindow(SW_HIDE);
  m_grid = std::make_unique<CDirectoryGrid>(this);
  m_grid->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y),
                 this, IDC_GRID + 1);
  m_grid->Initialize();
  Layout().AddItem(m_grid->GetSafeHwnd(), 0.3, 0, 1, 1);
  UpdateLayout();

  FillFieldMap();
  m_fields.SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
  EnableToolTipNotices(this);

  GetDlgItem(IDC_NAME)->SetWindowText(m_directory->name);
  RefillFields();
  RefillGrid();
  if (m_grid->GetRowCount()) m_grid->SetCurrentCell(1, 1);
  m_grid->SetFocus();
  GetDlgItem(IDC_DESCRIPTION)->SetWindowText(WidgetryString(mode.description));
  CButton(GetDlgItem(IDC_SHOW_GRID)->GetSafeHwnd()).SetCheck(m_directory->showGrid ? 1 : 0);
  m_grid->ShowLines(m_directory->showGrid);
  m_even.SetColor(m_directory->evenColor);
  m_odd.SetColor(m_directory->oddColor);
  Enable(IDC_ADD, m_fields.GetNextItem(-1, LVNI_SELECTED) >= 0);
  if (mode.title) SetWindowText(WidgetryString(mode.title));
  m_initialising = false;
  return TRUE;
}

void CDirectoryDlg::Enable(int id, bool on) {
  if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on);
}

void CDirectoryDlg::RefillFields() {
  const int selected = m_fields.GetNextItem(-1, LVNI_SELECTED);
  auto* remembered = selected >= 0 ? reinterpret_cast<XChFieldDef*>(m_fields.GetItemData(selected)) : nullptr;
  m_fields.DeleteAllItems();
  int select = selected >= 0 ? selected : 0;
  for (const XPtr<XChFieldDef>& field : ProjectFields()) {
    const auto item = m_fieldMap.find(field.get());
    if (!IsEligible(field.get()) || (item != m_fieldMap.end() && IsListed(item->second.get()))) continue;
    const int row = m_fields.InsertItem(m_fields.GetItemCount(), FieldName(field.get()).GetString());
    m_fields.SetItemData(row, DWORD_PTR(field.get()));
    if (field.get() == remembered) select = row;
  }
  if (const int count = m_fields.GetItemCount(); count > 0)
    m_fields.SetItemState(std::min(select, count - 1), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  Enable(IDC_ADD, m_fields.GetNextItem(-1, LVNI_SELECTED) >= 0);
}

void CDirectoryDlg::RefillGrid() {
  // What was selected, by item, and where the current cell was.
  std::vector<XProfDirItem*> selectedItems;
  for (int row : m_grid->SelectedRows())
    if (row < int(m_rows.size())) selectedItems.push_back(m_rows[size_t(row)].get());
  const CGXRange oldSelection = m_grid->GetSelection();
  ROWCOL currentRow = 0, currentCol = 0;
  m_grid->GetCurrentCell(&currentRow, &currentCol);
  XProfDirItem* currentItem = currentRow >= 1 && currentRow <= m_rows.size() ? m_rows[currentRow - 1].get() : nullptr;
  m_grid->SetSelection(CGXRange());

  m_rows.assign(m_directory->columns.begin(), m_directory->columns.end());
  m_grid->SetDataRows(ROWCOL(m_rows.size()));
  ROWCOL first = 0, last = 0, newCurrent = 0;
  for (ROWCOL row = 1; row <= m_rows.size(); ++row) {
    const XProfDirItem& item = *m_rows[row - 1];
    ShowRow(row);
    if (std::find(selectedItems.begin(), selectedItems.end(), &item) != selectedItems.end()) {
      if (!first) first = row;
      last = row;
    }
    if (&item == currentItem) newCurrent = row;
  }
  if (newCurrent) m_grid->SetCurrentCell(newCurrent, currentCol);
  if (first && oldSelection.IsValid()) m_grid->SetSelection(CGXRange(first, oldSelection.left, last, oldSelection.right));
  m_grid->Redraw();
  refreshState();
}

namespace {

// A profile item whose style says so shows its field across both columns.
bool IsMergedItem(const XProfDirItem& item) {
  const auto* style = dynamic_cast<const CProfileItemStyle*>(item.properties.Find(XP_PROFILE_ITEM));
  return style && (style->members & CProfileItemStyle::M_MERGE_COLUMNS) && style->mergeColumns;
}

}  // namespace

void CDirectoryDlg::ShowRow(ROWCOL row) {
  const XProfDirItem& item = *m_rows[row - 1];
  const XPtr<XChFieldDef> field = FieldOf(item);
  const CString fieldName = field ? FieldName(field.get()) : CString();
  const bool merged = field && IsMergedItem(item);
  m_grid->SetValueRange(CGXRange(row, 1), merged ? fieldName : item.caption.IsEmpty() ? item.fieldName : item.caption);
  m_grid->SetValueRange(CGXRange(row, 2), fieldName);
  m_grid->SetCoveredCellsRowCol(row, 1, row, merged ? 2 : 1);
}

void CDirectoryDlg::refreshState() {
  const bool hasItems = !m_directory->columns.empty();
  const bool rowsSelected = hasItems && !m_grid->SelectedRows().empty();
  for (int id : {IDC_FORMAT, IDC_UP, IDC_DOWN, IDC_REMOVE}) Enable(id, rowsSelected);
  Enable(IDOK, hasItems);
  Enable(IDC_REMOVE_ALL, hasItems);
  Enable(IDC_ADD_ALL, m_fields.GetItemCount() > 0);
}

bool CDirectoryDlg::ReceiveText(int row, const CString& text) {
  if (row < 0 || row >= int(m_rows.size())) return false;
  m_rows[size_t(row)]->caption = text;
  m_rows[size_t(row)]->SetModified();
  m_directory->SetModified();
  return true;
}

const CTextStyle* CDirectoryDlg::GetTextStyle(ROWCOL row, ROWCOL col, COLORREF* fill, bool) {
  if (fill) *fill = row % 2 == 0 ? m_directory->oddColor : m_directory->evenColor;
  if (row >= m_rows.size()) return nullptr;
  return dynamic_cast<const CTextStyle*>(m_rows[row]->properties.Find(col == 0 ? XProfDirItem::kLabelText : XProfDirItem::kValueText));
}

bool CDirectoryDlg::CanResetLabel(int row, int col) {
  if (col != 0 || row < 0 || row >= int(m_rows.size())) return false;
  m_resetRow = row;
  return true;
}

void CDirectoryDlg::ResetLabel() {
  if (m_resetRow < 0 || m_resetRow >= int(m_rows.size())) return;
  XProfDirItem& item = *m_rows[size_t(m_resetRow)];
  const XPtr<XChFieldDef> field = FieldOf(item);
  item.caption = field ? FieldName(field.get()) : WidgetryString(IDS_ITEM_TEXT);
  ShowRow(ROWCOL(m_resetRow) + 1);
  item.SetModified();
  m_directory->SetModified();
  m_resetRow = -1;
}

// ---- formats of the selected cells

std::vector<std::pair<int, bool>> CDirectoryDlg::SelectedCells() {
  std::vector<std::pair<int, bool>> cells;
  CGXRange range = m_grid->GetSelection();
  if (!range.IsValid()) {
    ROWCOL row = 0, col = 0;
    if (!m_grid->GetCurrentCell(&row, &col)) return cells;
    range = CGXRange(row, col);
  }
  for (ROWCOL row = std::max<ROWCOL>(range.top, 1); row <= range.bottom && row <= m_rows.size(); ++row)
    for (ROWCOL col = std::max<ROWCOL>(range.left, 1); col <= range.right && col <= 2; ++col) cells.emplace_back(int(row) - 1, col == 1);
  return cells;
}

LONG CDirectoryDlg::GetPropIds(const EXProperty** ids) {
  if (ids) *ids = nullptr;
  return 0;
}

void CDirectoryDlg::GetProps(LONG, IXPropAnalyzer* analyzer, IXPropSelector* selector) {
  if (!analyzer) return;
  const auto offer = [&](const XProperty* property, EXProperty kind) {
    XPtr<XProperty> offered;
    if (!property || !XCreateProp(&offered, kind) || !offered->CompleteFrom(*property, 0)) return;
    if (selector && (!selector->hasPropId(kind) || !selector->preAnalyze(offered.get()))) return;
    analyzer->analyze(offered.get());
  };
  for (const auto& [row, label] : SelectedCells()) {
    const CStdPropList& properties = m_rows[size_t(row)]->properties;
    if (label) {
      // The label's style travels as a text style, so the sheet shows it on its text pages.
      offer(properties.Find(XProfDirItem::kLabelText), XProfDirItem::kValueText);
      offer(properties.Find(XP_PROFILE_ITEM), XP_PROFILE_ITEM);
      continue;
    }
    properties.ForEach([&](XProperty* property) {
      const EXProperty kind = property->GetPropId();
      if (kind != XProfDirItem::kLabelText && kind != EXProperty(5)) offer(property, kind);
    });
  }
}

bool CDirectoryDlg::doSetXProp(XProperty* property, LONG mask) {
  if (!property) return false;
  const EXProperty kind = property->GetPropId();
  for (const auto& [row, label] : SelectedCells()) {
    EXProperty target = kind;
    if (label && kind == XProfDirItem::kValueText) target = XProfDirItem::kLabelText;
    else if (label && kind != XProfDirItem::kLabelText && kind != EXProperty(43)) continue;
    else if (!label && kind == XProfDirItem::kLabelText) continue;
    XProfDirItem& item = *m_rows[size_t(row)];
    XProperty* own = item.properties.Find(target);
    if (!own) continue;
    // Afterwards every field of the item's property counts as set.
    own->CompleteFrom(*property, mask ? mask : property->GetMembers());
    own->SetMembers(own->AllMembers);
    item.SetModified();
    if (kind == XP_PROFILE_ITEM) ShowRow(ROWCOL(row) + 1);
  }
  m_directory->SetModified();
  refreshState();
  return true;
}

void CDirectoryDlg::RedrawCells() {
  m_grid->Redraw();
  Invalidate(TRUE);
}

bool CDirectoryDlg::setStdPropList(CStdPropList* list, EApplyMode) {
  if (list) list->ForEach([this](XProperty* property) { doSetXProp(property, 0); });
  RedrawCells();
  return true;
}

bool CDirectoryDlg::setXProp(XProperty* property, LONG mask) {
  if (!doSetXProp(property, mask)) return false;
  RedrawCells();
  return true;
}

void CDirectoryDlg::SetFormat() {
  IXPropSheetCallBack* sheets = CXPropInfo::getGlobalPropSheetCallBack();
  if (!sheets) return;
  CXPropInfo info;
  info.setPropAgent(this);
  if (sheets->runFullPropSheet(&info, this, 0, nullptr) == IDOK) m_directory->SetModified();
  info.releasePropAgent(this);
}

void CDirectoryDlg::OnAdd() {
  for (int row = m_fields.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_fields.GetNextItem(row, LVNI_SELECTED)) {
    const auto found = m_fieldMap.find(reinterpret_cast<XChFieldDef*>(m_fields.GetItemData(row)));
    if (found == m_fieldMap.end()) continue;
    ProfDirVector& columns = m_directory->columns;
    columns.erase(std::remove(columns.begin(), columns.end(), found->second), columns.end());
    columns.push_back(found->second);
  }
  RefillFields();
  RefillGrid();
  m_directory->SetModified();
}

void CDirectoryDlg::OnAddAll() {
  for (const XPtr<XChFieldDef>& field : ProjectFields())
    if (const auto found = m_fieldMap.find(field.get()); found != m_fieldMap.end() && !IsListed(found->second.get()))
      m_directory->columns.push_back(found->second);
  RefillFields();
  RefillGrid();
  m_directory->SetModified();
}

void CDirectoryDlg::OnRemove() {
  std::vector<int> rows = m_grid->SelectedRows();
  ProfDirVector& columns = m_directory->columns;
  for (auto row = rows.rbegin(); row != rows.rend(); ++row)
    if (*row < int(columns.size())) columns.erase(columns.begin() + *row);
  m_grid->SetSelection(CGXRange());
  RefillFields();
  RefillGrid();
  m_directory->SetModified();
}

void CDirectoryDlg::OnRemoveAll() {
  m_directory->columns.clear();
  RefillFields();
  RefillGrid();
  m_directory->SetModified();
}

void CDirectoryDlg::MoveRows(const std::vector<int>& rows, int target, int step) {
  ProfDirVector& columns = m_directory->columns;
  for (int row : rows) {
    XPtr<XProfDirItem> item = columns[size_t(row)];
    columns.erase(columns.begin() + row);
    columns.insert(columns.begin() + target, item);
    target += step;
  }
  RefillGrid();
  m_directory->SetModified();
}

void CDirectoryDlg::OnUp() {
  std::vector<int> rows = m_grid->SelectedRows();
  if (rows.empty()) return;
  MoveRows(rows, std::max(rows.front() - 1, 0), +1);
}

void CDirectoryDlg::OnDown() {
  std::vector<int> rows = m_grid->SelectedRows();
  if (rows.empty()) return;
  std::reverse(rows.begin(), rows.end());
  MoveRows(rows, std::min(rows.front() + 1, int(m_directory->columns.size()) - 1), -1);
}

void CDirectoryDlg::OnShowGrid() {
  m_directory->showGrid = !m_directory->showGrid;
  CButton(GetDlgItem(IDC_SHOW_GRID)->GetSafeHwnd()).SetCheck(m_directory->showGrid ? 1 : 0);
  m_grid->ShowLines(m_directory->showGrid);
  m_directory->SetModified();
}

LRESULT CDirectoryDlg::OnCpnSelEndOK(WPARAM, LPARAM id) {
  if (id == IDC_ODD_COLOR) m_directory->oddColor = m_odd.GetColor();
  else if (id == IDC_EVEN_COLOR) m_directory->evenColor = m_even.GetColor();
  else return -1;
  m_grid->Redraw();
  m_directory->SetModified();
  return 0;
}

void CDirectoryDlg::TakeName() {
  if (CWnd* name = GetDlgItem(IDC_NAME)) m_directory->name = name->GetWindowText();
}

BOOL CDirectoryDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == IDC_NAME) {
    if (code == EN_CHANGE && !m_initialising) m_directory->SetModified();
    if (code == EN_KILLFOCUS) TakeName();
    return ETSLayoutDialog::OnCommand(wParam, lParam);
  }
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_ADD: return (OnAdd(), TRUE);
      case IDC_ADD_ALL: return (OnAddAll(), TRUE);
      case IDC_REMOVE: return (OnRemove(), TRUE);
      case IDC_REMOVE_ALL: return (OnRemoveAll(), TRUE);
      case IDC_UP: return (OnUp(), TRUE);
      case IDC_DOWN: return (OnDown(), TRUE);
      case IDC_FORMAT: return (SetFormat(), TRUE);
      case IDC_SHOW_GRID: return (OnShowGrid(), TRUE);
      default: break;
    }
  }
  return ETSLayoutDialog::OnCommand(wParam, lParam);
}

void CDirectoryDlg::OnToolTipText(UINT id, NMHDR* notice, LRESULT* result) {
  static const std::pair<int, UINT> kTips[] = {{IDC_ADD, IDS_TIP_ADD},         {IDC_REMOVE, IDS_TIP_REMOVE},
                                               {IDC_ADD_ALL, IDS_TIP_ADD_ALL}, {IDC_REMOVE_ALL, IDS_TIP_REMOVE_ALL},
                                               {IDC_UP, IDS_TIP_UP},           {IDC_DOWN, IDS_TIP_DOWN},
                                               {IDC_ODD_COLOR, IDS_TIP_ODD},   {IDC_EVEN_COLOR, IDS_TIP_EVEN}};
  for (const auto& [control, tip] : kTips)
    if (UINT(control) == id) reinterpret_cast<TOOLTIPTEXTW*>(notice)->lpszText = TooltipPart(WidgetryString(tip));
  *result = 0;
}

void CDirectoryDlg::OnLvnItemchangedPbidxFields(NMHDR*, LRESULT*) {
  Enable(IDC_ADD, m_fields.GetNextItem(-1, LVNI_SELECTED) >= 0);
}

void CDirectoryDlg::OnNMDblclkPbidxFields(NMHDR*, LRESULT*) { OnAdd(); }

void CDirectoryDlg::OnSize(UINT kind, int cx, int cy) {
  ETSLayoutDialog::OnSize(kind, cx, cy);
  if (m_fields.GetSafeHwnd()) m_fields.SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
}

void CDirectoryDlg::OnOK() {
  // The grid's pending label edit and the name count too.
  if (m_grid && m_grid->IsEditing() && !m_grid->TransferCurrentCell()) return;
  TakeName();
  if (m_directory->columns.empty()) return;
  ETSLayoutDialog::OnOK();
}

// ---- the edit cycle

bool DoCallDirictoryDlg(XProject* project, XChIndex* index, CWnd* parent) {
  XDirectoryHolder holder;
  holder.LoadDirectories(project, index ? index->GetId() : -1);
  XPtr<XDirectory> directory;
  if (index) XDirectory::NewDirectory(&directory, index);
  else directory = XPtr<XDirectory>(new XDirectory(holder.GetFreeName(IDS_DIRECTORY_NAME), project));
  if (!directory) return false;
  CDirectoryDlg dialog(project, directory.get(), parent, CDirectoryDlg::s_lpszProfSection);
  while (dialog.DoModal() == IDOK) {
    UINT refusal = 0;
    if (directory->name.IsEmpty()) refusal = IDS_DIRECTORY_NAME_EMPTY;
    else if (!holder.IsNameFree(directory->name, holder.GetCurrent())) refusal = IDS_DIRECTORY_NAME_TAKEN;
    if (!refusal) {
      directory->SetModified();
      directory->Save(project);
      return true;
    }
    CString text = WidgetryString(refusal);
    text.Replace(u"%s", directory->name.GetString());
    AfxMessageBox(text.GetString(), MB_OK | MB_ICONSTOP);
  }
  return false;
}
