#include "files/CBytesFilter.h"

#include <algorithm>
#include <cstring>

namespace vlx {

long CBytesFilter::Peek(const BYTE** buffer) {
  if (buffer) *buffer = m_bytes.data() + m_at;
  return static_cast<long>(m_bytes.size() - m_at);
}

long CBytesFilter::Read(void* destination, long count) {
  if (!destination || count <= 0) return 0;
  const std::span<const BYTE> taken = Take(static_cast<size_t>(count));
  if (!taken.empty()) std::memcpy(destination, taken.data(), taken.size());
  return static_cast<long>(taken.size());
}

std::span<const BYTE> CBytesFilter::Take(size_t count) {
  const size_t taken = std::min(count, m_bytes.size() - m_at);
  const std::span<const BYTE> bytes(m_bytes.data() + m_at, taken);
  m_at += taken;
  return bytes;
}

}  // namespace vlx
