#include "RecordWriter.h"

// EMF records: type (4 bytes), size in bytes (4). WMF records: size in words (4), function (2).
CByteWriter& CRecordWriter::Begin(uint32_t type) {
  m_record = CByteWriter();
  if (m_layout == Layout::Emf) {
    m_record.U32(type);
    m_record.U32(0);
  } else {
    m_record.U32(0);
    m_record.U16(uint16_t(type));
  }
  return m_record;
}

void CRecordWriter::End() {
  const size_t align = m_layout == Layout::Emf ? 4 : 2;
  while (m_record.Size() % align) m_record.U8(0);
  const size_t start = m_bytes.size();
  m_bytes.insert(m_bytes.end(), m_record.Data().begin(), m_record.Data().end());
  const uint32_t size = uint32_t(m_layout == Layout::Emf ? m_record.Size() : m_record.Size() / 2);
  const size_t at = start + (m_layout == Layout::Emf ? 4 : 0);
  for (int i = 0; i < 4; ++i) m_bytes[at + size_t(i)] = uint8_t(size >> (8 * i));
  if (size > m_largest) m_largest = size;
  ++m_count;
}
