#pragma once
// Maps colours to the nearest colour of the fixed 69-colour palette of the older 4QX edition.
#include <array>
#include <cstdint>

#include "platform/Types.h"

class CZT4QXColor {
public:
  static constexpr int kColorCount = 69;

  CZT4QXColor();
  // Replaces the colour (0x00BBGGRR) by its nearest palette colour and returns that index;
  // -1, with the colour unchanged, when no index is found.
  int16_t GetZT4QXColor(COLORREF& color) const;

private:
  std::array<COLORREF, kColorCount> m_palette;
};
