// Writing and reading markup documents of charts of 10^3 to 10^5 boxes, per box, beside libxml2
// parsing the same document alone and beside saving and opening the project as a .ztx file.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "NullHost.h"
#include "VLZtml/VLZtml.h"
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/files/CStreamReadBytes.h"
#include "VLZtxx/files/CStreamSaveBytes.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "platform/Xml.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XPtr.h"

namespace {

CNullHost g_host;

// Boxes ten to a parent, each named.
XPtr<XProject> Chart(int boxes) {
  XPtr<XProject> project;
  XCreateProject(&project, &g_host, true, nullptr);
  XPtr<XChSubChart> subChart;
  XPtr<XChart> chart;
  project->GetFirstSubChart(&subChart);
  subChart->GetChart(&chart);
  XPtr<XIterator> children;
  dynamic_cast<vlx::XChartTree*>(chart.get())->GetRootPosition()->EnumChildren(&children);
  XPtr<vlx::XObj> first;
  children->GetNext(&first);
  std::vector<XPtr<XChPosition>> made{XPtr<XChPosition>(first.get())};
  project->BeginUpdate(0, 0, false);
  for (int i = 1; i < boxes; ++i) {
    XPtr<XChPosition> box;
    made[(i - 1) / 10]->InsertSubordinate(&box, -1, false);
    XPtr<XChField> name;
    if (box && box->GetField(0, &name) && name) project->ExecuteCommand(XCommand(u"Person", name.get()));
    made.push_back(box);
  }
  project->EndUpdate(0, false);
  return project;
}

XProject* Cached(int boxes) {
  static std::map<int, XPtr<XProject>> projects;
  XPtr<XProject>& project = projects[boxes];
  if (!project) project = Chart(boxes);
  return project.get();
}

std::vector<BYTE> Saved(XProject* project, EFileType type, const WCHAR* extension) {
  static const bool registered = (XAddSerializer(EnumSerializers), true);
  (void)registered;
  IStream* stream = CMemoryStream::Create();
  {
    CStreamSaveBytes sink(stream);
    XSaveProject(project, &sink, false, type, 0, extension);
  }
  ULONGLONG size = 0;
  stream->Seek(0, STREAM_SEEK_END, &size);
  stream->Seek(0, STREAM_SEEK_SET, nullptr);
  std::vector<BYTE> bytes(size);
  ULONG read = 0;
  stream->Read(bytes.data(), static_cast<ULONG>(size), &read);
  stream->Release();
  return bytes;
}

int Opened(const std::vector<BYTE>& bytes, const WCHAR* extension) {
  IStream* stream = CMemoryStream::Create(bytes);
  CStreamReadBytes source(stream);
  stream->Release();
  XPtr<XProject> project;
  return XOpenProject(&project, &g_host, &source, eflAny, extension);
}

void PerBox(benchmark::State& state, size_t bytes) {
  const double boxes = static_cast<double>(state.range(0));
  state.counters["bytes per box"] = static_cast<double>(bytes) / boxes;
  state.counters["per box"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * boxes, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_MarkupWrite(benchmark::State& state) {
  XProject* project = Cached(static_cast<int>(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) bytes = Saved(project, eflMarkup, u".ztml").size();
  PerBox(state, bytes);
}

void BM_MarkupRead(benchmark::State& state) {
  const std::vector<BYTE> document = Saved(Cached(static_cast<int>(state.range(0))), eflMarkup, u".ztml");
  for (auto _ : state) benchmark::DoNotOptimize(Opened(document, u".ztml"));
  PerBox(state, document.size());
}

void BM_LibXml2ParseAlone(benchmark::State& state) {
  const std::vector<BYTE> document = Saved(Cached(static_cast<int>(state.range(0))), eflMarkup, u".ztml");
  for (auto _ : state) {
    xml::CXmlDocument parsed;
    benchmark::DoNotOptimize(parsed.Parse(document.data(), document.size()));
  }
  PerBox(state, document.size());
}

void BM_ZtxSave(benchmark::State& state) {
  XProject* project = Cached(static_cast<int>(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) bytes = Saved(project, eflProject7, u".ztx").size();
  PerBox(state, bytes);
}

void BM_ZtxOpen(benchmark::State& state) {
  const std::vector<BYTE> file = Saved(Cached(static_cast<int>(state.range(0))), eflProject7, u".ztx");
  for (auto _ : state) benchmark::DoNotOptimize(Opened(file, u".ztx"));
  PerBox(state, file.size());
}

}  // namespace

BENCHMARK(BM_MarkupWrite)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MarkupRead)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LibXml2ParseAlone)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ZtxSave)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ZtxOpen)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
