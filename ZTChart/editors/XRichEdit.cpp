#include "ZTChart/editors/XRichEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTextEdit>

#include "ZTChart/elements/chart/IElementChart.h"
#include "ZTChart/elements/chart/CZTElement.h"
#include "richtext/RichFormats.h"
#include "ZTChart/richtext/RichHelper.h"
#include "ZTChart/text/FontEnumerator.h"
#include "platform/ui/Keyboard.h"

namespace {

constexpr WCHAR kNoBreakSpace = 0x00A0;
constexpr int kSymbolCharSet = 2;

CString FromQString(const QString& text) { return CString(text.toStdU16String()); }

// Each run of carriage returns and line feeds becomes one blank.
CString WithoutLineBreaks(const CString& text) {
  std::u16string out;
  bool inRun = false;
  for (const char16_t c : text.str()) {
    const bool lineBreak = c == u'\r' || c == u'\n';
    if (lineBreak && !inRun) out += u' ';
    if (!lineBreak) out += c;
    inRun = lineBreak;
  }
  return CString(out);
}

ESpecialKey SpecialKeyOf(WPARAM key, bool rich) {
  switch (key) {
    case VK_TAB: return eskTab;
    case VK_RETURN: return rich ? ESpecialKey(0) : eskEnter;
    case VK_ESCAPE: return eskEscape;
    case VK_UP: return eskUp;
    case VK_DOWN: return eskDown;
    default: return ESpecialKey(0);
  }
}

// A style's formats; a height of 0 (none set) leaves the size alone.
CRichFormats FormatsOf(const CTextStyle& style) {
  CRichFormats formats = GetRichFormats(style);
  if (formats.character.hasProperty(QTextFormat::FontPointSize) && formats.character.fontPointSize() <= 0)
    formats.character.clearProperty(QTextFormat::FontPointSize);
  return formats;
}

// The text style's alignment byte of a paragraph alignment, horizontal part.
uint8_t StyleAlignment(WORD alignment) { return alignment == PFA_RIGHT ? 2 : alignment == PFA_CENTER ? 6 : 0; }

}  // namespace

CXRichEdit::CXRichEdit(IRichEditOwner* owner, IElementView* view, bool rich) : m_pOwner(owner), m_pView(view), m_bRich(rich) {}

CXRichEdit::~CXRichEdit() = default;

BOOL CXRichEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) { return CreateEx(0, style, rect, parent, id); }

BOOL CXRichEdit::CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  m_created = std::chrono::steady_clock::now();
  m_bCreatedTransparent = exStyle & WS_EX_TRANSPARENT;
  return CRichEditCtrl::CreateEx(exStyle, style, rect, parent, id);
}

bool CXRichEdit::TagsEnabled() const { return m_pOwner && m_pOwner->IsTagsEnabled(); }

XChSubChart* CXRichEdit::SubChart() const {
  CZTElement* element = m_pOwner ? m_pOwner->GetElement() : nullptr;
  IElementChart* chart = element ? element->GetZTChart() : nullptr;
  return chart ? chart->GetXSubChart() : nullptr;
}

void CXRichEdit::ResetState() {
  m_zoom = 1.0;
  m_cachedFormat = QTextCharFormat();
  m_cachedAlignment = -1;
  m_nProtectedStart = -1;
  m_bNotifySuppressed = m_bCutting = m_bNoDoubleClick = false;
  m_pFilter = nullptr;
  m_bFirstSelChange = true;
}

// ---- messages

LRESULT CXRichEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const bool filterReadOnly = m_pFilter && m_pFilter->IsReadOnly();
  switch (message) {
    case WM_DESTROY: {
      const LRESULT result = CTagRichEditBase::WindowProc(message, wParam, lParam);
      ResetState();
      return result;
    }
    case WM_CHAR:
      OnChar(wParam, lParam);
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(wParam, lParam);
      return 0;
    case WM_LBUTTONDOWN:
      if (!filterReadOnly) OnLButtonDown(wParam, lParam);
      return 0;
    case WM_LBUTTONUP:
      return filterReadOnly ? 0 : CTagRichEditBase::WindowProc(message, wParam, lParam);
    case WM_LBUTTONDBLCLK:
      if (m_pFilter) m_pFilter->OnDoubleClick();
      return CTagRichEditBase::WindowProc(message, wParam, lParam);
    case WM_RBUTTONDOWN:
    case WM_CONTEXTMENU:
      if (m_pOwner) m_pOwner->OnContextMenuRequest();
      return 0;
    case WM_DROPFILES:
    case WM_INPUTLANGCHANGEREQUEST:  // refused
      return 0;
    case WM_RICHEDIT_DEFERRED:
      if (wParam == 1) {
        ShowWindow(SW_SHOW);
        UpdateWindow();
      } else if (wParam == 2) {
        UnlockUpdate();
      } else {
        EnsureCaretVisible();
      }
      return 0;
    default:
      return CTagRichEditBase::WindowProc(message, wParam, lParam);
  }
}

bool CXRichEdit::OnChar(WPARAM ch, LPARAM flags) {
  if (m_pFilter && m_pFilter->OnChar(UINT(ch), LOWORD(uintptr_t(flags)), HIWORD(uintptr_t(flags)))) return true;
  if (TagsEnabled()) BreakTagAtCaret();
  if (ch == '\t') return true;
  if (ch == ' ' && IsPlainUnwrapped()) ch = kNoBreakSpace;
  LockUpdate();
  const QTextCharFormat insertion = Widget()->currentCharFormat();
  const bool symbol = GetTextLength() == 0 && insertion.property(kRichCharSet).toInt() == kSymbolCharSet;
  CTagRichEditBase::WindowProc(WM_CHAR, ch, flags);
  if (symbol) {
    StopUndo();
    SetSel(0, -1);
    SetSelectionCharFormat(insertion);
    SetSel(1, 1);
    ResumeUndo();
  }
  UnlockUpdate();
  return true;
}

bool CXRichEdit::OnKeyDown(WPARAM key, LPARAM flags) {
  if (m_pFilter && m_pFilter->IsReadOnly() && (key == VK_LEFT || key == VK_RIGHT)) return true;
  const ESpecialKey special = SpecialKeyOf(key, m_bRich);
  if (special && (m_specialKeys & special) && m_pOwner && m_pOwner->OnSpecialKey(special)) return true;
  if (!(m_pFilter && m_pFilter->OnKeyDown(UINT(key), LOWORD(uintptr_t(flags)), HIWORD(uintptr_t(flags)))))
    CTagRichEditBase::WindowProc(WM_KEYDOWN, key, flags);
  if (GetSafeHwnd()) PostMessage(WM_RICHEDIT_DEFERRED, 0, 0);
  return true;
}

// The double click that opened the editor reaches it too.
bool CXRichEdit::OnLButtonDown(WPARAM flags, LPARAM point) {
  CTagRichEditBase::WindowProc(WM_LBUTTONDOWN, flags, point);
  const auto elapsed = std::chrono::steady_clock::now() - m_created;
  if (!m_bNoDoubleClick && elapsed < std::chrono::milliseconds(GetDoubleClickTime()))
    PostMessage(WM_LBUTTONDBLCLK, flags, point);
  return true;
}

BOOL CXRichEdit::PreTranslateMessage(MSG* message) {
  if (message->message != WM_KEYDOWN) return CRichEditCtrl::PreTranslateMessage(message);
  const WPARAM key = message->wParam;
  m_nLastKey = UINT(key);
  const bool ownerReadOnly = m_pOwner && m_pOwner->IsReadOnly();
  if (key == VK_DELETE || key == VK_BACK) {
    if (ownerReadOnly || GetTextLength() == 0) return TRUE;
    const LPARAM flags = message->lParam;
    if (m_pFilter && m_pFilter->OnKeyDown(UINT(key), LOWORD(uintptr_t(flags)), HIWORD(uintptr_t(flags)))) return TRUE;
    long start, end;
    GetSel(start, end);
    if (end - start <= 1) {
      CTagRichEditBase::WindowProc(WM_KEYDOWN, key, flags);
    } else {
      LeaveOutFinalMark();
      ReplaceSel(u"", TRUE);
    }
    PostMessage(WM_RICHEDIT_DEFERRED, 0, 0);
    return TRUE;
  }
  if (key == VK_ADD || key == VK_SUBTRACT) {
    if (ownerReadOnly) return TRUE;
    WindowProc(WM_KEYDOWN, key, message->lParam);
    WindowProc(WM_CHAR, key == VK_ADD ? '+' : '-', message->lParam);
    return TRUE;
  }
  return CRichEditCtrl::PreTranslateMessage(message);
}

// ---- notices

void CXRichEdit::OnChangeNotify() {
  if (m_pOwner) m_pOwner->OnChangeText(GetTextLength() == 0);
}

void CXRichEdit::OnRequestResizeNotify(const REQRESIZE& request) {
  if (m_bNotifySuppressed || !m_pOwner) return;
  CRect requested(request.rc);
  m_pOwner->OnRequestResize(requested, this);
}

void CXRichEdit::OnSelChangeNotify(const SELCHANGE& change) {
  if (m_pFilter && m_pFilter->IsReadOnly()) {
    if (change.chrg.cpMin != 0 || change.chrg.cpMax != GetTextLength()) SetSel(0, -1);
    return;
  }
  QTextCharFormat format = GetSelectionCharFormat();
  format.clearProperty(kRichCharSet);
  const int alignment = GetParaAlignment();
  const bool first = m_bFirstSelChange;
  m_bFirstSelChange = false;
  if (format == m_cachedFormat && alignment == m_cachedAlignment) return;
  m_cachedFormat = format;
  m_cachedAlignment = alignment;
  if (!first && m_pOwner) m_pOwner->OnFormatChanged(alignment);
}

LRESULT CXRichEdit::OnProtectedNotify(const ENPROTECTED& notice) {
  if (!TagsEnabled()) return 0;
  LockUpdate();
  CTagRichEditBase::OnProtectedNotify(notice);
  PostMessage(WM_RICHEDIT_DEFERRED, 2, 0);
  return 0;
}

// ---- text

CString CXRichEdit::ToControl(const CString& text) const {
  if (!IsPlainUnwrapped()) return text;
  std::u16string out = WithoutLineBreaks(text).str();
  std::replace(out.begin(), out.end(), u' ', char16_t(kNoBreakSpace));
  return CString(out);
}

CString CXRichEdit::FromControl(const CString& text) const {
  if (!IsPlainUnwrapped()) return text;
  std::u16string out = text.str();
  std::replace(out.begin(), out.end(), char16_t(kNoBreakSpace), u' ');
  for (size_t at = out.find(u"\r\n"); at != std::u16string::npos; at = out.find(u"\r\n", at))
    out.replace(at, 2, 1, char16_t(kNoBreakSpace));
  return CString(out);
}

void CXRichEdit::SetPlainText(const CString& text) { SetWindowText(ToControl(text)); }

void CXRichEdit::GetPlainText(CString& text, bool forStorage) {
  if (!m_bRich && forStorage) {
    const DWORD mask = SetEventMask(ENM_NONE);
    if (GetSelectionCharFormat().property(kRichCharSet).toInt() == kSymbolCharSet) {
      long start, end;
      GetSel(start, end);
      SetSel(0, -1);
      QTextCharFormat arial;
      arial.setFontFamilies({QStringLiteral("Arial")});
      arial.setProperty(kRichCharSet, 0);
      SetSelectionCharFormat(arial);
      SetSel(start, end);
    }
    SetEventMask(mask);
  }
  text = FromControl(StreamOut(SF_TEXT | SF_UNICODE));
}

void CXRichEdit::SetRTFText(const CString& rtf) {
  if (rtf.Left(5) == u"{\\rtf")
    StreamIn(SF_RTF, rtf);
  else
    SetWindowText(rtf);
  if (TagsEnabled()) ExposeTags();
}

void CXRichEdit::GetRTFText(CString& rtf) {
  if (TagsEnabled()) ReplaceTagsValues();
  rtf = StreamOut(SF_RTF);
}

long CXRichEdit::GetTomTextLength() const { return GetTextLength(); }

void CXRichEdit::LeaveOutFinalMark() {
  long start, end;
  GetSel(start, end);
  if (start == 0 && end > GetTomTextLength()) SetSel(start, end - 1);
}

void CXRichEdit::Paste() {
  if (m_pOwner && m_pOwner->IsReadOnly()) return;
  CAuxRichEdit& aux = CRichHelper::GetAuxiliaryRichWnd(false);
  aux.SetText(u"");
  aux.SetDefaultCharFormat(::GetDefaultCharFormat());
  const QMimeData* data = QApplication::clipboard()->mimeData();
  if (!data) return;
  if (m_bRich) {
    if (TagsEnabled()) BreakTagAtCaret();
    const QByteArray rtfBytes = data->data("text/rtf");
    if (!rtfBytes.isEmpty())
      aux.SetRTFText(CString(std::u16string(rtfBytes.begin(), rtfBytes.end())).GetString());
    else
      aux.SetText(FromQString(data->text()).GetString());
    CString rtf;
    aux.GetRTFText2(rtf);
    CString simplified = rtf;
    if (!CRichHelper::GetSimplifiedRTFText(simplified, true, StyleAlignment(GetParaAlignment()))) simplified = rtf;
    LeaveOutFinalMark();
    StreamIn(SF_RTF | SFF_SELECTION, simplified);
    return;
  }
  aux.SetText(FromQString(data->text()).GetString());
  CString text;
  aux.GetText(text);
  std::u16string converted = ToControl(text).str();
  std::replace(converted.begin(), converted.end(), u'\t', char16_t(kNoBreakSpace));
  LeaveOutFinalMark();
  ReplaceSel(converted.c_str(), TRUE);
}

void CXRichEdit::Cut() {
  const bool was = m_bCutting;
  m_bCutting = true;
  if (GetSelectionType() != SEL_EMPTY && GetTextLength() > 0) {
    LeaveOutFinalMark();
    CRichEditCtrl::Cut();
  }
  m_bCutting = was;
}

void CXRichEdit::Clear() {
  if (GetSelectionType() == SEL_EMPTY || GetTextLength() == 0) return;
  LeaveOutFinalMark();
  ReplaceSel(u"", TRUE);
}

BOOL CXRichEdit::Undo() { return UndoOrRedo(true); }
BOOL CXRichEdit::Redo() { return UndoOrRedo(false); }

BOOL CXRichEdit::UndoOrRedo(bool undo) {
  LockUpdate();
  long start = 0, end = 0;
  if (!m_bRich) GetSel(start, end);
  SetEventMask(kFullEventMask & ~ENM_SELCHANGE);
  const int name = undo ? GetUndoName() : GetRedoName();
  const BOOL done = undo ? CRichEditCtrl::Undo() : CRichEditCtrl::Redo();
  if (!m_bRich && name == UID_UNKNOWN) SetSel(start, end);
  if (name == UID_UNKNOWN && m_pOwner) m_pOwner->OnFormatChanged(0);
  if (undo && TagsEnabled()) BreakTagAtCaret();
  SetEventMask(kFullEventMask);
  UnlockUpdate();
  return done;
}

// ---- formats

void CXRichEdit::SetTextStyle(const CTextStyle& style, bool whole) {
  LockUpdate();
  const bool wasSuppressed = m_bNotifySuppressed;
  m_bNotifySuppressed = true;
  const DWORD mask = SetEventMask(ENM_NONE);
  long start, end;
  GetSel(start, end);
  QTextCharFormat format = (start == end && !whole) ? Widget()->currentCharFormat() : QTextCharFormat();
  long from = start, to = end;
  if (whole) {
    from = 0, to = GetTextLength();
  } else if (TagsEnabled()) {
    GetSelWithTags(from, to);
  }
  if (style.members & CTextStyle::M_WORD_WRAP) m_wordWrap = static_cast<signed char>(style.wordWrap);
  CRichFormats formats = FormatsOf(style);
  if ((style.members & CTextStyle::M_FACE_NAME) &&
      CFontEnumerator::GetFontEnumerator().IsFontOnlySymbolCharset(style.font.lfFaceName))
    formats.character.setProperty(kRichCharSet, kSymbolCharSet);
  if (style.members & CTextStyle::M_ALIGN) {
    m_verticalAlign = style.align & 0x18;
    SetSel(0, -1);
    SetParaAlignment((style.align & 6) == 2 ? PFA_RIGHT : (style.align & 6) == 6 ? PFA_CENTER : PFA_LEFT);
  }
  SetSel(from, to);
  if (formats.HasCharacter()) {
    format.merge(formats.character);
    SetSelectionCharFormat(format);
  }
  SetSel(start, end);
  m_cachedFormat = QTextCharFormat();
  m_cachedAlignment = -1;
  m_bFirstSelChange = true;
  SetEventMask(mask);
  m_bNotifySuppressed = wasSuppressed;
  UnlockUpdate();
}

void CXRichEdit::GetTextStyle(CTextStyle& style, bool whole) {
  LockUpdate();
  const DWORD mask = SetEventMask(ENM_NONE);
  long start, end;
  GetSel(start, end);
  if (whole && m_bRich) SetSel(0, -1);
  bool uniform = true;
  const WORD alignment = GetParaAlignment(&uniform);
  const LONG asked = style.members ? style.members : 0x3FF;
  SetFromRichFormats(style, GetSelectionCharFormat(), uniform ? std::optional<Qt::Alignment>(Qt::AlignLeft) : std::nullopt);
  if (style.members & CTextStyle::M_ALIGN) style.align = uint8_t(m_verticalAlign | StyleAlignment(alignment));
  style.wordWrap = uint8_t(m_wordWrap);
  style.members = (style.members & asked) | CTextStyle::M_WORD_WRAP;
  SetSel(start, end);
  SetEventMask(mask);
  UnlockUpdate();
}

void CXRichEdit::SetDefaultStyle(const CTextStyle& style) { SetDefaultCharFormat(FormatsOf(style).character); }

bool CXRichEdit::IsFormatMixed() {
  long start, end;
  GetSel(start, end);
  SetSel(0, -1);
  bool uniform = true;
  GetParaAlignment(&uniform);
  const QTextCharFormat shared = GetSelectionCharFormat();
  QTextCursor first(&Document());
  first.setPosition(std::min(1, int(GetTextLength())));
  const QMap<int, QVariant> properties = first.charFormat().properties();
  for (auto it = properties.cbegin(); it != properties.cend(); ++it)
    if (!shared.hasProperty(it.key())) uniform = false;
  SetSel(start, end);
  return !uniform;
}

void CXRichEdit::SetWordWrap(signed char value) { m_wordWrap = value; }

double CXRichEdit::GetZoom() const {
  int numerator = 0, denominator = 0;
  CRichEditCtrl::GetZoom(numerator, denominator);
  return denominator == 0 ? 1.0 : double(numerator) / denominator;
}

void CXRichEdit::SetZoom(double zoom) {
  if (zoom == 1.0) return;
  int n = int(zoom * 1000 + 0.5);
  if (n / 1000 > 64) n = 63000;
  if (double(n) / 1000 < 1.0 / 64) n = 16;
  CRichEditCtrl::SetZoom(n, 1000);
  m_zoom = double(n) / 1000;
}

// ---- tags

void CXRichEdit::InsertTag(EAutoTextTag kind) {
  const CHFTarget* target = ::GetTag(kind);
  if (!target) return;
  CString value;
  target->GetTagValue(value, target->GetDefaultFormat(), SubChart());
  if (value.IsEmpty()) return;
  LockUpdate();
  long start, end;
  GetSel(start, end);
  m_nProtectedStart = -1;
  ReplaceSelWithProtected(value.GetString(), TRUE);
  StopUndo();
  const long from = m_nProtectedStart >= 0 ? m_nProtectedStart : start;
  SetSel(from, from + value.GetLength());
  MarkTextTagged(true, kind, short(target->GetDefaultFormat()));
  SetSel(from + value.GetLength(), from + value.GetLength());
  ResumeUndo();
  UnlockUpdate();
}

bool CXRichEdit::ExposeTags() { return ExposeTagValues(SubChart()); }

void CXRichEdit::ReplaceTagsValues() { ReplaceTagValues(); }

void CXRichEdit::ApplyTagFormat(unsigned short format) {
  const int kerning = GetSelKerning();
  if (kerning == 0) return;
  LockUpdate();
  ReplaceSelWithTagValue(static_cast<EAutoTextTag>(kerning / 1000 - 1), format, SubChart());
  UnlockUpdate();
}

void CXRichEdit::BreakTagAtCaret() {
  long start, end;
  GetSel(start, end);
  if (start != end || GetTextLength() == 0) return;
  const auto kerningAt = [&](long at) {
    if (at < 0 || at >= GetTextLength()) return 0;
    QTextCursor cursor(&Document());
    cursor.setPosition(int(at) + 1);
    return cursor.charFormat().property(kRichKerning).toInt();
  };
  if (kerningAt(start - 1) != kerningAt(start)) MarkTextTagged(false, aatPageNumber, 0);
}

// ---- the rest

void CXRichEdit::SetFilter(IRichEditFilter* filter) {
  m_pFilter = filter;
  if (filter) filter->Attach(this, m_pOwner ? m_pOwner->GetSite() : nullptr);
}

void CXRichEdit::SetEventMaskQuiet(DWORD mask) {
  const bool was = m_bNotifySuppressed;
  m_bNotifySuppressed = true;
  SetEventMask(mask);
  m_bNotifySuppressed = was;
}

void CXRichEdit::EnsureCaretVisible() {
  CWnd* parent = GetParent();
  if (!parent || !m_pOwner) return;
  long start, end;
  GetSel(start, end);
  const CPoint inControl = PosFromChar(start);
  const QPoint mapped = Widget()->mapToParent(QPoint(inControl.x, inControl.y));
  CPoint point(mapped.x(), mapped.y());
  CRect client;
  parent->GetClientRect(&client);
  client.left += 5;
  client.right -= 5;
  client.bottom -= 5;
  const QTextCharFormat format = GetSelectionCharFormat();
  if (format.hasProperty(QTextFormat::FontPointSize)) {
    const int lowered = point.y + int(format.fontPointSize() * m_zoom + 0.5) + 5;
    if (lowered > client.bottom) point.y = lowered;
  }
  if (!client.PtInRect(point)) m_pOwner->OnEditorOutOfView(point);
}
