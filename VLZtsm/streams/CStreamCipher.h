#pragma once
// The byte-wise protection cipher: three sub-keys cut from an expanded password give the key
// stream, and ciphertext feedback keeps a long run of equal bytes from repeating with its period.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "VLZtsm/XProtectStream.h"

class CStreamCipher {
public:
  // The key has at least one byte; the settings are valid.
  CStreamCipher(std::span<const uint8_t> key, const XProtectSettings& settings);
  void Encipher(uint8_t* data, size_t length);
  void Decipher(uint8_t* data, size_t length);

private:
  uint8_t NextKeyByte();

  std::vector<uint8_t> m_expanded;
  std::array<size_t, 3> m_start{}, m_length{}, m_cursor{};
  uint8_t m_feedback = 0;
};
