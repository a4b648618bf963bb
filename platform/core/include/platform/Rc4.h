#pragma once
// The RC4 stream cipher, for reading the legacy protected forms of files only.
#include <cstddef>

#include "platform/Types.h"

class CRc4 {
public:
  CRc4(const BYTE* key, size_t length);
  // Enciphers or deciphers in place; the key stream goes on across calls.
  void Apply(BYTE* data, size_t length);

private:
  BYTE m_state[256];
  BYTE m_i = 0, m_j = 0;
};
