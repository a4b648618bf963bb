// Saving and opening a generated project in memory, per object, beside inflating the bytes of
// its compressed layer with zlib alone.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "NullHost.h"
#include "VLZtxx/files/CStreamReadBytes.h"
#include "VLZtxx/files/CStreamSaveBytes.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "vlx/XChReports.h"
#include "vlx/XPtr.h"

namespace {

constexpr int kObjects = 10000;

// Named directories stand for the boxes until charts can be filled.
XPtr<XProject> Generated(CNullHost& host) {
  XPtr<XProject> project;
  XCreateProject(&project, &host, false, nullptr);
  project->BeginUpdate(0, 0, false);
  for (int i = 0; i < kObjects; ++i) {
    XPtr<XChIndex> index;
    project->CreateIndex(&index);
  }
  project->EndUpdate(0, false);
  return project;
}

std::vector<BYTE> Saved(XProject* project, EFileType type) {
  IStream* stream = CMemoryStream::Create();
  {
    CStreamSaveBytes sink(stream);
    XSaveProject(project, &sink, true, type, 0, nullptr);
  }
  std::vector<BYTE> bytes;
  ULONGLONG size = 0;
  stream->Seek(0, STREAM_SEEK_END, &size);
  stream->Seek(0, STREAM_SEEK_SET, nullptr);
  bytes.resize(size);
  ULONG read = 0;
  stream->Read(bytes.data(), static_cast<ULONG>(size), &read);
  stream->Release();
  return bytes;
}

void BM_SaveProjectFile(benchmark::State& state) {
  CNullHost host;
  XPtr<XProject> project = Generated(host);
  size_t bytes = 0;
  for (auto _ : state) bytes = Saved(project.get(), eflProject7).size();
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["per object"] = benchmark::Counter(static_cast<double>(state.iterations()) * kObjects,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_OpenProjectFile(benchmark::State& state) {
  CNullHost host;
  const std::vector<BYTE> file = Saved(Generated(host).get(), eflProject7);
  size_t held = 0;
  for (auto _ : state) {
    const size_t before = mallinfo2().uordblks;
    IStream* stream = CMemoryStream::Create(file);
    CStreamReadBytes source(stream);
    stream->Release();
    XPtr<XProject> opened;
    XOpenProject(&opened, &host, &source, eflAny, u".ztx");
    held = mallinfo2().uordblks - before;
    benchmark::DoNotOptimize(opened.get());
  }
  state.counters["bytes held per object"] = static_cast<double>(held) / kObjects;
  state.counters["per object"] = benchmark::Counter(static_cast<double>(state.iterations()) * kObjects,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The compressed layer of the embedded copy: the chunk records of the saved stream.
std::vector<BYTE> CompressedLayer(const std::vector<BYTE>& file) {
  std::vector<BYTE> layer;
  for (size_t at = 4; at + 2 <= file.size();) {
    const unsigned tag = file[at] | file[at + 1] << 8;
    if (tag & 0x4000) {
      at += 2;
      continue;
    }
    if (at + 4 > file.size()) break;
    const size_t length = file[at + 2] | file[at + 3] << 8;
    if (tag == 0xAA && at + 4 + length <= file.size()) layer.insert(layer.end(), file.begin() + at + 4, file.begin() + at + 4 + length);
    at += 4 + length;
  }
  return layer;
}

// Inflating the same bytes with zlib alone: the floor under the open.
void BM_InflateOnly(benchmark::State& state) {
  CNullHost host;
  const std::vector<BYTE> layer = CompressedLayer(Saved(Generated(host).get(), eflProject7));
  std::vector<BYTE> out(1 << 16);
  size_t inflated = 0;
  for (auto _ : state) {
    z_stream z{};
    inflateInit2(&z, 16 + MAX_WBITS);
    z.next_in = const_cast<BYTE*>(layer.data());
    z.avail_in = static_cast<uInt>(layer.size());
    inflated = 0;
    int result = Z_OK;
    while (result == Z_OK && z.avail_in > 0) {
      z.next_out = out.data();
      z.avail_out = static_cast<uInt>(out.size());
      result = inflate(&z, Z_SYNC_FLUSH);
      inflated += out.size() - z.avail_out;
    }
    inflateEnd(&z);
    benchmark::DoNotOptimize(inflated);
  }
  state.counters["inflated bytes"] = static_cast<double>(inflated);
  state.counters["per object"] = benchmark::Counter(static_cast<double>(state.iterations()) * kObjects,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_SaveProjectFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenProjectFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InflateOnly)->Unit(benchmark::kMillisecond);
