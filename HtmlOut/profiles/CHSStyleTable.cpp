#include "profiles/CHSStyleTable.h"

#include <algorithm>

#include "HtmlOut/HtmlText.h"

namespace HSProfile {

CString CHSStyleTable::FontClass(const CTextStyle& style) {
  auto found = std::find_if(m_styles.begin(), m_styles.end(), [&](const CTextStyle& s) { return s.IsEqual(style); });
  if (found == m_styles.end()) found = m_styles.insert(m_styles.end(), style);
  return FormatText("fnt%d", int(found - m_styles.begin()));
}

CString CHSStyleTable::ColorClass(COLORREF colour) {
  auto found = std::find(m_colours.begin(), m_colours.end(), colour);
  if (found == m_colours.end()) found = m_colours.insert(m_colours.end(), colour);
  return FormatText("clr%d", int(found - m_colours.begin()));
}

CString CHSStyleTable::Css() const {
  CString css;
  for (size_t i = 0; i < m_styles.size(); ++i) css += FontClassCss(int32_t(i), m_styles[i]) + u"\n";
  for (size_t i = 0; i < m_colours.size(); ++i) css += ColorClassCss(int32_t(i), m_colours[i]) + u"\n";
  return css;
}

void CHSStyleTable::Clear() {
  m_styles.clear();
  m_colours.clear();
}

}  // namespace HSProfile
