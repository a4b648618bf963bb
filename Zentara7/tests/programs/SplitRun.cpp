// Create Sub-charts as a user runs it, in a process of its own on an X display, over a chart of a
// top box and a chain of six boxes below it (written to the command line's path first): the menu
// command opens the split dialog, whose Entire chart, Every and OK are clicked with the display's
// pointer (xdotool); every 2 levels breaks at levels 2 to 6 in one "Insert sub-chart break(s)"
// step, and one Ctrl+Z removes them all; every 3 levels breaks at levels 3 and 5.
// Each check that fails prints "FAIL <what>" on stderr; the exit status is the number of failures.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "ChartWindowRun.h"
#include "NullHost.h"
#include "VLZtxx/XChartTree.h"
#include "ZT5Wizard/SplitDialog.h"
#include "platform/ui/Controls.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"

namespace {

using namespace runchecks;

constexpr UINT kCreateSubCharts = 399;
constexpr int kLevels = 7;

// The top box and the chain below it, chain[i] at level i + 1.
bool WriteChain(const char* path) {
  CNullHost host;
  XPtr<XProject> project;
  XPtr<XChSubChart> top;
  XPtr<XChart> chart;
  if (XCreateProject(&project, &host, true, nullptr) > kFailureAbove || !project->GetFirstSubChart(&top) ||
      !top->GetChart(&chart))
    return false;
  XPtr<XIterator> children;
  dynamic_cast<vlx::XChartTree*>(chart.get())->GetRootPosition()->EnumChildren(&children);
  XPtr<vlx::XObj> first;
  if (!children || !children->GetNext(&first)) return false;
  XPtr<XChPosition> box(first.get());
  for (int level = 1; level < kLevels; ++level) {
    XPtr<XChPosition> below;
    if (!box->InsertSubordinate(&below, -1, true)) return false;
    box = below;
  }
  return XSaveProjectFile(project.get(), FromUtf8(path), eflProject7, true) == 0;
}

std::vector<XPtr<XChPosition>> Chain(CZentaraView& view) {
  std::vector<XPtr<XChPosition>> chain;
  auto* tree = dynamic_cast<vlx::XChartTree*>(view.GetXChart());
  XPtr<XIterator> children;
  if (tree && tree->GetRootPosition()) tree->GetRootPosition()->EnumChildren(&children);
  for (XPtr<vlx::XObj> item; children && children->GetNext(&item);) {
    chain.emplace_back(dynamic_cast<XChPosition*>(item.get()));
    children.Release();
    chain.back()->EnumChildren(&children);
  }
  return chain;
}

bool Roots(XChPosition* box) {
  XPtr<XChSubChart> below;
  XPtr<XChPosition> link;
  return box->GetOpenedSubChart(&below, &link) && below;
}

bool WaitFor(const std::function<bool()>& condition) {
  QElapsedTimer waited;
  waited.start();
  while (!condition() && !waited.hasExpired(kGestureWaitMilliseconds)) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return condition();
}

CSplitDialog* OpenSplitDialog() {
  QWidget* modal = QApplication::activeModalWidget();
  auto* dialog = modal && modal->isVisible() ? dynamic_cast<CSplitDialog*>(CWnd::FromHandle(modal)) : nullptr;
  return dialog;
}

// Create Sub-charts from the menu command, every N levels over the entire chart.
void SplitEvery(CMDIFrameWnd& frame, int every, const std::string& what) {
  bool answered = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    CSplitDialog* dialog = OpenSplitDialog();
    if (!dialog || answered) return;
    answered = true;
    Check(ClickControl(*dialog, CSplitDialog::IDC_ENTIRE_CHART), what + ": Entire chart is clicked");
    Check(ClickControl(*dialog, CSplitDialog::IDC_EVERY), what + ": Every is clicked");
    CComboBox levels(dialog->GetDlgItem(CSplitDialog::IDC_EVERY_LEVELS)->GetSafeHwnd());
    levels.SetCurSel(levels.FindStringExact(-1, FromUtf8(std::to_string(every))));
    Check(ClickControl(*dialog, IDOK), what + ": OK is clicked");
  });
  poll.start(50);
  frame.SendMessage(WM_COMMAND, kCreateSubCharts, 0);
  Pump();
  Check(answered, what + ": the split dialog opened");
}

void Run(CMDIFrameWnd& frame, CZentaraView& view) {
  XProject* project = DocumentOf(view)->GetXProject();
  const std::vector<XPtr<XChPosition>> chain = Chain(view);
  Check(chain.size() == size_t(kLevels), "the chart is a chain of seven boxes");
  if (chain.size() != size_t(kLevels)) return;
  struct Case {
    int every;
    std::vector<int> broken;
  };
  for (const Case& test : {Case{2, {2, 3, 4, 5, 6}}, Case{3, {3, 5}}}) {
    const std::string what = "every " + std::to_string(test.every) + " levels";
    const int steps = UndoSteps(project);
    SplitEvery(frame, test.every, what);
    for (int level = 1; level <= kLevels; ++level) {
      const bool expected = std::find(test.broken.begin(), test.broken.end(), level) != test.broken.end();
      Check(Roots(chain[level - 1].get()) == expected, what + ": level " + std::to_string(level));
    }
    Check(UndoSteps(project) == steps + 1, what + ": one step");
    Check(UndoText(frame) == UndoOf("Insert sub-chart break(s)"), what + ": the step's name");
    // The keys go to the chart window.
    QWidget* main = view.GetSafeHwnd()->window();
    main->activateWindow();
    QApplication::setActiveWindow(main);
    view.GetSafeHwnd()->setFocus();
    Pump();
    Check(CGesture().Keys({"ctrl+z"}).Play(), what + ": Ctrl+Z is pressed");
    Check(WaitFor([&] { return std::none_of(chain.begin(), chain.end(), [](const XPtr<XChPosition>& box) { return Roots(box.get()); }); }),
          what + ": one Undo removes every break");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || !WriteChain(argv[argc - 1])) {
    std::fprintf(stderr, "split_run needs the path of the chart to write and open\n");
    return 2;
  }
  QApplication qt(argc, argv);
  return RunInChartWindow([](CMDIFrameWnd& frame, CChildFrame&, CZentaraView& view) { Run(frame, view); });
}
