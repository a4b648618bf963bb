#include "ZTChart/richtext/RichTextImpl.h"

#include <QTextBlock>

#include <atomic>

#include "VLZtxx/TextHelpers.h"
#include "richtext/RichFormats.h"
#include "ZTChart/richtext/RichHelper.h"
#include "richtext/RtfFormats.h"
#include "platform/CodePage.h"

namespace {

CAuxRichEdit& Edit() { return CRichHelper::GetAuxiliaryRichWnd(false); }

void Release(CAuxRichEdit& edit) {
  edit.SetText(u"");
  QTextCursor(&edit.Document()).setBlockFormat(QTextBlockFormat());
}

// Right stays right; centre and justified read as centre.
Qt::Alignment ReadAlignment(Qt::Alignment align) {
  if (align & Qt::AlignRight) return Qt::AlignRight;
  if (align & (Qt::AlignHCenter | Qt::AlignJustify)) return Qt::AlignHCenter;
  return Qt::AlignLeft;
}

void ApplyStyle(CAuxRichEdit& edit, const CTextStyle& style) {
  const CRichFormats formats = GetRichFormats(style);
  edit.SetSel(0, -1);
  if (formats.align) {
    QTextBlockFormat block;
    block.setAlignment(*formats.align);
    edit.Selection().mergeBlockFormat(block);
  }
  if (formats.HasCharacter()) {
    edit.SetDefaultCharFormat(formats.character);
    edit.Selection().mergeCharFormat(formats.character);
  }
}

// Selects the character at the position and gives its format; past the text (the final paragraph
// mark ends a reading) the edit is released and the look emptied.
bool SelectCharOrRelease(CAuxRichEdit& edit, int position, CTextStyle& style, QTextCharFormat& format) {
  if (position < 0 || position >= edit.GetTextLength()) {
    Release(edit);
    style.members = 0;
    return false;
  }
  edit.SetSel(position, position + 1);
  format = edit.GetSelectionCharFormat();
  return true;
}

void InsertAtEnd(CAuxRichEdit& edit, const QString& text, const QTextCharFormat& format) {
  QTextCursor end(&edit.Document());
  end.movePosition(QTextCursor::End);
  QTextCharFormat merged = end.charFormat();
  merged.merge(format);
  end.insertText(text, merged);
}

}  // namespace

bool CRichTextImpl::Startup(void*, bool) { return true; }

void CRichTextImpl::Shutdown() { CRichHelper::ReleaseRichEdit(); }

void CRichTextImpl::SetTextW(const WCHAR* text, const CTextStyle& style) {
  SetRichText(style, u"", nullptr);
  Edit().SetText(text);
}

void CRichTextImpl::SetTextA(const char* text, const CTextStyle& style) {
  SetRichText(style, u"", nullptr);
  const QTextCharFormat defaults = Edit().GetDefaultCharFormat();
  const QStringList families = defaults.fontFamilies().toStringList();
  std::u16string face = style.members & CTextStyle::M_FACE_NAME ? std::u16string(style.font.lfFaceName)
                                                                 : families.value(0).toStdU16String();
  const int charSet = style.members & CTextStyle::M_CHAR_SET ? style.font.lfCharSet : defaults.property(rtf::kCharSet).toInt();
  SetTextFontA(text, face.c_str(), static_cast<unsigned char>(charSet));
}

void CRichTextImpl::SetTextFontA(const char* text, const WCHAR* face, unsigned char charSet) {
  QTextCharFormat format;
  format.setFontFamilies({QString::fromUtf16(face ? face : u"")});
  format.setProperty(rtf::kCharSet, int(charSet));
  CString wide;
  MultiByteToWide(text ? text : "", nsAW::GetCodePage(charSet, nullptr), wide);
  InsertAtEnd(Edit(), QString::fromUtf16(wide.GetString(), wide.GetLength()), format);
}

void CRichTextImpl::SetTextFontW(const WCHAR* text, const WCHAR* face) {
  QTextCharFormat format;
  format.setFontFamilies({QString::fromUtf16(face ? face : u"")});
  InsertAtEnd(Edit(), QString::fromUtf16(text ? text : u""), format);
}

void CRichTextImpl::SetTextSize(int from, int size) {
  QTextCharFormat format;
  format.setFontPointSize(std::abs(size));
  Edit().MergeCharFormatFrom(from, format);
}

void CRichTextImpl::SetTextFlags(int from, int flags) {
  QTextCharFormat format;
  format.setFontWeight(flags & 0x001 ? QFont::Bold : QFont::Normal);
  format.setFontItalic(flags & 0x002);
  format.setFontUnderline(flags & 0x004);
  format.setFontStrikeOut(flags & 0x400);
  Edit().MergeCharFormatFrom(from, format);
}

void CRichTextImpl::SetTextColor(int from, COLORREF colour) {
  QTextCharFormat format;
  format.setForeground(QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
  Edit().MergeCharFormatFrom(from, format);
}

void CRichTextImpl::InsertTag(int pos, EAutoTextTag kind) {
  const IFieldTag* target = m_tags.GetTag(kind);
  if (!target) return;
  CString text;
  target->GetTag(text);
  if (target->IsFormattingSupported()) {
    CString format;
    IFieldTag::GetTagFormat(format, target->GetDefaultFormat());
    text += format;
  }
  CAuxRichEdit& edit = Edit();
  edit.SetSel(pos, pos);
  edit.Selection().insertText(QString::fromUtf16(text.GetString(), text.GetLength()));
}

void CRichTextImpl::FormatDate(const WCHAR*) {}

bool CRichTextImpl::RemoveTag(EAutoTextTag kind, XChSubChart* subChart) {
  return CRichHelper::ExposeTag(Edit(), kind, subChart, subChart == nullptr, m_tags);
}

void CRichTextImpl::SetRichText(const CTextStyle& style, const WCHAR* rtf, XChSubChart* subChart) {
  CAuxRichEdit& edit = Edit();
  // A text that is not rich takes the style, not the format the last text left behind.
  Release(edit);
  ApplyStyle(edit, style);
  if (!rtf || !*rtf) return;
  edit.SetRTFText(rtf);
  const CRichFormats formats = GetRichFormats(style);
  if (formats.HasCharacter()) edit.SetDefaultCharFormat(formats.character);
  if (subChart) CRichHelper::ExposeTags(subChart, m_tags, nullptr, 0);
}

bool CRichTextImpl::GetCharOrRelease(int position, CTextStyle& style, std::string& text) const {
  CAuxRichEdit& edit = Edit();
  text.clear();
  QTextCharFormat format;
  if (!SelectCharOrRelease(edit, position, style, format)) return false;
  SetFromRichFormats(style, format, ReadAlignment(edit.Selection().blockFormat().alignment()));
  UINT codePage = GetAnsiCodePage();
  if (format.hasProperty(rtf::kCharSet)) codePage = nsAW::GetCodePage(static_cast<BYTE>(format.property(rtf::kCharSet).toInt()), nullptr);
  QString selected = edit.Selection().selectedText();
  selected.replace(QChar::ParagraphSeparator, QChar('\r')).replace(QChar::LineSeparator, QChar('\v'));
  // Every byte of the character: a double-byte code page takes two.
  CStringA bytes;
  WideToMultiByte(selected.toStdU16String(), codePage ? codePage : GetAnsiCodePage(), bytes);
  text.assign(bytes.GetString(), static_cast<size_t>(bytes.GetLength()));
  return true;
}

bool CRichTextImpl::GetCharOrRelease(int position, CTextStyle& style, std::u16string& text) const {
  CAuxRichEdit& edit = Edit();
  text.clear();
  QTextCharFormat format;
  if (!SelectCharOrRelease(edit, position, style, format)) return false;
  const QChar ch = edit.Document().characterAt(position);
  text.assign(1, ch == QChar::ParagraphSeparator ? u'\r' : ch == QChar::LineSeparator ? u'\v' : ch.unicode());
  format.clearProperty(rtf::kCharSet);
  SetFromRichFormats(style, format, ReadAlignment(edit.Selection().blockFormat().alignment()));
  return true;
}

void CRichTextImpl::GetTextAndRelease(std::u16string& text) const {
  CString plain;
  Edit().GetText(plain);
  text = plain.str();
  Release(Edit());
}

void CRichTextImpl::GetTextStyleAndRelease(CTextStyle& style) const {
  CAuxRichEdit& edit = Edit();
  edit.SetSel(0, -1);
  SetFromRichFormats(style, edit.GetSelectionCharFormat(), ReadAlignment(edit.Selection().blockFormat().alignment()));
  Release(edit);
}

void CRichTextImpl::GetRichTextAndRelease(CTextStyle& style, std::u16string& rtf) const {
  CAuxRichEdit& edit = Edit();
  SetFromRichFormats(style, edit.GetDefaultCharFormat(), ReadAlignment(edit.Selection().blockFormat().alignment()));
  rtf.clear();
  if (edit.GetTextLength() > 0) {
    CString out;
    edit.GetRTFText(out);
    rtf = out.str();
  }
  Release(edit);
}

void CRichTextImpl::SetTextStyle(const CTextStyle& style) { ApplyStyle(Edit(), style); }
