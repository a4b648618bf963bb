#include "objects/records/BoxStyle.h"

bool CBoxStyle::SameField(int bit, const CBoxStyle& other, vlx::EFieldTest) const {
  switch (bit) {
    case BIT_SHAPE: return shape == other.shape;
    case BIT_BACKGROUND: return background == other.background;
    case BIT_STYLE: return style == other.style;
    case BIT_LINE_COLOR: return lineColor == other.lineColor;
    case BIT_LINE_STYLE: return lineStyle == other.lineStyle;
  }
  return true;
}

void CBoxStyle::CopyField(int bit, const CBoxStyle& other) {
  switch (bit) {
    case BIT_SHAPE: shape = other.shape; break;
    case BIT_BACKGROUND: background = other.background; break;
    case BIT_STYLE: style = other.style; break;
    case BIT_LINE_COLOR: lineColor = other.lineColor; break;
    case BIT_LINE_STYLE: lineStyle = other.lineStyle; break;
  }
}
