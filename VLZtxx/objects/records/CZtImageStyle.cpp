#include "VLZtxx/records/CZtImageStyle.h"

std::span<const vlx::CFieldRule<CZtImageStyle>> CZtImageStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CZtImageStyle> kFields[] = {
      Field<CZtImageStyle, Member<&CZtImageStyle::sizeMode>, Member<&CZtImageStyle::scale, field::Micro>,
            Member<&CZtImageStyle::rect, field::Micro>>(M_SIZE),
      Field1<&CZtImageStyle::keepAspectRatio>(M_KEEP_ASPECT_RATIO),
      Field1<&CZtImageStyle::align>(M_ALIGN),
      Field1<&CZtImageStyle::style>(M_STYLE),
      Field1<&CZtImageStyle::lineColor>(M_LINE_COLOR),
      Field1<&CZtImageStyle::lineStyle>(M_LINE_STYLE),
      Field1<&CZtImageStyle::background>(M_BACKGROUND),
  };
  return kFields;
}

CDoubleRect CZtImageStyle::Fit(const CDoubleRect& area, double width, double height, const CZtImageStyle* style) {
  constexpr BYTE kRight = 2, kCentre = 6, kBottom = 8, kMiddle = 24, kCentred = kCentre | kMiddle;
  const double areaWidth = area.right - area.left, areaHeight = area.bottom - area.top;
  if (width <= 0 || height <= 0) return area;
  const double byWidth = areaWidth / width, byHeight = areaHeight / height;
  if (byWidth == byHeight) return area;
  const BYTE align = style ? style->align : kCentred;
  CDoubleRect fitted = area;
  if (byHeight < byWidth) {
    const double shown = width * byHeight, room = areaWidth - shown;
    const BYTE across = align & kCentre;
    fitted.left += across == kRight ? room : across == kCentre ? room / 2 : 0;
    fitted.right = fitted.left + shown;
  } else {
    const double shown = height * byWidth, room = areaHeight - shown;
    const BYTE down = align & kMiddle;
    fitted.top += down == kBottom ? room : down == kMiddle ? room / 2 : 0;
    fitted.bottom = fitted.top + shown;
  }
  return fitted;
}
