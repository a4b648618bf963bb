// The overlays drawn over a chart in inches: the marks of a selected element and the dotted page
// lines of the chart view.
#include <algorithm>
#include <cmath>

#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTPrintInfo.h"
#include "elements/chart/DeviceGeometry.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "ZTChart/elements/styles/CZTShape.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/IElementView.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/GraphicsPath.h"
#include "platform/gdi/HatchBrush.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/SolidBrush.h"
#include "vlx/XBacking.h"
#include "vlx/XIFHolder.h"

namespace {

constexpr Gdiplus::ARGB kActiveHandle = 0xFFFFFFFF;
constexpr Gdiplus::ARGB kOtherHandle = 0xFFE6E6E6;
constexpr Gdiplus::ARGB kBlack = 0xFF000000;
constexpr Gdiplus::ARGB kWhite = 0xFFFFFFFF;
constexpr Gdiplus::ARGB kActiveArea = 0x5000FF00;
constexpr Gdiplus::ARGB kOtherArea = 0x500000FF;
constexpr double kHandleHalf = 3;  // device pixels
constexpr double kSmallestElement = 12, kSmallestLine = 6;
// Above this size a GDI coordinate could overflow: the lines go through GDI+ instead.
constexpr double kGdiPageLineLimit = 100.0;

// Hosts in these modes show selections without handles.
bool isHandleFreeHost(XProject* project) {
  XIFHolder* holder = project ? project->GetIFHolder() : nullptr;
  XBacking* backing = holder ? holder->getBacking() : nullptr;
  const int mode = backing ? backing->GetAppKind() : 0;
  return mode == 2 || mode == 3;
}

void fillArea(Gdiplus::Graphics* g, const CDRect& rect, Gdiplus::ARGB color) {
  const Gdiplus::SolidBrush brush{Gdiplus::Color(color)};
  g->FillRectangle(&brush, ToRectF(rect));
}

void drawHandles(Gdiplus::Graphics* g, const CDRect& rect, const CDSize& half, bool line, bool active) {
  const Gdiplus::SolidBrush fill{Gdiplus::Color(active ? kActiveHandle : kOtherHandle)};
  const Gdiplus::Pen outline(Gdiplus::Color(kBlack), 0);
  for (int handle = ehtTopLeft; handle <= ehtLeft; ++handle) {
    if (line && handle != ehtTopLeft && handle != ehtBottomRight) continue;
    const Gdiplus::RectF square = ToRectF(CSelectionInfo::GetSelTrackRect(rect, half, EHitTestType(handle)));
    g->FillRectangle(&fill, square);
    g->DrawRectangle(&outline, square);
  }
}

// Whether the element is large enough on the device for its handles.
bool isLargeEnough(const CZTElement* element, bool line, const CDSize& pixelsPerInch) {
  if (!element) return true;
  const CDRect draw = element->GetDrawRect();
  const double width = std::fabs(draw.Width()) * pixelsPerInch.cx, height = std::fabs(draw.Height()) * pixelsPerInch.cy;
  return line ? width >= kSmallestLine || height >= kSmallestLine : width >= kSmallestElement && height >= kSmallestElement;
}

// Draws the page lines either through GDI, so that they stay one dotted pixel wide, or with GDI+.
class CPageLinePainter {
public:
  CPageLinePainter(Gdiplus::Graphics* g, bool gdi, const CRect* clip) : m_g(g), m_gdi(gdi), m_clip(clip) {
    m_pen.SetDashStyle(Gdiplus::DashStyleDot);
  }
  void Rect(const CDRect& r) {
    if (m_gdi) CZTChart::DrawGDIRectangle(m_g, m_pen, r, m_clip);
    else m_g->DrawRectangle(&m_pen, ToRectF(r));
  }
  void Line(const CDPoint& a, const CDPoint& b) {
    if (m_gdi) CZTChart::DrawGDILine(m_g, m_pen, a, b, m_clip);
    else m_g->DrawLine(&m_pen, float(a.x), float(a.y), float(b.x), float(b.y));
  }

private:
  Gdiplus::Graphics* m_g;
  Gdiplus::Pen m_pen{Gdiplus::Color(kBlack), 0};
  bool m_gdi;
  const CRect* m_clip;
};

// The separators of the title and of the three parts of the header and of the footer.
void drawTitleLines(CPageLinePainter& paint, const CDRect& c, const CDRect& title, const CZTHeader (&headers)[6]) {
  const auto header = [&headers](int i) { return headers[i].GetRect(); };
  paint.Rect(CDRect(c.left, c.top, c.right, title.bottom));
  paint.Line({title.left, title.top}, {title.right, title.top});
  paint.Line({header(0).right, header(0).top}, {header(0).right, header(0).bottom});
  paint.Line({header(2).left, header(2).top}, {header(2).left, header(2).bottom});
  paint.Rect(CDRect(c.left, header(3).top, c.right, c.bottom));
  paint.Line({header(3).right, header(3).top}, {header(3).right, header(3).bottom});
  paint.Line({header(5).left, header(5).top}, {header(5).left, header(5).bottom});
}

// Where the printed pages of a scaled or fitted print divide the print area; s is the chart size
// without the print margins.
void drawPageGrid(CPageLinePainter& paint, const CZTPrintInfo& info, const CDSize& s, const CDRect& p) {
  if (info.printMode != CZTPrintInfo::kScaled && info.printMode != CZTPrintInfo::kFitToPages) return;
  const double pageWidth = info.paperWidth - (info.margins.left + info.margins.right);
  const double pageHeight = info.paperHeight - (info.margins.top + info.margins.bottom);
  const int across = info.pagesAcross, down = info.pagesDown;
  const double a = across * pageWidth, b = down * pageHeight, v = info.pageGap;
  double scale = info.scale;
  bool centreH = info.centerHorizontally, centreV = info.centerVertically;
  if (info.printMode == CZTPrintInfo::kFitToPages) {
    const double sx = (a - (across - 1) * v) / s.cx, sy = (b - (down - 1) * v) / s.cy;
    scale = std::min(sx, sy);
    // The grid is centred only across the direction that did not limit the scale.
    if (sy <= sx) centreV = false;
    else centreH = false;
  }
  // Stored settings may give no usable scale; there is then no page to mark.
  if (!(scale > 0.0) || !std::isfinite(scale)) return;
  const double ox = centreH ? std::max(0.0, (a - scale * s.cx - (across - 1) * v) / 2) : 0.0;
  const double oy = centreV ? std::max(0.0, (b - scale * s.cy - (down - 1) * v) / 2) : 0.0;
  paint.Rect(p);
  // With an overlap each boundary is two lines: where a page ends and where the next begins.
  double x = p.left - ox / scale;
  for (int i = 1; i < across; ++i) {
    x += pageWidth / scale;
    paint.Line({x, p.top}, {x, p.bottom});
    if (v == 0.0) continue;
    x -= v / scale;
    paint.Line({x, p.top}, {x, p.bottom});
  }
  double y = p.top - oy / scale;
  for (int j = 1; j < down; ++j) {
    y += pageHeight / scale;
    paint.Line({p.left, y}, {p.right, y});
    if (v == 0.0) continue;
    y -= v / scale;
    paint.Line({p.left, y}, {p.right, y});
  }
}

}  // namespace

void CZTChart::DrawSelRect(Gdiplus::Graphics* g, CViewInfo* vi, CSelectionInfo& info, CZTElement* element) const {
  if (!g) return;
  const CZTSelection* selection = info.GetSelection();
  const int type = selection ? selection->GetSelectionType() : eslElements;
  const bool handles = (type == eslElements || type == eslFields) && !isHandleFreeHost(GetXProject());
  CSmoothingModeGuard smoothing(g, m_highQualitySmoothingMode);
  const CDRect& rect = info.GetRect();
  const Gdiplus::ARGB area = info.IsActive() ? kActiveArea : kOtherArea;
  switch (info.GetKind()) {
    case CSelectionInfo::kBox: {
      if (handles) break;
      auto* box = dynamic_cast<CZTBox*>(element);
      if (!box || info.GetPartCode() == CSelectionInfo::kInnerBox) {
        fillArea(g, rect, area);
        return;
      }
      // The fill covers the box's own shape only.
      const Gdiplus::GraphicsState state = g->Save();
      Gdiplus::GraphicsPath shape;
      CZTShape::GetGraphicPath(CZTBoxStyle(box, false).GetBoxShape(), ToRectF(rect), shape, Gdiplus::UnitInch);
      g->SetClip(&shape, Gdiplus::CombineModeIntersect);
      fillArea(g, rect, area);
      g->Restore(state);
      return;
    }
    case CSelectionInfo::kArea: fillArea(g, rect, area); break;
    case CSelectionInfo::kHighlight: fillArea(g, rect, kActiveArea); break;
    case CSelectionInfo::kLine: {
      Gdiplus::Color back;
      back.SetFromCOLORREF(info.GetLineColor());
      const Gdiplus::HatchBrush hatch(Gdiplus::HatchStyleDiagonalCross,
                                      Gdiplus::Color(IsBrightColor(info.GetLineColor()) ? kBlack : kWhite), back);
      const Gdiplus::Pen pen(&hatch, float(info.GetLineWidth()));
      auto* auxLine = dynamic_cast<CZTAuxLine*>(element);
      if (!auxLine) {
        g->DrawLine(&pen, float(rect.left), float(rect.top), float(rect.right), float(rect.bottom));
        break;
      }
      std::vector<CDPoint> points;
      auxLine->GetPointsForDrawing(points);
      for (size_t i = 1; i < points.size(); ++i)
        g->DrawLine(&pen, float(points[i - 1].x), float(points[i - 1].y), float(points[i].x), float(points[i].y));
      break;
    }
    default: break;
  }
  if (!handles) return;
  const double zoom = vi ? vi->GetViewZoom() : 1.0;
  const CDSize pixelsPerInch(g->GetDpiX() * zoom, g->GetDpiY() * zoom);
  const bool line = info.GetKind() == CSelectionInfo::kLine;
  if (!isLargeEnough(element, line, pixelsPerInch)) return;
  drawHandles(g, rect, CDSize(kHandleHalf / pixelsPerInch.cx, kHandleHalf / pixelsPerInch.cy), line, info.IsActive());
}

void CZTChart::DrawPageLines(Gdiplus::Graphics* g, CViewInfo* vi) const {
  if (!g || !IsScreenDrawing(*g, vi)) return;
  if (!IsShowPageLines() && !(vi && vi->IsMasterPageOnly())) return;
  CSmoothingModeGuard smoothing(g, m_highQualitySmoothingMode);
  const CDRect c = GetChartRect();
  const bool gdi = c.Width() <= kGdiPageLineLimit && c.Height() <= kGdiPageLineLimit;
  // A view without a window clips nothing.
  CRect client = vi && vi->GetView() ? vi->GetView()->GetClientRect() : CRect();
  const bool clipped = gdi && !client.IsRectEmpty();
  client.InflateRect(2, 2);
  CPageLinePainter paint(g, gdi, clipped ? &client : nullptr);
  drawTitleLines(paint, c, m_title.GetRect(), m_headers);
  if (const CZTPrintInfo* info = GetZTPrintInfo()) drawPageGrid(paint, *info, GetSizeWithoutPrintMargins(), GetPrintArea());
}
