#pragma once
// What the fuzz targets share: streams over the input and the checks that end a run.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Stream.h"

inline std::vector<uint8_t> StreamBytes(IStream* stream) {
  ULONGLONG size = 0;
  stream->Seek(0, STREAM_SEEK_END, &size);
  std::vector<uint8_t> bytes(size);
  ULONG read = 0;
  stream->Seek(0, STREAM_SEEK_SET, nullptr);
  stream->Read(bytes.data(), static_cast<ULONG>(size), &read);
  bytes.resize(read);
  return bytes;
}

// Stops the run so that the fuzzer keeps the input; the detail says what differs.
[[noreturn]] inline void FuzzFail(const char* what, const std::string& detail = {}) {
  std::fprintf(stderr, "fuzz check failed: %s\n%s", what, detail.c_str());
  std::abort();
}

inline void FuzzCheck(bool condition, const char* what) {
  if (!condition) FuzzFail(what);
}
