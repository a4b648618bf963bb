#pragma once
// Plays the user for the modal windows of a run as they show, each step for the window it knows,
// with the display's pointer: message boxes, dialogs and sheets, also one that opens while an
// earlier step runs.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "ChartWindowRun.h"
#include "RunChecks.h"

namespace runchecks {

// Plays the user for the modal windows as they show: each that the next step knows gets it.
class CModalScript {
public:
  using Knows = std::function<bool(QWidget&)>;
  // The window's CWnd: null for a message box, which has none.
  using Act = std::function<void(QWidget&, CWnd*)>;

  explicit CModalScript(std::deque<std::pair<Knows, Act>> steps) : m_steps(std::move(steps)) {
    QObject::connect(&m_poll, &QTimer::timeout, [this] { AnswerOne(); });
    m_poll.start(20);
  }
  bool Done() const { return m_steps.empty(); }

private:
  void AnswerOne() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || modal == m_last || m_steps.empty() || !m_steps.front().first(*modal)) return;
    m_last = modal;
    const Act act = std::move(m_steps.front().second);
    m_steps.pop_front();
    act(*modal, CWnd::FromHandle(modal));
  }
  std::deque<std::pair<Knows, Act>> m_steps;
  QPointer<QWidget> m_last;
  QTimer m_poll;
};

inline CModalScript::Knows Titled(const QString& title) {
  return [title](QWidget& window) { return window.windowTitle() == title; };
}

inline CModalScript::Knows Saying(const QString& text) {
  return [text](QWidget& window) {
    auto* box = qobject_cast<QMessageBox*>(&window);
    return box && box->text() == text;
  };
}

// The message box's button of that label (its access key left out), clicked with the pointer.
inline CModalScript::Act ClickAnswer(const QString& label, const std::string& what) {
  return [label, what](QWidget& window, CWnd*) {
    auto* box = qobject_cast<QMessageBox*>(&window);
    QAbstractButton* answer = nullptr;
    for (QAbstractButton* button : box ? box->buttons() : QList<QAbstractButton*>())
      if (button->text().remove(u'&') == label) answer = button;
    Check(answer && CGesture().MoveTo(answer->mapToGlobal(answer->rect().center())).Click().Play(),
          label.toStdString() + " on " + what);
  };
}

inline CModalScript::Act ClickOk(const std::string& what) { return ClickAnswer("OK", what); }

}  // namespace runchecks
