#include "sheets/designer/SLayoutManager.h"

#include <cmath>

#include "sheets/designer/LayoutItems.h"

CSLayoutManager::CSLayoutManager(vlxl6::ILSBoxLayout* layout, int dpi)
    : m_layout(layout), m_dpi(dpi) {
  resetMetrics();
  ReadStyle();
  // The layouter asks this manager while it is made: everything it reads is set by now.
  m_layouter = std::make_unique<CBoxLayouter>(layout, this, nullptr);
}

CSLayoutManager::~CSLayoutManager() = default;

int CSLayoutManager::round(double value) { return int(std::floor(value + 0.5)); }

void CSLayoutManager::set(std::vector<int>& values, int index, double value) {
  if (index >= 0 && index < int(values.size())) values[index] = round(value);
}

void CSLayoutManager::ReadStyle() {
  m_style = CL6BoxLayoutStyle(0x1FF);
  if (m_layout) m_layout->GetStyle(&m_style);
}

void CSLayoutManager::resetMetrics() {
  vlxl6::ILSBoxLayout* layout = m_layout.get();
  m_columns.assign(designer::ColumnCount(layout), 0);
  m_rows.assign(designer::RowCount(layout, 0), 0);
  m_aboveRows.assign(designer::RowCount(layout, -4), 0);
  m_belowRows.assign(designer::RowCount(layout, -2), 0);
  m_boxWidth = m_insideHeight = m_aboveHeight = m_belowHeight = -1;
  m_wordWrap = false;
}

void CSLayoutManager::ChangeLayout(vlxl6::ILSBoxLayout* layout) {
  m_layout = XPtr<vlxl6::ILSBoxLayout>(layout);
  m_layouter->doChangeLayout(layout);
  resetMetrics();
  m_rects.clear();
}

void CSLayoutManager::CalcLayout(bool recalc) {
  if (!m_layout) return;
  m_layouter->calcLayout(recalc);
  m_computed = true;
}

double CSLayoutManager::GetMargin(int index) const {
  switch (index) {
    case kTop: return m_style.margins.top;
    case kBottom: return m_style.margins.bottom;
    case kLeft: return m_style.margins.left;
    case kRight: return m_style.margins.right;
    default: return 0;
  }
}

bool CSLayoutManager::ItemRect(vlxl6::ILSItem* item, CRect& rect) const {
  const auto found = m_rects.find(item);
  if (found == m_rects.end()) return false;
  rect = found->second;
  return true;
}

CDSize CSLayoutManager::GetItemSize(vlxl6::ILSItem* item, bool& wraps, double width, ILayoutInfo*) {
  wraps = false;
  CRect cached;
  if (ItemRect(item, cached) && cached.Width() <= width && !m_remeasure) return {double(cached.Width()), double(cached.Height())};
  const CSize size = MeasureItem(item, int(width));
  m_rects[item] = CRect(0, 0, size.cx, size.cy);
  return {double(size.cx), double(size.cy)};
}

double CSLayoutManager::GetItemWidth(vlxl6::ILSItem* item) {
  CRect rect;
  return ItemRect(item, rect) ? rect.Width() : 0;
}

double CSLayoutManager::GetItemHeight(vlxl6::ILSItem* item) {
  CRect rect;
  return ItemRect(item, rect) ? rect.Height() : 0;
}

void CSLayoutManager::SetItemWidth(vlxl6::ILSItem* item, double width, const CDPoint&, ILayoutInfo*) {
  if (auto found = m_rects.find(item); found != m_rects.end()) found->second.right = found->second.left + round(width);
}

void CSLayoutManager::SetItemHeight(vlxl6::ILSItem* item, double height) {
  if (auto found = m_rects.find(item); found != m_rects.end()) found->second.bottom = found->second.top + round(height);
}

void CSLayoutManager::SetItemPos(vlxl6::ILSItem* item, double x, double y) {
  auto found = m_rects.find(item);
  if (found == m_rects.end()) return;
  CRect& rect = found->second;
  rect = CRect(int(x), int(y), int(x) + rect.Width(), int(y) + rect.Height());
}

void CSLayoutManager::GetExtrnalOffset(CDPoint& origin, bool above) {
  origin = above ? CDPoint(0, 0) : CDPoint(0, AboveHeight() + std::max(m_insideHeight, 0));
}

void CSLayoutManager::GetGridOffset(CDPoint& origin) {
  origin = CDPoint(m_dpi * m_style.margins.left, AboveHeight() + m_dpi * m_style.margins.top);
}

double CSLayoutManager::GetExtraRowHeight(int row, bool above) {
  const std::vector<int>& rows = above ? m_aboveRows : m_belowRows;
  return row >= 0 && row < int(rows.size()) ? rows[row] : 0;
}

void CSLayoutManager::SetAboveBelowInfo(double above, double below, double* aboveEmpty, double* belowEmpty) {
  m_aboveHeight = round(above);
  m_belowHeight = round(below);
  m_offsets[0] = aboveEmpty ? round(aboveEmpty[0]) : 0;
  m_offsets[1] = aboveEmpty ? round(aboveEmpty[1]) : 0;
  m_offsets[2] = belowEmpty ? round(belowEmpty[0]) : 0;
  m_offsets[3] = belowEmpty ? round(belowEmpty[1]) : 0;
}

double CSLayoutManager::GetAddInsideWidth() { return m_dpi * (m_style.margins.left + m_style.margins.right); }

double CSLayoutManager::GetAddInsideHeight() { return m_dpi * (m_style.margins.top + m_style.margins.bottom); }
