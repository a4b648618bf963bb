#pragma once
// Dialog units of a template's font, as Windows computes them: across, a quarter of the font's
// mean character width (the width of the 52 letters over 26, plus one, halved); down, an eighth
// of its height. The dialog fonts are shown as Liberation Sans at the point size on the screen's
// logical resolution.
#include <QFont>
#include <QRect>

#include "platform/Types.h"

class CDialogUnits {
public:
  CDialogUnits(const WCHAR* fontName, int pointSize);
  const QFont& Font() const { return m_font; }
  QRect ToPixels(int x, int y, int cx, int cy) const { return QRect(X(x), Y(y), X(cx), Y(cy)); }
  int X(int units) const;
  int Y(int units) const;

private:
  QFont m_font;
  int m_baseX;
  int m_baseY;
};
