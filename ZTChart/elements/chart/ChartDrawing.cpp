// The chart's drawing toolkit apart from its texts and lines: the screen's resolution, the
// switch of an inch graphics to pixels or points, shadow offsets and rectangles, colours and
// the fonts of GDI text.
#include <algorithm>
#include <cmath>

#include "VLZtxx/records/CShadowStyle.h"
#include "ZTChart/elements/chart/ChartDrawing.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/Matrix.h"
#include "platform/gdi/ReferenceDevice.h"

Gdiplus::SmoothingMode CChartDrawing::m_defaultSmoothingMode = Gdiplus::SmoothingModeHighQuality;
Gdiplus::SmoothingMode CChartDrawing::m_highQualitySmoothingMode = Gdiplus::SmoothingModeHighQuality;

namespace {

constexpr double kPoint = 1.0 / 72;

// Switches an inch graphics to another unit of `factor` x and y units per inch; the translation
// is kept in whole units when asked.
void SwitchFromInch(Gdiplus::Graphics* g, Gdiplus::Unit unit, double fx, double fy, bool truncate) {
  Gdiplus::Matrix m;
  g->GetTransform(&m);
  Gdiplus::REAL e[6];
  m.GetElements(e);
  double dx = e[4] * fx, dy = e[5] * fy;
  if (truncate) {
    dx = std::trunc(dx);
    dy = std::trunc(dy);
  }
  g->SetPageUnit(unit);
  const Gdiplus::Matrix moved(e[0], e[1], e[2], e[3], dx, dy);
  g->SetTransform(&moved);
}

void ScalePoints(Gdiplus::PointF* p1, Gdiplus::PointF* p2, double* width, double fx, double fy) {
  for (Gdiplus::PointF* p : {p1, p2})
    if (p) {
      p->X = float(p->X * fx);
      p->Y = float(p->Y * fy);
    }
  if (width) *width *= fx;
}

}  // namespace

CSize CChartDrawing::GetDCResolution() {
  static const CSize resolution = [] {
    const CDeviceCaps caps = CReferenceDevice::Reference();
    return CSize(LONG(std::lround(caps.dpiX)), LONG(std::lround(caps.dpiY)));
  }();
  return resolution;
}

void CChartDrawing::InchToPixels(Gdiplus::Graphics* g, Gdiplus::RectF* rect) {
  if (g->GetPageUnit() != Gdiplus::UnitInch) return;
  const double fx = g->GetDpiX(), fy = g->GetDpiY();
  SwitchFromInch(g, Gdiplus::UnitPixel, fx, fy, true);
  if (rect) *rect = Gdiplus::RectF(float(rect->X * fx), float(rect->Y * fy), float(rect->Width * fx), float(rect->Height * fy));
}

void CChartDrawing::InchToPixels(Gdiplus::Graphics* g, Gdiplus::PointF* p1, Gdiplus::PointF* p2, double* width) {
  if (g->GetPageUnit() != Gdiplus::UnitInch) return;
  const double fx = g->GetDpiX(), fy = g->GetDpiY();
  SwitchFromInch(g, Gdiplus::UnitPixel, fx, fy, true);
  ScalePoints(p1, p2, width, fx, fy);
}

void CChartDrawing::InchToPoints(Gdiplus::Graphics* g, Gdiplus::RectF* rect) {
  if (g->GetPageUnit() != Gdiplus::UnitInch) return;
  SwitchFromInch(g, Gdiplus::UnitPoint, 72, 72, false);
  if (rect) *rect = Gdiplus::RectF(rect->X * 72, rect->Y * 72, rect->Width * 72, rect->Height * 72);
}

void CChartDrawing::InchToPoints(Gdiplus::Graphics* g, Gdiplus::PointF* p1, Gdiplus::PointF* p2, double* width) {
  if (g->GetPageUnit() != Gdiplus::UnitInch) return;
  SwitchFromInch(g, Gdiplus::UnitPoint, 72, 72, false);
  ScalePoints(p1, p2, width, 72, 72);
}

CDSize CChartDrawing::GetShadowOffset(const CShadowStyle& shadow) {
  const auto atLeastAPoint = [](double v) {
    v = std::abs(v);
    return v > 1e-6 && v < kPoint ? kPoint : v;
  };
  const double cx = atLeastAPoint(shadow.offsetHorizontal), cy = atLeastAPoint(shadow.offsetVertical);
  switch (shadow.direction) {
    case SHADOW_LEFT_DOWN: return {-cx, cy};
    case SHADOW_LEFT_UP: return {-cx, -cy};
    case SHADOW_RIGHT_UP: return {cx, -cy};
    default: return {cx, cy};
  }
}

bool CChartDrawing::IsBrightColor(COLORREF color) {
  return GetRValue(color) + GetGValue(color) + GetBValue(color) > 600;
}

bool CChartDrawing::GetShadowRect(CDRect& rect, const CShadowStyle& shadow) {
  const auto [dx, dy] = GetShadowOffset(shadow);
  switch (shadow.style) {
    case 0: return false;
    case 1:
    case 2:
    case 9: rect.OffsetRect(dx, dy); break;
    case 3:
      rect.top += std::min(dy, 0.0);
      rect.bottom += std::max(dy, 0.0);
      break;
    case 4:
      rect.left -= std::abs(dx);
      rect.right += std::abs(dx);
      rect.top += std::min(dy, 0.0);
      rect.bottom += std::max(dy, 0.0);
      break;
    case 5:
    case 6:
    case 7:
    case 8: rect.InflateRect(std::abs(dx), std::abs(dy)); break;
    default: break;
  }
  return true;
}

bool CChartDrawing::GetBoxRectFromShadowRect(CDRect& rect, const CShadowStyle& shadow) {
  const auto [dx, shift] = GetShadowOffset(shadow);
  const double dy = shift;
  const auto takeVertical = [&] {
    if (dy > 0) rect.bottom -= dy;
    else rect.top -= dy;
  };
  switch (shadow.style) {
    case 0: return false;
    case 1:
    case 2:
    case 9: {
      const double width = rect.Width() - std::abs(dx);
      const double height = rect.Height() - std::abs(dy);
      if (dx < 0) rect.left -= dx;
      if (dy < 0) rect.top -= dy;
      rect.right = rect.left + width;
      rect.bottom = rect.top + height;
      break;
    }
    case 3: takeVertical(); break;
    case 4:
      rect.left += std::abs(dx);
      rect.right -= std::abs(dx);
      takeVertical();
      break;
    case 5:
    case 6:
    case 7:
    case 8: rect.DeflateRect(std::abs(dx), std::abs(dy)); break;
    default: break;
  }
  return true;
}

void CChartDrawing::PrepareLogFont(LOGFONTW& font, ELSTextDir direction) {
  if (font.lfHeight > 0) font.lfHeight = -font.lfHeight;
  font.lfHeight = font.lfHeight * GetDCResolution().cy / 72;
  if (direction == TEXTDIR_UPWARDS) font.lfEscapement = font.lfOrientation = 900;
  if (direction == TEXTDIR_DOWNWARDS) font.lfEscapement = font.lfOrientation = 2700;
}
