// Every menu of the main window and the context menus of the chart opened with the X display's own
// pointer and keys, in a process of its own: the application opens the project of the command line,
// xdotool clicks each item of the menu bar and, inside the menu, every submenu one after the other,
// then right-clicks a box, a free object and an empty place of the chart and does the same in their
// menus. Escape closes each menu; no command runs. Each menu opened is reported on stderr, so that
// a menu that ends the program is the one after the last reported; each check that fails prints
// "FAIL <what>", and the exit status is the number of failures.
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ChartWindowRun.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTViewCtrl/MenuBar.h"
#include "controllers/ZTController.h"
#include "document/ZTModel.h"
#include "mainframe/MainFrame.h"
#include "platform/ui/MenuBarKit.h"

namespace {

using namespace runchecks;

// Time for a popup to show after the click that opens it, and for a whole menu's walk.
constexpr int kShowMilliseconds = 5000, kWalkMilliseconds = 60000;

std::string TextOf(const QString& text) {
  QString shown = text.section(u'\t', 0, 0);
  shown.remove(u'&');
  return shown.toStdString();
}

// Walks the next popup that opens: each enabled submenu that has items is opened by a click on its
// item, walked in turn and closed with Escape; then the popup itself is closed with Escape.
class CMenuWalker {
public:
  explicit CMenuWalker(std::string name) : m_name(std::move(name)) {
    m_waited.start();
    QObject::connect(&m_tick, &QTimer::timeout, [this] { Step(); });
    m_tick.start(20);
  }
  ~CMenuWalker() {
    if (m_xdotool.state() != QProcess::NotRunning) m_xdotool.waitForFinished(kShowMilliseconds);
  }

  // Takes events until the walk has ended; false when it ran out of time.
  bool Wait() {
    QElapsedTimer waited;
    waited.start();
    while (!m_finished && !waited.hasExpired(kWalkMilliseconds)) QApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!m_finished) {
      // A menu left open would hold the run.
      while (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) menu->close();
      Pump();
    }
    return m_finished;
  }
  int Submenus() const { return m_submenus; }

private:
  struct Frame {
    QPointer<QMenu> menu;
    std::string path;
    int next = 0;
  };

  void Step() {
    if (m_finished || m_xdotool.state() != QProcess::NotRunning) return;
    QMenu* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (m_frames.empty()) {
      if (m_opened) return Finish();
      if (shown && shown->isVisible()) return Open(shown, m_name);
      if (m_waited.hasExpired(kShowMilliseconds)) {
        Check(false, m_name + " opens");
        Finish();
      }
      return;
    }
    // Menus that closed leave the walk.
    while (!m_frames.empty() && (!m_frames.back().menu || !m_frames.back().menu->isVisible())) m_frames.pop_back();
    if (m_frames.empty()) return Finish();
    if (m_expected) {
      if (shown == m_expected && shown->isVisible()) {
        m_expected = nullptr;
        ++m_submenus;
        return Open(shown, m_expectedPath);
      }
      if (!m_waited.hasExpired(kShowMilliseconds)) return;
      Check(false, m_expectedPath + " opens");
      m_expected = nullptr;
    }
    Frame& top = m_frames.back();
    if (shown != top.menu) return;
    const QList<QAction*> actions = top.menu->actions();
    while (top.next < int(actions.size())) {
      QAction* action = actions[top.next++];
      QMenu* sub = action->menu();
      // An empty submenu shows nothing to walk.
      if (!sub || !action->isVisible() || !action->isEnabled() || sub->actions().isEmpty()) continue;
      m_expected = sub;
      m_expectedPath = top.path + " > " + TextOf(action->text());
      m_waited.restart();
      const QPoint at = top.menu->mapToGlobal(top.menu->actionGeometry(action).center());
      return Play({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    }
    Play({"key", "Escape"});
  }

  void Open(QMenu* menu, const std::string& path) {
    m_opened = true;
    m_frames.push_back({menu, path, 0});
    std::fprintf(stderr, "opened %s\n", path.c_str());
  }
  void Play(const QStringList& commands) { m_xdotool.start("xdotool", commands); }
  void Finish() {
    m_finished = true;
    m_tick.stop();
  }

  std::string m_name;
  QTimer m_tick;
  QProcess m_xdotool;
  QElapsedTimer m_waited;
  std::vector<Frame> m_frames;
  QPointer<QMenu> m_expected;
  std::string m_expectedPath;
  bool m_opened = false, m_finished = false;
  int m_submenus = 0;
};

class CMenuRun {
public:
  CMenuRun(CMainFrame& frame, CZentaraView& view) : m_frame(frame), m_view(view), m_window(view.GetSafeHwnd()) {}

  void Run() {
    QApplication::setActiveWindow(m_window->window());
    m_window->setFocus();
    Pump();
    MenuBar();
    ContextMenus();
  }

private:
  // Each item of the menu bar that opens a menu.
  void MenuBar() {
    SECMDIMenuBarZT* bar = m_frame.GetMenuBarZT();
    Check(bar && bar->GetSafeHwnd() && bar->GetSafeHwnd()->isVisible(), "the menu bar shows");
    if (!bar || !bar->GetSafeHwnd()) return;
    int menus = 0, submenus = 0;
    for (int i = 0; i < bar->GetBtnCount(); ++i) {
      auto* button = dynamic_cast<SECMenuBtn*>(bar->GetButton(i));
      if (!button || !button->m_pPopup || (button->m_nStyle & (TBBS_DISABLED | TBBS_HIDDEN))) continue;
      const std::string name = "the menu " + TextOf(QString::fromStdU16String(button->m_text.str()));
      const QPoint at =
          bar->GetSafeHwnd()->mapToGlobal(QPoint(button->m_x + button->m_cx / 2, button->m_y + button->m_cy / 2));
      CMenuWalker walker(name);
      Check(CGesture().MoveTo(at).Click().Play(), "xdotool clicks " + name);
      Check(walker.Wait(), "the walk through " + name + " ends");
      StillRunning(name);
      ++menus;
      submenus += walker.Submenus();
    }
    // File, Edit, View, Insert, Format, Tools, Chart, Window and Help at least, and their submenus.
    Check(menus >= 9, std::to_string(menus) + " menus on the menu bar");
    Check(submenus >= 10, std::to_string(submenus) + " submenus in them");
  }

  void ContextMenus() {
    CZTBox* box = nullptr;
    for (CZTBox* each : Boxes(m_view))
      if (!box && each->GetXPosition() && each->IsSelectable() && !each->IsIntermediate() && !each->IsMultiRecord()) {
        m_view.ScrollToBox(each, true, false);
        Pump();
        box = each;
      }
    Check(box && InSight(m_view, box), "a box in sight");
    if (box) RightClick(ScreenCentre(m_view, box), "the context menu of a box");
    const QPoint free = FreeObjectPlace();
    Check(!free.isNull(), "a free object in sight");
    if (!free.isNull()) RightClick(free, "the context menu of a free object");
    // The empty chart's menu offers only what can be done there: a step to undo is one.
    Check(m_view.GetModel() && m_view.GetModel()->RenameSubChart(u"Renamed for the menu", m_view.GetXSubChart()),
          "the sub-chart is renamed");
    Pump();
    const QPoint empty = EmptyPlace();
    Check(!empty.isNull(), "a place where nothing lies");
    if (!empty.isNull()) RightClick(empty, "the context menu of the empty chart");
  }

  void RightClick(QPoint at, const std::string& name) {
    CMenuWalker walker(name);
    Check(CGesture().MoveTo(at).Click(3).Play(), "xdotool right-clicks for " + name);
    Check(walker.Wait(), "the walk through " + name + " ends");
    StillRunning(name);
  }

  void StillRunning(const std::string& after) {
    Pump();
    Check(m_frame.GetSafeHwnd() && m_frame.GetSafeHwnd()->isVisible() && m_view.GetSafeHwnd(),
          "the main window shows after " + after);
  }

  // The middle of a free object of the chart that shows in the window.
  QPoint FreeObjectPlace() const {
    CZTChart* chart = m_view.GetZTChart();
    if (!chart) return {};
    for (CZTFreeObj* object : chart->GetFreeObjList()) {
      if (!object || !object->GetXDrawing()) continue;
      CDRect rect = object->GetDrawRect();
      m_view.ABStoDP(rect);
      const CPoint centre(int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2));
      CHitTestInfo hit;
      CZTController* tool = m_view.GetViewport().GetController();
      if (m_view.GetClientRect().PtInRect(centre) && tool && tool->HitTest(centre, hit) && hit.GetHitElement() == object)
        return m_window->mapToGlobal(QPoint(centre.x, centre.y));
    }
    return {};
  }

  // A point of the window where nothing is hit, away from its edges.
  QPoint EmptyPlace() const {
    CZTController* tool = m_view.GetViewport().GetController();
    const CRect client = m_view.GetClientRect();
    for (int y = client.top + 16; tool && y < client.bottom - 16; y += 12)
      for (int x = client.left + 16; x < client.right - 16; x += 12) {
        CHitTestInfo hit;
        if (!tool->HitTest(CPoint(x, y), hit)) return m_window->mapToGlobal(QPoint(x, y));
      }
    return {};
  }

  CMainFrame& m_frame;
  CZentaraView& m_view;
  QWidget* m_window;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  return RunInChartWindow([](CMDIFrameWnd& frame, CChildFrame&, CZentaraView& view) {
    auto* main = dynamic_cast<CMainFrame*>(&frame);
    Check(main != nullptr, "the main window is the program's");
    if (main) CMenuRun(*main, view).Run();
  });
}
