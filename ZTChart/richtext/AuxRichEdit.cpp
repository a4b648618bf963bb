#include "ZTChart/richtext/AuxRichEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>

#include <algorithm>
#include <string>
#include <string_view>

#include "richtext/RichFormats.h"
#include "ZTChart/richtext/RtfReader.h"
#include "ZTChart/richtext/RtfWriter.h"
#include "platform/CodePage.h"
#include "platform/ui/RichEditCtrl.h"

CAuxRichEdit::CAuxRichEdit() : m_selection(&m_document), m_defaultFormat(::GetDefaultCharFormat()) {
  m_document.setDocumentMargin(0);
  Create(false);
}

CAuxRichEdit::~CAuxRichEdit() = default;

void CAuxRichEdit::Create(bool wordWrap) {
  m_bWordWrap = wordWrap;
  QTextOption option = m_document.defaultTextOption();
  option.setWrapMode(wordWrap ? QTextOption::WordWrap : QTextOption::NoWrap);
  m_document.setDefaultTextOption(option);
  if (!wordWrap) m_document.setTextWidth(-1);
}

// The document lays out in 26.6 fixed point: a wider width would wrap at every word.
constexpr double kMaxWidth = 1 << 24;

void CAuxRichEdit::SetWidth(double width) {
  m_document.setTextWidth(m_bWordWrap && width > 0 ? std::min(width, kMaxWidth) : -1);
}

void CAuxRichEdit::InsertPlain(QTextCursor& cursor, const CString& text) {
  const std::u16string& units = text.str();
  QString piece;
  const auto flush = [&] {
    cursor.insertText(piece);
    piece.clear();
  };
  for (size_t i = 0; i < units.size(); ++i) {
    const char16_t c = units[i];
    if (c == u'\r' || c == u'\n') {
      if (c == u'\r' && i + 1 < units.size() && units[i + 1] == u'\n') ++i;
      flush();
      cursor.insertBlock();
    } else {
      piece += c == u'\v' ? QChar(QChar::LineSeparator) : QChar(c);
    }
  }
  flush();
}

// The paragraph format of the first paragraph stays, as a control keeps it when its text is replaced.
void CAuxRichEdit::SetText(const WCHAR* text) {
  const QTextBlockFormat paragraph = m_document.begin().blockFormat();
  m_document.clear();
  m_selection = QTextCursor(&m_document);
  m_selection.setBlockFormat(paragraph);
  m_selection.setCharFormat(m_defaultFormat);
  m_selection.setBlockCharFormat(m_defaultFormat);
  InsertPlain(m_selection, CString(text));
  m_selection.setPosition(0);
}

void CAuxRichEdit::SetText(const char* text) {
  CString wide;
  MultiByteToWide(text ? text : "", CP_ACP, wide);
  SetText(wide.GetString());
}

void CAuxRichEdit::ReplaceSel(const WCHAR* text, int) {
  m_selection.removeSelectedText();
  InsertPlain(m_selection, CString(text));
}

namespace {

bool IsRtf(const WCHAR* text) { return std::u16string_view(text ? text : u"").starts_with(u"{\\rtf"); }

std::string Narrowed(const WCHAR* rtf) {
  std::string bytes;
  for (const WCHAR* p = rtf; *p; ++p) bytes.push_back(static_cast<char>(*p & 0xFF));
  return bytes;
}

}  // namespace

void CAuxRichEdit::SetRTFText(const WCHAR* rtf) {
  if (!IsRtf(rtf)) return SetText(rtf ? rtf : u"");
  // As with plain text, paragraphs that name no alignment keep the first paragraph's.
  const QTextBlockFormat paragraph = m_document.begin().blockFormat();
  m_document.clear();
  m_selection = QTextCursor(&m_document);
  m_selection.setBlockFormat(paragraph);
  rtf::CRtfReader().Insert(Narrowed(rtf), m_selection);  // a damaged text keeps what came before the damage
  m_selection = QTextCursor(&m_document);
}

void CAuxRichEdit::InsertRTFText(QTextCursor& at, const WCHAR* text) {
  if (!IsRtf(text)) return InsertPlain(at, CString(text ? text : u""));
  rtf::CRtfReader().Insert(Narrowed(text), at);
}

void CAuxRichEdit::GetText(CString& out) const {
  std::u16string text;
  for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
    if (block != m_document.begin()) text += u"\r\n";
    for (const QChar ch : block.text()) text += ch == QChar::LineSeparator ? u'\v' : ch.unicode();
  }
  out = CString(text);
}

void CAuxRichEdit::GetRTFText(CString& out) const {
  const std::string bytes = rtf::WriteRtf(m_document);
  out = CString(std::u16string(bytes.begin(), bytes.end()));
}

void CAuxRichEdit::GetRTFText2(CString& out) const { GetRTFText(out); }

long CAuxRichEdit::GetTomTextLength() const {
  const QString text = m_document.toRawText();
  long end = static_cast<long>(text.size()) - 1;  // the document's final mark
  if (end > 0 && text[end - 1] == QChar::ParagraphSeparator) --end;
  return std::max(end, 0L);
}

void CAuxRichEdit::SetTextStyle(const CTextStyle& style) { SetTextStyle(style, 0, GetTextLength()); }

void CAuxRichEdit::SetTextStyle(const CTextStyle& style, int from, int to) {
  SetSel(from, to);
  const CRichFormats formats = GetRichFormats(style);
  if (formats.HasCharacter()) m_selection.mergeCharFormat(formats.character);
  if (formats.align) {
    QTextBlockFormat block;
    block.setAlignment(*formats.align);
    m_selection.mergeBlockFormat(block);
  }
}

void CAuxRichEdit::SetFullTextColor(COLORREF colour) {
  CTextStyle style(CTextStyle::M_COLOR);
  style.color = colour;
  SetTextStyle(style);
}

void CAuxRichEdit::SetSel(int from, int to) {
  const int length = GetTextLength();
  if (to < 0 || to > length) to = length;
  m_selection.setPosition(std::clamp(from, 0, length));
  m_selection.setPosition(to, QTextCursor::KeepAnchor);
}

void CAuxRichEdit::SetDefaultCharFormat(const QTextCharFormat& format) {
  m_defaultFormat.merge(format);
  QTextCursor all(&m_document);
  if (m_document.isEmpty()) {
    all.setCharFormat(m_defaultFormat);
    all.setBlockCharFormat(m_defaultFormat);
  }
}

QTextCharFormat CAuxRichEdit::GetSelectionCharFormat() const {
  if (!m_selection.hasSelection()) return m_selection.charFormat();
  return AfxSharedCharFormat(m_document, m_selection.selectionStart(), m_selection.selectionEnd());
}

void CAuxRichEdit::MergeCharFormatFrom(int from, const QTextCharFormat& format) {
  SetSel(from, -1);
  m_selection.mergeCharFormat(format);
  if (from >= GetTextLength()) m_selection.mergeCharFormat(format);  // the insertion point
}
