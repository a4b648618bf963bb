#include "platform/ooxml/Gradient.h"

namespace ooxml {

int GradientStyleFromCode(int32_t code) {
  switch (code) {
    case 0x100: return 2;
    case 0x200: return 3;
    case 0x300: return 4;
    case 0x400: return 5;
    case 0x500: return 6;
    default: return 1;
  }
}

int GradientVariant(int style, int variant) {
  if (style >= 3 && style <= 5 && (variant == 1 || variant == 2)) return 3 - variant;
  if (style == 6 && (variant == 0 || variant == 1)) return 1 - variant;
  return variant;
}

}  // namespace ooxml
