// The Chart Styles menu's check marks over the selected boxes' groups, and E-mail Group, with the
// X display's own pointer and keys, in a process of its own: the children of a manager and the
// manager itself (boxes of two managers) take one numbered style, and the menu checks that style
// alone; once the manager's own group takes another, the menu checks none. Then Chart > Groups >
// E-mail Group opens the send dialog, an address put into To and OK send the mail through the
// SMTP server on 127.0.0.1 at the port ZT_SMTP_PORT names. Each check that fails prints
// "FAIL <what>", and the exit status is the number of failures.
#include <QApplication>
#include <QMenu>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "ChartWindowRun.h"
#include "MenuSteps.h"
#include "ZTViewCtrl/AddressEditCtrl.h"
#include "ZTViewCtrl/SendToDlg.h"
#include "app/ZentaraApp.h"
#include "controllers/SelectController.h"
#include "mainframe/MainFrame.h"
#include "res/MainResources.h"
#include "view/ZentaraView.h"

namespace {

using namespace runchecks;

constexpr UINT kFirstStyle = 601, kSecondStyle = 602, kEmailGroup = 33240;

class CGroupsRun {
public:
  CGroupsRun(CMainFrame& frame, CZentaraView& view) : m_frame(frame), m_view(view) {}

  void Run() {
    QApplication::setActiveWindow(m_frame.GetSafeHwnd());
    Pump();
    CZTBox* manager = nullptr;
    std::vector<XPtr<XChPosition>> children;
    for (CZTBox* box : Boxes(m_view)) {
      if (manager || !box->GetXPosition() || !box->GetParentBox(false) || box->GetChildSubChart()) continue;
      children = Children(box->GetXPosition());
      if (children.size() >= 2 && BoxOf(m_view, children[0].get())) manager = box;
    }
    Check(manager != nullptr, "a manager below another box, with boxes of its own");
    if (!manager) return;
    const XPtr<XChPosition> managerPosition = manager->GetXPosition();
    const std::vector<XChPosition*> twoManagers = {children[0].get(), managerPosition.get()};
    if (!StyleTo(twoManagers, kFirstStyle)) return;
    Select(twoManagers);
    Check(CheckedStyles() == std::set<UINT>{kFirstStyle}, "boxes of two managers that share a style check it");
    if (!StyleTo({managerPosition.get()}, kSecondStyle)) return;
    Select(twoManagers);
    Check(CheckedStyles().empty(), "boxes of two managers with other styles check none");
    m_view.SelectElements(CZTElementList(false), true);
    Pump();
    MailTypedAddress();
  }

private:
  void Select(const std::vector<XChPosition*>& positions) {
    CZTElementList list(false);
    for (XChPosition* position : positions)
      if (CZTBox* box = BoxOf(m_view, position)) list.AddTail(box);
    m_view.SelectElements(list, true);
    Pump();
  }
  // The groups of the boxes take the numbered style of the command.
  bool StyleTo(const std::vector<XChPosition*>& positions, UINT command) {
    int style = -1;
    auto* tool = dynamic_cast<CSelectController*>(m_view.GetViewport().GetController());
    Select(positions);
    const bool styled = tool && m_frame.GetChartStyleArrangement(command, style) && tool->ApplyChartStyleToGroups(style);
    Check(styled, "the selected boxes' groups take style " + std::to_string(command));
    Pump();
    return styled;
  }
  // Format > Chart Styles opened with the pointer: the items it checks.
  std::set<UINT> CheckedStyles() {
    QMenu* format = m_frame.GetMainMenu().GetSubMenu(kFormatMenu)->GetQMenu();
    QMenu* styles = m_frame.GetChartStylesMenu() ? m_frame.GetChartStylesMenu()->GetQMenu() : nullptr;
    std::set<UINT> checked;
    CSteps steps;
    steps.Add("the menu bar shows", [] { return true; }, [this] { return MoveTo(MenuBarButton(m_frame, kFormatMenu), true); });
    steps.Add("the Format menu opens", [format] { return Shows(format); },
              [format, styles] { return MoveTo(ItemCentre(format, styles), true); });
    steps.Add("Chart Styles opens", [styles] { return Shows(styles); }, [styles, &checked] {
      for (QAction* action : styles->actions())
        if (action->data().isValid() && action->isChecked()) checked.insert(action->data().toUInt());
      return QStringList{"key", "Escape", "sleep", "0.3", "key", "Escape"};
    });
    steps.Add("the menus close", [] { return !QApplication::activePopupWidget(); }, nullptr);
    steps.Run();
    return checked;
  }

  // The options' mail server is the test's; the send dialog opens on SMTP.
  static void UseTestServer(CZentaraApp& app) {
    const char* port = std::getenv("ZT_SMTP_PORT");
    app.m_smtp.m_senderName = u"Chart Desk";
    app.m_smtp.m_senderAddress = u"charts@example.org";
    app.m_smtp.m_server = u"127.0.0.1";
    app.m_smtp.m_port = port ? std::atoi(port) : 0;
    app.m_bSMTPLastState = true;
  }
  void MailTypedAddress() {
    auto* app = dynamic_cast<CZentaraApp*>(AfxGetApp());
    if (!app) return;
    UseTestServer(*app);
    QMenu* chart = m_frame.GetMainMenu().GetSubMenu(kChartMenu)->GetQMenu();
    QMenu* groups = m_frame.GetMainMenu().GetSubMenu(kChartMenu)->GetSubMenu(kGroupsSubMenu)->GetQMenu();
    const auto dialog = [] { return dynamic_cast<CSendToDlg*>(CWnd::FromHandle(QApplication::activeModalWidget())); };
    CSteps steps;
    steps.Add("the menu bar shows", [] { return true; }, [this] { return MoveTo(MenuBarButton(m_frame, kChartMenu), true); });
    steps.Add("the Chart menu opens", [chart] { return Shows(chart); },
              [chart, groups] { return MoveTo(ItemCentre(chart, groups), true); });
    steps.Add("Groups opens", [groups] { return Shows(groups); }, [groups] {
      for (QAction* action : groups->actions())
        if (action->data().toUInt() == kEmailGroup)
          return MoveTo(groups->mapToGlobal(groups->actionGeometry(action).center()), true);
      Check(false, "Groups lists E-mail Group");
      return QStringList();
    });
    // The address goes into To as the edit takes a paste: keys played into the dialog did not reach
    // it on the virtual display.
    steps.Add("the send dialog opens", [dialog] { return dialog() && dialog()->GetSafeHwnd()->isVisible(); }, [dialog] {
      // No window manager raises the new window.
      dialog()->GetSafeHwnd()->raise();
      QApplication::setActiveWindow(dialog()->GetSafeHwnd());
      Pump();
      if (auto* to = dynamic_cast<CAddressEditCtrl*>(CWnd::FromHandle(ToBox(*dialog())))) to->ReplaceSel(u"typed@example.org");
      QWidget* ok = dialog()->GetDlgItem(IDOK)->GetSafeHwnd();
      return MoveTo(ok->mapToGlobal(ok->rect().center()), true);
    });
    steps.Add("the send dialog closes", [] { return !QApplication::activeModalWidget(); }, nullptr);
    // A dialog that a failed step left open is cancelled, so that the run ends.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [dialog] {
      if (CSendToDlg* open = dialog()) open->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    giveUp.start(6 * kStepMilliseconds);
    steps.Run();
    // The mail sender shows its progress on this display, which ends with the run.
    Check(WaitUntil([] { return !HasChildren(); }, 120000), "the mail sender ends");
  }
  // Any process this one started that has not ended yet.
  static bool HasChildren() {
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
      std::ifstream children(task.path() / "children");
      std::string child;
      if (children >> child) return true;
    }
    return false;
  }
  // The address edit that took the place of the template's To edit.
  static QWidget* ToBox(CSendToDlg& dialog) {
    for (QWidget* child : dialog.GetSafeHwnd()->findChildren<QWidget*>())
      if (auto* edit = dynamic_cast<CAddressEditCtrl*>(CWnd::FromHandle(child)); edit && edit->GetDlgCtrlID() == CSendToDlg::IDC_TO)
        return child;
    return nullptr;
  }

  CMainFrame& m_frame;
  CZentaraView& m_view;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  return RunInChartWindow([](CMDIFrameWnd& frame, CChildFrame&, CZentaraView& view) {
    auto* main = dynamic_cast<CMainFrame*>(&frame);
    Check(main != nullptr, "the main window is the program's");
    if (main) CGroupsRun(*main, view).Run();
    // Nothing asks to save the styled chart as the window closes.
    if (CZentaraDoc* document = DocumentOf(view)) document->SetModifiedFlag(FALSE);
  });
}
