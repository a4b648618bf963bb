#pragma once
// The widget of a grid window: a table view over an adaptor model of the grid core. It paints the
// cells with the core's cell painter, runs the editing life cycle through the cells' controls,
// tracks column and row borders, and hands its right- and middle-button presses to the window's
// messages.
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QMargins>
#include <QPointer>
#include <QTableView>
#include <optional>

#include "platform/ui/Wnd.h"
#include "platform/ui/grid/GridCore.h"

// Model row and column i are grid row and column i + 1.
class CGridModel : public QAbstractTableModel {
public:
  explicit CGridModel(CGXGridCore& core, QObject* parent) : QAbstractTableModel(parent), m_core(&core) {}
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // The counts changed.
  void Reset();
  void ForgetCore() { m_core = nullptr; }

private:
  CGXGridCore* m_core;
};

class CGridTable : public QTableView {
public:
  CGridTable(CWnd& wnd, CGXGridCore& core, QWidget* parent);
  ~CGridTable() override;

  // Takes the core's counts, sizes, hidden headers and parameters, and draws again.
  void Sync();
  void ShowCurrentCell(UINT flags);
  void ForgetCore();
  bool StartEditing();
  // The control's and the grid's check of an edited text, with the grid's warning on refusal.
  bool Validate(ROWCOL row, ROWCOL col, const CString& text);
  void Reopen(const QModelIndex& index, const CString& text, int tries = 5);
  bool IsEditing() const;
  // Closes the open editor without storing what it holds.
  void DiscardEditor();
  // Stores the open editor's text now; false when the grid refused it.
  bool TransferEditor();
  // Stores the editor's text as leaving the cell does and closes it; false when the text was refused.
  bool CommitEditor();
  // The editor the delegate opened, while it is open; the text to show again in a refused cell.
  QPointer<QWidget> m_editor;
  QModelIndex m_editorIndex;
  std::optional<CString> m_refused;
  QPersistentModelIndex m_pendingIndex;
  CString m_pendingText;
  CGXGridCore* Core() const { return m_core; }
  // The window's default for a middle press: the view handles it.
  void LeaveMiddleToView() { m_middleToView = true; }
  // Room kept round the cells beside the headers' own.
  void SetMargins(int left, int top, int right, int bottom);
  using QTableView::horizontalOffset;
  using QTableView::verticalOffset;
  // Frozen rows and columns stay where they are while the rest scrolls (GridFrozen.cpp).
  QModelIndex indexAt(const QPoint& point) const override;
  QRect visualRect(const QModelIndex& index) const override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
  void paintEvent(QPaintEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  // The headers' right buttons go to the window too.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // The arrow keys treat a covered range as its top left cell and step over the rest of it.
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  // The headers' margins, then the room kept round the cells.
  void updateGeometries() override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
  // With frozen parts nothing can be moved as it is shown: everything is drawn again.
  void scrollContentsBy(int dx, int dy) override;

private:
  // A border drag: the column (row) whose far border moves, and where the press was.
  struct Tracking {
    int hit = GX_NOHIT;
    ROWCOL index = 0;
    int start = 0, size = 0;
  };
  bool track(QEvent* event);
  // Left presses and releases that the cell's control or the headers take.
  bool childButton(QEvent* event);
  // A press first asks the window whether it takes the click; an eaten press and its release do
  // nothing.
  bool eatenPress(QEvent* event);
  // A left double click that the grid takes never reaches the view (nor its release).
  bool doubleClick(QEvent* event);
  void headerClick(QEvent* event, QHeaderView& header);
  bool rightButton(QEvent* event, QWidget& source);
  // A left press on a cell the grid lets drag, then a move beyond the drag distance, drags the
  // data the grid caches for that cell.
  bool dragSource(QEvent* event);
  // Middle presses go to the window first; what it takes, the view never sees (nor the release).
  bool middleButton(QEvent* event);
  void syncSizes();
  // The cells: the scrolled ones, then the frozen rows, the frozen columns and their corner.
  void drawCells(CDC& dc);
  // A left press in a header column selects rows (GridFrozen.cpp).
  bool rowHeaderPress(QEvent* event);

  CWnd& m_wnd;
  CGXGridCore* m_core;
  CGridModel* m_model;
  Tracking m_tracking;
  // The control whose child took the left press, and its cell.
  CGXControl* m_pressed = nullptr;
  ROWCOL m_pressedRow = 0, m_pressedCol = 0;
  bool m_syncing = false;
  // The grid refused the left press: its release goes nowhere either.
  bool m_swallowRelease = false;
  // The swallowed release is that of a press the grid refused.
  bool m_hitSwallowed = false;
  bool m_eatenPress = false;
  bool m_middleToView = false, m_swallowMiddle = false;
  // The cell a drag may start from, and where it was pressed.
  std::optional<std::pair<ROWCOL, ROWCOL>> m_dragCell;
  QPoint m_dragStart;
  // The row a plain press in a header column selected, where Shift extends from.
  ROWCOL m_rowAnchor = 0;
  QMargins m_margins, m_headerMargins, m_shownMargins;
  bool m_addingMargins = false;
};

// A hit at the selection's edge is on its cell too.
inline int CellHit(int hit) { return hit == GX_SELEDGEHIT ? GX_CELLHIT : hit; }

// The grid window's widget, owned by the window.
CGridTable* CreateGridTable(CWnd& wnd, CGXGridCore& core, DWORD style, const RECT& rect, CWnd* parent);
