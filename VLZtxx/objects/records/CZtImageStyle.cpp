#include "VLZtxx/records/CZtImageStyle.h"

#include <utility>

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

namespace {
// Each frame field's bit in a picture record and in a box record.
constexpr std::pair<LONG, LONG> kFrameBits[] = {{CZtImageStyle::M_BACKGROUND, CBoxStyle::M_BACKGROUND},
                                                {CZtImageStyle::M_STYLE, CBoxStyle::M_STYLE},
                                                {CZtImageStyle::M_LINE_COLOR, CBoxStyle::M_LINE_COLOR},
                                                {CZtImageStyle::M_LINE_STYLE, CBoxStyle::M_LINE_STYLE}};
}  // namespace

CBoxStyle CZtImageStyle::GetFrame() const {
  CBoxStyle frame;
  frame.background = background;
  frame.style = style;
  frame.lineColor = lineColor;
  frame.lineStyle = lineStyle;
  for (const auto& [image, box] : kFrameBits)
    if (members & image) frame.members |= box;
  return frame;
}

void CZtImageStyle::SetFrame(const CBoxStyle& frame, LONG mask) {
  if (mask == 0) mask = kFrameMembers;
  if (mask & M_BACKGROUND) background = frame.background;
  if (mask & M_STYLE) style = frame.style;
  if (mask & M_LINE_COLOR) lineColor = frame.lineColor;
  if (mask & M_LINE_STYLE) lineStyle = frame.lineStyle;
  for (const auto& [image, box] : kFrameBits) {
    if (!(mask & image)) continue;
    members = (frame.members & box) ? (members | image) : (members & ~image);
  }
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
