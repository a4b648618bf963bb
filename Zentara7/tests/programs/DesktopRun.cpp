// The program as a user meets it, in a process of its own: the application starts from this
// process's command line (a project to open), then synthetic input drives the main window. Each
// check that fails prints "FAIL <what>" on stderr; the exit status is the number of failures.
// With ZT_VIEW_PICTURES naming a folder the main window is saved as pictures along the way; with
// ZT_STARTUP_ONLY set the run ends as soon as the window is shown (for the start-up bench).
#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BoxInk.h"
#include "NullHost.h"
#include "RunChecks.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "ZTViewCtrl/MenuBar.h"
#include "ZTViewCtrl/ZTDockContext.h"
#include "ZtCommon/ZTWorkspaceManagerEx.h"
#include "app/ZentaraApp.h"
#include "controllers/ZTController.h"
#include "document/ZentaraDoc.h"
#include "frame/ChildFrame.h"
#include "mainframe/MainFrame.h"
#include "platform/ui/StatusBarKit.h"
#include "platform/ui/ToolBarKit.h"
#include "res/MainResources.h"
#include "view/ZentaraView.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

using namespace runchecks;

void CheckToolbars(CFrameWnd& frame) {
  for (const MainToolbar& definition : MainToolbars()) {
    const std::string name = "toolbar " + std::to_string(definition.id);
    auto* bar = dynamic_cast<SECCustomToolBar*>(frame.GetControlBar(definition.id));
    Check(bar != nullptr, name + " exists");
    if (!bar) continue;
    bool same = bar->GetBtnCount() == int(definition.buttons.size());
    for (int i = 0; same && i < bar->GetBtnCount(); ++i) same = bar->GetButton(i)->m_nID == definition.buttons[size_t(i)];
    Check(same, name + " has its buttons");
    Check(bool(bar->GetSafeHwnd()->isVisible()) == definition.visible, name + " shown as defined");
  }
}

// Whether the first toolbar shows the command's button enabled, as the idle step left it.
bool ButtonEnabled(CFrameWnd& frame, UINT id) {
  auto* bar = dynamic_cast<SECCustomToolBar*>(frame.GetControlBar(MainToolbars().front().id));
  const int index = bar ? bar->CommandToIndex(id) : -1;
  return index >= 0 && !(bar->GetButtonStyle(index) & TBBS_DISABLED);
}

// Whether the command is enabled as its menu item shows it: a command nobody handles is not.
bool CommandEnabled(CFrameWnd& frame, UINT id) {
  struct CState : CCmdUI {
    void Enable(BOOL on) override { enabled = on != FALSE; }
    bool enabled = false;
  } state;
  state.m_nID = id;
  state.DoUpdate(&frame, TRUE);
  return state.enabled;
}

// The pixels of the sample's photo in a picture: its background is a blue no box has.
int PhotoPixels(const QImage& picture) {
  const QColor photo(70, 110, 170);
  constexpr int kTolerance = 24;
  int pixels = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QColor c = picture.pixelColor(x, y);
      pixels += std::abs(c.red() - photo.red()) + std::abs(c.green() - photo.green()) +
                    std::abs(c.blue() - photo.blue()) <= kTolerance;
    }
  return pixels;
}

// The part of a bar that shows in the main window (its dock area clips it).
QRect ShownPart(CWnd& frame, CControlBar& bar) {
  QWidget* window = frame.GetSafeHwnd();
  QRect shown = window->rect();
  for (QWidget* widget = bar.GetSafeHwnd(); widget && widget != window; widget = widget->parentWidget())
    shown &= QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
  return shown;
}

// The bar's shown buttons lie inside it, one beside the other.
bool ButtonsLaidOut(SECCustomToolBar& bar) {
  const QRect inside(QPoint(0, 0), bar.GetSafeHwnd()->size());
  std::vector<QRect> buttons;
  for (int i = 0; i < bar.GetBtnCount(); ++i) {
    const SECStdBtn& button = *bar.GetButton(i);
    if (button.m_nStyle & (TBBS_HIDDEN | TBBS_SEPARATOR)) continue;
    const QRect place(button.m_x, button.m_y, button.m_cx, button.m_cy);
    if (place.isEmpty() || !inside.contains(place)) return false;
    for (const QRect& other : buttons)
      if (other.intersects(place)) return false;
    buttons.push_back(place);
  }
  return true;
}

// The menu bar, the shown toolbars and the status bar show in the main window, none over another,
// and the menu bar is wide enough for its items.
void CheckBarPlaces(CMainFrame& frame) {
  struct Placed {
    std::string name;
    QRect place;
  };
  std::vector<Placed> placed;
  auto check = [&](CControlBar* bar, const std::string& name) {
    if (!bar || !bar->GetSafeHwnd()->isVisible()) return;
    const QRect place = ShownPart(frame, *bar);
    Check(!place.isEmpty(), name + " shows in the main window");
    if (auto* toolbar = dynamic_cast<SECCustomToolBar*>(bar))
      Check(ButtonsLaidOut(*toolbar), name + " has its buttons laid out");
    for (const Placed& other : placed) Check(!other.place.intersects(place), name + " is clear of " + other.name);
    placed.push_back({name, place});
  };
  SECMDIMenuBarZT* menuBar = frame.GetMenuBarZT();
  Check(menuBar && menuBar->GetSafeHwnd()->isVisible(), "the menu bar shows");
  if (menuBar) {
    int needed = 0;
    for (int i = 0; i < menuBar->GetBtnCount(); ++i) needed += menuBar->GetButton(i)->GetWidth();
    Check(menuBar->GetSafeHwnd()->width() >= needed, "the menu bar is " + std::to_string(needed) + " wide at least (" +
                                                         std::to_string(menuBar->GetSafeHwnd()->width()) + ")");
    check(menuBar, "the menu bar");
  }
  for (const MainToolbar& definition : MainToolbars())
    check(frame.GetControlBar(definition.id), "toolbar " + std::to_string(definition.id));
  check(frame.GetControlBar(AFX_IDW_STATUS_BAR), "the status bar");
}

void CheckStatusBar(CFrameWnd& frame) {
  auto* bar = dynamic_cast<SECStatusBar*>(frame.GetControlBar(AFX_IDW_STATUS_BAR));
  Check(bar != nullptr, "status bar exists");
  if (!bar) return;
  const struct {
    UINT id;
    int width;
  } panes[] = {{102, 190}, {101, 150}};
  for (const auto& pane : panes) {
    const int index = bar->CommandToIndex(pane.id);
    UINT id = 0, style = 0;
    int width = 0;
    if (index >= 0) bar->GetPaneInfo(index, id, style, width);
    Check(index >= 0 && width == pane.width, "status pane " + std::to_string(pane.id) + " is " +
                                                 std::to_string(pane.width) + " wide (" + std::to_string(width) + ")");
  }
}

// The project's charts, in order, as the tabs must show them.
std::vector<std::u16string> ChartNames(XProject* project) {
  std::vector<std::u16string> names;
  XPtr<XIterator> scenarios, charts;
  XPtr<vlx::XObj> first;
  if (!project) return names;
  project->EnumScenarios(&scenarios);
  auto* scenario = scenarios && scenarios->GetNext(&first) ? dynamic_cast<XChScenario*>(first.get()) : nullptr;
  if (!scenario) return names;
  scenario->EnumCharts(&charts);
  for (XPtr<vlx::XObj> item; charts && charts->GetNext(&item) && item;)
    if (auto* chart = dynamic_cast<XObject*>(item.get())) names.emplace_back(chart->HasName() ? chart->GetName() : u"");
  return names;
}

void CheckTabs(CChildFrame& child, XProject* project) {
  const std::vector<std::u16string> names = ChartNames(project);
  CZTChildTabWnd& tabs = child.GetTabWnd();
  Check(tabs.GetTabCount() == int(names.size()), "a tab per chart");
  for (int i = 0; i < tabs.GetTabCount() && i < int(names.size()); ++i)
    Check(std::u16string(tabs.GetTabLabel(i).GetString()) == names[size_t(i)], "tab " + std::to_string(i) + " label");
}

// A box that shows a text field, scrolled into sight; the point to click in the view lies on its
// first line of text, away from a picture the box may show below it.
CZTBox* EditableBox(CZentaraView& view, QPoint& inside) {
  CZTBoxList list(false);
  if (CZTChart* chart = view.GetZTChart()) chart->GetBoxList(&list, 0);
  for (CZTBox* box : list) {
    if (!box->IsSelectable() || box->IsIntermediate() || box->IsMultiRecord() || !box->HasTextFieldOrLabel(nullptr))
      continue;
    view.ScrollToBox(box, true, false);
    Pump();
    CDRect rect = box->GetDrawRect();
    view.ABStoDP(rect);
    inside = QPoint(int(rect.left + rect.Width() / 2), int(rect.top + std::min(10.0, rect.Height() / 4)));
    return box;
  }
  return nullptr;
}

void DriveChartWindow(CFrameWnd& frame, CChildFrame& child, CZentaraView& view, const CPictures& pictures) {
  QWidget* window = view.GetSafeHwnd();
  QApplication::setActiveWindow(window->window());
  window->setFocus();
  Pump();
  const QImage opened = pictures.Take(frame, "desktop-opened.png");
  CheckInkAtBoxes(opened, frame, view);
  // The selection's tint would change the photo's colours.
  view.ClearSelection(true, true);
  Check(PhotoPixels(pictures.Take(frame, "desktop-photo.png")) > 100, "the photo shows in the chart window");

  const double before = view.GetZoom();
  Key(window, Qt::Key_F8);
  const double fitted = view.GetZoom();
  Key(window, Qt::Key_Plus, Qt::KeypadModifier, "+");
  Check(view.GetZoom() > fitted, "keypad plus zooms in");
  pictures.Take(frame, "desktop-zoomed.png");
  (void)before;
  for (int i = 0; i < 16; ++i) Key(window, Qt::Key_Plus, Qt::KeypadModifier, "+");
  Check(view.GetZoom() <= view.GetMaxScale() * (1 + 1e-6),
        "zooming in stops at " + std::to_string(view.GetMaxScale()) + " (" + std::to_string(view.GetZoom()) + ")");
  Key(window, Qt::Key_F8);

  QPoint inside;
  CZTBox* box = EditableBox(view, inside);
  Check(box != nullptr, "a box to edit");
  if (!box) return;
  // The chart may rebuild its boxes on the way: the box is known by its engine object from here.
  XPtr<XChPosition> position(box->GetXPosition());
  QTest::mouseClick(window, Qt::LeftButton, {}, inside);
  Pump();
  Check(view.GetSelection()->IsSelect(position.get()), "the click selects the box");
  auto* document = dynamic_cast<CZentaraDoc*>(view.GetDocument());
  XProject* project = document->GetXProject();
  XPtr<XIterator> steps;
  const auto undoSteps = [&] { return project->EnumUndoSteps(&steps) && steps ? steps->GetSize() : 0; };
  const int stepsBefore = undoSteps();
  constexpr UINT kUndo = 33092;
  Check(ButtonEnabled(frame, kUndo) == (stepsBefore > 0), "the Undo button shows whether there is a step to undo");
  for (const QChar ch : QString("Ann")) Key(window, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
  Check(view.GetToolKind() == CZentaraView::ektTextEdit, "typing opens the editor");
  pictures.Take(frame, "desktop-editing.png");
  Key(window, Qt::Key_Return, Qt::NoModifier, "\r");
  Key(window, Qt::Key_Escape);
  Check(undoSteps() == stepsBefore + 1, "the text is one undo step");
  Check(ButtonEnabled(frame, kUndo), "the Undo button is enabled for the step");
  Check(BoxShows(project, position->GetId(), u"Ann"), "the box shows \"Ann\"");
  Key(window, Qt::Key_Z, Qt::ControlModifier);
  Check(!BoxShows(project, position->GetId(), u"Ann"), "Ctrl+Z takes the text back");
  pictures.Take(frame, "desktop-undone.png");
  Key(window, Qt::Key_Y, Qt::ControlModifier);
  Check(BoxShows(project, position->GetId(), u"Ann"), "Ctrl+Y brings it again");

  Key(window, Qt::Key_S, Qt::ControlModifier);
  Check(!document->IsModified(), "Ctrl+S saves");
  CNullHost host;
  XPtr<XProject> reopened;
  const std::u16string path(document->GetPathName().GetString());
  Check(XOpenProjectFile(&reopened, &host, path.c_str(), eflAny, ettNone) == 0 && reopened, "the saved file opens");
  if (reopened) Check(BoxShows(reopened.get(), position->GetId(), u"Ann"), "the file holds the new text");
  (void)child;
}

// File > Print Preview, with no printer on the machine: the page shows the chart with its photo,
// and the preview's Close brings the chart window back.
void CheckPrintPreview(CFrameWnd& frame, CZentaraView& view, const CPictures& pictures) {
  constexpr UINT kPrintPreview = 57609;
  Check(CommandEnabled(frame, kPrintPreview), "Print Preview is enabled");
  frame.SendMessage(WM_COMMAND, kPrintPreview);
  Pump();
  Check(view.IsPreviewActive(), "Print Preview opens");
  if (!view.IsPreviewActive()) return;
  const QImage shown = pictures.Take(frame, "desktop-preview.png");
  Check(PhotoPixels(shown) > 0, "the photo shows in the print preview");
  for (QPushButton* button : frame.GetSafeHwnd()->findChildren<QPushButton*>())
    if (button->text() == "&Close" && button->isVisible()) button->click();
  Pump();
  Check(!view.IsPreviewActive(), "the preview's Close ends it");
}

// The folder the next file dialog starts in; the dialog is answered with the path, or cancelled
// without one.
class CStartFolder {
public:
  explicit CStartFolder(const std::filesystem::path& answer = {}) {
    QObject::connect(&m_poll, &QTimer::timeout, [this, answer] {
      auto* dialog = dynamic_cast<CFileDialog*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      if (!dialog || !dialog->GetSafeHwnd()->isVisible()) return;
      m_poll.stop();
      folder = std::filesystem::path(ToUtf8(dialog->GetFolderPath().str())).lexically_normal();
      if (answer.empty()) {
        dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
        return;
      }
      dialog->GetDlgItem(IDC_FD_NAME)->SetWindowText(CString(answer.u16string().c_str()));
      dialog->SendMessage(WM_COMMAND, IDOK, 0);
    });
    m_poll.start(10);
  }
  std::filesystem::path folder;

private:
  QTimer m_poll;
};

std::filesystem::path Folder(const CString& path) {
  return std::filesystem::path(ToUtf8(path.str()) + "/").lexically_normal().parent_path();
}

// File > Open through its dialog, answered as a user would: the dialog starts in the user's chart
// folder, not the folder the program started in; a second project, chosen in another folder,
// opens in a second chart window, both projects lead the recent-file list, and the next File >
// Open starts in that other folder.
void OpenSecondProject(CZentaraApp& app, CMDIFrameWnd& frame, const std::filesystem::path& first) {
  const std::filesystem::path elsewhere = first.parent_path() / "elsewhere", second = elsewhere / "second.ztx";
  std::filesystem::create_directories(elsewhere);
  std::filesystem::copy_file(first, second, std::filesystem::copy_options::overwrite_existing);
  const CMDIChildWnd* before = frame.MDIGetActive();
  constexpr UINT kFileOpen = 57601;
  {
    const CStartFolder answer(second);
    frame.SendMessage(WM_COMMAND, kFileOpen);
    Pump();
    Check(answer.folder == Folder(GetMyChartsPath()) && answer.folder != std::filesystem::current_path(),
          "File > Open starts in the user's chart folder, not in " + answer.folder.string());
  }
  const CMDIChildWnd* opened = frame.MDIGetActive();
  Check(opened && opened != before, "File > Open opens a second chart window");
  {
    const CStartFolder cancelled;
    frame.SendMessage(WM_COMMAND, kFileOpen);
    Pump();
    Check(cancelled.folder == elsewhere, "File > Open starts again where a chart was opened, not in " + cancelled.folder.string());
  }
  const CRecentFileList* recent = app.m_pRecentFileList.get();
  Check(recent && recent->GetSize() >= 2 && (*recent)[0] == CString(second.u16string().c_str()) &&
            (*recent)[1] == CString(first.u16string().c_str()),
        "both projects lead the recent-file list");
}

// The items of a menu of the menu bar while it is open.
std::vector<QString> MenuBarItems(CMainFrame& frame, int index) {
  std::vector<QString> items;
  QMenu* menu = frame.GetMainMenu().GetSubMenu(index)->GetQMenu();
  QTimer::singleShot(0, menu, [&] {
    for (QAction* action : menu->actions()) items.push_back(action->isSeparator() ? QString("-") : action->text());
    menu->close();
  });
  frame.GetMenuBarZT()->TrackPopup(index);
  return items;
}

// Every shown toolbar button shows its tip; with the two projects open, the File menu lists them
// by name, newest first, and the Window menu lists both windows, switches with Ctrl+F6 and tiles
// them.
void CheckTipsAndWindows(CMainFrame& frame) {
  bool tips = true;
  for (const MainToolbar& definition : MainToolbars()) {
    auto* bar = dynamic_cast<SECCustomToolBar*>(frame.GetControlBar(definition.id));
    QWidget* widget = bar ? bar->GetSafeHwnd() : nullptr;
    if (!widget || !widget->isVisible()) continue;
    for (int i = 0; i < bar->GetBtnCount(); ++i) {
      const SECStdBtn& button = *bar->GetButton(i);
      if (button.m_nStyle & (TBBS_SEPARATOR | TBBS_HIDDEN)) continue;
      const QPoint at((button.m_x + button.m_x + button.m_cx) / 2, (button.m_y + button.m_y + button.m_cy) / 2);
      QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
      QApplication::sendEvent(widget, &help);
      tips = tips && !QToolTip::text().isEmpty();
      QToolTip::hideText();
    }
  }
  Check(tips, "every toolbar button shows its tip");

  const std::vector<QString> file = MenuBarItems(frame, kFileMenu);
  Check(file.size() > size_t(kRecentFilePosition + 1) && file[size_t(kRecentFilePosition)].startsWith("&1 ") &&
            file[size_t(kRecentFilePosition)].endsWith("second.ztx") &&
            file[size_t(kRecentFilePosition) + 1].startsWith("&2 ") &&
            file[size_t(kRecentFilePosition) + 1].endsWith("sample.ztx"),
        "the File menu lists the recent files by name, newest first");

  const std::vector<QString> windows = MenuBarItems(frame, kWindowMenu);
  Check(windows.size() >= 3 && windows[windows.size() - 2].startsWith("&1 ") && windows.back().startsWith("&2 "),
        "the Window menu lists both chart windows");
  CMDIChildWnd* before = frame.MDIGetActive();
  // The keys go to the main window as the user's would: it is the active one.
  frame.GetSafeHwnd()->activateWindow();
  // Not every display says when a window becomes active; the keys go to the focus widget anyway.
  static_cast<void>(QTest::qWaitForWindowActive(frame.GetSafeHwnd(), 2000));
  QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : frame.GetSafeHwnd();
  QTest::keyClick(focus, Qt::Key_F6, Qt::ControlModifier);
  Pump();
  Check(frame.MDIGetActive() && frame.MDIGetActive() != before, "Ctrl+F6 switches to the other chart window");
  frame.SendMessage(WM_COMMAND, ID_WINDOW_TILE_HORZ);
  Pump();
  std::vector<QRect> places;
  for (CMDIChildWnd* child : frame.GetChildFrames()) places.push_back(child->GetSafeHwnd()->parentWidget()->geometry());
  Check(places.size() == 2 && !places[0].intersects(places[1]), "Tile lays the two chart windows side by side");
}

// File > Exit ends the session and keeps its layout.
void ExitProgram(CZentaraApp& app, CMDIFrameWnd& frame) {
  constexpr UINT kExit = 57665;
  Check(CommandEnabled(frame, kExit), "File > Exit is enabled");
  frame.SendMessage(WM_COMMAND, kExit);
  Pump();
  Check(app.m_pMainWnd == nullptr, "File > Exit ends the main window");
  BYTE* layout = nullptr;
  UINT size = 0;
  Check(app.GetProfileBinary(CMainFrame::kWorkspaceSection, CZTWorkspaceManagerEx::WorkspaceName.GetString(), &layout, &size) &&
            size > 0,
        "closing stores the window layout");
  delete[] layout;
}

int Drive(CZentaraApp& app) {
  auto* frame = dynamic_cast<CMDIFrameWnd*>(app.m_pMainWnd);
  Check(frame && frame->GetSafeHwnd() && frame->GetSafeHwnd()->isVisible(), "the main window shows");
  if (!frame) return g_failures;
  Pump();
  if (std::getenv("ZT_STARTUP_ONLY")) return g_failures;
  CheckToolbars(*frame);
  if (auto* main = dynamic_cast<CMainFrame*>(frame)) CheckBarPlaces(*main);
  CheckStatusBar(*frame);
  auto* child = dynamic_cast<CChildFrame*>(frame->MDIGetActive());
  Check(child != nullptr, "the project opens in a chart window");
  auto* view = child ? dynamic_cast<CZentaraView*>(child->GetActiveView()) : nullptr;
  Check(view != nullptr, "the chart window shows a chart view");
  if (!child || !view) return g_failures;
  CheckTabs(*child, view->GetDocument() ? dynamic_cast<CZentaraDoc*>(view->GetDocument())->GetXProject() : nullptr);
  const CPictures pictures;
  DriveChartWindow(*frame, *child, *view, pictures);
  CheckPrintPreview(*frame, *view, pictures);
  OpenSecondProject(app, *frame, std::filesystem::path(view->GetDocument()->GetPathName().GetString()));
  if (auto* main = dynamic_cast<CMainFrame*>(frame)) CheckTipsAndWindows(*main);
  ExitProgram(app, *frame);
  return g_failures;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  CZentaraApp app;
  if (!app.InitInstance()) {
    Check(false, "the start-up");
    app.ExitInstance();
    return g_failures;
  }
  const int failures = Drive(app);
  app.ExitInstance();
  return failures;
}
