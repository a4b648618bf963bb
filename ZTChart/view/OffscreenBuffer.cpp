#include "OffscreenBuffer.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace {

CSize ScreenSize() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? CSize(screen->size().width(), screen->size().height()) : CSize(1024, 768);
}

}  // namespace

COffscreenBuffer& COffscreenBuffer::Get() {
  static COffscreenBuffer buffer;
  return buffer;
}

CSize COffscreenBuffer::SizeFor(const CSize& client, const CSize& screen) {
  return CSize(client.cx > screen.cx ? client.cx + 2 : screen.cx, client.cy > screen.cy ? client.cy + 2 : screen.cy);
}

bool COffscreenBuffer::Prepare(const CSize& client) {
  if (!m_dc || client.cx > m_size.cx || client.cy > m_size.cy) {
    Release();
    const CSize size = SizeFor(client, ScreenSize());
    auto dc = std::make_unique<CDC>();
    if (!dc->CreateCompatibleDC(nullptr) || !m_bitmap.CreateBitmap(int(size.cx), int(size.cy))) return false;
    m_dc = std::move(dc);
    m_size = size;
  }
  m_dc->SelectObject(&m_bitmap);
  m_dc->SetTextAlign(24);
  m_dc->SetBkMode(1);
  return true;
}

void COffscreenBuffer::Release() {
  if (m_dc) m_dc->SelectObject(static_cast<CBitmap*>(nullptr));
}
