#include "platform/ByteIO.h"

#include <bit>

void CByteWriter::F64(double v) { U64(std::bit_cast<uint64_t>(v)); }

void CByteWriter::Bytes(const void* data, size_t length) {
  const auto* p = static_cast<const uint8_t*>(data);
  m_bytes.insert(m_bytes.end(), p, p + length);
}

void CByteWriter::FixedText(std::u16string_view text, size_t units) {
  if (units == 0) return;
  const size_t used = std::min(text.size(), units - 1);
  for (size_t i = 0; i < units; ++i) U16(i < used ? text[i] : 0);
}

bool CByteReader::take(size_t count, const uint8_t*& at) {
  if (!m_ok || count > Remaining()) {
    m_ok = false;
    return false;
  }
  at = m_data + m_pos;
  m_pos += count;
  return true;
}

uint64_t CByteReader::get(const uint8_t* at, int count) const {
  uint64_t v = 0;
  for (int i = 0; i < count; ++i) v |= static_cast<uint64_t>(at[i]) << (8 * i);
  return v;
}

bool CByteReader::U8(uint8_t& v) {
  const uint8_t* at;
  if (!take(1, at)) return false;
  v = *at;
  return true;
}

bool CByteReader::U16(uint16_t& v) {
  const uint8_t* at;
  if (!take(2, at)) return false;
  v = static_cast<uint16_t>(get(at, 2));
  return true;
}

bool CByteReader::U32(uint32_t& v) {
  const uint8_t* at;
  if (!take(4, at)) return false;
  v = static_cast<uint32_t>(get(at, 4));
  return true;
}

bool CByteReader::U64(uint64_t& v) {
  const uint8_t* at;
  if (!take(8, at)) return false;
  v = get(at, 8);
  return true;
}

bool CByteReader::I16(int16_t& v) {
  uint16_t u;
  if (!U16(u)) return false;
  v = static_cast<int16_t>(u);
  return true;
}

bool CByteReader::I32(int32_t& v) {
  uint32_t u;
  if (!U32(u)) return false;
  v = static_cast<int32_t>(u);
  return true;
}

bool CByteReader::I64(int64_t& v) {
  uint64_t u;
  if (!U64(u)) return false;
  v = static_cast<int64_t>(u);
  return true;
}

bool CByteReader::F64(double& v) {
  uint64_t u;
  if (!U64(u)) return false;
  v = std::bit_cast<double>(u);
  return true;
}

bool CByteReader::Bytes(void* out, size_t length) {
  const uint8_t* at;
  if (!take(length, at)) return false;
  if (length) std::memcpy(out, at, length);
  return true;
}

bool CByteReader::Skip(size_t length) {
  const uint8_t* at;
  return take(length, at);
}

bool CByteReader::FixedText(std::u16string& out, size_t units) {
  const uint8_t* at;
  if (units > Remaining() / 2 || !take(units * 2, at)) {
    m_ok = false;
    return false;
  }
  out.clear();
  for (size_t i = 0; i < units; ++i) {
    const auto ch = static_cast<char16_t>(get(at + 2 * i, 2));
    if (ch == 0) break;
    out += ch;
  }
  return true;
}
