#pragma once
// Views that scroll and zoom. CScrollView keeps the two scroll bars of a window (child widgets at
// its right and bottom edges, outside the client area it reports) and turns their use into
// WM_HSCROLL and WM_VSCROLL; positions are device pixels. CZoomView maps logical units to the
// device at a zoom factor, in three modes: 1 the whole logical size fitted into the total device
// size (for overviews), 2 normal (the factor as set), 3 fitted to the window.
#include "platform/gdi/CDC.h"
#include "platform/ui/Frame.h"

struct CPrintInfo;

constexpr int SB_HORZ = 0, SB_VERT = 1;
constexpr UINT SB_LINEUP = 0, SB_LINELEFT = 0, SB_LINEDOWN = 1, SB_LINERIGHT = 1, SB_PAGEUP = 2, SB_PAGELEFT = 2,
               SB_PAGEDOWN = 3, SB_PAGERIGHT = 3, SB_THUMBPOSITION = 4, SB_THUMBTRACK = 5, SB_TOP = 6, SB_BOTTOM = 7,
               SB_ENDSCROLL = 8;
// Non-client hit-test codes of the scroll bars.
constexpr UINT HTHSCROLL = 6, HTVSCROLL = 7;
constexpr UINT WM_NCHITTEST = 0x0084, WM_MOUSEACTIVATE = 0x0021, WM_ERASEBKGND = 0x0014;
constexpr int MA_ACTIVATE = 1, MA_NOACTIVATE = 3, MA_NOACTIVATEANDEAT = 4;

class CScrollView : public CView {
public:
  CScrollView();
  ~CScrollView() override;

  BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  virtual void OnDraw(CDC* dc) = 0;
  // Sets the context's mapping for drawing; here device units with the scroll position.
  virtual void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr);

  // One bar: range 0..max, page, position. A bar whose range fits in its page is hidden; the
  // position stays within 0 and the limit (max - page + 1).
  void SetScrollInfo(int bar, int max, int page, int pos);
  int GetScrollPos(int bar) const;
  int SetScrollPos(int bar, int pos);
  int GetScrollLimit(int bar) const;
  int GetScrollPage(int bar) const { return m_bars[bar].page; }
  // Shown and enabled.
  bool IsScrollBarActive(int bar) const;
  void ShowScrollBar(int bar, bool show);
  void EnableScrollBar(int bar, bool enable);
  CWnd* GetScrollBarCtrl(int bar) const;
  CPoint GetDeviceScrollPosition() const { return CPoint(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT)); }
  // The drawing area: the window less its shown bars.
  CRect GetViewClientRect() const;
  // The window's whole size, as if no bar were shown.
  CSize GetTrueClientSize() const;
  static int ScrollBarExtent();
  // Marks a part of the window (client pixels) to be drawn again.
  void InvalidateDeviceRect(const RECT& rect, bool erase);
  // Moves the content by (dx, dy) pixels: the whole window is drawn again.
  void ScrollWindow(int dx, int dy);

  // A scroll code of the horizontal bar in the low byte and of the vertical one in the high byte
  // (0xFF: none), as the bars send them; FALSE when nothing would move.
  virtual BOOL OnScroll(UINT scrollCode, UINT pos, BOOL doScroll = TRUE);
  virtual BOOL OnScrollBy(CSize size, BOOL doScroll = TRUE);
  CSize GetLineSize() const { return m_lineDev; }
  CSize GetPageSize() const { return m_pageDev; }

protected:
  LRESULT OnHScrollMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnVScrollMessage(WPARAM wParam, LPARAM lParam);
  virtual void OnHScroll(UINT code, UINT pos, CWnd* bar);
  virtual void OnVScroll(UINT code, UINT pos, CWnd* bar);
  void OnPaint();
  void OnSize(UINT type, int cx, int cy);
  BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  // Places the bars along the edges of the window.
  void LayoutBars();

  CSize m_lineDev{1, 1};
  CSize m_pageDev{1, 1};

  DECLARE_MESSAGE_MAP()

private:
  struct Bar {
    int max = 0;
    int page = 0;
    int pos = 0;
    bool shown = false;
    bool enabled = true;
    CWnd* control = nullptr;
  };
  void SyncBar(int bar);
  Bar m_bars[2];
};

class CZoomView : public CScrollView {
public:
  static constexpr int kZoomPanOver = 1, kZoomNormal = 2, kZoomFit = 3;

  float GetZoomLevel() const { return m_fZoom; }
  // The factor as given; the limits are for the callers to test.
  virtual void SetZoomLevel(float zoom);
  int GetZoomMode() const { return m_iZoomMode; }
  void SetZoomMode(int mode) { m_iZoomMode = mode; }
  void SetZoomMinMax(float min, float max) {
    m_fZoomMin = min;
    m_fZoomMax = max;
  }
  float GetZoomMin() const { return m_fZoomMin; }
  float GetZoomMax() const { return m_fZoomMax; }
  void SetCenterMode(bool on) { m_bCenter = on; }
  bool IsCenterMode() const { return m_bCenter; }
  CSize GetTotalLogSize() const { return m_totalLog; }
  CSize GetTotalDevSize() const { return m_totalDev; }
  void SetTotalDevSize(const CSize& size) { m_totalDev = size; }
  int GetMapMode() const { return m_iMapMode; }

  // Zooms by a factor around a logical point (the visible centre when null).
  virtual void ZoomIn(CPoint* point, float factor);
  virtual void ZoomOut(CPoint* point, float factor);
  // Fits the logical size into the window: the smaller of the two axis ratios.
  virtual void ZoomFit();
  // The factor that fits the logical size into a device size: the smaller axis ratio.
  float FitScale(const CSize& device) const;
  // Device size from the factor, bars, and the logical point in the middle.
  virtual void UpdateViewport(CPoint* logicalCentre);
  virtual void ZoomLevelChanged() {}
  // The logical point in the middle of the visible area.
  CPoint GetLogicalCenterPoint() const;
  virtual void CenterOnLogicalPoint(CPoint point);
  // Keeps the logical origin at a device position in an axis without scroll range (SB_HORZ or
  // SB_VERT), in place of centring, until the zoom, the logical size or the window's size changes;
  // the chart stays inside the window.
  void HoldOrigin(int bar, int deviceOrigin);

  // Mapping in zoom mode 1 and 2/3: window extent the logical size, viewport extent the device size,
  // origin the scroll position (0 in mode 1); a centring view puts a smaller chart in the middle.
  void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
  // Conversions through the prepared mapping.
  void ViewLPtoDP(POINT* points, int count = 1) const;
  void ViewDPtoLP(POINT* points, int count = 1) const;
  void ViewLPtoDP(SIZE* size) const;
  void ViewDPtoLP(SIZE* size) const;

protected:
  void SetLogicalSizes(int mapMode, const CSize& total);
  // The scale in force: the fit to the total device size in mode 1, else the factor.
  float EffectiveScale() const;
  struct CMapping {
    CSize viewportExt;
    CPoint origin;
  };
  CMapping Mapping() const;
  void ReleaseOrigins();

  int m_iZoomMode = kZoomNormal;
  float m_fZoom = 1.0f;
  float m_fZoomMin = 0.0002f;
  float m_fZoomMax = 20.0f;
  bool m_bCenter = true;
  int m_iMapMode = MM_ANISOTROPIC;
  CSize m_totalLog{1, 1};
  CSize m_totalDev{1, 1};

private:
  struct CHeldOrigin {
    bool held = false;
    int origin = 0;
    int client = 0;
  };
  CHeldOrigin m_held[2];
};
