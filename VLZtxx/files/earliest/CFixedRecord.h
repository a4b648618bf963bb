#pragma once
// The body of a fixed-length record of the earliest layout: zeroed bytes whose first word
// repeats the length (or another first word where a record says so), with little-endian setters.
#include <vector>

#include "files/ZTXWriter.h"
#include "platform/Types.h"

namespace ZTX {

class CFixedRecord {
public:
  CFixedRecord(size_t length, WORD first) : m_bytes(length, 0) { Word(0, first); }
  explicit CFixedRecord(size_t length) : CFixedRecord(length, static_cast<WORD>(length)) {}

  CFixedRecord& Byte(size_t at, BYTE value) {
    m_bytes.at(at) = value;
    return *this;
  }
  CFixedRecord& Word(size_t at, WORD value) { return Byte(at, static_cast<BYTE>(value)).Byte(at + 1, static_cast<BYTE>(value >> 8)); }
  CFixedRecord& Long(size_t at, int32_t value) {
    const auto bits = static_cast<DWORD>(value);
    return Word(at, static_cast<WORD>(bits)).Word(at + 2, static_cast<WORD>(bits >> 16));
  }
  // Three bytes red, blue, green.
  CFixedRecord& Colour(size_t at, COLORREF colour) {
    return Byte(at, static_cast<BYTE>(colour)).Byte(at + 1, static_cast<BYTE>(colour >> 16)).Byte(at + 2, static_cast<BYTE>(colour >> 8));
  }
  const std::vector<BYTE>& Bytes() const { return m_bytes; }
  bool WriteAs(CWriter& writer, WORD tag) const { return writer.WriteRecord(tag, m_bytes.data(), m_bytes.size()); }

private:
  std::vector<BYTE> m_bytes;
};

}  // namespace ZTX
