#pragma once
// Answers the modal windows that open while it lives: each new one is handed to the handler, which
// records what it shows and closes it.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

class CModalWatcher {
public:
  explicit CModalWatcher(std::function<void(QWidget*)> handle) : m_handle(std::move(handle)) {
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || modal == m_last || !modal->isVisible()) return;
      m_last = modal;
      m_handle(modal);
    });
    m_timer.start(5);
  }

private:
  std::function<void(QWidget*)> m_handle;
  QWidget* m_last = nullptr;
  QTimer m_timer;
};
