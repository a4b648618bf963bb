// Properties are created, copied and merged in great numbers whenever attributes are read.
#include <benchmark/benchmark.h>

#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CTextStyle.h"

namespace {

void BM_PropertyCreateCopyIntersect(benchmark::State& state) {
  const auto kind = static_cast<EXProperty>(state.range(0));
  XPtr<XProperty> source;
  XCreateProp(&source, kind);
  source->SetMembers(source->GetAllMembers());
  for (auto _ : state) {
    XPtr<XProperty> first, second;
    XCreateProp(&first, kind);
    source->Duplicate(&second);
    first->CopyFrom(*source);
    benchmark::DoNotOptimize(first->Intersect(*second));
    benchmark::DoNotOptimize(first->IsEqual(*second));
  }
}
BENCHMARK(BM_PropertyCreateCopyIntersect)->Arg(XP_BOX)->Arg(XP_LINE)->Arg(XP_TEXT)->Arg(XP_IMAGE_SHADOW);

void BM_AutoTextPropertyComplete(benchmark::State& state) {
  XPropAuto<CPropT<CTextStyle, XP_TEXT>> defaults(0x3FF);
  defaults.SetFaceName(u"Verdana");
  for (auto _ : state) {
    XPropAuto<CPropT<CTextStyle, XP_TEXT>> text(0x6);
    text.CompleteFrom(defaults, 0);
    benchmark::DoNotOptimize(text.GetMembers());
  }
}
BENCHMARK(BM_AutoTextPropertyComplete);

}  // namespace
