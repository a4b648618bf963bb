#pragma once
// Writing new content over a stream from its start. Begin grows the stream to the final size
// first, so that a stream that cannot hold the result fails before any byte changes.
#include <cstdint>

#include "platform/Stream.h"

class CStreamRewriter {
public:
  explicit CStreamRewriter(IStream* stream) : m_stream(stream) {}
  bool Begin(uint64_t size);
  bool Write(const uint8_t* data, size_t length);
  // Cuts the stream to the bytes written; false when any step failed.
  bool Finish();
  uint64_t Written() const { return m_written; }

private:
  IStream* m_stream;
  uint64_t m_written = 0;
  bool m_ok = true;
};
