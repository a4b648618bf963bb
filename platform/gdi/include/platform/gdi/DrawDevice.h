#pragma once
// The one drawing-device interface. The Graphics and CDC front-ends translate units, transforms,
// mapping modes, compound pens and caps into these calls; the EMF player turns records into them.
// Devices: CPainterDevice (QPainter on an image, a printer or a PDF writer) and CEmfRecorder.
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/LogFont.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/GraphicsPath.h"
#include "platform/gdi/Matrix.h"
#include "platform/gdi/Pen.h"

struct CDeviceCaps {
  double dpiX = 96, dpiY = 96;
  int widthPixels = 0, heightPixels = 0;
  bool metafile = false;
  bool printer = false;
};

// One line of text placed by the front-end's own shaping: the device draws each UTF-16 unit's
// glyph at the sum of the advances before it. Coordinates and sizes in world units.
struct CTextRun {
  LOGFONT font{};        // face, weight, italic, underline, strike-out and character set
  double emSize = 0;     // the em height
  double x = 0, y = 0;   // baseline origin of the first glyph
  std::u16string text;
  std::vector<double> advances;
  Gdiplus::Color color;
};

class IDrawDevice {
public:
  virtual ~IDrawDevice() = default;
  virtual CDeviceCaps Caps() const = 0;
  // World to device pixels for the calls that follow.
  virtual void SetTransform(const Gdiplus::Matrix& worldToDevice) = 0;
  virtual void SetAntiAlias(bool on) = 0;
  // Saves and restores the clip (and whatever else the device keeps) as a stack.
  virtual void Save() = 0;
  virtual void Restore() = 0;
  // Combines the clip with a path in world units; a null path with Replace removes the clip.
  virtual void SetClip(const Gdiplus::GraphicsPath* path, Gdiplus::CombineMode mode) = 0;
  virtual void FillPath(const Gdiplus::GraphicsPath& path, const Gdiplus::Brush& brush) = 0;
  // A plain pen: no compound array, no custom caps. Width 0 is one device pixel.
  virtual void StrokePath(const Gdiplus::GraphicsPath& path, const Gdiplus::Pen& pen) = 0;
  virtual void DrawText(const CTextRun& run) = 0;
  // `source` in image pixels onto `dest` in world units; opacity 1 is opaque.
  virtual void DrawImage(const QImage& image, const Gdiplus::RectF& source, const Gdiplus::RectF& dest, float opacity,
                         bool smooth) = 0;
  virtual void Comment(const uint8_t* data, size_t size) = 0;
};
