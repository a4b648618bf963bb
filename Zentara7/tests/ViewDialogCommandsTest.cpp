// The chart view's document commands on the sample: Optimize Branch Styles as one step, Print
// inside one step named by a blank, the help topics' pages, and which of them the master page
// leaves enabled.
#include <QApplication>
#include <QTimer>
#include <fstream>
#include <string>
#include <vector>

#include "ChartWindowFixture.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "platform/ui/DesktopOpener.h"

namespace chartwin {
namespace {

class ViewDialogCommandsTest : public ChartWindowTest {};

TEST_F(ViewDialogCommandsTest, OptimizeBranchStylesIsOneStepAndNotOnTheMasterPage) {
  CZentaraView* view = Open();
  XProject* project = document->GetXProject();
  for (UINT id : {132u, 141u, 142u, 143u, 32919u}) EXPECT_TRUE(StateIn(view, id).enabled) << id;
  const int before = UndoCount(project);
  Run(view, 32919);
  Pump();
  EXPECT_EQ(UndoCount(project), before + 1);
  EXPECT_EQ(LastStep(project), u"Optimize Branch Style");
  view->SetMasterPageMode(true);
  EXPECT_FALSE(StateIn(view, 32919).enabled);
  for (UINT id : {132u, 141u, 142u, 143u}) EXPECT_TRUE(StateIn(view, id).enabled) << id;
  view->SetMasterPageMode(false);
}

TEST_F(ViewDialogCommandsTest, PrintRunsItsDialogInsideOneStepNamedByABlank) {
  CZentaraView* view = Open();
  CZTModel& model = document->GetModel();
  // A first step: printing never makes the first one.
  model.SetProjectSwitch(CProjectStyle::M_SHOW_GRID, true, u"Grid on", 0);
  const int before = UndoCount(document->GetXProject());
  bool shown = false;
  QTimer::singleShot(0, [&] {
    CWnd* dialog = CWnd::FromHandle(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    shown = true;
    // A change made while the dialog shows lands in the print's step.
    model.SetProjectSwitch(CProjectStyle::M_SHOW_GRID, false, u"Grid off", 0);
    dialog->SendMessage(WM_COMMAND, IDCANCEL);
  });
  Run(view, 57607);
  Pump();
  ASSERT_TRUE(shown);
  EXPECT_EQ(UndoCount(document->GetXProject()), before + 1);
  EXPECT_EQ(LastStep(document->GetXProject()), u" ");
}

TEST_F(ViewDialogCommandsTest, HelpCommandsOpenTheirTopics) {
  // The program's folder, with its help pages, is the one the registry names.
  const std::filesystem::path root = registry.Folder();
  std::filesystem::create_directories(root / "help");
  std::ofstream(root / "Zentara7") << "program";
  for (const char* page : {"2.html", "118.html", "235.html", "index.html"}) std::ofstream(root / "help" / page) << "<p>";
  std::ofstream(root / "machine.reg") << "Zentara7 Registry 1\n[\"Software\\\\Velmora\\\\Zentara 7\"]\n\"InstallDir\"=\""
                                      << root.string() << "\"\n; end\n";
  std::vector<std::string> opened;
  CDesktopOpenerScript opener([&](const CString& path) {
    opened.push_back(ToUtf8(path.str()));
    return TRUE;
  });
  CZentaraView* view = Open();
  for (UINT id : {141u, 142u, 143u}) Run(view, id);
  const auto page = [&](const char* name) { return (root / "help" / name).string(); };
  EXPECT_EQ(opened, (std::vector<std::string>{page("235.html"), page("118.html"), page("2.html")}));
}

}  // namespace
}  // namespace chartwin
