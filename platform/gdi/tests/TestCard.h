#pragma once
// The test card: every kind of drawing the charts use, on a 4 x 3 inch page in inches.
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdlib>

#include "platform/gdi/AdjustableArrowCap.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/HatchBrush.h"
#include "platform/gdi/LinearGradientBrush.h"
#include "platform/gdi/PathGradientBrush.h"
#include "platform/gdi/SolidBrush.h"

namespace testcard {

constexpr int kWidth = 384, kHeight = 288;  // 4 x 3 inch at 96 dpi

// The nine box outlines, each in a cell of 1.1 x 0.7 inch.
inline Gdiplus::GraphicsPath Shape(int kind, const Gdiplus::RectF& r) {
  using namespace Gdiplus;
  GraphicsPath p;
  const REAL x = r.X, y = r.Y, w = r.Width, h = r.Height;
  auto poly = [&](std::initializer_list<PointF> points) { p.AddPolygon(std::data(points), int(points.size())); };
  switch (kind) {
    case 0: p.AddRectangle(r); break;
    case 1:
      p.AddArc(x, y, 0.25f, 0.25f, 180, 90), p.AddArc(x + w - 0.25f, y, 0.25f, 0.25f, 270, 90);
      p.AddArc(x + w - 0.25f, y + h - 0.25f, 0.25f, 0.25f, 0, 90), p.AddArc(x, y + h - 0.25f, 0.25f, 0.25f, 90, 90);
      p.CloseFigure();
      break;
    case 2: p.AddEllipse(r); break;
    case 3: poly({{x + w / 2, y}, {x + w, y + h / 2}, {x + w / 2, y + h}, {x, y + h / 2}}); break;
    case 4: poly({{x + 0.2f, y}, {x + w - 0.2f, y}, {x + w, y + h / 2}, {x + w - 0.2f, y + h}, {x + 0.2f, y + h}, {x, y + h / 2}}); break;
    case 5: poly({{x + 0.2f, y}, {x + w, y}, {x + w - 0.2f, y + h}, {x, y + h}}); break;
    case 6:
      poly({{x + 0.15f, y}, {x + w - 0.15f, y}, {x + w, y + 0.15f}, {x + w, y + h - 0.15f}, {x + w - 0.15f, y + h},
            {x + 0.15f, y + h}, {x, y + h - 0.15f}, {x, y + 0.15f}});
      break;
    case 7: poly({{x, y}, {x + w, y}, {x + w, y + h}, {x + w / 2, y + h - 0.15f}, {x, y + h}}); break;
    default: poly({{x, y}, {x + w - 0.2f, y}, {x + w, y + h / 2}, {x + w - 0.2f, y + h}, {x, y + h}, {x + 0.2f, y + h / 2}}); break;
  }
  return p;
}

inline QImage Checker() {
  QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) image.setPixel(x, y, ((x / 4 + y / 4) % 2) ? 0xFF2060C0 : 0xFFF0C020);
  return image;
}

inline void Draw(Gdiplus::Graphics& g) {
  using namespace Gdiplus;
  g.SetPageUnit(UnitInch);
  g.SetSmoothingMode(SmoothingModeHighQuality);
  SolidBrush white(Color(255, 255, 255, 255));
  g.FillRectangle(&white, 0.0f, 0.0f, 4.0f, 3.0f);
  for (int i = 0; i < 9; ++i) {
    const RectF cell(0.1f + (i % 3) * 1.3f, 0.1f + (i / 3) * 0.75f, 1.1f, 0.6f);
    const GraphicsPath shape = Shape(i, cell);
    if (i % 4 == 0) {
      LinearGradientBrush brush(cell, Color(255, 250, 220, 120), Color(255, 60, 120, 200), LinearGradientMode(i % 3 == 0 ? 1 : 2));
      g.FillPath(&brush, &shape);
    } else if (i % 4 == 1) {
      SolidBrush alpha(Color(128, 200, 40, 40));
      g.FillPath(&alpha, &shape);
    } else if (i % 4 == 2) {
      HatchBrush hatch(HatchStyleDiagonalCross, Color(255, 0, 90, 0), Color(255, 230, 250, 230));
      g.FillPath(&hatch, &shape);
    } else {
      PathGradientBrush brush(&shape);
      brush.SetCenterColor(Color(255, 255, 255, 255));
      const Color surround(255, 120, 40, 160);
      int count = 1;
      brush.SetSurroundColors(&surround, &count);
      g.FillPath(&brush, &shape);
    }
    Pen pen(Color(255, 20, 20, 60), i == 4 ? 0.06f : 0.02f);
    if (i == 1) pen.SetDashStyle(DashStyleDash);
    if (i == 5) pen.SetDashStyle(DashStyleDot);
    if (i == 4) {
      const REAL compound[4] = {0, 0.35f, 0.65f, 1};
      pen.SetCompoundArray(compound, 4);
    }
    g.DrawPath(&pen, &shape);
  }
  AdjustableArrowCap cap(4, 3, TRUE);
  cap.SetMiddleInset(1);
  Pen arrow(Color(255, 200, 0, 0), 0.02f);
  arrow.SetCustomEndCap(&cap);
  g.DrawLine(&arrow, 0.2f, 2.45f, 1.2f, 2.45f);
  Pen anchor(Color(255, 0, 0, 160), 0.03f);
  anchor.SetEndCap(LineCapArrowAnchor);
  g.DrawLine(&anchor, 0.2f, 2.75f, 1.2f, 2.65f);
  Pen hairline(Color(255, 0, 0, 0), 0);
  g.DrawLine(&hairline, 0.1f, 2.35f, 3.9f, 2.35f);

  const WCHAR* faces[3] = {u"Arial", u"Times New Roman", u"Courier New"};
  SolidBrush ink(Color(255, 0, 0, 0));
  for (int i = 0; i < 3; ++i) {
    Font font(faces[i], 9, i == 1 ? FontStyleBold : FontStyleRegular);
    StringFormat format(0);
    format.SetAlignment(i == 2 ? StringAlignmentFar : StringAlignmentNear);
    g.DrawString(u"Clipped sample text in a box", -1, &font, RectF(1.4f, 2.4f + i * 0.18f, 1.2f, 0.17f), &format, &ink);
  }
  Bitmap checker(Checker());
  g.DrawImage(&checker, RectF(2.7f, 2.4f, 0.5f, 0.5f));

  const GraphicsState state = g.Save();
  g.TranslateTransform(3.55f, 2.65f);
  g.RotateTransform(30);
  g.ScaleTransform(1.2f, 0.8f);
  SolidBrush blue(Color(255, 40, 90, 200));
  g.FillRectangle(&blue, -0.25f, -0.15f, 0.5f, 0.3f);
  Font small(u"Arial", 7);
  g.DrawString(u"Turned", -1, &small, PointF(-0.2f, -0.08f), &white);
  g.Restore(state);
}

// The share of pixels whose channels differ by more than `levels`.
inline double Difference(const QImage& a, const QImage& b, int levels) {
  const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
  if (x.size() != y.size()) return 1.0;
  int64_t off = 0;
  for (int row = 0; row < x.height(); ++row)
    for (int col = 0; col < x.width(); ++col) {
      const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
      if (std::abs(qRed(p) - qRed(q)) > levels || std::abs(qGreen(p) - qGreen(q)) > levels ||
          std::abs(qBlue(p) - qBlue(q)) > levels || std::abs(qAlpha(p) - qAlpha(q)) > levels)
        ++off;
    }
  return double(off) / (double(x.width()) * x.height());
}

}  // namespace testcard
