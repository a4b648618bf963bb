#include "quickchart/QCBoxManager.h"

#include "platform/ui/Messages.h"

namespace UIQCPanel {

CQCBoxManager::CQCBoxManager(IControlMngr* host) : m_host(host) {}

LRESULT CQCBoxManager::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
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
