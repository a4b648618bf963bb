#pragma once
// A byte sink over a stream that gathers small writes into runs of up to 32 KiB; a run that
// large or larger goes to the stream at once. Closing passes on what is gathered: bytes saved
// into a sink that is never closed do not reach the stream.
#include <vector>

#include "VLZtxx/files/CStreamSaveBytes.h"

namespace vlx {

class CBufferSaveBytes : public CStreamSaveBytes {
public:
  static constexpr size_t kCapacity = 32768;

  explicit CBufferSaveBytes(IStream* stream);

  bool saveBytes(long count, const void* data) override;
  bool closeSave(long error) override;

private:
  bool flush();

  std::vector<BYTE> m_buffer;
};

}  // namespace vlx
