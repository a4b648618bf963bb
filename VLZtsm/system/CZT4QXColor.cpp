#include "VLZtsm/CZT4QXColor.h"

namespace {

// Index order, as 0xRRGGBB.
constexpr uint32_t kPalette[CZT4QXColor::kColorCount] = {
    0x800000, 0x802000, 0x503000, 0x606000, 0x008000, 0x007060, 0x000080, 0x500080, 0x800040, 0x000000,
    0xC01030, 0xC03000, 0x804000, 0x808000, 0x00B000, 0x008080, 0x0020A0, 0x800080, 0xC00070, 0x404040,
    0xFF0000, 0xF85010, 0xB07000, 0xC0C000, 0x40E020, 0x00C0A0, 0x0000FF, 0x8000F0, 0xE00080, 0x808080,
    0xF80030, 0xF06020, 0xF08000, 0xEAEC00, 0x00FF00, 0x00E0C0, 0x1050F8, 0x8030E0, 0xFF00FF, 0xC0C0C0,
    0xE04060, 0xF88050, 0xF8A000, 0xFFFF00, 0x80FC00, 0x00FFFF, 0x6080F8, 0xC060F8, 0xF860C0, 0xE0E0E0,
    0xF08080, 0xF8A080, 0xF0C070, 0xFFF0C0, 0xA0FCA0, 0x80F0F0, 0xA0C0F8, 0xD0A0F8, 0xFF80FF, 0xFFFFFF,
    0xF8C0C0, 0xF8D1C0, 0xF8E0C0, 0xF8FCC0, 0xC0FCC0, 0xC0FCF8, 0xC0C0F8, 0xE0C0F8, 0xF8C0E0,
};

int Channel(COLORREF color, int shift) { return int((color >> shift) & 0xFF); }

int Distance(COLORREF a, COLORREF b) {
  int sum = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int d = Channel(a, shift) - Channel(b, shift);
    sum += d * d;
  }
  return sum;
}

}  // namespace

CZT4QXColor::CZT4QXColor() {
  for (int i = 0; i < kColorCount; ++i) {
    const uint32_t rgb = kPalette[i];
    m_palette[i] = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
  }
}

// The nearest entry by the sum of squared channel differences; the first of equals wins.
int16_t CZT4QXColor::GetZT4QXColor(COLORREF& color) const {
  int best = -1, bestDistance = 0;
  for (int i = 0; i < kColorCount; ++i) {
    const int d = Distance(color & 0xFFFFFF, m_palette[i]);
    if (best < 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  if (best >= 0) color = m_palette[best];
  return static_cast<int16_t>(best);
}
