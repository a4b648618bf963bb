#include "ZTChart/richtext/RtfReader.h"

#include <QTextCursor>
#include <QTextDocument>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "VLZtxx/TextHelpers.h"
#include "richtext/RtfFormats.h"
#include "platform/CodePage.h"

namespace rtf {
namespace {

enum class EDest { Text, FontTable, ColourTable, Skip };

// A run's font, size, bold and italic.
struct CFontLook {
  int font = -1;
  int halfPoints = 24;
  bool bold = false, italic = false;
};

// What double-byte text has of its own (\af, \afs, \ab and \ai after \dbch).
struct CDoubleByteLook {
  std::optional<int> font, halfPoints;
  std::optional<bool> bold, italic;

  // Each property not given follows the text's own.
  CFontLook Over(const CFontLook& plain) const {
    return {font.value_or(plain.font), halfPoints.value_or(plain.halfPoints), bold.value_or(plain.bold),
            italic.value_or(plain.italic)};
  }
};

// What a group inherits from its parent and gets back when it closes.
struct CGroupState {
  EDest dest = EDest::Text;
  CFontLook look;
  bool underline = false, strike = false, protect = false;
  int kerning = 0, spacing = 0;
  int foreground = 0, background = 0;  // colour table indexes, 0 for automatic
  std::optional<Qt::Alignment> align;  // none while the text names none
  int skipAfterUnicode = 1;
  // After \dbch the text is double-byte and takes the associated properties; after \rtlch they
  // belong to right-to-left text, which this reader does not tell apart.
  bool doubleByte = false, rightToLeft = false;
  CDoubleByteLook doubleByteLook;

  void ResetCharacter(int defaultFont) {
    const CGroupState plain;
    look = {defaultFont, plain.look.halfPoints, false, false};
    underline = strike = protect = false;
    kerning = spacing = foreground = background = 0;
    doubleByte = rightToLeft = false;
    doubleByteLook = {};
  }

  CFontLook Look() const { return doubleByte ? doubleByteLook.Over(look) : look; }
};

struct CFontEntry {
  QString name;
  int charSet = 0;
};

struct CColourEntry {
  int red = 0, green = 0, blue = 0;
  bool set = false;
};

// Destinations whose content is not text of the document.
bool IsSkippedDestination(std::string_view word) {
  static constexpr std::array<std::string_view, 40> kSkipped = {
      "stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf", "footer",
      "footerl", "footerr", "footerf", "footnote", "listtable", "listoverridetable", "revtbl",
      "rsidtbl", "xmlnstbl", "themedata", "colorschememapping", "latentstyles", "datastore",
      "generator", "fldinst", "pntext", "pntxta", "pntxtb", "filetbl", "author", "operator", "title",
      "comment", "bkmkstart", "bkmkend", "shp", "shpinst", "nonshppict", "pgdsctbl", "listtext",
      "subject"};
  for (std::string_view skipped : kSkipped)
    if (skipped == word) return true;
  return false;
}

std::optional<char16_t> SpecialCharacter(std::string_view word) {
  static constexpr std::array<std::pair<std::string_view, char16_t>, 8> kChars = {{{"emdash", u'\u2014'},
                                                                                   {"endash", u'\u2013'},
                                                                                   {"bullet", u'\u2022'},
                                                                                   {"lquote", u'\u2018'},
                                                                                   {"rquote", u'\u2019'},
                                                                                   {"ldblquote", u'\u201C'},
                                                                                   {"rdblquote", u'\u201D'},
                                                                                   {"tab", u'\t'}}};
  for (const auto& [name, ch] : kChars)
    if (name == word) return ch;
  return std::nullopt;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

class CParser {
public:
  CParser(std::string_view rtf, QTextCursor& cursor, const CReadLimits& limits)
      : m_in(rtf), m_cursor(cursor), m_limits(limits) {
    if (cursor.blockFormat().hasProperty(QTextFormat::BlockAlignment)) m_startAlign = cursor.blockFormat().alignment();
  }

  // Empty when the whole text was read.
  QString Run() {
    const size_t start = m_in.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos || m_in.compare(start, 5, "{\\rtf") != 0) return QStringLiteral("not rich text");
    m_pos = start;
    while (m_error.isEmpty() && m_pos < m_in.size() && !m_done) Step();
    FlushBytes();
    FlushRun();
    // A paragraph mark that nothing follows ends the last paragraph, which keeps its format.
    if (!m_paragraphPending) AlignParagraph();
    if (m_error.isEmpty() && !m_done) m_error = QStringLiteral("the text ends inside a group");
    return m_error;
  }

private:
  void Step() {
    const char c = m_in[m_pos++];
    switch (c) {
      case '{': return OpenGroup();
      case '}': return CloseGroup();
      case '\\': return ControlWord();
      case '\r':
      case '\n': return;
      default: return TextByte(c);
    }
  }

  void OpenGroup() {
    FlushBytes();
    if (static_cast<int>(m_stack.size()) >= m_limits.maxDepth) {
      m_error = QStringLiteral("groups nested too deep");
      return;
    }
    m_stack.push_back(m_stack.empty() ? CGroupState{} : m_stack.back());
    m_skip = 0;
  }

  void CloseGroup() {
    FlushBytes();
    if (m_stack.empty()) return Fail("a group closes that was never opened");
    m_stack.pop_back();
    m_skip = 0;
    m_formatDirty = true;
    if (m_stack.empty()) m_done = true;
  }

  CGroupState& State() { return m_stack.back(); }

  void Fail(const char* reason) { m_error = QString::fromLatin1(reason); }

  void ControlWord() {
    if (m_pos >= m_in.size()) return Fail("the text ends inside a control word");
    if (m_stack.empty()) return Fail("a control word stands outside every group");
    const char c = m_in[m_pos];
    if (!IsLetter(c)) return ControlSymbol();
    const size_t begin = m_pos;
    while (m_pos < m_in.size() && IsLetter(m_in[m_pos])) ++m_pos;
    if (m_pos - begin > 32) return Fail("a control word is too long");
    const std::string_view word = m_in.substr(begin, m_pos - begin);
    std::optional<int> parameter;
    if (m_pos < m_in.size() && (m_in[m_pos] == '-' || IsDigit(m_in[m_pos]))) {
      if (!ReadParameter(parameter)) return;
    }
    if (m_pos < m_in.size() && m_in[m_pos] == ' ') ++m_pos;
    FlushBytes();
    if (word == "bin") return Binary(parameter.value_or(0));
    if (SkipAfterUnicode()) return;
    const bool ignorable = m_ignorable;
    m_ignorable = false;
    if (State().dest == EDest::Skip) return;
    if (Destination(word, ignorable)) return;
    switch (State().dest) {
      case EDest::FontTable: return FontTableWord(word, parameter.value_or(0));
      case EDest::ColourTable: return ColourTableWord(word, parameter.value_or(0));
      default: return TextWord(word, parameter);
    }
  }

  bool ReadParameter(std::optional<int>& parameter) {
    const bool negative = m_in[m_pos] == '-';
    if (negative) ++m_pos;
    const size_t begin = m_pos;
    long long value = 0;
    while (m_pos < m_in.size() && IsDigit(m_in[m_pos]) && m_pos - begin <= 10) value = value * 10 + (m_in[m_pos++] - '0');
    if (m_pos - begin > 10 || value > 0x7FFFFFFFLL) {
      Fail("a control word's number is too large");
      return false;
    }
    parameter = static_cast<int>(negative ? -value : value);
    return true;
  }

  // Binary data is never text, whatever bytes it holds; it counts as one character where the
  // characters after a Unicode character are dropped.
  void Binary(int length) {
    if (length < 0 || static_cast<size_t>(length) > m_in.size() - m_pos) return Fail("binary data runs past the end of the text");
    m_pos += static_cast<size_t>(length);
    m_ignorable = false;
    SkipAfterUnicode();
  }

  void ControlSymbol() {
    const char c = m_in[m_pos++];
    if (c == '\'') return HexByte();
    FlushBytes();
    if (SkipAfterUnicode()) return;
    switch (c) {
      case '*': m_ignorable = true; return;
      case '\\':
      case '{':
      case '}': return TextByte(c);
      case '~': return TextUnit(u'\u00A0');
      case '_': return TextUnit(u'\u2011');
      case '\r':
      case '\n':
        if (State().dest == EDest::Text) Paragraph();
        return;
      default: return;
    }
  }

  void HexByte() {
    if (m_pos + 2 > m_in.size()) return Fail("the text ends inside a character code");
    const int high = HexValue(m_in[m_pos]), low = HexValue(m_in[m_pos + 1]);
    if (high < 0 || low < 0) return Fail("a character code is not hexadecimal");
    m_pos += 2;
    TextByte(static_cast<char>(high * 16 + low));
  }

  // The characters that stand in for a Unicode character are dropped.
  bool SkipAfterUnicode() {
    if (m_skip == 0) return false;
    --m_skip;
    return true;
  }

  bool Destination(std::string_view word, bool ignorable) {
    if (word == "fonttbl") return State().dest = EDest::FontTable, true;
    if (word == "colortbl") return State().dest = EDest::ColourTable, true;
    if (ignorable || IsSkippedDestination(word)) return State().dest = EDest::Skip, true;
    return false;
  }

  void TextByte(char c) {
    if (m_stack.empty()) return Fail("text stands outside every group");
    if (State().dest == EDest::Skip) return;
    if (m_skip > 0) {
      --m_skip;
      return;
    }
    if (c == '\0') return;
    if (c == ';' && State().dest != EDest::Text) return EndTableEntry();
    if (State().dest == EDest::ColourTable) return;
    if (State().dest == EDest::FontTable && m_definedFont < 0) return;
    m_bytes.push_back(c);
  }

  void TextUnit(char16_t unit) {
    if (State().dest == EDest::Text) Append(QString(QChar(unit)));
    else if (State().dest == EDest::FontTable && m_definedFont >= 0) m_fonts[m_definedFont].name += QChar(unit);
  }

  void EndTableEntry() {
    FlushBytes();
    if (State().dest == EDest::FontTable) {
      if (m_definedFont >= 0) m_fonts[m_definedFont].name = m_fonts[m_definedFont].name.trimmed();
      m_definedFont = -1;
      return;
    }
    if (static_cast<int>(m_colours.size()) >= m_limits.maxColours) return Fail("too many colours");
    m_colours.push_back(m_colour);
    m_colour = {};
  }

  void FontTableWord(std::string_view word, int parameter) {
    if (word == "u") {
      TextUnit(static_cast<char16_t>(parameter < 0 ? parameter + 65536 : parameter));
      m_skip = State().skipAfterUnicode;
    } else if (word == "f") {
      if (!m_fonts.count(parameter) && static_cast<int>(m_fonts.size()) >= m_limits.maxFonts) return Fail("too many fonts");
      m_definedFont = parameter;
      m_fonts[parameter] = {};
    } else if (word == "fcharset" && m_definedFont >= 0) {
      m_fonts[m_definedFont].charSet = parameter & 0xFF;
    }
  }

  void ColourTableWord(std::string_view word, int parameter) {
    const int value = std::clamp(parameter, 0, 255);
    if (word == "red") m_colour.red = value;
    else if (word == "green") m_colour.green = value;
    else if (word == "blue") m_colour.blue = value;
    else return;
    m_colour.set = true;
  }

  void TextWord(std::string_view word, std::optional<int> parameter) {
    CGroupState& state = State();
    const int value = parameter.value_or(1);
    const bool on = value != 0;
    m_formatDirty = true;
    if (word == "ansicpg" && IsCodePageKnown(static_cast<UINT>(value))) m_ansiCodePage = static_cast<UINT>(value);
    else if (word == "deff") m_defaultFont = value, state.look.font = state.look.font < 0 ? value : state.look.font;
    else if (word == "f") state.look.font = value;
    else if (word == "fs") state.look.halfPoints = HalfPoints(value);
    else if (word == "b") state.look.bold = on;
    else if (word == "i") state.look.italic = on;
    else if (word == "loch" || word == "hich") state.doubleByte = false;
    else if (word == "dbch") state.doubleByte = true;
    else if (word == "rtlch") state.rightToLeft = true;
    else if (word == "ltrch") state.rightToLeft = false;
    else if (word == "af" || word == "afs" || word == "ab" || word == "ai") Associated(word, value);
    else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" || word == "uldash" || word == "ulth") state.underline = on;
    else if (word == "ulnone") state.underline = false;
    else if (word == "strike") state.strike = on;
    else if (word == "protect") state.protect = on;
    else if (word == "kerning") state.kerning = std::clamp(value, -32768, 32767);
    else if (word == "expndtw") state.spacing = std::clamp(value, -32768, 32767);
    else if (word == "cf") state.foreground = value;
    else if (word == "highlight" || word == "cb" || word == "chcbpat") state.background = value;
    else if (word == "plain") state.ResetCharacter(m_defaultFont);
    else if (word == "pard") state.align.reset();
    else if (word == "ql") state.align = Qt::AlignLeft;
    else if (word == "qc") state.align = Qt::AlignHCenter;
    else if (word == "qr") state.align = Qt::AlignRight;
    else if (word == "qj") state.align = Qt::AlignJustify;
    else if (word == "uc") state.skipAfterUnicode = std::clamp(value, 0, 8);
    else if (word == "par") Paragraph();
    else if (word == "line") Append(QString(QChar(QChar::LineSeparator)));
    else if (word == "u") Unicode(value);
    else if (const std::optional<char16_t> ch = SpecialCharacter(word)) Append(QString(QChar(*ch)));
  }

  static int HalfPoints(int value) { return std::clamp(value, 1, 3276); }

  void Associated(std::string_view word, int value) {
    CGroupState& state = State();
    if (!state.doubleByte || state.rightToLeft) return;
    CDoubleByteLook& look = state.doubleByteLook;
    if (word == "af") look.font = value;
    else if (word == "afs") look.halfPoints = HalfPoints(value);
    else if (word == "ab") look.bold = value != 0;
    else look.italic = value != 0;
  }

  void Unicode(int value) {
    const auto unit = static_cast<char16_t>(value < 0 ? value + 65536 : value);
    if (unit != 0) Append(QString(QChar(unit)));
    m_skip = State().skipAfterUnicode;
  }

  void Paragraph() {
    FlushRun();
    StartPendingParagraph();
    AlignParagraph();
    if (m_length >= m_limits.maxTextLength) return Fail("the text is too long");
    ++m_length;
    m_paragraphPending = true;
  }

  // The paragraph that a paragraph mark opens is made when something stands in it.
  void StartPendingParagraph() {
    if (!m_paragraphPending) return;
    m_cursor.insertBlock();
    m_paragraphPending = false;
  }

  // A paragraph whose text names no alignment keeps the one it was read into, if any.
  void AlignParagraph() {
    const std::optional<Qt::Alignment> named = m_stack.empty() ? m_lastAlign : m_stack.back().align;
    QTextBlockFormat format = m_cursor.blockFormat();
    if (const std::optional<Qt::Alignment> align = named ? named : m_startAlign) format.setAlignment(*align);
    else format.clearProperty(QTextFormat::BlockAlignment);
    m_cursor.setBlockFormat(format);
  }

  const CFontEntry* Font(int index) const {
    const auto found = m_fonts.find(index);
    return found == m_fonts.end() ? nullptr : &found->second;
  }

  UINT CodePage() const {
    const CFontEntry* font = nullptr;
    if (State().dest == EDest::FontTable) font = Font(m_definedFont);
    else font = Font(State().Look().font);
    if (!font || font->charSet <= 2) return m_ansiCodePage;
    const UINT codePage = nsAW::GetCodePage(static_cast<BYTE>(font->charSet), nullptr);
    return codePage && IsCodePageKnown(codePage) ? codePage : m_ansiCodePage;
  }

  const CGroupState& State() const { return m_stack.back(); }

  void FlushBytes() {
    if (m_bytes.empty() || m_stack.empty()) return;
    CString wide;
    MultiByteToWide(m_bytes, CodePage(), wide);
    m_bytes.clear();
    const QString text = QString::fromUtf16(wide.GetString(), wide.GetLength());
    if (State().dest == EDest::FontTable) m_fonts[m_definedFont].name += text;
    else Append(text);
  }

  QTextCharFormat CharFormat() const {
    const CGroupState& state = State();
    const CFontLook look = state.Look();
    QTextCharFormat format;
    if (const CFontEntry* font = Font(look.font)) {
      if (!font->name.isEmpty()) format.setFontFamilies({font->name});
      format.setProperty(kCharSet, font->charSet);
    }
    format.setFontPointSize(look.halfPoints / 2.0);
    format.setFontWeight(look.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(look.italic);
    format.setFontUnderline(state.underline);
    format.setFontStrikeOut(state.strike);
    if (const CColourEntry* colour = Colour(state.foreground)) format.setForeground(QColor(colour->red, colour->green, colour->blue));
    if (const CColourEntry* colour = Colour(state.background)) format.setBackground(QColor(colour->red, colour->green, colour->blue));
    if (state.protect) format.setProperty(kProtected, true);
    if (state.kerning) format.setProperty(kKerning, state.kerning);
    if (state.spacing) format.setProperty(kSpacing, state.spacing);
    return format;
  }

  const CColourEntry* Colour(int index) const {
    if (index <= 0 || index >= static_cast<int>(m_colours.size()) || !m_colours[index].set) return nullptr;
    return &m_colours[index];
  }

  // Past the length limit only the part that fits is kept.
  void Append(QString text) {
    if (State().dest != EDest::Text) return;
    // The document's own markers of objects and frames are never text.
    text.remove(QChar::ObjectReplacementCharacter).remove(QChar(0xFDD0)).remove(QChar(0xFDD1));
    if (text.isEmpty()) return;
    const int room = m_limits.maxTextLength - m_length;
    if (text.size() > room) {
      text.truncate(room);
      if (!text.isEmpty() && text.back().isHighSurrogate()) text.chop(1);
      Fail("the text is too long");
    }
    m_length += static_cast<int>(text.size());
    StartPendingParagraph();
    if (m_formatDirty) {
      QTextCharFormat format = CharFormat();
      if (format != m_runFormat) FlushRun(), m_runFormat = format;
      m_formatDirty = false;
    }
    m_run += text;
    m_lastAlign = State().align;
  }

  void FlushRun() {
    if (!m_run.isEmpty()) m_cursor.insertText(m_run, m_runFormat);
    m_run.clear();
    if (!m_stack.empty()) m_lastAlign = m_stack.back().align;
  }

  std::string_view m_in;
  size_t m_pos = 0;
  QTextCursor& m_cursor;
  const CReadLimits& m_limits;
  QString m_error;
  bool m_done = false;

  std::vector<CGroupState> m_stack;
  bool m_ignorable = false;
  int m_skip = 0;
  UINT m_ansiCodePage = GetAnsiCodePage();
  int m_defaultFont = -1;
  std::map<int, CFontEntry> m_fonts;
  int m_definedFont = -1;
  std::vector<CColourEntry> m_colours;
  CColourEntry m_colour;

  std::string m_bytes;
  QString m_run;
  QTextCharFormat m_runFormat;
  bool m_formatDirty = true;
  bool m_paragraphPending = false;
  std::optional<Qt::Alignment> m_lastAlign, m_startAlign;
  int m_length = 0;
};

}  // namespace

bool CRtfReader::Read(std::string_view rtf, QTextDocument& document) {
  document.clear();
  QTextCursor cursor(&document);
  return Insert(rtf, cursor);
}

bool CRtfReader::Insert(std::string_view rtf, QTextCursor& cursor) {
  cursor.beginEditBlock();
  m_error = CParser(rtf, cursor, m_limits).Run();
  cursor.endEditBlock();
  return m_error.isEmpty();
}

}  // namespace rtf
