#include "panels/search/SearchGrid.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include <QImage>

#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CIndexStyle.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/ChartDrawing.h"
#include "ZTChart/elements/chart/TextLineMeter.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTChart/text/LinkOpener.h"
#include "ZTChart/view/CZTView.h"
#include "ZTViewCtrl/SearchPanel.h"
#include "ZTViewCtrl/SearchFrameWnd.h"
#include "panels/IdxCellLook.h"
#include "view/GridPages.h"
#include "platform/SysColors.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/Matrix.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/NewMenu.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/grid/GridWordWrap.h"
#include "vlx/XIterator.h"

namespace {

constexpr COLORREF kSearchIconMask = 0xFF00FF;
constexpr UINT IDS_UNABLE_TO_OPEN_LINK = 12340;
constexpr DWORD kSearchDragFlags = 312;
// Room around a font's pixel height in a row.
constexpr int kSearchRowMargin = 5;
// The width and height of a window border.
constexpr int kSearchBorder = 1;
// A text keeps the kit's room from its cell's sides, as in the other grids.
constexpr int kSearchTextInset = kGridTextMargin;

// The icon column: the row's icon at x + 34 and, for a person placed in the active chart, the
// placement mark at x + 6.
class CIconCtl : public CGXControl {
public:
  CIconCtl(CSearchGrid* grid) : CGXControl(grid), m_grid(grid) {}
  const char* GetControlClass() const override { return "CIconCtl"; }
  void Draw(CDC* dc, const CRect& rect, ROWCOL row, ROWCOL col, const CGXStyle& style) override {
    if (col != CSearchGrid::kIconCol) {
      m_grid->drawTextCell(dc, rect, row, col, style);
      return;
    }
    dc->FillSolidRect(&rect, style.GetInterior());
    CSearchPanel* panel = m_grid->panel();
    if (!panel || row == 0) return;
    const int index = std::atoi(ToUtf8(style.GetValueRef().GetString()).c_str());
    if (CImageList* icons = panel->getImgList(); icons && icons->IsCreated())
      icons->Draw(dc, index, CPoint(rect.left + 34, rect.top + 2), ILD_TRANSPARENT);
    if (!m_grid->isPlacedInChart(row)) return;
    if (!m_mark.IsCreated()) m_mark.Create(CSearchGrid::IDB_PLACEMENT_MARK, 16, 0, kSearchIconMask);
    m_mark.Draw(dc, 0, CPoint(rect.left + 6, rect.top + 2), ILD_TRANSPARENT);
  }

private:
  CSearchGrid* m_grid;
  CImageList m_mark;
};

// A value cell that holds a link: drawn as every other cell; the grid gives it the link cursor.
class CGXCustomstatic : public CIconCtl {
public:
  using CIconCtl::CIconCtl;
  const char* GetControlClass() const override { return "CGXCustomstatic"; }
};

// A device to measure texts on, at the screen's resolution.
class CSearchMeasureDC {
public:
  CSearchMeasureDC() : m_scratch(1, 1, QImage::Format_ARGB32), m_device(&m_scratch, 96, 96), m_dc(&m_device) {}
  CDC* dc() { return &m_dc; }

private:
  QImage m_scratch;
  CPainterDevice m_device;
  CDC m_dc;
};

// The height one line of the style's font needs.
int LineHeight(CSearchMeasureDC& scratch, CTextStyle style) {
  style.wordWrap = false;
  return CChartDrawing::GetRowHeight(scratch.dc(), 0, CString(), style);
}

// The chart's text drawing in the context's logical units: on the screen they may be moved, on
// paper and in the preview scaled, and the fonts scale with them.
void DrawMappedText(CDC* dc, const CString& text, const CRect& logical, const CTextStyle& style) {
  constexpr int kSpan = 1000;
  POINT corners[2] = {{0, 0}, {kSpan, kSpan}};
  dc->LPtoDP(corners, 2);
  using Gdiplus::REAL;
  Gdiplus::Graphics g(dc->GetSafeHdc());
  g.SetPageUnit(Gdiplus::UnitPixel);
  const REAL sx = REAL(corners[1].x - corners[0].x) / kSpan, sy = REAL(corners[1].y - corners[0].y) / kSpan;
  Gdiplus::Matrix mapping(sx, 0, 0, sy, REAL(corners[0].x), REAL(corners[0].y));
  g.SetTransform(&mapping);
  CViewInfo info(1.0, nullptr);
  info.SetTextScale(CChartDrawing::GetDCResolution().cy / g.GetDpiY());
  const Gdiplus::RectF area(REAL(logical.left), REAL(logical.top), REAL(logical.Width()), REAL(logical.Height()));
  CChartDrawing::DrawTextW(&g, &info, text, area, style, nullptr, style.wordWrap, -1, false, nullptr);
}

// Up for an ascending sort: a triangle of three lines lit from the top left.
void DrawSortTriangle(CDC* dc, const CRect& square, bool up) {
  CPen light(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT)), dark(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  const int side = square.Width();
  const CPoint at = square.TopLeft();
  CPen* old = dc->SelectObject(&dark);
  if (up) {
    dc->MoveTo(at.x + side / 2, at.y);
    dc->LineTo(at.x, at.y + side);
    dc->SelectObject(&light);
    dc->LineTo(at.x + side, at.y + side);
    dc->LineTo(at.x + side / 2, at.y);
  } else {
    dc->MoveTo(at.x + side, at.y);
    dc->LineTo(at.x, at.y);
    dc->LineTo(at.x + side / 2, at.y + side);
    dc->SelectObject(&light);
    dc->LineTo(at.x + side, at.y);
  }
  dc->SelectObject(old);
}

CString GridString(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CSearchGrid, CGXGridWnd)
  ON_WM_TIMER()
  ON_WM_DESTROY()
  ON_MESSAGE(CSearchPanel::UM_REFRESHSTATE, OnRefreshState)
END_MESSAGE_MAP()

CSearchGrid::CSearchGrid(XChartApp* app) : m_app(app) {}

CSearchGrid::~CSearchGrid() = default;

void CSearchGrid::OnInitialUpdate() {
  Initialize();
  RegisterControl(IDC_ICON, new CIconCtl(this), u"Icon Search Control");
  RegisterControl(IDC_LINK_STATIC, new CGXCustomstatic(this));
  HideCols(0, 0);
  // The icons stay while the values scroll sideways and select their rows; the titles are the
  // header row. A selected row drags from its icon.
  SetFrozenCols(kIconCol, kIconCol);
  EnableOleDataSource(kSearchDragFlags);
  GetParam()->m_bAllowSelection = true;
  GetParam()->m_bMultipleSelection = true;
  SetTimer(kTipTimer, kTipPeriod);
}

bool CSearchGrid::readOnly() const { return !m_panel || m_panel->isReadOnlyApp(); }

ROWCOL CSearchGrid::GetRowCount() { return m_panel ? m_panel->rowCount() : 0; }

ROWCOL CSearchGrid::GetColCount() { return m_panel ? ROWCOL(m_panel->columnFieldIds().size() + 1) : 0; }

void CSearchGrid::rebuildColumns(XChIndex* directory) {
  if (!m_panel) return;
  // The rows' values were read for the old columns.
  m_panel->forgetReads();
  m_panel->m_nextDescending.clear();
  m_columns.clear();
  m_valuesWrap = false;
  m_valueLine = 0;
  CSearchMeasureDC scratch;
  CIndexStyle look;
  m_showGrid = directory && directory->GetIndexStyle(look) && look.showGrid != 0;
  XPtr<XIterator> items;
  if (directory) directory->EnumItems(&items);
  for (XPtr<vlx::XObj> next; items && items->GetNext(&next);) {
    auto* item = dynamic_cast<XChIndexItem*>(next.get());
    if (!item || !m_panel->isAccessibleFieldDef(item->GetId())) continue;
    CColumn& made = m_columns.emplace_back();
    made.item = XPtr<XChIndexItem>(item);
    made.fieldId = item->GetId();
    made.title = GetObjectName(item);
    if (made.title.IsEmpty()) made.title = u"--invalid name--";
    ReadIdxItemStyle(item, XP_LABEL_TEXT, made.labelText);
    ReadIdxItemStyle(item, XP_TEXT, made.valueText);
    ApplyIdxTextStyle(made.labelCell, made.labelText);
    made.labelCell.SetInterior(GetSysColor(COLOR_BTNFACE));
    ApplyIdxTextStyle(made.valueCell, made.valueText);
    made.labelLine = LineHeight(scratch, made.labelText);
    made.valueLine = LineHeight(scratch, made.valueText);
    m_valuesWrap = m_valuesWrap || made.valueText.wordWrap;
    m_valueLine = std::max(m_valueLine, made.valueLine);
    m_panel->m_nextDescending[made.fieldId] = true;
  }
  refreshLinks();
  resetRowHeights();
  Redraw();
}

void CSearchGrid::resetRowHeights() {
  m_titleHeight = m_dataHeight = 0;
  for (const CColumn& each : m_columns) {
    m_titleHeight = std::max(m_titleHeight, IdxFontPixels(each.labelText) + kSearchRowMargin);
    m_dataHeight = std::max(m_dataHeight, IdxFontPixels(each.valueText) + kSearchRowMargin);
  }
}

void CSearchGrid::refreshLinks() {
  XProject* project = m_panel ? m_panel->getXProject() : nullptr;
  for (CColumn& each : m_columns) {
    XPtr<XChFieldDef> definition;
    CFieldDefStyle style;
    each.link = project && project->GetFieldDef(each.fieldId, &definition) && definition && definition->GetFieldDefStyle(style) &&
                (style.flags & CFieldDefStyle::F_HYPERLINKED);
  }
}

const CSearchGrid::CColumn* CSearchGrid::column(ROWCOL col) const {
  return col >= kFirstCol && col - kFirstCol < m_columns.size() ? &m_columns[col - kFirstCol] : nullptr;
}

CSearchGrid::CRowState CSearchGrid::readRowState(ROWCOL row) const {
  CRowState state;
  vlx::XObj* object = nullptr;
  if (!m_panel || !m_panel->getXObj(row, &object)) return state;
  CZTView* view = m_panel->getZTView();
  XChart* chart = view ? view->GetXChart() : nullptr;
  XChPerson* person = m_panel->personOfRow(row);
  // A person with no box anywhere has none in this chart either.
  const bool nowhere = person && person->IsUnassigned(nullptr);
  const bool notHere = person && (nowhere || person->IsUnassigned(chart));
  if (person && object == person && notHere) {
    XPtr<XChPerson> manager;
    state.icon = person->GetReference(&manager) && manager ? kOrphanWithManager : kOrphanWithoutManager;
  }
  state.placed = chart && person && !notHere;
  state.known = true;
  return state;
}

const CSearchGrid::CRowState& CSearchGrid::rowState(ROWCOL row) const {
  CRowState& state = m_rowStates[row - 1];
  if (!state.known) state = readRowState(row);
  return state;
}

void CSearchGrid::rowsChanged() {
  const size_t rows = m_panel ? m_panel->m_rows.size() : 0;
  m_rowStates.assign(rows, CRowState());
  m_textHeights.assign(rows + 1, -1);
  if (m_panel) m_panel->m_cells.reserve(rows * m_columns.size());
}

void CSearchGrid::widenColumns() {
  CSearchMeasureDC scratch;
  const bool locked = GetParam()->IsLockUpdate();
  GetParam()->SetLockUpdate(true);
  for (ROWCOL col = kFirstCol; col < kFirstCol + m_columns.size(); ++col) {
    const CColumn& shown = m_columns[col - kFirstCol];
    if (shown.labelText.wordWrap || shown.valueText.wordWrap) continue;
    const int width = widestText(col, scratch.dc());
    if (CGXGridWnd::GetColWidth(col) < width) SetColWidth(col, col, width);
  }
  GetParam()->SetLockUpdate(locked);
}

int CSearchGrid::widestText(ROWCOL col, CDC* dc) const {
  const CColumn& shown = m_columns[col - kFirstCol];
  int widest = CTextLineMeter(dc, shown.labelText).Width(shown.title);
  const CTextLineMeter meter(dc, shown.valueText);
  const size_t at = col - kFirstCol;
  for (CSearchPanel::CSearchRow& row : m_panel->m_rows) widest = std::max(widest, meter.Width(rowValues(row)[at].text));
  return widest + 2 * kSearchTextInset;
}

CSearchGrid::ERowIcon CSearchGrid::rowIcon(ROWCOL row) const {
  return row >= 1 && row <= m_rowStates.size() ? rowState(row).icon : readRowState(row).icon;
}

bool CSearchGrid::isPlacedInChart(ROWCOL row) const {
  return row >= 1 && row <= m_rowStates.size() ? rowState(row).placed : readRowState(row).placed;
}

CString CSearchGrid::cellText(ROWCOL row, ROWCOL col) const {
  if (!column(col) || !m_panel || row == 0 || row > m_panel->m_rows.size()) return CString();
  return rowValues(m_panel->m_rows[row - 1])[col - kFirstCol].text;
}

const CSearchPanel::CCellValue* CSearchGrid::rowValues(CSearchPanel::CSearchRow& row) const {
  std::vector<CSearchPanel::CCellValue>& cells = m_panel->m_cells;
  if (row.firstCell == CSearchPanel::CSearchRow::kUnread) {
    row.firstCell = cells.size();
    for (const CColumn& each : m_columns) m_panel->readValue(row, each.fieldId, cells.emplace_back());
  }
  return cells.data() + row.firstCell;
}

int CSearchGrid::valueIndexOfField(LONG fieldId) const {
  const auto found = std::find_if(m_columns.begin(), m_columns.end(), [fieldId](const CColumn& each) { return each.fieldId == fieldId; });
  return found == m_columns.end() ? -1 : int(found - m_columns.begin());
}

bool CSearchGrid::isLinkColumn(ROWCOL col) const {
  const CColumn* shown = column(col);
  return shown && shown->link;
}

BOOL CSearchGrid::GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType how, int type) {
  const BOOL stored = CGXGridWnd::GetStyleRowCol(row, col, style, how, type);
  if (type < 0 || !m_panel || col == 0) return stored;
  style.SetReadOnly(true);
  if (col == kIconCol) {
    style.SetControl(IDC_ICON).SetInterior(GetSysColor(COLOR_WINDOW));
    if (row > 0) style.SetValue(int(rowIcon(row)) == 1 ? u"1" : int(rowIcon(row)) == 2 ? u"2" : u"3");
    return TRUE;
  }
  const CColumn* shown = column(col);
  if (shown) style.ChangeStyle(row == 0 ? shown->labelCell : shown->valueCell, gxOverride);
  ApplyIdxGridLines(style, m_showGrid);
  style.SetControl(IDC_ICON);
  if (row == 0) {
    style.SetValue(shown ? shown->title : CString());
    return TRUE;
  }
  const CString text = cellText(row, col);
  style.SetValue(text);
  if (!text.IsEmpty() && isLinkColumn(col)) style.SetControl(IDC_LINK_STATIC);
  style.SetInterior(row % 2 ? m_panel->getIdxOddBkColor() : m_panel->getIdxEvenBkColor());
  return TRUE;
}

int CSearchGrid::GetRowHeight(ROWCOL row) {
  const int least = std::max(CGXGridWnd::GetRowHeight(row), row == 0 ? m_titleHeight : m_dataHeight);
  if (row >= m_textHeights.size() || IsRowHidden(row)) return least;
  if (row > 0 && !m_valuesWrap) return std::max(least, m_valueLine);
  int& text = m_textHeights[row];
  if (text < 0) text = textHeight(row);
  return std::max(least, text);
}

int CSearchGrid::textHeight(ROWCOL row) {
  int height = 0;
  std::optional<CSearchMeasureDC> scratch;
  for (ROWCOL col = kFirstCol; col < kFirstCol + m_columns.size(); ++col) {
    const int width = GetColWidth(col) - 2 * kSearchTextInset;
    if (width <= 0) continue;
    const CColumn& shown = m_columns[col - kFirstCol];
    const CTextStyle& style = row == 0 ? shown.labelText : shown.valueText;
    // A column that does not wrap keeps its texts on one line: only wrapped texts are read and
    // measured.
    const CString text = style.wordWrap ? (row == 0 ? shown.title : cellText(row, col)) : CString();
    if (text.IsEmpty()) {
      height = std::max(height, row == 0 ? shown.labelLine : shown.valueLine);
      continue;
    }
    if (!scratch) scratch.emplace();
    height = std::max(height, CChartDrawing::GetRowHeight(scratch->dc(), width, text, style));
  }
  return height;
}

void CSearchGrid::drawTextCell(CDC* dc, const CRect& rect, ROWCOL row, ROWCOL col, const CGXStyle& style) {
  // The kit's plain cell draws the ground and the lines; the text follows.
  CGXControl* plain = GetRegisteredControl(GX_IDS_CTRL_STATIC);
  CGXStyle ground(style);
  ground.SetValue(CString());
  if (plain) plain->Draw(dc, rect, row, col, ground);
  const CColumn* shown = column(col);
  const CString& text = style.GetValueRef();
  if (!shown || !m_panel) return;
  CRect area(rect.left + kSearchTextInset, rect.top, rect.right - kSearchTextInset, rect.bottom - 1);
  if (row == 0 && m_panel->needMark(shown->fieldId)) {
    area.DeflateRect(0, 4 * kSearchBorder);
    const int side = area.Height() & ~1;
    const CRect square(area.left + 2 * kSearchBorder, area.top, area.left + 2 * kSearchBorder + side, area.top + side);
    if (side > 0) DrawSortTriangle(dc, square, m_panel->m_ascending);
    area.left = square.right + kGridTextMargin;
  }
  if (text.IsEmpty() || area.IsRectEmpty()) return;
  // The kit's colour: a selected cell's text is the selection's.
  CTextStyle look = row == 0 ? shown->labelText : shown->valueText;
  look.color = style.GetTextColor();
  const int saved = dc->SaveDC();
  dc->IntersectClipRect(&rect);
  DrawMappedText(dc, text, area, look);
  dc->RestoreDC(saved);
}

int CSearchGrid::GetColWidth(ROWCOL col) {
  if (col == 0) return 0;
  if (col == kIconCol) return kIconColWidth;
  return CGXGridWnd::GetColWidth(col);
}

BOOL CSearchGrid::OnTrackColWidthMove(ROWCOL col, int width) {
  return col > kIconCol && CGXGridWnd::OnTrackColWidthMove(col, width);
}

void CSearchGrid::OnEndTracking(ROWCOL rowOrCol, int hit) {
  CGXGridWnd::OnEndTracking(rowOrCol, hit);
  // Another width wraps the texts anew.
  std::fill(m_textHeights.begin(), m_textHeights.end(), -1);
  if (m_panel && m_panel->GetSafeHwnd()) m_panel->PostMessage(CSearchPanel::UM_REDRAW, 0, 0);
}

BOOL CSearchGrid::OnLButtonHitHeader(ROWCOL row, ROWCOL col, UINT flags, CPoint) {
  if (row != 0 || !m_panel) return TRUE;
  SetSelection(CGXRange());
  if (flags & (MK_SHIFT | MK_CONTROL)) {
    if (GetRowCount() > 1 && GetColCount() > 1) SetCurrentCell(1, kFirstCol);
    const ROWCOL rows = GetRowCount(), cols = GetColCount();
    if (rows > 0) SetSelection(col == kIconCol ? CGXRange(1, kIconCol, rows, cols) : CGXRange(1, col, rows, col));
    return TRUE;
  }
  if (col >= kFirstCol && GetRowCount() > 0) m_panel->doSortByColumn(m_panel->columnFieldIds()[col - kFirstCol]);
  return TRUE;
}

bool CSearchGrid::inMarkPart(ROWCOL row, CPoint point) {
  const CRect cell = CalcRectFromRowCol(row, kIconCol, row, kIconCol);
  return point.x < cell.left + kMarkWidth;
}

BOOL CSearchGrid::OnLButtonHitRowCol(ROWCOL row, ROWCOL col, UINT, CPoint point) {
  if (!m_panel || row == 0) return TRUE;
  // A press on the placement mark selects the person's box, not the row.
  if (col == kIconCol && inMarkPart(row, point) && isPlacedInChart(row)) {
    selectPersonInChart(row);
    return FALSE;
  }
  if (col == kIconCol) return TRUE;
  XChPerson* person = m_panel->personOfRow(row);
  const CString text = cellText(row, col);
  if (person && !text.IsEmpty() && isLinkColumn(col)) {
    const int kind = m_panel->isReadOnlyApp() ? 2 : 0;
    if (ExShellExecute(text.GetString(), 1, kind == 2, nullptr) <= 0)
      AfxMessageBox(GridString(IDS_UNABLE_TO_OPEN_LINK), MB_OK | MB_ICONERROR);
  }
  return TRUE;
}

void CSearchGrid::OnLButtonClickedOutside(UINT, CPoint) {
  SetSelection(CGXRange());
  g_fnForceCloseActiveEditor();
  g_fnForceCloseActiveTableEditor();
  SetFocus();
}

void CSearchGrid::selectPersonInChart(ROWCOL row) {
  XChPerson* person = m_panel ? m_panel->personOfRow(row) : nullptr;
  CZTView* view = m_panel ? m_panel->getZTView() : nullptr;
  if (!person || !view || !isPlacedInChart(row)) return;
  view->ClearSelection(true, true);
  view->DoSelectPerson(person);
}

BOOL CSearchGrid::DndStartDragDrop(ROWCOL row, ROWCOL col) {
  if (readOnly() || col != kIconCol || row == 0 || row > GetRowCount()) return FALSE;
  CPoint point;
  GetCursorPos(&point);
  ScreenToClient(&point);
  // A press on the mark selects the person's box instead.
  if (inMarkPart(row, point)) return FALSE;
  SetCurrentCell(row, col);
  m_panel->setDragCopies(GetKeyState(VK_CONTROL) >= 0);
  return TRUE;
}

BOOL CSearchGrid::OnGridKeyDown(UINT key, UINT, UINT) {
  if (key == VK_DELETE) return TRUE;
  if (key != VK_UP && key != VK_DOWN && key != VK_RETURN) return FALSE;
  ROWCOL row = 0, col = 0;
  if (!GetCurrentCell(&row, &col)) return FALSE;
  const ROWCOL rows = GetRowCount();
  if (col == kIconCol) {
    const ROWCOL to = key == VK_UP ? (row > 1 ? row - 1 : row) : (row < rows ? row + 1 : row);
    SetCurrentCell(to, GetColCount() > 1 ? kFirstCol : col);
    return TRUE;
  }
  return FALSE;
}

HCURSOR CSearchGrid::OnGridCursor(CPoint point, int hit) {
  ROWCOL row = 0, col = 0;
  if (hit != GX_CELLHIT || HitTest(point, &row, &col) != GX_CELLHIT || row == 0 || !m_panel) return nullptr;
  HINSTANCE module = AfxGetResourceHandle();
  if (col == kIconCol) {
    if (!inMarkPart(row, point) && !readOnly())
      return LoadCursor(module, MAKEINTRESOURCE(GetKeyState(VK_CONTROL) < 0 ? IDC_DRAG_MOVE_CURSOR : IDC_DRAG_CURSOR));
    if (inMarkPart(row, point) && isPlacedInChart(row)) return LoadCursor(module, MAKEINTRESOURCE(IDC_LINK_CURSOR));
    return nullptr;
  }
  if (isLinkColumn(col) && !cellText(row, col).IsEmpty()) return LoadCursor(module, MAKEINTRESOURCE(IDC_LINK_CURSOR));
  return nullptr;
}

void CSearchGrid::contextMenuState(std::vector<UINT>& greyed, std::vector<UINT>& removed) const {
  greyed.clear();
  removed.clear();
  const bool rows = m_panel && m_panel->rowCount() > 0;
  for (UINT id : {CSearchPanel::ID_PRINT, CSearchPanel::ID_PREVIEW, CSearchPanel::ID_COPY, CSearchPanel::ID_SEND_TO_EXCEL})
    if (!rows) greyed.push_back(id);
  if (readOnly()) greyed.push_back(CSearchPanel::ID_MODIFY);
  bool noPrint = false, noExcel = false;
  if (CSearchFrameWnd* frame = m_panel ? m_panel->frame() : nullptr) frame->disabledCommands(noPrint, noExcel);
  if (noPrint) removed.insert(removed.end(), {CSearchPanel::ID_PRINT, CSearchPanel::ID_PREVIEW});
  if (noExcel) removed.push_back(CSearchPanel::ID_SEND_TO_EXCEL);
}

void CSearchGrid::showContextMenu(CPoint screen) {
  if (!m_panel) return;
  CNewMenu menu;
  CMenu* popup = menu.LoadMenu(IDR_MENU) ? menu.GetSubMenu(0) : nullptr;
  if (!popup) return;
  std::vector<UINT> greyed, removed;
  contextMenuState(greyed, removed);
  for (UINT id : removed) popup->DeleteMenu(id, MF_BYCOMMAND);
  for (UINT id : greyed) popup->EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED);
  popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, m_panel);
}

void CSearchGrid::OnRButtonDown(UINT, CPoint point) {
  ClientToScreen(&point);
  showContextMenu(point);
}

void CSearchGrid::checkTip(CPoint client, bool altAndShift) {
  ROWCOL row = 0, col = 0;
  if (!m_panel || HitTest(client, &row, &col) != GX_CELLHIT || col != kIconCol || row == 0 || row > GetRowCount()) {
    m_tip.Hide();
    return;
  }
  const int count = m_panel->getOrphanHeadCount(row, col);
  if (!altAndShift || !m_panel->isOrphanIcon(row, col) || count == -1) {
    m_tip.Hide();
    return;
  }
  CString text = GridString(12454);
  text.Replace(u"%d", FromUtf8(std::to_string(count)));
  CRect cell = CalcRectFromRowCol(row, col, row, col);
  CPoint corner(cell.left, cell.top);
  ClientToScreen(&corner);
  cell.OffsetRect(corner.x - cell.left, corner.y - cell.top);
  m_tip.Show(cell, text);
}

void CSearchGrid::OnTimer(UINT_PTR id) {
  if (id != kTipTimer) return;
  CPoint point;
  GetCursorPos(&point);
  ScreenToClient(&point);
  checkTip(point, GetKeyState(VK_MENU) < 0 && GetKeyState(VK_SHIFT) < 0);
}

bool CSearchGrid::canPrint() { return m_panel && GetRowCount() > 0; }

CGridPages& CSearchGrid::pages() {
  if (!m_pages) m_pages = std::make_unique<CGridPages>(*this, m_app, [this] { PostMessage(CSearchPanel::UM_REFRESHSTATE, 0, LPARAM(this)); });
  return *m_pages;
}

void CSearchGrid::doPrint() {
  if (canPrint()) pages().Print(this, GridString(12391));
}

bool CSearchGrid::PrintTo(CPrinterDC& dc) { return canPrint() && pages().PrintTo(dc, GridString(12391), nullptr); }

void CSearchGrid::doPrintPreview() {
  if (canPrint() && pages().Preview() && m_app) m_app->setIPrintFromPreviewOwner(this);
}

LRESULT CSearchGrid::OnRefreshState(WPARAM, LPARAM grid) {
  if (grid == LPARAM(this) && m_app && m_app->getIPrintFromPreviewOwner() == this) m_app->setIPrintFromPreviewOwner(nullptr);
  return 1;
}

void CSearchGrid::OnDestroy() {
  KillTimer(kTipTimer);
  m_tip.Hide();
  if (m_app && m_app->getIPrintFromPreviewOwner() == this) m_app->setIPrintFromPreviewOwner(nullptr);
}

// The frame ----------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CFrameGrid, CWnd)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CFrameGrid::~CFrameGrid() = default;

CSearchGrid* CFrameGrid::createGrid(XChartApp* app, CWnd* parent) {
  if (!Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 10, 10), parent, 0)) return nullptr;
  m_grid = std::make_unique<CSearchGrid>(app);
  if (!m_grid->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, kFirstPane)) {
    m_grid.reset();
    return nullptr;
  }
  return m_grid.get();
}

void CFrameGrid::OnSize(UINT, int cx, int cy) {
  if (m_grid && m_grid->GetSafeHwnd()) m_grid->MoveWindow(CRect(0, 0, cx, cy));
}
