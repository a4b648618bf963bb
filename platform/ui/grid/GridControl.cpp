#include "platform/ui/grid/GridControl.h"

#include <QFont>
#include <algorithm>
#include <cstdlib>
#include <QLineEdit>

#include "platform/SysColors.h"
#include "platform/ui/FrameControls.h"
#include "platform/ui/QtFont.h"
#include "platform/ui/grid/GridCore.h"

namespace {

QString ToQString(const CString& text) { return QString::fromUtf16(text.GetString(), text.GetLength()); }

Qt::Alignment AlignmentOf(const CGXStyle& style) {
  const UINT horz = style.GetHorizontalAlignment();
  return horz & DT_RIGHT ? Qt::AlignRight : horz & DT_CENTER ? Qt::AlignHCenter : Qt::AlignLeft;
}

}  // namespace

HWND CGXControl::CreateEditWindow(HWND, const CGXStyle&) { return nullptr; }
void CGXControl::SetEditText(HWND, const CString&) {}
CString CGXControl::GetEditText(HWND) const { return CString(); }

HWND CGXEditControl::CreateEditWindow(HWND parent, const CGXStyle& style) {
  auto* edit = new QLineEdit(parent);
  edit->setFrame(false);
  edit->setFont(QFontFromLogFont(style.GetPixelFont()));
  edit->setAlignment(AlignmentOf(style) | Qt::AlignVCenter);
  return edit;
}

void CGXEditControl::SetEditText(HWND editor, const CString& text) {
  if (auto* edit = qobject_cast<QLineEdit*>(editor)) edit->setText(ToQString(text));
}

CString CGXEditControl::GetEditText(HWND editor) const {
  auto* edit = qobject_cast<QLineEdit*>(editor);
  if (!edit) return CString();
  const QString text = edit->text();
  return CString(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())));
}

// Children

BOOL CGXChild::LButtonDown(UINT, CPoint point) {
  if (!m_rect.PtInRect(point)) return FALSE;
  m_bPressed = TRUE;
  return TRUE;
}

BOOL CGXChild::LButtonUp(UINT, CPoint point) {
  if (!m_bPressed) return FALSE;
  m_bPressed = FALSE;
  if (m_rect.PtInRect(point) && m_pComposite) m_pComposite->OnClickedButton(this);
  return TRUE;
}

namespace {
void ButtonFace(CDC* dc, const CRect& rect, bool pushed) {
  dc->FillSolidRect(&rect, GetSysColor(COLOR_BTNFACE));
  const COLORREF light = pushed ? GetSysColor(COLOR_BTNSHADOW) : GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
  dc->FillSolidRect(rect.left, rect.top, rect.Width(), 1, light);
  dc->FillSolidRect(rect.left, rect.top, 1, rect.Height(), light);
  dc->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, dark);
  dc->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), dark);
}
}  // namespace

void CGXButton::Draw(CDC* dc, BOOL active) {
  if (!dc || m_rect.IsRectEmpty()) return;
  ButtonFace(dc, m_rect, active && m_bPressed);
  if (m_text.IsEmpty()) return;
  const int width = dc->GetTextExtent(m_text.GetString(), m_text.GetLength()).cx;
  const int height = dc->GetTextExtent(u"X", 1).cy;
  const int shift = active && m_bPressed ? 1 : 0;
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(GetSysColor(COLOR_BTNTEXT));
  CRect clip = m_rect;
  dc->ExtTextOut(m_rect.left + (m_rect.Width() - width) / 2 + shift, m_rect.top + (m_rect.Height() - height) / 2 + shift,
                 ETO_CLIPPED, &clip, m_text.GetString(), UINT(m_text.GetLength()));
}

void CGXArrowButton::Draw(CDC* dc, BOOL active) {
  if (!dc || m_rect.IsRectEmpty()) return;
  CRect rect = m_rect;
  DrawFrameControl(dc, &rect, DFC_SCROLL, DFCS_SCROLLDOWN | (active && m_bPressed ? DFCS_PUSHED : 0));
}

void CGXControl::OnInitChildren(ROWCOL, ROWCOL, const CRect&) {}
void CGXControl::OnClickedButton(CGXChild*) {}
void CGXControl::Init(ROWCOL, ROWCOL) {}
BOOL CGXControl::KeyPressed(UINT, UINT, UINT, UINT) { return FALSE; }

void CGXControl::DrawChildren(CDC* dc, ROWCOL row, ROWCOL col) {
  const BOOL active = m_pGrid && m_pGrid->IsCurrentCell(row, col);
  for (const auto& child : m_children) child->Draw(dc, active);
}

BOOL CGXControl::LButtonDown(UINT flags, CPoint point, UINT) {
  for (const auto& child : m_children)
    if (child->LButtonDown(flags, point)) return TRUE;
  return FALSE;
}

BOOL CGXControl::LButtonUp(UINT flags, CPoint point, UINT) {
  BOOL taken = FALSE;
  for (const auto& child : m_children) taken = child->LButtonUp(flags, point) || taken;
  return taken;
}
