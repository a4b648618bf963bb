#include "controllers/ZTTracker.h"

#include <algorithm>

#include "controllers/ZTController.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "view/ZentaraView.h"

namespace {

constexpr int kHandleSize = 10;
// How far inside a small rectangle a press still takes its handle.
constexpr int kNearHandle = 3;

LONG Rounded(double value) { return LONG(value + 0.5); }

// The edges a handle moves; with the aspect kept, an edge handle moves as a corner.
struct TMovedEdges {
  bool left, top, right, bottom;
};

TMovedEdges MovedEdges(int handle, bool keepAspect) {
  if (keepAspect) {
    if (handle == CRectTracker::hitTop) handle = CRectTracker::hitTopRight;
    if (handle == CRectTracker::hitRight || handle == CRectTracker::hitBottom) handle = CRectTracker::hitBottomRight;
    if (handle == CRectTracker::hitLeft) handle = CRectTracker::hitBottomLeft;
  }
  switch (handle) {
    case CRectTracker::hitTopLeft: return {true, true, false, false};
    case CRectTracker::hitTopRight: return {false, true, true, false};
    case CRectTracker::hitBottomRight: return {false, false, true, true};
    case CRectTracker::hitBottomLeft: return {true, false, false, true};
    case CRectTracker::hitTop: return {false, true, false, false};
    case CRectTracker::hitRight: return {false, false, true, false};
    case CRectTracker::hitBottom: return {false, false, false, true};
    case CRectTracker::hitLeft: return {true, false, false, false};
    default: return {true, true, true, true};
  }
}

// The stored rectangle, with the coordinates the handle moved taken from the converted one.
CDRect Merged(const CDRect& stored, const CDRect& converted, int handle, bool keepAspect) {
  const TMovedEdges moved = MovedEdges(handle, keepAspect);
  return CDRect(moved.left ? converted.left : stored.left, moved.top ? converted.top : stored.top,
                moved.right ? converted.right : stored.right, moved.bottom ? converted.bottom : stored.bottom);
}

// The outward step of a handle, for a press just inside it.
CPoint OutwardOf(int handle) {
  static constexpr int kX[] = {-1, 1, 1, -1, 0, 1, 0, -1};
  static constexpr int kY[] = {-1, -1, 1, 1, -1, 0, 1, 0};
  return CPoint(kX[handle] * kNearHandle, kY[handle] * kNearHandle);
}

// The device context in client pixels, dotted and hollow, for the time of one feedback drawing.
class CFeedbackDC {
public:
  explicit CFeedbackDC(CDC* dc) : m_dc(dc), m_saved(dc->SaveDC()), m_pen(PS_DOT, 1, RGB(0, 0, 0)) {
    dc->SetMapMode(MM_TEXT);
    dc->SetWindowOrg(0, 0);
    dc->SetViewportOrg(0, 0);
    dc->SetBkMode(TRANSPARENT);
    m_oldPen = dc->SelectObject(&m_pen);
    dc->SelectStockObject(HOLLOW_BRUSH);
  }
  ~CFeedbackDC() {
    m_dc->SelectObject(m_oldPen);
    m_dc->RestoreDC(m_saved);
  }
  CFeedbackDC(const CFeedbackDC&) = delete;
  CFeedbackDC& operator=(const CFeedbackDC&) = delete;

private:
  CDC* m_dc;
  int m_saved;
  CPen m_pen;
  CPen* m_oldPen = nullptr;
};

void DrawRect(CDC* dc, CRect rect) {
  rect.NormalizeRect();
  dc->Rectangle(&rect);
}

}  // namespace

CZTTracker::CZTTracker(CZTController* controller) : m_pController(controller) {
  m_nStyle |= resizeOutside;
  m_sizeMin = CSize(0, 0);
  m_nHandleSize = kHandleSize;
}

CZTTracker::~CZTTracker() {
  if (m_pController && m_pController->GetTracker() == this) m_pController->SetTracker(nullptr);
}

CZentaraView* CZTTracker::GetView() const { return m_pController ? m_pController->GetView() : nullptr; }

void CZTTracker::DrawTrackerRect(const RECT* rect, CWnd*, CDC* dc, CWnd*) {
  if (rect && dc) DrawRect(dc, *rect);
}

void CZTTracker::AdjustRect(int handle, RECT* rect) {
  if (!m_pController || !rect) return;
  CFTracker::AdjustRect(handle, rect);
  m_pController->SnapDeviceRectToGrid(*rect);
  RECT constrained;
  ConstrainRect(constrained, *rect);
  m_pController->ShowTrackerInfo(constrained, this);
}

CDRect CZTTracker::ToAbs(const RECT& rect) const {
  CDRect out(rect.left, rect.top, rect.right, rect.bottom);
  if (CZentaraView* view = GetView()) view->DPtoABS(out);
  else out = CDRect();
  return out;
}

CDPoint CZTTracker::ToAbs(const POINT& point) const {
  CDPoint out(point.x, point.y);
  if (CZentaraView* view = GetView()) view->DPtoABS(out);
  else out = CDPoint();
  return out;
}

CRect CZTTracker::ToDevice(const CDRect& rect) const {
  CZentaraView* view = GetView();
  if (!view) return CRect();
  CDRect out = rect;
  view->ABStoDP(out);
  return CRect(Rounded(out.left), Rounded(out.top), Rounded(out.right), Rounded(out.bottom));
}

CPoint CZTTracker::ToDevice(const CDPoint& point) const {
  CZentaraView* view = GetView();
  if (!view) return CPoint(0, 0);
  CDPoint out = point;
  view->ABStoDP(out);
  return CPoint(Rounded(out.x), Rounded(out.y));
}

LONG CZTTracker::ToPixels(double inches, bool vertical) const {
  CZentaraView* view = GetView();
  if (!view) return 0;
  CDSize size(inches, inches);
  view->ABStoDP(size);
  return Rounded(vertical ? size.cy : size.cx);
}

void CZTTracker::Polyline(CDC* dc, const std::vector<CPoint>& points) {
  if (points.size() > 1) dc->Polyline(points.data(), int(points.size()));
}

bool CZTTracker::ClipToChart(RECT& rect, bool withMargins) const {
  CRect clipped(rect);
  if (!m_pController || !m_pController->ClipRectToChart(clipped, withMargins)) return false;
  rect = clipped;
  return true;
}

void CZTTracker::SetAbsRect(const CDRect& rect) {
  m_absRect = rect;
  if (GetView()) m_rect = ToDevice(rect);
}

void CZTTracker::AddAbsRect(const CDRect& rect, bool keepAspect) {
  m_absAux.push_back({rect, keepAspect});
  AddRect(ToDevice(rect), keepAspect);
}

int CZTTracker::Track(bool band, CPoint point, bool allowInvert) {
  CZentaraView* view = GetView();
  if (!view) return 0;
  m_pController->SetTracker(this);
  const int changed = band ? TrackRubberBandEx(view, point, allowInvert) : TrackEx(view, point, allowInvert);
  m_pController->SetTracker(nullptr);
  // The feedback goes with the next paint.
  view->Invalidate(FALSE);
  return changed;
}

int CZTTracker::TrackInView(CPoint point, bool allowInvert) { return Track(false, point, allowInvert); }

int CZTTracker::TrackRubberBandInView(CPoint point, bool allowInvert) { return Track(true, point, allowInvert); }

void CZTTracker::ShowFeedback(CMouseTrackLoop&) {
  if (CZentaraView* view = GetView()) view->Invalidate(FALSE);
}

void CZTTracker::DrawFeedback(CDC* dc) {
  CZentaraView* view = GetView();
  if (!dc || !view || dc->IsPrinting()) return;
  CFeedbackDC feedback(dc);
  DrawTrackerRect(&m_rect, view, dc, view);
  for (int i = 0; i < GetAuxCount(); ++i) {
    CRect aux;
    if (GetAuxFinalRect(aux, i)) DrawRect(dc, aux);
  }
}

bool CZTTracker::HitHandleNear(CPoint& point) const {
  const int hit = HitTest(point);
  if (hit >= hitTopLeft && hit <= hitLeft) return true;
  CRect inner = m_rect;
  inner.NormalizeRect();
  if (inner.left + kNearHandle <= inner.right) inner.left += kNearHandle;
  if (inner.right - kNearHandle >= inner.left) inner.right -= kNearHandle;
  if (inner.top + kNearHandle <= inner.bottom) inner.top += kNearHandle;
  if (inner.bottom - kNearHandle >= inner.top) inner.bottom -= kNearHandle;
  CShapeTracker probe(m_pController);
  probe.m_rect = inner;
  const int near = probe.HitTest(point);
  if (near < hitTopLeft || near > hitLeft) return false;
  const CPoint step = OutwardOf(near);
  point.x += step.x;
  point.y += step.y;
  return true;
}

void CZTTracker::GetFinalAbsRect(CDRect& out) const {
  RECT constrained;
  GetConstrainedRect(constrained);
  const CDRect converted = ToAbs(constrained);
  const int handle = GetLastHandle();
  out = handle < hitTopLeft || handle >= hitMiddle ? converted : Merged(m_absRect, converted, handle, IsAspectRatio());
}

bool CZTTracker::GetAuxFinalAbsRect(CDRect& out, int index) const {
  CRect aux;
  if (!GetAuxFinalRect(aux, index) || index >= int(m_absAux.size())) return false;
  const CDRect converted = ToAbs(aux);
  const int handle = GetLastHandle();
  const TAbsAux& stored = m_absAux[size_t(index)];
  out = handle < hitTopLeft || handle >= hitMiddle ? converted
                                                    : Merged(stored.rect, converted, handle, stored.keepAspect);
  return true;
}

void CZTSelectTracker::AdjustRect(int handle, RECT* rect) { CFTracker::AdjustRect(handle, rect); }

void CShapeTracker::ConstrainRect(RECT& out, const RECT& in) const {
  out = in;
  ClipToChart(out, false);
}

bool CShapeTracker::IsRectAllowed(CRect& rect, bool testOnly) {
  RECT clipped;
  ConstrainRect(clipped, rect);
  if (!testOnly) {
    rect = clipped;
    return true;
  }
  return clipped.left == rect.left && clipped.top == rect.top && clipped.right == rect.right &&
         clipped.bottom == rect.bottom;
}

void CZoomTracker::ConstrainRect(RECT& out, const RECT& in) const {
  out = in;
  ClipToChart(out, true);
}

void CZoomTracker::DrawTrackerRect(const RECT* rect, CWnd*, CDC* dc, CWnd*) {
  if (!rect || !dc) return;
  CRect normal = *rect;
  normal.NormalizeRect();
  RECT constrained;
  ConstrainRect(constrained, normal);
  DrawRect(dc, constrained);
}
