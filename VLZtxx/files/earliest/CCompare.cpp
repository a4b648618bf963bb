#include "files/earliest/CCompare.h"

#include <algorithm>

#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CDrawingStyle.h"

namespace ZTX {
namespace {

int typeOf(vlx::XObj* drawing) {
  XPropAuto<CPropT<CDrawingStyle, XP_DRAWING>> style(CDrawingStyle::M_DRAWING_TYPE);
  return drawing && GetObjectProp(drawing, &style) ? style.drawingType : 0;
}

}  // namespace

int CCompare::Rank(int drawingType) {
  switch (drawingType) {
    case 6: return 1;
    case 2: return 2;
    case 1: return 3;
    case 3:
    case 4: return 4;
    case 5: return 5;
    default: return 0;
  }
}

int CCompare::rankOf(vlx::XObj* drawing) const {
  constexpr int kShape = 2;
  const bool frame = std::find(m_textFrames.begin(), m_textFrames.end(), drawing) != m_textFrames.end();
  return Rank(frame ? kShape : typeOf(drawing));
}

int CCompare::Compare(vlx::XObj* a, vlx::XObj* b) { return rankOf(a) - rankOf(b); }

}  // namespace ZTX
