#include "cff/CffProgram.h"

#include <cmath>
#include <cstdio>

#include "cff/OutlineFont.h"

namespace NsCFF {

void Put16(ICFFStream& out, uint32_t value) {
  out.PutByte(uint8_t(value >> 8 & 0xFF));
  out.PutByte(uint8_t(value & 0xFF));
}

void PutOffset(ICFFStream& out, uint32_t value) {
  for (int i = out.GetOffSize() - 1; i >= 0; --i) out.PutByte(uint8_t(value >> (8 * i) & 0xFF));
}

int OffSizeFor(uint64_t value) {
  int size = 1;
  while (value >= 256) value >>= 8, ++size;
  return size;
}

void PutDictInt(ICFFStream& out, int64_t v) {
  if (v >= -107 && v <= 107) {
    out.PutByte(uint8_t(v + 139));
  } else if (v >= 108 && v <= 1131) {
    Put16(out, uint32_t(v - 108 + 0xF700));
  } else if (v >= -1131 && v <= -108) {
    Put16(out, uint32_t(-v - 108 + 0xFB00));
  } else if (v >= -32768 && v <= 32767) {
    out.PutByte(28);
    Put16(out, uint32_t(v) & 0xFFFF);
  } else {
    out.PutByte(29);
    const uint32_t u = uint32_t(int32_t(v));
    Put16(out, u >> 16);
    Put16(out, u & 0xFFFF);
  }
}

void PutDictReal(ICFFStream& out, double value) {
  if (!std::isfinite(value)) value = 0;
  if (value == std::trunc(value) && std::abs(value) < 2147483648.0) return PutDictInt(out, int64_t(value));
  char text[64];
  std::snprintf(text, sizeof text, "%g", value);
  std::vector<uint8_t> nibbles;
  for (const char* p = text; *p; ++p) {
    if (*p >= '0' && *p <= '9')
      nibbles.push_back(uint8_t(*p - '0'));
    else if (*p == '.')
      nibbles.push_back(0xa);
    else if (*p == 'e' || *p == 'E') {
      if (p[1] == '-')
        nibbles.push_back(0xc), ++p;
      else
        nibbles.push_back(0xb);
      if (p[1] == '+') ++p;  // "%g" writes the exponent's sign; a plus is the plain form
    } else if (*p == '-')
      nibbles.push_back(0xe);
    else
      nibbles.push_back(0xd);
  }
  nibbles.push_back(0xf);
  if (nibbles.size() % 2) nibbles.push_back(0xf);
  out.PutByte(30);
  for (size_t i = 0; i < nibbles.size(); i += 2) out.PutByte(uint8_t(nibbles[i] << 4 | nibbles[i + 1]));
}

void PutDictOperator(ICFFStream& out, int code) {
  if (code >= 0x0C00) out.PutByte(12);
  out.PutByte(uint8_t(code & 0xFF));
}

int CVecStream::GetOffSize() const { return m_owner.GetOffSize(); }
void CVecStream::SetOffSize(int size) { m_owner.SetOffSize(size); }

void CTopDictObj::Rebuild() {
  m_bytes.clear();
  const CBF& f = m_owner.Font();
  if (f.flags & 1) PutDictInt(*this, 1), PutDictOperator(*this, 0x0C01);
  if (const int paint = f.GetPaintType()) PutDictInt(*this, paint), PutDictOperator(*this, 0x0C05);
  if (f.italicAngle != 0) PutDictReal(*this, f.italicAngle), PutDictOperator(*this, 0x0C02);
  if (f.underscorePosition != -100) PutDictReal(*this, f.underscorePosition), PutDictOperator(*this, 0x0C03);
  if (f.underscoreSize != 50) PutDictReal(*this, f.underscoreSize), PutDictOperator(*this, 0x0C04);
  int32_t left, top, right, bottom;
  f.GetFontBBox(left, top, right, bottom);
  for (int32_t v : {left, bottom, right, top}) PutDictInt(*this, v);
  PutDictOperator(*this, 5);
  const double scale = 1.0 / f.emSquare;
  for (double v : {scale, 0.0, 0.0, scale, 0.0, 0.0}) PutDictReal(*this, v);
  PutDictOperator(*this, 0x0C07);
  PutDictInt(*this, m_owner.CharsetOffset()), PutDictOperator(*this, 15);
  PutDictInt(*this, m_owner.EncodingOffset()), PutDictOperator(*this, 16);
  PutDictInt(*this, m_owner.CharStringsOffset()), PutDictOperator(*this, 17);
  PutDictInt(*this, 0), PutDictInt(*this, m_owner.PrivateOffset()), PutDictOperator(*this, 18);
}

void CFFDict::Write(ICFFStream& out) {
  Put16(out, uint32_t(m_pieces.size()));
  if (m_pieces.empty()) return;
  uint64_t total = 0;
  for (const auto& piece : m_pieces) total += piece->GetSize();
  out.SetOffSize(OffSizeFor(total + 1));
  out.PutByte(uint8_t(out.GetOffSize()));
  uint32_t offset = 1;
  PutOffset(out, offset);
  for (const auto& piece : m_pieces) PutOffset(out, offset += uint32_t(piece->GetSize()));
  for (const auto& piece : m_pieces) piece->Write(out);
}

namespace {

class CChrStrsObject : public CBvObj {
public:
  explicit CChrStrsObject(const CSmbl& glyph) {
    CCharString charString;
    glyph.BuildCharString(charString);
    m_bytes = charString.Bytes();
  }
};

}  // namespace

CFFHelper::CFFHelper(CBF& font) : m_font(font), m_private(*this), m_charset(*this), m_encoding(*this) {
  m_names.Add(std::make_unique<CStdString>(""));
  m_charset.PutByte(0);
  m_encoding.PutByte(0);
  const auto& glyphs = font.Glyphs();
  if (!glyphs.empty()) m_encoding.PutByte(uint8_t(glyphs.size()));
  m_charStrings.Add(std::make_unique<CBvObj>(std::vector<uint8_t>{14}));  // .notdef: endchar
  for (size_t k = 1; k <= glyphs.size(); ++k) {
    const CSmbl& glyph = *glyphs[k - 1];
    m_encoding.PutByte(uint8_t(k));
    const uint32_t sid = uint32_t(390 + k);
    m_strings.Add(std::make_unique<CSIDObj>(glyph.GetName(false), sid));
    Put16(m_charset, sid);
    m_charStrings.Add(std::make_unique<CChrStrsObject>(glyph));
  }
}

void CFFHelper::Pass() {
  const uint32_t previous = m_length;
  m_out.clear();
  PutByte(1), PutByte(0), PutByte(4), PutByte(uint8_t(OffSizeFor(uint64_t(previous) + 1)));
  if (m_topDicts.Count() == 0)
    m_topDicts.Add(std::make_unique<CTopDictObj>(*this));
  else
    m_topDicts.Piece(0).Rebuild();
  m_names.Write(*this);
  m_topDicts.Write(*this);
  m_strings.Write(*this);
  m_globalSubrs.Write(*this);
  m_charset.Write(*this);
  m_encoding.Write(*this);
  m_charStringsOffset = uint32_t(Tell());
  m_charStrings.Write(*this);
  m_privateOffset = uint32_t(Tell());
  m_private.Write(*this);
  m_length = uint32_t(Tell());
}

std::vector<uint8_t> CFFHelper::Build() {
  // Each pass settles the offsets the previous one measured; two or three passes suffice.
  for (int pass = 0; pass < 16; ++pass) {
    const uint32_t previous = m_length;
    Pass();
    if (m_length == previous) break;
  }
  return m_out;
}

}  // namespace NsCFF
