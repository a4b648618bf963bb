#include "ZTChart/view/CFTracker.h"

#include <chrono>
#include <cmath>

#include "ZTChart/view/CZTView.h"
#include "platform/ui/WinApp.h"

namespace {

long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

LONG RoundHalfUp(double v) { return LONG(v + 0.5); }

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

const CFTracker::CDragScroll& CFTracker::DragScrollSettings() {
  static const CDragScroll settings = [] {
    CDragScroll read;
    if (CWinApp* app = AfxGetApp()) {
      read.inset = int(app->GetProfileInt(u"windows", u"DragScrollInset", read.inset));
      read.delay = int(app->GetProfileInt(u"windows", u"DragScrollDelay", read.delay));
      read.interval = int(app->GetProfileInt(u"windows", u"DragScrollInterval", read.interval));
    }
    return read;
  }();
  return settings;
}

bool CFTracker::GetAuxFinalRect(CRect& out, int index) const {
  if (index < 0 || index >= GetAuxCount()) return false;
  out = m_auxRects[size_t(index)].final;
  return true;
}

BOOL CFTracker::TrackEx(CZTView* view, CPoint point, int allowInvert) {
  m_iLastHandle = HitTest(point);
  if (m_iLastHandle < 0) return FALSE;
  m_bAllowInvert = allowInvert;
  return TrackHandleEx(m_iLastHandle, view, point);
}

BOOL CFTracker::TrackRubberBandEx(CZTView* view, CPoint point, int allowInvert) {
  m_bAllowInvert = allowInvert;
  m_rect = CRect(point.x, point.y, point.x, point.y);
  return TrackHandleEx(hitBottomRight, view, point);
}

void CFTracker::ModifyAuxRect(int handle, CRect& aux, const CRect& before, const CRect& after, bool keepAspect) {
  double sx = before.Width() ? double(after.Width()) / before.Width() : 1.0;
  double sy = before.Height() ? double(after.Height()) / before.Height() : 1.0;
  if (keepAspect) {
    if (handle == hitTop || handle == hitBottom) {
      sx = std::abs(sy);
    } else if (handle == hitRight || handle == hitLeft) {
      sy = std::abs(sx);
    } else if (handle <= hitBottomLeft) {
      const double larger = std::max(std::abs(sx), std::abs(sy));
      sx = std::copysign(larger, sx);
      sy = std::copysign(larger, sy);
    }
  }
  const LONG dw = RoundHalfUp(aux.Width() * sx) - aux.Width();
  const LONG dh = RoundHalfUp(aux.Height() * sy) - aux.Height();
  switch (handle) {
    case hitTopLeft: aux.left -= dw, aux.top -= dh; break;
    case hitTopRight: aux.right += dw, aux.top -= dh; break;
    case hitBottomRight: aux.right += dw, aux.bottom += dh; break;
    case hitBottomLeft: aux.left -= dw, aux.bottom += dh; break;
    case hitTop: aux.top -= dh; break;
    case hitRight: aux.right += dw; break;
    case hitBottom: aux.bottom += dh; break;
    case hitLeft: aux.left -= dw; break;
    default: break;
  }
  if (keepAspect) {
    if (handle == hitTop || handle == hitBottom) aux.right += dw;
    if (handle == hitRight || handle == hitLeft) aux.bottom += dh;
  }
}

std::vector<CRect> CFTracker::Feedback() const {
  std::vector<CRect> rects{m_rect};
  for (const TAuxRect& aux : m_auxRects) rects.push_back(aux.final);
  return rects;
}

void CFTracker::ShowFeedback(CMouseTrackLoop& loop) { loop.SetFeedback(Feedback()); }

bool CFTracker::ScrollStep(CZTView* view, const CPoint& mouse, CRect& saved, CMouseTrackLoop& loop) {
  const CDragScroll& settings = DragScrollSettings();
  const CRect client = view->GetClientRect();
  CRect inner = client;
  inner.DeflateRect(settings.inset, settings.inset);
  int dx = 0, dy = 0;
  if (client.PtInRect(mouse) && !inner.PtInRect(mouse)) {
    dx = mouse.x < inner.left ? -1 : mouse.x >= inner.right ? 1 : 0;
    dy = mouse.y < inner.top ? -1 : mouse.y >= inner.bottom ? 1 : 0;
  }
  if (!view->IsScrollBarActive(SB_HORZ)) dx = 0;
  if (!view->IsScrollBarActive(SB_VERT)) dy = 0;
  const long long now = NowMs();
  if (dx != m_scrollX || dy != m_scrollY) {
    m_scrollX = dx;
    m_scrollY = dy;
    m_lastStep = now;
    m_wait = settings.delay;
    return false;
  }
  if ((!dx && !dy) || now - (long long)m_lastStep <= m_wait) return false;
  const CPoint before = view->GetDeviceScrollPosition();
  const CSize line = view->GetLineSize();
  view->OnScrollBy(CSize(dx * std::max<LONG>(1, line.cx), dy * std::max<LONG>(1, line.cy)));
  const CPoint after = view->GetDeviceScrollPosition();
  m_lastStep = now;
  m_wait = settings.interval;
  const LONG sx = before.x - after.x, sy = before.y - after.y;
  if (!sx && !sy) return false;
  saved.OffsetRect(sx, sy);
  m_rect.OffsetRect(sx, sy);
  for (TAuxRect& aux : m_auxRects) {
    aux.start.OffsetRect(sx, sy);
    aux.final.OffsetRect(sx, sy);
  }
  OnScroll(m_rect);
  ShowFeedback(loop);
  return true;
}

bool CFTracker::TrackHandleEx(int handle, CZTView* view, CPoint point) {
  m_bEscapePressed = false;
  if (!view || !view->GetSafeHwnd() || GetCapture()) return false;
  CRect saved = m_rect;
  CMouseTrackLoop loop(view);
  loop.SetTimer(kTimerId, UINT(DragScrollSettings().interval));
  ShowFeedback(loop);
  LONG *px = nullptr, *py = nullptr, dx = 0, dy = 0;
  GetModifyPointers(handle, &px, &py, point, &dx, &dy);
  const CSize size = m_rect.Size();
  bool moved = false, cancelled = false;
  CPoint mouse = point;

  auto cancel = [&] {
    m_rect = saved;
    for (TAuxRect& aux : m_auxRects) aux.final = aux.start;
    cancelled = true;
    return false;
  };
  auto follow = [&](const CPoint& at, bool up) {
    const CRect old = m_rect;
    if (handle == hitMiddle) {
      m_rect = CRect(at.x - dx, at.y - dy, at.x - dx + size.cx, at.y - dy + size.cy);
    } else {
      if (px) *px = at.x - dx;
      if (py) *py = at.y - dy;
    }
    AdjustRect(handle, &m_rect);
    if (m_bAspectRatio) {
      CRect kept = saved;
      ModifyAuxRect(handle, kept, saved, m_rect, true);
      m_rect = kept;
    }
    if (!IsRectAllowed(m_rect, m_bAspectRatio)) m_rect = old;
    if (Same(m_rect, old) && !up) return;
    if (!Same(m_rect, old)) moved = true;
    OnChangedRect(old);
    for (TAuxRect& aux : m_auxRects) {
      CRect next = aux.start;
      ModifyAuxRect(handle, next, saved, m_rect, aux.keepAspect);
      if (!m_bLimitAuxRects || IsRectAllowed(next, aux.keepAspect)) aux.final = next;
    }
    ShowFeedback(loop);
  };

  const bool ran = loop.Run([&](const MSG& message) {
    switch (message.message) {
      case WM_MOUSEMOVE:
      case WM_LBUTTONUP:
        mouse = CPoint(GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam));
        follow(mouse, message.message == WM_LBUTTONUP);
        if (message.message == WM_LBUTTONUP) return false;
        ScrollStep(view, mouse, saved, loop);
        return true;
      case WM_TIMER:
        if (message.wParam == kTimerId) ScrollStep(view, mouse, saved, loop);
        return true;
      case WM_KEYDOWN:
        if (message.wParam != VK_ESCAPE) return true;
        m_bEscapePressed = true;
        return cancel();
      case WM_RBUTTONDOWN:
        return cancel();
      default:
        return true;
    }
  });
  // A loop that could not start, or that the window broke off, changes nothing.
  if (!ran || loop.IsBroken()) cancel();
  // A rubber band smaller than the least size counts as a click.
  CRect band = m_rect;
  band.NormalizeRect();
  if (!moved || (band.Width() < m_sizeMin.cx && band.Height() < m_sizeMin.cy)) m_rect = saved;
  return !cancelled && !Same(m_rect, saved);
}
