#include "VLZtxx/records/CDrawingStyle.h"

std::span<const vlx::CFieldRule<CDrawingStyle>> CDrawingStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CDrawingStyle> kFields[] = {
      Field1<&CDrawingStyle::drawingType>(M_DRAWING_TYPE),
      Field1<&CDrawingStyle::horBinding>(M_HOR_BINDING),
      Field1<&CDrawingStyle::vertBinding>(M_VERT_BINDING),
      Field<CDrawingStyle, Member<&CDrawingStyle::binding, field::Split<field::Exact, field::Ignore>>, Member<&CDrawingStyle::anchor, field::Identity>>(M_BINDING),
      Field<CDrawingStyle, Nested<&CDrawingStyle::rect, &CDoubleRect::top, field::Near>>(M_TOP),
      Field<CDrawingStyle, Nested<&CDrawingStyle::rect, &CDoubleRect::left, field::Near>>(M_LEFT),
      Field<CDrawingStyle, Nested<&CDrawingStyle::rect, &CDoubleRect::right, field::Near>>(M_RIGHT),
      Field<CDrawingStyle, Nested<&CDrawingStyle::rect, &CDoubleRect::bottom, field::Near>>(M_BOTTOM),
      Field1<&CDrawingStyle::hidden>(M_HIDDEN),
      Field1<&CDrawingStyle::noWrap>(M_NO_WRAP),
      Field1<&CDrawingStyle::linkTitle>(M_LINK_TITLE),
      Field1<&CDrawingStyle::linkAddress>(M_LINK_ADDRESS),
  };
  return kFields;
}
