#pragma once
// How the docking windows, toolbars and the menu bar are dragged: beyond the framework's drag, a
// docking window or a torn-off palette tab dropped on another docking window joins it as tabs,
// a floating bar docks only after the mouse moved more than 4 pixels, Ctrl keeps it floating, a
// double click merges a torn-off window back, and the status bar tells the user about Ctrl. The
// main frame's dock bars and floating frames answer the drop-target queries.
#include "platform/ui/DockingKit.h"
#include "platform/ui/MiniDockFrame.h"

class CDockingWndTabbed;
class CPaletteManager;

class CZTDockContext : public SECDockContext {
public:
  // What a drag came to.
  enum { kNothing = 0, kDockedOrFloated = 1, kAttached = 2, kBackOnOwnStrip = 3 };
  // The library's status text while a drag runs.
  static constexpr UINT kDragHint = 20535;

  explicit CZTDockContext(CControlBar* bar);
  BOOL StartDrag(CPoint point) override;
  void Move(CPoint point) override;
  void EndDrag() override;
  void ToggleDocking() override;

  CSize m_sizeMinFloating{375, 200};
  bool m_bDragDetect = true;
  bool m_bDockingWnd;
  CDockingWndTabbed* m_pTabSource = nullptr;
  int m_nDraggedPalette = -1;
  int m_nHoveredTab = -1;
  CDockingWndTabbed* m_pDropTarget = nullptr;
  int m_nResult = kNothing;
  CPoint m_ptDragStart;

protected:
  void CancelLoop() override;

private:
  CPaletteManager* Manager() const;
  // The window under the screen point, without the drag's own feedback.
  static CWnd* WindowAt(CPoint point);
  void SetStatus(UINT message, WPARAM wParam);
};

// The main frame's dock bars: their context menu is the frame's, and in a row every bar keeps
// its caption (23 pixels) and none takes more than 0.95 of the row.
class SECDockBarZT : public SECDockBar {
public:
  using SECDockBar::SECDockBar;
  static constexpr int kLeastLength = 23, kSplitter = kSplitterSize;
  static constexpr float kMostShare = 0.95f;

  void NormalizeRow(int start, CControlBar* bar, int& countA, int& countB) override;
  // A splitter between bars of a row leaves every bar on each side its caption and the splitter
  // after it (29 pixels); one along a row leaves the row and the views 23 pixels each (the views
  // keep less only when they had less).
  void CalcTrackingLimits(Splitter* splitter) override;

protected:
  void OnContextMenu(CWnd* wnd, CPoint point);
  DECLARE_MESSAGE_MAP()
};

// The main frame's floating frames: a frame that holds a docking window is a drop target through
// its caption, never for its own bar; closing it hides its palettes' tabs.
class CZTFloatingDockFrame : public CMiniDockFrameWnd {
public:
  void SetCaption(LPCWSTR text);

protected:
  LRESULT OnQueryTabDock(WPARAM point, LPARAM record);
  LRESULT OnQueryContainsBar(WPARAM bar, LPARAM);
  LRESULT OnNcRButtonDown(WPARAM hit, LPARAM point);
  void OnClose();
  DECLARE_MESSAGE_MAP()

private:
  CDockingWndTabbed* HeldDockingWnd() const;
};
