// The refresh of a chart imported from a CSV file of 10^4 or 10^5 records, after 1% of the rows
// changed and 0.5% were added and 0.5% removed, and once with no change: the whole refresh (the
// re-import of the file and the refresh of the chart in place), timed with its peak memory in a
// child process of its own. The baseline is the command-line import of the changed file
// (`zentara7 -q -i`), the same measure of its process.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "NullHost.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTDatabase/SettingsDatabase.h"
#include "tools/refresh/RefreshRun.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own with the settings under it, removed at the end.
class CRefreshScratch {
public:
  CRefreshScratch() {
    std::string name = "/tmp/zt-refresh-bench-XXXXXX";
    if (::mkdtemp(name.data())) m_path = name;
    ::setenv("XDG_DATA_HOME", (m_path / "data").c_str(), 1);
    ::setenv("ZT_REGISTRY_ROOT", (m_path / "registry").c_str(), 1);
  }
  ~CRefreshScratch() {
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
  }
  const fs::path& Path() const { return m_path; }

private:
  fs::path m_path;
};

CRefreshScratch& Scratch() {
  static CRefreshScratch scratch;
  return scratch;
}

// Record i reports to record (i + 8) / 10; in the changed file every hundredth record has another
// name, and the last half percent are gone while as many new ones come after them.
void WriteStaff(const fs::path& file, int count, bool changed) {
  std::ofstream out(file);
  out << "id,name,managerid\n";
  const int moved = changed ? count / 200 : 0;
  for (int i = 1; i <= count - moved; ++i) {
    out << i << ",Person " << i << (changed && i % 100 == 0 ? " renamed" : "") << ',';
    if (i > 1) out << (i + 8) / 10;
    out << '\n';
  }
  for (int i = count + 1; i <= count + moved; ++i) out << i << ",New " << i << ',' << i / 20 << '\n';
}

struct TChild {
  double seconds = 0;
  long peakKiB = 0;
  int status = -1;
};

// Runs the work in a child process: its wall time, its peak resident size and its status.
template <class Work>
TChild InChild(Work work) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) ::_exit(work());
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  TChild done;
  done.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  done.peakKiB = usage.ru_maxrss;
  done.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return done;
}

int Import(const fs::path& csv, const fs::path& chart) {
  const std::string command = std::string("'") + ZT_PROGRAM + "' -q -i '" + csv.string() + "' '" + chart.string() +
                              "' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0 ? 0 : 1;
}

// The chart imported from the first file, and the file then changed (or not).
struct TStaffChart {
  fs::path csv, chart;
};

const TStaffChart& StaffChart(int count, bool changed) {
  static std::map<std::pair<int, bool>, TStaffChart> made;
  auto found = made.find({count, changed});
  if (found != made.end()) return found->second;
  const std::string name = "staff-" + std::to_string(count) + (changed ? "-changed" : "-same");
  TStaffChart staff{Scratch().Path() / (name + ".csv"), Scratch().Path() / (name + ".ztx")};
  WriteStaff(staff.csv, count, false);
  if (Import(staff.csv, staff.chart) != 0) std::fprintf(stderr, "the import of %s failed\n", name.c_str());
  WriteStaff(staff.csv, count, changed);
  return made.emplace(std::make_pair(count, changed), staff).first->second;
}

void Report(benchmark::State& state, const TChild& run) {
  state.SetIterationTime(run.seconds);
  state.counters["peak_MiB"] = double(run.peakKiB) / 1024.0;
  if (run.status != 0) state.SkipWithError(("the run failed with status " + std::to_string(run.status)).c_str());
}

void BM_Refresh(benchmark::State& state) {
  const TStaffChart& staff = StaffChart(int(state.range(0)), state.range(1) != 0);
  for (auto _ : state) {
    Report(state, InChild([&] {
             CNullHost host;
             XPtr<XProject> chart, refreshed;
             std::unique_ptr<XZTDbMgr> database(OpenSettingsDatabase());
             if (!database || XOpenProjectFile(&chart, &host, FromUtf8(staff.chart.string()), eflProject7,
                                               ETemplateType(-1)) != 0)
               return 2;
             return Refresh::RefreshProjectInPlace(database.get(), chart.get(), refreshed, nullptr, false) ? 0 : 1;
           }));
  }
}

void BM_CommandLineImportBaseline(benchmark::State& state) {
  const TStaffChart& staff = StaffChart(int(state.range(0)), true);
  const fs::path out = Scratch().Path() / "baseline.ztx";
  for (auto _ : state) {
    fs::remove(out);
    Report(state, InChild([&] { return Import(staff.csv, out); }));
  }
}

// Arguments: the number of records, and whether the file changed since the import.
BENCHMARK(BM_Refresh)->Args({10000, 1})->Args({10000, 0})->Args({100000, 1})->Args({100000, 0})
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CommandLineImportBaseline)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

// The chart's pictures need the application object, on the offscreen platform.
int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
