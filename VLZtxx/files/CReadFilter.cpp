#include "files/CReadFilter.h"

#include <algorithm>
#include <cstring>

namespace vlx {

CReadFilter::CReadFilter(XReadBytes* source, long probeSize)
    : m_source(source), m_buffer(static_cast<size_t>(std::max(kBlock, probeSize))) {
  m_waiting = fill(m_buffer.data(), static_cast<long>(m_buffer.size()));
}

long CReadFilter::fill(BYTE* into, long count) {
  const long got = m_source ? std::max(0L, m_source->readBytes(count, into)) : 0;
  if (got < count) m_end = true;
  return std::min(got, count);
}

long CReadFilter::Peek(const BYTE** buffer) {
  if (buffer) *buffer = m_buffer.data();
  return m_waiting;
}

long CReadFilter::takeBuffered(BYTE* into, long count) {
  const long taken = std::min(count, m_waiting);
  std::memcpy(into, m_buffer.data(), static_cast<size_t>(taken));
  std::memmove(m_buffer.data(), m_buffer.data() + taken, static_cast<size_t>(m_waiting - taken));
  m_waiting -= taken;
  return taken;
}

long CReadFilter::Read(void* destination, long count) {
  if (!destination || count <= 0) return 0;
  auto* out = static_cast<BYTE*>(destination);
  long done = takeBuffered(out, count);
  if (const long direct = (count - done) / kBlock * kBlock; direct > 0 && !m_end) done += fill(out + done, direct);
  while (done < count && !m_end) {
    m_waiting = fill(m_buffer.data(), kBlock);
    done += takeBuffered(out + done, count - done);
  }
  return done;
}

}  // namespace vlx
