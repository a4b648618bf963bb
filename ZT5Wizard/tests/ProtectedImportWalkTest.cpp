// A protected workbook imported through the wizard's pages with the real workbook adapter: its
// password asked again while it is wrong, Cancel reported as a file that cannot be opened, and the
// password kept with the stored import never in clear.
#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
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
  }
  void TearDown() override {
    CImportManager::LoadAdaptersInfo(true);
    ImportFixture::TearDown();
  }
  // A run of the wizard's pages over the source into a new project.
  int Run(XPtr<XProject>& target, ERunMode mode) {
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
    manager.SetIPInfo(run);
    if (!manager.Create(target.get(), nullptr, false, true, true)) return -1;
    return DoXImportWizard(db.get(), target.get(), &manager, nullptr, 0, 0, false);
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

  db.reset();  // everything written out
  const std::string wide(reinterpret_cast<const char*>(kPassword.data()), kPassword.size() * 2);
  ASSERT_TRUE(fs::exists(folder / "staff.ztx"));
  for (const auto& file : fs::recursive_directory_iterator(registry.Folder())) {
    if (!file.is_regular_file()) continue;
    const std::string bytes = FileBytes(file.path());
    EXPECT_EQ(bytes.find("Geheim"), std::string::npos) << file.path();
    EXPECT_EQ(bytes.find(wide), std::string::npos) << file.path();
  }
}

INSTANTIATE_TEST_SUITE_P(TwoFormats, ProtectedImportWalkTest,
                         ::testing::Values("protected-staff.xlsx", "protected-staff.xls"));

}  // namespace
