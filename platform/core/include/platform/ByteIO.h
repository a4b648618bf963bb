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
  // Empties the bytes and keeps the room they took, for a writer used again.
  void Clear() { m_bytes.clear(); }

private:
  void put(uint64_t v, size_t count) {
    const size_t at = m_bytes.size();
    m_bytes.resize(at + count);
    for (size_t i = 0; i < count; ++i) m_bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
  }
  std::vector<uint8_t> m_bytes;
};

// Reads in sequence; every read checks what remains. After a failed read the reader stays
// failed and every later read fails too.
class CByteReader {
public:
  CByteReader(const void* data, size_t length) : m_data(static_cast<const uint8_t*>(data)), m_length(length) {}
  explicit CByteReader(const std::vector<uint8_t>& bytes) : CByteReader(bytes.data(), bytes.size()) {}

  // The fixed-width reads stand here: record walks call them for every field.
  bool U8(uint8_t& v) { return fixed(v); }
  bool U16(uint16_t& v) { return fixed(v); }
  bool U32(uint32_t& v) { return fixed(v); }
  bool U64(uint64_t& v) { return fixed(v); }
  bool I16(int16_t& v) { return fixed(v); }
  bool I32(int32_t& v) { return fixed(v); }
  bool I64(int64_t& v) { return fixed(v); }
  bool F64(double& v);
  bool Bytes(void* out, size_t length);
  bool Skip(size_t length) {
    const uint8_t* at;
    return take(length, at);
  }
  // A fixed buffer of `units` UTF-16 units, read up to its first terminator.
  bool FixedText(std::u16string& out, size_t units);

  size_t Position() const { return m_pos; }
  size_t Remaining() const { return m_length - m_pos; }
  bool Ok() const { return m_ok; }

private:
  bool take(size_t count, const uint8_t*& at) {
    if (!m_ok || count > Remaining()) {
      m_ok = false;
      return false;
    }
    at = m_data + m_pos;
    m_pos += count;
    return true;
  }
  static uint64_t get(const uint8_t* at, size_t count) {
    uint64_t v = 0;
    for (size_t i = 0; i < count; ++i) v |= static_cast<uint64_t>(at[i]) << (8 * i);
    return v;
  }
  template <class T>
  bool fixed(T& v) {
    const uint8_t* at;
    if (!take(sizeof(T), at)) return false;
    v = static_cast<T>(get(at, sizeof(T)));
    return true;
  }

  const uint8_t* m_data;
  size_t m_length;
  size_t m_pos = 0;
  bool m_ok = true;
};
