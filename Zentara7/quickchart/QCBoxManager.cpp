#include "quickchart/QCBoxManager.h"

#include <QPainter>

#include "platform/ui/Messages.h"

namespace UIQCPanel {

namespace {

// A tiling brush that mirrors every other tile vertically.
QBrush FlippedTiles(const QImage& texture) {
  if (texture.isNull()) return QBrush(QColor(0xDC, 0xEB, 0xFE));
  QImage tiles(texture.width(), texture.height() * 2, QImage::Format_ARGB32_Premultiplied);
  QPainter g(&tiles);
  g.drawImage(0, 0, texture);
  g.drawImage(0, texture.height(), texture.mirrored(false, true));
  g.end();
  return QBrush(tiles);
}

}  // namespace

CQCBoxManager::CQCBoxManager(IControlMngr* host, QImage texture) : m_host(host), m_texture(std::move(texture)) {
  OnResized(SIZE{1, 1}, SIZE{0, 0});
}

bool CQCBoxManager::GrowBuffers(QSize size) {
  if (m_composition.width() >= size.width() && m_composition.height() >= size.height()) return true;
  const QSize grown = m_composition.size().expandedTo(size);
  if (m_host) m_host->LockWindowUpdate();
  QImage composition(grown, QImage::Format_ARGB32_Premultiplied), backdrop(grown, QImage::Format_ARGB32_Premultiplied);
  if (m_host) m_host->UnlockWindowUpdate();
  if (composition.isNull() || backdrop.isNull()) return false;
  backdrop.fill(Qt::white);
  m_composition = std::move(composition);
  m_backdrop = std::move(backdrop);
  return true;
}

bool CQCBoxManager::OnResized(SIZE newSize, SIZE) {
  if (!GrowBuffers(QSize(std::max<LONG>(1, newSize.cx), std::max<LONG>(1, newSize.cy)))) return false;
  QPainter g(&m_backdrop);
  g.setRenderHint(QPainter::Antialiasing);
  g.fillRect(QRectF(-1, -1, newSize.cx + 1, newSize.cy + 1), FlippedTiles(m_texture));
  return true;
}

bool CQCBoxManager::Paint(QPainter* dc, const RECT* clip) {
  if (!(m_style & QCS_VISIBLE)) return false;
  if (dc && clip) dc->drawImage(ToQRect(*clip), m_backdrop, ToQRect(*clip));
  return true;
}

const QImage& CQCBoxManager::Compose(const RECT& rect) {
  GrowBuffers(QSize(std::max<LONG>(1, rect.right), std::max<LONG>(1, rect.bottom)));
  QPainter g(&m_composition);
  g.setClipRect(ToQRect(rect));
  g.setRenderHint(QPainter::Antialiasing);
  g.setRenderHint(QPainter::SmoothPixmapTransform);
  IQChBoxManager::OnMessage(15, reinterpret_cast<WPARAM>(&rect), reinterpret_cast<LPARAM>(&g));
  return m_composition;
}

LRESULT CQCBoxManager::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case 15:
      // One block transfer of the composed rectangle.
      if (auto* dc = reinterpret_cast<QPainter*>(lParam); dc && wParam && !m_composition.isNull()) {
        const RECT rect = *reinterpret_cast<const RECT*>(wParam);
        dc->drawImage(ToQRect(rect), Compose(rect), ToQRect(rect));
        return 1;
      }
      break;
    case 512:
      if (OnMessage(QCM_HITTEST, 0, lParam) == 1) {
        // Hover tracking still hears of it, so a box left for the bare panel learns so.
        IQChBoxManager::OnMessage(message, wParam, lParam);
        if (m_host) m_host->ShowDescription(0);
        return 1;
      }
      break;
    case QCM_HOSTLEFT:
      if (m_host) m_host->ShowDescription(0);
      break;
    case QCM_DESCRIPTION:
      if (m_host) m_host->ShowDescription(int(wParam));
      break;
    default:
      break;
  }
  return IQChBoxManager::OnMessage(message, wParam, lParam);
}

void CQCBoxManager::InvalidateRegion(const QRegion& region) {
  if (m_host) m_host->InvalidateHost(region);
}

LONG CQCBoxManager::RegisterFont(const LOGFONTW& font) {
  LOGFONTW pixels = font;
  const int dpi = m_host ? m_host->GetPixelsPerInchY() : 96;
  // MulDiv rounds half away from zero.
  const long long scaled = (long long)font.lfHeight * dpi;
  pixels.lfHeight = -LONG(scaled >= 0 ? (scaled + 36) / 72 : (scaled - 36) / 72);
  return IQChBoxManager::RegisterFont(pixels);
}

void CQCBoxManager::SetOrientation(bool vertical) {
  m_vertical = vertical;
  SetLayoutFlags(vertical ? kVerticalFlags : kHorizontalFlags);
  OnMessage(QCM_ORIENTATION, 0, 0);
}

}  // namespace UIQCPanel
