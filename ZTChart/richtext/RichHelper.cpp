#include "ZTChart/richtext/RichHelper.h"

#include <algorithm>
#include <array>
#include <memory>

#include "richtext/RichFormats.h"
#include "richtext/RtfFormats.h"

namespace {

thread_local std::unique_ptr<CAuxRichEdit> t_richEdit;

constexpr std::array<EAutoTextTag, 5> kDateKinds = {aatToday, aatCreated, aatModified, aatLastPrinted, aatRefreshed};
constexpr std::array<EAutoTextTag, 6> kPublishedAsTags = {aatPageNumber, aatPages,    aatSubchart,
                                                          aatSubchartPath, aatGroup, aatSubchartNum};

QString ToQString(const CString& text) { return QString::fromUtf16(text.GetString(), text.GetLength()); }
CString ToCString(const QString& text) { return CString(text.toStdU16String()); }

CString TagText(const IFieldTag& target) {
  CString tag;
  target.GetTag(tag);
  return tag;
}

// The document's text from `at`, at most `count` characters.
QString TextAt(const QTextDocument& document, int at, int count) { return document.toRawText().mid(at, count); }

// The format tag at `at`, when there is one.
bool FormatTagAt(const QTextDocument& document, int at, unsigned short& code) {
  const QString text = TextAt(document, at, IFieldTag::GetTagFormatSize());
  return IFieldTag::GetTagFormatCode(ToCString(text).GetString(), code);
}

// Positions of the tag text, first to last.
std::vector<int> Occurrences(const QTextDocument& document, const CString& tag) {
  std::vector<int> found;
  const QString needle = ToQString(tag);
  for (QTextCursor hit = document.find(needle, 0, QTextDocument::FindCaseSensitively); !hit.isNull();
       hit = document.find(needle, hit.selectionEnd(), QTextDocument::FindCaseSensitively))
    found.push_back(hit.selectionStart());
  return found;
}

CAuxRichEdit& Loaded(const CString& rtf) {
  CAuxRichEdit& edit = CRichHelper::GetAuxiliaryRichWnd(false);
  edit.SetRTFText(rtf.GetString());
  return edit;
}

}  // namespace

CAuxRichEdit& CRichHelper::GetAuxiliaryRichWnd(bool wordWrap) {
  if (!t_richEdit) t_richEdit = std::make_unique<CAuxRichEdit>();
  if (t_richEdit->GetWordWrap() != wordWrap) t_richEdit->Create(wordWrap);
  return *t_richEdit;
}

CAuxRichEdit& CRichHelper::GetCurrentAuxiliaryRichWnd() { return GetAuxiliaryRichWnd(t_richEdit && t_richEdit->GetWordWrap()); }

void CRichHelper::ReleaseRichEdit() { t_richEdit.reset(); }

void CRichHelper::ConvertRTFToText(CString& text) { Loaded(text).GetText(text); }

void CRichHelper::ConvertTextToRTF(CString& text, const CTextStyle& style) {
  const bool wrap = (style.members & CTextStyle::M_WORD_WRAP) && style.wordWrap > 0;
  CAuxRichEdit& edit = GetAuxiliaryRichWnd(wrap);
  edit.SetText(text.GetString());
  edit.SetTextStyle(style);
  edit.GetRTFText(text);
}

void CRichHelper::ConcatenateRTF(const CString& first, const CString& second, CString& result) {
  if (first.IsEmpty()) return void(result = second);
  if (second.IsEmpty()) return void(result = first);
  CAuxRichEdit& edit = Loaded(first);
  QTextCursor end(&edit.Document());
  end.movePosition(QTextCursor::End);
  edit.InsertRTFText(end, second.GetString());
  edit.GetRTFText(result);
}

namespace {

void CollectTagRanges(const QTextDocument& document, const IFieldTag* target, std::vector<CRichHelper::CHARRANGEEX>& ranges) {
  const CString tag = TagText(*target);
  const auto kerning = static_cast<uint16_t>((target->GetType() + 1) * 1000);
  for (const int at : Occurrences(document, tag)) {
    CRichHelper::CHARRANGEEX range{at, at + tag.GetLength(), kerning, 0};
    unsigned short code = 0;
    if (target->IsFormattingSupported() && FormatTagAt(document, range.cpMax, code)) {
      range.cpMax += IFieldTag::GetTagFormatSize();
      range.wFormat = code;
    }
    ranges.insert(ranges.begin(), range);
  }
}

}  // namespace

void CRichHelper::CollectRangesForTag(CAuxRichEdit& edit, const IFieldTag* target, std::vector<CHARRANGEEX>& ranges) {
  CollectTagRanges(edit.Document(), target, ranges);
}

void CRichHelper::FindTagRanges(const QTextDocument& document, std::vector<CHARRANGEEX>& ranges, const IFieldTagList& list) {
  for (int kind = 0; kind < kAutoTextTagCount; ++kind)
    if (const IFieldTag* target = list.GetTag(static_cast<EAutoTextTag>(kind))) CollectTagRanges(document, target, ranges);
}

void CRichHelper::ProcessRangesForTag(CAuxRichEdit& edit, XChSubChart* subChart, const IFieldTagList& list,
                                      std::vector<CHARRANGEEX>& ranges, bool remove) {
  std::sort(ranges.begin(), ranges.end(), [](const CHARRANGEEX& a, const CHARRANGEEX& b) { return a.cpMin > b.cpMin; });
  for (const CHARRANGEEX& range : ranges) {
    QTextCursor cursor(&edit.Document());
    cursor.setPosition(range.cpMin + 1);
    QTextCharFormat format = cursor.charFormat();
    format.clearProperty(rtf::kKerning);
    format.clearProperty(rtf::kSpacing);
    CString value;
    const IFieldTag* target = list.GetTag(static_cast<EAutoTextTag>(range.wKerning / 1000 - 1));
    if (!remove && target) target->GetTagValue(value, range.wFormat, subChart);
    cursor.setPosition(range.cpMin);
    cursor.setPosition(range.cpMax, QTextCursor::KeepAnchor);
    cursor.insertText(ToQString(value), format);
  }
}

bool CRichHelper::ExposeTag(CAuxRichEdit& edit, EAutoTextTag kind, XChSubChart* subChart, bool remove, const IFieldTagList& list) {
  const IFieldTag* target = list.GetTag(kind);
  if (!target) return false;
  std::vector<CHARRANGEEX> ranges;
  CollectRangesForTag(edit, target, ranges);
  if (ranges.empty()) return false;
  ProcessRangesForTag(edit, subChart, list, ranges, remove);
  return true;
}

bool CRichHelper::ExposeTag(CString& rtf, EAutoTextTag kind, XChSubChart* subChart, bool remove, const IFieldTagList& list) {
  CAuxRichEdit& edit = Loaded(rtf);
  if (!ExposeTag(edit, kind, subChart, remove, list)) return false;
  edit.GetRTFText(rtf);
  return true;
}

bool CRichHelper::ExposeTags(XChSubChart* subChart, const IFieldTagList& list, const EAutoTextTag* excluded, int excludedCount) {
  CAuxRichEdit& edit = GetCurrentAuxiliaryRichWnd();
  std::vector<CHARRANGEEX> ranges;
  for (int kind = 0; kind < kAutoTextTagCount; ++kind) {
    if (excluded && std::find(excluded, excluded + excludedCount, kind) != excluded + excludedCount) continue;
    if (const IFieldTag* target = list.GetTag(static_cast<EAutoTextTag>(kind))) CollectRangesForTag(edit, target, ranges);
  }
  if (ranges.empty()) return false;
  ProcessRangesForTag(edit, subChart, list, ranges, false);
  return true;
}

bool CRichHelper::ExposeTags(CString& rtf, XChSubChart* subChart, const IFieldTagList& list) {
  Loaded(rtf);
  if (!ExposeTags(subChart, list, nullptr, 0)) return false;
  GetCurrentAuxiliaryRichWnd().GetRTFText(rtf);
  return true;
}

bool CRichHelper::ExposePublishTags(CString& rtf, XChSubChart* subChart, const IFieldTagList& list) {
  Loaded(rtf);
  if (!ExposeTags(subChart, list, kPublishedAsTags.data(), static_cast<int>(kPublishedAsTags.size()))) return false;
  GetCurrentAuxiliaryRichWnd().GetRTFText(rtf);
  return true;
}

bool CRichHelper::IsRTFTextContainsDateTags(const CString& rtf, const IFieldTagList& list) {
  const QTextDocument& document = Loaded(rtf).Document();
  return std::any_of(kDateKinds.begin(), kDateKinds.end(), [&](EAutoTextTag kind) {
    const IFieldTag* target = list.GetTag(kind);
    return target && !Occurrences(document, TagText(*target)).empty();
  });
}

bool CRichHelper::GetFirstDateFormat(const CString& rtf, WORD& format, const IFieldTagList& list) {
  const QTextDocument& document = Loaded(rtf).Document();
  int first = -1;
  for (const EAutoTextTag kind : kDateKinds) {
    const IFieldTag* target = list.GetTag(kind);
    if (!target) continue;
    const CString tag = TagText(*target);
    const std::vector<int> found = Occurrences(document, tag);
    if (found.empty() || (first >= 0 && found.front() > first)) continue;
    first = found.front();
    unsigned short code = 0;
    format = FormatTagAt(document, first + tag.GetLength(), code) ? code : 0;
  }
  return first >= 0;
}

bool CRichHelper::FormatDateTags(CString& rtf, WORD format, const IFieldTagList& list) {
  CAuxRichEdit& edit = Loaded(rtf);
  CString wanted;
  IFieldTag::GetTagFormat(wanted, format);
  bool changed = false;
  for (const EAutoTextTag kind : kDateKinds) {
    const IFieldTag* target = list.GetTag(kind);
    if (!target || !target->IsFormattingSupported()) continue;
    const CString tag = TagText(*target);
    const std::vector<int> found = Occurrences(edit.Document(), tag);
    for (auto at = found.rbegin(); at != found.rend(); ++at) {  // last first, so positions hold
      const int end = *at + tag.GetLength();
      unsigned short code = 0;
      const bool hasFormat = FormatTagAt(edit.Document(), end, code);
      if (hasFormat && code == format) continue;
      QTextCursor cursor(&edit.Document());
      cursor.setPosition(end);
      cursor.setPosition(end + (hasFormat ? IFieldTag::GetTagFormatSize() : 0), QTextCursor::KeepAnchor);
      cursor.insertText(ToQString(wanted));
      changed = true;
    }
  }
  if (changed) edit.GetRTFText(rtf);
  return changed;
}
