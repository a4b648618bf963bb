// A staff table made from a tree of the tidy-tree baseline (id, name, title, manager id and two
// more fields, the names and titles of the plain-Qt baseline's labels) imported as a comma
// separated file: through the command line (`zentara7 -q -i staff.csv chart.ztx`, a process of
// its own) and through the import manager in this process; beside each, the time of opening the
// resulting project file, which is the baseline. Each size prints its times, ratios and peak
// memory, and the growth exponents between sizes come last.
//
//   csv_import_bench TREE LABELS [TREE LABELS ...] [--runs R] [--out DIR] [--no-program] [--no-in-process]
//
// TREE: "id parent width height" lines (tidy_tree --write); LABELS: "id<TAB>line1<TAB>line2"
// lines (pdf_boxes --write-labels). The medians of R runs (1 unless given) are taken.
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
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TreeProject.h"
#include "VLZtxx/ProjectCreation.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZT5Wizard/ImportWizardEntry.h"
#include "ZTDatabase/XZTDbMgr.h"
#include "platform/ModuleLibrary.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace fs = std::filesystem;

namespace {

double Median(std::vector<double> values) {
  if (values.empty()) return NAN;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The table's rows from the tree and its labels; the row count, or 0 when a file is unreadable.
size_t WriteTable(const std::string& treePath, const std::string& labelsPath, const fs::path& csv) {
  std::map<std::string, std::pair<std::string, std::string>> labels;
  std::ifstream labelsIn(labelsPath);
  for (std::string line; std::getline(labelsIn, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t a = line.find('\t'), b = a == std::string::npos ? a : line.find('\t', a + 1);
    if (b == std::string::npos) continue;
    labels[line.substr(0, a)] = {line.substr(a + 1, b - a - 1), line.substr(b + 1)};
  }
  std::ifstream treeIn(treePath);
  std::ofstream out(csv);
  out << "id,name,title,managerid,department,phone\n";
  size_t rows = 0;
  for (std::string line; std::getline(treeIn, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string id, parent;
    if (!(fields >> id >> parent)) continue;
    const auto label = labels.find(id);
    if (label == labels.end()) return 0;
    const long number = std::atol(id.c_str());
    char more[64];
    std::snprintf(more, sizeof more, "Dept %ld,555-%04ld", number % 37, number % 10000);
    out << id << ',' << label->second.first << ',' << label->second.second << ',' << (parent == "-1" ? "" : parent)
        << ',' << more << '\n';
    ++rows;
  }
  return out ? rows : 0;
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

std::vector<BYTE> ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The time of opening the file's bytes in this process, and whether it opened.
Step OpenFile(CNullHost& host, const std::vector<BYTE>& bytes) {
  return Measure([&] { return OpenFromMemory(host, bytes) != nullptr; });
}

class CQuietDbMessages : public IDbMessages {
public:
  void ShowError(const CString&) override {}
  bool AskYesNo(const CString&) override { return true; }
};

// The settings database of the in-process runs, in the bench's folder.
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

// The file imported into a new project through the import manager, which saves it as its output.
struct InProcessRun {
  Step import;
  std::vector<BYTE> file;
};

InProcessRun ImportInProcess(XZTDbMgr& db, CNullHost& host, const fs::path& csv, const fs::path& output) {
  InProcessRun run;
  XPtr<XProject> project;
  fs::remove(output);
  run.import = Measure([&] {
    const CAdapterInfoEx* adapter = FindAdapterForFile(FromUtf8(csv.string()).GetString());
    if (!adapter) return false;
    XCreateProject(&project, &host, false, nullptr);
    XPtr<XChScenario> scenario;
    project->CreateNamedScenario(&scenario, u"", false);
    CImportManager manager(&db);
    CIPInfo info;
    info.m_strInputSource = FromUtf8(csv.string());
    info.m_strAdapterDLL = adapter->m_strPath;
    info.m_strOutputFile = FromUtf8(output.string());
    info.m_nRunMode = kRunSilent;
    manager.SetIPInfo(info);
    if (!manager.Create(project.get(), nullptr, false, true, true)) {
      std::cerr << "the import manager did not start\n";
      return false;
    }
    const int answer = DoXImportWizard(&db, project.get(), &manager, nullptr, 0, 0, true);
    if (answer != 1) std::cerr << "the import ended with " << answer << "\n";
    return answer == 1;
  });
  if (run.import.ok) run.file = ReadFile(output);
  run.import.ok = run.import.ok && !run.file.empty();
  return run;
}

struct SizeResult {
  size_t rows = 0;
  double programS = NAN, programPeakKiB = NAN, programOpenS = NAN;
  double managerS = NAN, managerPeakKiB = NAN, managerOpenS = NAN;
};

void PrintExponents(const std::vector<SizeResult>& results) {
  auto exponent = [](double t0, double t1, size_t n0, size_t n1) {
    return std::log(t1 / t0) / std::log(static_cast<double>(n1) / static_cast<double>(n0));
  };
  std::printf("growth exponents (1 is linear):\n");
  for (size_t i = 1; i < results.size(); ++i) {
    const SizeResult &a = results[i - 1], &b = results[i];
    std::printf("  %zu -> %zu rows: command line %.2f (its open %.2f), import manager %.2f (its open %.2f)\n", a.rows,
                b.rows, exponent(a.programS, b.programS, a.rows, b.rows),
                exponent(a.programOpenS, b.programOpenS, a.rows, b.rows),
                exponent(a.managerS, b.managerS, a.rows, b.rows),
                exponent(a.managerOpenS, b.managerOpenS, a.rows, b.rows));
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> positional;
  int runs = 1;
  fs::path out = fs::temp_directory_path() / ("csv_import_bench-" + std::to_string(::getpid()));
  bool program = true, inProcess = true, keep = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--runs" && hasValue) runs = std::max(1, std::atoi(argv[++i]));
    else if (a == "--out" && hasValue) out = argv[++i], keep = true;
    else if (a == "--no-program") program = false;
    else if (a == "--no-in-process") inProcess = false;
    else positional.push_back(a);
  }
  if (positional.empty() || positional.size() % 2 != 0) {
    std::cerr << "usage: csv_import_bench TREE LABELS [TREE LABELS ...] [--runs R] [--out DIR] [--no-program] "
                 "[--no-in-process]\n";
    return 2;
  }
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  fs::create_directories(out / "config");
  ::setenv("XDG_CONFIG_HOME", (out / "config").c_str(), 1);
  ::setenv("ZT_REGISTRY_ROOT", (out / "registry").c_str(), 1);
  const std::string zentara = GetModuleFolder() + "/zentara7";
  CNullHost host;
  std::unique_ptr<XZTDbMgr> db;
  if (inProcess) {
    CImportManager::LoadAdaptersInfo(false);
    db = OpenSettings(out);
    if (!db || !FindAdapterForFile(u"staff.csv")) {
      std::cerr << "no settings database or no adapter for .csv beside the bench\n";
      return 1;
    }
  }
  std::vector<SizeResult> results;
  for (size_t t = 0; t < positional.size(); t += 2) {
    SizeResult result;
    const fs::path csv = out / "staff.csv";
    result.rows = WriteTable(positional[t], positional[t + 1], csv);
    if (result.rows == 0) {
      std::cerr << "cannot make a table of " << positional[t] << " and " << positional[t + 1] << "\n";
      return 1;
    }
    std::vector<double> programS, programPeak, programOpen, managerS, managerPeak, managerOpen;
    for (int run = 0; run < runs; ++run) {
      if (program) {
        fs::remove(out / "chart.ztx");
        const ProcessRun ran = RunProgram(zentara, {"-q", "-i", csv.string(), (out / "chart.ztx").string()}, out);
        if (ran.status != 0) {
          std::cerr << "the command line import of " << result.rows << " rows ended with status " << ran.status << "\n";
          return 1;
        }
        programS.push_back(ran.seconds);
        programPeak.push_back(static_cast<double>(ran.peakKiB));
        const Step open = OpenFile(host, ReadFile(out / "chart.ztx"));
        if (!open.ok) return 1;
        programOpen.push_back(open.seconds);
      }
      if (inProcess) {
        const InProcessRun ran = ImportInProcess(*db, host, csv, out / "in-process.ztx");
        if (!ran.import.ok) {
          std::cerr << "the in-process import of " << result.rows << " rows failed\n";
          return 1;
        }
        managerS.push_back(ran.import.seconds);
        managerPeak.push_back(static_cast<double>(ran.import.peakKiB));
        const Step open = OpenFile(host, ran.file);
        if (!open.ok) return 1;
        managerOpen.push_back(open.seconds);
      }
    }
    result.programS = Median(programS);
    result.programPeakKiB = Median(programPeak);
    result.programOpenS = Median(programOpen);
    result.managerS = Median(managerS);
    result.managerPeakKiB = Median(managerPeak);
    result.managerOpenS = Median(managerOpen);
    const double rows = static_cast<double>(result.rows);
    std::printf("%zu rows:\n", result.rows);
    if (program)
      std::printf("  command line: %.3f s, process peak %.0f B/row; opening its file %.3f s; ratio %.2f (goal <= 2)\n",
                  result.programS, result.programPeakKiB * 1024 / rows, result.programOpenS,
                  result.programS / result.programOpenS);
    if (inProcess)
      std::printf("  import manager (saving included): %.3f s, peak %.0f B/row; opening its file %.3f s; ratio %.2f "
                  "(goal <= 2)\n",
                  result.managerS, result.managerPeakKiB * 1024 / rows, result.managerOpenS,
                  result.managerS / result.managerOpenS);
    std::fflush(stdout);
    results.push_back(result);
  }
  PrintExponents(results);
  db.reset();
  if (!keep) fs::remove_all(out);
  return 0;
}
