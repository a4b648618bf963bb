#pragma once
// Writes metafile records one after the other: each record starts with its type and a size that
// End fills in, padded to a multiple of `align` bytes. Sizes count bytes (EMF) or 16-bit words (WMF).
#include <cstdint>
#include <vector>

#include "platform/ByteIO.h"

class CRecordWriter {
public:
  enum class Layout { Emf, Wmf };
  explicit CRecordWriter(Layout layout = Layout::Emf) : m_layout(layout) {}
  CByteWriter& Begin(uint32_t type);
  void End();
  CByteWriter& Current() { return m_record; }
  const std::vector<uint8_t>& Bytes() const { return m_bytes; }
  uint32_t Count() const { return m_count; }
  uint32_t Largest() const { return m_largest; }

private:
  Layout m_layout;
  CByteWriter m_record;
  std::vector<uint8_t> m_bytes;
  uint32_t m_count = 0;
  uint32_t m_largest = 0;
};
