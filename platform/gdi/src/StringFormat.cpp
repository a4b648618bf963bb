#include "platform/gdi/StringFormat.h"

namespace Gdiplus {

const StringFormat* StringFormat::GenericDefault() {
  static const StringFormat format;
  return &format;
}

const StringFormat* StringFormat::GenericTypographic() {
  static const StringFormat format = [] {
    StringFormat f(StringFormatFlagsNoFitBlackBox | StringFormatFlagsLineLimit | StringFormatFlagsNoClip);
    f.m_trimming = StringTrimmingNone;
    f.m_typographic = true;
    return f;
  }();
  return &format;
}

Status StringFormat::SetMeasurableCharacterRanges(int32_t count, const CharacterRange* ranges) {
  if (count < 0 || (count > 0 && !ranges) || count > 32) return count > 32 ? ValueOverflow : InvalidParameter;
  m_ranges.assign(ranges, ranges + count);
  return Ok;
}

}  // namespace Gdiplus
