#include "ZTViewCtrl/CalloutDlg.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <QRegion>
#include <QWidget>
#include <iterator>

#include "VLZtsm/TSysData.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/view/CZTView.h"
#include "controls/XPTheme.h"
#include "platform/ResModule.h"
#include "platform/SysColors.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/FrameControls.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/Tracker.h"

namespace {

constexpr UINT IDS_ALSO_REPORTS_TO = 12666;
constexpr COLORREF kInfoBackground = RGB(255, 255, 225);
constexpr int kHoverInset = 6, kClickInset = 10;

constexpr DLGTEMPLATE kCalloutDlgTemplate{CCalloutDlg::IDD, nullptr, WS_POPUP, 60, 30, u"MS Shell Dlg", 8, nullptr, 0};

QColor ToQ(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

QString ToQ(const CString& text) { return QString::fromUtf16(text.GetString(), text.GetLength()); }

QFont ItemFont() { return QApplication::font(); }

QFont TitleFont() {
  QFont font = ItemFont();
  font.setWeight(QFont::Bold);
  return font;
}

QFont HoverFont() {
  QFont font = ItemFont();
  font.setUnderline(true);
  return font;
}

}  // namespace

BEGIN_MESSAGE_MAP(CCalloutDlg, CDialog)
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_KEYDOWN()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CCalloutDlg::CCalloutDlg(CZTView* view, CZTBox* box, const std::vector<CString>& items, CWnd* parent)
    : CDialog(kCalloutDlgTemplate, parent), m_pView(view), m_pBox(box), m_items(items) {}

BOOL CCalloutDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  Layout();
  SetCapture(GetSafeHwnd());
  return TRUE;
}

void CCalloutDlg::Layout() {
  AfxLoadString(IDS_ALSO_REPORTS_TO, m_title);
  const QFontMetrics title(TitleFont()), item(ItemFont());
  m_lineHeight = title.height();
  int width = title.horizontalAdvance(ToQ(m_title));
  m_textLeft = kArrowWidth + 4;
  m_firstTop = m_lineHeight + 11;
  int height = m_lineHeight + 11;
  for (const CString& text : m_items) {
    width = std::max(width, item.horizontalAdvance(ToQ(text)));
    height += item.height();
  }
  m_height = height + 6;
  m_width = width + kArrowWidth + 10;

  QWidget* window = GetSafeHwnd();
  if (!window) return;
  CPoint centre;
  if (m_pView && m_pBox) {
    // The symbol's rectangle ends at its point; the balloon's arrow points at its centre.
    const CDPoint symbol = m_pBox->GetSymbolPoint(true, estDotReport);
    POINT at{LONG(symbol.x + 0.5), LONG(symbol.y + 0.5)};
    m_pView->ViewLPtoDP(&at, 1);
    CViewInfo info(m_pView);
    const CSize size = CZTBox::GetSymbolSize(&info, estDotReport);
    centre = CPoint(at.x - size.cx / 2, at.y - size.cy / 2);
    m_pView->ClientToScreen(&centre);
  }
  window->setMinimumSize(0, 0);
  window->setFixedSize(m_width, m_height);
  window->move(centre.x, centre.y - m_height / 2);
  const int l = 0, t = 0, r = m_width, b = m_height, a = kArrowWidth;
  const int m = (b - kArrowHeight - t - 2) / 2;
  const QPolygon shape({QPoint(l + a, t), QPoint(r - 2, t), QPoint(r - 2, t + 2), QPoint(r, t + 2), QPoint(r, b),
                        QPoint(l + a + 2, b), QPoint(l + a + 2, b - 2), QPoint(l + a, b - 2), QPoint(l + a, b - m - 2),
                        QPoint(l, t + (b - t - 2) / 2), QPoint(l + a, t + m)});
  window->setMask(QRegion(shape, Qt::OddEvenFill));
}

int CCalloutDlg::ItemAt(CPoint point, int inset) const {
  if (m_lineHeight <= 0) return -1;
  const bool inside = point.x >= m_textLeft && point.y >= m_firstTop && point.x < m_width - inset &&
                      point.y < m_height - inset;
  const int index = inside ? (point.y - m_firstTop) / m_lineHeight : -1;
  return index < int(m_items.size()) ? index : -1;
}

void CCalloutDlg::OnPaint() {
  QWidget* window = GetSafeHwnd();
  if (!window) return;
  QPainter painter(window);
  const int l = 0, t = 0, r = m_width, b = m_height, a = kArrowWidth;
  const int m = (b - kArrowHeight - t - 2) / 2;
  painter.fillRect(QRect(QPoint(l + a + 2, t + 2), QPoint(r, b)), QColor(0x60, 0x60, 0x60));
  const QPolygon body({QPoint(l + a, t), QPoint(r - 2, t), QPoint(r - 2, b - 2), QPoint(l + a, b - 2),
                       QPoint(l + a, b - m - 2), QPoint(l, t + (b - t - 2) / 2), QPoint(l + a, t + m)});
  painter.setPen(QPen(Qt::black, 2));
  painter.setBrush(ToQ(kInfoBackground));
  painter.drawPolygon(body);
  painter.setFont(TitleFont());
  painter.setPen(Qt::black);
  painter.drawText(m_textLeft, 4 + QFontMetrics(TitleFont()).ascent(), ToQ(m_title));
  painter.setPen(QPen(Qt::black, 1));
  painter.drawLine(m_textLeft, m_lineHeight + 7, m_textLeft + m_width - a - 10, m_lineHeight + 7);
  painter.setPen(ToQ(kItemColor));
  for (int i = 0; i < int(m_items.size()); ++i) {
    const QFont font = i == m_hot ? HoverFont() : ItemFont();
    painter.setFont(font);
    painter.drawText(m_textLeft, m_firstTop + i * m_lineHeight + QFontMetrics(font).ascent(), ToQ(m_items[size_t(i)]));
  }
}

void CCalloutDlg::OnMouseMove(UINT, CPoint point) {
  const int hot = ItemAt(point, kHoverInset);
  if (hot == m_hot) return;
  m_hot = hot;
  Invalidate();
}

void CCalloutDlg::OnLButtonDown(UINT, CPoint point) {
  m_picked = ItemAt(point, kClickInset);
  ReleaseCapture();
  EndDialog(IDOK);
}

void CCalloutDlg::OnKeyDown(UINT key, UINT, UINT) {
  if (key == 27) EndDialog(IDCANCEL);
}

void CCalloutDlg::OnKillFocus(CWnd*) {
  ReleaseCapture();
  EndDialog(IDCANCEL);
}

BEGIN_MESSAGE_MAP(CXBasePadWnd, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

CXBasePadWnd::CXBasePadWnd(bool buttonFace) : m_bButtonFace(buttonFace) {}

COLORREF CXBasePadWnd::getBackgroundColor() const { return GetSysColor(m_bButtonFace ? COLOR_BTNFACE : COLOR_WINDOW); }

void CXBasePadWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, getBackgroundColor());
}

CArrowButton::CArrowButton(bool up) : CButton(nullptr), m_bUp(up) {}

CArrowButton::~CArrowButton() = default;

BOOL CArrowButton::SubclassDlgItem(int id, CWnd* dialog) {
  CWnd* item = dialog ? dialog->GetDlgItem(id) : nullptr;
  if (!item || !item->GetSafeHwnd()) return FALSE;
  Attach(item->GetSafeHwnd());
  SetDlgCtrlID(id);
  return TRUE;
}

void CArrowButton::DrawItem(DRAWITEMSTRUCT* item) {
  constexpr int kArrowPart = 1;
  if (!item || !item->hDC) return;
  CRect rect(item->rcItem);
  const bool disabled = item->itemState & ODS_DISABLED, pressed = item->itemState & ODS_SELECTED;
  if (!m_pTheme && TSysData::GetSigletonSysData().IsWinXPorMore()) {
    m_pTheme = std::make_unique<CXPTheme>();
    m_bThemeOpen = m_pTheme->Open(GetSafeHwnd(), u"ScrollBar");
  }
  if (m_bThemeOpen) {
    const int state = (m_bUp ? 1 : 5) + (disabled ? 3 : pressed ? 2 : 0);
    if (m_pTheme->IsBackgroundPartiallyTransparent(kArrowPart, state))
      CXPTheme::DrawParentBackground(GetSafeHwnd(), item->hDC, &rect);
    m_pTheme->DrawBackground(item->hDC, kArrowPart, state, &rect, nullptr);
  } else {
    UINT look = m_bUp ? DFCS_SCROLLUP : DFCS_SCROLLDOWN;
    if (disabled) look |= DFCS_INACTIVE;
    if (pressed) look |= DFCS_PUSHED;
    DrawFrameControl(item->hDC, &rect, DFC_SCROLL, look);
  }
  if (item->itemState & ODS_FOCUS) {
    CRect focus(rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2);
    DrawFocusRect(item->hDC, &focus);
  }
}
