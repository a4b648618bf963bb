#pragma once
// Fixed character buffers inside records (face names, separators).
#include <algorithm>
#include <cstddef>
#include <string_view>

#include "platform/Types.h"

// The text, cut to leave room for the terminator, then zeros to the end of the buffer: a buffer
// never keeps bytes of an older, longer text, so equal texts give equal buffers.
template <size_t N>
void SetFixedText(WCHAR (&buffer)[N], std::u16string_view text) {
  static_assert(N > 0);
  const size_t used = std::min(text.size(), N - 1);
  for (size_t i = 0; i < N; ++i) buffer[i] = i < used ? text[i] : WCHAR(0);
}

// The text of a buffer up to its first terminator, never past its end.
template <size_t N>
std::u16string_view FixedTextView(const WCHAR (&buffer)[N]) {
  return std::u16string_view(buffer, std::find(buffer, buffer + N, WCHAR(0)) - buffer);
}
