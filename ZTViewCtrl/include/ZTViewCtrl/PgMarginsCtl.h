#pragma once
// The page drawn in proportion with its margin, header and footer lines, each of which can be
// dragged with the mouse. Values come from a settings interface (in the page's unit), every move
// of a line goes to an events interface, and the line whose edit box has the focus is marked.
// The margins page calls the events and marker operations by other names (OnLeftDrag, SetMarked,
// GetMarked); the names here are the control's own, which specifies the interfaces.
#include "platform/gdi/CIcon.h"
#include "platform/ui/Wnd.h"
#include "vlx/ChartGeometry.h"

// Margin kinds: 0 none, 1 left, 2 top, 3 right, 4 bottom, 5 header, 6 footer.
enum EMarginKind : int { emkNone = 0, emkLeft, emkTop, emkRight, emkBottom, emkHeader, emkFooter };

class IMarginsCtrlIface {
public:
  virtual ~IMarginsCtrlIface() = default;
  virtual void getPgSize(CDSize& size) = 0;
  virtual void getMinMargins(CDRect& margins) = 0;
  virtual void getMaxMargins(CDRect& margins) = 0;
  virtual void getMargins(CDRect& margins) = 0;
  virtual double getHdr() = 0;
  virtual double getFtr() = 0;
  virtual void setMargins(const CDRect& margins) = 0;
  virtual bool isUseMinMargins() = 0;
  virtual void setUseMinMargins(bool use) = 0;
};

class IMarker {
public:
  virtual ~IMarker() = default;
  virtual void SelectMargin(int kind, bool focus) = 0;
  virtual int GetMarkedMargin() = 0;
  virtual int GetPrevMarkedMargin() = 0;
};

class IPgMarginsEvents {
public:
  virtual ~IPgMarginsEvents() = default;
  virtual void OnLeftMarginMoved() = 0;
  virtual void OnTopMarginMoved() = 0;
  virtual void OnRightMarginMoved() = 0;
  virtual void OnBottomMarginMoved() = 0;
  virtual void OnReserved() {}
  virtual void OnPointerMoved() {}
  virtual void OnHeaderMoved() {}
  virtual void OnFooterMoved() {}
};

class CPgMarginsCtl : public CWnd {
public:
  // The cursors over a line that moves across and over one that moves up and down.
  static constexpr UINT IDC_MOVE_ACROSS = 12018, IDC_MOVE_UP_DOWN = 12105;

  CPgMarginsCtl();
  ~CPgMarginsCtl() override;

  void SetPgSettings(IMarginsCtrlIface* settings) { m_pSettings = settings; }
  void SetMarginsEvents(IPgMarginsEvents* events) { m_pEvents = events; }
  void SetMarker(IMarker* marker) { m_pMarker = marker; }
  // Reads the values and computes the page, the scale and the hit rectangles.
  void SetupRects();
  void UpdateMarker();
  // The running drag's value, 0 when idle.
  double GetDragMargin() const { return m_bDrag ? m_dragValue : 0.0; }
  bool IsDrag() const { return m_bDrag; }
  double GetMaxHdr() const { return m_maxMargins.top + 0.25; }
  double GetMaxFtr() const { return m_maxMargins.bottom + 0.25; }
  void ReleaseDrager();
  // Resets the drag to its starting value, tells the receiver, and ends it.
  void CancelDrag();
  // The margin kind at a client point.
  int HitTest(CPoint point) const;
  const CDSize& GetPageSize() const { return m_pageSize; }
  const CDRect& GetMargines() const { return m_margins; }
  const CDRect& GetMinMargines() const { return m_minMargins; }
  const CDRect& GetMaxMargines() const { return m_maxMargins; }
  const CRect& GetPageRect() const { return m_page; }
  const double& GetHdrHeight() const { return m_header; }
  const double& GetFtrHeight() const { return m_footer; }
  double GetScale() const { return m_scale; }
  // The cursor of a margin kind (the arrow for none).
  HCURSOR CursorOf(int kind) const;

  // The mouse, as the window passes it on.
  void OnLButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);

protected:
  void OnPaint();
  DECLARE_MESSAGE_MAP()

private:
  int lineAt(int kind) const;
  double valueAt(int kind, CPoint point) const;
  void notify(int kind);
  // The band the dragged line may move in; the pointer is kept inside it, as the cursor would be.
  CRect dragBand(int kind) const;
  CPoint confined(CPoint point) const;
  // The one-pixel line shown at the pointer during a drag.
  CRect lineAtPointer(CPoint point) const;

  IPgMarginsEvents* m_pEvents = nullptr;
  IMarginsCtrlIface* m_pSettings = nullptr;
  IMarker* m_pMarker = nullptr;
  CRect m_page;
  CDRect m_margins, m_minMargins, m_maxMargins;
  double m_scale = 0.0;
  CDSize m_pageSize;
  CRect m_hit[6];
  double m_header = 0.0, m_footer = 0.0;
  bool m_bDrag = false;
  int m_dragKind = emkNone;
  double m_dragValue = 0.0, m_dragStart = 0.0;
  CRect m_band;
  CRect m_dragLine;  // none before the pointer first moves
  HCURSOR m_cursors[2] = {};
};
