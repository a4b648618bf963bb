#include "StrokeLowering.h"

#include <cmath>

#include "platform/gdi/AdjustableArrowCap.h"

using namespace Gdiplus;

namespace {

struct Vec {
  double x, y;
};
Vec unit(double x, double y) {
  const double l = std::hypot(x, y);
  return l > 0 ? Vec{x / l, y / l} : Vec{0, 0};
}

// The arrow of a custom cap or of the arrow-anchor cap, in pen widths.
bool arrowOf(const Pen& pen, bool atEnd, double& height, double& width, double& inset, bool& filled) {
  const CustomLineCap* custom = atEnd ? pen.CustomEndCap() : pen.CustomStartCap();
  if (const auto* arrow = dynamic_cast<const AdjustableArrowCap*>(custom)) {
    height = arrow->GetHeight(), width = arrow->GetWidth(), inset = arrow->GetMiddleInset(), filled = arrow->IsFilled();
    return true;
  }
  if ((atEnd ? pen.GetEndCap() : pen.GetStartCap()) == LineCapArrowAnchor) {
    height = 2, width = 2, inset = 0, filled = true;
    return true;
  }
  return false;
}

}  // namespace

// Points on the side of the line's left normal (outside for a clockwise figure on a y-down page)
// move by `distance`; joins are mitred, with long spikes cut at four times the distance.
std::vector<PointF> CStrokeLowering::offsetFigure(const std::vector<PointF>& in, bool closed, double distance) {
  std::vector<PointF> pts;
  for (const PointF& p : in)
    if (pts.empty() || !(pts.back() == p)) pts.push_back(p);
  if (closed && pts.size() > 1 && pts.front() == pts.back()) pts.pop_back();
  const size_t n = pts.size();
  std::vector<PointF> out;
  if (n < 2) return pts;
  auto normal = [&](size_t a, size_t b) {
    const Vec d = unit(double(pts[b].X) - pts[a].X, double(pts[b].Y) - pts[a].Y);
    return Vec{d.y, -d.x};
  };
  for (size_t i = 0; i < n; ++i) {
    const bool first = i == 0, last = i + 1 == n;
    Vec nIn = first ? (closed ? normal(n - 1, 0) : normal(0, 1)) : normal(i - 1, i);
    Vec nOut = last ? (closed ? normal(n - 1, 0) : normal(n - 2, n - 1)) : normal(i, i + 1);
    Vec m = unit(nIn.x + nOut.x, nIn.y + nOut.y);
    double c = m.x * nIn.x + m.y * nIn.y;
    if (c < 0.25) c = 0.25;
    if (m.x == 0 && m.y == 0) m = nIn, c = 1;
    out.emplace_back(REAL(pts[i].X + m.x * distance / c), REAL(pts[i].Y + m.y * distance / c));
  }
  return out;
}

GraphicsPath CStrokeLowering::offset(const GraphicsPath& path, double distance, double tolerance) {
  std::vector<bool> closed;
  const auto figures = path.Flattened(tolerance, &closed);
  GraphicsPath out(path.GetFillMode());
  for (size_t f = 0; f < figures.size(); ++f) {
    const auto moved = offsetFigure(figures[f], closed[f], distance);
    if (moved.size() < 2) continue;
    out.StartFigure();
    out.AddLines(moved.data(), int(moved.size()));
    if (closed[f]) out.CloseFigure();
  }
  return out;
}

// Shortens the figure's end under the arrow and gives the arrow's outline.
bool CStrokeLowering::capFigure(std::vector<PointF>& figure, bool atEnd, const Pen& pen, double width,
                                GraphicsPath& cap) {
  double h, w, inset;
  bool filled;
  if (figure.size() < 2 || !arrowOf(pen, atEnd, h, w, inset, filled)) return false;
  const PointF tip = atEnd ? figure.back() : figure.front();
  size_t k = atEnd ? figure.size() - 2 : 1;
  while (figure[k] == tip && k > 0 && k + 1 < figure.size()) atEnd ? --k : ++k;
  const Vec u = unit(double(tip.X) - figure[k].X, double(tip.Y) - figure[k].Y);
  if (u.x == 0 && u.y == 0) return false;
  const Vec n{-u.y, u.x};
  const double bx = tip.X - u.x * h * width, by = tip.Y - u.y * h * width;
  const double mx = bx + u.x * inset * width, my = by + u.y * inset * width;
  const PointF points[4] = {tip, PointF(REAL(bx + n.x * w * width / 2), REAL(by + n.y * w * width / 2)),
                            PointF(REAL(mx), REAL(my)), PointF(REAL(bx - n.x * w * width / 2), REAL(by - n.y * w * width / 2))};
  cap.AddPolygon(points, 4);
  (atEnd ? figure.back() : figure.front()) = PointF(REAL(mx), REAL(my));
  return filled;
}

CStrokeLowering::Lowered CStrokeLowering::Lower(const GraphicsPath& path, const Pen& pen, double pixel) {
  Lowered out;
  const double width = pen.GetWidth() > 0 ? pen.GetWidth() : pixel;
  GraphicsPath body = path;
  const bool arrows = pen.CustomStartCap() || pen.CustomEndCap() || pen.GetStartCap() == LineCapArrowAnchor ||
                      pen.GetEndCap() == LineCapArrowAnchor;
  if (arrows) {
    std::vector<bool> closed;
    auto figures = path.Flattened(pixel / 4, &closed);
    body = GraphicsPath(path.GetFillMode());
    for (size_t f = 0; f < figures.size(); ++f) {
      if (!closed[f]) {
        for (bool atEnd : {false, true}) {
          GraphicsPath cap;
          if (capFigure(figures[f], atEnd, pen, width, cap)) out.caps.push_back(cap);
        }
      }
      body.StartFigure();
      if (figures[f].size() >= 2) body.AddLines(figures[f].data(), int(figures[f].size()));
      if (closed[f]) body.CloseFigure();
    }
  }
  const auto& compound = pen.CompoundArray();
  if (compound.size() < 2 || pen.GetWidth() <= 0) {
    out.strokes.push_back({body, pen.GetWidth()});
    return out;
  }
  for (size_t i = 0; i + 1 < compound.size(); i += 2) {
    const double a = compound[i], b = compound[i + 1];
    if (b - a <= 0) continue;
    out.strokes.push_back({offset(body, (0.5 - (a + b) / 2) * width, pixel / 4), (b - a) * width});
  }
  return out;
}
