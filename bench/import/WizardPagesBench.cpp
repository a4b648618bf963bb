// The import wizard over a generated tab-separated source of N staff records (the test adapter
// reads it): the time from the start of the run until each page shows, walking Next to the last
// page and Finish as a user would, and until the chart is there.
// usage: wizard_pages_bench [N] (default 10000); the test adapter lies beside the program.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "ZT5Wizard/ImportWizardEntry.h"
#include "ZTDatabase/XZTDbMgr.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/UiMode.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

namespace {

namespace fs = std::filesystem;

class CSilentDbMessages : public IDbMessages {
public:
  void ShowError(const CString&) override {}
  bool AskYesNo(const CString&) override { return true; }
};

void WriteSource(const fs::path& path, long records) {
  std::ofstream out(path);
  out << "id\tname\tmanagerid\tsalary\thired\n";
  for (long i = 1; i <= records; ++i)
    out << i << "\tPerson " << i << "\t" << (i == 1 ? std::string() : std::to_string(i / 4 + 1)) << "\t$" << 30000 + i % 9000
        << ".50\t3/" << i % 28 + 1 << "/2004\n";
}

bool IsProgressShown() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && window->windowTitle() == "Progress") return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const long records = argc > 1 ? std::atol(argv[1]) : 10000;
  const fs::path folder = fs::temp_directory_path() / ("wizard_pages_bench." + std::to_string(::getpid()));
  fs::create_directories(folder);
  setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  setenv("ZT_REGISTRY_ROOT", (folder / "registry").c_str(), 1);
  setenv("ZT_TEST_ADAPTER", "1", 1);
  AfxSetUiMode(EUiMode::Interactive);
  CSilentDbMessages messages;
  XZTDbMgr::SetMessages(&messages);
  std::unique_ptr<XZTDbMgr> db(CreateZTDbMgr());
  db->SetMDBProvider();
  db->SetDataSource(FromUtf8((folder / "settings.sqlite").string()));
  db->SetUser(u"bench");
  if (!db->Open()) return 1;
  const fs::path source = folder / "staff.tab";
  WriteSource(source, records);
  CMessageBoxScript answers([](const MessageBoxRequest& box) { return MessageBoxDefaultAnswer(box.type); });

  QElapsedTimer clock;
  std::vector<double> shown;
  QTimer walker;
  QObject::connect(&walker, &QTimer::timeout, [&] {
    if (IsProgressShown()) return;
    auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(QApplication::activeModalWidget()));
    if (!sheet || !sheet->GetSafeHwnd()->isVisible() || sheet->GetActiveIndex() < int(shown.size())) return;
    shown.push_back(double(clock.nsecsElapsed()) / 1e6);
    const bool last = sheet->GetActiveIndex() + 1 == sheet->GetPageCount();
    if (last) walker.stop();
    qobject_cast<QAbstractButton*>(sheet->GetDlgItem(int(last ? ID_WIZFINISH : ID_WIZNEXT))->GetSafeHwnd())->click();
  });
  walker.start(1);
  clock.start();
  XPtr<XProject> chart;
  chart.Attach(TryToImport(nullptr, FromUtf8(source.string()), db.get(), nullptr, nullptr));
  const double finished = double(clock.nsecsElapsed()) / 1e6;

  std::printf("records %ld\n", records);
  for (size_t page = 0; page < shown.size(); ++page) std::printf("page %zu shown after %10.1f ms\n", page + 1, shown[page]);
  std::printf("chart %s after  %10.1f ms\n", chart ? "made" : "not made", finished);
  db.reset();
  XZTDbMgr::SetMessages(nullptr);
  fs::remove_all(folder);
  return chart ? 0 : 1;
}
