#pragma once
// Little-endian readers and writers for every stored or exchanged layout.
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Types.h"

class CByteWriter {
public:
  void U8(uint8_t v) { m_bytes.push_back(v); }
  void U16(uint16_t v) { put(v, 2); }
  void U32(uint32_t v) { put(v, 4); }
  void U64(uint64_t v) { put(v, 8); }
  void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void I64(int64_t v) { U64(static_cast<uint64_t>(v)); }
  void F64(double v);
  void Bytes(const void* data, size_t length);
  // A fixed buffer of `units` UTF-16 units: the text, cut to leave room for the terminator,
  // then zeros to the end, so that equal texts give equal bytes.
  void FixedText(std::u16string_view text, size_t units);

  const std::vector<uint8_t>& Data() const { return m_bytes; }
  size_t Size() const { return m_bytes.size(); }

private:
  void put(uint64_t v, int count) {
    for (int i = 0; i < count; ++i) m_bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  std::vector<uint8_t> m_bytes;
};

// Reads in sequence; every read checks what remains. After a failed read the reader stays
// failed and every later read fails too.
class CByteReader {
public:
  CByteReader(const void* data, size_t length) : m_data(static_cast<const uint8_t*>(data)), m_length(length) {}
  explicit CByteReader(const std::vector<uint8_t>& bytes) : CByteReader(bytes.data(), bytes.size()) {}

  bool U8(uint8_t& v);
  bool U16(uint16_t& v);
  bool U32(uint32_t& v);
  bool U64(uint64_t& v);
  bool I16(int16_t& v);
  bool I32(int32_t& v);
  bool I64(int64_t& v);
  bool F64(double& v);
  bool Bytes(void* out, size_t length);
  bool Skip(size_t length);
  // A fixed buffer of `units` UTF-16 units, read up to its first terminator.
  bool FixedText(std::u16string& out, size_t units);

  size_t Position() const { return m_pos; }
  size_t Remaining() const { return m_length - m_pos; }
  bool Ok() const { return m_ok; }

private:
  bool take(size_t count, const uint8_t*& at);
  uint64_t get(const uint8_t* at, int count) const;

  const uint8_t* m_data;
  size_t m_length;
  size_t m_pos = 0;
  bool m_ok = true;
};
