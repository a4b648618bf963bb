#include "ZTChart/elements/chart/HitTestInfo.h"

#include "ZTChart/elements/content/CZTBoxElement.h"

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

CDRect CSelectionInfo::GetSelTrackRect(const CDRect& rect, const CDSize& half, EHitTestType handle) {
  const CDPoint centre = rect.CenterPoint();
  CDPoint at;
  switch (handle) {
    case ehtTopLeft: at = {rect.left, rect.top}; break;
    case ehtTop: at = {centre.x, rect.top}; break;
    case ehtTopRight: at = {rect.right, rect.top}; break;
    case ehtRight: at = {rect.right, centre.y}; break;
    case ehtBottomRight: at = {rect.right, rect.bottom}; break;
    case ehtBottom: at = {centre.x, rect.bottom}; break;
    case ehtBottomLeft: at = {rect.left, rect.bottom}; break;
    case ehtLeft: at = {rect.left, centre.y}; break;
    default: break;
  }
  return {at.x - half.cx, at.y - half.cy, at.x + half.cx, at.y + half.cy};
}

CZTField* CBoxHitTestInfo::GetField() const { return dynamic_cast<CZTField*>(m_pElement); }
