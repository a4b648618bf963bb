#pragma once
// The frame and fill of a box or a drawn shape (kind XP_BOX).
#include "VLZtxx/records/CBackground.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CStyleRecord.h"

enum EBoxShape : int32_t {
  SHAPE_RECTANGLE = 1,
  SHAPE_ROUND_RECTANGLE = 2,
  SHAPE_OCTAGON = 3,
  SHAPE_TRIANGLE = 4,
  SHAPE_CIRCLE = 5,
  SHAPE_TRIANGLE_IN_RECTANGLE = 6,
  SHAPE_CIRCLE_IN_RECTANGLE = 7,
  SHAPE_CIRCLE_IN_TRIANGLE = 8,
  SHAPE_INV_TRIANGLE_IN_RECTANGLE = 9,
  SHAPE_RHOMBUS = 10,
};

enum EBorderStyle : int32_t {
  BORDER_NONE = 0,
  BORDER_HAIR = 1,
  BORDER_SINGLE = 2,
  BORDER_DOUBLE = 3,
  BORDER_TRIPLE = 4,
  BORDER_QUAD = 5,
  BORDER_SINGLE_SINGLE = 6,
  BORDER_DOUBLE_SINGLE = 7,
  BORDER_TRIPLE_SINGLE = 8,
  BORDER_QUAD_SINGLE = 9,
  BORDER_SINGLE_DOUBLE = 10,
  BORDER_SINGLE_TRIPLE = 11,
  BORDER_SINGLE_QUAD = 12,
};

class CBoxStyle : public vlx::CStyleRecord<CBoxStyle, 0x1F> {
public:
  enum EMember : LONG {
    M_SHAPE = 0x1,
    M_BACKGROUND = 0x2,
    M_STYLE = 0x4,
    M_LINE_COLOR = 0x8,
    M_LINE_STYLE = 0x10,
  };

  EBoxShape shape = SHAPE_RECTANGLE;
  CBackground background;  // no fill, size 0 x 0, no picture
  EBorderStyle style = BORDER_NONE;
  COLORREF lineColor = 0;
  ELineStyle lineStyle = LINE_SOLID;

  explicit CBoxStyle(LONG requested = 0) : CStyleRecord(requested) {}

  static std::span<const vlx::CFieldRule<CBoxStyle>> Fields();
};
