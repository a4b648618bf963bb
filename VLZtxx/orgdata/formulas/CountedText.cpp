#include "orgdata/formulas/CountedText.h"

namespace vlx {

void WriteCountedText(CByteWriter& out, std::u16string_view text) {
  out.U32(static_cast<uint32_t>(text.size()));
  for (char16_t unit : text) out.U16(unit);
}

bool ReadCountedText(CByteReader& in, std::u16string& text) {
  uint32_t length = 0;
  if (!in.U32(length) || length > in.Remaining() / 2) return false;
  text.assign(length, u'\0');
  for (char16_t& unit : text) {
    uint16_t read = 0;
    in.U16(read);
    unit = read;
  }
  return true;
}

}  // namespace vlx
