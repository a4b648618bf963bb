// The property panel's analysis of a large selection: the model over an agent that hands out
// each box's properties, against intersecting the same style records in a plain loop. The
// counters give the allocations per analysis.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "Widgetry/XPropInfo.h"

namespace {
size_t g_allocations = 0;
}  // namespace

namespace {
void* CountedAlloc(size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

// The libraries' own objects may come from the sanitizer's operator new and go back through ours.
extern "C" const char* __asan_default_options() { return "alloc_dealloc_mismatch=0"; }

void* operator new(size_t n) { return CountedAlloc(n); }
void* operator new[](size_t n) { return CountedAlloc(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace {

using CBoxProp = CPropT<CBoxStyle, XP_BOX>;
using CTextProp = CPropT<CTextStyle, XP_TEXT>;

// Each box: a box style and a text style, every field set; every tenth box differs in its fill.
struct CBoxes {
  std::vector<XPtr<CBoxProp>> boxes;
  std::vector<XPtr<CTextProp>> texts;
  explicit CBoxes(int count) {
    for (int i = 0; i < count; ++i) {
      auto* box = new CBoxProp();
      box->members = CBoxStyle::kAllMembers;
      box->background.SetStyle(CBackground::STYLE_SIMPLE);
      box->background.color = i % 10 ? 0xFFFFFF : 0xE0FFFF;
      boxes.emplace_back(box);
      auto* text = new CTextProp();
      text->members = CTextStyle::kAllMembers;
      text->SetFaceName(u"Liberation Sans");
      text->font.lfHeight = -10;
      texts.emplace_back(text);
    }
  }
};

// The selection tool as the panel sees it: it hands every box's properties to the analyzer.
class CBoxAgent : public IXPropAgent, public vlx::CObj {
public:
  explicit CBoxAgent(const CBoxes& boxes) : m_boxes(boxes) {}
  void GetProps(LONG, IXPropAnalyzer* receiver, IXPropSelector*) override {
    for (size_t i = 0; i < m_boxes.boxes.size(); ++i) {
      receiver->analyze(m_boxes.boxes[i].get());
      receiver->analyze(m_boxes.texts[i].get());
    }
  }
  bool setStdPropList(CStdPropList*, EApplyMode) override { return false; }
  bool setXProp(XProperty*, LONG) override { return false; }
  bool changeProjectProp(XProperty*) override { return false; }
  bool applyProjectProp(CXPropList*) override { return false; }
  void getPropsDescription(CString&) override {}
  bool isBusy() override { return false; }
  bool onItemsChanged(IXPropAnalyzer*, XUpdator*) override { return false; }
  bool getFieldPropList(XChFieldDef*, CStdPropList*, const EXProperty*) override { return false; }
  void setFieldPropList(XChFieldDef*, CStdPropList*) override {}
  bool GetProp(LONG, XProperty*) override { return false; }
  LONG GetPropIds(const EXProperty** ids) override {
    if (ids) *ids = nullptr;
    return 0;
  }

private:
  const CBoxes& m_boxes;
};

void BM_PanelAnalysis(benchmark::State& state) {
  const CBoxes boxes(int(state.range(0)));
  CXPropInfo info;
  XPtr<CBoxAgent> agent(new CBoxAgent(boxes));
  info.setPropAgent(agent.get());
  const size_t before = g_allocations;
  for (auto _ : state) {
    info.refreshAnalyzer();
    benchmark::DoNotOptimize(info.getBoxBackground());
  }
  state.counters["allocations"] = benchmark::Counter(double(g_allocations - before), benchmark::Counter::kAvgIterations);
  state.counters["boxes"] = double(state.range(0));
}
BENCHMARK(BM_PanelAnalysis)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same merge without the panel: copy the first record, intersect the others into it.
void BM_PlainIntersection(benchmark::State& state) {
  const CBoxes boxes(int(state.range(0)));
  const size_t before = g_allocations;
  for (auto _ : state) {
    CBoxProp box;
    CTextProp text;
    box.CopyFrom(*boxes.boxes.front());
    text.CopyFrom(*boxes.texts.front());
    for (size_t i = 1; i < boxes.boxes.size(); ++i) {
      box.Intersect(*boxes.boxes[i]);
      text.Intersect(*boxes.texts[i]);
    }
    benchmark::DoNotOptimize(box.GetMembers() & text.GetMembers());
  }
  state.counters["allocations"] = benchmark::Counter(double(g_allocations - before), benchmark::Counter::kAvgIterations);
  state.counters["boxes"] = double(state.range(0));
}
BENCHMARK(BM_PlainIntersection)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
