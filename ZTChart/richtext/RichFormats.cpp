#include "richtext/RichFormats.h"

#include <QColor>

#include <cstdlib>

#include "richtext/RtfFormats.h"

namespace {

QColor FromColorRef(COLORREF c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
COLORREF ToColorRef(const QColor& c) { return COLORREF(c.red()) | (COLORREF(c.green()) << 8) | (COLORREF(c.blue()) << 16); }

Qt::Alignment HorizontalAlignment(uint8_t align) {
  switch (align & 6) {
    case 2: return Qt::AlignRight;
    case 6: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
  }
}

}  // namespace

CRichFormats GetRichFormats(const CTextStyle& style) {
  CRichFormats out;
  QTextCharFormat& f = out.character;
  const LONG m = style.members;
  const LOGFONT& font = style.font;
  if (m & CTextStyle::M_FACE_NAME) f.setFontFamilies({QString::fromUtf16(font.lfFaceName)});
  if (m & CTextStyle::M_CHAR_SET) f.setProperty(rtf::kCharSet, int(font.lfCharSet));
  if (m & CTextStyle::M_HEIGHT) f.setFontPointSize(std::abs(font.lfHeight));
  if (m & CTextStyle::M_WEIGHT) f.setFontWeight(font.lfWeight >= 700 ? QFont::Bold : QFont::Normal);
  if (m & CTextStyle::M_ITALIC) f.setFontItalic(font.lfItalic != 0);
  if (m & CTextStyle::M_UNDERLINE) f.setFontUnderline(font.lfUnderline != 0);
  if (m & CTextStyle::M_STRIKE_OUT) f.setFontStrikeOut(font.lfStrikeOut != 0);
  if (m & CTextStyle::M_COLOR) f.setForeground(FromColorRef(style.color));
  if (m & CTextStyle::M_ALIGN) out.align = HorizontalAlignment(style.align);
  return out;
}

void SetFromRichFormats(CTextStyle& style, const QTextCharFormat& f, std::optional<Qt::Alignment> align) {
  const LONG wanted = style.members ? style.members : 0x3FF;
  LONG taken = 0;
  const auto take = [&](LONG bit, bool present) {
    const bool yes = (wanted & bit) && present;
    if (yes) taken |= bit;
    return yes;
  };
  LOGFONT& font = style.font;
  const QStringList families = f.fontFamilies().toStringList();
  if (take(CTextStyle::M_FACE_NAME, !families.isEmpty())) {
    style.SetFaceName(families.front().left(LF_FACESIZE - 1).toStdU16String());
    font.lfPitchAndFamily = 0;
  }
  if (take(CTextStyle::M_CHAR_SET, f.hasProperty(rtf::kCharSet))) font.lfCharSet = static_cast<BYTE>(f.property(rtf::kCharSet).toInt());
  if (take(CTextStyle::M_HEIGHT, f.hasProperty(QTextFormat::FontPointSize))) font.lfHeight = -std::abs(static_cast<LONG>(f.fontPointSize()));
  if (take(CTextStyle::M_WEIGHT, f.hasProperty(QTextFormat::FontWeight))) font.lfWeight = f.fontWeight() >= QFont::Bold ? 700 : 400;
  if (take(CTextStyle::M_ITALIC, f.hasProperty(QTextFormat::FontItalic))) font.lfItalic = f.fontItalic() ? 1 : 0;
  if (take(CTextStyle::M_UNDERLINE, f.hasProperty(QTextFormat::TextUnderlineStyle) || f.hasProperty(QTextFormat::FontUnderline)))
    font.lfUnderline = f.fontUnderline() ? 1 : 0;
  if (take(CTextStyle::M_STRIKE_OUT, f.hasProperty(QTextFormat::FontStrikeOut))) font.lfStrikeOut = f.fontStrikeOut() ? 1 : 0;
  if (take(CTextStyle::M_COLOR, f.hasProperty(QTextFormat::ForegroundBrush))) style.color = ToColorRef(f.foreground().color());
  if (take(CTextStyle::M_ALIGN, align.has_value())) {
    const uint8_t horizontal = (*align & Qt::AlignLeft) ? 0 : (*align & Qt::AlignRight) ? 2 : 6;
    style.align = horizontal | 0x18;
  }
  style.members = taken;
}

QTextCharFormat GetDefaultCharFormat() {
  QTextCharFormat f;
  f.setFontFamilies({QStringLiteral("Arial")});
  f.setFontPointSize(12);
  f.setForeground(QColor(0, 0, 0));
  f.setProperty(rtf::kCharSet, 0);
  f.setFontWeight(QFont::Normal);
  f.setFontItalic(false);
  f.setFontUnderline(false);
  return f;
}
