#include "platform/gdi/CFont.h"

#include <cmath>

#include "platform/FixedText.h"

// Tenths of a point at the 96-dpi screen.
bool CFont::CreatePointFont(int tenthsOfPoint, const WCHAR* face) {
  if (!face || tenthsOfPoint <= 0) return false;
  m_logfont = LOGFONT{};
  m_logfont.lfHeight = -LONG(std::lround(tenthsOfPoint * 96.0 / 720.0));
  m_logfont.lfWeight = 400;
  m_logfont.lfCharSet = 1;
  SetFixedText(m_logfont.lfFaceName, face);
  return created(true);
}
