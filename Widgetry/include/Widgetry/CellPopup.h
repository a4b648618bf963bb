#pragma once
// The common body of the cell choosers (arrows, line styles and widths, border styles): a grid of
// cells under an optional full-width row that stands for no value (the none row). It follows
// the pointer and the arrow keys with a hot cell, reports each change of the hot cell and ends
// with one accept or cancel. Each chooser says what its cells hold, how they look and whom it
// tells.
//
// Cells are numbered from 0 in row order; -1 is the none row; a chooser's own sentinel means no
// cell.
#include "Widgetry/PopupBase.h"

class CXCellPopup : public CPopupBase {
public:
  // The popup deletes itself after its window is gone; it is never reused.
  ~CXCellPopup() override = default;

  bool isDotNet() const { return m_flat; }
  int GetHotCell() const { return m_hotCell; }
  int GetCurrentCell() const { return m_currentCell; }
  int GetCellCount() const { return m_cells; }
  int GetColumnCount() const { return m_columns; }
  bool HasNoneRow() const { return !m_noneText.IsEmpty(); }
  const CRect& GetNoneRect() const { return m_noneRect; }
  // The opening value and the value of the hot cell (the opening value until a cell was hot).
  int GetOpeningValue() const { return m_opening; }
  int GetCurrentValue() const { return m_value; }

  // The cell's rectangle (cell -1: the none row); false for neither a cell nor the none row.
  bool getCellRect(int cell, CRect& rect) const;
  // Makes a cell (or the none row) hot and tells the receiver.
  void changeSelection(int cell);
  // 1 accepts, 2 cancels.
  void endSelection(int code);
  void DisposePopup() override;
  BOOL PreTranslateMessage(MSG* message) override;
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info) const override;

  struct Shape {
    int cells, columns, cellWidth, cellHeight;
    int noCell;          // the "no cell" sentinel
    int noneValue;       // what the none row stands for
    UINT destroyMessage; // the popup's private destroy message
    bool noticeMain;     // posts 0x943 to the main window once destroyed
  };

protected:
  CXCellPopup(CWnd* parent, bool flat, int value, const Shape& shape, const CString& noneText);

  // Creates the window at the point, lays it out and marks the cell of the opening value.
  bool doCreate(CPoint point, bool visible);
  // Lets the chooser change the layout before the cells are measured.
  virtual void setWindowSize();
  virtual int getIndex(int row, int column) const;
  int getRow(int cell) const { return cell >= 0 && cell < m_cells ? cell / m_columns : m_noCell; }
  int getColumn(int cell) const { return cell >= 0 && cell < m_columns * ((m_cells + m_columns - 1) / m_columns) && cell < m_cells ? cell % m_columns : m_noCell; }
  // The cell that shows the value: -1 for the none value with a none row, else the sentinel.
  virtual int findCell(int value) const;
  virtual int cellValue(int cell) const = 0;
  virtual CString cellName(int cell) const = 0;
  // Draws the cell's picture with its top-left corner at `at`, in `ink` (a faded picture is
  // lighter, a lifted one casts a shadow drawn the same way).
  virtual void drawPicture(CDC* dc, int cell, CPoint at, COLORREF ink) = 0;
  // The classic look's picture inside the well shrunk by pictureInset; a chooser that fills the
  // well draws here.
  virtual void drawPictureIn(CDC* dc, int cell, const CRect& area, COLORREF ink) {
    drawPicture(dc, cell, area.TopLeft(), ink);
  }
  virtual int pictureInset() const { return 1; }
  // False for pictures that keep their own colours (icons): drawn plainly in every state.
  virtual bool tintsPictures() const { return true; }
  virtual void reportChange(int value) = 0;
  // Accepted (value reported) or cancelled (the opening value).
  virtual void reportEnd(bool accepted, int value) = 0;
  // The arrow keys; the common rule unless a chooser moves otherwise.
  virtual int nextCell(UINT key) const;
  // Whether the release of a press inside the opening button leaves the popup open.
  virtual bool keepsOpenOverAux() const { return true; }
  // Where the grid starts below the none row.
  virtual int gridTop() const;
  virtual int gridLeft(int column) const { return column * m_cellWidth + m_margin; }
  void drawCell(CDC* dc, int cell);
  void doDestroyForWnd(CWnd* focusTo);

  void OnPaint();
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  LRESULT OnUmDestroy(WPARAM, LPARAM);
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void PostNcDestroy() override;
  DECLARE_MESSAGE_MAP()

  CWnd* m_parent;
  bool m_flat;
  int m_cells, m_columns, m_rows = 1;
  int m_margin = 2;
  int m_cellWidth, m_cellHeight;
  int m_noCell, m_noneValue;
  int m_hotCell, m_currentCell;
  int m_opening, m_value;
  UINT m_destroyMessage;
  bool m_noticeMain;
  CString m_noneText;
  CRect m_noneRect;
  CRect m_windowRect;
  // The extra width the none row's text gets beside it.
  int m_noneTextPad;
  bool m_ending = false;
  bool m_windowGone = false;
};

// The light tint behind the cells of the flat look.
COLORREF CellPopupTint();
// The parts of a cell's look shared with the pick windows and pickers.
void CellPopupFrame(CDC* dc, const CRect& rect, COLORREF colour);
