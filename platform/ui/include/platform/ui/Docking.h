#pragma once
// Docking of control bars, as the framework does it: dock bars along the sides of a frame that
// hold bars in rows, floating frames that hold a bar outside it, and the dock context that drags
// a bar between them (CFrameWnd's EnableDocking, DockControlBar and FloatControlBar, Frame.h).
//
// What the framework leaves to its platform is settled here:
// - A main window keeps each of its four dock bars in a QDockWidget of that side, without a title
//   and without moves of its own; the dock bar lays its bars out in rows, and the separator of
//   Qt's dock area sizes the dock bar. A dock bar without a visible bar is hidden.
// - A hidden dock bar is a band one pixel thick along its side of the frame's inside, so a drag
//   over the frame's inner edge docks there.
// - A floating frame is a tool window without the desktop's decorations: it draws its caption
//   strip itself, and that strip answers HTCAPTION; presses there arrive as WM_NCLBUTTONDOWN.
// - A bar's layout sizes: CalcDynamicLayout with LM_HORZDOCK or LM_VERTDOCK | LM_LENGTHY (and the
//   row length, or -1) gives its docked size, with LM_MRUWIDTH its floating size; the dock bar
//   adds LM_COMMIT when it places the bar. Bars of a row lie side by side; one that would run past
//   the row's end goes below the row's bars before it, so that docked bars never overlap.
// - The drag rectangle is shown as a rubber band.
#include <memory>
#include <vector>

#include "platform/ui/ToolBarKit.h"

class CFrameWnd;
class QRubberBand;

constexpr UINT AFX_IDW_DOCKBAR_TOP = 0xE81B, AFX_IDW_DOCKBAR_BOTTOM = 0xE81E, AFX_IDW_DOCKBAR_FLOAT = 0xE81F;
constexpr DWORD CBRS_BORDER_LEFT = 0x100, CBRS_BORDER_TOP = 0x200, CBRS_BORDER_RIGHT = 0x400,
                CBRS_BORDER_BOTTOM = 0x800, CBRS_FLOAT_MULTI = 0x80, CBRS_ORIENT_HORZ = CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM,
                CBRS_ORIENT_VERT = CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT,
                CBRS_LEFT = CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT, CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
// Non-client messages and the hit-test codes of the caption and the sizing borders.
constexpr UINT WM_NCLBUTTONDOWN = 0x00A1, WM_NCLBUTTONDBLCLK = 0x00A3, WM_NCRBUTTONDOWN = 0x00A4;
constexpr UINT HTCAPTION = 2, HTLEFT = 10, HTRIGHT = 11, HTTOP = 12, HTTOPLEFT = 13, HTTOPRIGHT = 14, HTBOTTOM = 15,
               HTBOTTOMLEFT = 16, HTBOTTOMRIGHT = 17;
// The status text of a frame (wParam a string id, or lParam the text) and the idle text's id.
constexpr UINT WM_SETMESSAGESTRING = 0x0362, AFX_IDS_IDLEMESSAGE = 0xE001;

// Holds the mouse for the window until it moves the system's drag distance away from the screen
// point (TRUE) or the button is released or Escape pressed (FALSE).
BOOL DragDetect(CWnd* wnd, CPoint screenPoint);

// A side of the frame (or the inside of a floating frame) that holds bars in rows.
class CDockBar : public CControlBar {
public:
  explicit CDockBar(BOOL floating = FALSE);
  // Its bars no longer name it.
  ~CDockBar() override;
  using CWnd::Create;
  BOOL Create(CWnd* parent, DWORD style, UINT id);
  BOOL IsFloatingDockBar() const { return m_bFloating; }
  BOOL IsHorzDockBar() const { return (m_dwStyle & CBRS_ORIENT_HORZ) != 0; }

  // Docks the bar at the screen rectangle: into the row its near edge lies in, before the first
  // bar further along, or into a new row; a new last row without a rectangle.
  virtual void DockControlBar(CControlBar* bar, const RECT* rect = nullptr);
  // Docks the bar at a column of a row; a row past the last one is a new last row.
  void InsertBar(CControlBar* bar, int column, int row);
  // Takes the bar out; FALSE when it was not here.
  virtual BOOL RemoveControlBar(CControlBar* bar);
  int GetDockedCount() const;
  int GetDockedVisibleCount() const;
  // The bars of a row (its index in rows).
  std::vector<CControlBar*> GetRow(int row) const;
  // Where a dragged bar docks into this dock bar, in screen pixels.
  CRect GetDockRect() const;
  // Places the bars, shows or hides the dock bar, and tells the frame its thickness.
  virtual void LayoutBars();

  // Bars in order, a null after each row.
  std::vector<CControlBar*> m_arrBars;

protected:
  CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
  void OnSize(UINT type, int cx, int cy);
  // The room kept free before the visible bar at the index, after the visible bar before it in
  // its row; the bars of a row share the row's length less that room. None here.
  virtual int SpaceBefore(size_t /*index*/) const { return 0; }
  // The room kept free beside the row that starts at the index, on the side of the views (after
  // the row in a top or left dock bar, before it in a bottom or right one). None here.
  virtual int SpaceBesideRow(size_t /*rowStart*/) const { return 0; }
  // Whether the views lie before the rows, across them (the bottom and right dock bars).
  bool ViewsBeforeRows() const { return (m_dwStyle & (CBRS_ALIGN_BOTTOM | CBRS_ALIGN_RIGHT)) != 0; }
  // The length the bars of a row share.
  int RowLength(bool horz) const;
  DECLARE_MESSAGE_MAP()

private:
  // The thickness of the bars' rows; with `commit` the bars are moved there and lay themselves out.
  int PlaceRows(bool commit);
  BOOL m_bFloating;
  bool m_bPlacing = false;
};

// How a bar is dragged: the tracking loop, its drag rectangles and the docking or floating at its
// end. One per bar that EnableDocking made dockable.
class CDockContext {
public:
  explicit CDockContext(CControlBar* bar);
  virtual ~CDockContext();
  CDockContext(const CDockContext&) = delete;
  CDockContext& operator=(const CDockContext&) = delete;

  // Drags the bar from the screen point until the button is released; TRUE when the drag ended
  // with the button (not cancelled).
  virtual BOOL StartDrag(CPoint point);
  virtual void Move(CPoint point);
  virtual void EndDrag();
  virtual void CancelLoop();
  // Ctrl forces floating, Shift flips the orientation.
  virtual void OnKey(int key, BOOL down);
  // A double click on the caption: docks a floating bar where it was last docked, else floats it
  // where it last floated.
  virtual void ToggleDocking();

  // The dock style (CBRS_ALIGN_*) of the dock bar under the drag rectangles, 0 for none.
  DWORD CanDock();
  CDockBar* GetDockBar(DWORD dockStyle);

  CPoint m_ptLast;
  CRect m_rectLast;
  CRect m_rectDragHorz, m_rectDragVert, m_rectFrameDragHorz, m_rectFrameDragVert;
  DWORD m_dwDockStyle = 0;      // where the bar may dock
  DWORD m_dwOverDockStyle = 0;  // where it would dock now
  DWORD m_dwStyle = 0;          // its alignment when the drag began
  BOOL m_bFlip = FALSE, m_bForceFrame = FALSE, m_bDragging = FALSE;
  // Set by a move step to end the tracking loop (as a cancel) with the button still down.
  BOOL m_bStopTracking = FALSE;
  UINT m_uMRUDockID = 0;
  CRect m_rectMRUDockPos;
  DWORD m_dwMRUFloatStyle = 0;
  CPoint m_ptMRUFloatPos;
  CControlBar* m_pBar;
  CFrameWnd* m_pDockSite;

protected:
  // The loop's start: styles taken from the bar, flags cleared.
  void InitLoop();
  // The drag rectangles from the bar's window rectangle and its layout sizes, moved so that the
  // point lies in each.
  void MakeDragRects(CPoint point);
  static void AdjustRectangle(CRect& rect, CPoint point);
  // The message loop of the drag; TRUE when the button was released.
  virtual BOOL Track();
  // Shows the rectangle the drop would give (hides it with `remove`).
  virtual void DrawFocusRect(BOOL remove = FALSE);
  void ShowDragRect(const CRect& rect, bool highlight);

private:
  std::unique_ptr<QRubberBand> m_band;
};
