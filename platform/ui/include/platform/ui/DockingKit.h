#pragma once
// The docking kit's bars over the framework's docking (Docking.h): the sizable docking bar with
// its caption, the kit's dock context and dock bar, and its MDI frame that docks a bar at a row
// and column with a share of the row.
//
// What the kit leaves open is settled here:
// - A docking bar docked at the left or right has its caption strip at its top, one docked at
//   the top or bottom at its left; a floating one has none (its frame has one). The strip is
//   kGripperSize thick and is drawn in the button face with the window text.
// - A press on the caption strip drags the bar through its dock context; a double click there
//   toggles its docking.
// - Docked, the bar's length along its row is its share of the row (all of it when alone), its
//   size across the row is m_nDockSize; floating, its size is m_szFloat.
// - Two sizing bars side by side in a row have a splitter between them; the row's length less its
//   splitters is what the shares divide.
// - A row that holds a visible sizing bar has a splitter along it on the side of the views (so the
//   last such row's splitter lies between the dock bar and the views); dragging it sets the size
//   across the row (m_nDockSize) of the row's sizing bars. The frame's own separators are none.
#include <optional>
#include <vector>

#include "platform/ui/Docking.h"
#include "platform/ui/Frame.h"

class SECDockContext : public CDockContext {
public:
  using CDockContext::CDockContext;
};

class SECDockBar : public CDockBar {
public:
  using CDockBar::CDockBar;
  static constexpr int kSplitterSize = 6;
  // The strip between two visible sizing bars (SECControlBar) of a row, kSplitterSize thick, that
  // the user drags to share the row's length between them.
  // A splitter along a row (acrossRows) is kSplitterSize thick beside the row on the side of the
  // views, as long as the dock bar.
  struct Splitter {
    size_t index = 0;  // the bar after it, in the bars; the row's start for one along a row
    CRect rect;        // in client pixels
    // The drag keeps the rectangle's near edge (along the row, or across the rows for one along a
    // row) not below lowest and its far edge not past highest; CalcTrackingLimits sets them.
    int lowest = 0, highest = 0;
    bool acrossRows = false;
  };

  // Each row's shares are set again (NormalizeRow) before the bars are placed.
  void LayoutBars() override;
  // Sets the row shares of the visible bars in the row that starts at index `start` of the bars,
  // or in `bar`'s row; counts the visible bars without (countA) and with (countB) the extended
  // style bit 0x4. The kit's own leaves the shares as they are.
  virtual void NormalizeRow(int start, CControlBar* bar, int& countA, int& countB);
  // Sets the splitter's limits before it is dragged; the kit's own keeps it between the near edge
  // of the bar before it and the far edge of the bar after it, and one along a row between the
  // row's far side and where it is (the row may shrink, not grow).
  virtual void CalcTrackingLimits(Splitter* splitter);
  // The splitters of the rows as the bars are placed: those between bars, then those along rows.
  std::vector<Splitter> GetSplitters() const;
  // The edge where a splitter along a row meets its row, and the thickness of the row's sizing
  // bars (toolbars that wrapped beside them are not theirs), across the rows.
  int RowEdge(const Splitter& splitter) const;
  int RowThickness(const Splitter& splitter) const;
  // The visible bars of the splitter's row before and after it.
  void CountBarsBeside(const Splitter& splitter, int& before, int& after) const;
  // The index in the bars where the bar's row starts; -1 when the bar is not docked here.
  int RowStart(CControlBar* bar) const;

  // The least share of a bar in a row, as the last normalised row left it. A dragged splitter
  // leaves no bar less.
  float m_fMinShare = 0.05f;

protected:
  int SpaceBefore(size_t index) const override;
  int SpaceBesideRow(size_t rowStart) const override;
  // A press on a splitter drags it; the row's shares follow the pointer. Over a splitter the
  // cursor shows the way it moves.
  void OnLButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  DECLARE_MESSAGE_MAP()

private:
  // The bar's place in client pixels, and its start and end along the rows.
  CRect PlaceOf(CControlBar* bar) const;
  int Near(const CRect& rect) const { return IsHorzDockBar() ? rect.left : rect.top; }
  int Far(const CRect& rect) const { return IsHorzDockBar() ? rect.right : rect.bottom; }
  int Along(CPoint point) const { return IsHorzDockBar() ? point.x : point.y; }
  int Across(CPoint point) const { return IsHorzDockBar() ? point.y : point.x; }
  // The pointer's place in the splitter's own direction, in the client pixels of the press: a drag
  // along a bottom or right row moves the dock bar itself.
  int DragPlace(const Splitter& splitter, CPoint point) const;
  // The row's visible bars from its start (its sizing bars only): their extent across the rows.
  bool RowExtent(size_t rowStart, int& nearSide, int& farSide, bool sizingOnly = false) const;
  // The visible bar before the index in its row, or none.
  CControlBar* VisibleBefore(size_t index) const;
  const Splitter* SplitterAt(CPoint point, std::vector<Splitter>& splitters) const;
  // Moves the near edge of the splitter before the bar at the index there: the bars on the side it
  // moves towards give up length, the nearest first, none below the least share; the bar on its
  // other side takes it.
  void MoveSplitter(size_t index, int nearEdge);
  // Moves the near edge of the splitter along the row that starts at the index there: the row's
  // sizing bars grow or shrink across by what it moved, from their thickness when the drag began.
  void MoveRowSplitter(const Splitter& splitter, int nearEdge);

  std::optional<Splitter> m_tracked;
  int m_nGrab = 0;
  CPoint m_pressOrigin;    // the client origin on the screen when the drag began
  int m_nRowThickness = 0;  // the dragged row's sizing bars' thickness when the drag began
};

class SECControlBar : public CControlBar {
public:
  SECControlBar();
  using CWnd::Create;
  // A child of the parent with the bar style's CBRS_* part and the kit's extended style.
  virtual BOOL Create(CWnd* parent, LPCWSTR title, DWORD style, DWORD exStyle, UINT id);
  CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
  CSize CalcDynamicLayout(int length, DWORD mode) override;
  void CalcInsideRect(CRect& rect, BOOL horz) const override;
  // The caption strip in client pixels; empty when the bar floats.
  CRect GetCaptionRect() const;

  DWORD m_dwExStyle = 0;
  int m_cxLeftBorder = 2, m_cxRightBorder = 2, m_cyTopBorder = 2, m_cyBottomBorder = 2;
  CSize m_szFloat{200, 150};
  int m_nDockSize = 200;
  float m_fRowShare = 1.0f;
  // Whether the share was set by its dock bar's normalisation (a bar just docked has not).
  bool m_bRowPlaced = false;

  static constexpr int kGripperSize = 17;

protected:
  // The caption strip: the button face and the window text.
  virtual void DrawGripper(CDC* dc, const CRect& strip);
  virtual void OnPaint();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()
};

class SECMDIFrameWnd : public CMDIFrameWnd {
public:
  // Docks the bar into the dock bar at the column of the row; a docking bar takes the share of
  // the row and the size across it.
  void DockControlBarEx(CControlBar* bar, UINT dockBarId, int column, int row, float share, int size);
};
