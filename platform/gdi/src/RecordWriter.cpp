#include "RecordWriter.h"

#include <algorithm>

// EMF records: type (4 bytes), size in bytes (4). WMF records: size in words (4), function (2).
CByteWriter& CRecordWriter::Begin(uint32_t type) {
  m_start = m_out.Size();
  if (m_layout == Layout::Emf) {
    m_out.U32(type);
    m_out.U32(0);
  } else {
    m_out.U32(0);
    m_out.U16(uint16_t(type));
  }
  return m_out;
}

void CRecordWriter::End() {
  const size_t align = m_layout == Layout::Emf ? 4 : 2;
  while ((m_out.Size() - m_start) % align) m_out.U8(0);
  const size_t length = m_out.Size() - m_start;
  const uint32_t size = uint32_t(m_layout == Layout::Emf ? length : length / 2);
  // The writer only appends; the size goes into the bytes it owns for us.
  auto& bytes = const_cast<std::vector<uint8_t>&>(m_out.Data());
  const size_t at = m_start + (m_layout == Layout::Emf ? 4 : 0);
  for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = uint8_t(size >> (8 * i));
  if (size > m_largest) m_largest = size;
  ++m_count;
  if (m_sink && m_out.Size() >= kBlockBytes) Flush();
}

bool CRecordWriter::Flush() {
  if (!m_sink) return true;
  // After a failure the records are dropped, so that a full disk does not fill the memory too.
  if (!m_sinkFailed && m_out.Size() && !m_sink(m_out.Data().data(), m_out.Size())) m_sinkFailed = true;
  m_handed += m_out.Size();
  m_out.Clear();
  m_start = 0;
  return !m_sinkFailed;
}

void CRecordWriter::Take(CRecordWriter& from) {
  if (from.Empty()) return;
  m_out.Bytes(from.m_out.Data().data(), from.m_out.Size());
  m_count += from.m_count;
  m_largest = std::max(m_largest, from.m_largest);
  from.Discard();
  if (m_sink && m_out.Size() >= kBlockBytes) Flush();
}

void CRecordWriter::Discard() {
  m_out.Clear();
  m_start = 0;
  m_count = 0;
  m_largest = 0;
}
