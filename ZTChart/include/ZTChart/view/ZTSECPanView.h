#pragma once
// The scrolling, zooming and panning base of the chart view: panning by dragging, the overview
// window that shows the whole chart with the visible part outlined, centring on a point, scroll
// bars that follow the zoom and the fit to the window. The view above it draws.
#include <list>

#include "ZTChart/ZTChartApi.h"
#include "platform/gdi/CIcon.h"
#include "platform/ui/ScrollView.h"

class ZTSECPanWnd;

// 1 the view follows the mouse while it drags; any other value pans when the drag ends.
enum SECPanMode : int { SEC_PANDELAY = 0, SEC_PANLIVE = 1 };

class ZTCHART_API ZTSECPanView : public CZoomView {
public:
  ZTSECPanView();
  ~ZTSECPanView() override;

  void SetPanMode(SECPanMode mode) { m_panMode = mode; }
  SECPanMode GetPanMode() const { return m_panMode; }
  bool IsPanning() const { return m_bPanning; }
  bool IsOverviewShown() const { return m_pOverview != nullptr; }
  ZTSECPanWnd* GetOverviewWindow() const { return m_pOverview; }

  // A pan drag: start at a logical point with the mouse held, follow it, end it. The cursor of
  // the id (the system's move cursor when there is none) shows while it lasts.
  void StartPan(CPoint* point, UINT cursorId);
  void ContinuePan(CPoint* point);
  void EndPan(CPoint* point);

  // Scrolls the logical point to the middle of the window and repaints.
  void ScrollToPoint(const CPoint& point);
  void CenterOnPoint(CPoint devicePoint);
  void CenterOnLogicalPoint(CPoint logicalPoint) override;
  void UpdateViewport(CPoint* logicalCentre) override;
  void ReCalcBars();
  void UpdateZoomBars();
  void UpdateZoomBarsNoScroll();
  void ZoomLevelChanged() override;

  // Opens the overview on a screen rectangle, with its client area at the aspect (width /
  // height) when that is neither 0 nor 1; true when an overview exists.
  bool ShowOverviewWnd(CRect rect, double aspect);
  bool HideOverviewWnd();
  // The visible rectangle moved or the chart changed: the overview draws again.
  void UpdateOverviewRect();
  // A change of the document or of what the view shows: with an overview, it is drawn again.
  void UpdateOverviewWnd(CView* sender, LPARAM hint, void* hintObject);
  // The document's views follow its changes, and the overview with them.
  void OnUpdate(CView* sender, LPARAM hint, void* hintObject) override;
  // The overview tells its view that it is gone.
  void OverviewDestroyed(ZTSECPanWnd* overview);
  // Draws the whole chart fitted into a device size (the overview's client area).
  void DrawOverview(CDC* dc, const CSize& client);
  // The view's client rectangle in logical units.
  CRect GetVisibleLogicalRect() const;

  virtual void UpdateGridRulers() {}
  virtual void OnPanScrollGridRulers(int /*dx*/, int /*dy*/) {}
  // Called by the overview with the visible rectangle's new logical top-left.
  void UpdatePanViewport(CPoint* point) { PerformPan(point, true); }
  // The logical point where the drag started or was last applied.
  CPoint GetPanStart() const { return m_panStart; }
  void SetPanStart(const CPoint& point) { m_panStart = point; }

protected:
  // Moves the view by the logical distance between the pan start and the point.
  bool PerformPan(CPoint* point, bool fromOverview);
  // Scroll positions moved by a device delta within the bars; false when neither moves.
  bool DoScroll(CSize delta, bool doScroll);
  // In fit mode, the width of the window over the chart's width at factor 1.
  void ZoomFit() override;
  // Map modes other than 7 and 8 become 8; a zero total dimension becomes 1.
  void SetScrollSizes(int mapMode, SIZE total, const SIZE& page, const SIZE& line);
  // The overview's visible rectangle is taken again and the overview repaints.
  virtual void OnUpdateOverview(CView* sender, LPARAM hint, void* hintObject);
  // Hooks around drawing the overview: the view is drawn fitted and without centring.
  virtual void PreOverview();
  virtual void PostOverview();

  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  void OnHScroll(UINT code, UINT pos, CWnd* bar) override;
  void OnVScroll(UINT code, UINT pos, CWnd* bar) override;
  void OnSize(UINT type, int cx, int cy);

  bool m_bNoScroll = false;
  bool m_bInBars = false;

  DECLARE_MESSAGE_MAP()

private:
  UINT m_panCursorId = 0;
  HCURSOR m_hPanCursor = nullptr;
  HCURSOR m_hSavedCursor = nullptr;
  bool m_bOwnPanCursor = false;
  SECPanMode m_panMode = SEC_PANDELAY;
  bool m_bPanning = false;
  CPoint m_panStart;
  ZTSECPanWnd* m_pOverview = nullptr;
  std::list<ZTSECPanWnd*> m_overviews;
  struct CSavedScroll {
    CSize totalDev;
    bool centre = false;
    int zoomMode = 0;
  } m_saved;
  CSize m_pageLog;
  CSize m_lineLog;
};
