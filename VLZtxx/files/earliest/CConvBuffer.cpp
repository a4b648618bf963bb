#include "files/earliest/CConvBuffer.h"

namespace ZTX {

const char* CConvBuffer::Convert(const void* text, size_t length, char replacement) {
  if (length * 2 + 2 > m_bytes.size()) m_bytes.assign(length * 2 + 2, 0);
  const char* in = static_cast<const char*>(text);
  size_t out = 0;
  for (size_t i = 0; i < length && in[i] != 0; ++i) {
    char c = in[i];
    if (replacement != 0 && (c == '\r' || c == '\n')) {
      if (c == '\r' && i + 1 < length && in[i + 1] == '\n') ++i;
      c = replacement;
    }
    m_bytes[out++] = c;
  }
  m_bytes[out] = 0;
  return m_bytes.data();
}

}  // namespace ZTX
