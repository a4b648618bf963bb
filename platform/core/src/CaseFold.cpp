#include "platform/CaseFold.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

std::u16string LowerKeepingLength(std::u16string_view text) {
  std::u16string out(text);
  for (size_t i = 0; i < out.size();) {
    UChar32 code = 0;
    size_t next = i;
    U16_NEXT(out.data(), next, out.size(), code);
    const UChar32 lower = u_tolower(code);
    // A mapping to a letter of another width would move the offsets after it.
    if (U16_LENGTH(lower) == int(next - i)) {
      size_t at = i;
      U16_APPEND_UNSAFE(out.data(), at, lower);
    }
    i = next;
  }
  return out;
}
