#include "dialogs/controls/MonitorWorkRect.h"

#include <QGuiApplication>
#include <QScreen>
#include <limits>

CRect GetMonitorWorkRect(CPoint point) {
  const QPoint at(point.x, point.y);
  QScreen* best = QGuiApplication::screenAt(at);
  if (!best) {
    // Off every screen: the screen whose area comes nearest to the point.
    long long nearest = std::numeric_limits<long long>::max();
    for (QScreen* screen : QGuiApplication::screens()) {
      const QRect area = screen->geometry();
      const long long dx = at.x() < area.left() ? area.left() - at.x() : at.x() > area.right() ? at.x() - area.right() : 0;
      const long long dy = at.y() < area.top() ? area.top() - at.y() : at.y() > area.bottom() ? at.y() - area.bottom() : 0;
      if (dx * dx + dy * dy < nearest) {
        nearest = dx * dx + dy * dy;
        best = screen;
      }
    }
  }
  if (!best) best = QGuiApplication::primaryScreen();
  if (!best) return CRect();
  const QRect work = best->availableGeometry();
  return CRect(work.left(), work.top(), work.left() + work.width(), work.top() + work.height());
}
