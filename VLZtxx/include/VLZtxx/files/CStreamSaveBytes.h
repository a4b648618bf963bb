#pragma once
// A byte sink over a stream; closing commits nothing further.
#include "VLZtxx/files/XBytes.h"
#include "platform/Stream.h"

class CStreamSaveBytes : public XSaveBytes {
public:
  explicit CStreamSaveBytes(IStream* stream);
  ~CStreamSaveBytes() override;
  CStreamSaveBytes(const CStreamSaveBytes&) = delete;
  CStreamSaveBytes& operator=(const CStreamSaveBytes&) = delete;

  bool saveBytes(long count, const void* data) override;
  bool closeSave(long error) override;

protected:
  // No error is recorded and there is a stream to write to.
  bool Writable() const { return m_error == 0 && m_stream; }

private:
  IStream* m_stream;
  long m_error = 0;
  bool m_opened = false;  // the first write opens the sink
};
