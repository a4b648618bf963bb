#pragma once
// Looks at the import progress window the first time a run lets window messages through: what it
// shows, and optionally a click on its Cancel button.
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>

inline QWidget* ShownProgressWindow() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && window->windowTitle() == "Progress") return window;
  return nullptr;
}

// Runs `then` from the loop that is running now, never from a progress window's pump inside it.
inline void AfterProgress(const std::function<void()>& then) {
  QTimer::singleShot(0, [then] {
    if (ShownProgressWindow())
      AfterProgress(then);
    else
      then();
  });
}

struct CProgressWindowWatch {
  bool seen = false;
  bool barShown = false;
  int barMaximum = -1;

  explicit CProgressWindowWatch(bool cancel) {
    QTimer::singleShot(0, [this, cancel] {
      QWidget* window = ShownProgressWindow();
      if (!window) return;
      seen = true;
      if (auto* bar = window->findChild<QProgressBar*>(); bar && bar->isVisibleTo(window)) {
        barShown = true;
        barMaximum = bar->maximum();
      }
      for (QPushButton* button : window->findChildren<QPushButton*>())
        if (cancel && button->text() == "Cancel") button->click();
    });
  }
};
