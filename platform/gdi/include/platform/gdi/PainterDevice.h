#pragma once
// The drawing device over QPainter: any Qt paint device (an image, a printer, a PDF writer).
#include <memory>

#include "platform/gdi/DrawDevice.h"

class QPainter;
class QPaintDevice;

class CPainterDevice : public IDrawDevice {
public:
  // Draws into `target` (kept by the caller) until this device is destroyed. The resolution
  // defaults to the target's own.
  explicit CPainterDevice(QPaintDevice* target, double dpiX = 0, double dpiY = 0, bool printer = false);
  ~CPainterDevice() override;
  CPainterDevice(const CPainterDevice&) = delete;
  CPainterDevice& operator=(const CPainterDevice&) = delete;

  CDeviceCaps Caps() const override { return m_caps; }
  void SetTransform(const Gdiplus::Matrix& worldToDevice) override;
  void SetAntiAlias(bool on) override;
  void Save() override;
  void Restore() override;
  void SetClip(const Gdiplus::GraphicsPath* path, Gdiplus::CombineMode mode) override;
  void FillPath(const Gdiplus::GraphicsPath& path, const Gdiplus::Brush& brush) override;
  void StrokePath(const Gdiplus::GraphicsPath& path, const Gdiplus::Pen& pen) override;
  void DrawText(const CTextRun& run) override;
  void DrawImage(const QImage& image, const Gdiplus::RectF& source, const Gdiplus::RectF& dest, float opacity,
                 bool smooth) override;
  void Comment(const uint8_t*, size_t) override {}

private:
  std::unique_ptr<QPainter> m_painter;
  CDeviceCaps m_caps;
  Gdiplus::Matrix m_transform;
  int m_depth = 0;
};
