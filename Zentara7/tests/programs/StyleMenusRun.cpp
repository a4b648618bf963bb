// The menus built when they open, with the X display's own pointer, in a process of its own: the
// Format menu's Chart Styles shows its pictures and the status bar names the style under the
// pointer; the View menu's Toolbars prompts "Show Zoom Toolbar" on its Zoom item, checked while
// the toolbar shows; once the project
// has a second scenario, the Chart menu's Chart List lists the charts of both, the shown one
// marked, and its last item shows that chart of the second scenario; the project that
// ZT_DROPPED_PROJECT names, dragged from another program onto the status bar, opens in a chart
// window and heads the recent-file list. Zoom unchecked in Toolbars hides its toolbar, and the
// window closes as the user closes it; started again with ZT_RESTARTED set, the run finds Zoom
// hidden and listed unchecked. The pictures are
// saved to the file that ZT_STYLE_PICTURE names. Each check that fails prints "FAIL <what>", and
// the exit status is the number of failures.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QWidgetAction>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ChartWindowRun.h"
#include "MenuSteps.h"
#include "ZTViewCtrl/MenuBar.h"
#include "mainframe/MainFrame.h"
#include "platform/ui/DocManager.h"
#include "platform/ui/MenuBarKit.h"
#include "platform/ui/StatusBarKit.h"
#include "document/ZTTransaction.h"
#include "res/MainResources.h"
#include "view/ZentaraView.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

using namespace runchecks;

class CStyleMenusRun {
public:
  CStyleMenusRun(CMainFrame& frame, CZentaraView& view, std::string picture)
      : m_frame(frame), m_view(view), m_picture(std::move(picture)) {}

  void Run() {
    QApplication::setActiveWindow(m_frame.GetSafeHwnd());
    Pump();
    CMenu& menu = m_frame.GetMainMenu();
    QMenu* format = menu.GetSubMenu(kFormatMenu)->GetQMenu();
    QMenu* styles = m_frame.GetChartStylesMenu() ? m_frame.GetChartStylesMenu()->GetQMenu() : nullptr;
    QMenu* view = menu.GetSubMenu(kViewMenu)->GetQMenu();
    QMenu* toolbars = menu.GetSubMenu(kViewMenu)->GetSubMenu(kToolbarsSubMenu)->GetQMenu();
    CSteps steps;
    steps.Add("the menu bar shows", [] { return true; }, [this] { return MoveTo(MenuButton(kFormatMenu), true); });
    steps.Add("the Format menu opens", [format] { return Shows(format); },
              [format, styles] { return MoveTo(ItemCentre(format, styles), true); });
    steps.Add("Chart Styles opens", [styles] { return Shows(styles); }, [this, styles] { return Pictures(styles); });
    // Down the first column until the status bar names a style.
    steps.Add("the pointer on a picture names its style", [this] { return Scanned(); }, [] {
      return QStringList{"key", "Escape", "sleep", "0.3", "key", "Escape"};
    });
    steps.Add("Chart Styles closes", [] { return !QApplication::activePopupWidget(); },
              [this] { return MoveTo(MenuButton(kViewMenu), true); });
    steps.Add("the View menu opens", [view] { return Shows(view); },
              [view, toolbars] { return MoveTo(ItemCentre(view, toolbars), true); });
    steps.Add("Toolbars opens", [toolbars] { return Shows(toolbars); }, [this, toolbars] { return ZoomItem(toolbars); });
    steps.Add("the Zoom item prompts its toolbar", [this] { return Status() == "Show Zoom Toolbar"; },
              [] { return QStringList{"click", "1"}; });
    steps.Add("unchecking Zoom hides its toolbar", [this] { return !QApplication::activePopupWidget() && ZoomHidden(); },
              [this] { return AddScenario() ? MoveTo(MenuButton(kChartMenu), true) : QStringList(); });
    QMenu* chart = menu.GetSubMenu(kChartMenu)->GetQMenu();
    QMenu* list = menu.GetSubMenu(kChartMenu)->GetSubMenu(kChartListSubMenu)->GetQMenu();
    steps.Add("the Chart menu opens", [chart] { return Shows(chart); },
              [chart, list] { return MoveTo(ItemCentre(chart, list), true); });
    steps.Add("Chart List opens", [list] { return Shows(list); }, [this, list] { return LastChart(list); });
    steps.Add("the chart of the second scenario shows", [this] {
      CZentaraView* shown = m_frame.GetActiveChartView();
      return !QApplication::activePopupWidget() && m_chosen && shown && shown->GetXChart() == m_chosen;
    }, [this] { return StartDragger() ? DragOntoStatusBar() : QStringList(); });
    steps.Add("the project dragged from another program opens", [this] { return DroppedOpens(); }, nullptr);
    steps.Run();
    Check(m_dragger.readAll().trimmed() == "dropped", "the other program's drag ends in a drop");
    m_dragger.terminate();
    m_dragger.waitForFinished(kStepMilliseconds);
    Close();
  }

  // After a restart: the toolbar unchecked before is hidden and listed unchecked.
  void RunRestarted() {
    QApplication::setActiveWindow(m_frame.GetSafeHwnd());
    Pump();
    QMenu* view = m_frame.GetMainMenu().GetSubMenu(kViewMenu)->GetQMenu();
    QMenu* toolbars = m_frame.GetMainMenu().GetSubMenu(kViewMenu)->GetSubMenu(kToolbarsSubMenu)->GetQMenu();
    CSteps steps;
    steps.Add("the menu bar shows", [] { return true; }, [this] { return MoveTo(MenuButton(kViewMenu), true); });
    steps.Add("the View menu opens", [view] { return Shows(view); },
              [view, toolbars] { return MoveTo(ItemCentre(view, toolbars), true); });
    steps.Add("Toolbars opens", [toolbars] { return Shows(toolbars); }, [this, toolbars] {
      const QAction* zoom = ZoomAction(toolbars);
      Check(zoom && !zoom->isChecked(), "Zoom is listed unchecked");
      Check(ZoomHidden(), "the Zoom toolbar stays hidden");
      return QStringList{"key", "Escape", "sleep", "0.3", "key", "Escape"};
    });
    steps.Add("the menus close", [] { return !QApplication::activePopupWidget(); }, nullptr);
    steps.Run();
  }

private:
  QPoint MenuButton(int index) const { return MenuBarButton(m_frame, index); }
  std::string Status() const {
    auto* status = dynamic_cast<SECStatusBar*>(m_frame.GetControlBar(AFX_IDW_STATUS_BAR));
    return status ? ToUtf8(status->GetPaneText(0).str()) : std::string();
  }

  QStringList Pictures(QMenu* styles) {
    for (QAction* action : styles->actions())
      if (auto* item = qobject_cast<QWidgetAction*>(action); item && !action->data().isValid()) m_grid = item->defaultWidget();
    Check(m_grid && m_grid->isVisible() && m_grid->width() > 4 * 32 && m_grid->height() > 8 * 32,
          "the pictures stand in four columns");
    if (!m_grid) return {};
    Check(m_grid->grab().save(QString::fromStdString(m_picture)), "the pictures are saved");
    m_scanY = 0;
    return {};
  }
  // One step of the pointer down the grid's first column each time it is asked.
  bool Scanned() {
    if (Status().rfind("Change the arrangement for the currently selected boxes to ", 0) == 0) return true;
    if (!m_grid || m_scanY >= m_grid->height()) return false;
    QProcess::execute("xdotool", MoveTo(m_grid->mapToGlobal(QPoint(m_grid->width() / 8, m_scanY)), false));
    m_scanY += 8;
    return false;
  }
  QAction* ZoomAction(QMenu* toolbars) {
    for (QAction* action : toolbars->actions())
      if (action->text() == u"Zoom") {
        const auto bar = m_frame.GetToolbarMap().find(action->data().toUInt());
        if (bar != m_frame.GetToolbarMap().end()) m_zoom = bar->second;
        return action;
      }
    Check(false, "Toolbars lists Zoom");
    return nullptr;
  }
  QStringList ZoomItem(QMenu* toolbars) {
    QAction* zoom = ZoomAction(toolbars);
    Check(zoom && zoom->isChecked(), "Zoom is listed checked");
    return zoom ? MoveTo(toolbars->mapToGlobal(toolbars->actionGeometry(zoom).center()), false) : QStringList();
  }
  bool ZoomHidden() const { return m_zoom && m_zoom->GetSafeHwnd() && !m_zoom->GetSafeHwnd()->isVisible(); }
  // The main window closes as the user closes it, which stores its layout; the documents' changes
  // are dropped first, so that no question holds the close. Nothing of a project may outlive it.
  void Close() {
    m_plan.Release();
    m_chosen = nullptr;
    for (const auto& docTemplate : AfxGetApp()->m_pDocManager->GetTemplates())
      for (CDocument* document : docTemplate->GetDocuments()) document->SetModifiedFlag(FALSE);
    m_frame.SendMessage(WM_CLOSE);
    Check(!AfxGetApp()->m_pMainWnd, "the main window closes");
  }

  // The other program's window shows at the top left of the screen, over the frame.
  bool StartDragger() {
    m_dragger.start(ZT_FILE_DRAGGER, {m_dropped});
    QElapsedTimer waited;
    waited.start();
    while (m_dragger.state() != QProcess::NotRunning && !m_dragger.canReadLine() && !waited.hasExpired(kStepMilliseconds))
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    const bool ready = m_dragger.canReadLine() && m_dragger.readLine().trimmed() == "ready";
    Check(ready, "the other program shows its window");
    return ready;
  }
  // Pressed in the other program's window, carried in steps to the status bar and let go there.
  QStringList DragOntoStatusBar() const {
    CControlBar* status = m_frame.GetControlBar(AFX_IDW_STATUS_BAR);
    QWidget* bar = status ? status->GetSafeHwnd() : nullptr;
    Check(bar && bar->isVisible(), "the status bar shows");
    if (!bar) return {};
    const QPoint target = bar->mapToGlobal(bar->rect().center());
    QStringList commands = MoveTo(QPoint(30, 30), false) << "mousedown" << "1";
    for (const QPoint at : {QPoint(90, 90), (QPoint(90, 90) + target) / 2, target - QPoint(10, 0), target})
      commands << "sleep" << "0.3" << MoveTo(at, false);
    return commands << "sleep" << "0.3" << "mouseup" << "1";
  }
  bool IsDropped(const CString& path) const {
    return !path.IsEmpty() && QFileInfo(QString::fromStdString(ToUtf8(path.str()))) == QFileInfo(m_dropped);
  }
  // The dropped project shows in the active chart window and heads the recent-file list.
  bool DroppedOpens() const {
    CZentaraView* shown = m_frame.GetActiveChartView();
    const CRecentFileList* recent = AfxGetApp()->m_pRecentFileList.get();
    return shown && shown->GetDocument() && IsDropped(shown->GetDocument()->GetPathName()) && recent &&
           recent->GetSize() > 0 && IsDropped((*recent)[0]);
  }

  // The project's second scenario, a copy of the first.
  bool AddScenario() {
    XProject* project = m_view.GetXProject();
    if (project) {
      CZTTransaction step(m_view.GetModel(), u"Plan");
      project->CreateNamedScenario(&m_plan, u"Plan", true);
    }
    Check(m_plan, "the project has a second scenario");
    XPtr<XIterator> scenarios;
    if (project) project->EnumScenarios(&scenarios);
    m_charts = 0;
    for (XPtr<vlx::XObj> scenario; scenarios && scenarios->GetNext(&scenario);) {
      XPtr<XIterator> charts;
      if (auto* held = dynamic_cast<XChScenario*>(scenario.get())) held->EnumCharts(&charts);
      for (XPtr<vlx::XObj> each; charts && charts->GetNext(&each);) ++m_charts;
    }
    return bool(m_plan);
  }
  // Every chart listed, the shown one marked first; a click on the last.
  QStringList LastChart(QMenu* list) {
    const QList<QAction*> items = list->actions();
    Check(int(items.size()) == m_charts, std::to_string(items.size()) + " charts listed of " + std::to_string(m_charts));
    Check(!items.isEmpty() && items.front()->isChecked(), "the shown chart is marked");
    if (items.isEmpty()) return {};
    const auto found = m_frame.GetChartMap().find(items.back()->data().toUInt());
    m_chosen = found != m_frame.GetChartMap().end() ? found->second : nullptr;
    XPtr<XChScenario> scenario;
    if (m_chosen) m_chosen->GetScenario(&scenario);
    Check(scenario && scenario.get() == m_plan.get(), "the last item is a chart of the second scenario");
    return MoveTo(list->mapToGlobal(list->actionGeometry(items.back()).center()), true);
  }

  CMainFrame& m_frame;
  CZentaraView& m_view;
  std::string m_picture;
  int m_charts = 0;
  XChart* m_chosen = nullptr;
  XPtr<XChScenario> m_plan;
  QPointer<QWidget> m_grid;
  CControlBar* m_zoom = nullptr;
  int m_scanY = 0;
  QString m_dropped = QString::fromLocal8Bit(std::getenv("ZT_DROPPED_PROJECT"));
  QProcess m_dragger;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  const char* named = std::getenv("ZT_STYLE_PICTURE");
  const std::string picture = named ? named : "chart-styles.png";
  return RunInChartWindow([&picture](CMDIFrameWnd& frame, CChildFrame&, CZentaraView& view) {
    auto* main = dynamic_cast<CMainFrame*>(&frame);
    Check(main != nullptr, "the main window is the program's");
    if (!main) return;
    if (std::getenv("ZT_RESTARTED")) CStyleMenusRun(*main, view, picture).RunRestarted();
    else CStyleMenusRun(*main, view, picture).Run();
  });
}
