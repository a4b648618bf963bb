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
