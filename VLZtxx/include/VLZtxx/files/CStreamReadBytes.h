#pragma once
// A byte source over a stream; it cannot be rewound.
#include "VLZtxx/files/XBytes.h"
#include "platform/Stream.h"

class CStreamReadBytes : public XReadBytes {
public:
  explicit CStreamReadBytes(IStream* stream);
  ~CStreamReadBytes() override;
  CStreamReadBytes(const CStreamReadBytes&) = delete;
  CStreamReadBytes& operator=(const CStreamReadBytes&) = delete;

  long readBytes(long count, void* buffer) override;
  bool closeRead(long error) override;
  bool renewRead() override { return false; }

private:
  IStream* m_stream;
  long m_error = vlx::bytes::kEmpty;
};
