#include "controllers/LineTrackers.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "ZTChart/elements/chart/CPageSettings.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/lines/CZTAuxLine.h"
#include "controllers/ZTController.h"
#include "platform/gdi/CDC.h"
#include "view/ZentaraView.h"

namespace {

// The height a header or footer boundary spans when the chart has none.
constexpr double kMinHeaderHeight = 0.25;

LONG Limited(LONG value, LONG low, LONG high) { return std::max(low, std::min(value, high)); }

}  // namespace

void CLineTracker::ConstrainRect(RECT& out, const RECT& in) const {
  out = in;
  if (CZTController* controller = GetController())
    controller->ClipLineToChart(out.left, out.top, out.right, out.bottom, false);
}

void CLineTracker::DrawTrackerRect(const RECT* rect, CWnd*, CDC* dc, CWnd*) {
  if (!rect || !dc) return;
  RECT line;
  ConstrainRect(line, *rect);
  DrawLine(dc, line);
}

void CLineTracker::DrawLine(CDC* dc, const RECT& line) {
  dc->MoveTo(line.left, line.top);
  dc->LineTo(line.right, line.bottom);
}

void CHorVertLineTracker::ConstrainRect(RECT& out, const RECT& in) const {
  RECT straight = in;
  if (std::abs(in.right - in.left) <= std::abs(in.bottom - in.top)) straight.right = straight.left;
  else straight.bottom = straight.top;
  CLineTracker::ConstrainRect(out, straight);
}

void CHorLineTracker::ConstrainRect(RECT& out, const RECT& in) const {
  RECT level = in;
  level.top = level.bottom = GetView() ? ToDevice(CDPoint(0, m_ordinate)).y : 0;
  CLineTracker::ConstrainRect(out, level);
}

void CVertLineTracker::ConstrainRect(RECT& out, const RECT& in) const {
  RECT level = in;
  level.left = level.right = GetView() ? ToDevice(CDPoint(m_abscissa, 0)).x : 0;
  CLineTracker::ConstrainRect(out, level);
}

CSegmentTracker::CSegmentTracker(CZTController* controller, const CDRect& segment) : CLineTracker(controller) {
  m_segment = CDRect(std::min(segment.left, segment.right), std::min(segment.top, segment.bottom),
                     std::max(segment.left, segment.right), std::max(segment.top, segment.bottom));
  SetAbsRect(m_segment);
}

void CSegmentTracker::ConstrainRect(RECT& out, const RECT& in) const {
  const CRect initial = ToDevice(m_segment);
  const bool vertical = IsVertical();
  RECT kept = in;
  if (m_bWholeSegment && vertical) {
    kept.top = initial.top;
    kept.bottom = initial.bottom;
  } else if (m_bWholeSegment) {
    kept.left = initial.left;
    kept.right = initial.right;
  } else if (vertical) {
    kept.left = kept.right = initial.left;
  } else {
    kept.top = kept.bottom = initial.top;
  }
  CLineTracker::ConstrainRect(out, kept);
  if (m_bWholeSegment) return;
  out.left = std::min(out.left, initial.right);
  out.right = std::max(out.right, initial.left);
  out.top = std::min(out.top, initial.bottom);
  out.bottom = std::max(out.bottom, initial.top);
}

void CSegmentTracker::DrawLine(CDC* dc, const RECT& line) {
  const bool vertical = IsVertical();
  if (m_bWholeSegment) {
    dc->MoveTo(vertical ? line.right : line.left, vertical ? line.top : line.bottom);
    dc->LineTo(line.right, line.bottom);
    return;
  }
  CLineTracker::DrawLine(dc, line);
  for (const POINT end : {POINT{line.left, line.top}, POINT{line.right, line.bottom}}) {
    dc->MoveTo(end.x - (vertical ? kTick : 0), end.y - (vertical ? 0 : kTick));
    dc->LineTo(end.x + (vertical ? kTick : 0), end.y + (vertical ? 0 : kTick));
  }
}

double CSegmentTracker::GetLengthAbs() const {
  CZentaraView* view = GetView();
  if (!view) return 0.0;
  return IsVertical() ? view->DPtoABS(0, m_rect.Height()).cy : view->DPtoABS(m_rect.Width(), 0).cx;
}

void CAuxLineTracker::DrawLine(CDC* dc, const RECT& line) {
  CZTController* controller = GetController();
  CZTChart* chart = controller ? controller->GetZTChart() : nullptr;
  if (!chart || !m_pStartBox) return;
  const CPoint end(line.right, line.bottom);
  const CDPoint target = ToAbs(end);
  std::vector<CDPoint> path;
  CHitTestInfo info;
  auto* box = controller->HitTest(end, info) ? dynamic_cast<CZTBox*>(info.GetHitElement()) : nullptr;
  if (box && box->GetType() == eztBox && box != m_pStartBox && !box->IsHiddenBox() && !box->IsIntermediate()) {
    const EBoxEdge edge = box->GetEdge(target);
    if (edge == ebeNone) return;
    chart->DoBuildChartGrid(false);
    CZTAuxLine::GetAuxLinePoints(m_pStartBox, m_startEdge, box, edge, &path, chart);
  } else {
    CDPoint points[6];
    const int count = m_pStartBox->GetAuxLinePoints(m_startEdge, target, points);
    path.assign(points, points + std::clamp(count, 0, 6));
  }
  std::vector<CPoint> pixels;
  for (const CDPoint& point : path) pixels.push_back(ToDevice(point));
  Polyline(dc, pixels);
}

CRect CPgMarginsTracker::GetPageRect() const {
  CZTController* controller = GetController();
  CZTChart* chart = controller ? controller->GetZTChart() : nullptr;
  return chart && GetView() ? ToDevice(chart->GetBackgroundRect()) : CRect();
}

void CPgMarginsTracker::ConstrainRect(RECT& out, const RECT& in) const {
  out = in;
  CZTController* controller = GetController();
  const CRect page = GetPageRect();
  if (!controller || !ClipToChart(out, true) || page.IsRectEmpty()) return;
  CZTChart* chart = controller->GetZTChart();
  const CPageSettings* settings = chart ? chart->GetPageSettings(false) : nullptr;
  if (!settings) return;
  if (!m_paper) m_paper = settings->PrintedPaper();
  const LONG thirdX = ToPixels(m_paper->cx, false) / 3, thirdY = ToPixels(m_paper->cy, true) / 3;
  const CDRect& least = settings->printerMargins;
  // The third first, then the printer's margin, which wins where the two disagree.
  switch (m_margin) {
    case 0: {
      const LONG x = std::max(std::min(out.right, page.left + thirdX), page.left + ToPixels(least.left, false));
      out = CRect(x, page.top, x, page.bottom);
      break;
    }
    case 1: {
      const LONG y = std::max(std::min(out.bottom, page.top + thirdY), page.top + ToPixels(least.top, true));
      out = CRect(page.left, y, page.right, y);
      break;
    }
    case 2: {
      const LONG y = std::min(std::max(out.bottom, page.bottom - thirdY), page.bottom - ToPixels(least.bottom, true));
      out = CRect(page.left, y, page.right, y);
      break;
    }
    case 3: {
      const LONG x = std::min(std::max(out.right, page.right - thirdX), page.right - ToPixels(least.right, false));
      out = CRect(x, page.top, x, page.bottom);
      break;
    }
    default:
      break;
  }
}

void CHeaderCellTracker::ConstrainRect(RECT& out, const RECT& in) const {
  out = in;
  CZTController* controller = GetController();
  CRect area;
  if (!controller || !ClipToChart(out, false) || !controller->GetChartRect(area, false, false)) return;
  const LONG middle = (area.left + area.right) / 2;
  LONG x = out.right;
  if (m_boundary == 0 || m_boundary == 3) x = std::min(x, middle);
  if (m_boundary == 2 || m_boundary == 5) x = std::max(x, middle);
  CZTChart* chart = controller->GetZTChart();
  auto height = [this](double inches) { return ToPixels(inches == 0 ? kMinHeaderHeight : inches, true); };
  if (m_boundary == 0 || m_boundary == 2) {
    out = CRect(x, area.top, x, area.top + height(chart->GetHeaderHeight(false)));
  } else if (m_boundary == 3 || m_boundary == 5) {
    out = CRect(x, area.bottom - height(chart->GetFooterHeight(false)), x, area.bottom);
  } else {
    out = CRect(x, out.top, x, out.bottom);
  }
}

CAuxTracker::CAuxTracker(CZTController* controller, double low, double high, bool vertical, const CDPoint& a,
                         const CDPoint& b)
    : CZTTracker(controller), m_bVertical(vertical), m_a(a), m_b(b) {
  const double from = vertical ? a.y : a.x;
  if (low > -1e38) m_lowLimit = ToPixels(from - low, vertical);
  if (high < 1e38) m_highLimit = ToPixels(high - from, vertical);
}

void CAuxTracker::ConstrainRect(RECT& out, const RECT& in) const {
  out = in;
  if (!ClipToChart(out, false)) return;
  const CPoint a = ToDevice(m_a);
  LONG& moving = m_bVertical ? out.bottom : out.right;
  const LONG from = m_bVertical ? a.y : a.x;
  moving = Limited(moving, from - m_lowLimit, from + m_highLimit);
}

void CAuxTracker::DrawTrackerRect(const RECT* rect, CWnd*, CDC* dc, CWnd*) {
  if (!rect || !dc) return;
  RECT constrained;
  ConstrainRect(constrained, *rect);
  const CPoint a = ToDevice(m_a), b = ToDevice(m_b);
  if (m_bVertical) {
    Polyline(dc, {a, CPoint(a.x, constrained.bottom), CPoint(b.x, constrained.bottom), b});
  } else {
    Polyline(dc, {a, CPoint(constrained.right, a.y), CPoint(constrained.right, b.y), b});
  }
}
