#include "ZTChart/elements/chart/SizingWalk.h"

#include <utility>

#include "ZTChart/elements/chart/CLayoutInfo.h"
#include "platform/gdi/ReferenceDevice.h"

void CSizingWalk::Begin(const CLayoutInfo& info, bool whole, bool extText) {
  // An edit's field, peer columns and a kept width measure otherwise each time.
  m_bMarking = whole && !info.GetEditableField() && !info.IsPeerColumnSet() &&
               !(info.IsBoxWidthOrExternal() && !info.IsClearBoxElements());
  m_changedUpTo = -1;
  CRequest request{info.GetLSBoxLayout(), info.IsShowNames(),  info.IsReserveSpace(), info.IsClearBoxElements(),
                   extText,               CReferenceDevice::Dpi(), info.GetAdjustedWidths()};
  m_bFollowing = m_bMarking && m_bStands && request == m_last;
  m_bStands = false;
  if (m_bMarking) m_last = std::move(request);
}

void CSizingWalk::End() {
  m_bStands = m_bMarking;
  m_bMarking = m_bFollowing = false;
}
