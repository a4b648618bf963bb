#pragma once
// The outline side of a font program built from glyph outlines: the font base with its metrics
// and glyphs, the glyphs' contours of cubic segments read from the platform's native outlines,
// and each glyph's Type 2 charstring. Coordinates are font units of the em square.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cff/CharString.h"
#include "platform/LogFont.h"

class CBF;
class CPDFDC;
class CPdfFont;
class CPdfStreamedObj;
struct CFE;

struct CFPoint {
  double x = 0, y = 0;
  bool operator==(const CFPoint&) const = default;
};

// A cubic segment from the previous end point.
class CSpline {
public:
  CSpline(CFPoint c1, CFPoint c2, CFPoint end) : m_points{c1, c2, end} {}
  virtual ~CSpline() = default;
  // Each point as its delta from the current point, then rrcurveto.
  virtual void WriteCharString(CCharString& out, CFPoint& current) const;
  const CFPoint& End() const { return m_points[2]; }
  const CFPoint* Points() const { return m_points; }

private:
  CFPoint m_points[3];
};

class CContour {
public:
  virtual ~CContour() = default;
  virtual void WriteCharString(CCharString& out, CFPoint& current, bool& first) const = 0;
};

class CBzCntr : public CContour {
public:
  // One polygon header and its curve records of a native outline; `bytes` holds at least the
  // header's byte count.
  CBzCntr(const uint8_t* bytes, size_t size);
  void WriteCharString(CCharString& out, CFPoint& current, bool& first) const override;
  const CFPoint& Start() const { return m_start; }
  const std::vector<CSpline>& Segments() const { return m_segments; }

private:
  void AddLine(CFPoint from, CFPoint to) { m_segments.emplace_back(to, from, to); }

  CFPoint m_start;
  std::vector<CSpline> m_segments;
};

class CSmbl {
public:
  explicit CSmbl(char16_t ch) : m_char(ch) {}
  // The contours of a native outline, one per polygon header that lies inside the buffer.
  void AddContours(const uint8_t* bytes, size_t size);
  void BuildCharString(CCharString& out) const;
  std::string GetName(bool slash) const;
  char16_t Char() const { return m_char; }
  const std::vector<std::unique_ptr<CContour>>& Contours() const { return m_contours; }

  int32_t a = 0;
  uint32_t b = 0;
  int32_t c = 0;

private:
  char16_t m_char;
  std::vector<std::unique_ptr<CContour>> m_contours;
};

class CBF {
public:
  CBF(CFE* entry, CPDFDC* dc);
  virtual ~CBF() = default;
  CBF(const CBF&) = delete;
  CBF& operator=(const CBF&) = delete;

  virtual bool LoadMetrics() = 0;
  virtual bool GetGlyphABC(CSmbl& glyph) = 0;
  // The native outline of the glyph's character; empty when it has none.
  virtual std::vector<uint8_t> GetGlyphOutline(char16_t ch) = 0;
  virtual int GetPaintType() const = 0;
  // The program stream of a font of type 1; null for the others.
  virtual CPdfStreamedObj* CreateProgramStream(CPdfFont&) { return nullptr; }

  // The entry's font at a height of one em.
  bool MakeEmLogFont(LOGFONTW& out) const;
  std::string GetFontBBoxText(bool scaled) const;
  void GetFontBBox(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) const;
  CSmbl& GetGlyph(char16_t ch);
  std::vector<std::string> GetGlyphNames() const;
  const std::vector<std::unique_ptr<CSmbl>>& Glyphs() const { return m_glyphs; }
  const LOGFONTW& LogFont() const { return m_font; }
  CFE* Entry() const { return m_entry; }

  int32_t emSquare = 1000;
  int32_t boxLeft = 0, boxTop = 0, boxRight = 0, boxBottom = 0;
  double strikeoutPosition = 0, strikeoutSize = 0, underscorePosition = 0, underscoreSize = 0;
  double ascent = 0, descent = 0;
  double italicAngle = 0, slant = 0;
  uint32_t flags = 0;
  double stemV = 0, capHeight = 0, xHeight = 0;

protected:
  LOGFONTW m_font{};
  CFE* m_entry;
  CPDFDC* m_dc;

private:
  double RightEdge() const;
  std::vector<std::unique_ptr<CSmbl>> m_glyphs;
};
