#include "ZTViewCtrl/MrgSettingsImp.h"

#include <cmath>

#include "ZTChart/elements/chart/CPageSettings.h"

namespace {

constexpr double kTolerance = 1e-6;

bool Differs(const CDRect& a, const CDRect& b) {
  return std::abs(a.left - b.left) > kTolerance || std::abs(a.top - b.top) > kTolerance ||
         std::abs(a.right - b.right) > kTolerance || std::abs(a.bottom - b.bottom) > kTolerance;
}

}  // namespace

void CMrgSettingsImp::getPgSize(CDSize& size) {
  if (m_pSettings) size = m_pSettings->PrintedPaper();
}

void CMrgSettingsImp::getMinMargins(CDRect& margins) {
  if (m_pSettings) margins = m_pSettings->printerMargins;
}

void CMrgSettingsImp::getMaxMargins(CDRect& margins) {
  if (!m_pSettings) return;
  const CDSize paper = m_pSettings->PrintedPaper();
  const double width = paper.cx / 3, height = paper.cy / 3;
  margins = CDRect(width, height, width, height);
}

void CMrgSettingsImp::getMargins(CDRect& margins) {
  if (m_pSettings) margins = m_bUseMinMargins ? m_pSettings->printerMargins : m_pSettings->margins;
}

void CMrgSettingsImp::setMargins(const CDRect& margins) {
  if (m_pSettings) m_pSettings->margins = margins;
}

void CMrgSettingsImp::setUseMinMargins(bool use) {
  m_bUseMinMargins = use;
  if (use && m_pSettings && Differs(m_pSettings->margins, m_pSettings->printerMargins))
    m_pSettings->margins = m_pSettings->printerMargins;
}
