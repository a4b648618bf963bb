#include "controllers/TableEditController.h"

#include <algorithm>
#include <vector>

#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CDrawingTableItemStyle.h"
#include "VLZtxx/records/CDrawingTableStyle.h"
#include "ZT5Wizard/FormatSheets.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTChart/elements/free/CZTTableView.h"
#include "ZTViewCtrl/XChartApp.h"
#include "controllers/TableCellPropEvent.h"
#include "controllers/ZTViewport.h"
#include "document/ModelProperties.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"
#include "vlx/XChDrawing.h"
#include "vlx/XVariant.h"

namespace {

constexpr LONG kTableEditHint = 6;
constexpr LONG kTableEditRectFields =
    CDrawingStyle::M_LEFT | CDrawingStyle::M_TOP | CDrawingStyle::M_RIGHT | CDrawingStyle::M_BOTTOM;

CString TableCellText(XChDrawingTableItem* item, bool expanded) {
  XVariant text;
  item->GetText(text, expanded);
  return CString(text.GetText());
}

}  // namespace

BEGIN_MESSAGE_MAP(CTableEditController, CZTController)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CTableEditController::~CTableEditController() {
  m_closing = true;
  if (m_table) m_table->SetEditController(nullptr);
  m_grid.reset();
  // The hub forgets this editor, and only this one.
  if (XChartApp* hub = AfxGetChartApp(); hub && hub->GetActiveTableEditor() == this) hub->ActivateNewTableEditor(nullptr);
}

XChDrawingTable* CTableEditController::drawingTable() const {
  XChDrawing* drawing = m_table ? m_table->GetXDrawing() : nullptr;
  return drawing ? drawing->GetTable() : nullptr;
}

XPtr<XChDrawingTableItem> CTableEditController::itemAt(uint32_t row, uint32_t col) const {
  XPtr<XChDrawingTableItem> item;
  if (XChDrawingTable* cells = drawingTable(); cells && row > 0 && col > 0) cells->GetItem(int(row) - 1, int(col) - 1, &item);
  return item;
}

// Activation

void CTableEditController::OnActivate() {
  CZTViewport* viewport = GetViewport();
  auto* table = viewport ? dynamic_cast<CZTFreeObjTable*>(viewport->GetElement()) : nullptr;
  if (!table) return;
  if (XChartApp* hub = AfxGetChartApp()) hub->ActivateNewTableEditor(this);
  bindTable(table);
  createGrid();
  forwardStartingClick();
}

void CTableEditController::SyncWithActiveElement() {
  auto* table = dynamic_cast<CZTFreeObjTable*>(GetActiveElement());
  if (!table || table == m_table) return;
  bindTable(table);
  if (CZentaraView* view = GetView()) view->Invalidate(FALSE);
}

void CTableEditController::bindTable(CZTFreeObjTable* table) {
  if (table == m_table) return;
  // The table left behind draws its own cells again.
  if (m_table) m_table->SetEditController(nullptr);
  m_table = table;
  m_table->SetEditController(this);
  if (m_grid) m_grid->SetLayoutParameters(table);
}

void CTableEditController::createGrid() {
  m_grid.reset();
  m_grid = std::make_unique<CZTTableView>(this);
  m_grid->SetLayoutParameters(m_table);
  if (CZentaraView* view = GetView()) m_grid->SetLayoutViewDependParameters(m_table, view, false);
}

void CTableEditController::forwardStartingClick() {
  CZTViewport* viewport = GetViewport();
  CZentaraView* view = GetView();
  if (!viewport || !view || viewport->startMode != 0) return;
  CRect viewPlace, gridPlace, client;
  view->GetWindowRect(&viewPlace);
  m_grid->GetWindowRect(&gridPlace);
  m_grid->GetClientRect(&client);
  CPoint at = viewport->point;
  at.Offset(viewPlace.left - gridPlace.left, viewPlace.top - gridPlace.top);
  if (at.x < client.left || at.x > client.right || at.y < client.top || at.y > client.bottom) return;
  m_grid->ShowWindow(SW_SHOW);
  m_grid->Invalidate();
  m_grid->SetFocus();
  // The press that started editing lands on the cell under it.
  ROWCOL row = 0, col = 0;
  if (m_grid->HitTest(at, &row, &col) == GX_CELLHIT) m_grid->SetCurrentCell(row, col, GX_SCROLLINVIEW | GX_UPDATENOW);
}

void CTableEditController::OnLButtonDown(UINT, CPoint point) {
  CZentaraView* view = GetView();
  if (!view) return;
  CZTViewUpdator update(view);
  CHitTestInfo hit;
  if (!HitTest(point, hit) || hit.GetHitElement() != m_table) {
    commitPendingCell();
    OnDoubleClick(point.x, point.y);
  }
  view->Invalidate(FALSE);
}

// Resizing

int CTableEditController::ClampTrackedSize(int asked, int before, int withNext, int least) {
  if (asked < least) return std::min(before, least);
  if (withNext > 0 && asked > before && asked >= withNext - least) return std::max(withNext - least - 1, before);
  return asked;
}

void CTableEditController::OnTableEndTracking(uint32_t row, uint32_t col, int kind, CSize* size) {
  const bool columns = kind == kColumnTracked;
  if ((columns && col == 0) || (!columns && row == 0) || !size) return;
  CZentaraView* view = GetView();
  if (!view) return;
  if (m_table && m_grid) resize(columns ? col : row, columns, columns ? size->cx : size->cy);
  // Posted: the grid that tells of the drag is still handling it.
  if (CZTViewport* viewport = GetViewport()) viewport->RequestController(CZTViewport::kSelect, true, true, true);
  view->Invalidate(FALSE);
}

void CTableEditController::resize(uint32_t index, bool columns, int& asked) {
  CZTModel* model = GetModel();
  CZentaraView* view = GetView();
  XChDrawingTable* cells = drawingTable();
  CDrawingTableStyle layout(CDrawingTableStyle::M_COLUMN_COUNT | CDrawingTableStyle::M_ROW_COUNT);
  if (!model || !cells || !cells->GetTableStyle(layout)) return;
  const uint32_t count = columns ? layout.columnCount : layout.rowCount;
  const auto sizeOf = [&](uint32_t i) { return columns ? m_grid->GetColWidth(i) : m_grid->GetRowHeight(i); };
  const int before = sizeOf(index);
  const int withNext = index < count ? before + sizeOf(index + 1) : 0;
  asked = ClampTrackedSize(asked, before, withNext,
                           columns ? CZTTableView::nMinColWidth : CZTTableView::nMinRowHeight);

  CZTTransaction step(model, ViewString(IDS_STEP_RESIZE_OTHER_OBJECTS));
  // The next one gives or takes what the resized one changed, so the table keeps its size.
  std::vector<double> sizes;
  for (uint32_t i = 1; i <= count; ++i) {
    const int pixels = i == index ? asked : i == index + 1 ? sizeOf(i) + before - asked : sizeOf(i);
    const CDSize inches = view->DPtoABS(columns ? pixels : 0, columns ? 0 : pixels);
    sizes.push_back(columns ? inches.cx : inches.cy);
  }
  CDrawingTableStyle resized(columns ? CDrawingTableStyle::M_COLUMN_WIDTHS : CDrawingTableStyle::M_ROW_HEIGHTS);
  (columns ? resized.columnWidths : resized.rowHeights).SetArray(DWORD(sizes.size()), sizes.data());
  model->DoCommandOnObject(cells, MakeProperty(XP_DRAWING_TABLE, resized).get(), kTableEditHint, 0);
  fitObjectToGrid();
}

void CTableEditController::fitObjectToGrid() {
  XChDrawing* drawing = m_table->GetXDrawing();
  CDrawingStyle place(kTableEditRectFields);
  if (!drawing->GetDrawingStyle(place)) return;
  CRect client;
  m_grid->GetClientRect(&client);
  const CDSize size = GetView()->DPtoABS(client.Width(), client.Height());
  place.rect.right = place.rect.left + size.cx;
  place.rect.bottom = place.rect.top + size.cy;
  place.members = kTableEditRectFields;
  GetModel()->DoCommandOnObject(drawing, MakeProperty(XP_DRAWING, place).get(), kTableEditHint, 0);
}

// Cells

void CTableEditController::OnTableEndEditing(uint32_t row, uint32_t col) {
  if (!m_grid) return;
  XPtr<XChDrawingTableItem> item = itemAt(row, col);
  CZTModel* model = GetModel();
  if (!item || !model) return;
  const CString typed = m_grid->GetValueRowCol(row, col);
  if (typed != TableCellText(item.get(), false)) {
    CZTTransaction step(model, ViewString(IDS_STEP_EDIT_CELL));
    CDrawingTableItemStyle cell(CDrawingTableItemStyle::M_CELL_VALUE);
    cell.cellValue.SetString(typed.GetString());
    model->DoCommandOnObject(item.get(), MakeProperty(XP_DRAWING_TABLE_ITEM, cell).get(), kTableEditHint, 0);
    return;
  }
  // Unchanged: the cell shows its tags expanded again, outside any step.
  if (const CString expanded = TableCellText(item.get(), true); expanded != typed)
    m_grid->SetValueRange(CGXRange(row, col), expanded);
}

void CTableEditController::ShowCellContextMenu(uint32_t row, uint32_t col) {
  if (row == 0 || col == 0 || !m_grid) return;
  ROWCOL currentRow = 0, currentCol = 0;
  m_grid->GetCurrentCell(&currentRow, &currentCol);
  if (currentRow != row || currentCol != col) return;
  XPtr<XChDrawingTableItem> item = itemAt(row, col);
  CZentaraView* view = GetView();
  if (!item || !view) return;
  CTableCellPropEvent cell(GetModel(), item.get());
  DoXTableCellProperties(&cell, view);
}

void CTableEditController::commitPendingCell() {
  if (m_grid && m_table) m_grid->EndEditing();
}

// Closing

void CTableEditController::ResetGridView() { (void)m_grid.release(); }

void CTableEditController::OnDeActivateTableEditor(XChartApp*) {
  if (m_closing) return;
  commitPendingCell();
  ReturnToSelect();
}
