// Data > Consolidation in the program on a virtual X display, as a new user tries it: the OrgTree
// file and the unit folder are typed into the dialog, "Use first file as template" is ticked and
// xdotool clicks OK. The new chart holds each unit's boxes below its unit's box, a sub-chart per
// unit named after it and the first file's constant; saved and opened again it keeps its
// settings. Data > Refresh Properties opens the consolidation page, and F5 after a unit file
// changed brings the chart up to date. Each check that fails prints "FAIL <what>"; the exit status
// is the number of failures.
#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ChartWindowRun.h"
#include "ConsolidationCharts.h"
#include "ZT5Wizard/CollaborationSettings.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DocManager.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"

namespace {

namespace fs = std::filesystem;
using namespace runchecks;
using consolidationcharts::Outline;

constexpr UINT kConsolidationCommand = 33155, kRefreshPropertiesCommand = 32992;
// The consolidation dialog's and page's controls.
constexpr int kOrgTreeFile = 4890, kChartDirectory = 4892, kFirstAsTemplate = 4780;

std::vector<CZentaraDoc*> ChartDocuments() {
  std::vector<CZentaraDoc*> documents;
  for (const auto& docTemplate : AfxGetApp()->m_pDocManager->GetTemplates())
    for (CDocument* document : docTemplate->GetDocuments())
      if (auto* chart = dynamic_cast<CZentaraDoc*>(document)) documents.push_back(chart);
  return documents;
}

std::vector<std::string> SubChartNames(XProject* project) {
  std::vector<std::string> names;
  XPtr<XChSubChart> first;
  XPtr<XChart> chart;
  if (!project->GetFirstSubChart(&first) || !first) return names;
  first->GetChart(&chart);
  XPtr<XIterator> subCharts;
  if (chart) chart->EnumSubCharts(&subCharts);
  for (XPtr<vlx::XObj> item; subCharts && subCharts->GetNext(&item);) {
    CString name;
    XObjectGetName(item.get(), name);
    names.push_back(ToUtf8(name.str()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Runs the command and hands the first modal window of the type and title, once it shows, to `use`.
template <class Window>
bool WhenModal(CFrameWnd& frame, UINT command, const char* title, const std::function<void(Window&)>& use) {
  bool shown = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    auto* window = modal && modal->isVisible() && modal->windowTitle() == title ? dynamic_cast<Window*>(CWnd::FromHandle(modal))
                                                                                  : nullptr;
    if (!window || shown) return;
    shown = true;
    QTimer::singleShot(300, [&use, window] { use(*window); });
  });
  poll.start(50);
  frame.SendMessage(WM_COMMAND, command, 0);
  poll.stop();
  Pump();
  return shown;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  if (argc < 2) return 1;
  const fs::path orgTree = fs::absolute(argv[1]), folder = orgTree.parent_path();
  // The refresh's log question is answered No: the desktop is not asked to open the log.
  CMessageBoxScript answers([](const MessageBoxRequest& box) { return box.type & MB_YESNO ? IDNO : IDOK; });
  return RunInChartWindow([&](CMDIFrameWnd& frame, CChildFrame&, CZentaraView& view) {
    CZentaraDoc* opened = DocumentOf(view);
    const bool shown = WhenModal<CWnd>(frame, kConsolidationCommand, "Consolidation", [&](CWnd& dialog) {
      dialog.GetDlgItem(kOrgTreeFile)->SetWindowText(FromUtf8(orgTree.string()));
      dialog.GetDlgItem(kChartDirectory)->SetWindowText(FromUtf8(folder.string() + "/"));
      CButton(dialog.GetDlgItem(kFirstAsTemplate)->GetSafeHwnd()).SetCheck(BST_CHECKED);
      Check(ClickControl(dialog, IDOK), "xdotool clicks OK");
    });
    Check(shown, "Data > Consolidation shows the Consolidation dialog");
    CZentaraDoc* made = nullptr;
    for (CZentaraDoc* document : ChartDocuments())
      if (document != opened) made = document;
    Check(made != nullptr, "a new chart document opens");
    if (!made) return;
    XProject* project = made->GetXProject();
    Check(Outline(project) == "Ann(Bob(Dan),Eve)", "each unit's boxes stand below its unit's box (" + Outline(project) + ")");
    Check(SubChartNames(project) == std::vector<std::string>{"East", "Sales", "West"}, "each unit opens a sub-chart named after it");
    Check(project->FindConstant(u"Budget", nullptr, nullptr), "the first file's look and items are the chart's");

    const fs::path saved = folder / "consolidated.ztx";
    Check(made->OnSaveDocument(FromUtf8(saved.string())), "the chart is saved");
    made->SetPathName(FromUtf8(saved.string()));
    XPtr<XProject> reopened;
    CollaborationSettings stored;
    Check(XOpenProjectFile(&reopened, AfxGetChartApp(), FromUtf8(saved.string()), eflAny, ettNone) == 0 && reopened &&
              stored.Load(reopened.get()) && stored.orgTreeFile == FromUtf8(orgTree.string()) &&
              stored.Has(CollaborationSettings::kFirstAsTemplate) && stored.Has(CollaborationSettings::kSubChartBreaks),
          "opened again, the chart keeps its consolidation settings");

    CFrameWnd* madeFrame = frame.MDIGetActive();
    auto* madeView = madeFrame ? dynamic_cast<CZentaraView*>(madeFrame->GetActiveView()) : nullptr;
    Check(madeView && DocumentOf(*madeView) == made, "the new chart's window is the active one");
    if (!madeView) return;
    const bool sheetShown = WhenModal<CPropertySheet>(frame, kRefreshPropertiesCommand, "Refresh Properties", [](CPropertySheet& sheet) {
      Check(sheet.GetActiveIndex() == 2 && sheet.GetPage(2)->GetDlgItem(kOrgTreeFile),
            "the sheet opens on the consolidation page");
      Check(ClickControl(sheet, IDCANCEL), "xdotool clicks Cancel");
    });
    Check(sheetShown, "Data > Refresh Properties shows its sheet");

    fs::copy_file(folder / "East-changed.ztx", folder / "East.ztx", fs::copy_options::overwrite_existing);
    const QPoint corner = madeView->GetSafeHwnd()->mapToGlobal(QPoint(8, 8));
    Check(CGesture().MoveTo(corner).Click().Keys({"F5"}).Play(), "xdotool presses F5 in the new chart's window");
    Pump();
    Check(made->GetXProject() == project, "the document keeps its project");
    Check(Outline(project) == "Ann(Bob(Dan,Gus),Eve)", "F5 brings in the unit file's new box (" + Outline(project) + ")");
    Check(project->FindConstant(u"Budget", nullptr, nullptr), "the look is applied again");
  });
}
