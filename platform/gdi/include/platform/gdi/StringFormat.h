#pragma once
// Layout of text in a rectangle: flags, alignments, trimming and measurable character ranges.
#include <vector>

#include "platform/gdi/GdiplusTypes.h"

namespace Gdiplus {

class StringFormat {
public:
  explicit StringFormat(int32_t flags = 0, uint16_t = 0) : m_flags(flags) {}
  explicit StringFormat(const StringFormat* format) : StringFormat(format ? *format : StringFormat()) {}
  StringFormat(const StringFormat&) = default;
  StringFormat& operator=(const StringFormat&) = default;
  StringFormat* Clone() const { return new StringFormat(*this); }
  // The generic default format pads each line by 1/6 em on both sides; the typographic one does not
  // and has the flags NoFitBlackBox, LineLimit and NoClip.
  static const StringFormat* GenericDefault();
  static const StringFormat* GenericTypographic();

  Status SetFlags(int32_t flags) { m_flags = flags; return Ok; }
  int32_t GetFlags() const { return m_flags; }
  Status SetAlignment(StringAlignment a) { m_align = a; return Ok; }
  StringAlignment GetAlignment() const { return m_align; }
  Status SetLineAlignment(StringAlignment a) { m_lineAlign = a; return Ok; }
  StringAlignment GetLineAlignment() const { return m_lineAlign; }
  Status SetTrimming(StringTrimming t) { m_trimming = t; return Ok; }
  StringTrimming GetTrimming() const { return m_trimming; }
  Status SetHotkeyPrefix(int32_t) { return Ok; }
  Status SetMeasurableCharacterRanges(int32_t count, const CharacterRange* ranges);
  int32_t GetMeasurableCharacterRangeCount() const { return int32_t(m_ranges.size()); }
  const std::vector<CharacterRange>& Ranges() const { return m_ranges; }
  bool Typographic() const { return m_typographic; }
  Status GetLastStatus() const { return Ok; }

private:
  int32_t m_flags;
  StringAlignment m_align = StringAlignmentNear, m_lineAlign = StringAlignmentNear;
  StringTrimming m_trimming = StringTrimmingCharacter;
  std::vector<CharacterRange> m_ranges;
  bool m_typographic = false;
};

}  // namespace Gdiplus
