#include "ZTChart/elements/chart/CLayoutInfo.h"

#include <algorithm>

#include "ZTChart/elements/boxes/CZTBox.h"

void CLayoutInfo::InitAdjustedInfo(int levels) {
  // Emptied every time, so that arrays prepared for level 0 never grow past the count.
  m_adjustedWidths.clear();
  m_adjustedHeights.clear();
  m_controlStrings.clear();
  m_iAdjustedLevels = levels;
  if (levels < 0) return;
  m_adjustedWidths.insert(m_adjustedWidths.end(), levels + 1, -1.0);
  m_adjustedHeights.insert(m_adjustedHeights.end(), levels + 1, -1.0);
  m_controlStrings.insert(m_controlStrings.end(), levels + 1, false);
}

bool CLayoutInfo::CoverLevel(int index) {
  if (index < 0) return false;
  if (index >= static_cast<int>(m_adjustedWidths.size())) {
    m_adjustedWidths.resize(index + 1, -1.0);
    m_adjustedHeights.resize(index + 1, -1.0);
    m_controlStrings.resize(index + 1, false);
  }
  return true;
}

double CLayoutInfo::GetLevelWidth(int index) const {
  return index >= 0 && index < static_cast<int>(m_adjustedWidths.size()) ? m_adjustedWidths[index] : -1.0;
}

double CLayoutInfo::GetLevelHeight(int index) const {
  return index >= 0 && index < static_cast<int>(m_adjustedHeights.size()) ? m_adjustedHeights[index] : -1.0;
}

void CLayoutInfo::RaiseLevelHeight(int index, double height) {
  if (CoverLevel(index)) m_adjustedHeights[index] = std::max(m_adjustedHeights[index], height);
}

bool CLayoutInfo::IsLevelControlString(int index) const {
  return index >= 0 && index < static_cast<int>(m_controlStrings.size()) && m_controlStrings[index];
}

void CLayoutInfo::SetBoxSize(CZTBox* box) {
  if (!box) return;
  double width = 0.0;
  double height = 0.0;
  box->AdjustedSize(width, height);
  const int level = box->GetLevel() + (box->IsDemoteGroup() ? 1 : 0);
  // A box outside the prepared levels has no entry to raise; sizing covers its levels first.
  const int entry = level - 1;
  if (entry < 0 || entry >= static_cast<int>(m_adjustedWidths.size())) return;
  if (box->IsControlString(true)) m_controlStrings[entry] = true;
  if (box->IsAutoWidth()) {
    m_adjustedWidths[entry] = std::max(m_adjustedWidths[entry], width);
    // Every level is at least as wide as the one below it, so the raise ends at the first that is.
    for (int i = entry - 1; i >= 0 && m_adjustedWidths[i] < m_adjustedWidths[i + 1]; --i)
      m_adjustedWidths[i] = m_adjustedWidths[i + 1];
    if (box->IsAutoHeight() && !box->IsMultiRecord())
      m_adjustedHeights[entry] = std::max(m_adjustedHeights[entry], height);
  }
}
