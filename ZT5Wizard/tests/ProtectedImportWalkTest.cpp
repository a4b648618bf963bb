// A protected workbook imported through the wizard's pages with the real workbook adapter: its
// password asked again while it is wrong, Cancel reported as a file that cannot be opened, and the
// password kept with the stored import never in clear; the stored import runs again, in this
// process and as the program's quiet job, without asking.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "VLZtxx/XChartTree.h"
#include "WizardPageFixture.h"
#include "WizardWalker.h"
#include "ZT5Wizard/ImportWizardEntry.h"
#include "platform/ui/Dialog.h"
#include "wizard/CDMChartOutput.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPasswordEdit = 3922;
const std::u16string kPassword = u"Geheim-42";

// Answers each password dialog with the next text, or cancels once the texts are used up.
class CPasswordAnswers {
public:
  explicit CPasswordAnswers(std::vector<std::u16string> answers) : m_answers(std::move(answers)) {
    QObject::connect(&m_watch, &QTimer::timeout, [this] { Answer(); });
    m_watch.start(5);
  }
  int asked = 0;

private:
  void Answer() {
    QWidget* modal = QApplication::activeModalWidget();
    CWnd* dialog = CWnd::FromHandle(modal);
    if (!modal || !dialog || m_last == modal || dialog->GetWindowText() != CString(u"Password")) return;
    CWnd* edit = dialog->GetDlgItem(kPasswordEdit);
    if (!edit) return;
    m_last = modal;
    if (size_t(asked) >= m_answers.size()) {
      ++asked;
      qobject_cast<QAbstractButton*>(dialog->GetDlgItem(IDCANCEL)->GetSafeHwnd())->click();
      return;
    }
    edit->SetWindowText(CString(m_answers[size_t(asked++)]));
    qobject_cast<QAbstractButton*>(dialog->GetDlgItem(IDOK)->GetSafeHwnd())->click();
  }

  std::vector<std::u16string> m_answers;
  QTimer m_watch;
  QPointer<QWidget> m_last;
};

std::string FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The program run with the arguments and environment; its exit status, and its stderr in `errors`.
int RunProgram(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& env,
               const fs::path& errorsFile, std::string& errors) {
  std::vector<std::string> texts;
  for (const auto& [name, value] : env) texts.push_back(name + "=" + value);
  std::vector<char*> envp, argv{const_cast<char*>(ZT_PROGRAM)};
  for (std::string& text : texts) envp.push_back(text.data());
  envp.push_back(nullptr);
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t child = -1;
  const int failed = posix_spawn(&child, ZT_PROGRAM, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return -1;
  // A run that outlives its time is killed and fails.
  int status = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(240);
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      ADD_FAILURE() << "the program ran past its time";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  errors = FileBytes(errorsFile);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int BoxesBelow(XChPosition* box) {
  int count = 0;
  XPtr<XIterator> children;
  box->EnumChildren(&children);
  for (XPtr<vlx::XObj> item; children && children->GetNext(&item);)
    if (auto* child = dynamic_cast<XChPosition*>(item.get())) count += 1 + BoxesBelow(child);
  return count;
}

int ChartBoxes(XProject* project) {
  XPtr<XIterator> scenarios, charts;
  project->EnumScenarios(&scenarios);
  XPtr<vlx::XObj> first, chart;
  if (!scenarios || !scenarios->GetNext(&first)) return -1;
  dynamic_cast<XChScenario*>(first.get())->EnumCharts(&charts);
  if (!charts || !charts->GetNext(&chart)) return -1;
  return BoxesBelow(dynamic_cast<vlx::XChartTree*>(chart.get())->GetRootPosition());
}

struct ProtectedImportWalkTest : ImportFixture, ::testing::WithParamInterface<const char*> {
  void SetUp() override {
    ImportFixture::SetUp();
    unsetenv("ZT_TEST_ADAPTER");
    CImportManager::LoadAdaptersInfo(true);
    source = folder / (std::string("staff") + fs::path(GetParam()).extension().string());
    fs::copy_file(fs::path(ZT_TESTDATA) / "xlbridge" / GetParam(), source);
    // The program's own settings database, of the user it logs in as.
    db.reset();
    fs::create_directories(DataFolder() / "Zentara7");
    Reopen();
  }
  fs::path DataFolder() const { return registry.Folder() / "data"; }
  void Reopen() {
    db.reset(CreateZTDbMgr());
    db->SetMDBProvider();
    db->SetDataSource(FromUtf8((DataFolder() / "Zentara7" / "Zentara.sqlite").string()));
    db->SetRemoveUnusedData(false);
    ASSERT_TRUE(db->Open());
  }
  void TearDown() override {
    CImportManager::LoadAdaptersInfo(true);
    ImportFixture::TearDown();
  }
  // A run over the source into a new project: the wizard's pages, or a stored import replayed as
  // the program's import engine replays it.
  int Run(XPtr<XProject>& target, ERunMode mode, const ShortcutsRecord* stored = nullptr, bool quiet = false) {
    XPtr<XChScenario> scenarioOfTarget;
    XCreateProject(&target, &host, false, nullptr);
    target->CreateNamedScenario(&scenarioOfTarget, u"", false);
    CImportManager manager(db.get());
    CIPInfo run;
    run.m_strInputSource = FromUtf8(source.string());
    const CAdapterInfoEx* adapter = FindAdapterForFile(run.m_strInputSource.GetString());
    EXPECT_TRUE(adapter) << "the workbook adapter";
    if (!adapter) return -1;
    run.m_strAdapterDLL = adapter->m_strPath;
    run.m_nRunMode = mode;
    if (stored) {
      run.m_strOutputFile = run.m_strInputSource;
      run.m_nValue = stored->m_ID;
      run.m_nTemplateId = stored->m_TemplateID;
    }
    manager.SetIPInfo(run);
    manager.SetNeedProgress(!quiet);
    if (!manager.Create(target.get(), nullptr, false, true, true)) return -1;
    return DoXImportWizard(db.get(), target.get(), &manager, nullptr, 0, 0, stored != nullptr);
  }
  fs::path source;
};

TEST_P(ProtectedImportWalkTest, TheWizardAsksUntilThePasswordIsRightAndNeverKeepsItInClear) {
  const std::string cantOpen = "Can't open file\n" + source.string();
  {
    SCOPED_TRACE("Cancel on the password dialog");
    CInteractiveRun interactive;
    CPasswordAnswers answers({});
    // The source's page stays with nothing to show, and the user leaves the wizard.
    CWizardWalker walker;
    walker.cancelOn = 0;
    XPtr<XProject> cancelled;
    EXPECT_EQ(Run(cancelled, ERunMode(2)), 2);
    EXPECT_EQ(answers.asked, 1);
    EXPECT_NE(std::find(boxes.begin(), boxes.end(), cantOpen), boxes.end()) << ::testing::PrintToString(boxes);
    EXPECT_FALSE(fs::exists(folder / "staff.ztx"));
  }
  boxes.clear();
  {
    SCOPED_TRACE("a wrong password, then the right one");
    CInteractiveRun interactive;
    CPasswordAnswers answers({u"geheim-42", kPassword});
    CWizardWalker walker;
    walker.beforeFinish = [](CPropertySheet& sheet) {
      CWnd& page = *sheet.GetActivePage();
      Click(page, CDMChartOutput::IDC_SAVE_AS_SHORTCUT);
      Type(page, CDMChartOutput::IDC_SHORTCUT_NAME, "locked staff");
    };
    XPtr<XProject> imported;
    ASSERT_EQ(Run(imported, ERunMode(2)), ID_WIZFINISH);
    EXPECT_EQ(answers.asked, 2);
    EXPECT_EQ(walker.titles.back(), "Chart Output");
    EXPECT_EQ(ChartBoxes(imported.get()), 40);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
  }
  ShortcutsList shortcuts;
  db->GetShortcutList(shortcuts, EIPTarget(0));
  ASSERT_EQ(shortcuts.GetCount(), 1u);
  const ShortcutsRecord stored = shortcuts.GetAt(0);
  ASSERT_GT(stored.m_TemplateID, 0);

  const fs::path chart = folder / "staff.ztx";
  const std::string wide(reinterpret_cast<const char*>(kPassword.data()), kPassword.size() * 2);
  auto nothingInClear = [&](const char* when) {
    SCOPED_TRACE(when);
    db.reset();  // everything written out
    for (const auto& file : fs::recursive_directory_iterator(registry.Folder())) {
      if (!file.is_regular_file()) continue;
      const std::string bytes = FileBytes(file.path());
      EXPECT_EQ(bytes.find("Geheim"), std::string::npos) << file.path();
      EXPECT_EQ(bytes.find(wide), std::string::npos) << file.path();
    }
    Reopen();
  };
  ASSERT_TRUE(fs::exists(chart));
  nothingInClear("after the wizard");

  // The stored import again, with someone there to ask and in a quiet run: the stored password opens it.
  for (const bool quiet : {false, true}) {
    SCOPED_TRACE(quiet ? "replayed quietly" : "replayed");
    fs::remove(chart);
    std::optional<CInteractiveRun> interactive;
    if (!quiet) interactive.emplace();
    CPasswordAnswers answers({});
    XPtr<XProject> again;
    const int answer = Run(again, ERunMode(1), &stored, quiet);
    EXPECT_NE(answer, 2);
    EXPECT_NE(answer, -1);
    EXPECT_EQ(answers.asked, 0);
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    EXPECT_EQ(ChartBoxes(again.get()), 40);
    EXPECT_TRUE(fs::exists(chart));
    boxes.clear();
  }
  nothingInClear("after the replays");

  // The same stored import as the program's job, with nobody to ask.
  db.reset();
  fs::remove(chart);
  std::map<std::string, std::string> env;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text(*entry);
    if (const size_t equals = text.find('='); equals != std::string::npos) env[text.substr(0, equals)] = text.substr(equals + 1);
  }
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "ZT_BATCH"}) env.erase(name);
  env["ZT_REGISTRY_ROOT"] = registry.Folder().string();
  env["XDG_CONFIG_HOME"] = folder.string();
  env["XDG_DATA_HOME"] = DataFolder().string();
  env["HOME"] = registry.Folder().string();
  std::string errors;
  const int status = RunProgram({"-s", std::to_string(stored.m_ID), "-q"}, env, registry.Folder() / "job-errors.txt", errors);
  EXPECT_EQ(status, 0) << errors;
  EXPECT_EQ(errors.find("Can't open file"), std::string::npos) << errors;
  EXPECT_TRUE(fs::exists(chart));
  Reopen();
  nothingInClear("after the program's job");
}

INSTANTIATE_TEST_SUITE_P(TwoFormats, ProtectedImportWalkTest,
                         ::testing::Values("protected-staff.xlsx", "protected-staff.xls"));

}  // namespace
