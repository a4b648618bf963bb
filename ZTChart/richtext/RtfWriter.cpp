#include "ZTChart/richtext/RtfWriter.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <vector>

#include "richtext/RtfFormats.h"

namespace rtf {
namespace {

// The character properties the writer keeps, as written.
struct CRunProps {
  int font = 0;
  int halfPoints = 24;
  bool bold = false, italic = false, underline = false, strike = false, protect = false;
  int kerning = 0, spacing = 0;
  int foreground = 0, background = 0;
};

struct CFontKey {
  QString name;
  int charSet = 0;
  bool operator==(const CFontKey&) const = default;
};

// Printable 7-bit characters stand as they are; every other one is escaped, as control
// characters read back differently in some code pages.
bool IsPlainByte(char16_t unit) { return unit >= 0x20 && unit < 0x7F; }

class CWriter {
public:
  CWriter(const QTextDocument& document, int from, int to) : m_document(document), m_from(from), m_to(to) {}

  std::string Write() {
    std::string body;
    for (QTextBlock block = m_document.findBlock(m_from); block.isValid() && block.position() <= m_to; block = block.next())
      WriteBlock(block, body);
    // A reader takes a paragraph mark at the end for the end of the last paragraph: an empty last
    // paragraph needs a mark of its own.
    if (m_to > m_from && m_document.characterAt(m_to - 1) == QChar::ParagraphSeparator) body += "\\par\n";
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1";
    WriteFontTable(out);
    WriteColourTable(out);
    out += body;
    out += "}";
    return out;
  }

private:
  void WriteBlock(const QTextBlock& block, std::string& out) {
    out += "\\pard";
    // A paragraph without an alignment of its own names none: whoever shows it aligns it as its style says.
    if (block.blockFormat().hasProperty(QTextFormat::BlockAlignment)) out += AlignmentWord(block.blockFormat().alignment());
    m_needSpace = true;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const int begin = std::max(fragment.position(), m_from);
      const int end = std::min(fragment.position() + fragment.length(), m_to);
      if (begin >= end) continue;
      WriteProps(Props(fragment.charFormat()), out);
      WriteText(fragment.text().mid(begin - fragment.position(), end - begin), out);
    }
    const int separator = block.position() + block.length() - 1;
    if (separator >= m_from && separator < m_to) out += "\\par\n";
  }

  static const char* AlignmentWord(Qt::Alignment align) {
    if (align & Qt::AlignHCenter) return "\\qc";
    if (align & Qt::AlignRight) return "\\qr";
    if (align & Qt::AlignJustify) return "\\qj";
    return "\\ql";
  }

  CRunProps Props(const QTextCharFormat& format) {
    CRunProps props;
    const QStringList families = format.fontFamilies().toStringList();
    props.font = FontIndex({families.isEmpty() ? QStringLiteral("Arial") : families.front(), format.property(kCharSet).toInt()});
    if (format.hasProperty(QTextFormat::FontPointSize)) props.halfPoints = static_cast<int>(std::lround(format.fontPointSize() * 2));
    props.bold = format.fontWeight() >= QFont::Bold;
    props.italic = format.fontItalic();
    props.underline = format.fontUnderline();
    props.strike = format.fontStrikeOut();
    props.protect = format.property(kProtected).toBool();
    props.kerning = format.property(kKerning).toInt();
    props.spacing = format.property(kSpacing).toInt();
    if (format.hasProperty(QTextFormat::ForegroundBrush)) props.foreground = ColourIndex(format.foreground().color());
    if (format.hasProperty(QTextFormat::BackgroundBrush)) props.background = ColourIndex(format.background().color());
    return props;
  }

  int FontIndex(const CFontKey& key) {
    const auto found = std::find(m_fonts.begin(), m_fonts.end(), key);
    if (found != m_fonts.end()) return static_cast<int>(found - m_fonts.begin());
    m_fonts.push_back(key);
    return static_cast<int>(m_fonts.size() - 1);
  }

  // Index 0 is the automatic colour.
  int ColourIndex(const QColor& colour) {
    const QRgb rgb = colour.rgb();
    const auto found = std::find(m_colours.begin(), m_colours.end(), rgb);
    if (found != m_colours.end()) return static_cast<int>(found - m_colours.begin()) + 1;
    m_colours.push_back(rgb);
    return static_cast<int>(m_colours.size());
  }

  void Word(std::string& out, const char* word, int value) {
    out += word;
    out += std::to_string(value);
    m_needSpace = true;
  }

  void Flag(std::string& out, const char* word, bool on) {
    out += word;
    if (!on) out += "0";
    m_needSpace = true;
  }

  void WriteProps(const CRunProps& props, std::string& out) {
    CRunProps& was = m_written;
    if (!m_started || props.font != was.font) Word(out, "\\f", props.font);
    if (!m_started || props.halfPoints != was.halfPoints) Word(out, "\\fs", props.halfPoints);
    if (!m_started || props.bold != was.bold) Flag(out, "\\b", props.bold);
    if (!m_started || props.italic != was.italic) Flag(out, "\\i", props.italic);
    if (!m_started || props.underline != was.underline) Flag(out, "\\ul", props.underline);
    if (!m_started || props.strike != was.strike) Flag(out, "\\strike", props.strike);
    if (!m_started || props.protect != was.protect) Flag(out, "\\protect", props.protect);
    if (!m_started || props.kerning != was.kerning) Word(out, "\\kerning", props.kerning);
    if (!m_started || props.spacing != was.spacing) Word(out, "\\expndtw", props.spacing);
    if (!m_started || props.foreground != was.foreground) Word(out, "\\cf", props.foreground);
    if (!m_started || props.background != was.background) Word(out, "\\highlight", props.background);
    was = props;
    m_started = true;
  }

  void WriteText(const QString& text, std::string& out) {
    for (const QChar ch : text) {
      const char16_t unit = ch.unicode();
      if (unit == QChar::ObjectReplacementCharacter) continue;
      if (unit == u'\t') {
        out += "\\tab";
        m_needSpace = true;
        continue;
      }
      if (unit == QChar::LineSeparator) {
        out += "\\line";
        m_needSpace = true;
        continue;
      }
      if (!IsPlainByte(unit)) {
        out += "\\u" + std::to_string(static_cast<int16_t>(unit)) + "?";
        m_needSpace = false;
        continue;
      }
      if (m_needSpace) out += ' ';
      m_needSpace = false;
      if (unit == u'\\' || unit == u'{' || unit == u'}') out += '\\';
      out += static_cast<char>(unit);
    }
  }

  void WriteFontTable(std::string& out) const {
    out += "{\\fonttbl";
    for (size_t i = 0; i < m_fonts.size(); ++i) {
      out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset" + std::to_string(m_fonts[i].charSet) + " ";
      for (const QChar ch : m_fonts[i].name) {
        const char16_t unit = ch.unicode();
        if (!IsPlainByte(unit) || unit == u';' || unit == u'\\' || unit == u'{' || unit == u'}')
          out += "\\u" + std::to_string(static_cast<int16_t>(unit)) + "?";
        else
          out += static_cast<char>(unit);
      }
      out += ";}";
    }
    if (m_fonts.empty()) out += "{\\f0\\fnil\\fcharset0 Arial;}";
    out += "}";
  }

  void WriteColourTable(std::string& out) const {
    out += "{\\colortbl ;";
    for (const QRgb rgb : m_colours)
      out += "\\red" + std::to_string(qRed(rgb)) + "\\green" + std::to_string(qGreen(rgb)) + "\\blue" + std::to_string(qBlue(rgb)) + ";";
    out += "}";
  }

  const QTextDocument& m_document;
  int m_from, m_to;
  std::vector<CFontKey> m_fonts;
  std::vector<QRgb> m_colours;
  CRunProps m_written;
  bool m_started = false;
  bool m_needSpace = false;
};

}  // namespace

std::string WriteRtf(const QTextDocument& document, int from, int to) {
  const int length = document.characterCount() - 1;  // without the final paragraph mark
  if (to < 0 || to > length) to = length;
  from = std::clamp(from, 0, to);
  return CWriter(document, from, to).Write();
}

}  // namespace rtf
