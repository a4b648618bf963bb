// A box resized with the X display's own pointer, in a process of its own: the application opens
// the project of the command line, xdotool clicks a box to select it, presses on its bottom-right
// handle, drags and releases, and the file is saved. Each check that fails prints "FAIL <what>"
// on stderr; the exit status is the number of failures. The saved file is the caller's to read.
#include <QApplication>
#include <QProcess>
#include <QStringList>

#include <string>

#include "RunChecks.h"
#include "VLZtxx/records/CPosLayout.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "app/ZentaraApp.h"
#include "document/ZentaraDoc.h"
#include "frame/ChildFrame.h"
#include "platform/ui/Menu.h"
#include "view/ZentaraView.h"

namespace {

using namespace runchecks;

constexpr UINT kUndo = 33092;
// How far the handle is dragged, in pixels.
constexpr int kDragX = 40, kDragY = 30;
// Time for xdotool's whole gesture; it ends long before.
constexpr int kGestureMilliseconds = 20000;

// Runs xdotool with the commands while the program takes the events they cause.
bool Pointer(const QStringList& commands) {
  QProcess xdotool;
  xdotool.start("xdotool", commands);
  if (!xdotool.waitForStarted()) return false;
  for (int waited = 0; xdotool.state() != QProcess::NotRunning && waited < kGestureMilliseconds; waited += 20) {
    QApplication::processEvents();
    xdotool.waitForFinished(20);
  }
  Pump();
  return xdotool.state() == QProcess::NotRunning && xdotool.exitCode() == 0;
}

QStringList MoveTo(QPoint at) { return {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())}; }

QStringList Then(QStringList commands, const QStringList& more) { return commands << "sleep" << "0.2" << more; }

CDSize MinSizeOf(XChPosition* position) {
  CPosLayout layout(CPosLayout::M_MIN_SIZE);
  return position && position->GetPosLayout(layout, 0) ? CDSize(layout.minSize.first, layout.minSize.second) : CDSize();
}

class CResizeRun {
public:
  CResizeRun(CFrameWnd& frame, CZentaraView& view) : m_frame(frame), m_view(view), m_window(view.GetSafeHwnd()) {
    m_document = dynamic_cast<CZentaraDoc*>(view.GetDocument());
  }

  void Run() {
    Check(m_document && m_document->GetXProject(), "the project opens");
    if (!m_document) return;
    QApplication::setActiveWindow(m_window->window());
    m_window->setFocus();
    Pump();
    CZTBox* box = Target();
    Check(box != nullptr, "a box to resize");
    if (!box) return;
    XPtr<XChPosition> position(box->GetXPosition());
    m_view.ScrollToBox(box, true, false);
    Pump();
    box = BoxOf(position.get());
    const CDRect before = SelectionRect(box);
    Check(Pointer(Then(MoveTo(Screen(before.CenterPoint())), {"click", "1"})), "xdotool clicks the box");
    Check(m_view.GetSelection() && m_view.GetSelection()->IsSelect(BoxOf(position.get())), "the click selects the box");
    const QPoint handle = Screen(CDPoint(before.right, before.bottom));
    const QStringList drag = Then(Then(Then(Then(MoveTo(handle), {"mousedown", "1"}), MoveTo(handle + QPoint(kDragX / 2, kDragY / 2))),
                                       MoveTo(handle + QPoint(kDragX, kDragY))),
                                  {"mouseup", "1"});
    Check(Pointer(drag), "xdotool drags the handle");
    const CDRect after = SelectionRect(BoxOf(position.get()));
    const CDSize dragged = m_view.DPtoABS(kDragX, kDragY);
    Check(after.Width() > before.Width() + dragged.cx / 2 && after.Height() > before.Height() + dragged.cy / 2,
          "the box grows with the drag");
    Check(MinSizeOf(position.get()).cx > 0, "the box keeps its new size");
    Check(UndoText() == "&Undo Resize box\tCtrl+Z", "Undo names the resize (" + UndoText() + ")");
    m_pictures.Take(m_frame, "resize-dragged.png");
    Key(m_window, Qt::Key_S, Qt::ControlModifier);
    Check(!m_document->IsModified(), "Ctrl+S saves");
  }

private:
  CZTBox* BoxOf(XChPosition* position) const {
    CZTChart* chart = m_view.GetZTChart();
    return chart ? dynamic_cast<CZTBox*>(chart->FindBox(position, 0)) : nullptr;
  }
  static CDRect SelectionRect(CZTElement* element) {
    CSelectionInfo info;
    return element && element->GetSelInfo(info) ? info.GetRect() : CDRect();
  }
  // The first plain box: no sub-chart of its own, in a group of its own.
  CZTBox* Target() const {
    CZTBoxList list(false);
    if (CZTChart* chart = m_view.GetZTChart()) chart->GetBoxList(&list, 0);
    for (CZTBox* box : list)
      if (box->GetXPosition() && box->IsSelectable() && !box->IsIntermediate() && !box->IsMultiRecord() &&
          !box->GetChildSubChart() && SelectionRect(box).Width() > 0)
        return box;
    return nullptr;
  }
  // A chart point on the screen of the X display.
  QPoint Screen(const CDPoint& point) const {
    CDPoint at = point;
    m_view.ABStoDP(at);
    return m_window->mapToGlobal(QPoint(int(at.x + 0.5), int(at.y + 0.5)));
  }
  std::string UndoText() {
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, kUndo, u"&Undo");
    struct CState : CCmdUI {
      void SetText(LPCWSTR text) override { shown = text; }
      CString shown;
    } state;
    state.m_nID = kUndo;
    state.m_pMenu = &menu;
    state.DoUpdate(&m_frame, TRUE);
    return ToUtf8(state.shown.str());
  }

  CFrameWnd& m_frame;
  CZentaraView& m_view;
  QWidget* m_window;
  CZentaraDoc* m_document = nullptr;
  CPictures m_pictures;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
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
  if (view) CResizeRun(*frame, *view).Run();
  app.ExitInstance();
  return g_failures;
}
