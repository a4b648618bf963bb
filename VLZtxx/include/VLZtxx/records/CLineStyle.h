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
  };

  ELineStyle style = LINE_SOLID;
  int32_t direction = 0;  // odd: left-top to right-bottom; even: left-bottom to right-top
  COLORREF color = 0;
  double width = 0.0;  // inches
  CArrowStyle startArrow;
  CArrowStyle endArrow;
  int32_t lineKind = 0;  // connector visibility: 1 hidden, 2 shown

  explicit CLineStyle(LONG requested = 0) : CStyleRecord(requested) {}

  static std::span<const vlx::CFieldRule<CLineStyle>> Fields();
};
