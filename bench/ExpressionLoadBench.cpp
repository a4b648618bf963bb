// Reading stored expressions from blocks of one repeated byte after the header: the binary and the
// NOT byte open nodes down to the nesting limit and then go on failing node by node. The time per
// byte stays the same for every length (reported as the complexity, expected O(N)).
#include <benchmark/benchmark.h>

#include <vector>

#include "VLZtsm/CExpression.h"

namespace {

std::vector<BYTE> RepeatedAfterHeader(BYTE byte, size_t length) {
  std::vector<BYTE> block{0xF7, 0x00, 0x01, 0xF7, 0x01, 0x01};
  block.insert(block.end(), length, byte);
  return block;
}

void LoadRepeated(benchmark::State& state, BYTE byte) {
  const std::vector<BYTE> block = RepeatedAfterHeader(byte, static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    const BYTE* pos = block.data();
    bool ok = false;
    benchmark::DoNotOptimize(CExpression::Load(pos, block.data() + block.size(), nullptr, &ok));
  }
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_LoadRepeatedBinaryByte(benchmark::State& state) { LoadRepeated(state, 0x04); }
void BM_LoadRepeatedNotByte(benchmark::State& state) { LoadRepeated(state, 0x03); }

BENCHMARK(BM_LoadRepeatedBinaryByte)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity(benchmark::oN);
BENCHMARK(BM_LoadRepeatedNotByte)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity(benchmark::oN);

}  // namespace
