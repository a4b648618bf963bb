#pragma once
// What the runs in the program's chart window share: the start-up that opens the command line's
// project in a chart window (without palettes), the Undo item's text as the Edit menu shows it, where a box shows on
// the screen, and xdotool gestures played with the X display's own pointer and keys.
#include <QApplication>
#include <QElapsedTimer>
#include <QPoint>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "RunChecks.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "app/ZentaraApp.h"
#include "document/ZentaraDoc.h"
#include "frame/ChildFrame.h"
#include "mainframe/FramePalettes.h"
#include "platform/ui/Menu.h"
#include "view/ZentaraView.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XUpdator.h"

namespace runchecks {

// Starts the application on the command line's project and hands its chart window to the run;
// the exit status is the number of failed checks.
// The runs look at the chart window alone: no palette takes a share of the frame, which a
// virtual display without a window manager does not enlarge.
inline void MakeNoPalettes() {
  SetPaletteMaker([](unsigned, IPaletteManager*, CWnd*) -> CZTPalette* { return nullptr; });
}

// A run of the palettes themselves keeps the frame's own (`withPalettes`).
inline int RunInChartWindow(const std::function<void(CMDIFrameWnd&, CChildFrame&, CZentaraView&)>& run,
                            bool withPalettes = false) {
  if (!withPalettes) MakeNoPalettes();
  CZentaraApp app;
  if (!app.InitInstance()) {
    Check(false, "the start-up");
    app.ExitInstance();
    return g_failures;
  }
  auto* frame = dynamic_cast<CMDIFrameWnd*>(app.m_pMainWnd);
  auto* child = frame ? dynamic_cast<CChildFrame*>(frame->MDIGetActive()) : nullptr;
  auto* view = child ? dynamic_cast<CZentaraView*>(child->GetActiveView()) : nullptr;
  Check(view != nullptr, "the project opens in a chart window");
  if (view) run(*frame, *child, *view);
  app.ExitInstance();
  return g_failures;
}

// The project's undo steps.
inline int UndoSteps(XProject* project) {
  XPtr<XIterator> all;
  int count = 0;
  if (project->EnumUndoSteps(&all) && all)
    for (XPtr<vlx::XObj> step; all->GetNext(&step);) ++count;
  return count;
}

// The name of the project's newest undo step; empty without one.
inline std::u16string LastUndoStepName(XProject* project) {
  XPtr<XIterator> all;
  XPtr<vlx::XObj> step;
  if (!project->EnumUndoSteps(&all) || !all || !all->GetNext(&step)) return {};
  auto* doing = dynamic_cast<XChDoing*>(step.get());
  return doing && doing->GetName() ? std::u16string(doing->GetName()) : std::u16string();
}

// A copy of the project as it stands, for the test to compare or print.
inline void SaveProjectCopy(XProject* project, const std::filesystem::path& file) {
  Check(XSaveProjectFile(project, file.u16string().c_str(), eflProject7, false) == 0,
        "the project is saved as " + file.filename().string());
}

// The Undo item's text as the Edit menu shows it.
inline std::string UndoText(CFrameWnd& frame) {
  constexpr UINT kUndo = 33092;
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, kUndo, u"&Undo");
  struct CState : CCmdUI {
    void SetText(LPCWSTR text) override { shown = text; }
    CString shown;
  } state;
  state.m_nID = kUndo;
  state.m_pMenu = &menu;
  state.DoUpdate(&frame, TRUE);
  return ToUtf8(state.shown.str());
}

inline std::string UndoOf(const char* step) { return std::string("&Undo ") + step + "\tCtrl+Z"; }

inline std::vector<XPtr<XChPosition>> Children(XChPosition* parent) {
  std::vector<XPtr<XChPosition>> children;
  XPtr<XIterator> below;
  parent->EnumChildren(&below);
  for (XPtr<vlx::XObj> item; below && below->GetNext(&item);)
    if (XPtr<XChPosition> child(item.get()); child) children.push_back(child);
  return children;
}

// The one child the parent has now that it had not before.
inline XPtr<XChPosition> NewChild(XChPosition* parent, const std::vector<XPtr<XChPosition>>& before) {
  for (const XPtr<XChPosition>& child : Children(parent))
    if (std::none_of(before.begin(), before.end(), [&](const XPtr<XChPosition>& old) { return old.get() == child.get(); }))
      return child;
  return {};
}

inline XPtr<XChPosition> FindPosition(XProject* project, LONG id) {
  struct Found {
    LONG id;
    XPtr<XChPosition> box;
  } found{id, {}};
  project->ForEachPosition(
      [](XChPosition* box, void* context) {
        auto* wanted = static_cast<Found*>(context);
        if (!wanted->box && box->GetId() == wanted->id) wanted->box = box;
      },
      &found);
  return found.box;
}

// The boxes the view's chart shows, and the one of a position.
inline std::vector<CZTBox*> Boxes(CZentaraView& view) {
  CZTBoxList list(false);
  if (CZTChart* chart = view.GetZTChart()) chart->GetBoxList(&list, 0);
  return std::vector<CZTBox*>(list.begin(), list.end());
}
inline CZTBox* BoxOf(CZentaraView& view, XChPosition* position) {
  return view.GetZTChart() ? dynamic_cast<CZTBox*>(view.GetZTChart()->FindBox(position, 0)) : nullptr;
}

inline CZentaraDoc* DocumentOf(CZentaraView& view) { return dynamic_cast<CZentaraDoc*>(view.GetDocument()); }

// What the box's first field shows.
inline std::u16string FirstText(CZTBox* box) {
  return box && box->GetFirstField() ? FieldText(box->GetFirstField()->GetXField()) : std::u16string();
}

// The middle of the box in the view's pixels, and on the screen.
inline QPoint Centre(CZentaraView& view, CZTBox* box) {
  CDRect rect = box->GetHighlightRect();
  view.ABStoDP(rect);
  return QPoint(int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2));
}
inline QPoint ScreenCentre(CZentaraView& view, CZTBox* box) { return view.GetSafeHwnd()->mapToGlobal(Centre(view, box)); }

// Whether the box's middle shows in the view's window.
inline bool InSight(CZentaraView& view, CZTBox* box) {
  const QPoint centre = Centre(view, box);
  return view.GetClientRect().PtInRect(CPoint(centre.x(), centre.y()));
}

// Time for one xdotool gesture, or for a dialog to open; both come long before.
constexpr int kGestureWaitMilliseconds = 20000;

// An xdotool command chain: one process plays it all, so that a press, a drag and a release
// reach a tracker's or a drag's loop, and a key a menu's, while the program takes the events they
// cause.
class CGesture {
public:
  CGesture& MoveTo(QPoint at) { return Add({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())}); }
  CGesture& Click(int button = 1) { return Add({"click", QString::number(button)}); }
  // Two clicks well inside the double-click time.
  CGesture& DoubleClick() { return Add({"click", "--repeat", "2", "--delay", "80", "1"}); }
  CGesture& Press() { return Add({"mousedown", "1"}); }
  CGesture& Release() { return Add({"mouseup", "1"}); }
  CGesture& Hold(const QString& key) { return Add({"keydown", key}); }
  CGesture& Let(const QString& key) { return Add({"keyup", key}); }
  CGesture& Keys(const QStringList& keys) { return Add(QStringList{"key"} << keys); }
  // Letters and spaces only: each is its own key name, and xdotool's "type" ends a chain.
  CGesture& Type(const QString& word) {
    QStringList keys;
    for (QChar letter : word) keys << (letter == u' ' ? QString("space") : QString(letter));
    return Keys(keys);
  }
  // True when xdotool played the chain to its end.
  bool Play() const {
    QProcess xdotool;
    xdotool.start("xdotool", m_commands);
    if (!xdotool.waitForStarted()) return false;
    QElapsedTimer waited;
    waited.start();
    while (xdotool.state() != QProcess::NotRunning && !waited.hasExpired(kGestureWaitMilliseconds)) {
      QApplication::processEvents();
      xdotool.waitForFinished(20);
    }
    Pump();
    return xdotool.state() == QProcess::NotRunning && xdotool.exitCode() == 0;
  }

private:
  // Each step gets time to take effect before the next.
  CGesture& Add(const QStringList& step) {
    if (!m_commands.isEmpty()) m_commands << "sleep" << "0.3";
    m_commands << step;
    return *this;
  }
  QStringList m_commands;
};

// The dialog's control clicked in its middle with the display's pointer.
inline bool ClickControl(CWnd& dialog, int id) {
  CWnd* control = dialog.GetDlgItem(id);
  QWidget* widget = control ? control->GetSafeHwnd() : nullptr;
  return widget && CGesture().MoveTo(widget->mapToGlobal(widget->rect().center())).Click().Play();
}

// A radio button or check box takes a click on its mark or its text only: the display's pointer
// clicks its mark.
inline bool ClickMark(CWnd& dialog, int id) {
  CWnd* control = dialog.GetDlgItem(id);
  QWidget* widget = control ? control->GetSafeHwnd() : nullptr;
  return widget && CGesture().MoveTo(widget->mapToGlobal(QPoint(8, widget->height() / 2))).Click().Play();
}

}  // namespace runchecks
