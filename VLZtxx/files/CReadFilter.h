#pragma once
// The read filter over a byte source: the first bytes are read at once into a buffer that
// factories peek at; reads hand out the buffer first and then go to the source.
#include <vector>

#include "VLZtxx/files/XSerializer.h"

namespace vlx {

class CReadFilter final : public XReadFilter {
public:
  CReadFilter(XReadBytes* source, long probeSize);

  long Peek(const BYTE** buffer) override;
  long Read(void* destination, long count) override;
  XReadBytes* GetSource() override { return m_source; }

private:
  static constexpr long kBlock = 1024;
  long fill(BYTE* into, long count);
  long takeBuffered(BYTE* into, long count);

  XReadBytes* m_source;
  std::vector<BYTE> m_buffer;
  long m_waiting = 0;
  bool m_end = false;
};

}  // namespace vlx
