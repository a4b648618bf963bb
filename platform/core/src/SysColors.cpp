#include "platform/SysColors.h"

namespace {

constexpr COLORREF Rgb(int r, int g, int b) { return COLORREF(r | (g << 8) | (b << 16)); }

}  // namespace

COLORREF GetSysColor(int index) {
  switch (index) {
    case COLOR_MENU: case COLOR_BTNFACE: return Rgb(212, 208, 200);
    case COLOR_WINDOW: case COLOR_HIGHLIGHTTEXT: case COLOR_BTNHIGHLIGHT: return Rgb(255, 255, 255);
    case COLOR_HIGHLIGHT: return Rgb(10, 36, 106);
    case COLOR_BTNSHADOW: case COLOR_GRAYTEXT: return Rgb(128, 128, 128);
    case COLOR_3DDKSHADOW: return Rgb(64, 64, 64);
    default: return Rgb(0, 0, 0);
  }
}
