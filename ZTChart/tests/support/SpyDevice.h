#pragma once
// A drawing device that keeps what reaches it: each filled or stroked path in device pixels with
// its colour and pen width, so that tests see what a drawing call drew.
#include <vector>

#include "platform/gdi/DrawDevice.h"
#include "platform/gdi/SolidBrush.h"

class CSpyDevice : public IDrawDevice {
public:
  struct Op {
    bool stroke = false;
    std::vector<Gdiplus::PointF> points;  // device pixels
    Gdiplus::ARGB color = 0;
    float width = 0;  // world units
    Gdiplus::DashStyle dash = Gdiplus::DashStyleSolid;
  };

  explicit CSpyDevice(double dpi = 96) { m_caps.dpiX = m_caps.dpiY = dpi; m_caps.widthPixels = m_caps.heightPixels = 4000; }

  std::vector<Op> ops;

  CDeviceCaps Caps() const override { return m_caps; }
  void SetTransform(const Gdiplus::Matrix& m) override { m_transform = m; }
  void SetAntiAlias(bool) override {}
  void Save() override {}
  void Restore() override {}
  void SetClip(const Gdiplus::GraphicsPath*, Gdiplus::CombineMode) override {}
  void FillPath(const Gdiplus::GraphicsPath& path, const Gdiplus::Brush& brush) override {
    Op op = record(path);
    if (brush.GetType() == Gdiplus::BrushTypeSolidColor)
      op.color = static_cast<const Gdiplus::SolidBrush&>(brush).GetColorValue().GetValue();
    ops.push_back(op);
  }
  void StrokePath(const Gdiplus::GraphicsPath& path, const Gdiplus::Pen& pen) override {
    Op op = record(path);
    op.stroke = true;
    Gdiplus::Color c;
    pen.GetColor(&c);
    op.color = c.GetValue();
    op.width = pen.GetWidth();
    op.dash = pen.GetDashStyle();
    ops.push_back(op);
  }
  void DrawText(const CTextRun&) override {}
  void DrawImage(const QImage&, const Gdiplus::RectF&, const Gdiplus::RectF&, float, bool) override {}
  void Comment(const uint8_t*, size_t) override {}

private:
  Op record(const Gdiplus::GraphicsPath& path) const {
    Op op;
    op.points = path.Points();
    if (!op.points.empty()) m_transform.TransformPoints(op.points.data(), int(op.points.size()));
    return op;
  }

  CDeviceCaps m_caps;
  Gdiplus::Matrix m_transform;
};
