#include "objects/records/BoxStyle.h"

bool CBoxStyle::SameField(LONG member, const CBoxStyle& other, vlx::EFieldTest) const {
  switch (member) {
    case M_SHAPE: return shape == other.shape;
    case M_BACKGROUND: return background == other.background;
    case M_STYLE: return style == other.style;
    case M_LINE_COLOR: return lineColor == other.lineColor;
    case M_LINE_STYLE: return lineStyle == other.lineStyle;
  }
  return true;
}

void CBoxStyle::CopyField(LONG member, const CBoxStyle& other) {
  switch (member) {
    case M_SHAPE: shape = other.shape; break;
    case M_BACKGROUND: background = other.background; break;
    case M_STYLE: style = other.style; break;
    case M_LINE_COLOR: lineColor = other.lineColor; break;
    case M_LINE_STYLE: lineStyle = other.lineStyle; break;
  }
}
