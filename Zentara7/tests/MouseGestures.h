#pragma once
// The mouse as a user moves it over a window, for the tests that drag.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace chartwin {

// A move with the left button held.
inline void MoveHeld(QWidget* window, QPoint to) {
  QMouseEvent move(QEvent::MouseMove, QPointF(to), window->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(window, &move);
}

}  // namespace chartwin
