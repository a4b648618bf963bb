#pragma once
// The GDI+ drawing surface over one drawing device. It owns the page unit, page scale, world
// transform, clip and smoothing state and lowers each call to device calls; compound pens become
// separate strokes and arrow caps filled figures. Text is laid out with the fonts' design metrics,
// unhinted, so it measures the same on every device and at every resolution.
#include <memory>
#include <vector>

#include "platform/gdi/Brush.h"
#include "platform/gdi/DrawDevice.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/GraphicsPath.h"
#include "platform/gdi/Image.h"
#include "platform/gdi/ImageAttributes.h"
#include "platform/gdi/Matrix.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/StringFormat.h"

class CDC;
using HDC = CDC*;

namespace Gdiplus {

enum CoordinateSpace { CoordinateSpaceWorld = 0, CoordinateSpacePage = 1, CoordinateSpaceDevice = 2 };
enum PixelOffsetMode {
  PixelOffsetModeDefault = 0,
  PixelOffsetModeHighQuality = 2,
  PixelOffsetModeNone = 3,
  PixelOffsetModeHalf = 4
};

class Graphics {
public:
  // Bitmaps are drawn into; a metafile made for recording is recorded into.
  explicit Graphics(Image* image);
  explicit Graphics(HDC hdc);
  // Any device, kept by the caller.
  explicit Graphics(IDrawDevice* device);
  static Graphics* FromImage(Image* image) { return new Graphics(image); }
  static Graphics* FromHDC(HDC hdc) { return new Graphics(hdc); }
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // Units and transforms.
  Status SetPageUnit(Unit unit);
  Unit GetPageUnit() const { return m_state.unit; }
  Status SetPageScale(REAL scale);
  REAL GetPageScale() const { return m_state.scale; }
  Status SetTransform(const Matrix* matrix);
  Status GetTransform(Matrix* matrix) const;
  Status ResetTransform();
  Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
  Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
  Status RotateTransform(REAL degrees, MatrixOrder order = MatrixOrderPrepend);
  Status MultiplyTransform(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
  Status TransformPoints(CoordinateSpace dest, CoordinateSpace source, PointF* points, int count) const;
  REAL GetDpiX() const { return REAL(m_caps.dpiX); }
  REAL GetDpiY() const { return REAL(m_caps.dpiY); }

  // Quality settings.
  Status SetSmoothingMode(SmoothingMode mode);
  SmoothingMode GetSmoothingMode() const { return m_state.smoothing; }
  Status SetInterpolationMode(InterpolationMode mode) { m_state.interpolation = mode; return Ok; }
  InterpolationMode GetInterpolationMode() const { return m_state.interpolation; }
  Status SetTextRenderingHint(TextRenderingHint hint) { m_state.textHint = hint; return Ok; }
  TextRenderingHint GetTextRenderingHint() const { return m_state.textHint; }
  Status SetPixelOffsetMode(PixelOffsetMode mode) { m_state.pixelOffset = mode; return Ok; }
  Status SetCompositingMode(CompositingMode) { return Ok; }

  // State and clipping.
  GraphicsState Save();
  Status Restore(GraphicsState state);
  Status SetClip(const RectF& rect, CombineMode mode = CombineModeReplace);
  Status SetClip(const GraphicsPath* path, CombineMode mode = CombineModeReplace);
  Status SetClip(const Region* region, CombineMode mode = CombineModeReplace);
  Status IntersectClip(const RectF& rect) { return SetClip(rect, CombineModeIntersect); }
  Status IntersectClip(const Region* region) { return SetClip(region, CombineModeIntersect); }
  Status ExcludeClip(const RectF& rect) { return SetClip(rect, CombineModeExclude); }
  Status ExcludeClip(const Region* region) { return SetClip(region, CombineModeExclude); }
  Status ResetClip();
  Status GetClip(Region* region) const;
  Status GetClipBounds(RectF* rect) const;
  Status GetVisibleClipBounds(RectF* rect) const;
  BOOL IsClipEmpty() const;
  BOOL IsVisible(const PointF& point) const;
  BOOL IsVisible(REAL x, REAL y) const { return IsVisible(PointF(x, y)); }
  BOOL IsVisible(const RectF& rect) const;
  BOOL IsVisible(REAL x, REAL y, REAL w, REAL h) const { return IsVisible(RectF(x, y, w, h)); }

  // Lines and outlines.
  Status DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
  Status DrawLine(const Pen* pen, const PointF& a, const PointF& b) { return DrawLine(pen, a.X, a.Y, b.X, b.Y); }
  Status DrawLines(const Pen* pen, const PointF* points, int count);
  Status DrawRectangle(const Pen* pen, const RectF& rect);
  Status DrawRectangle(const Pen* pen, REAL x, REAL y, REAL w, REAL h) { return DrawRectangle(pen, RectF(x, y, w, h)); }
  Status DrawRectangles(const Pen* pen, const RectF* rects, int count);
  Status DrawEllipse(const Pen* pen, const RectF& rect);
  Status DrawEllipse(const Pen* pen, REAL x, REAL y, REAL w, REAL h) { return DrawEllipse(pen, RectF(x, y, w, h)); }
  Status DrawArc(const Pen* pen, const RectF& rect, REAL startAngle, REAL sweepAngle);
  Status DrawBezier(const Pen* pen, const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4);
  Status DrawPolygon(const Pen* pen, const PointF* points, int count);
  Status DrawPath(const Pen* pen, const GraphicsPath* path);

  // Fills.
  Status Clear(const Color& color);
  Status FillRectangle(const Brush* brush, const RectF& rect);
  Status FillRectangle(const Brush* brush, REAL x, REAL y, REAL w, REAL h) { return FillRectangle(brush, RectF(x, y, w, h)); }
  Status FillRectangles(const Brush* brush, const RectF* rects, int count);
  Status FillEllipse(const Brush* brush, const RectF& rect);
  Status FillEllipse(const Brush* brush, REAL x, REAL y, REAL w, REAL h) { return FillEllipse(brush, RectF(x, y, w, h)); }
  Status FillPolygon(const Brush* brush, const PointF* points, int count, FillMode mode = FillModeAlternate);
  Status FillPath(const Brush* brush, const GraphicsPath* path);
  Status FillRegion(const Brush* brush, const Region* region);

  // Text. Lengths count UTF-16 units; -1 means up to the terminator.
  Status DrawString(const WCHAR* text, int length, const Font* font, const RectF& layout, const StringFormat* format,
                    const Brush* brush);
  Status DrawString(const WCHAR* text, int length, const Font* font, const PointF& origin, const StringFormat* format,
                    const Brush* brush);
  Status DrawString(const WCHAR* text, int length, const Font* font, const PointF& origin, const Brush* brush) {
    return DrawString(text, length, font, origin, nullptr, brush);
  }
  Status MeasureString(const WCHAR* text, int length, const Font* font, const RectF& layout, const StringFormat* format,
                       RectF* bounds, int* codepointsFitted = nullptr, int* linesFilled = nullptr) const;
  Status MeasureString(const WCHAR* text, int length, const Font* font, const PointF& origin, const StringFormat* format,
                       RectF* bounds) const;
  Status MeasureString(const WCHAR* text, int length, const Font* font, const RectF& layout, RectF* bounds) const {
    return MeasureString(text, length, font, layout, nullptr, bounds);
  }
  Status MeasureString(const WCHAR* text, int length, const Font* font, const SizeF& layout, const StringFormat* format,
                       SizeF* size, int* codepointsFitted = nullptr, int* linesFilled = nullptr) const;
  // One region per measurable range of the format: the boxes of its characters.
  Status MeasureCharacterRanges(const WCHAR* text, int length, const Font* font, const RectF& layout,
                                const StringFormat* format, int regionCount, Region* regions) const;

  // Images. Metafiles are played onto this graphics' device.
  Status DrawImage(Image* image, const RectF& dest);
  Status DrawImage(Image* image, REAL x, REAL y, REAL w, REAL h) { return DrawImage(image, RectF(x, y, w, h)); }
  Status DrawImage(Image* image, REAL x, REAL y);
  Status DrawImage(Image* image, const PointF* destPoints, int count);
  Status DrawImage(Image* image, const RectF& dest, REAL srcX, REAL srcY, REAL srcW, REAL srcH, Unit srcUnit,
                   const ImageAttributes* attributes = nullptr);

  Status AddMetafileComment(const BYTE* data, UINT size);
  // A device context that draws into the same device, in device pixels (MM_TEXT), in call order
  // with this graphics. Valid until ReleaseHDC.
  HDC GetHDC();
  void ReleaseHDC(HDC hdc);
  void Flush(int = 0) {}
  Status GetLastStatus() const;

  IDrawDevice* Device() const { return m_device; }
  // The page transform (page units to device pixels) and the whole world-to-device transform.
  Matrix PageTransform() const;
  Matrix WorldToDevice() const;

private:
  struct State {
    Unit unit = UnitDisplay;
    REAL scale = 1;
    Matrix world;
    SmoothingMode smoothing = SmoothingModeNone;
    InterpolationMode interpolation = InterpolationModeBilinear;
    TextRenderingHint textHint = TextRenderingHintSystemDefault;
    PixelOffsetMode pixelOffset = PixelOffsetModeDefault;
    Region clip;  // device pixels
  };
  void init(IDrawDevice* device);
  void prepare(const Matrix& transform) const;
  Status status(Status s) const { return m_status = s; }
  double unitToPixels(Unit unit, bool vertical) const;
  void strokeLowered(const GraphicsPath& path, const Pen& pen);
  void drawArrowCap(const PointF& tip, const PointF& from, const Pen& pen, const CustomLineCap* cap, double width);
  Status playMetafile(const Image& image, const RectF& dest);

  IDrawDevice* m_device = nullptr;
  std::unique_ptr<IDrawDevice> m_ownedDevice;
  class Metafile* m_recording = nullptr;
  CDeviceCaps m_caps;
  State m_state;
  std::vector<State> m_saved;
  std::unique_ptr<CDC> m_hdc;
  mutable Status m_status = Ok;
};

}  // namespace Gdiplus
