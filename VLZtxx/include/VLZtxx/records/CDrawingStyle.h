#pragma once
// What kind of drawing it is, where it sits and what it is bound to (kind XP_DRAWING).
#include "VLZtxx/records/CStyleRecord.h"
#include "vlx/XVariant.h"

// Combining values: the horizontal position (0, 1, 2), the vertical one (0, 16, 32, 48) and
// what the drawing is bound to (0 the page, 256 a sub-chart, 512 a box).
enum EDrawingBinding : int32_t {
  BIND_LEFT = 0,
  BIND_CENTER = 1,
  BIND_RIGHT = 2,
  BIND_TOP = 0,
  BIND_TOP2 = 16,  // below the page header when bound to the page
  BIND_MIDDLE = 32,
  BIND_BOTTOM = 48,
  BIND_NOTHING = 0,
  BIND_SUBCHART = 256,
  BIND_BOX = 512,
};

class CDrawingStyle : public vlx::CStyleRecord<CDrawingStyle, 0xFFF> {
public:
  enum EMember : LONG {
    M_DRAWING_TYPE = 0x1,
    M_HOR_BINDING = 0x2,
    M_VERT_BINDING = 0x4,
    M_BINDING = 0x8,
    M_TOP = 0x10,
    M_LEFT = 0x20,
    M_RIGHT = 0x40,
    M_BOTTOM = 0x80,
    M_HIDDEN = 0x100,
    M_NO_WRAP = 0x200,
    M_LINK_TITLE = 0x400,
    M_LINK_ADDRESS = 0x800,
  };

  int32_t drawingType = 0;  // 1 line, 2 shape, 3 to 5 text, 6 picture, 7 comment
  EDrawingBinding horBinding = BIND_LEFT;
  EDrawingBinding vertBinding = BIND_TOP;
  EDrawingBinding binding = BIND_NOTHING;  // one field with anchor
  XPtr<vlx::XObj> anchor;  // the sub-chart or position bound to
  CDoubleRect rect;  // inches; the top edge owns bit 4, the left edge bit 5
  BYTE hidden = 0;
  BYTE noWrap = 0;  // set and 1: text is drawn without word wrap
  XVariant linkTitle;
  XVariant linkAddress;  // empty: no hyperlink

  explicit CDrawingStyle(LONG requested = 0) : CStyleRecord(requested) {}

  // The text is laid out without word wrap only when the field is set and holds 1.
  bool IsNoWrap() const { return (members & M_NO_WRAP) && noWrap == 1; }

  static std::span<const vlx::CFieldRule<CDrawingStyle>> Fields();
};
