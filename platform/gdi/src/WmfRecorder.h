#pragma once
// A drawing device that writes Windows-metafile records in whole device pixels of a reference
// device (16-bit coordinates). What the format cannot hold is simplified: curves become polygons,
// gradients and textures their mean colour, transparency is blended over white, clips become
// rectangles (the bounds of a clip path) and rotated images their bounding boxes.
#include <cstdint>
#include <vector>

#include "RecordWriter.h"
#include "platform/gdi/DrawDevice.h"

class CWmfRecorder : public IDrawDevice {
public:
  // `window`: the picture's extent in device pixels, set as window origin and extent.
  CWmfRecorder(const CDeviceCaps& caps, int32_t mapMode, int32_t left, int32_t top, int32_t width, int32_t height);

  CDeviceCaps Caps() const override { return m_caps; }
  void SetTransform(const Gdiplus::Matrix& worldToDevice) override { m_transform = worldToDevice; }
  void SetAntiAlias(bool) override {}
  void Save() override;
  void Restore() override;
  void SetClip(const Gdiplus::GraphicsPath* path, Gdiplus::CombineMode mode) override;
  void FillPath(const Gdiplus::GraphicsPath& path, const Gdiplus::Brush& brush) override;
  void StrokePath(const Gdiplus::GraphicsPath& path, const Gdiplus::Pen& pen) override;
  void DrawText(const CTextRun& run) override;
  void DrawImage(const QImage& image, const Gdiplus::RectF& source, const Gdiplus::RectF& dest, float opacity,
                 bool smooth) override;
  void Comment(const uint8_t*, size_t) override {}

  // Header (and placeable header when asked), `before` (whole records), the records, end record.
  std::vector<uint8_t> Finish(bool placeable, const std::vector<uint8_t>& before, uint32_t beforeLargest) const;

private:
  // Records take the lowest free slot: the null pen and hollow brush stay, each call uses the third.
  enum Slot : uint16_t { NullPen = 0, HollowBrush = 1, Scratch = 2, SlotCount = 3 };
  void words(uint16_t function, std::initializer_list<int32_t> values);
  void select(uint16_t slot) { words(0x012D, {slot}); }
  void remove(uint16_t slot) { words(0x01F0, {slot}); }
  void polygons(const Gdiplus::GraphicsPath& path, bool fill);
  static COLORREF flatten(const Gdiplus::Color& color);
  bool isRectangle(const Gdiplus::GraphicsPath& path) const;
  static COLORREF meanColor(const Gdiplus::Brush& brush);

  CDeviceCaps m_caps;
  int32_t m_left, m_top, m_width, m_height;
  Gdiplus::Matrix m_transform;
  CRecordWriter m_out{CRecordWriter::Layout::Wmf};
  Gdiplus::GraphicsPath m_clipPath;  // the last clip shape that is not a rectangle, device pixels
  std::vector<Gdiplus::GraphicsPath> m_savedClip;
};
