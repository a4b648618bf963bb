// The Office publisher plug-ins (PowerPoint and Word) on a book of N sub-charts (a cover, contents
// listing every sub-chart, an index of three entries per sub-chart, each chart a generated
// metafile of boxes with a link to the next sub-chart): the time to build and save the .pptx and
// the .docx, their sizes and peak memory, and the time LibreOffice takes to convert each to PDF.
//
//   office_bench [N ...]            books of N sub-charts (default 100)
#include <sys/resource.h>

#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "office/PackageFixtures.h"
#include "office/OfficeJobFake.h"
#include "ZTChart/elements/chart/CDataInterfaceHolder.h"
#include "platform/ModuleLibrary.h"
#include "vlx/IZTPublishInterface.h"

namespace {

namespace fs = std::filesystem;

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

long PeakKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

struct SPlugin {
  const char* library;
  const char* extension;
  CreateInterfaceFn create = nullptr;
};

void Book(const SPlugin& plugin, int count, const fs::path& folder) {
  COfficeJobFake job;
  job.outputPath = (folder / ("book-" + std::to_string(count) + plugin.extension)).string();
  job.coverTitle = u"Benchmark organisation";
  job.contents.push_back({4, job.coverTitle, 1, {}});
  for (int i = 0; i < count; ++i) {
    const LONGLONG id = 1000 + i;
    const std::string path = (folder / ("chart-" + std::to_string(i) + ".emf")).string();
    fixtures::WriteChart(path, COLORREF(0x204080 + i * 0x010203), id + 1);
    job.metafiles[id] = FromUtf8(path);
    job.names[id] = FromUtf8("Department " + std::to_string(i));
    job.contents.push_back({1, job.names[id], 1 + i % 3, {id}});
    for (int n = 0; n < 3; ++n) job.index.push_back({FromUtf8("Person " + std::to_string(i * 3 + n)), {id}});
  }
  job.contents.push_back({6, job.indexTitle, 1, {}});
  CDataInterfaceHolder holder(&job, nullptr, false);
  const double seconds = Seconds([&] {
    IZTPublishInterface* publisher = plugin.create(&holder);
    publisher->SetOption(0);
    publisher->AddCoverPage();
    publisher->AddContents();
    for (const auto& [id, name] : job.names) publisher->AddSubchart(id, name.GetString(), 1);
    publisher->AddIndex();
    publisher->Release(true);
  });
  std::printf("%s, %d sub-charts: %.3f s, %llu bytes, peak %ld kB\n", plugin.extension, count, seconds,
              static_cast<unsigned long long>(fs::file_size(job.outputPath)), PeakKb());
  if (fixtures::HasSoffice()) {
    std::string pdf;
    const double conversion = Seconds([&] { pdf = fixtures::ToPdf(job.outputPath, folder.string()); });
    std::printf("  LibreOffice to PDF: %.3f s, %d pages\n", conversion, pdf.empty() ? 0 : fixtures::PdfPages(pdf));
  }
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const fs::path folder = fs::temp_directory_path() / "office-bench";
  fs::create_directories(folder);
  // The plug-ins as the publisher program loads them, kept loaded to the end as the program keeps them.
  SPlugin plugins[] = {{"libSlidesOut.so", ".pptx"}, {"libDocOut.so", ".docx"}};
  for (SPlugin& plugin : plugins) {
    plugin.create = reinterpret_cast<CreateInterfaceFn>(GetModuleSymbol(LoadModuleLibrary(plugin.library), "CreateInterface"));
    if (!plugin.create) {
      std::fprintf(stderr, "%s cannot be loaded from the program's folder\n", plugin.library);
      return 1;
    }
  }
  for (const SPlugin& plugin : plugins) {
    if (argc < 2) Book(plugin, 100, folder);
    for (int i = 1; i < argc; ++i) Book(plugin, std::atoi(argv[i]), folder);
  }
  return 0;
}
