#include "BrushRaster.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "QtConvert.h"
#include "platform/gdi/HatchBrush.h"
#include "platform/gdi/LinearGradientBrush.h"
#include "platform/gdi/PathGradientBrush.h"
#include "platform/gdi/SolidBrush.h"
#include "platform/gdi/TextureBrush.h"

using namespace Gdiplus;

namespace {

Qt::BrushStyle hatchPattern(HatchStyle style) {
  switch (style) {
    case HatchStyleHorizontal: return Qt::HorPattern;
    case HatchStyleVertical: return Qt::VerPattern;
    case HatchStyleForwardDiagonal: return Qt::FDiagPattern;
    case HatchStyleBackwardDiagonal: return Qt::BDiagPattern;
    case HatchStyleCross: return Qt::CrossPattern;
    default: return Qt::DiagCrossPattern;
  }
}

// An 8 x 8 tile of the hatch in its two colours, so the back colour shows too.
QBrush hatchBrush(const HatchBrush& hatch) {
  QImage tile(8, 8, QImage::Format_ARGB32_Premultiplied);
  tile.fill(QtConvert::ToQt(hatch.Back()));
  QPainter painter(&tile);
  painter.fillRect(tile.rect(), QBrush(QtConvert::ToQt(hatch.Fore()), hatchPattern(hatch.GetHatchStyle())));
  painter.end();
  return QBrush(tile);
}

uint32_t mix(const Color& a, const Color& b, const Color& c, double wa, double wb, double wc) {
  auto channel = [&](int shift) {
    const double v = wa * ((a.GetValue() >> shift) & 0xFF) + wb * ((b.GetValue() >> shift) & 0xFF) +
                     wc * ((c.GetValue() >> shift) & 0xFF);
    return uint32_t(std::clamp(std::lround(v), 0L, 255L));
  };
  return qPremultiply((channel(24) << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0));
}

}  // namespace

QBrush CBrushRaster::DeviceBrush(const Brush& brush, const Matrix& toDevice) {
  const QTransform device = QtConvert::ToQt(toDevice);
  switch (brush.GetType()) {
    case BrushTypeSolidColor: return QBrush(QtConvert::ToQt(static_cast<const SolidBrush&>(brush).GetColorValue()));
    case BrushTypeHatchFill: return hatchBrush(static_cast<const HatchBrush&>(brush));
    case BrushTypeLinearGradient: {
      const auto& g = static_cast<const LinearGradientBrush&>(brush);
      QLinearGradient gradient(g.Start().X, g.Start().Y, g.End().X, g.End().Y);
      gradient.setColorAt(0, QtConvert::ToQt(g.Color1()));
      gradient.setColorAt(1, QtConvert::ToQt(g.Color2()));
      gradient.setSpread(g.GetWrapMode() == WrapModeTile ? QGradient::RepeatSpread : QGradient::ReflectSpread);
      QBrush out(gradient);
      out.setTransform(QtConvert::ToQt(g.Transform()) * device);
      return out;
    }
    case BrushTypeTextureFill: {
      const auto& t = static_cast<const TextureBrush&>(brush);
      if (!t.ImageRef()) return QBrush();
      QBrush out(t.ImageRef()->IsMetafile() ? t.ImageRef()->Render(0, 0) : t.ImageRef()->Pixels());
      out.setTransform(QtConvert::ToQt(t.Transform()) * device);
      return out;
    }
    case BrushTypePathGradient: return QBrush();
  }
  return QBrush();
}

QImage CBrushRaster::Render(const Brush& brush, const Matrix& toDevice, const QRect& area) {
  if (brush.GetType() == BrushTypePathGradient) return pathGradient(brush, toDevice, area);
  QImage out(area.size(), QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  QPainter painter(&out);
  painter.translate(-area.topLeft());
  painter.fillRect(area, DeviceBrush(brush, toDevice));
  return out;
}

// Each boundary edge and the centre make one triangle whose colour is interpolated between the
// centre colour and the colours of the edge's two ends.
QImage CBrushRaster::pathGradient(const Brush& brush, const Matrix& toDevice, const QRect& area) {
  const auto& g = static_cast<const PathGradientBrush&>(brush);
  QImage out(area.size(), QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  const auto& boundary = g.Boundary();
  if (boundary.size() < 2 || area.isEmpty()) return out;
  double cx, cy;
  toDevice.Map(g.CenterPoint().X, g.CenterPoint().Y, cx, cy);
  const auto& surround = g.SurroundColors();
  auto colorAt = [&](size_t i) { return surround[std::min(i, surround.size() - 1)]; };
  for (size_t i = 0; i < boundary.size(); ++i) {
    const size_t j = (i + 1) % boundary.size();
    double ax, ay, bx, by;
    toDevice.Map(boundary[i].X, boundary[i].Y, ax, ay);
    toDevice.Map(boundary[j].X, boundary[j].Y, bx, by);
    const double det = (ay - by) * (cx - bx) + (bx - ax) * (cy - by);
    if (std::abs(det) < 1e-12) continue;
    const int x0 = std::max(area.left(), int(std::floor(std::min({ax, bx, cx})))),
              x1 = std::min(area.right(), int(std::ceil(std::max({ax, bx, cx})))),
              y0 = std::max(area.top(), int(std::floor(std::min({ay, by, cy})))),
              y1 = std::min(area.bottom(), int(std::ceil(std::max({ay, by, cy}))));
    for (int y = y0; y <= y1; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(out.scanLine(y - area.top()));
      for (int x = x0; x <= x1; ++x) {
        const double px = x + 0.5, py = y + 0.5;
        const double wa = ((by - cy) * (px - cx) + (cx - bx) * (py - cy)) / ((by - cy) * (ax - cx) + (cx - bx) * (ay - cy));
        const double wb = ((cy - ay) * (px - cx) + (ax - cx) * (py - cy)) / ((by - cy) * (ax - cx) + (cx - bx) * (ay - cy));
        const double wc = 1 - wa - wb;
        if (wa < -1e-9 || wb < -1e-9 || wc < -1e-9) continue;
        row[x - area.left()] = mix(colorAt(i), colorAt(j), g.CenterColor(), wa, wb, wc);
      }
    }
  }
  return out;
}
