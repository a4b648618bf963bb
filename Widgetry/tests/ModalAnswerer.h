#pragma once
// Plays the user for the modal dialogs of one class that open while it lives: each one that shows
// gets the next step (which ends it with one of its buttons); once the steps are used up, a
// dialog that shows is cancelled.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

#include "platform/ui/MessageBox.h"
#include "platform/ui/Wnd.h"

template <class Dialog>
class ModalAnswerer {
public:
  using Step = std::function<void(Dialog&)>;

  explicit ModalAnswerer(std::deque<Step> steps = {}) : steps(std::move(steps)) {
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { AnswerOne(); });
    m_timer.start();
  }
  std::deque<Step> steps;
  int answered = 0;

private:
  void AnswerOne() {
    auto* dialog = dynamic_cast<Dialog*>(CWnd::FromHandle(QApplication::activeModalWidget()));
    if (!dialog || !dialog->GetSafeHwnd()->isVisible()) return;
    ++answered;
    if (steps.empty()) return dialog->EndDialog(IDCANCEL);
    Step step = std::move(steps.front());
    steps.pop_front();
    step(*dialog);
  }
  QTimer m_timer;
};
