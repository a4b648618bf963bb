#include "Widgetry/ColorPicker.h"

#include <QGuiApplication>
#include <QScreen>

#include "dialogs/WidgetryStrings.h"
#include "platform/SysColors.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/DialogTemplate.h"

namespace {

constexpr UINT IDS_MORE_COLORS = 5044;
constexpr DWORD kModal = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DLGTEMPLATE kSelectColor{12, u"Select Color", kModal, 136, 134, u"MS Shell Dlg", 8, nullptr, 0};

}  // namespace

CColorPicker::CColorPicker()
    : m_bkColor(GetSysColor(COLOR_BTNFACE)), m_textColor(GetSysColor(COLOR_BTNTEXT)),
      m_customText(WidgetryString(IDS_MORE_COLORS)) {}

COLORREF CColorPicker::GetColor() { return m_selectionMode == 1 ? m_textColor : m_bkColor; }

void CColorPicker::SetColor(COLORREF colour) {
  if (m_selectionMode == 1) SetTextColor(colour);
  else SetBkColor(colour);
}

void CColorPicker::SetBkColor(COLORREF colour) {
  m_bkColor = colour;
  if (GetSafeHwnd()) Invalidate(TRUE);
}

void CColorPicker::SetTextColor(COLORREF colour) {
  m_textColor = colour;
  if (GetSafeHwnd()) Invalidate(TRUE);
}

void CColorPicker::OnClicked() {
  if (!GetSafeHwnd() || !IsWindowEnabled()) return;
  SetFocus();
  setActive(true);
  CRect window;
  GetWindowRect(&window);
  const COLORREF colour = GetColor();
  if (!m_modal) {
    doPopup(window);
    NotifyActivatedWnd();
    return;
  }
  CColorPopupDialog dialog(nullptr);
  dialog.Initialize(colour, window.left, window.bottom, CString(), m_defaultText, m_customText, false);
  const LPARAM id = LPARAM(GetDlgCtrlID());
  if (dialog.DoModal() == IDOK) {
    setTrackSel(true);
    SendMessage(UM_SELENDOK, WPARAM(dialog.GetColor()), id);
    setTrackSel(false);
  } else {
    SendMessage(UM_SELENDCANCEL, WPARAM(dialog.GetColor()), id);
  }
  setActive(false);
}

void CColorPicker::doPopup(const CRect& windowRect) {
  // The popup deletes itself with its window.
  auto* popup = new CColorPopup(this, CPoint(windowRect.left, windowRect.bottom), GetColor(), this,
                                m_defaultText.GetString(), m_customText.GetString(), nullptr, 1);
  if (popup->GetSafeHwnd()) popup->SetAuxRect(windowRect);
  else {
    delete popup;
    setActive(false);
  }
}

void CColorPicker::onEvColorSelected(COLORREF colour) { handleSelEndOK(colour, 0); }

void CColorPicker::onEvCustomColorSelected(COLORREF colour) { handleSelEndOK(colour, 0); }

void CColorPicker::onEvDefaultColorSelected() { handleSelEndOK(kDefaultColor, 0); }

void CColorPicker::onEvHitCancel(COLORREF colour) {
  setActive(false);
  SetColor(colour);
  NotifyParent(UM_CLOSEUP, colour);
  NotifyParent(UM_SELENDCANCEL, colour);
}

LRESULT CColorPicker::handleSelEndOK(WPARAM wParam, LPARAM) {
  const COLORREF before = GetColor();
  const auto colour = COLORREF(wParam);
  setActive(false);
  SetColor(colour);
  NotifyParent(UM_CLOSEUP, colour);
  NotifyParent(UM_SELENDOK, colour);
  if (colour != before) NotifyParent(UM_SELCHANGE, colour);
  return 1;
}

LRESULT CColorPicker::handleSelEndCancel(WPARAM wParam, LPARAM) {
  const auto colour = COLORREF(wParam);
  setActive(false);
  SetColor(colour);
  NotifyParent(UM_CLOSEUP, colour);
  NotifyParent(UM_SELENDCANCEL, colour);
  return 1;
}

LRESULT CColorPicker::handleSelChange(WPARAM wParam, LPARAM) {
  if (isTrackSel()) SetColor(COLORREF(wParam));
  NotifyParent(UM_SELCHANGE, wParam);
  return 1;
}

void CColorPicker::drawBkgnd(CDC* dc, const CRect& content, UINT state) {
  COLORREF colour = m_bkColor;
  if (state & ODS_DISABLED) colour = GetSysColor(COLOR_BTNFACE);
  else if (colour == kDefaultColor) colour = GetSysColor(m_noTransparent ? COLOR_WINDOW : COLOR_BTNFACE);
  dc->FillSolidRect(&content, colour);
}

void CColorPicker::drawWindowText(CDC* dc, const CRect& content, UINT state) {
  if (m_bkColor < 0x01000000u || m_noTransparent || m_defaultText.IsEmpty()) return;
  dc->SelectStockObject(DEFAULT_GUI_FONT);
  dc->SetBkMode(TRANSPARENT);
  const CString& text = m_defaultText;
  const CSize extent = dc->GetTextExtent(text.GetString(), text.GetLength());
  const int x = content.left + (content.Width() - extent.cx) / 2;
  const int y = content.top + (content.Height() - extent.cy) / 2;
  if (state & ODS_DISABLED) {
    dc->SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
    dc->TextOut(x + 1, y + 1, text.GetString(), text.GetLength());
    dc->SetTextColor(GetSysColor(COLOR_BTNSHADOW));
  } else {
    dc->SetTextColor(m_textColor == kDefaultColor ? RGB(0, 0, 0) : m_textColor);
  }
  dc->TextOut(x, y, text.GetString(), text.GetLength());
}

void DDX_ColorPicker(CDataExchange* dx, int id, COLORREF& value) {
  auto* picker = dynamic_cast<CColorPicker*>(CXBasePicker::FromDlgItem(dx->m_pDlgWnd, id));
  if (!picker) return;
  if (dx->m_bSaveAndValidate) value = picker->GetColor();
  else picker->SetColor(value);
}

BEGIN_MESSAGE_MAP(CColorPopupDialog, CDialog)
ON_MESSAGE(UM_SELENDOK, OnSelEndOK)
ON_MESSAGE(UM_SELENDCANCEL, OnSelEndCancel)
ON_MESSAGE(WM_NCACTIVATE, OnNcActivate)
ON_MESSAGE(WM_ACTIVATE, OnActivate)
END_MESSAGE_MAP()

CColorPopupDialog::CColorPopupDialog(CWnd* parent) : CDialog(kSelectColor, parent) {}

void CColorPopupDialog::Initialize(COLORREF colour, int x, int y, CString title, CString defaultText,
                                   CString customText, bool keepOpen) {
  m_colour = colour;
  m_x = x;
  m_y = y;
  m_title = title;
  m_defaultText = defaultText;
  m_customText = customText;
  m_keepOpen = keepOpen;
}

BOOL CColorPopupDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_title.IsEmpty()) SetWindowText(m_title);
  // Deleted with its window, which goes with the dialog's.
  m_popup = new CColorPopup(CPoint(0, 0), m_colour, this, m_defaultText.GetString(), m_customText.GetString(), 1,
                            nullptr, 1);
  if (!m_popup->GetSafeHwnd()) {
    delete m_popup;
    m_popup = nullptr;
    return TRUE;
  }
  CRect inside;
  m_popup->GetClientRect(&inside);
  CRect window;
  GetWindowRect(&window);
  // The window here is the client area; the frame around it is the desktop's.
  int left = window.left, top = window.top;
  if (m_x != -1 || m_y != -1) left = m_x, top = m_y;
  const int width = inside.Width(), height = inside.Height();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    if (top + height > area.bottom() + 1) top -= height;
    if (left + width > area.right() + 1) left = area.right() + 1 - width;
  }
  MoveWindow(left, top, width, height, TRUE);
  m_popup->SetFocus();
  return TRUE;
}

LRESULT CColorPopupDialog::OnSelEndOK(WPARAM colour, LPARAM) {
  m_ended = true;
  m_colour = COLORREF(colour);
  EndDialog(IDOK);
  return 0;
}

LRESULT CColorPopupDialog::OnSelEndCancel(WPARAM colour, LPARAM) {
  m_ended = true;
  m_colour = COLORREF(colour);
  EndDialog(IDCANCEL);
  return 0;
}

LRESULT CColorPopupDialog::OnNcActivate(WPARAM active, LPARAM) {
  if (!active && !m_keepOpen && !m_ended) {
    m_ended = true;
    EndDialog(IDCANCEL);
  }
  return TRUE;
}

// The desktop reports the dialog's loss of activation as WM_ACTIVATE.
LRESULT CColorPopupDialog::OnActivate(WPARAM state, LPARAM) {
  if (LOWORD(state) == WA_INACTIVE) OnNcActivate(FALSE, 0);
  return 0;
}
