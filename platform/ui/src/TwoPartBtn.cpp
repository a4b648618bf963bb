#include "platform/ui/TwoPartBtn.h"

#include <algorithm>

#include "platform/SysColors.h"

namespace {
constexpr int kLoneButtonWidth = 23;
}  // namespace

int SECTwoPartBtn::GetWidth() const {
  return (m_pToolBar ? m_pToolBar->GetButtonWidth() : kLoneButtonWidth) + kArrowWidth;
}

void SECTwoPartBtn::SetPos(int x, int y) {
  SECStdBtn::SetPos(x, y);
  m_bVertical = m_pToolBar && m_pToolBar->IsVertical();
  m_bTwoPart = TRUE;
}

CRect SECTwoPartBtn::GetFaceRect() const {
  CRect face = GetRect();
  if (m_bTwoPart) face.right = std::max<LONG>(face.left, face.right - kArrowWidth);
  return face;
}

CRect SECTwoPartBtn::GetArrowRect() const {
  if (!m_bTwoPart) return CRect();
  CRect arrow = GetRect();
  arrow.left = std::max<LONG>(arrow.left, arrow.right - kArrowWidth);
  return arrow;
}

void SECTwoPartBtn::Repaint() {
  if (!m_pToolBar || !m_pToolBar->GetSafeHwnd()) return;
  const int index = m_pToolBar->CommandToIndex(m_nID);
  if (index >= 0) m_pToolBar->UpdateButton(index);
  m_pToolBar->UpdateWindow();
}

void SECTwoPartBtn::NotifyDropDown() {
  // The bar's own tracking of the press is not running: the press was not taken.
  OnDropDown();
}

BOOL SECTwoPartBtn::BtnPressDown(CPoint point) {
  if (m_nStyle & TBBS_DISABLED) return FALSE;
  if (!m_bTwoPart || GetFaceRect().PtInRect(point)) return SECStdBtn::BtnPressDown(point);
  if (!(m_nExStyle & kDropDownStyle)) return FALSE;
  m_bArrowPressed = true;
  Repaint();
  NotifyDropDown();
  m_bArrowPressed = false;
  Repaint();
  return FALSE;
}

void SECTwoPartBtn::BtnPressMouseMove(CPoint point) {
  m_nStyle = GetFaceRect().PtInRect(point) ? (m_nStyle | TBBS_PRESSED) : (m_nStyle & ~TBBS_PRESSED);
}

UINT SECTwoPartBtn::BtnPressUp(CPoint point) {
  BtnPressCancel();
  if (!GetFaceRect().PtInRect(point)) return 0;
  if ((m_nStyle & TBBS_CHECKBOX) && !(m_nStyle & TBBS_DISABLED)) m_nStyle ^= TBBS_CHECKED;
  return OnFaceReleased() ? m_nID : 0;
}

void SECTwoPartBtn::Draw(SECBtnDrawData& data) {
  if (m_nStyle & TBBS_SEPARATOR) {
    SECStdBtn::Draw(data);
    return;
  }
  DrawFace(data);
  if (m_bTwoPart) DrawArrow(*data.dc);
}

void SECTwoPartBtn::DrawFace(SECBtnDrawData& data) {
  // The standard drawing over the face part only.
  const int whole = m_cx;
  m_cx = GetFaceRect().Width();
  SECStdBtn::Draw(data);
  m_cx = whole;
}

void SECTwoPartBtn::DrawArrow(CDC& dc) {
  const CRect arrow = GetArrowRect();
  if (arrow.IsRectEmpty()) return;
  const bool sunken = m_bArrowPressed;
  if (sunken || (m_nStyle & SEC_TBBS_RAISED)) {
    const COLORREF light = GetSysColor(sunken ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
    const COLORREF dark = GetSysColor(sunken ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
    dc.FillSolidRect(arrow.left, arrow.top, arrow.Width(), 1, light);
    dc.FillSolidRect(arrow.left, arrow.top, 1, arrow.Height(), light);
    dc.FillSolidRect(arrow.left, arrow.bottom - 1, arrow.Width(), 1, dark);
    dc.FillSolidRect(arrow.right - 1, arrow.top, 1, arrow.Height(), dark);
  }
  // A small triangle pointing down, a pixel lower and to the right while pressed.
  const COLORREF ink = GetSysColor((m_nStyle & TBBS_DISABLED) ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
  const int shift = sunken ? 1 : 0;
  const int cx = arrow.left + arrow.Width() / 2 + shift, cy = arrow.top + arrow.Height() / 2 - 1 + shift;
  for (int row = 0; row < 3; ++row) dc.FillSolidRect(cx - 2 + row, cy + row, 5 - 2 * row, 1, ink);
}
