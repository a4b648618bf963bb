#include "platform/Rc4.h"

#include <utility>

CRc4::CRc4(const BYTE* key, size_t length) {
  for (int i = 0; i < 256; ++i) m_state[i] = static_cast<BYTE>(i);
  BYTE j = 0;
  for (int i = 0; i < 256 && length > 0; ++i) {
    j = static_cast<BYTE>(j + m_state[i] + key[i % length]);
    std::swap(m_state[i], m_state[j]);
  }
}

void CRc4::Apply(BYTE* data, size_t length) {
  for (size_t n = 0; n < length; ++n) {
    m_i = static_cast<BYTE>(m_i + 1);
    m_j = static_cast<BYTE>(m_j + m_state[m_i]);
    std::swap(m_state[m_i], m_state[m_j]);
    data[n] ^= m_state[static_cast<BYTE>(m_state[m_i] + m_state[m_j])];
  }
}
