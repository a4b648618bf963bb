#pragma once
// Writes metafile records one after the other into one buffer: each record starts with its type
// and a size that End fills in, padded to a multiple of `align` bytes. Sizes count bytes (EMF) or
// 16-bit words (WMF).
#include <cstdint>
#include <vector>

#include "platform/ByteIO.h"

class CRecordWriter {
public:
  enum class Layout { Emf, Wmf };
  explicit CRecordWriter(Layout layout = Layout::Emf) : m_layout(layout) {}
  // The record's bytes go to Current until End; records are aligned, so the record's own padding
  // can be reckoned from Current().Size().
  CByteWriter& Begin(uint32_t type);
  void End();
  CByteWriter& Current() { return m_out; }
  const std::vector<uint8_t>& Bytes() const { return m_out.Data(); }
  uint32_t Count() const { return m_count; }
  uint32_t Largest() const { return m_largest; }

private:
  Layout m_layout;
  CByteWriter m_out;
  size_t m_start = 0;  // where the open record begins
  uint32_t m_count = 0;
  uint32_t m_largest = 0;
};
