#pragma once
// Menus of the main window opened with the X display's own pointer: steps that go on while a menu
// runs its own loop, and where the menu bar's buttons and a menu's items show on the screen.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QPoint>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "RunChecks.h"
#include "ZTViewCtrl/MenuBar.h"
#include "mainframe/MainFrame.h"
#include "platform/ui/MenuBarKit.h"

namespace runchecks {

constexpr int kStepMilliseconds = 8000;

// Steps run one after the other from a timer, so that they go on while a menu runs its own loop:
// each waits for its condition, then plays its xdotool commands without waiting for them.
class CSteps {
public:
  struct Step {
    std::string what;
    std::function<bool()> ready;
    std::function<QStringList()> play;
  };
  void Add(std::string what, std::function<bool()> ready, std::function<QStringList()> play) {
    m_steps.push_back({std::move(what), std::move(ready), std::move(play)});
  }
  void Run() {
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [this] { Next(); });
    tick.start(20);
    m_waited.start();
    while (m_index < m_steps.size()) QApplication::processEvents(QEventLoop::AllEvents, 20);
    tick.stop();
    if (m_xdotool.state() != QProcess::NotRunning) m_xdotool.waitForFinished(kStepMilliseconds);
    while (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) menu->close();
    Pump();
  }

private:
  void Next() {
    if (m_index >= m_steps.size() || m_xdotool.state() != QProcess::NotRunning) return;
    Step& step = m_steps[m_index];
    if (!step.ready()) {
      if (!m_waited.hasExpired(kStepMilliseconds)) return;
      Check(false, step.what);
      m_index = m_steps.size();  // the steps after it depend on it
      return;
    }
    const QStringList commands = step.play ? step.play() : QStringList();
    ++m_index;
    m_waited.restart();
    if (!commands.isEmpty()) m_xdotool.start("xdotool", commands);
  }

  std::vector<Step> m_steps;
  size_t m_index = 0;
  QProcess m_xdotool;
  QElapsedTimer m_waited;
};

inline QStringList MoveTo(QPoint at, bool click) {
  QStringList commands{"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())};
  if (click) commands << "click" << "1";
  return commands;
}

inline bool Shows(QMenu* menu) { return menu && menu->isVisible() && QApplication::activePopupWidget() == menu; }

// The middle of the menu bar's button of the top-level menu, on the screen.
inline QPoint MenuBarButton(CMainFrame& frame, int index) {
  SECMDIMenuBarZT* bar = frame.GetMenuBarZT();
  const auto* button = bar ? dynamic_cast<SECMenuBtn*>(bar->GetButton(index)) : nullptr;
  if (!button) return {};
  return bar->GetSafeHwnd()->mapToGlobal(QPoint(button->m_x + button->m_cx / 2, button->m_y + button->m_cy / 2));
}

// The middle of the menu's item that opens the sub-menu, on the screen.
inline QPoint ItemCentre(QMenu* menu, QMenu* sub) {
  for (QAction* action : menu->actions())
    if (sub && action->menu() == sub) return menu->mapToGlobal(menu->actionGeometry(action).center());
  return {};
}

}  // namespace runchecks
