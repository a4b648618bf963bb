#include "platform/gdi/FontFamily.h"

#include <cmath>

#include "FontFace.h"
#include "platform/FixedText.h"

namespace Gdiplus {

namespace {
const CFontFace& faceOf(const FontFamily& family, int32_t style) {
  return CFontFace::Get(family.ResolvedName(), (style & FontStyleBold) != 0, (style & FontStyleItalic) != 0);
}
}  // namespace

FontFamily::FontFamily(const WCHAR* name, const void*) : m_name(name ? name : u"") {
  m_resolved = CFontFace::Resolve(m_name);
  m_available = !m_resolved.empty();
}

const FontFamily* FontFamily::GenericSansSerif() {
  static const FontFamily family(u"Arial");
  return &family;
}

const FontFamily* FontFamily::GenericSerif() {
  static const FontFamily family(u"Times New Roman");
  return &family;
}

const FontFamily* FontFamily::GenericMonospace() {
  static const FontFamily family(u"Courier New");
  return &family;
}

BOOL FontFamily::IsStyleAvailable(int32_t style) const {
  return m_available && CFontFace::HasStyle(m_resolved, (style & FontStyleBold) != 0, (style & FontStyleItalic) != 0);
}

Status FontFamily::GetFamilyName(WCHAR* name, uint16_t) const {
  if (!name) return InvalidParameter;
  WCHAR buffer[32];
  SetFixedText(buffer, m_name);
  std::copy(buffer, buffer + 32, name);
  return m_available ? Ok : FontFamilyNotFound;
}

uint16_t FontFamily::GetEmHeight(int32_t) const { return uint16_t(CFontFace::kDesignSize); }

uint16_t FontFamily::GetCellAscent(int32_t style) const {
  return uint16_t(std::lround(faceOf(*this, style).Ascent(CFontFace::kDesignSize)));
}

uint16_t FontFamily::GetCellDescent(int32_t style) const {
  return uint16_t(std::lround(faceOf(*this, style).Descent(CFontFace::kDesignSize)));
}

uint16_t FontFamily::GetLineSpacing(int32_t style) const {
  return uint16_t(std::lround(faceOf(*this, style).LineSpacing(CFontFace::kDesignSize)));
}

}  // namespace Gdiplus
