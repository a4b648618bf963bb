#include "ZTChart/elements/chart/HitTestInfo.h"

CHitTestInfo& CHitTestInfo::operator=(const CHitTestInfo& other) {
  if (this == &other) return *this;
  m_point = other.m_point;
  m_iLevels = other.m_iLevels;
  m_iElFlags = other.m_iElFlags;
  m_pHitElement = other.m_pHitElement;
  m_pElHitTestInfo = other.m_pElHitTestInfo ? other.m_pElHitTestInfo->Clone() : nullptr;
  m_bRunLinkOnly = other.m_bRunLinkOnly;
  return *this;
}

void CHitTestInfo::Clear() {
  m_pElHitTestInfo.reset();
  m_pHitElement = nullptr;
}

void CHitTestInfo::SetHit(CZTElement* element, std::unique_ptr<CElHitTestInfo> record) {
  m_pHitElement = element;
  m_pElHitTestInfo = std::move(record);
}
