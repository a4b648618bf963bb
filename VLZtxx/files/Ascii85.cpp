#include "VLZtxx/files/Ascii85.h"

#include <cstring>

namespace nsPID {
namespace {

void digits(uint32_t value, char out[5]) {
  for (int i = 4; i >= 0; --i) {
    out[i] = static_cast<char>(value % 85 + 33);
    value /= 85;
  }
}

class CSink {
public:
  CSink(BYTE* out, size_t capacity) : m_out(out), m_capacity(capacity) {}
  void Put(uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i) put(static_cast<BYTE>(value >> (8 * i)));
  }
  size_t Written() const { return m_written; }

private:
  void put(BYTE b) {
    if (m_written < m_capacity) m_out[m_written++] = b;
  }
  BYTE* m_out;
  size_t m_capacity;
  size_t m_written = 0;
};

}  // namespace

void Ascii85Encode(const void* bytes, size_t length, std::string& text) {
  text.clear();
  text.reserve((length + 3) / 4 * 5);
  const auto* in = static_cast<const BYTE*>(bytes);
  size_t at = 0;
  char group[5];
  for (; at + 4 <= length; at += 4) {
    const uint32_t value = (uint32_t{in[at]} << 24) | (uint32_t{in[at + 1]} << 16) | (uint32_t{in[at + 2]} << 8) | in[at + 3];
    if (value == 0) {
      text += 'z';
      continue;
    }
    digits(value, group);
    text.append(group, 5);
  }
  const size_t rest = length - at;
  if (rest == 0) return;
  uint32_t value = 0;
  for (size_t i = 0; i < rest; ++i) value = (value << 8) | in[at + i];
  digits(value, group);
  text.append(group + 4 - rest, rest + 1);
}

size_t Ascii85Decode(const char* text, size_t capacity, void* out) {
  if (!text) return 0;
  if (capacity == 0) {
    size_t count = 0;
    for (const char* c = text; *c; ++c) count += *c == 'z' ? 5 : 1;
    return count / 5 * 4 + (count % 5 ? count % 5 - 1 : 0);
  }
  CSink sink(static_cast<BYTE*>(out), capacity);
  uint32_t value = 0;
  int gathered = 0;
  for (const char* c = text; *c; ++c) {
    if (*c == 'z' && gathered == 0) {
      sink.Put(0, 4);
      continue;
    }
    value = value * 85 + static_cast<uint32_t>(static_cast<BYTE>(*c) - 33);
    if (++gathered == 5) {
      sink.Put(value, 4);
      value = 0;
      gathered = 0;
    }
  }
  if (gathered >= 2) sink.Put(value, gathered - 1);
  return sink.Written();
}

}  // namespace nsPID
