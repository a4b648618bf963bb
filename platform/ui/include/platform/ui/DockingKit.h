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
#include "platform/ui/Docking.h"
#include "platform/ui/Frame.h"

class SECDockContext : public CDockContext {
public:
  using CDockContext::CDockContext;
};

class SECDockBar : public CDockBar {
public:
  using CDockBar::CDockBar;
  // Each row's shares are set again (NormalizeRow) before the bars are placed.
  void LayoutBars() override;
  // Sets the row shares of the visible bars in the row that starts at index `start` of the bars,
  // or in `bar`'s row; counts the visible bars without (countA) and with (countB) the extended
  // style bit 0x4. The kit's own leaves the shares as they are.
  virtual void NormalizeRow(int start, CControlBar* bar, int& countA, int& countB);
  // The index in the bars where the bar's row starts; -1 when the bar is not docked here.
  int RowStart(CControlBar* bar) const;

  // The least share of a bar in a row, as the last normalised row left it.
  float m_fMinShare = 0.05f;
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
