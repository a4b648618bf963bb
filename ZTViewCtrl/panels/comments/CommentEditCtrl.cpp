#include "panels/comments/CommentEditCtrl.h"

#include <QColor>
#include <QMimeData>
#include <QTextDocument>

#include <cstdlib>

#include "ZTChart/richtext/AuxRichEdit.h"
#include "ZTChart/richtext/RichHelper.h"
#include "ZTChart/text/RichEditDocument.h"
#include "ZTViewCtrl/FocusCtrl.h"
#include "panels/comments/CommentControl.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/ReferenceDevice.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Messages.h"
#include "sheets/IXPropEvent.h"
#include "vlx/XChDrawing.h"
#include "vlx/XPropAgent.h"
#include "vlx/XProperty.h"

namespace {

constexpr BYTE kHorizontalBits = 6, kVerticalBits = 24, kMiddle = 24;

// The editor's window: its context menu and its paste go through the cell.
class CCommentEditWnd : public CGXRichEditWnd {
public:
  CCommentEditWnd(CCommentControl* grid, CGXCommentEditCtrl& cell) : CGXRichEditWnd(grid), m_cell(cell) {}
  // The edit keys act on the comment's text, before the program's own shortcuts see them.
  BOOL PreTranslateMessage(MSG* message) override {
    if (message->message != WM_KEYDOWN || !(GetKeyState(VK_CONTROL) & 0x8000) || (GetStyle() & ES_READONLY)) return FALSE;
    switch (message->wParam) {
      case 'C': Copy(); return TRUE;
      case 'V': Paste(); return TRUE;
      case 'X': Cut(); return TRUE;
      case 'Y': Redo(); return TRUE;
      case 'Z': Undo(); return TRUE;
      default: return FALSE;
    }
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CONTEXTMENU) {
      ShowMenu(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
      return 0;
    }
    return CGXRichEditWnd::WindowProc(message, wParam, lParam);
  }

protected:
  bool QueryAcceptData(const QMimeData& data, bool really) override {
    if (GetStyle() & ES_READONLY) return false;
    return !really || m_cell.PasteData(data);
  }

private:
  void ShowMenu(CPoint point) {
    CMenu menu;
    CMenu* popup = menu.LoadMenu(CGXCommentEditCtrl::IDR_MENU) ? menu.GetSubMenu(0) : nullptr;
    if (!popup) return;
    for (UINT id : {CGXCommentEditCtrl::ID_CUT, CGXCommentEditCtrl::ID_COPY, CGXCommentEditCtrl::ID_PASTE, CGXCommentEditCtrl::ID_FONT})
      popup->EnableMenuItem(id, MF_BYCOMMAND | (m_cell.IsCommandEnabled(id) ? MF_ENABLED : MF_GRAYED));
    const UINT chosen = UINT(popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, point.x, point.y, this));
    if (chosen) m_cell.RunCommand(chosen);
  }

  CGXCommentEditCtrl& m_cell;
};

// The format dialog's event: what the dialog applies goes to the editor.
class CPropEvent : public IXPropEvent {
public:
  CPropEvent(CGXCommentEditCtrl& editor, CTextStyle& style) : m_editor(editor), m_style(style) {}
  bool onApply(CStdPropList*, EApplyMode) override {
    m_editor.ApplyStyle(m_style);
    return true;
  }
  EPropEventType GetType() override { return 10; }

private:
  CGXCommentEditCtrl& m_editor;
  CTextStyle& m_style;
};

QColor ColourOf(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

}  // namespace

QTextCharFormat CharFormatOfStyle(const CTextStyle& style) {
  QTextCharFormat format;
  const LONG m = style.members;
  const LOGFONT& font = style.font;
  if (m & CTextStyle::M_FACE_NAME) format.setFontFamilies({QString::fromUtf16(font.lfFaceName)});
  if (m & CTextStyle::M_CHAR_SET) format.setProperty(kRichCharSet, int(font.lfCharSet));
  if (m & CTextStyle::M_HEIGHT) format.setFontPointSize(std::abs(font.lfHeight));
  if (m & CTextStyle::M_WEIGHT) format.setFontWeight(font.lfWeight >= 700 ? QFont::Bold : QFont::Normal);
  if (m & CTextStyle::M_ITALIC) format.setFontItalic(font.lfItalic != 0);
  if (m & CTextStyle::M_UNDERLINE) format.setFontUnderline(font.lfUnderline != 0);
  if (m & CTextStyle::M_STRIKE_OUT) format.setFontStrikeOut(font.lfStrikeOut != 0);
  if (m & CTextStyle::M_COLOR) format.setForeground(ColourOf(style.color));
  return format;
}

WORD ParaAlignOfStyle(const CTextStyle& style) {
  switch (style.align & kHorizontalBits) {
    case 2: return PFA_RIGHT;
    case 6: return PFA_CENTER;
    default: return PFA_LEFT;
  }
}

void StyleOfFormats(CTextStyle& style, const QTextCharFormat& format, const WORD* paraAlign) {
  const LONG wanted = style.members ? style.members : 0x3FF;
  LONG taken = 0;
  const auto take = [&](LONG bit, bool present) {
    if ((wanted & bit) && present) taken |= bit;
    return (taken & bit) != 0;
  };
  LOGFONT& font = style.font;
  const QStringList families = format.fontFamilies().toStringList();
  if (take(CTextStyle::M_FACE_NAME, !families.isEmpty())) {
    style.SetFaceName(families.front().left(LF_FACESIZE - 1).toStdU16String());
    font.lfPitchAndFamily = 0;
  }
  if (take(CTextStyle::M_CHAR_SET, format.hasProperty(kRichCharSet))) font.lfCharSet = BYTE(format.property(kRichCharSet).toInt());
  if (take(CTextStyle::M_HEIGHT, format.hasProperty(QTextFormat::FontPointSize)))
    font.lfHeight = -std::abs(LONG(format.fontPointSize()));
  if (take(CTextStyle::M_WEIGHT, format.hasProperty(QTextFormat::FontWeight)))
    font.lfWeight = format.fontWeight() >= QFont::Bold ? 700 : 400;
  if (take(CTextStyle::M_ITALIC, format.hasProperty(QTextFormat::FontItalic))) font.lfItalic = format.fontItalic() ? 1 : 0;
  if (take(CTextStyle::M_UNDERLINE, format.hasProperty(QTextFormat::TextUnderlineStyle)))
    font.lfUnderline = format.fontUnderline() ? 1 : 0;
  if (take(CTextStyle::M_STRIKE_OUT, format.hasProperty(QTextFormat::FontStrikeOut))) font.lfStrikeOut = format.fontStrikeOut() ? 1 : 0;
  if (take(CTextStyle::M_COLOR, format.hasProperty(QTextFormat::ForegroundBrush))) {
    const QColor c = format.foreground().color();
    style.color = RGB(c.red(), c.green(), c.blue());
  }
  if (take(CTextStyle::M_ALIGN, paraAlign != nullptr)) {
    const BYTE horizontal = *paraAlign == PFA_LEFT ? 0 : *paraAlign == PFA_RIGHT ? 2 : 6;
    style.align = BYTE(horizontal | kMiddle);
  }
  style.members = taken | (style.members & CTextStyle::M_WORD_WRAP & wanted);
}

CGXCommentEditCtrl::CGXCommentEditCtrl(CCommentControl* grid) : CGXRichEditCtrl(grid, kId), m_pComments(grid) {
  // The comments' rich text is read and written by the system's RTF reader and writer.
  RegisterRichEditCodec();
}

std::unique_ptr<CRichEditCtrl> CGXCommentEditCtrl::MakeEditor() { return std::make_unique<CCommentEditWnd>(m_pComments, *this); }

void CGXCommentEditCtrl::OnEditorCreated(HWND editor, ROWCOL row, ROWCOL col) {
  CGXRichEditCtrl::OnEditorCreated(editor, row, col);
  // While it edits, the program's Cut, Copy and Paste leave the chart alone.
  FocusCtrl::RegisterFocusCtrl(editor, true);
  QObject::connect(editor, &QObject::destroyed, [editor] { FocusCtrl::RegisterFocusCtrl(editor, false); });
  m_changed = 0;
  m_carried = 0;
  XChDrawing* comment = m_pComments ? m_pComments->GetComment(row) : nullptr;
  CRichEditCtrl* edit = GetEditor();
  if (!comment || !edit) return;
  CTextStyle style(0x3FF);
  if (!comment->GetStoredTextStyle(style)) return;
  if (style.members & kWrapBit) {
    m_carried |= kWrapBit;
    m_wordWrap = style.wordWrap != 0;
  }
  if (style.members & kAlignBit) {
    m_carried |= kAlignBit;
    m_vertical = BYTE(style.align & kVerticalBits);
    m_paraAlign = ParaAlignOfStyle(style);
  }
  QTextCharFormat format = edit->GetDefaultCharFormat();
  format.merge(CharFormatOfStyle(style));
  edit->SetDefaultCharFormat(format);
}

void CGXCommentEditCtrl::SetEditText(HWND editor, const CString& text) {
  CGXRichEditCtrl::SetEditText(editor, text);
  CRichEditCtrl* edit = GetEditor();
  if (!edit || !(m_carried & kAlignBit)) return;
  edit->SetParaAlignment(m_paraAlign);
  edit->SetSel(0, edit->GetTextLength());
  edit->SetModify(FALSE);
}

bool CGXCommentEditCtrl::CalcSize(ROWCOL row, ROWCOL col, const CGXStyle& style, int width, CSize& size) {
  if (style.GetValueRef().IsEmpty()) {
    size = CSize(0, 0);
    return true;
  }
  return CGXRichEditCtrl::CalcSize(row, col, style, width, size);
}

void CGXCommentEditCtrl::DrawRichText(CDC* dc, const CRect& text, const CGXStyle& style) {
  if (!IsRichText(style.GetValueRef())) return CGXRichEditCtrl::DrawRichText(dc, text, style);
  // Laid out in the screen's pixels, which the grid's pages are in on paper as well.
  CAuxRichEdit& edit = CRichHelper::GetAuxiliaryRichWnd(style.GetWrapText());
  edit.SetRTFText(style.GetValueRef().GetString());
  CReferenceDevice screenDevice;
  CDC screen(&screenDevice);
  CRichHelper::DrawRTFText(edit, dc, &screen, text);
}

BYTE CGXCommentEditCtrl::GetAlignment() const {
  CRichEditCtrl* edit = GetEditor();
  const WORD para = edit ? edit->GetParaAlignment() : PFA_LEFT;
  const BYTE horizontal = para == PFA_RIGHT ? 2 : para == PFA_CENTER ? 6 : 0;
  return BYTE(horizontal | m_vertical);
}

void CGXCommentEditCtrl::GetSelectionStyle(CTextStyle& style) const {
  CRichEditCtrl* edit = GetEditor();
  if (!edit) return;
  const WORD para = edit->GetParaAlignment();
  StyleOfFormats(style, edit->GetSelectionCharFormat(), &para);
  if (m_carried & kWrapBit) {
    style.wordWrap = m_wordWrap ? 1 : 0;
    style.members |= kWrapBit;
  }
  if (style.members & kAlignBit) style.align = BYTE((style.align & ~kVerticalBits) | m_vertical);
}

void CGXCommentEditCtrl::ApplyStyle(const CTextStyle& style) {
  CRichEditCtrl* edit = GetEditor();
  if (!edit) return;
  const QTextCharFormat format = CharFormatOfStyle(style);
  if (!format.properties().isEmpty()) edit->SetSelectionCharFormat(format);
  if (style.members & kAlignBit) {
    long start = 0, end = 0;
    edit->GetSel(start, end);
    edit->SetSel(0, edit->GetTextLength());
    edit->SetParaAlignment(ParaAlignOfStyle(style));
    edit->SetSel(start, end);
    m_changed |= kAlignBit;
    m_vertical = BYTE(style.align & kVerticalBits);
  }
  if (style.members & kWrapBit) {
    m_changed |= kWrapBit;
    m_wordWrap = style.wordWrap != 0;
  }
}

void CGXCommentEditCtrl::OnEditFont() {
  CRichEditCtrl* edit = GetEditor();
  if (!edit || !m_pComments) return;
  XPtr<XProperty> property;
  if (!XCreateProp(&property, XP_TEXT) || !property) return;
  auto* style = dynamic_cast<CTextStyle*>(property.get());
  if (!style) return;
  style->members = 0;
  GetSelectionStyle(*style);
  property->SetMembers(style->members);
  CPropEvent event(*this, *style);
  CStdPropList list;
  list.Add(property.get());
  list.SetEvent(&event);
  m_pComments->RunFontProperties(&list);
  list.ClearEvent();
  if (GetEditor()) GetEditor()->SetFocus();
}

bool CGXCommentEditCtrl::IsCommandEnabled(UINT id) const {
  CRichEditCtrl* edit = GetEditor();
  if (!edit) return false;
  long start = 0, end = 0;
  edit->GetSel(start, end);
  switch (id) {
    case ID_CUT:
    case ID_COPY: return start != end && edit->GetTextLength() > 0;
    case ID_PASTE: return edit->CanPaste();
    case ID_FONT: return true;
    default: return false;
  }
}

void CGXCommentEditCtrl::RunCommand(UINT id) {
  CRichEditCtrl* edit = GetEditor();
  if (!edit || !IsCommandEnabled(id)) return;
  switch (id) {
    case ID_CUT: edit->Cut(); break;
    case ID_COPY: edit->Copy(); break;
    case ID_PASTE: edit->Paste(); break;
    case ID_FONT: OnEditFont(); break;
    default: break;
  }
}

bool CGXCommentEditCtrl::PasteData(const QMimeData& data) {
  CRichEditCtrl* edit = GetEditor();
  if (!edit) return false;
  CAuxRichEdit& aux = CRichHelper::GetAuxiliaryRichWnd(true);
  if (data.hasFormat(QStringLiteral("text/rtf"))) {
    const QByteArray bytes = data.data(QStringLiteral("text/rtf"));
    aux.SetRTFText(CString(std::u16string(bytes.begin(), bytes.end())).GetString());
  } else if (data.hasHtml()) {
    aux.Document().setHtml(data.html());
  } else {
    const QString text = data.text();
    aux.SetText(CString(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()))).GetString());
  }
  CString rtf;
  aux.GetRTFText(rtf);
  // Nothing printable is nothing to paste; the characters are kept as they are, escaped by the writer.
  if (CRichHelper::GetSimplifiedRTFText(rtf, true, GetAlignment() & kHorizontalBits)) edit->StreamIn(SF_RTF | SFF_SELECTION, rtf);
  return true;
}
