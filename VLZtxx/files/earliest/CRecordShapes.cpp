#include "files/earliest/CRecordShapes.h"

#include <cstdlib>

#include "VLZtxx/records/PictureToImage.h"
#include "files/earliest/CReadState.h"
#include "files/earliest/CTextAttributes.h"
#include "files/earliest/ReaderTables.h"

namespace ZTX {

CBoxStyle FrameOf(const CRecord& record) {
  NeedsFixedSize(record);
  CBoxStyle style(CBoxStyle::M_SHAPE | CBoxStyle::M_STYLE | CBoxStyle::M_LINE_COLOR | CBoxStyle::M_LINE_STYLE);
  style.shape = static_cast<EBoxShape>(BoxShape(Word(record, 2)));
  style.style = static_cast<EBorderStyle>(FrameStyle(Word(record, 4)));
  style.lineStyle = static_cast<ELineStyle>(PenStyle(Word(record, 8)));
  style.lineColor = Colour(record, 10);
  if (style.lineStyle == LINE_NONE) style.lineStyle = LINE_SOLID, style.shape = static_cast<EBoxShape>(0);
  return style;
}

CBackground FillOf(const CRecord& record, size_t colourAt, size_t limitAt) {
  CBackground fill;
  if (Word(record, limitAt) < 0x45) {
    fill.SetStyle(CBackground::STYLE_SIMPLE);
    fill.color = Colour(record, colourAt);
  } else {
    fill.SetStyle(CBackground::STYLE_NONE);
  }
  return fill;
}

CLineStyle LineOf(const CRecord& record, double unit) {
  NeedsFixedSize(record);
  CLineStyle line(CLineStyle::M_STYLE | CLineStyle::M_WIDTH | CLineStyle::M_COLOR);
  line.style = static_cast<ELineStyle>(PenStyle(Word(record, 2)));
  line.width = Word(record, 4) * unit;
  line.color = Colour(record, 8);
  return line;
}

CShadowStyle ShadowOf(const CRecord& record, double unit) {
  NeedsFixedSize(record);
  CShadowStyle shadow(0x3F);
  shadow.style = static_cast<EShadowStyle>(SmallCode(Word(record, 2)));
  shadow.offsetHorizontal = Short(record, 6) * unit;
  shadow.offsetVertical = Short(record, 4) * unit;
  shadow.shadowColor = Colour(record, 8);
  shadow.hiliteColor = Colour(record, 12);
  CTextAttributes::Direct(shadow);
  return shadow;
}

CZtImageStyle PictureFormatOf(const CRecord& record, double unit) {
  NeedsFixedSize(record);
  CPictureStyle format(0x0F);
  format.targetSize = {std::abs(Long(record, 0x0A)) * unit, std::abs(Long(record, 0x0E)) * unit};
  const WORD fit = Word(record, 0x26);
  format.placement = fit == 0 ? 0x18 : fit == 2 ? 0x1A : 0x1E;
  if (Word(record, 0x24) != 0) format.placement |= CPictureStyle::F_STRETCHED;
  if (Word(record, 0x22) == 0) format.placement |= CPictureStyle::F_PERCENT, format.targetSize = {100.0, 100.0};
  return ImageStyleFromPicture(format);
}

bool ArrowOf(const CRecord& record, double unit, CLineStyle& line) {
  NeedsFixedSize(record);
  const WORD which = Word(record, 8);
  if (which > 1) return false;
  CArrowStyle& arrow = which == 0 ? line.startArrow : line.endArrow;
  arrow.arrowKind = Word(record, 2) == 0 ? 1 : 0;
  arrow.height = Word(record, 4) * unit;
  arrow.length = Word(record, 6) * unit;
  arrow.offset = Word(record, 10) * unit;
  line.members |= which == 0 ? CLineStyle::M_START_ARROW : CLineStyle::M_END_ARROW;
  return true;
}

}  // namespace ZTX
