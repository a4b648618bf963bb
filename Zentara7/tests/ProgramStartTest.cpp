// The program's start-up as a user or a server meets it: the zentara7 process with folders of its
// own, its exit status and what it tells on stderr; and the start-up's own rules in-process.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "InstallFolder.h"
#include "NullHost.h"
#include "ProgramRun.h"
#include "TempRegistry.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZT5Wizard/CPublishManager.h"
#include "app/ZentaraApp.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"
#include "vlx/XVariant.h"

namespace {

namespace fs = std::filesystem;
using program::CProgramFolders;

TEST(ProgramStartTest, HandOverTimeoutFollowsTheApplicationData) {
  struct Case {
    const char* text;
    DWORD timeout;
  } const cases[] = {{"0", 0}, {"abc", 500}, {"-5", 500}, {"1200", 1200}, {" 75ms", 75}, {"00", 500}, {"", 500}};
  for (const Case& test : cases) {
    CTempRegistry registry;
    const fs::path install = registry.Folder() / "install";
    fs::create_directories(install);
    SetInstallDataFolder(install);
    std::ofstream(install / "AppData.ini", std::ios::binary)
        << "[Application Data]\r\nNewInstanceTimeout=" << test.text << "\r\n";
    CZentaraApp app;
    app.m_nHandOverTimeout = CZentaraBaseApp::kDefaultHandOverTimeout;
    app.ReadNewInstanceTimeout();
    EXPECT_EQ(app.m_nHandOverTimeout, test.timeout) << '"' << test.text << '"';
  }
}

// "Launch Publish Wizard..." is there and looks for the publishers: it tells only when none
// was found.
TEST(ProgramStartTest, LaunchPublishWizardLooksForThePublishers) {
  constexpr UINT kLaunchPublishWizard = 131;
  CProgramFolders folders;
  CTempRegistry registry;
  setenv("XDG_DATA_HOME", folders.Data().c_str(), 1);
  {
    CZentaraApp app;
    CCmdTarget& commands = app;
    struct : CCmdUI {
      BOOL enabled = TRUE;
      void Enable(BOOL on) override { enabled = on; }
    } state;
    state.m_nID = kLaunchPublishWizard;
    commands.OnCmdMsg(kLaunchPublishWizard, int(CN_UPDATE_COMMAND_UI), &state, nullptr);
    EXPECT_TRUE(state.enabled);
    std::vector<std::string> told;
    CMessageBoxScript script([&told](const MessageBoxRequest& request) {
      told.push_back(ToUtf8(request.text.str()));
      return IDOK;
    });
    EXPECT_TRUE(commands.OnCmdMsg(kLaunchPublishWizard, int(CN_COMMAND), nullptr, nullptr));
    ASSERT_NE(app.GetDbMgr(), nullptr);
    if (CPublishManager::m_publisherInfoList.GetCount() == 0)
      EXPECT_EQ(told, std::vector<std::string>{"Zentara publishers failed to initialize properly or none found"});
    else
      EXPECT_TRUE(told.empty());
  }
  unsetenv("XDG_DATA_HOME");
}

TEST(ProgramStartTest, PredefinedFieldListIsRefreshedOnlyFromANewerCopy) {
  CProgramFolders folders;
  const fs::path source = folders.Root() / "install" / "predefinedfields.xml";
  const fs::path target = folders.Root() / "user" / "Zentara7" / "predefinedfields.xml";
  fs::create_directories(source.parent_path());
  const auto install = [&] {
    CZentaraApp::InstallPredefinedFields(FromUtf8(source.string()), FromUtf8(target.string()));
  };
  const auto read = [](const fs::path& path) {
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  };
  install();
  EXPECT_FALSE(fs::exists(target)) << "nothing to copy";
  std::ofstream(source) << "<Fields>old</Fields>";
  install();
  EXPECT_EQ(read(target), "<Fields>old</Fields>") << "the user had no copy";

  // The user's copy is newer than the installation's: it stays.
  std::ofstream(target) << "<Fields>mine</Fields>";
  fs::last_write_time(source, fs::last_write_time(target) - std::chrono::hours(1));
  install();
  EXPECT_EQ(read(target), "<Fields>mine</Fields>");

  // A newer installation replaces it.
  std::ofstream(source) << "<Fields>new</Fields>";
  fs::last_write_time(source, fs::last_write_time(target) + std::chrono::hours(1));
  install();
  EXPECT_EQ(read(target), "<Fields>new</Fields>");
}

TEST(ProgramStartTest, RegisteringWritesTheDesktopFilesWithoutAWindow) {
  CProgramFolders folders;
  const fs::path entry = folders.Data() / "applications" / "zentara7.desktop";
  const fs::path package = folders.Data() / "mime" / "packages" / "zentara7.xml";
  const program::Outcome registered = folders.Run({"-Regserver"});
  EXPECT_EQ(registered.status, 0) << registered.errors;
  EXPECT_TRUE(fs::exists(entry));
  EXPECT_TRUE(fs::exists(package));
  const program::Outcome unregistered = folders.Run({"-Unregserver"});
  EXPECT_EQ(unregistered.status, 0) << unregistered.errors;
  EXPECT_FALSE(fs::exists(entry));
  EXPECT_FALSE(fs::exists(package));
}

// A start that names no file shows a chart window only when the options say not to open the last project.
TEST(ProgramStartTest, AStartWithoutAFileMakesANewChartOnlyWhenAsked) {
  for (const DWORD prevent : {1u, 0u}) {
    CProgramFolders folders;
    ::setenv("ZT_REGISTRY_ROOT", folders.Registry().c_str(), 1);
    HKEY options = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Velmora\\Zentara 7\\Options", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &options, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(options, u"PreventOpenDocument", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&prevent), sizeof prevent);
    RegCloseKey(options);
    ::unsetenv("ZT_REGISTRY_ROOT");
    const program::Outcome start = folders.RunWith(ZT_STARTUP_PROBE, {}, folders.Environment(true), 120);
    EXPECT_EQ(start.status, prevent ? 0 : 1) << "PreventOpenDocument " << prevent << ": " << start.errors;
  }
}

TEST(ProgramStartTest, StartsThatThisSystemCannotServeEndWithAReason) {
  CProgramFolders folders;
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", folders.Root() / "x.ztx");
  std::ofstream(folders.Root() / "staff.csv") << std::string("Name,Title\n\0", 12);  // no text: refused
  struct Case {
    std::vector<std::string> arguments;
    const char* told;
  } const cases[] = {
      {{"-Embedding"}, "not supported on this system"},
      {{"-Automation"}, "not supported on this system"},
      {{"-nosuchswitch"}, "Wrong command line"},
      {{"-pt", "missing.ztx", "ZT", "ZT", "FILE:out.pdf"}, "missing.ztx was not found."},
      {{"-p", "missing.ztx"}, "missing.ztx was not found."},
      // Jobs that need a data source, a publisher or an adapter this start does not have; the
      // settings database is made in the start's own data folder.
      {{"-r", "x.ztx", "-CloseOnError", "-TaskId", "3"}, "holds no data source"},
      {{"-po", "x.ztx", "-q", "-TaskId", "10"}, "No publisher is installed for this kind of output"},
      {{"staff.csv", "-q", "-NoLaunch"}, "The import of staff.csv failed"},
  };
  for (const Case& test : cases) {
    const program::Outcome outcome = folders.Run(test.arguments);
    EXPECT_EQ(outcome.status, 1) << test.arguments[0] << ": " << outcome.errors;
    EXPECT_NE(outcome.errors.find(test.told), std::string::npos) << test.arguments[0] << ": " << outcome.errors;
  }
  EXPECT_FALSE(fs::exists(folders.Root() / "out.pdf"));
}

// A protected project prints from the command line with its password; without the right one the
// run ends with the reason, on a display too (no dialog waits there).
TEST(ProgramStartTest, AProtectedProjectPrintsOnlyWithItsPassword) {
  CProgramFolders folders;
  CNullHost host;
  XPtr<XProject> project;
  const std::u16string sample = fs::absolute(ZT_TESTDATA "/sample/sample.ztx").u16string();
  ASSERT_EQ(XOpenProjectFile(&project, &host, sample.c_str(), eflAny, ettNone), 0);
  XVariant password;
  password.SetString(u"Geheim");
  project->SetParameterValue(XProject::kPasswordParameter, 0, password);
  ASSERT_EQ(XSaveProjectFile(project.get(), (folders.Root() / "locked.glx").u16string().c_str(), eflViewer7, true), 0);
  const struct {
    std::vector<std::string> password;
    bool display;
    int status;
    const char* told;
  } cases[] = {{{"-pass", "Geheim"}, false, 0, ""},
               {{}, false, 1, "protected"},
               {{"-pass", "wrong"}, false, 1, "Invalid password"},
               {{}, true, 1, "protected"}};
  for (const auto& c : cases) {
    const fs::path pdf = folders.Root() / "locked.pdf";
    fs::remove(pdf);
    std::vector<std::string> arguments{"-pt", "locked.glx", "ZT", "ZT", "FILE:" + pdf.string()};
    arguments.insert(arguments.end(), c.password.begin(), c.password.end());
    const program::Outcome outcome = folders.Run(arguments, c.display, 60);
    const std::string what = c.password.empty() ? "no password" : c.password[1];
    EXPECT_EQ(outcome.status, c.status) << what << ": " << outcome.errors;
    EXPECT_EQ(fs::exists(pdf), c.status == 0) << what;
    EXPECT_NE(outcome.errors.find(c.told), std::string::npos) << what << ": " << outcome.errors;
  }
}

// The usage is asked for without a display and on one, and nothing else happens; a run without a
// window that meets an unknown switch shows it on stderr and fails.
TEST(ProgramStartTest, TheUsageNamesEverySwitchAndEndsTheRun) {
  CProgramFolders folders;
  const char* const switches[] = {"-q", "-i ", "-y", "-NoLaunch", "-pass", "-p ", "-pt ", "-ppdf", "-phtml",
                                  "-pw", "-ppp", "-po", "-ppr", "-r ", "-s ", "-CloseOnError", "-TaskId", "--help"};
  const struct {
    std::vector<std::string> arguments;
    bool display;
  } asks[] = {{{"--help"}, false}, {{"-h"}, false}, {{"--help"}, true}, {{"x.ztx", "-h"}, true}};
  for (const auto& ask : asks) {
    const program::Outcome outcome = folders.Run(ask.arguments, ask.display, 60);
    const std::string what = ask.arguments.back() + (ask.display ? " on a display" : "");
    EXPECT_EQ(outcome.status, 0) << what << ": " << outcome.errors;
    EXPECT_TRUE(outcome.output.starts_with("Usage: zentara7")) << what << ": " << outcome.output;
    for (const char* name : switches) EXPECT_NE(outcome.output.find(name), std::string::npos) << what << ": " << name;
    EXPECT_TRUE(outcome.errors.empty()) << what << ": " << outcome.errors;
  }
  EXPECT_FALSE(fs::exists(folders.Data() / "Zentara7")) << "a usage run makes no settings";

  // "-h" as the password is a password.
  const program::Outcome password = folders.Run({"-pt", "missing.ztx", "ZT", "ZT", "FILE:out.pdf", "-pass", "-h"});
  EXPECT_EQ(password.status, 1);
  EXPECT_EQ(password.output.find("Usage:"), std::string::npos);

  const program::Outcome unknown = folders.Run({"-nosuchswitch"});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_NE(unknown.errors.find("Wrong command line"), std::string::npos) << unknown.errors;
  EXPECT_NE(unknown.errors.find("Usage: zentara7"), std::string::npos) << unknown.errors;
  EXPECT_TRUE(unknown.output.empty()) << unknown.output;
}

// Every run without a window that fails says why on stderr, names the file it could not use and
// ends with status 1; nothing asks a question there.
TEST(ProgramStartTest, EveryFailureWithoutAWindowSaysWhy) {
  CProgramFolders folders;
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", folders.Root() / "x.ztx");
  std::ofstream(folders.Root() / "empty.ztx").flush();
  std::ofstream(folders.Root() / "text.ztx") << "no chart\n";
  fs::copy_file(ZT_TESTDATA "/import/staff.csv", folders.Root() / "staff.csv");
  auto env = folders.Environment(false);
  // No scheduler, so no printer at all.
  env["CUPS_SERVER"] = (folders.Root() / "no-cups.sock").string();
  struct Case {
    std::vector<std::string> arguments;
    const char* told;
  } const cases[] = {
      {{"-pt", "empty.ztx", "ZT", "ZT", "FILE:out.pdf"}, "empty.ztx: This file is not Zentara file"},
      {{"-p", "text.ztx"}, "text.ztx: This file is not Zentara file"},
      {{"empty.ztx"}, "empty.ztx: This file is not Zentara file"},
      {{"missing.ztx"}, "missing.ztx was not found."},
      {{"-ppdf", "empty.ztx", "out.pdf", "-q"}, "empty.ztx: This file is not Zentara file"},
      {{"-p", "x.ztx"}, "x.ztx was not printed: no default printer is set up."},
      {{"-pt", "x.ztx", "NoSuchQueue", "drv", "port"}, "There is no printer named NoSuchQueue."},
      {{"-ppdf", "x.ztx", "out.pdf"}, "add -q to publish without it"},
      {{"staff.csv"}, "add -q to import without it"},
  };
  for (const Case& test : cases) {
    const program::Outcome outcome = folders.RunWith(ZT_PROGRAM, test.arguments, env, 120);
    const std::string what = test.arguments[0] + " " + (test.arguments.size() > 1 ? test.arguments[1] : "");
    EXPECT_EQ(outcome.status, 1) << what << ": " << outcome.errors;
    EXPECT_NE(outcome.errors.find(test.told), std::string::npos) << what << ": " << outcome.errors;
    EXPECT_EQ(outcome.errors.find("?"), std::string::npos) << what << " asked: " << outcome.errors;
  }
  EXPECT_FALSE(fs::exists(folders.Root() / "out.pdf"));
  EXPECT_FALSE(fs::exists(folders.Root() / "staff.ztx"));
}

// A script's line with a typo still asked for a run without a window: on a display too it ends,
// with the reason, instead of opening the main window and waiting for a user.
TEST(ProgramStartTest, AJobsLineThatDoesNotParseEndsTheRunOnADisplayToo) {
  CProgramFolders folders;
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", folders.Root() / "x.ztx");
  const std::vector<std::string> lines[] = {
      {"-pt", "x.ztx", "ZT", "ZT", "FILE:out.pdf", "extra"},  // a surplus argument
      {"-p", "x.ztx", "-pt", "x.ztx"},                         // two commands
      {"-p", "x.ztx", "-nosuchswitch"},                        // an unknown switch after the job
      {"-nosuchswitch", "-p", "x.ztx"},                        // and before it
      {"-q", "-nosuchswitch", "x.ztx"},
  };
  for (const auto& arguments : lines) {
    const program::Outcome outcome = folders.Run(arguments, true, 60);
    EXPECT_EQ(outcome.status, 1) << arguments[0] << " " << arguments[1] << ": " << outcome.errors;
    EXPECT_NE(outcome.errors.find("Wrong command line"), std::string::npos) << arguments[1] << ": " << outcome.errors;
  }
  EXPECT_FALSE(fs::exists(folders.Root() / "out.pdf"));
}

}  // namespace
