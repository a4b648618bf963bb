// Sizing and placing the chart's title and its six header and footer parts.
#include <algorithm>
#include <cmath>

#include "ZTChart/elements/chart/CZTChart.h"

namespace {

constexpr double kTolerance = 1e-6;
// Hit-test rectangles stay clickable when their part is empty.
constexpr double kMinHitHeight = 0.1;
constexpr double kMinHitWidth = 0.2;

// The order the parts are sized in: in each row the side parts first, so that the centre gets
// what they leave; -1 starts the footer row.
constexpr int kSizingOrder[] = {0, 1, 3, 2, -1, 4, 6, 5};

}  // namespace

void CZTChart::titlesPass(bool mp, int pass) {
  double left = 0.0, right = 0.0;
  for (const int type : kSizingOrder) {
    if (type < 0) {
      left = right = 0.0;
      continue;
    }
    if (type > 0) m_headers[type - 1].SetHFType(type);
    GetTitle(type)->SetChartInfo(this, left, right, mp, pass);
  }
}

double CZTChart::TitlesLayout(bool mp, bool single) {
  const double before = m_geometry.size.cx;
  titlesPass(mp, 0);
  if (!mp && !single) titlesPass(mp, 1);
  return m_geometry.size.cx - before;
}

double CZTChart::GetHeaderHeight(bool mp) const {
  double height = 0.0;
  for (int i = 0; i < 3; ++i) height = std::max(height, mp ? m_headers[i].GetMPHeight() : m_headers[i].GetHeight());
  return height;
}

double CZTChart::GetFooterHeight(bool mp) const {
  double height = 0.0;
  for (int i = 3; i < 6; ++i) height = std::max(height, mp ? m_headers[i].GetMPHeight() : m_headers[i].GetHeight());
  return height;
}

namespace {

// The master-page rectangles of a row of parts, between top and bottom.
void setMasterRow(CZTHeader* row, double width, double top, double bottom) {
  const double left = row[0].GetMPWidth(), right = width - row[2].GetMPWidth();
  row[0].SetMPRect({0.0, top, left, bottom});
  row[1].SetMPRect({left, top, right, bottom});
  row[2].SetMPRect({right, top, width, bottom});
}

// The drawing and hit-test rectangles of a row; hitTop and hitBottom are those of the taller
// hit band.
void setRow(CZTHeader* row, bool mp, double width, double top, double bottom, double hitTop, double hitBottom) {
  const auto widthOf = [mp](const CZTHeader& part) { return mp ? part.GetMPWidth() : part.GetWidth(); };
  const double left = widthOf(row[0]), right = width - widthOf(row[2]);
  const double hitRight = width - right < kMinHitWidth ? std::max(0.0, width - kMinHitWidth) : right;
  row[0].SetRect({0.0, top, left, bottom});
  row[0].SetHitTestRect({0.0, hitTop, std::max(left, kMinHitWidth), hitBottom});
  row[1].SetRect({left, top, right, bottom});
  row[1].SetHitTestRect({left, hitTop, right, hitBottom});
  row[2].SetRect({right, top, width, bottom});
  row[2].SetHitTestRect({hitRight, hitTop, width, hitBottom});
}

}  // namespace

void CZTChart::SetTitlesRects(bool mp) {
  double width = m_geometry.size.cx, height = m_geometry.size.cy;
  if (m_bUniformMPO && !mp && std::abs(m_dUniformMPOScale - 1.0) > kTolerance) {
    width /= m_dUniformMPOScale;
    height /= m_dUniformMPOScale;
  }
  const double header = GetHeaderHeight(false), title = m_title.GetHeight(), footer = GetFooterHeight(false);
  const double hitHeader = std::max(header, kMinHitHeight), hitTitle = std::max(title, kMinHitHeight);
  const double hitFooter = std::max(footer, kMinHitHeight);
  m_title.SetRect({0.0, header, width, header + title});
  m_title.SetHitTestRect({0.0, hitHeader, width, hitHeader + hitTitle});
  if (mp) m_title.SetMPRect({0.0, header, width, header + title});
  setRow(m_headers, mp, width, 0.0, header, 0.0, hitHeader);
  setRow(m_headers + 3, mp, width, height - footer, height, height - hitFooter, height);
  setMasterRow(m_headers, width, 0.0, header);
  setMasterRow(m_headers + 3, width, height - footer, height);
}

void CZTChart::SetUniformTitlesRects() {
  double width = m_geometry.size.cx, height = m_geometry.size.cy;
  if (std::abs(m_dUniformMPOScale - 1.0) > kTolerance) {
    width /= m_dUniformMPOScale;
    height /= m_dUniformMPOScale;
  }
  const double header = GetHeaderHeight(true), title = m_title.GetMPHeight(), footer = GetFooterHeight(true);
  m_title.SetMPRect({0.0, header, width, header + title});
  setMasterRow(m_headers, width, 0.0, header);
  setMasterRow(m_headers + 3, width, height - footer, height);
}
