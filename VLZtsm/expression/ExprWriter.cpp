#include "expression/ExprWriter.h"

#include <algorithm>

namespace expression {

namespace {

bool isNarrow(const std::u16string& text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 256; });
}

void writeLength(CByteWriter& out, size_t length) {
  if (length < kStoredLongLength) {
    out.U8(static_cast<BYTE>(length));
  } else {
    out.U8(kStoredLongLength);
    out.I32(static_cast<LONG>(length));
  }
}

long lengthSize(size_t length) { return length < kStoredLongLength ? 1 : 5; }

}  // namespace

void WriteFlag(CByteWriter& out, bool value) { out.U8(value ? 0 : 1); }

void WriteText(CByteWriter& out, const std::u16string& text) {
  if (isNarrow(text)) {
    writeLength(out, text.size());
    for (char16_t c : text) out.U8(static_cast<BYTE>(c));
    return;
  }
  out.U8(kStoredLongLength);
  out.I32(kStoredWideMarker);
  writeLength(out, text.size());
  for (char16_t c : text) out.U16(c);
}

long TextSize(const std::u16string& text) {
  const long n = static_cast<long>(text.size());
  return isNarrow(text) ? lengthSize(text.size()) + n : 5 + lengthSize(text.size()) + 2 * n;
}

}  // namespace expression
