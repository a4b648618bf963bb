#include "wizard/publish/CStaticPreview.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "platform/SysColors.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/QtFont.h"
#include "platform/ui/WindowStyles.h"

namespace {

constexpr double kA4Width = 8.27, kA4Height = 11.69, kTextMargin = 0.5;
constexpr int kShadow = 5, kRoom = 30;

QColor Colour(COLORREF colour) { return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

// Horizontal in bits 1-2 (2 right, 6 centre), vertical in bits 3-4 (8 bottom, 24 middle).
Qt::Alignment Alignment(uint8_t align) {
  Qt::Alignment flags = Qt::AlignLeft;
  if ((align & 0x6) == 2) flags = Qt::AlignRight;
  if ((align & 0x6) == 6) flags = Qt::AlignHCenter;
  if ((align & 0x18) == 8) return flags | Qt::AlignBottom;
  if ((align & 0x18) == 24) return flags | Qt::AlignVCenter;
  return flags | Qt::AlignTop;
}

}  // namespace

BEGIN_MESSAGE_MAP(CStaticPreview, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

bool CStaticPreview::CreateInPlaceOf(CWnd* dialog, int id) {
  CWnd* place = dialog->GetDlgItem(id);
  const QRect at = place->GetSafeHwnd()->geometry();
  place->ShowWindow(SW_HIDE);
  return Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(at.left(), at.top(), at.right() + 1, at.bottom() + 1),
                dialog, id + 1);
}

void CStaticPreview::Redraw() {
  if (GetSafeHwnd()) Invalidate();
}

CRect CStaticPreview::PageRect(int width, int height, bool landscape) {
  const int side = std::max(0, std::min(width, height) - kRoom);
  const int narrow = int(0.7 * side + 0.5);
  const int across = landscape ? side : narrow, down = landscape ? narrow : side;
  const int left = (width - across) / 2, top = (height - down) / 2;
  return CRect(left, top, left + across, top + down);
}

void CStaticPreview::OnPaint() {
  QWidget* window = GetSafeHwnd();
  if (!window || window->rect().isEmpty()) return;
  QPainter painter(window);
  painter.fillRect(window->rect(), Colour(GetSysColor(COLOR_BTNSHADOW)));
  if (!m_included) return;
  const CRect r = PageRect(window->width(), window->height(), m_landscape);
  const QRect page(r.left, r.top, r.Width(), r.Height());
  painter.fillRect(page.translated(kShadow, kShadow), Colour(GetSysColor(COLOR_3DDKSHADOW)));
  painter.fillRect(page, Colour(GetSysColor(COLOR_WINDOW)));
  const double paperWidth = m_landscape ? kA4Height : kA4Width, paperHeight = m_landscape ? kA4Width : kA4Height;
  const double scale = std::min(page.width() / (paperWidth * window->logicalDpiX()),
                                page.height() / (paperHeight * window->logicalDpiY()));
  QFont font = QFontFromLogFont(m_style.font);
  const double height = window->logicalDpiY() * scale * m_style.font.lfHeight / -72.0;
  font.setPixelSize(std::max(1, int(height + 0.5)));
  painter.setFont(font);
  painter.setPen(Colour(m_style.color));
  const int margin = int(kTextMargin * window->logicalDpiX() * scale + 0.5);
  painter.drawText(page.adjusted(margin, margin, -margin, -margin), int(Alignment(m_style.align)) | Qt::TextWordWrap,
                   QString::fromUtf16(m_text.GetString(), m_text.GetLength()));
}
