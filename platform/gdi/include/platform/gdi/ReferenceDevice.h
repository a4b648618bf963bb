#pragma once
// The reference device: what stands in for the screen's device context ("a window DC of no
// window") when metafiles are recorded and text is measured. It draws nothing. Its resolution is
// 96 dpi unless injected; its size is 1920 x 1440 pixels at 96 dpi, the same 20 x 15 inches at others.
#include "platform/gdi/DrawDevice.h"

class CReferenceDevice : public IDrawDevice {
public:
  static void SetDpi(double dpi);
  static double Dpi();
  // The capabilities of the reference device at the current resolution.
  static CDeviceCaps Reference();

  CDeviceCaps Caps() const override { return Reference(); }
  void SetTransform(const Gdiplus::Matrix&) override {}
  void SetAntiAlias(bool) override {}
  void Save() override {}
  void Restore() override {}
  void SetClip(const Gdiplus::GraphicsPath*, Gdiplus::CombineMode) override {}
  void FillPath(const Gdiplus::GraphicsPath&, const Gdiplus::Brush&) override {}
  void StrokePath(const Gdiplus::GraphicsPath&, const Gdiplus::Pen&) override {}
  void DrawText(const CTextRun&) override {}
  void DrawImage(const QImage&, const Gdiplus::RectF&, const Gdiplus::RectF&, float, bool) override {}
  void Comment(const uint8_t*, size_t) override {}
};
