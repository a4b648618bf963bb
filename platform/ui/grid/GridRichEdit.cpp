#include "platform/ui/grid/GridRichEdit.h"

#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <cmath>
#include <string>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/Graphics.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtFont.h"
#include "platform/ui/WindowStyles.h"
#include "platform/ui/grid/GridCore.h"
#include "platform/ui/grid/GridWordWrap.h"

namespace {

std::string RichCellBytes(const CString& value) {
  std::string bytes;
  bytes.reserve(size_t(value.GetLength()));
  for (int i = 0; i < value.GetLength(); ++i) bytes.push_back(static_cast<char>(value[i] & 0xFF));
  return bytes;
}

CString RichCellText(const QString& text) {
  return CString(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())));
}

// The text's place in the cell: inside the kit's margins, a pixel off the cell's edges.
CRect RichTextRect(const CRect& cell) { return CRect(cell.left + kGridTextMargin, cell.top + 1, cell.right - kGridTextMargin, cell.bottom - 1); }

}  // namespace

LRESULT CGXRichEditWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const bool plainReturn = wParam == VK_RETURN && !(GetKeyState(VK_SHIFT) & 0x8000);
  if (message == WM_KEYDOWN && plainReturn && m_pGrid) {
    m_pGrid->EndEditing();
    return 0;
  }
  if (message == WM_CHAR && plainReturn) return 0;
  return CRichEditCtrl::WindowProc(message, wParam, lParam);
}

CGXRichEditCtrl::CGXRichEditCtrl(CGXGridCore* grid, UINT id) : CGXControl(grid), m_nID(id) {}

CGXRichEditCtrl::~CGXRichEditCtrl() = default;

bool CGXRichEditCtrl::IsRichText(const CString& value) { return value.Left(5) == CString(u"{\\rtf"); }

std::unique_ptr<CRichEditCtrl> CGXRichEditCtrl::MakeEditor() { return std::make_unique<CGXRichEditWnd>(Grid()); }

CRichEditCtrl* CGXRichEditCtrl::GetEditor() const { return m_edit && m_edit->GetSafeHwnd() ? m_edit.get() : nullptr; }

void CGXRichEditCtrl::LoadDocument(QTextDocument& document, const CString& value, const CGXStyle& style, int width) const {
  QTextCharFormat base;
  base.setFont(QFontFromLogFont(style.GetPixelFont()));
  const COLORREF colour = style.GetTextColor();
  base.setForeground(QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
  base.merge(m_defaultFormat);
  document.setDocumentMargin(0);
  document.clear();
  QTextCursor cursor(&document);
  cursor.setCharFormat(base);
  cursor.setBlockCharFormat(base);
  IRichTextCodec* codec = AfxGetRichTextCodec();
  if (codec && IsRichText(value)) {
    codec->Read(RichCellBytes(value), cursor);
  } else {
    QString plain = QString::fromUtf16(value.GetString(), value.GetLength());
    cursor.insertText(plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")), base);
  }
  document.setTextWidth(style.GetWrapText() && width > 0 ? width : -1);
}

void CGXRichEditCtrl::Draw(CDC* dc, const CRect& rect, ROWCOL row, ROWCOL col, const CGXStyle& style) {
  if (!dc) return;
  CGXStyle ground = style;
  ground.SetValue(CString());
  CGXControl::Draw(dc, rect, row, col, ground);
  const CRect text = RichTextRect(rect);
  if (style.GetValueRef().IsEmpty() || text.IsRectEmpty()) return;
  DrawRichText(dc, text, style);
}

void CGXRichEditCtrl::DrawRichText(CDC* dc, const CRect& text, const CGXStyle& style) {
  QTextDocument document;
  LoadDocument(document, style.GetValueRef(), style, text.Width());
  CRect device = text;
  dc->LPtoDP(&device);
  device.NormalizeRect();
  if (device.IsRectEmpty()) return;
  QImage pixels(device.Width(), device.Height(), QImage::Format_ARGB32_Premultiplied);
  pixels.fill(Qt::transparent);
  {
    QPainter painter(&pixels);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(double(device.Width()) / text.Width(), double(device.Height()) / text.Height());
    document.drawContents(&painter, QRectF(0, 0, text.Width(), text.Height()));
  }
  Gdiplus::Graphics graphics(dc);
  Gdiplus::Bitmap bitmap(pixels);
  graphics.DrawImage(&bitmap, Gdiplus::REAL(text.left), Gdiplus::REAL(text.top), Gdiplus::REAL(text.Width()),
                     Gdiplus::REAL(text.Height()));
}

HWND CGXRichEditCtrl::CreateEditWindow(HWND parent, const CGXStyle& style) {
  CWnd* owner = Grid() ? Grid()->GridWnd() : nullptr;
  if (!owner || !owner->GetSafeHwnd() || !parent) return nullptr;
  m_edit = MakeEditor();
  const DWORD wrap = style.GetWrapText() ? 0 : ES_AUTOHSCROLL;
  if (!m_edit || !m_edit->Create(WS_CHILD | ES_MULTILINE | wrap, CRect(0, 0, 1, 1), owner, m_nID)) {
    m_edit.reset();
    return nullptr;
  }
  QTextEdit* widget = m_edit->Widget();
  widget->setParent(parent);
  widget->setFrameShape(QFrame::NoFrame);
  widget->document()->setDocumentMargin(0);
  m_edit->SetBackgroundColor(FALSE, style.GetInterior());
  QTextCharFormat base;
  base.setFont(QFontFromLogFont(style.GetPixelFont()));
  base.merge(m_defaultFormat);
  m_edit->SetDefaultCharFormat(base);
  return widget;
}

void CGXRichEditCtrl::SetEditText(HWND editor, const CString& text) {
  CRichEditCtrl* edit = GetEditor();
  if (!edit || edit->GetSafeHwnd() != editor) return;
  if (AfxGetRichTextCodec() && IsRichText(text)) edit->StreamIn(SF_RTF, text);
  else edit->StreamIn(SF_TEXT, text);
  edit->SetSel(0, edit->GetTextLength());
  edit->SetModify(FALSE);
}

CString CGXRichEditCtrl::GetEditText(HWND editor) const {
  CRichEditCtrl* edit = GetEditor();
  if (!edit || edit->GetSafeHwnd() != editor) return CString();
  return edit->StreamOut(AfxGetRichTextCodec() ? SF_RTF : SF_TEXT);
}

bool CGXRichEditCtrl::CalcSize(ROWCOL, ROWCOL, const CGXStyle& style, int width, CSize& size) {
  QTextDocument document;
  LoadDocument(document, style.GetValueRef(), style, width);
  const double natural = style.GetWrapText() && width > 0 ? width : document.idealWidth();
  size = CSize(int(std::ceil(natural)), int(std::ceil(document.size().height())) + 2);
  return true;
}

CString CGXRichEditCtrl::GetCopyText(ROWCOL, ROWCOL, const CGXStyle& style) {
  if (!IsRichText(style.GetValueRef())) return style.GetValueRef();
  QTextDocument document;
  LoadDocument(document, style.GetValueRef(), style, 0);
  return RichCellText(document.toPlainText());
}
