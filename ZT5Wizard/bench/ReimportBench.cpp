// A chart imported from a CSV file of N records read again through DoXReimport, against the plain
// command-line import of the same file (`zentara7 -q -i staff.csv staff.ztx`, a process of its
// own), which is the baseline: time and peak memory of each. Then the field matching alone over a
// chart and a source of 500 fields each.
//
//   reimport_bench [--records N] [--runs R]
//
// N is 100000 unless given; the medians of R runs (3 unless given) are printed.
#include <QApplication>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TreeProject.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZT5Wizard/Reimport.h"
#include "ZTDatabase/XZTDbMgr.h"
#include "import/refresh/CRefreshPropsMgr.h"
#include "platform/ModuleLibrary.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"
#include "vlx/XProject.h"

namespace fs = std::filesystem;

namespace {

double Median(std::vector<double> values) {
  if (values.empty()) return NAN;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void WriteStaff(const fs::path& csv, long records) {
  std::ofstream out(csv);
  out << "id,name,title,managerid,department,phone\n";
  for (long i = 1; i <= records; ++i)
    out << i << ",Person " << i << ",Title " << i % 97 << ',' << (i == 1 ? std::string() : std::to_string(i / 4 + 1)) << ",Dept "
        << i % 37 << ",555-" << i % 10000 << '\n';
}

struct ProcessRun {
  double seconds = 0;
  long peakKiB = 0;
  int status = -1;
};

ProcessRun RunProgram(const std::string& program, const std::vector<std::string>& arguments, const fs::path& folder) {
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("ZT_REGISTRY_ROOT", (folder / "registry").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, STDERR_FILENO);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  ProcessRun run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peakKiB = usage.ru_maxrss;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

class CQuietDbMessages : public IDbMessages {
public:
  void ShowError(const CString&) override {}
  bool AskYesNo(const CString&) override { return true; }
};

std::unique_ptr<XZTDbMgr> OpenSettings(const fs::path& folder) {
  static CQuietDbMessages messages;
  XZTDbMgr::SetMessages(&messages);
  std::unique_ptr<XZTDbMgr> db(CreateZTDbMgr());
  db->SetMDBProvider();
  db->SetDataSource(FromUtf8((folder / "settings.sqlite").string()));
  db->SetUser(u"bench");
  db->SetRemoveUnusedData(false);
  if (!db->Open()) return nullptr;
  return db;
}

LONG NamedField(XProject* project, const CString& name) {
  XPtr<XChFieldDef> field;
  project->CreateFieldDef(&field, -1);
  project->ExecuteCommand(XCommand(name.GetString(), static_cast<vlx::XObj*>(field.get())));
  return field->GetId();
}

// 500 chart fields against 500 source fields: a stored mapping for every third, the others by
// name, the last fifty by id only.
double MatchFieldsSeconds(CNullHost& host, int runs) {
  constexpr int kFields = 500;
  XPtr<XProject> chart, source;
  XCreateProject(&chart, &host, false, nullptr);
  XCreateProject(&source, &host, false, nullptr);
  std::vector<TFieldMapEntry> stored;
  for (int i = 0; i < kFields; ++i) {
    const CString name = FromUtf8("Field " + std::to_string(i));
    const LONG id = NamedField(chart.get(), name);
    NamedField(source.get(), i >= kFields - 50 ? FromUtf8("Other " + std::to_string(i)) : name);
    if (i % 3 == 0) stored.push_back({name, id, id, 1});
  }
  const std::vector<BYTE> block = WriteFieldMapping(stored);
  XVariant value;
  value.SetBytes(static_cast<DWORD>(block.size()), block.data());
  chart->SetParameterValue(1204, 8, value);
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    XPtr<IDMAP> map(new IDMAP);
    CRefreshPropsBase matcher(chart.get(), map.get());
    matcher.SetSourceProject(source.get());
    matcher.LoadFieldMapping();
    CImportErrors<IImportRefreshErrorsHandler> handler;
    const auto start = std::chrono::steady_clock::now();
    matcher.MatchFields(&handler);
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return Median(times);
}

}  // namespace

int main(int argc, char** argv) {
  long records = 100000;
  int runs = 3;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--records") records = std::atol(argv[i + 1]);
    else if (option == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
  }
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  const fs::path folder = fs::temp_directory_path() / ("reimport_bench." + std::to_string(::getpid()));
  fs::create_directories(folder / "config");
  ::setenv("ZT_REGISTRY_ROOT", (folder / "registry").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
  const fs::path csv = folder / "staff.csv", chartFile = folder / "staff.ztx";
  WriteStaff(csv, records);
  const std::string zentara = GetModuleFolder() + "/zentara7";

  std::vector<double> importS, importKiB;
  for (int run = 0; run < runs; ++run) {
    fs::remove(chartFile);
    const ProcessRun made = RunProgram(zentara, {"-q", "-i", csv.string(), chartFile.string()}, folder);
    if (made.status != 0) {
      std::fprintf(stderr, "the command-line import ended with %d\n", made.status);
      return 1;
    }
    importS.push_back(made.seconds);
    importKiB.push_back(static_cast<double>(made.peakKiB));
  }

  const std::unique_ptr<XZTDbMgr> db = OpenSettings(folder);
  if (!db) return 1;
  CNullHost host;
  std::vector<double> reimportS, reimportKiB;
  for (int run = 0; run < runs; ++run) {
    XPtr<XProject> chart;
    if (XOpenProjectFile(&chart, &host, FromUtf8(chartFile.string()), eflProject7, ETemplateType(-1)) != 0) return 1;
    EReimportRslt answer = kNotReimported;
    const Step step = Measure([&] {
      IRfImportResult* result = nullptr;
      answer = DoXReimport(db.get(), chart.get(), &result, false);
      if (result) result->Release();
      return answer == kReimported;
    });
    if (!step.ok) {
      std::fprintf(stderr, "the re-import ended with %d\n", static_cast<int>(answer));
      return 1;
    }
    reimportS.push_back(step.seconds);
    reimportKiB.push_back(static_cast<double>(step.peakKiB));
  }

  const double importTime = Median(importS), reimportTime = Median(reimportS);
  std::printf("%ld records, median of %d runs\n", records, runs);
  std::printf("  command-line import (baseline): %.3f s, peak %.0f KiB\n", importTime, Median(importKiB));
  std::printf("  DoXReimport:                    %.3f s (%.2fx), peak beyond the chart %.0f KiB\n", reimportTime,
              reimportTime / importTime, Median(reimportKiB));
  std::printf("MatchFields over 500 fields: %.6f s\n", MatchFieldsSeconds(host, std::max(runs, 5)));
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return 0;
}
