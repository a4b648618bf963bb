#pragma once
// The font, colour and alignment of a text (kinds XP_TEXT, XP_LABEL_TEXT, XP_REPORT_TEXT1 to 4).
#include <string_view>

#include "VLZtxx/records/CStyleRecord.h"
#include "platform/LogFont.h"

class CTextStyle : public vlx::CStyleRecord<CTextStyle, 0x3FF> {
public:
  // Seven font members own bits; the other font members are carried without one. The last two
  // members are stored as wordWrap, align but own bits 9 and 8.
  enum EMember : LONG {
    M_FACE_NAME = 0x1,
    M_HEIGHT = 0x2,
    M_WEIGHT = 0x4,
    M_ITALIC = 0x8,
    M_UNDERLINE = 0x10,
    M_STRIKE_OUT = 0x20,
    M_CHAR_SET = 0x40,
    M_COLOR = 0x80,
    M_ALIGN = 0x100,
    M_WORD_WRAP = 0x200,
  };

  LOGFONT font{};  // height held negated: 10 points is -10
  COLORREF color = 0;
  uint8_t wordWrap = 0;
  uint8_t align = 0;  // Windows text-alignment flags: horizontal in bits 1-2, vertical in bits 3-4

  explicit CTextStyle(LONG requested = 0);

  // Every change of the face name goes through here, so the buffer is zero after the terminator.
  void SetFaceName(std::u16string_view face) { SetFixedText(font.lfFaceName, face); }

  static std::span<const vlx::CFieldRule<CTextStyle>> Fields();
};
