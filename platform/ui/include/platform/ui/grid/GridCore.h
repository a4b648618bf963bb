#pragma once
// The grid kit's core: a table of cells, each with a style the grid composes from the whole grid's
// standard style and the cell's own (GetStyleRowCol, StoreStyleRowCol); controls registered by id
// draw and edit the cells. The core holds the counts, widths, heights, hidden rows and columns and
// the current cell; a grid window (CGXGridWnd, CGXGridView) shows it on screen.
//
// Coordinates. Rows and columns count from 1; row 0 and column 0 are the headers, shown unless
// hidden. Pixel positions are client pixels of the grid's window: the header row and column (when
// shown) at the top and left, then the cells, moved by the scroll position. A hidden row or column
// is 0 pixels high or wide.
//
// Drawing. One cell painter draws every cell on screen, into metafiles and on printed pages, through
// a CDC: the interior, the borders, then the value, one text output per line, in the cell's font,
// colour and alignment, clipped to the cell less 2 pixels left and right. Between two cells one line
// is drawn: the right (bottom) border of the left (upper) cell; the left (top) border of a cell is
// drawn only in the first column (row) shown or where the neighbour has no border there. A border
// lies inside its cell along the edge. Cells outside the device's clip box are skipped.
//
// Current cell. At most one cell is current, (0, 0) for none; a header cell never is. A click on a
// cell, the arrow keys or SetCurrentCell make a cell current; a count that drops it moves it to
// (0, 0). On screen the current cell is framed with a dotted line of its text colour while the grid
// has the keyboard focus, and the selected range (one range; only when the parameters allow
// selection) is shown in the highlight colours; neither appears in a metafile or on paper.
//
// Editing. A double click, a click on the current cell, F2 or a typed character start editing the
// current cell when its control edits, the cell is not read-only and OnStartEditing agrees. Return
// or leaving the cell stores the text as the cell's value (StoreStyleRowCol, gxOverride of the
// value) and then calls OnEndEditing; Escape drops the text and calls nothing.
//
// Tracking. A press within the line-hit width of a column's right border (a row's bottom border)
// drags it; each move asks OnTrackColWidthMove (OnTrackRowHeightMove) with the new size, which is
// taken only when it agrees; the release calls OnEndTracking. No size goes below the parameters'
// minimum.
//
// Clipboard. Copy puts the selected range, else the current cell, on the clipboard as plain text:
// the values as stored, cells separated by a tab, every row ended by CR LF, hidden rows and columns
// and the headers left out; a covered range gives its value once, in its first cell. Nothing is
// copied without a cell. Cut copies the same way, then empties the cells of it that take a
// pasted value (GridCutPaste.cpp). Paste reads that layout back from the clipboard into the cells
// from the selection's top left (else the current cell) on, hidden rows and columns and the rest of
// a covered range left out, text past the last row or column dropped. A cell takes a pasted value
// only when its control edits, it is not read-only and its control accepts the text as it would an
// edited one; the others keep theirs.
//
// A cell the grid refuses in CanSelectCurrentCell never becomes current: neither by a click, nor
// by the arrow keys, nor by SetCurrentCell.
//
// Printing. A page shows whole rows and columns from the next one not yet printed, as many as fit
// into the page rectangle (in screen pixels, which a page maps to the device's resolution); a row
// or column larger than the page is cut at its edge. Headers are printed on every page when shown.
//
// Covered cells. A covered range is one cell, its top left one: drawn once across the range, hit,
// made current, measured (CalcRectFromRowCol) and copied as that cell; the arrow keys step over it.
// A page or view that shows part of the range draws that part of it.
#include <map>
#include <memory>
#include <vector>

#include "platform/gdi/CDC.h"
#include "platform/gdi/CIcon.h"
#include "platform/ui/grid/GridCells.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridStyle.h"

class CGridTable;
class COleDataSource;
class CWnd;

// What HitTest found.
enum : int { GX_NOHIT = 0, GX_VERTLINE = 1, GX_HORZLINE = 2, GX_CELLHIT = 3, GX_HEADERHIT = 4, GX_SELEDGEHIT = 5 };
// Flags of SetCurrentCell.
enum : UINT { GX_SCROLLINVIEW = 0x02, GX_UPDATENOW = 0x10 };

// The grid's settings.
struct CGXGridParam {
  // Ranges may be selected with the mouse and the Shift key.
  bool m_bAllowSelection = true;
  // The Ctrl key adds a further range to the selection.
  bool m_bMultipleSelection = false;
  // Tracking stops at these sizes, in pixels.
  int m_nMinTrackColWidth = 1;
  int m_nMinTrackRowHeight = 1;
  // How far from a border, in pixels, a point still lies on it.
  WORD m_wLineHitWidth = 3;
  // How near the edge of the window, in pixels, dragging scrolls the grid; 0 never.
  int m_nAutoScrollX = 30;
  int m_nAutoScrollY = 30;
  // While set, changes are not drawn; clearing it through SetLockUpdate draws everything once.
  bool m_bLockUpdate = false;
  void SetLockUpdate(bool on) { m_bLockUpdate = on; }
  // Printing: every column on each page across, those past the page's edge cut off there.
  bool m_bPrintFitToPageWidth = false;
  bool IsLockUpdate() const { return m_bLockUpdate; }
};

class CGXGridCore {
public:
  CGXGridCore();
  virtual ~CGXGridCore();
  CGXGridCore(const CGXGridCore&) = delete;
  CGXGridCore& operator=(const CGXGridCore&) = delete;

  // Registers the kit's own controls and gives the cells the edit control; windows call it once
  // their widget exists.
  virtual void OnGridInitialUpdate();
  CGXGridParam* GetParam() { return &m_param; }
  // The window the grid is shown in; null for a grid without one.
  virtual CWnd* GridWnd() = 0;

  // Counts, without the headers.
  virtual ROWCOL GetRowCount();
  virtual ROWCOL GetColCount();
  virtual BOOL SetRowCount(ROWCOL rows);
  virtual BOOL SetColCount(ROWCOL cols);
  // Rows or columns inserted before `at` (the count plus one appends), with the default size and
  // no style; the cells from there on move along. Removing takes `from` to `to` away and moves
  // the cells after them back. False for a place outside the grid.
  BOOL InsertRows(ROWCOL at, ROWCOL count);
  BOOL InsertCols(ROWCOL at, ROWCOL count);
  BOOL RemoveRows(ROWCOL from, ROWCOL to);
  BOOL RemoveCols(ROWCOL from, ROWCOL to);

  // The style of one cell as stored (no standard style under it); false when none is stored.
  virtual BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType how = gxCopy, int type = 0);
  // Stores a cell's style; a null style removes it. False outside the grid.
  virtual BOOL StoreStyleRowCol(ROWCOL row, ROWCOL col, const CGXStyle* style, GXModifyType how, int type = 0);
  // The style a cell is drawn with: the standard style, then the cell's own.
  CGXStyle ComposeStyleRowCol(ROWCOL row, ROWCOL col);
  CGXStyle& StandardStyle() { return m_standard; }
  // What fitting measures of a cell. `value` points at text the grid holds, valid while its cells
  // stay as they are.
  struct CGXCellMeasure {
    LOGFONT font{};  // in pixels
    bool wrap = false;
    const CString* value = nullptr;
  };
  // TRUE when `cell` holds what the cell draws with and no control measures its content. A grid
  // whose composed styles cost more than that can answer here; by default fitting composes them.
  virtual BOOL GetMeasureRowCol(ROWCOL row, ROWCOL col, CGXCellMeasure& cell);
  void ChangeStandardStyle(const CGXStyle& style, GXModifyType how = gxApplyNew);
  BOOL SetStyleRange(const CGXRange& range, const CGXStyle& style, GXModifyType how = gxApplyNew);
  BOOL SetValueRange(const CGXRange& range, const CString& value);
  CString GetValueRowCol(ROWCOL row, ROWCOL col);

  // Controls, owned by the grid; registering an id again replaces its control.
  void RegisterControl(WORD id, CGXControl* control, LPCWSTR name = nullptr);
  CGXControl* GetRegisteredControl(WORD id) const;
  CString GetControlName(WORD id) const;
  // The control of a cell's composed style, the edit control when it names none registered.
  CGXControl* GetControl(ROWCOL row, ROWCOL col);
  // The same for a style already composed, which spares composing it again.
  CGXControl* GetControl(const CGXStyle& composed) const;

  // Hidden rows and columns: the headers are row 0 and column 0.
  BOOL HideRows(ROWCOL from, ROWCOL to, BOOL hide = TRUE);
  BOOL HideCols(ROWCOL from, ROWCOL to, BOOL hide = TRUE);
  BOOL IsRowHidden(ROWCOL row) const;
  BOOL IsColHidden(ROWCOL col) const;

  // Pixel sizes; a hidden row or column answers 0.
  virtual int GetColWidth(ROWCOL col);
  virtual int GetRowHeight(ROWCOL row);
  BOOL SetColWidth(ROWCOL from, ROWCOL to, int width);
  BOOL SetRowHeight(ROWCOL from, ROWCOL to, int height);
  // Each column (row) of the range as wide (high) as its widest (highest) cell of the range needs,
  // measured in the cells' composed fonts with the text margins; hidden ones stay hidden.
  void ResizeColWidthsToFit(const CGXRange& range);
  void ResizeRowHeightsToFit(const CGXRange& range);
  // The listed columns fitted as the first call does, over the range's rows, then the range's rows
  // as the second does; a cell is measured once, and again only where its text wraps.
  void ResizeToFit(const CGXRange& range, const std::vector<ROWCOL>& widths);
  // The client pixels of a range of cells, both corners included, grown by the covered ranges
  // that hold its corners.
  CRect CalcRectFromRowCol(ROWCOL top, ROWCOL left, ROWCOL bottom, ROWCOL right);
  // The cell or border at a client point (GX_*); row and column are those of the cell, of the
  // column whose right border or of the row whose bottom border is hit.
  virtual int HitTest(CPoint point, ROWCOL* row, ROWCOL* col);

  // (0, 0) leaves no cell current.
  BOOL SetCurrentCell(ROWCOL row, ROWCOL col, UINT flags = GX_SCROLLINVIEW | GX_UPDATENOW);
  BOOL GetCurrentCell(ROWCOL* row, ROWCOL* col) const;
  BOOL IsCurrentCell(ROWCOL row, ROWCOL col) const { return row && col && row == m_currentRow && col == m_currentCol; }
  // The selected range, round all selected ranges; not valid when nothing is selected.
  CGXRange GetSelection() const { return m_selection; }
  void SetSelection(const CGXRange& range);
  // Each selected range (GridSelection.cpp); empty when nothing is selected.
  const std::vector<CGXRange>& GetSelectedRanges() const { return m_ranges; }
  void SetSelectedRanges(const std::vector<CGXRange>& ranges);
  bool IsCellSelected(ROWCOL row, ROWCOL col) const;
  // The rows (columns) with a selected cell, ascending.
  std::vector<ROWCOL> GetSelectedRows() const;
  std::vector<ROWCOL> GetSelectedCols() const;
  // Copies as the header says; false without a cell to copy.
  BOOL Copy();
  // Copies the range whatever is selected.
  BOOL CopyRange(CGXRange range);
  // Cut and Paste as the header says; false when no cell changed. The Can answers tell whether the
  // command has something to act on (an edit command's state).
  BOOL Cut();
  BOOL Paste();
  BOOL CanCopy() const;
  BOOL CanCut();
  BOOL CanPaste() const;
  // Whether the cell may become the current cell; every cell by default.
  virtual BOOL CanSelectCurrentCell(ROWCOL row, ROWCOL col);

  // Events of the editing life cycle and of tracking, for derived grids.
  virtual BOOL OnStartEditing(ROWCOL row, ROWCOL col);
  virtual BOOL OnEndEditing(ROWCOL row, ROWCOL col);
  // Asked before an edited text is stored; FALSE keeps the user in the cell with the text, after
  // the warning text (when set) was shown. The text is EditingText meanwhile.
  virtual BOOL OnValidateCell(ROWCOL row, ROWCOL col);
  void SetWarningText(const CString& text) { m_warning = text; }
  const CString& GetWarningText() const { return m_warning; }
  const CString& EditingText() const { return m_editing; }
  // The open editor's content changed (a list cell's choice among them).
  virtual void OnModifyCell(ROWCOL row, ROWCOL col);
  // Opens the current cell's editor; FALSE when the cell does not edit.
  BOOL StartEditing();
  // Whether an editor is open, and storing its text now (validated as when leaving the cell).
  BOOL IsEditing() const;
  BOOL TransferCurrentCell();
  // Stores the editor's text as Return does and closes the editor; FALSE when it was refused.
  BOOL EndEditing();
  // Closes the editor and drops what it holds.
  void CancelEditing();
  virtual BOOL OnTrackColWidthMove(ROWCOL col, int width);
  virtual BOOL OnTrackRowHeightMove(ROWCOL row, int height);
  virtual void OnEndTracking(ROWCOL rowOrCol, int hit);
  // A key on the grid that the current cell's control left (a virtual key); TRUE when taken.
  virtual BOOL OnGridKeyDown(UINT key, UINT repeat, UINT flags);
  // The current cell moved to the cell by a key (an arrow, a page key, Home or End).
  virtual void OnMovedCurrentCellByKey(ROWCOL row, ROWCOL col);
  // A left click (press and release) on a cell, after the grid's own handling.
  virtual BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point);
  // A left double click on a cell, before the grid's own handling (which opens the cell's editor);
  // TRUE takes it, and its release too.
  virtual BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point);
  // The selection changed (after the grid took it).
  virtual void OnChangedSelection();
  // A left press on a header cell (row 0 or column 0), before the grid's own handling.
  virtual BOOL OnLButtonHitHeader(ROWCOL row, ROWCOL col, UINT flags, CPoint point);
  // A left press on a cell, before the grid's own handling; FALSE swallows it and its release.
  virtual BOOL OnLButtonHitRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point);
  // The release of a press that OnLButtonHitRowCol swallowed: the cell where it ended, hit as
  // HitTest answers.
  virtual void OnLButtonReleasedRowCol(ROWCOL row, ROWCOL col, int hit, UINT flags, CPoint point);
  // A left click (press and release) where no cell is: below the last row or right of the last
  // column.
  virtual void OnLButtonClickedOutside(UINT flags, CPoint point);
  // After the cells were painted on screen, in pixels of the area that shows them.
  virtual void OnDrawTopDC(CDC* dc);
  // The cursor over the point while no button is held (hit as HitTest answers); null leaves the
  // grid's own: the sizing arrows over lines, else the arrow.
  virtual HCURSOR OnGridCursor(CPoint point, int hit);

  // Dragging out of the grid (GridDragSource.cpp), only once enabled (flags not 0): a press at
  // the edge of the selection (the hit GX_SELEDGEHIT, just inside the lines of a selected range
  // or of the current cell) or in a header column of a selected row, then a move beyond the drag
  // distance. DndStartDragDrop says whether the cell pressed may start a drag, OnDndCacheGlobalData
  // gives the data it carries (false: none, and no drag). The grid accepts no drop of its own.
  void EnableOleDataSource(DWORD flags) { m_dndFlags = flags; }
  bool IsOleDataSource() const { return m_dndFlags != 0; }
  virtual BOOL DndStartDragDrop(ROWCOL row, ROWCOL col);
  virtual BOOL OnDndCacheGlobalData(COleDataSource& source, ROWCOL row, ROWCOL col);

  // Drawing: the device set up for the grid, then the whole grid from (0, 0) at the origin.
  virtual void OnGridPrepareDC(CDC* dc);
  virtual void OnGridDraw(CDC* dc);
  // Draws a range with its top left corner at the origin; `screen` adds the current cell and the
  // selection.
  void DrawRange(CDC* dc, const CGXRange& range, bool screen = false);
  // The ranges of the printed pages for a page rectangle, in print order (top to bottom, then left
  // to right), and one page drawn at the rectangle's corner.
  std::vector<CGXRange> CalcPrintPages(const CRect& page);
  void PrintPage(CDC* dc, const CRect& page, const CGXRange& range);
  // Covered cells: a range drawn and hit as its top left cell. A one-cell range uncovers the range
  // that holds it.
  void SetCoveredCellsRowCol(ROWCOL top, ROWCOL left, ROWCOL bottom, ROWCOL right);
  // The covered range that holds the cell; false when none does.
  bool GetCoveredCellsRowCol(ROWCOL row, ROWCOL col, CGXRange& range) const;
  // Every covered range once, by its top row.
  std::vector<CGXRange> GetCoveredRanges() const;
  // The range grown by the covered ranges that hold its top left and bottom right cells.
  CGXRange WithCovers(CGXRange range) const;
  // True while PrintPage draws.
  bool IsPrinting() const { return m_bPrinting; }
  // Where the painter puts a cell's text: by default the cell less its borders and margins.
  virtual CRect GetCellTextRect(ROWCOL row, ROWCOL col, const CRect& text);
  // Frozen rows and columns: the first ones after the headers stay in place while the others
  // scroll beneath them (GridFrozen.cpp). The first `headerCols` frozen columns work as row
  // headers below the frozen rows: a press there selects the whole row, with Shift up to the row
  // pressed before, with Ctrl (where several ranges are allowed) as a further range.
  void SetFrozenRows(ROWCOL rows);
  void SetFrozenCols(ROWCOL cols, ROWCOL headerCols = 0);
  ROWCOL GetFrozenRows() const { return m_frozenRows; }
  ROWCOL GetFrozenCols() const { return m_frozenCols; }
  ROWCOL GetHeaderCols() const { return m_headerCols; }
  // The pixels the frozen columns are wide and the frozen rows high.
  CSize FrozenExtent();
  // Draws again what is shown, and the widget takes the counts, sizes and hidden headers.
  void Redraw();
  // The scroll bars show as the cells need them (the default), or never.
  void ShowScrollBars(bool shown);
  // Pixels kept free inside the window on each side of the cells (a caption above them).
  void SetViewMargins(const CRect& margins);

protected:
  // The grid's widget, made by the window; the core forgets it when it goes.
  void AttachTable(CGridTable* table);
  CGridTable* Table() const { return m_pTable; }
  // The cell's own stored style, or null.
  const CGXStyle* StoredStyle(ROWCOL row, ROWCOL col) const { return m_cells.Find(row, col); }
  // Stores a cell's text into its own style, as a gxOverride of a style holding only the text
  // would, with no overridden StoreStyleRowCol in between. False outside the grid.
  BOOL StoreValueRowCol(ROWCOL row, ROWCOL col, const CString& value);

private:
  friend class CGridTable;
  // A stored cell changed: the grid shows it unless updates are locked.
  void cellsChanged();
  // Pixels from the start of the headers to the start of a row or column.
  int rowTop(ROWCOL row);
  int colLeft(ROWCOL col);
  // The scroll position, in pixels; the first row and column after the headers.
  CPoint scrolled() const;
  void dropOutside();
  void drawCell(CDC* dc, const CRect& rect, ROWCOL row, ROWCOL col, bool screen);
  // A covered range whose first cell the drawn range shows at `first` (pixels of that range's
  // drawing), across all of it but cut to the drawn range.
  void drawCovered(CDC* dc, const CGXRange& covered, const CGXRange& range, CPoint first, bool screen);

  CGXGridParam m_param;
  ROWCOL m_rows = 0, m_cols = 0;
  CGXStyle m_standard;
  CGridCells m_cells;
  struct Registered {
    std::unique_ptr<CGXControl> control;
    CString name;
  };
  std::map<WORD, Registered> m_controls;
  std::vector<int> m_colWidths, m_rowHeights;  // index 0 the header
  std::vector<bool> m_hiddenCols, m_hiddenRows;
  ROWCOL m_currentRow = 0, m_currentCol = 0;
  CGXRange m_selection;
  std::vector<CGXRange> m_ranges;
  CGridTable* m_pTable = nullptr;
  CString m_warning, m_editing;
  bool m_bPrinting = false;
  // The covered ranges under each row they span.
  std::map<ROWCOL, std::vector<CGXRange>> m_covered;
  ROWCOL m_frozenRows = 0, m_frozenCols = 0, m_headerCols = 0;
  DWORD m_dndFlags = 0;
  // The selection's edge at a point of the cell: the band inside the lines of its range.
  bool onSelectionEdge(CPoint point, ROWCOL row, ROWCOL col);
  // What Copy, Cut and Paste act on: the selection, else the current cell; not valid for neither.
  CGXRange clipboardRange() const;
  // Stores a cut or pasted text where the cell takes it as an edited one; false where it does not.
  bool storeClipboardText(ROWCOL row, ROWCOL col, const CString& text);
};
