#pragma once
// Connectors and drawn lines, with their arrow ends (kinds XP_LINE, XP_LS_ITEM_LINE1, XP_LS_ITEM_LINE2).
#include "VLZtxx/records/CArrowStyle.h"
#include "VLZtxx/records/CStyleRecord.h"

// Dash styles, as the Windows pen styles: a geometric pen with mitred joins, or the null pen.
// Any other value is drawn solid.
enum ELineStyle : int32_t {
  LINE_NONE = 5,
  LINE_SOLID = 0x12000,
  LINE_DASHED = 0x12001,
  LINE_DOTTED = 0x12002,
};

class CLineStyle : public vlx::CStyleRecord<CLineStyle, 0x7F> {
public:
  enum EMember : LONG {
    M_STYLE = 0x1,
    M_DIRECTION = 0x2,
    M_COLOR = 0x4,
    M_WIDTH = 0x8,
    M_START_ARROW = 0x10,
    M_END_ARROW = 0x20,
    M_LINE_KIND = 0x40,
    // Only a box's line answers it: the side a free-form box's incoming line enters by, kept in
    // bits 7 to 11 of the same word as the connector's visibility.
    M_FREE_FORM = 0x80,
  };
  // The free-form bits of the word: 0x100 left, 0x200 top, 0x400 right, 0x800 bottom, 0x80 flip.
  static constexpr int32_t kFreeFormBits = 0xF80;

  ELineStyle style = LINE_SOLID;
  int32_t direction = 0;  // odd: left-top to right-bottom; even: left-bottom to right-top
  COLORREF color = 0;
  double width = 0.0;  // inches
  CArrowStyle startArrow;
  CArrowStyle endArrow;
  int32_t lineKind = 0;  // connector visibility: 1 hidden, 2 shown; and the free-form bits

  explicit CLineStyle(LONG requested = 0) : CStyleRecord(requested) {}

  // The stored form: the mask, then every member in storage order, packed. Reading takes
  // exactly StoredSize() bytes; anything else leaves the record as it was.
  static size_t StoredSize();
  void WriteStored(CByteWriter& out) const;
  bool ReadStored(const BYTE* data, size_t length);

  static std::span<const vlx::CFieldRule<CLineStyle>> Fields();
};
