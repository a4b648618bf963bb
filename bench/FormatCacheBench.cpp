// Finding a shared format record among many distinct ones of its class, as every format write of
// a project with many looks does: the cost of one search at each count of records.
#include <benchmark/benchmark.h>

#include "NullHost.h"
#include "VLZtxx/ClassIds.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/properties/XPropT.h"
#include "VLZtxx/records/CLineStyle.h"
#include "vlx/XDataFactory.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

namespace {

void BM_FormatCacheFindsTheLastOfManyRecords(benchmark::State& state) {
  CNullHost host;
  XPtr<XProject> project;
  XCreateProject(&project, &host, false, nullptr);
  auto* factory = dynamic_cast<XDataFactory*>(project.get());
  XPtr<XPropT<CLineStyle>> line(new XPropT<CLineStyle>());
  line->members = 0x0F;
  line->width = 0.02;
  const auto records = static_cast<COLORREF>(state.range(0));
  for (COLORREF color = 0; color < records; ++color) {
    line->color = color;
    factory->GetCached(line.get(), vlx::kLineFmtClass);
  }
  for (auto _ : state) benchmark::DoNotOptimize(factory->GetCached(line.get(), vlx::kLineFmtClass));
}
BENCHMARK(BM_FormatCacheFindsTheLastOfManyRecords)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
