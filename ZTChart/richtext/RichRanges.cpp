// Rich text cut into runs of one format for publishers and editors, rebuilt from runs, and
// simplified to the formatting boxes keep.
#include <QTextBlock>

#include <algorithm>

#include "richtext/RichFormats.h"
#include "ZTChart/richtext/RichHelper.h"
#include "richtext/RtfFormats.h"

namespace {

struct CCharAt {
  QTextCharFormat format;
  Qt::Alignment align;
};

CCharAt CharAt(const QTextDocument& document, int position) {
  QTextCursor cursor(const_cast<QTextDocument*>(&document));
  cursor.setPosition(position + 1);
  return {cursor.charFormat(), cursor.blockFormat().alignment()};
}

// The vertical offset is no part of a run's identity.
bool SameRun(const CCharAt& a, const CCharAt& b) {
  QTextCharFormat x = a.format, y = b.format;
  x.clearProperty(QTextFormat::TextVerticalAlignment);
  y.clearProperty(QTextFormat::TextVerticalAlignment);
  return x == y && a.align == b.align;
}

CTextStyle StyleOf(const CCharAt& at) {
  CTextStyle style;
  SetFromRichFormats(style, at.format, at.align);
  return style;
}

// Pieces of [from, to) of one run each.
template <class Fn>
void ForEachRun(const QTextDocument& document, int from, int to, Fn fn) {
  int start = from;
  for (int i = from + 1; i <= to; ++i)
    if (i == to || !SameRun(CharAt(document, start), CharAt(document, i))) {
      if (i > start) fn(start, i);
      start = i;
    }
}

CString TextOf(const QTextDocument& document, int from, int to) {
  QString text = document.toRawText().mid(from, to - from);
  text.replace(QChar::ParagraphSeparator, QChar('\r')).replace(QChar::LineSeparator, QChar('\v'));
  return CString(text.toStdU16String());
}

void ApplyRange(CAuxRichEdit& edit, const CTextStyle& style, int from, int to) {
  const CRichFormats formats = GetRichFormats(style);
  edit.SetSel(from, to);
  if (formats.align) {
    QTextBlockFormat block;
    block.setAlignment(*formats.align);
    edit.Selection().mergeBlockFormat(block);
  }
  if (formats.HasCharacter()) edit.Selection().mergeCharFormat(formats.character);
}

// Letters, digits, white space, punctuation and symbols stay; control characters go.
bool IsKept(QChar ch) {
  return ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator || ch.isLetterOrNumber() || ch.isSpace() ||
         ch.isPunct() || ch.isSymbol();
}

// What simplification keeps of a character's format.
QTextCharFormat Simplified(const QTextCharFormat& f) {
  QTextCharFormat out;
  out.setForeground(f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground() : QBrush(Qt::black));
  const QStringList families = f.fontFamilies().toStringList();
  if (!families.isEmpty()) out.setFontFamilies({families.front()});
  out.setFontPointSize(std::trunc(f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : 12));
  out.setFontWeight(f.fontWeight() >= QFont::Bold ? QFont::Bold : QFont::Normal);
  out.setFontItalic(f.fontItalic());
  out.setFontUnderline(f.fontUnderline());
  return out;
}

}  // namespace

void CRichHelper::GetRichRangeList(const CString& rtf, std::vector<CRichRange>& ranges, const IFieldTagList& list) {
  if (rtf.IsEmpty()) return;
  CAuxRichEdit& edit = GetAuxiliaryRichWnd(false);
  edit.SetRTFText(rtf.GetString());
  if (edit.GetTextLength() == 0) return;
  std::vector<CHARRANGEEX> tags;
  FindTagRanges(edit.Document(), tags, list);
  QTextCharFormat protect;
  protect.setProperty(rtf::kProtected, true);
  for (const CHARRANGEEX& tag : tags) {
    edit.SetSel(tag.cpMin, tag.cpMax);
    edit.Selection().mergeCharFormat(protect);
  }
  const QTextDocument& document = edit.Document();
  ForEachRun(document, 0, edit.GetTextLength(), [&](int from, int to) {
    const CCharAt first = CharAt(document, from);
    ranges.push_back({StyleOf(first), from, to, first.format.property(rtf::kProtected).toBool()});
  });
}

void CRichHelper::CreateRichTextFromRichRangeList(CString& out, const CString& text, const CTextStyle& base,
                                                  const std::vector<CRichRange>& ranges) {
  CAuxRichEdit& edit = GetAuxiliaryRichWnd(false);
  const CRichFormats formats = GetRichFormats(base);
  if (formats.HasCharacter()) edit.SetDefaultCharFormat(formats.character);
  edit.SetText(text.GetString());
  ApplyRange(edit, base, 0, -1);
  for (const CRichRange& range : ranges) ApplyRange(edit, range.style, range.cpMin, range.cpMax);
  edit.GetRTFText(out);
}

void CRichHelper::FillHFTagsArray(std::vector<CHFTag>& tags, const CString& rtf, XChSubChart* subChart, const IFieldTagList& list) {
  CAuxRichEdit& edit = GetAuxiliaryRichWnd(false);
  edit.SetRTFText(rtf.GetString());
  const int length = edit.GetTextLength();
  if (length == 0) return;
  std::vector<CHARRANGEEX> found;
  FindTagRanges(edit.Document(), found, list);
  std::sort(found.begin(), found.end(), [](const CHARRANGEEX& a, const CHARRANGEEX& b) { return a.cpMin < b.cpMin; });
  const QTextDocument& document = edit.Document();
  const auto plain = [&](int from, int to) {
    ForEachRun(document, from, to, [&](int a, int b) { tags.push_back({TextOf(document, a, b), StyleOf(CharAt(document, a)), -1}); });
  };
  int at = 0;
  for (const CHARRANGEEX& range : found) {
    if (range.cpMin < at) continue;  // inside the tag before
    plain(at, range.cpMin);
    const auto kind = static_cast<EAutoTextTag>(range.wKerning / 1000 - 1);
    CString value;
    if (const IFieldTag* target = list.GetTag(kind)) target->GetTagValue(value, range.wFormat, subChart);
    tags.push_back({value, StyleOf(CharAt(document, range.cpMin)), kind});
    at = range.cpMax;
  }
  plain(at, length);
}

bool CRichHelper::GetSimplifiedRTFText(CString& rtf, bool forceAlignment, WORD alignment) {
  CAuxRichEdit& edit = GetAuxiliaryRichWnd(false);
  edit.SetRTFText(rtf.GetString());
  const QTextDocument& document = edit.Document();
  struct CRun {
    QString text;
    QTextCharFormat format;
  };
  std::vector<CRun> runs;
  const int length = edit.GetTextLength();
  for (int i = 0; i < length; ++i) {
    const QChar ch = document.characterAt(i);
    if (!IsKept(ch)) continue;
    const QTextCharFormat format = Simplified(CharAt(document, i).format);
    if (runs.empty() || runs.back().format != format) runs.push_back({QString(), format});
    runs.back().text += ch;
  }
  if (!runs.empty() && runs.back().text.endsWith(QChar::ParagraphSeparator)) runs.back().text.chop(1);
  if (!runs.empty() && runs.back().text.isEmpty()) runs.pop_back();
  if (runs.empty()) return false;
  const Qt::Alignment align = forceAlignment ? GetRichFormats([&] {
    CTextStyle style(CTextStyle::M_ALIGN);
    style.align = static_cast<uint8_t>(alignment);
    return style;
  }()).align.value_or(Qt::AlignLeft)
                                             : CharAt(document, 0).align;
  edit.SetText(u"");
  edit.SetDefaultCharFormat(::GetDefaultCharFormat());
  QTextCursor end(&edit.Document());
  for (const CRun& run : runs) end.insertText(run.text, run.format);
  edit.SetSel(0, -1);
  QTextBlockFormat block;
  block.setAlignment(align);
  edit.Selection().mergeBlockFormat(block);
  edit.GetRTFText(rtf);
  return true;
}
