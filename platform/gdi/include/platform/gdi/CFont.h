#pragma once
// A GDI font from a LOGFONT; its height is in logical units (negative: the em height).
#include "platform/LogFont.h"
#include "platform/gdi/CGdiObject.h"

class CFont : public CGdiObject {
public:
  CFont() : CGdiObject(Kind::Font) {}
  bool CreateFontIndirect(const LOGFONT* logfont) { if (!logfont) return false; m_logfont = *logfont; return created(true); }
  bool CreatePointFont(int tenthsOfPoint, const WCHAR* face);
  int GetLogFont(LOGFONT* logfont) const { if (!logfont) return 0; *logfont = m_logfont; return int(sizeof(LOGFONT)); }
  const LOGFONT& LogFont() const { return m_logfont; }

private:
  LOGFONT m_logfont{};
};
