// The delimited-text adapter over generated staff records: the file read, its delimiter and
// qualifiers recognised and every record written into a new project.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "NullHost.h"
#include "TxtSource/CTxtSource.h"
#include "VLZtxx/ProjectCreation.h"
#include "ZT5Wizard/CImportManager.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"

namespace {

std::string StaffCsv(long records) {
  const std::string path = "/tmp/zt-text-bench-" + std::to_string(getpid()) + "-" + std::to_string(records) + ".csv";
  std::ofstream out(path, std::ios::binary);
  out << "id,name,managerid,hire date,salary,isassistant\n";
  for (long i = 0; i < records; ++i)
    out << 1000 + i << ",\"Person " << i << ", Jr.\"," << (i == 0 ? std::string() : std::to_string(1000 + (i - 1) / 6))
        << "," << i % 12 + 1 << "/" << i % 28 + 1 << "/2015," << 30000 + (i * 37) % 90000 << ".50," << (i % 17 == 0)
        << "\n";
  return path;
}

void TextImport(benchmark::State& state) {
  const std::string path = StaffCsv(state.range(0));
  CNullHost host;
  for (auto _ : state) {
    XPtr<XProject> project;
    XCreateProject(&project, &host, false, nullptr);
    XPtr<XChScenario> scenario;
    project->CreateNamedScenario(&scenario, u"", false);
    CImportManager manager(nullptr);
    manager.SetQuietMode(true);
    manager.Create(project.get(), nullptr, false, false, false);
    CTxtSource source(&manager);
    if (!source.Open(FromUtf8(path)) || source.Import(false) != 1) state.SkipWithError("the import failed");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  std::remove(path.c_str());
}

BENCHMARK(TextImport)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
