// The Welcome palette of the program on a virtual X display (tests/programs/WelcomeRun.cpp): its
// page lists the user's example chart, and its links make a new chart and open the example.
#include <gtest/gtest.h>

#include <filesystem>

#include "NullHost.h"
#include "ProgramRun.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "vlx/XCommand.h"
#include "vlx/XProperty.h"

namespace {

namespace fs = std::filesystem;

// A chart that calls itself an example in its fifth descriptive text.
void SaveExampleChart(const fs::path& path) {
  CNullHost host;
  XPtr<XProject> project;
  ASSERT_EQ(XCreateProject(&project, &host, true, nullptr), 0);
  XPtr<XProperty> property;
  XCreateProp(&property, XP_PROJECT);
  dynamic_cast<CProjectStyle&>(*property).projectValue4.SetString(u"example7");
  property->SetMembers(CProjectStyle::kTemplateValues);
  project->BeginUpdate(0, 0, false);
  project->ExecuteCommand(XCommand(property.get(), static_cast<vlx::XObj*>(project.get())));
  project->EndUpdate(0, false);
  ASSERT_TRUE(IsSuccessCode(XSaveProjectFile(project.get(), FromUtf8(path.string()).GetString(), eflByExtension, true)));
}

TEST(ProgramWelcomeTest, TheWelcomePageListsTheExampleAndItsLinksAct) {
  if (!fs::exists("/usr/bin/xvfb-run") || !fs::exists("/usr/bin/xdotool") || !fs::exists("/usr/bin/import"))
    GTEST_SKIP() << "no xvfb-run, xdotool or import";
  program::CProgramFolders folders;
  const fs::path charts = folders.Root() / "Documents" / "My Charts";
  fs::create_directories(charts);
  const fs::path example = charts / "Harbour Example.ztx";
  SaveExampleChart(example);
  const char* pictures = std::getenv("ZT_VIEW_PICTURES");
  const fs::path screen = (pictures && *pictures ? fs::path(pictures) : folders.Root()) / "welcome.png";
  fs::create_directories(screen.parent_path());
  auto env = folders.Environment(true);
  env["QT_QPA_PLATFORM"] = "xcb";
  env["ZT_WELCOME_EXAMPLE"] = example.string();
  env["ZT_WELCOME_SCREEN"] = screen.string();
  env["LSAN_OPTIONS"] = "suppressions=" + fs::absolute("scripts/ui-demo.lsan").string();
  const program::Outcome run = folders.RunWith(
      "/usr/bin/xvfb-run", program::VirtualDisplay({ZT_WELCOME_RUN}),
      env, 240);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_TRUE(fs::exists(screen));
}

}  // namespace
