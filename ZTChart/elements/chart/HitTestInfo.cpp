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

CDRect CSelectionInfo::GetSelTrackRect(const CDRect& rect, const CDSize& half, EHitTestType type) {
  const CDPoint c = rect.CenterPoint();
  CDPoint p;
  switch (type) {
    case ehtTopLeft: p = {rect.left, rect.top}; break;
    case ehtTop: p = {c.x, rect.top}; break;
    case ehtTopRight: p = {rect.right, rect.top}; break;
    case ehtRight: p = {rect.right, c.y}; break;
    case ehtBottomRight: p = {rect.right, rect.bottom}; break;
    case ehtBottom: p = {c.x, rect.bottom}; break;
    case ehtBottomLeft: p = {rect.left, rect.bottom}; break;
    case ehtLeft: p = {rect.left, c.y}; break;
    default: break;
  }
  return {p.x - half.cx, p.y - half.cy, p.x + half.cx, p.y + half.cy};
}
