#pragma once
// The reader's reusable buffer for record texts: copies an 8-bit text up to its NUL and, when
// asked, turns each line break (CR LF, CR, LF) into one replacement character.
#include <vector>

#include "platform/Types.h"

namespace ZTX {

class CConvBuffer {
public:
  CConvBuffer() : m_bytes(kFreshCapacity * 2 + 2) {}
  // At most `length` bytes of the text; replacement 0 copies the bytes unchanged. The answer
  // stays valid until the next conversion.
  const char* Convert(const void* text, size_t length, char replacement);

private:
  static constexpr size_t kFreshCapacity = 511;
  std::vector<char> m_bytes;
};

}  // namespace ZTX
