#include "ZTChart/text/TagRichEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <vector>

#include "richtext/RichFormats.h"
#include "ZTChart/richtext/RichHelper.h"
#include "platform/ui/Keyboard.h"

namespace {

// One process-wide sequence, 0 to 999 and round again.
int NextTagSequence() {
  static uint16_t counter = 0;
  const int value = counter;
  counter = static_cast<uint16_t>((counter + 1) % 1000);
  return value;
}

struct CCharMark {
  bool isProtected = false;
  int kerning = 0;
  int spacing = 0;
};

CCharMark MarkAt(const QTextDocument& document, long position) {
  QTextCursor cursor(const_cast<QTextDocument*>(&document));
  cursor.setPosition(int(position) + 1);
  const QTextCharFormat format = cursor.charFormat();
  return {format.property(kRichProtected).toBool(), format.property(kRichKerning).toInt(),
          format.property(kRichSpacing).toInt()};
}

// Whether the character at `at` continues the tag whose kerning is `kerning` (0: not yet known).
bool Continues(const QTextDocument& document, long at, int& kerning) {
  const CCharMark mark = MarkAt(document, at);
  if (!mark.isProtected || mark.kerning == 0) return false;
  if (kerning == 0) kerning = mark.kerning;
  return mark.kerning == kerning;
}

QString ToQString(const CString& text) { return QString::fromUtf16(text.GetString(), text.GetLength()); }

}  // namespace

CTagRichEditBase::CTagRichEditBase() { RegisterRichEditCodec(); }

LRESULT CTagRichEditBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    if (CRichEditCtrl::WindowProc(message, wParam, lParam) == -1 || !InitTextDocument()) return -1;
    Widget()->setAcceptDrops(false);
    return 0;
  }
  const LRESULT result = CRichEditCtrl::WindowProc(message, wParam, lParam);
  if (message == WM_DESTROY) ReleaseTextDocument();
  return result;
}

void CTagRichEditBase::MarkTextTagged(bool tagged, EAutoTextTag kind, short format) {
  const int kerning = tagged ? (int(kind) + 1) * 1000 + NextTagSequence() : 0;
  ChangeSelectionCharFormat([&](QTextCharFormat& f) {
    if (tagged) {
      f.setProperty(kRichProtected, true);
      f.setProperty(kRichKerning, kerning);
      f.setProperty(kRichSpacing, int(format));
      f.setBackground(QColor(0xBE, 0xBE, 0xBE));
    } else {
      f.clearProperty(kRichProtected);
      f.clearProperty(kRichKerning);
      f.clearProperty(kRichSpacing);
      f.clearBackground();
    }
  });
}

int CTagRichEditBase::GetSelKerning() const {
  const QTextCharFormat format = GetSelectionCharFormat();
  return format.hasProperty(kRichKerning) ? format.property(kRichKerning).toInt() : 0;
}

namespace {

// The field of a tag's kerning mark.
CHFTarget* TagTarget(int kerning) {
  return kerning ? GetHFTargetList().GetTag(static_cast<EAutoTextTag>(kerning / 1000 - 1)) : nullptr;
}

}  // namespace

bool CTagRichEditBase::IsFormatAutoTextEnable() const {
  const CHFTarget* target = TagTarget(GetSelKerning());
  return target && target->IsFormattingSupported();
}

void CTagRichEditBase::FormatAutoText(XChSubChart* subChart) {
  const int kerning = GetSelKerning();
  const CHFTarget* target = TagTarget(kerning);
  auto format = static_cast<unsigned short>(GetSelectionCharFormat().property(kRichSpacing).toInt());
  if (!target || !target->FormatTag(format)) return;
  LockUpdate();
  ReplaceSelWithTagValue(target->GetType(), format, subChart);
  UnlockUpdate();
}

void CTagRichEditBase::GetSelWithTags(long& start, long& end) const {
  const QTextDocument& document = Document();
  const long length = GetTextLength();
  long newStart = start;
  int kerning = 0;
  for (long at = start; at >= 0 && at < length && Continues(document, at, kerning); --at) newStart = at;
  if (start == end && newStart == start) return;
  long newEnd = end;
  kerning = 0;
  for (long at = end - 1; at < length; ++at) {
    if (at < 0) continue;
    if (!Continues(document, at, kerning)) break;
    newEnd = std::max(newEnd, at + 1);
  }
  start = newStart;
  end = newEnd;
}

void CTagRichEditBase::GetSelWithTagsBeforeAction(long& start, long& end, UINT message, UINT key) const {
  if (start == end && message == WM_KEYDOWN) {
    const auto marked = [&](long at) {
      if (at < 0 || at >= GetTextLength()) return false;
      const CCharMark mark = MarkAt(Document(), at);
      return mark.isProtected && mark.kerning != 0;
    };
    if (key == VK_DELETE && marked(start)) ++end;
    if (key == VK_BACK && marked(start - 1)) --start;
  }
  GetSelWithTags(start, end);
}

bool CTagRichEditBase::IsActiveMessage(UINT message, WPARAM wParam, LPARAM) const {
  switch (message) {
    case WM_SETTEXT:
    case WM_CHAR:
      return true;
    case WM_CUT:
      return m_bCutting;
    case WM_KEYDOWN:
      return (wParam == VK_BACK || wParam == VK_DELETE) && wParam == m_nLastKey;
    default:
      return false;
  }
}

// A replacement over part of a tag takes the whole tag; its start is kept for the caller.
void CTagRichEditBase::ReplaceSelWithProtected(const WCHAR* text, int undoable) {
  long start, end;
  GetSel(start, end);
  const long oldStart = start, oldEnd = end;
  GetSelWithTags(start, end);
  if (start != oldStart || end != oldEnd) {
    SetSel(start, end);
    m_nProtectedStart = start;
  }
  ReplaceSel(text, undoable);
}

LRESULT CTagRichEditBase::OnProtectedNotify(const ENPROTECTED& notice) {
  if (!IsActiveMessage(notice.msg, notice.wParam, notice.lParam)) return 0;
  long start = notice.chrg.cpMin, end = notice.chrg.cpMax;
  GetSelWithTagsBeforeAction(start, end, notice.msg, UINT(notice.wParam));
  SetSel(start, end);
  MarkTextTagged(false, aatPageNumber, 0);
  m_nProtectedStart = start;
  return 0;
}

bool CTagRichEditBase::ExposeTagValues(XChSubChart* subChart) {
  SetEventMask(ENM_NONE);
  LockUpdate();
  std::vector<CRichHelper::CHARRANGEEX> ranges;
  CRichHelper::FindTagRanges(Document(), ranges, GetHFTargetList());
  std::sort(ranges.begin(), ranges.end(), [](const auto& a, const auto& b) { return a.cpMin > b.cpMin; });
  for (const CRichHelper::CHARRANGEEX& range : ranges) {
    const auto kind = static_cast<EAutoTextTag>(range.wKerning / 1000 - 1);
    CString value;
    ::GetTagValue(kind, value, range.wFormat, subChart);
    QTextCursor cursor(&Document());
    cursor.setPosition(range.cpMin + 1);
    const QTextCharFormat format = cursor.charFormat();
    cursor.joinPreviousEditBlock();
    cursor.setPosition(range.cpMin);
    cursor.setPosition(range.cpMax, QTextCursor::KeepAnchor);
    cursor.insertText(ToQString(value), format);
    cursor.endEditBlock();
    SetSel(range.cpMin, range.cpMin + value.GetLength());
    MarkTextTagged(true, kind, short(range.wFormat));
  }
  UnlockUpdate();
  SetEventMask(kFullEventMask);
  return !ranges.empty();
}

void CTagRichEditBase::ReplaceTagValues() {
  SetEventMask(ENM_NONE);
  LockUpdate();
  struct CRun {
    long start, end;
    int kerning, spacing;
  };
  std::vector<CRun> runs;  // last in the text first
  const long length = GetTextLength();
  for (long at = 0; at < length;) {
    const CCharMark mark = MarkAt(Document(), at);
    if (!mark.isProtected || mark.kerning == 0) {
      ++at;
      continue;
    }
    long end = at + 1;
    while (end < length) {
      const CCharMark next = MarkAt(Document(), end);
      if (!next.isProtected || next.kerning != mark.kerning) break;
      ++end;
    }
    runs.insert(runs.begin(), CRun{at, end, mark.kerning, mark.spacing});
    at = end;
  }
  if (runs.empty()) {
    UnlockUpdate();
    SetEventMask(kFullEventMask);
    return;
  }
  SetSel(0, -1);
  ChangeSelectionCharFormat([](QTextCharFormat& f) {
    f.clearBackground();
    f.clearProperty(kRichKerning);
  });
  for (const CRun& run : runs) {
    const auto kind = static_cast<EAutoTextTag>(run.kerning / 1000 - 1);
    CString tag;
    ::GetTagString(kind, tag);
    if (run.spacing != 0) {
      CString formatTag;
      CHFTarget::GetTagFormat(formatTag, static_cast<unsigned short>(run.spacing));
      tag += formatTag;
    }
    QTextCursor cursor(&Document());
    cursor.setPosition(int(run.start) + 1);
    const QTextCharFormat format = cursor.charFormat();
    cursor.joinPreviousEditBlock();
    cursor.setPosition(int(run.start));
    cursor.setPosition(int(run.end), QTextCursor::KeepAnchor);
    cursor.insertText(ToQString(tag), format);
    cursor.endEditBlock();
    SetSel(run.start, run.start + tag.GetLength());
    MarkTextTagged(false, kind, 0);
  }
  UnlockUpdate();
  SetEventMask(kFullEventMask);
}

void CTagRichEditBase::ReplaceSelWithTagValue(EAutoTextTag kind, unsigned short format, XChSubChart* subChart) {
  long start, end;
  GetSel(start, end);
  GetSelWithTags(start, end);
  SetSel(start, end);
  CString value;
  ::GetTagValue(kind, value, format, subChart);
  if (value.IsEmpty()) return;
  ReplaceSel(value.GetString(), TRUE);
  StopUndo();
  SetSel(start, start + value.GetLength());
  MarkTextTagged(true, kind, short(format));
  SetSel(start, start);
  MarkTextTagged(false, kind, 0);
  ResumeUndo();
}

CTagRichEdit::CTagRichEdit() = default;
CTagRichEdit::~CTagRichEdit() = default;

BOOL CTagRichEdit::SubclassDlgItem(UINT id, CWnd* parent) {
  if (!CRichEditCtrl::SubclassDlgItem(id, parent)) return 0;
  SetEventMask(kFullEventMask);
  return 1;
}

void CTagRichEdit::SetText(const WCHAR* text) { SetWindowText(CString(text ? text : u"")); }

void CTagRichEdit::SetRTFText(const WCHAR* rtf) {
  const CString text(rtf ? rtf : u"");
  if (text.Left(5) == u"{\\rtf")
    StreamIn(SF_RTF, text);
  else
    SetWindowText(text);
}

void CTagRichEdit::GetText(CString& text) const { text = StreamOut(SF_TEXT | SF_UNICODE); }
void CTagRichEdit::GetRTFText(CString& rtf) const { rtf = StreamOut(SF_RTF); }

bool CTagRichEdit::ExposeTags(XChSubChart* subChart) { return ExposeTagValues(subChart); }

void CTagRichEdit::InsertTag(EAutoTextTag kind, XChSubChart* subChart) {
  const CHFTarget* target = ::GetTag(kind);
  if (!target) return;
  CString value;
  target->GetTagValue(value, target->GetDefaultFormat(), subChart);
  if (value.IsEmpty()) return;
  LockUpdate();
  long start, end;
  GetSel(start, end);
  m_nProtectedStart = -1;
  ReplaceSelWithProtected((value + u" ").GetString(), TRUE);
  StopUndo();
  const long from = m_nProtectedStart >= 0 ? m_nProtectedStart : start;
  SetSel(from, from + value.GetLength());
  MarkTextTagged(true, kind, short(target->GetDefaultFormat()));
  SetSel(from + value.GetLength(), from + value.GetLength());
  MarkTextTagged(false, kind, 0);
  SetSel(from + value.GetLength() + 1, from + value.GetLength() + 1);
  ResumeUndo();
  UnlockUpdate();
}

void CTagRichEdit::ReplaceTagsValues() { ReplaceTagValues(); }

void CTagRichEdit::Paste() {
  CAuxRichEdit& aux = CRichHelper::GetAuxiliaryRichWnd(false);
  aux.SetText(u"");
  aux.SetDefaultCharFormat(::GetDefaultCharFormat());
  CString text(QApplication::clipboard()->text().toStdU16String());
  aux.SetText(text.GetString());
  aux.GetText(text);
  ReplaceSel(text.GetString(), TRUE);
}

void CTagRichEdit::Cut() {
  const bool was = m_bCutting;
  m_bCutting = true;
  CRichEditCtrl::Cut();
  m_bCutting = was;
}

BOOL CTagRichEdit::PreTranslateMessage(MSG* message) {
  if (message->message != WM_KEYDOWN) return CRichEditCtrl::PreTranslateMessage(message);
  m_nLastKey = UINT(message->wParam);
  const bool control = GetKeyState(VK_CONTROL) & 0x8000;
  const bool shift = GetKeyState(VK_SHIFT) & 0x8000;
  switch (message->wParam) {
    case VK_DELETE:
    case VK_BACK: {
      if (GetTextLength() == 0) return TRUE;
      long start, end;
      GetSel(start, end);
      if (end - start <= 1)
        WindowProc(WM_KEYDOWN, message->wParam, message->lParam);
      else
        ReplaceSel(u"", TRUE);
      return TRUE;
    }
    case VK_ADD:
    case VK_SUBTRACT:
      WindowProc(WM_KEYDOWN, message->wParam, message->lParam);
      WindowProc(WM_CHAR, message->wParam == VK_ADD ? '+' : '-', message->lParam);
      return TRUE;
    case 'V':
    case VK_INSERT:
      if ((message->wParam == 'V' && control) || (message->wParam == VK_INSERT && shift)) {
        Paste();
        return TRUE;
      }
      break;
    case 'X':
      if (control) {
        Cut();
        return TRUE;
      }
      break;
    default:
      break;
  }
  return CRichEditCtrl::PreTranslateMessage(message);
}
