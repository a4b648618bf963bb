// The box-layout designer's canvas laid out again over a 30 x 30 layout of text boxes, each item
// measured in the designer's font, beside the box layouter over the same layout with a manager
// that answers one fixed size for every item.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "NullHost.h"
#include "VLZtxx/ProjectCreation.h"
#include "sheets/designer/Label6Form.h"
#include "sheets/designer/LayoutItems.h"
#include "vlx/XProject.h"

namespace {

constexpr LONG kSide = 30;

class CFixedSizes : public CSLayoutManager {
public:
  explicit CFixedSizes(vlxl6::ILSBoxLayout* layout) : CSLayoutManager(layout, 96) {}
  CSize MeasureItem(vlxl6::ILSItem*, int) override { return CSize(50, 25); }
};

struct CBenchLayout {
  CNullHost host;
  XPtr<XProject> project;
  XPtr<vlxl6::ILSBoxLayout> layout;

  CBenchLayout() {
    XCreateProject(&project, &host, false, nullptr);
    if (!project || !project->CreateL6Layout(&layout) || !layout) return;
    for (LONG r = 0; r < kSide; ++r) layout->InsertRow(r, 0);
    for (LONG c = 0; c < kSide; ++c) layout->InsertColumn(c);
    XPtr<vlxl6::ILSItem> text;
    layout->GetTemplate(-1, &text);
    for (LONG r = 0; r < kSide; ++r)
      for (LONG c = 0; c < kSide; ++c)
        if (XPtr<vlxl6::ILSCell> cell = designer::CellAt(layout.get(), {r, c}); cell && text)
          cell->InsertItem(0, text.get(), nullptr);
  }
};

CBenchLayout& Layout() {
  static CBenchLayout made;
  return made;
}

void BM_CanvasRelayout(benchmark::State& state) {
  CLabel6Form canvas(Layout().layout.get(), nullptr, nullptr);
  for (auto _ : state) {
    canvas.Relayout();
    benchmark::DoNotOptimize(canvas.BoxWidth());
  }
  state.counters["items"] = double(canvas.ItemRects().size());
}
BENCHMARK(BM_CanvasRelayout)->Unit(benchmark::kMillisecond);

void BM_LayouterWithFixedSizes(benchmark::State& state) {
  CFixedSizes manager(Layout().layout.get());
  for (auto _ : state) {
    manager.ChangeLayout(Layout().layout.get());
    manager.CalcLayout(false);
    benchmark::DoNotOptimize(manager.BoxWidth());
  }
  state.counters["items"] = double(manager.ItemRects().size());
}
BENCHMARK(BM_LayouterWithFixedSizes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
