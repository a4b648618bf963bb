// Paths and shapes: geometry converted to page points as it is added.
#include <cmath>

#include "dc/PDFDC.h"

namespace {
constexpr double kPi = 3.14159265;
constexpr double kEps = 0.000001;
constexpr double kK = 0.552284749;
}  // namespace

void CPDFDC::BeginPath() { State().path.Begin(); }
void CPDFDC::EndPath() { State().path.End(); }
void CPDFDC::AbortPath() { State().path.Clear(); }

void CPDFDC::MoveTo(double x, double y) { State().path.MoveTo(LogicalToPage(x, y)); }
void CPDFDC::PathLineTo(double x, double y) { State().path.LineTo(LogicalToPage(x, y)); }

void CPDFDC::PathBezierTo(const double* xy) {
  State().path.CurveTo(LogicalToPage(xy[0], xy[1]), LogicalToPage(xy[2], xy[3]), LogicalToPage(xy[4], xy[5]));
}

void CPDFDC::CloseFigure(bool closed) { State().path.CloseFigure(closed); }

bool CPDFDC::Clockwise(double l, double t, double r, double b) const {
  const bool a = r >= l, c = b >= t;
  bool result = m_ext.back().arcDirection == 2 ? a == c : a != c;
  if (m_ext.back().YDown()) result = !result;
  return result;
}

void CPDFDC::AddRectangle(double l, double t, double r, double b) {
  const double x0 = std::min(l, r), x1 = std::max(l, r), y0 = std::min(t, b), y1 = std::max(t, b);
  const double corners[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  const bool forward = Clockwise(l, t, r, b);
  MoveTo(corners[0][0], corners[0][1]);
  for (int i = 1; i < 4; ++i) {
    const int at = forward ? i : 4 - i;
    PathLineTo(corners[at][0], corners[at][1]);
  }
  CloseFigure(true);
}

void CPDFDC::AddEllipse(double l, double t, double r, double b) {
  const double x0 = std::min(l, r), x1 = std::max(l, r), y0 = std::min(t, b), y1 = std::max(t, b);
  const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, rx = (x1 - x0) / 2, ry = (y1 - y0) / 2;
  const double p[12][2] = {{x0, cy},          {x0, cy - kK * ry}, {cx - kK * rx, y0}, {cx, y0},
                           {cx + kK * rx, y0}, {x1, cy - kK * ry}, {x1, cy},          {x1, cy + kK * ry},
                           {cx + kK * rx, y1}, {cx, y1},          {cx - kK * rx, y1}, {x0, cy + kK * ry}};
  MoveTo(p[0][0], p[0][1]);
  const bool forward = Clockwise(l, t, r, b);
  for (int piece = 0; piece < 4; ++piece) {
    double xy[6];
    for (int k = 0; k < 3; ++k) {
      const int at = forward ? (piece * 3 + 1 + k) % 12 : (11 - piece * 3 - k + 12) % 12;
      xy[2 * k] = p[at][0], xy[2 * k + 1] = p[at][1];
    }
    PathBezierTo(xy);
  }
  CloseFigure(true);
}

void CPDFDC::AddRoundRect(double l, double t, double r, double b, double w, double h) {
  const double x0 = std::min(l, r), x1 = std::max(l, r), y0 = std::min(t, b), y1 = std::max(t, b);
  const double cw = std::min(std::abs(w), x1 - x0) / 2, ch = std::min(std::abs(h), y1 - y0) / 2;
  // Corner i: its start on the edge before it, its control points and its end, in forward order.
  const double corner[4][4][2] = {
      {{x0, y0 + ch}, {x0, y0 + ch - kK * ch}, {x0 + cw - kK * cw, y0}, {x0 + cw, y0}},
      {{x1 - cw, y0}, {x1 - cw + kK * cw, y0}, {x1, y0 + ch - kK * ch}, {x1, y0 + ch}},
      {{x1, y1 - ch}, {x1, y1 - ch + kK * ch}, {x1 - cw + kK * cw, y1}, {x1 - cw, y1}},
      {{x0 + cw, y1}, {x0 + cw - kK * cw, y1}, {x0, y1 - ch + kK * ch}, {x0, y1 - ch}}};
  MoveTo(corner[0][0][0], corner[0][0][1]);
  if (Clockwise(l, t, r, b)) {
    for (int i = 0; i < 4; ++i) {
      if (i) PathLineTo(corner[i][0][0], corner[i][0][1]);
      const double xy[6] = {corner[i][1][0], corner[i][1][1], corner[i][2][0], corner[i][2][1], corner[i][3][0], corner[i][3][1]};
      PathBezierTo(xy);
    }
  } else {
    for (int i = 3; i >= 0; --i) {
      PathLineTo(corner[i][3][0], corner[i][3][1]);
      const double xy[6] = {corner[i][2][0], corner[i][2][1], corner[i][1][0], corner[i][1][1], corner[i][0][0], corner[i][0][1]};
      PathBezierTo(xy);
    }
  }
  CloseFigure(true);
}

void CPDFDC::Segment(double start, double sweep, double cx, double cy, double rx, double ry) {
  double a = start;
  double left = sweep;
  while (std::abs(left) > kEps) {
    const double piece = std::abs(left) > 90 ? (left > 0 ? 90 : -90) : left;
    const double b = a + piece;
    const double ra = a * kPi / 180, rb = b * kPi / 180, phi = (rb - ra) / 2;
    const double h = 4.0 / 3.0 * (1 - std::cos(phi)) / std::sin(phi);
    const double xy[6] = {cx + rx * (std::cos(ra) - h * std::sin(ra)), cy + ry * (std::sin(ra) + h * std::cos(ra)),
                          cx + rx * (std::cos(rb) + h * std::sin(rb)), cy + ry * (std::sin(rb) - h * std::cos(rb)),
                          cx + rx * std::cos(rb),                      cy + ry * std::sin(rb)};
    PathBezierTo(xy);
    a = b;
    left -= piece;
  }
}

void CPDFDC::AddArc(double l, double t, double r, double b, double sx, double sy, double ex, double ey, int kind,
                    bool join) {
  const double cx = (l + r) / 2, cy = (t + b) / 2, rx = std::abs(r - l) / 2, ry = std::abs(b - t) / 2;
  if (std::abs(r - l) <= kEps || std::abs(b - t) <= kEps) return PathLineTo(cx, cy);
  auto angle = [&](double x, double y) {
    double a = std::atan2((y - cy) / ry, (x - cx) / rx) * 180 / kPi;
    while (a < 0) a += 360;
    while (a >= 360) a -= 360;
    return a;
  };
  const double start = angle(sx, sy);
  double end = angle(ex, ey), sweep;
  if (Clockwise(l, t, r, b)) {
    while (end > start) end -= 360;
    sweep = end - start;
    if (std::abs(sweep) <= kEps) sweep = -360;
  } else {
    while (end < start) end += 360;
    sweep = end - start;
    if (std::abs(sweep) <= kEps) sweep = 360;
  }
  const double x0 = cx + rx * std::cos(start * kPi / 180), y0 = cy + ry * std::sin(start * kPi / 180);
  if (kind == 2) {
    MoveTo(cx, cy);
    PathLineTo(x0, y0);
  } else if (join) {
    PathLineTo(x0, y0);
  } else {
    MoveTo(x0, y0);
  }
  Segment(start, sweep, cx, cy, rx, ry);
  if (kind != 0) CloseFigure(true);
}

void CPDFDC::AddAngleArc(double cx, double cy, double radius, double start, double sweep) {
  radius = std::abs(radius);
  if (radius <= kEps) return PathLineTo(cx, cy);
  if (State().YDown()) start = -start, sweep = -sweep;
  start = std::fmod(start, 360.0);
  PathLineTo(cx + radius * std::cos(start * kPi / 180), cy + radius * std::sin(start * kPi / 180));
  Segment(start, sweep, cx, cy, radius, radius);
}
