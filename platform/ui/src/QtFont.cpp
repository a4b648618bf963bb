#include "platform/ui/QtFont.h"

#include <algorithm>
#include <cstdlib>

QFont QFontFromLogFont(const LOGFONT& logfont) {
  QFont font(QString::fromUtf16(logfont.lfFaceName));
  font.setPixelSize(std::max(1, int(std::abs(logfont.lfHeight))));
  const int weight = logfont.lfWeight ? int(logfont.lfWeight) : 400;
  font.setWeight(QFont::Weight(std::clamp(weight, 100, 900)));
  font.setItalic(logfont.lfItalic != 0);
  font.setUnderline(logfont.lfUnderline != 0);
  font.setStrikeOut(logfont.lfStrikeOut != 0);
  return font;
}
