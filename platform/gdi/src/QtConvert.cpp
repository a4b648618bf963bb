#include "QtConvert.h"

using namespace Gdiplus;

namespace QtConvert {

QPainterPath ToQt(const GraphicsPath& path) {
  QPainterPath out;
  out.setFillRule(path.GetFillMode() == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill);
  const auto& points = path.Points();
  const auto& types = path.Types();
  for (size_t i = 0; i < points.size(); ++i) {
    const BYTE type = types[i] & PathPointTypePathTypeMask;
    if (type == PathPointTypeStart || i == 0) {
      out.moveTo(points[i].X, points[i].Y);
    } else if (type == PathPointTypeBezier && i + 2 < points.size()) {
      out.cubicTo(points[i].X, points[i].Y, points[i + 1].X, points[i + 1].Y, points[i + 2].X, points[i + 2].Y);
      i += 2;
    } else {
      out.lineTo(points[i].X, points[i].Y);
    }
    if (types[i] & PathPointTypeCloseSubpath) out.closeSubpath();
  }
  return out;
}

GraphicsPath FromQt(const QPainterPath& path) {
  GraphicsPath out(path.fillRule() == Qt::WindingFill ? FillModeWinding : FillModeAlternate);
  std::vector<PointF> points;
  std::vector<BYTE> types;
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    const PointF p(REAL(e.x), REAL(e.y));
    if (e.type == QPainterPath::MoveToElement) {
      if (!types.empty()) types.back() |= PathPointTypeCloseSubpath;
      types.push_back(PathPointTypeStart);
    } else if (e.type == QPainterPath::LineToElement) {
      types.push_back(PathPointTypeLine);
    } else {
      types.push_back(PathPointTypeBezier);
    }
    points.push_back(p);
  }
  if (!types.empty()) types.back() |= PathPointTypeCloseSubpath;
  return points.empty() ? out : GraphicsPath(points.data(), types.data(), int(points.size()), out.GetFillMode());
}

}  // namespace QtConvert
