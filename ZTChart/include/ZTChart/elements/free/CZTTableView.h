#pragma once
// The grid of a free table: one grid cell per table cell with its text, font, colours and
// alignment, the table's column widths and row heights, and borders showing its grid lines. Each
// free table keeps a hidden one that paints the cells into a metafile for the chart's drawing; the
// table-editing controller keeps a visible one over the table while cells are edited, and hears of
// editing, resizing and right clicks.
#include "ZTChart/ZTChartApi.h"
#include "ZTChart/elements/free/IXTableEditor.h"
#include "platform/gdi/CMetaFileDC.h"
#include "platform/ui/grid/GridWnd.h"

class CZTFreeObjTable;
class IElementView;

class ZTCHART_API CZTTableView : public CGXGridWnd {
public:
  // The narrowest column and the lowest row, in pixels.
  static constexpr int nMinColWidth = 5;
  static constexpr int nMinRowHeight = 5;
  // The control every table cell is edited with.
  static constexpr WORD kCellControl = 3040;

  // A visible child of the thread's main window; a null controller makes the table's own view.
  explicit CZTTableView(IXTableEditor* controller);
  ~CZTTableView() override;
  // The kit's initial update, and the cell editor.
  virtual void OnInitialUpdate();

  IXTableEditor* GetTableEditController() const { return m_pController; }
  // The controller's table, null without a controller.
  CZTFreeObjTable* GetFreeObjectTable() const;

  // The table's counts, background and the cells' alignment and colours.
  void SetLayoutParameters(CZTFreeObjTable* table);
  // What depends on the view: the window's place, borders, texts, zoomed fonts, the pixel sizes of
  // the columns and rows, fitted to the window.
  void SetLayoutViewDependParameters(CZTFreeObjTable* table, IElementView* view, bool forMetafile);
  // The whole grid as an enhanced metafile, owned by the caller; null when it cannot be made.
  HENHMETAFILE CreateMetaFileW();

  BOOL OnStartEditing(ROWCOL row, ROWCOL col) override;
  BOOL OnEndEditing(ROWCOL row, ROWCOL col) override;
  // A drag may not take the next column (row) within five pixels of its far edge, as they were
  // when the drag began; a size past that leaves the border one pixel short of it.
  BOOL OnTrackColWidthMove(ROWCOL col, int width) override;
  BOOL OnTrackRowHeightMove(ROWCOL row, int height) override;
  // The controller hears of the size asked for with the grid as it was before the drag, and the
  // border then takes the size the controller leaves.
  void OnEndTracking(ROWCOL rowOrCol, int hit) override;

protected:
  void OnRButtonDown(UINT flags, CPoint point) override;
  void OnRButtonUp(UINT flags, CPoint point) override;

private:
  // Right clicks reach the kit only for an active controller.
  bool handlesRightButton() const;
  // The size of the dragged column (row) before its drag; the current size when none runs.
  int sizeBeforeDrag(ROWCOL index, bool column);

  IXTableEditor* m_pController;
  uint32_t m_editCol = 0;
  uint32_t m_editRow = 0;
  // The border being dragged: its column or row (0 when none) and its size before the drag.
  ROWCOL m_trackIndex = 0;
  bool m_trackColumn = false;
  int m_trackStart = 0;
};

// The edit control of the table cells.
class ZTCHART_API CZTTableCellEdit : public CGXEditControl {
public:
  CZTTableCellEdit(CZTTableView* view, UINT id) : CGXEditControl(view, id) {}
  const char* GetControlClass() const override { return "CZTTableCellEdit"; }
  // Null when the control is another grid's.
  CZTTableView* GetTableView() const;
};

// A metafile context whose clip box is the rectangle it was made for, so that a grid draws all of
// its cells into it.
class ZTCHART_API CSpecMetaFileDC : public CMetaFileDC {
public:
  explicit CSpecMetaFileDC(const CRect& rect) : m_rect(rect) {}
  int GetClipBox(RECT* rect) const override;

private:
  CRect m_rect;
};
