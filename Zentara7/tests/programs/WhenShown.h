#pragma once
// Runs a step of a program run once on the first shown modal window that it picks, from a call of
// its own: a window the step opens finds this poll free, since a timer is not run again while its
// slot runs.
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

namespace runchecks {

class CWhenShown {
public:
  CWhenShown(std::function<bool(QWidget&)> pick, std::function<void(QWidget&)> act) {
    QObject::connect(&m_poll, &QTimer::timeout, [this, pick = std::move(pick), act = std::move(act)] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || !modal->isVisible() || !pick(*modal)) return;
      m_poll.stop();
      QPointer<QWidget> shown(modal);
      QTimer::singleShot(0, [this, shown, act] {
        if (shown) act(*shown);
        done = true;
      });
    });
    m_poll.start(20);
  }
  bool done = false;

private:
  QTimer m_poll;
};

}  // namespace runchecks
