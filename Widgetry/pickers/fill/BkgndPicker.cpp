#include "Widgetry/BkgndPicker.h"

#include "Widgetry/BackgroundSheet.h"

#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "dialogs/WidgetryStrings.h"
#include "platform/SysColors.h"
#include "platform/gdi/CDC.h"

namespace {

constexpr UINT IDS_TRANSPARENT = 5055, IDS_MORE_FILL_COLORS = 5232, IDS_FILL_EFFECTS = 5233;
constexpr DWORD kAlignmentBits = CBackground::kAlignToField | CBackground::kAlignToBox;

bool RunSheet(CBackground& background, CWnd* parent, int showFlags, bool alignToBox) {
  return CBackgroundSheet::doStaticModal(background, parent, showFlags, alignToBox);
}

CMyBkgndPicker::FillEffectsSheet g_sheet = &RunSheet;

}  // namespace

void CMyBkgndPicker::SetFillEffectsSheet(FillEffectsSheet sheet) { g_sheet = sheet; }

CMyBkgndPicker::FillEffectsSheet CMyBkgndPicker::GetFillEffectsSheet() { return g_sheet; }

CMyBkgndPicker::CMyBkgndPicker(bool alignToBox) : m_alignToBox(alignToBox) {
  SetDefaultText(WidgetryString(IDS_TRANSPARENT).GetString());
  SetCustomText(WidgetryString(IDS_MORE_FILL_COLORS).GetString());
}

void CMyBkgndPicker::Redraw() {
  if (!GetSafeHwnd()) return;
  Invalidate(TRUE);
  UpdateWindow();
}

void CMyBkgndPicker::SetColor(COLORREF colour) {
  m_background.fillFlags &= ~kAlignmentBits;
  m_background.color = colour;
  m_background.style = CBackground::STYLE_SIMPLE;
  Redraw();
}

bool CMyBkgndPicker::isFillEffectsChoosen() {
  return m_background.style != CBackground::STYLE_NONE && m_background.style != CBackground::STYLE_SIMPLE;
}

void CMyBkgndPicker::doPopup(const CRect& windowRect) {
  const CString fill = WidgetryString(IDS_FILL_EFFECTS);
  // Fill effects need the sheet; without it the cell would lead nowhere.
  const bool effects = !m_noFillEffect && g_sheet;
  auto* popup = new CColorPopup(this, CPoint(windowRect.left, windowRect.bottom), m_background.color, this,
                                m_noTransparent ? nullptr : m_defaultText.GetString(), m_customText.GetString(),
                                effects ? fill.GetString() : nullptr, 1);
  if (popup->GetSafeHwnd()) {
    popup->SetAuxRect(windowRect);
  } else {
    delete popup;
    setActive(false);
  }
}

void CMyBkgndPicker::onEvDefaultColorSelected() {
  setActive(false);
  m_background.color = CBackground::kNoColor;
  m_background.style = CBackground::STYLE_NONE;
  m_background.fillFlags &= ~kAlignmentBits;
  NotifyParent(UM_CLOSEUP, 0);
  NotifyParent(UM_SELENDOK, 0);
  Redraw();
}

void CMyBkgndPicker::onEvHitCancel(COLORREF) {
  handleSelEndCancel(0, 0);
  Redraw();
}

LRESULT CMyBkgndPicker::handleSelEndCancel(WPARAM, LPARAM) {
  setActive(false);
  NotifyParent(UM_CLOSEUP, 0);
  NotifyParent(UM_SELENDCANCEL, 0);
  return 1;
}

LRESULT CMyBkgndPicker::handleSelChange(WPARAM wParam, LPARAM) {
  NotifyParent(UM_SELCHANGE, wParam);
  return 1;
}

void CMyBkgndPicker::onEvFillEffectsSelected() {
  setActive(false);
  CBackground edited = m_background;
  if (g_sheet && g_sheet(edited, this, m_showFlags, m_alignToBox)) {
    m_background = edited;
    NotifyParent(UM_CLOSEUP, 0);
    NotifyParent(UM_SELENDOK, 0);
  }
  Redraw();
}

void CMyBkgndPicker::drawBkgnd(CDC* dc, const CRect& content, UINT state) {
  if (state & ODS_DISABLED) {
    dc->FillSolidRect(&content, GetSysColor(COLOR_BTNFACE));
    return;
  }
  if (m_background.style == CBackground::STYLE_NONE)
    dc->FillSolidRect(&content, m_noTransparent ? RGB(255, 255, 255) : GetSysColor(COLOR_BTNFACE));
  CZTBoxStyle::DrawBackground(dc, m_background, content, content, nullptr);
}

void CMyBkgndPicker::drawWindowText(CDC* dc, const CRect& content, UINT state) {
  if (m_background.style != CBackground::STYLE_NONE || m_noTransparent) return;
  const CString text = WidgetryString(IDS_TRANSPARENT);
  dc->SelectStockObject(DEFAULT_GUI_FONT);
  dc->SetBkMode(TRANSPARENT);
  const CSize extent = dc->GetTextExtent(text.GetString(), text.GetLength());
  const int x = content.left + (content.Width() - extent.cx) / 2, y = content.top + (content.Height() - extent.cy) / 2;
  if (state & ODS_DISABLED) {
    dc->SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
    dc->TextOut(x + 1, y + 1, text.GetString(), text.GetLength());
    dc->SetTextColor(GetSysColor(COLOR_BTNSHADOW));
  } else {
    dc->SetTextColor(GetSysColor(COLOR_BTNTEXT));
  }
  dc->TextOut(x, y, text.GetString(), text.GetLength());
}

void DDX_BkgndPicker(CDataExchange* dx, int id, CBackground& value) {
  auto* picker = dynamic_cast<CMyBkgndPicker*>(CXBasePicker::FromDlgItem(dx->m_pDlgWnd, id));
  if (!picker) return;
  if (dx->m_bSaveAndValidate) value = picker->getBoxBkgnd();
  else picker->setBoxBkgnd(value);
}
