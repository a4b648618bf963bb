#pragma once
// The Search panel's result grid: row 0 the titles, column 1 the row icons (the placement mark on
// its left, the drag handle on its right), columns 2 on the search directory's fields. The grid
// keeps no data: every cell is composed from the panel's rows on request.
#include <memory>
#include <vector>

#include "VLZtxx/records/CTextStyle.h"
#include "ZTViewCtrl/PrintFromPreviewOwner.h"
#include "ZTViewCtrl/SearchPanel.h"
#include "ZTViewCtrl/XChartApp.h"
#include "platform/ui/MsgMap.h"
#include "platform/ui/grid/GridCellTip.h"
#include "platform/ui/grid/GridWnd.h"
#include "vlx/XChReports.h"
#include "vlx/XPtr.h"

class CGridPages;
class CPrinterDC;

class CSearchGrid : public CGXGridWnd, public IPrintFromPreviewOwner {
public:
  static constexpr WORD IDC_ICON = 12392, IDC_LINK_STATIC = 12145;
  static constexpr ROWCOL kIconCol = 1, kFirstCol = 2;
  static constexpr int kIconColWidth = 56, kMarkWidth = 28, kColumnWidth = 150;
  static constexpr UINT IDB_PLACEMENT_MARK = 13048, IDR_MENU = 13026;
  static constexpr UINT IDC_DRAG_CURSOR = 12094, IDC_DRAG_MOVE_CURSOR = 12095, IDC_LINK_CURSOR = 12099;
  static constexpr UINT kTipTimer = 1555, kTipPeriod = 500;
  // Row icons.
  enum ERowIcon : int { kPlaced = 1, kOrphanWithoutManager = 2, kOrphanWithManager = 3 };

  explicit CSearchGrid(XChartApp* app);
  ~CSearchGrid() override;
  void setPanel(CSearchPanel* panel) { m_panel = panel; }
  CSearchPanel* panel() const { return m_panel; }
  void OnInitialUpdate();
  // The columns of the panel's field ids, each with its title.
  void rebuildColumns(XChIndex* directory);
  // The title and data rows' heights go back to what the columns' fonts need.
  void resetRowHeights();
  int titleRowHeight() const { return m_titleHeight; }
  void setTitleRowHeight(int height) { m_titleHeight = height; }
  ERowIcon rowIcon(ROWCOL row) const;
  // The row's person has a box in the active view's chart.
  bool isPlacedInChart(ROWCOL row) const;
  // The rows changed: their icons, marks and heights are read again, once each when asked.
  void rowsChanged();
  // Each column whose title and values do not wrap becomes at least as wide as its widest text.
  void widenColumns();
  // The text a cell shows; empty for a row without a value.
  CString cellText(ROWCOL row, ROWCOL col) const;
  // The row's values in the columns, read once until the project or the columns change. Valid
  // until another row is read.
  const CSearchPanel::CCellValue* rowValues(CSearchPanel::CSearchRow& row) const;
  // Where the field's values are among a row's values; -1 when no column shows it.
  int valueIndexOfField(LONG fieldId) const;
  // A title or value cell: the kit's ground and lines, then the text in its column's style, as the
  // chart draws its texts; a sorted column's title starts with the direction's triangle.
  void drawTextCell(CDC* dc, const CRect& rect, ROWCOL row, ROWCOL col, const CGXStyle& style);
  // Reads again which columns show links (their field definitions changed).
  void refreshLinks();
  // The context menu's items and their states: greyed ids, removed ids.
  void contextMenuState(std::vector<UINT>& greyed, std::vector<UINT>& removed) const;
  void showContextMenu(CPoint screen);
  // The headcount tip: checked on the timer; what it shows (empty when hidden).
  void checkTip(CPoint client, bool altAndShift);
  CString tipText() const { return m_tip.IsShown() ? m_tip.Text() : CString(); }
  bool canPrint();
  void doPrint();
  // The pages into the printer context, without the print dialog; false without rows or when refused.
  bool PrintTo(CPrinterDC& dc);
  void doPrintPreview();
  void doPrintFromPreview() override { doPrint(); }

  // The grid core.
  ROWCOL GetRowCount() override;
  ROWCOL GetColCount() override;
  BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType how = gxCopy, int type = 0) override;
  int GetRowHeight(ROWCOL row) override;
  int GetColWidth(ROWCOL col) override;
  BOOL OnTrackColWidthMove(ROWCOL col, int width) override;
  void OnEndTracking(ROWCOL rowOrCol, int hit) override;
  BOOL OnLButtonHitHeader(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
  BOOL OnLButtonHitRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
  void OnLButtonClickedOutside(UINT flags, CPoint point) override;
  BOOL OnGridKeyDown(UINT key, UINT repeat, UINT flags) override;
  HCURSOR OnGridCursor(CPoint point, int hit) override;
  BOOL DndStartDragDrop(ROWCOL row, ROWCOL col) override;
  BOOL OnDndCacheGlobalData(COleDataSource& source, ROWCOL row, ROWCOL col) override;

protected:
  void OnRButtonDown(UINT flags, CPoint point) override;
  void OnTimer(UINT_PTR id);
  void OnDestroy();
  LRESULT OnRefreshState(WPARAM, LPARAM grid);
  DECLARE_MESSAGE_MAP()

private:
  bool inMarkPart(ROWCOL row, CPoint point);
  bool isLinkColumn(ROWCOL col) const;
  // One column of the directory, as the grid shows it.
  struct CColumn {
    XPtr<XChIndexItem> item;
    LONG fieldId = -1;
    CString title;
    bool link = false;
    CTextStyle labelText, valueText;
    CGXStyle labelCell, valueCell;
    // The height one line of each style needs.
    int labelLine = 0, valueLine = 0;
  };
  const CColumn* column(ROWCOL col) const;
  // The width the column's title and widest value need on one line each, its margins included.
  int widestText(ROWCOL col, CDC* dc) const;
  void selectPersonInChart(ROWCOL row);
  bool readOnly() const;
  // The pages on paper and in the preview, made when first asked.
  CGridPages& pages();

  XChartApp* m_app;
  CSearchPanel* m_panel = nullptr;
  int m_titleHeight = 0, m_dataHeight = 0;
  bool m_showGrid = false;
  CGXCellTip m_tip;
  std::vector<CColumn> m_columns;
  struct CRowState {
    ERowIcon icon = kPlaced;
    bool placed = false;
    bool known = false;
  };
  CRowState readRowState(ROWCOL row) const;
  // Read when a row is first asked for, so that a fill reads only the rows shown.
  const CRowState& rowState(ROWCOL row) const;
  mutable std::vector<CRowState> m_rowStates;  // index row - 1
  // The height the row's texts need in their columns' widths, measured once per fill or width.
  int textHeight(ROWCOL row);
  std::vector<int> m_textHeights;  // index row; -1 not measured yet
  // Without a wrapping value column every data row takes one line of the largest value font.
  bool m_valuesWrap = false;
  int m_valueLine = 0;
  std::unique_ptr<CGridPages> m_pages;
};

// The small window that holds the grid; it is as large as the grid's content and the form scrolls.
class CFrameGrid : public CWnd {
public:
  static constexpr UINT kFirstPane = 0xE900;
  CFrameGrid() = default;
  ~CFrameGrid() override;
  // Creates the window and the grid in it; null grid on failure.
  CSearchGrid* createGrid(XChartApp* app, CWnd* parent);
  CSearchGrid* grid() const { return m_grid.get(); }

protected:
  void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

private:
  std::unique_ptr<CSearchGrid> m_grid;
};
