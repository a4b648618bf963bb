#pragma once
// The mouse as a user moves it over a window, for the tests that drag.
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <vector>

namespace chartwin {

// A move that the window hears even where the system's pointer already is (it does not follow
// these events).
inline void MoveWith(QWidget* window, QPoint to, Qt::MouseButtons held, Qt::KeyboardModifiers modifiers) {
  QMouseEvent move(QEvent::MouseMove, QPointF(to), window->mapToGlobal(QPointF(to)), Qt::NoButton, held, modifiers);
  QApplication::sendEvent(window, &move);
}

// A move with the left button held.
inline void MoveHeld(QWidget* window, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  MoveWith(window, to, Qt::LeftButton, modifiers);
}

// A press whose handler runs a tracking loop: once the loop runs, the moves with the button held
// and the release at the last point (the press point when there are no moves).
inline void PressAndDrag(QWidget* window, QPoint from, std::vector<QPoint> moves,
                         Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const QPoint to = moves.empty() ? from : moves.back();
  QTest::mouseMove(window, from);
  QApplication::processEvents();
  QTimer::singleShot(0, window, [=] {
    for (const QPoint& at : moves) MoveHeld(window, at, modifiers);
    QTest::mouseRelease(window, Qt::LeftButton, modifiers, to);
  });
  QTest::mousePress(window, Qt::LeftButton, modifiers, from);
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

}  // namespace chartwin
