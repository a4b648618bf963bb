#include "files/CBufferSaveBytes.h"

namespace vlx {

CBufferSaveBytes::CBufferSaveBytes(IStream* stream) : CStreamSaveBytes(stream) { m_buffer.reserve(kCapacity); }

bool CBufferSaveBytes::saveBytes(long count, const void* data) {
  if (count <= 0) return CStreamSaveBytes::saveBytes(count, data);
  const auto length = static_cast<size_t>(count);
  if (m_buffer.size() + length > kCapacity && !flush()) return false;
  if (length >= kCapacity) return CStreamSaveBytes::saveBytes(count, data);
  const auto* bytes = static_cast<const BYTE*>(data);
  m_buffer.insert(m_buffer.end(), bytes, bytes + length);
  return Writable();
}

bool CBufferSaveBytes::closeSave(long error) {
  flush();
  return CStreamSaveBytes::closeSave(error);
}

bool CBufferSaveBytes::flush() {
  const bool written = m_buffer.empty() || CStreamSaveBytes::saveBytes(static_cast<long>(m_buffer.size()), m_buffer.data());
  m_buffer.clear();
  return written;
}

}  // namespace vlx
