#include "platform/ui/Tracker.h"

#include <QApplication>
#include <QBasicTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimerEvent>
#include <QWidget>
#include <algorithm>
#include <memory>

#include "CursorTarget.h"
#include "EventTranslation.h"
#include "platform/ui/OutlineOverlay.h"
#include "platform/ui/Wnd.h"

namespace {

QPointer<QWidget> g_capture;

UINT MouseMessageOf(const QMouseEvent& event) {
  const bool left = event.button() == Qt::LeftButton, right = event.button() == Qt::RightButton;
  switch (event.type()) {
    case QEvent::MouseMove:
      return WM_MOUSEMOVE;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      return left ? WM_LBUTTONDOWN : right ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
    case QEvent::MouseButtonRelease:
      return left ? WM_LBUTTONUP : right ? WM_RBUTTONUP : WM_MBUTTONUP;
    default:
      return 0;
  }
}

UINT FlagsOf(const QMouseEvent& event) {
  UINT flags = 0;
  if (event.buttons() & Qt::LeftButton) flags |= MK_LBUTTON;
  if (event.buttons() & Qt::RightButton) flags |= MK_RBUTTON;
  if (event.modifiers() & Qt::ShiftModifier) flags |= MK_SHIFT;
  if (event.modifiers() & Qt::ControlModifier) flags |= MK_CONTROL;
  return flags;
}

}  // namespace

HWND SetCapture(HWND window) {
  HWND previous = g_capture.data();
  if (previous && previous != window) previous->releaseMouse();
  g_capture = window;
  if (window) window->grabMouse();
  return previous;
}

BOOL ReleaseCapture() {
  if (QWidget* held = g_capture.data()) held->releaseMouse();
  g_capture = nullptr;
  return TRUE;
}

HWND GetCapture() {
  if (g_capture && !g_capture->isVisible()) g_capture = nullptr;
  return g_capture.data();
}

// The nested loop: an application-wide filter hands the window's input to the handler.
class CMouseTrackLoop::CLoop : public QObject {
public:
  CLoop(QWidget* widget, bool& broken) : m_widget(widget), m_broken(broken) {}

  bool Run(const Handler& handler) {
    m_handler = handler;
    SetCapture(m_widget);
    qApp->installEventFilter(this);
    QObject::connect(m_widget, &QObject::destroyed, &m_loop, [this] { Break(); });
    m_loop.exec();
    qApp->removeEventFilter(this);
    m_timer.stop();
    if (m_widget && GetCapture() == m_widget) ReleaseCapture();
    m_overlay.reset();
    return true;
  }
  void Timer(UINT_PTR id, UINT interval) {
    m_timerId = id;
    m_timer.start(int(interval), this);
  }
  void StopTimer() { m_timer.stop(); }
  void Feedback(std::vector<CRect> rects) {
    if (!m_widget) return;
    if (!m_overlay) m_overlay = std::make_unique<COutlineOverlay>(m_widget.data());
    std::vector<COutlineShape> shapes;
    for (const CRect& rect : rects) shapes.push_back({false, rect});
    m_overlay->SetShapes(std::move(shapes));
  }

protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    if (!m_widget) return false;
    if (target == m_widget) {
      if (event->type() == QEvent::Hide) Break();
    }
    switch (event->type()) {
      case QEvent::MouseMove:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick: {
        auto* widget = qobject_cast<QWidget*>(target);
        if (!widget || (widget != m_widget && !m_widget->isAncestorOf(widget))) return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The loop takes the mouse from the windows, so it tells where the mouse is itself.
        NoteCursorPos(mouse->globalPosition().toPoint());
        const QPoint at = m_widget->mapFromGlobal(mouse->globalPosition().toPoint());
        Deliver(MouseMessageOf(*mouse), FlagsOf(*mouse), MAKEPOINTLPARAM(at.x(), at.y()));
        return true;
      }
      case QEvent::KeyPress: {
        const MSG key = KeyMessage(*static_cast<QKeyEvent*>(event));
        Deliver(WM_KEYDOWN, key.wParam, key.lParam);
        return true;
      }
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
        return true;
      case QEvent::Timer:
        return false;
      default:
        // The mouse went to another window.
        if (event->type() == QEvent::UngrabMouse && target == m_widget) Break();
        return false;
    }
  }
  void timerEvent(QTimerEvent* event) override {
    if (event->timerId() == m_timer.timerId()) Deliver(WM_TIMER, m_timerId, 0);
  }

private:
  void Deliver(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!message || !m_loop.isRunning()) return;
    MSG msg;
    msg.hwnd = m_widget;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    if (!m_handler(msg)) m_loop.quit();
  }
  void Break() {
    m_broken = true;
    m_loop.quit();
  }

  QPointer<QWidget> m_widget;
  bool& m_broken;
  Handler m_handler;
  QEventLoop m_loop;
  QBasicTimer m_timer;
  UINT_PTR m_timerId = 0;
  std::unique_ptr<COutlineOverlay> m_overlay;
};

CMouseTrackLoop::CMouseTrackLoop(CWnd* wnd) : m_pWnd(wnd) {
  if (wnd && wnd->GetSafeHwnd()) m_loop = std::make_unique<CLoop>(wnd->GetSafeHwnd(), m_bBroken);
}

CMouseTrackLoop::~CMouseTrackLoop() = default;

bool CMouseTrackLoop::Run(const Handler& handler) {
  if (!m_loop) return false;
  HWND held = GetCapture();
  if (held && held != m_pWnd->GetSafeHwnd()) return false;
  return m_loop->Run(handler);
}

void CMouseTrackLoop::SetTimer(UINT_PTR id, UINT interval) {
  if (m_loop) m_loop->Timer(id, interval);
}

void CMouseTrackLoop::KillTimer() {
  if (m_loop) m_loop->StopTimer();
}

void CMouseTrackLoop::SetFeedback(std::vector<CRect> rects) {
  if (m_loop) m_loop->Feedback(std::move(rects));
}

CRect CRectTracker::HandleRect(int handle) const {
  CRect r = m_rect;
  r.NormalizeRect();
  const int size = GetHandleSize(&r), half = size / 2;
  const LONG midX = (r.left + r.right) / 2, midY = (r.top + r.bottom) / 2;
  if (m_nStyle & resizeOutside) {
    // Each square lies beyond the corner or the edge it moves: -1 before, 1 after, 0 centred.
    static constexpr int kSideX[] = {-1, 1, 1, -1, 0, 1, 0, -1};
    static constexpr int kSideY[] = {-1, -1, 1, 1, -1, 0, 1, 0};
    const LONG x = kSideX[handle] < 0 ? r.left - size : kSideX[handle] > 0 ? r.right : midX - half;
    const LONG y = kSideY[handle] < 0 ? r.top - size : kSideY[handle] > 0 ? r.bottom : midY - half;
    return CRect(x, y, x + size, y + size);
  }
  const LONG xs[] = {r.left, r.right, r.right, r.left, midX, r.right, midX, r.left};
  const LONG ys[] = {r.top, r.top, r.bottom, r.bottom, r.top, midY, r.bottom, midY};
  return CRect(xs[handle] - half, ys[handle] - half, xs[handle] + half + 1, ys[handle] + half + 1);
}

int CRectTracker::HitTest(CPoint point) const {
  const UINT mask = GetHandleMask();
  for (int handle = 0; handle < 8; ++handle)
    if ((mask & (1u << handle)) && HandleRect(handle).PtInRect(point)) return handle;
  CRect r = m_rect;
  r.NormalizeRect();
  return r.PtInRect(point) ? hitMiddle : hitNothing;
}

void CRectTracker::DrawTrackerRect(const RECT*, CWnd*, CDC*, CWnd*) {}

void CRectTracker::AdjustRect(int, RECT*) {}

void CRectTracker::OnChangedRect(const CRect&) {}

UINT CRectTracker::GetHandleMask() const { return 0xFF; }

int CRectTracker::GetHandleSize(const RECT*) const { return m_nHandleSize; }

void CRectTracker::GetModifyPointers(int handle, LONG** x, LONG** y, const CPoint& point, LONG* dx, LONG* dy) {
  static constexpr int kX[] = {0, 2, 2, 0, -1, 2, -1, 0, 0};  // 0 left, 2 right, -1 none
  static constexpr int kY[] = {1, 1, 3, 3, 1, -1, 3, -1, 1};  // 1 top, 3 bottom
  LONG* edges[] = {&m_rect.left, &m_rect.top, &m_rect.right, &m_rect.bottom};
  *x = kX[handle] < 0 ? nullptr : edges[kX[handle]];
  *y = kY[handle] < 0 ? nullptr : edges[kY[handle]];
  *dx = *x ? point.x - **x : 0;
  *dy = *y ? point.y - **y : 0;
}
