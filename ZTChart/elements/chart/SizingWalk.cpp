#include "ZTChart/elements/chart/SizingWalk.h"

#include <utility>

#include "ZTChart/elements/chart/CLayoutInfo.h"
#include "platform/gdi/ReferenceDevice.h"

void CSizingWalk::Begin(const CLayoutInfo& info, bool whole, bool extText) {
  m_bMarking = whole && Marks(info);
  m_changedUpTo = -1;
  CRequest request{info.GetLSBoxLayout(), info.IsShowNames(),  info.IsReserveSpace(), info.IsClearBoxElements(),
                   extText,               CReferenceDevice::Dpi(), info.GetAdjustedWidths()};
  m_bFollowing = m_bMarking && m_bStands && request == m_last;
  m_bStands = false;
  if (m_bMarking) m_last = std::move(request);
}

bool CSizingWalk::Marks(const CLayoutInfo& info) {
  return !info.GetEditableField() && !info.IsPeerColumnSet() && !(info.IsBoxWidthOrExternal() && !info.IsClearBoxElements());
}

void CSizingWalk::End() {
  m_bStands = m_bMarking;
  m_bMarking = m_bFollowing = false;
}
