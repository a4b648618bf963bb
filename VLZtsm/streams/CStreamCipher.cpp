#include "streams/CStreamCipher.h"

CStreamCipher::CStreamCipher(std::span<const uint8_t> key, const XProtectSettings& settings)
    : m_expanded(settings.expansionLength) {
  const size_t n = key.size();
  uint8_t a = 0;
  for (size_t i = 0; i < m_expanded.size(); ++i) {
    const uint8_t c = key[i % n];
    a = static_cast<uint8_t>(a + (c + i) * settings.multiplier);
    m_expanded[i] = static_cast<uint8_t>(c * a + key[(i + 1) % n]);
  }
  const size_t b = (m_expanded.size() - 3) / 3;
  for (size_t k = 0; k < 3; ++k) {
    m_length[k] = b + k;
    m_start[k] = k == 0 ? 0 : m_start[k - 1] + m_length[k - 1];
  }
}

uint8_t CStreamCipher::NextKeyByte() {
  uint8_t k = 0;
  for (size_t s = 0; s < 3; ++s) {
    k ^= m_expanded[m_start[s] + m_cursor[s]];
    if (++m_cursor[s] == m_length[s]) m_cursor[s] = 0;
  }
  return k;
}

void CStreamCipher::Encipher(uint8_t* data, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    data[i] ^= m_feedback ^ NextKeyByte();
    m_feedback = data[i];
  }
}

void CStreamCipher::Decipher(uint8_t* data, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    const uint8_t c = data[i];
    data[i] = c ^ m_feedback ^ NextKeyByte();
    m_feedback = c;
  }
}
