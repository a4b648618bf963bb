// The splitters of the docking windows dragged with the X display's own pointer, in a process of
// its own: with the Welcome and Find by Photo windows in one row at the right side, the splitter
// between them dragged to the screen's bottom stops where the lower keeps its caption and the
// splitter (29 pixels); the splitter between the views and the row dragged towards the views widens
// the row by as much. The main window closes as the user closes it, which stores the layout, and
// the sizes go to the file ZT_DOCK_SIZES names; started again with ZT_RESTARTED set, the run finds
// the row as that file says. Each check that fails prints "FAIL <what>", and the exit status is the
// number of failures.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "ChartWindowRun.h"
#include "ZTViewCtrl/DockingWndTabbed.h"
#include "ZTViewCtrl/ZTDockContext.h"
#include "mainframe/BarLayout.h"
#include "mainframe/MainFrame.h"
#include "platform/ui/DocManager.h"

namespace {

using namespace runchecks;

struct CRowSizes {
  int width = 0, upperHeight = 0, lowerHeight = 0;
  bool operator==(const CRowSizes&) const = default;
};

class CDockRowsRun {
public:
  explicit CDockRowsRun(CMainFrame& frame) : m_frame(frame) {}

  void Run(const std::string& sizesFile) {
    const std::vector<CDockingWndTabbed*> windows = m_frame.GetBarLayout()->DockingWindows();
    Check(windows.size() >= 2, "the frame has its docking windows");
    if (windows.size() < 2) return;
    CDockingWndTabbed* upper = windows[0];
    CDockingWndTabbed* lower = windows[1];
    m_frame.DockControlBarEx(lower, AFX_IDW_DOCKBAR_RIGHT, 1, 0, 0.5f, 0);
    m_frame.GetFramePaletteManager()->ShowPalette(kFindByPhotoPalette);
    Pump();
    auto* side = dynamic_cast<SECDockBar*>(upper->m_pDockBar);
    Check(side && lower->m_pDockBar == side, "both windows dock in the right side");
    if (!side) return;
    const int before = Sizes(upper, lower).width;
    DragSplitter(*side, false, QPoint(0, 2000));
    const CRowSizes between = Sizes(upper, lower);
    Check(between.lowerHeight == SECDockBarZT::kLeastLength,
          "the lower window keeps its caption (" + std::to_string(between.lowerHeight) + " pixels)");
    Check(between.upperHeight > 10 * SECDockBarZT::kLeastLength, "the upper window takes the rest");
    DragSplitter(*side, true, QPoint(-100, 0));
    const CRowSizes widened = Sizes(upper, lower);
    Check(widened.width == before + 100,
          "the row widens with the pointer (" + std::to_string(before) + " to " + std::to_string(widened.width) + ")");
    std::ofstream(sizesFile) << widened.width << ' ' << widened.upperHeight << ' ' << widened.lowerHeight;
    Close();
  }

  // After a restart: the row as the first run left it.
  void RunRestarted(const std::string& sizesFile) {
    CRowSizes stored;
    std::ifstream(sizesFile) >> stored.width >> stored.upperHeight >> stored.lowerHeight;
    const std::vector<CDockingWndTabbed*> windows = m_frame.GetBarLayout()->DockingWindows();
    Check(windows.size() >= 2, "the frame has its docking windows");
    if (windows.size() < 2) return;
    const CRowSizes shown = Sizes(windows[0], windows[1]);
    Check(shown == stored, "the row comes back as it was left: " + Text(shown) + " for " + Text(stored));
    Close();
  }

private:
  static std::string Text(const CRowSizes& sizes) {
    return std::to_string(sizes.width) + " wide, " + std::to_string(sizes.upperHeight) + " and " +
           std::to_string(sizes.lowerHeight) + " high";
  }
  static CRowSizes Sizes(CWnd* upper, CWnd* lower) {
    CRect top, bottom;
    upper->GetWindowRect(&top);
    lower->GetWindowRect(&bottom);
    return {top.Width(), top.Height(), bottom.Height()};
  }
  // Pressed in the middle of the first splitter along the row (or between its windows), moved by
  // the offset (as far as the screen goes) in steps, let go.
  static void DragSplitter(SECDockBar& side, bool alongRow, QPoint by) {
    for (const SECDockBar::Splitter& splitter : side.GetSplitters()) {
      if (splitter.acrossRows != alongRow) continue;
      const CPoint middle = splitter.rect.CenterPoint();
      const QPoint from = side.GetSafeHwnd()->mapToGlobal(QPoint(middle.x, middle.y));
      // The pointer stays on the screen, where xdotool can tell that it got there.
      const QRect screen = QGuiApplication::primaryScreen()->geometry().adjusted(1, 1, -1, -1);
      const QPoint to(std::clamp(from.x() + by.x(), screen.left(), screen.right()),
                      std::clamp(from.y() + by.y(), screen.top(), screen.bottom()));
      CGesture drag;
      drag.MoveTo(from).Press();
      for (int step = 1; step <= 4; ++step) drag.MoveTo(from + (to - from) * step / 4);
      Check(drag.Release().Play(), "xdotool drags the splitter");
      return;
    }
    Check(false, alongRow ? "the row has its splitter towards the views" : "the windows have a splitter between them");
  }
  // The main window closes as the user closes it, which stores its layout.
  void Close() {
    for (const auto& docTemplate : AfxGetApp()->m_pDocManager->GetTemplates())
      for (CDocument* document : docTemplate->GetDocuments()) document->SetModifiedFlag(FALSE);
    m_frame.SendMessage(WM_CLOSE);
    Check(!AfxGetApp()->m_pMainWnd, "the main window closes");
  }

  CMainFrame& m_frame;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  const char* named = std::getenv("ZT_DOCK_SIZES");
  const std::string sizes = named ? named : "dock-sizes.txt";
  return RunInChartWindow(
      [&sizes](CMDIFrameWnd& frame, CChildFrame&, CZentaraView&) {
        auto* main = dynamic_cast<CMainFrame*>(&frame);
        Check(main != nullptr, "the main window is the program's");
        if (!main) return;
        QApplication::setActiveWindow(main->GetSafeHwnd());
        Pump();
        if (std::getenv("ZT_RESTARTED")) CDockRowsRun(*main).RunRestarted(sizes);
        else CDockRowsRun(*main).Run(sizes);
      },
      true);
}
