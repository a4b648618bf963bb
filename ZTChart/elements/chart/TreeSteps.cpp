#include "elements/chart/TreeSteps.h"

#include <algorithm>
#include <bit>

namespace {

bool sameBits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

template <class Values>
bool sameValues(const Values& a, const Values& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](double x, double y) { return sameBits(x, y); });
}

bool sameRect(const CDRect& a, const CDRect& b) {
  return sameBits(a.left, b.left) && sameBits(a.top, b.top) && sameBits(a.right, b.right) &&
         sameBits(a.bottom, b.bottom);
}

// The sizing asks a request's kind only whether a box may keep the elements it laid out, which a
// request that clears them never lets it.
bool keepsElements(const CLayoutInfo& info) { return info.IsBoxWidthOrExternal() && !info.IsClearBoxElements(); }

// What the box layout reads of a request: of its kind what the sizing and the layouter ask; the
// per-level sizes it makes afresh. The page's minimum size only the chart's own steps read.
bool sameInfo(const CLayoutInfo& a, const CLayoutInfo& b) {
  return keepsElements(a) == keepsElements(b) && a.IsFreeObjLayoutOnly() == b.IsFreeObjLayoutOnly() &&
         a.IsClearBoxElements() == b.IsClearBoxElements() &&
         a.IsForceFieldsLayout() == b.IsForceFieldsLayout() && a.IsShowNames() == b.IsShowNames() &&
         a.IsReserveSpace() == b.IsReserveSpace() && a.IsPeerColumnSet() == b.IsPeerColumnSet() &&
         a.GetEditableField() == b.GetEditableField() && sameRect(a.GetEditableRect(), b.GetEditableRect()) &&
         a.GetLSBoxLayout() == b.GetLSBoxLayout();
}

}  // namespace

bool CTreeSteps::CStep::SameCall(const CStep& other) const { return kind == other.kind && sameValues(in, other.in); }

bool CTreeSteps::Follows(const CLayoutInfo* info) const {
  return m_bKept && (info != nullptr) == m_bHadInfo && (!info || sameInfo(*info, m_infoBefore));
}

void CTreeSteps::Begin(bool treeStands, const CLayoutInfo* info, Perform perform) {
  m_perform = std::move(perform);
  m_bFollowing = treeStands && Follows(info);
  m_bKept = m_bFollowed = m_bSpoiled = false;
  m_next = 0;
  if (m_bFollowing) return;
  m_steps.clear();
  m_bHadInfo = info != nullptr;
  if (info) m_infoBefore = *info;
}

CTreeSteps::CStep CTreeSteps::Take(const CStep& step) {
  if (m_bFollowing) {
    if (m_next < m_steps.size() && m_steps[m_next].SameCall(step)) return m_steps[m_next++];
    catchUp();
  }
  CStep taken = step;
  m_perform(taken);
  m_steps.push_back(taken);
  ++m_next;
  return taken;
}

// The boxes stand as the kept layout left them: the steps taken so far go to them after all, from
// the first, and the kept ones after are dropped.
void CTreeSteps::catchUp() {
  m_bFollowing = false;
  m_steps.resize(m_next);
  for (CStep& step : m_steps) m_perform(step);
}

void CTreeSteps::Finish(CLayoutInfo* info) {
  // A layout of fewer steps than the kept one leaves the boxes elsewhere.
  if (m_bFollowing && m_next != m_steps.size()) catchUp();
  m_bFollowed = m_bFollowing;
  if (info && m_bFollowing) {
    info->TakeAdjustedInfo(m_infoAfter);
    info->SetPeerColumnSet(m_infoAfter.IsPeerColumnSet());
  } else if (info) {
    m_infoAfter = *info;
  }
  m_bFollowing = false;
  m_bKept = !m_bSpoiled;
  m_perform = nullptr;
}
