#include "platform/ui/grid/GridStyle.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/GdiTypes.h"

const CString& CGXStyle::GetValueRef() const {
  static const CString empty;
  return m_value ? *m_value : empty;
}

const CString& CGXStyle::GetChoiceListRef() const {
  static const CString empty;
  return m_choices ? *m_choices : empty;
}

const CString& CGXStyle::GetUserAttribute(WORD id) const {
  static const CString empty;
  const auto found = m_user.find(id);
  return found == m_user.end() ? empty : found->second;
}

CGXStyle& CGXStyle::SetFontWeight(LONG weight) {
  LOGFONT font = GetFont();
  font.lfWeight = weight;
  return SetFont(font);
}

LOGFONT CGXStyle::GetFont() const {
  if (m_font) return *m_font;
  LOGFONT font{};
  font.lfHeight = -8;
  font.lfWeight = 400;
  const std::u16string_view face = u"Arial";
  std::copy(face.begin(), face.end(), font.lfFaceName);
  return font;
}

LOGFONT CGXStyle::GetPixelFont() const { return PixelFont(GetFont()); }

LOGFONT CGXStyle::PixelFont(LOGFONT font) {
  const auto pixels = [](LONG points) { return LONG(std::lround(points * 96.0 / 72.0)); };
  font.lfHeight = pixels(font.lfHeight);
  font.lfWidth = pixels(font.lfWidth);
  return font;
}

CGXStyle& CGXStyle::SetBorders(GXBorderType side, const CGXPen& pen) {
  m_borders[side] = pen;
  return *this;
}

CGXPen CGXStyle::GetBorders(GXBorderType side) const { return m_borders[side].value_or(CGXPen(PS_NULL, 0, 0)); }

namespace {
template <class T>
void take(std::optional<T>& mine, const std::optional<T>& theirs, GXModifyType how) {
  if (theirs && (how != gxApplyNew || !mine)) mine = theirs;
}
}  // namespace

void CGXStyle::ChangeStyle(const CGXStyle& other, GXModifyType how) {
  take(m_value, other.m_value, how);
  take(m_control, other.m_control, how);
  take(m_interior, other.m_interior, how);
  take(m_textColor, other.m_textColor, how);
  take(m_horz, other.m_horz, how);
  take(m_vert, other.m_vert, how);
  take(m_font, other.m_font, how);
  for (size_t i = 0; i < m_borders.size(); ++i) take(m_borders[i], other.m_borders[i], how);
  take(m_readOnly, other.m_readOnly, how);
  take(m_choices, other.m_choices, how);
  take(m_enabled, other.m_enabled, how);
  take(m_wrapText, other.m_wrapText, how);
  for (const auto& [id, value] : other.m_user)
    if (how != gxApplyNew || !m_user.count(id)) m_user[id] = value;
}
