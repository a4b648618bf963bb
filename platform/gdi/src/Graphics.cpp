#include "platform/gdi/Graphics.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "FontFace.h"
#include "StrokeLowering.h"
#include "TextLayout.h"
#include "platform/FixedText.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/EmfRecorder.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/gdi/SolidBrush.h"

namespace Gdiplus {

namespace {

size_t textLength(const WCHAR* text, int length) {
  if (!text) return 0;
  if (length >= 0) return size_t(length);
  return std::u16string_view(text).size();
}

Color brushColor(const Brush* brush) {
  if (brush && brush->GetType() == BrushTypeSolidColor) return static_cast<const SolidBrush*>(brush)->GetColorValue();
  return Color(Color::Black);
}

// The device's drawing surface in pixels. A metafile has none of its own: it takes in whatever
// is drawn, whatever the size of its reference device.
std::optional<RectF> surface(const CDeviceCaps& caps) {
  if (caps.metafile || caps.widthPixels <= 0 || caps.heightPixels <= 0) return std::nullopt;
  return RectF(0, 0, REAL(caps.widthPixels), REAL(caps.heightPixels));
}

GraphicsPath rectPath(const RectF& rect) {
  GraphicsPath path;
  path.AddRectangle(rect);
  return path;
}


// Whether the part of a device rectangle's path on the drawable surface has no area. A path that
// stays a rectangle (no rotation or shear) is reckoned from its corners, as a region would find it.
bool coversNothing(const GraphicsPath& device, const Matrix& toDevice, const std::optional<RectF>& drawable) {
  const auto& e = toDevice.Elements();
  if (e[1] != 0 || e[2] != 0) {
    Region area(&device);
    if (drawable) area.Intersect(*drawable);
    return area.IsEmpty();
  }
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const PointF& p : device.Points()) {
    x0 = std::min(x0, double(p.X)), y0 = std::min(y0, double(p.Y));
    x1 = std::max(x1, double(p.X)), y1 = std::max(y1, double(p.Y));
  }
  if (x1 - x0 <= 0 || y1 - y0 <= 0) return true;
  if (!drawable) return false;
  const double right = REAL(drawable->X + drawable->Width), bottom = REAL(drawable->Y + drawable->Height);
  return x0 >= right || drawable->X >= x1 || y0 >= bottom || drawable->Y >= y1;
}
}  // namespace

Graphics::Graphics(Image* image) {
  if (auto* metafile = dynamic_cast<Metafile*>(image); metafile && metafile->Recorder()) {
    m_recording = metafile;
    init(metafile->Recorder());
    return;
  }
  auto* bitmap = dynamic_cast<Bitmap*>(image);
  if (!bitmap || bitmap->PixelsForDrawing().isNull()) {
    m_status = InvalidParameter;
    return;
  }
  m_ownedDevice = std::make_unique<CPainterDevice>(&bitmap->PixelsForDrawing(), bitmap->GetHorizontalResolution(),
                                                   bitmap->GetVerticalResolution());
  init(m_ownedDevice.get());
}

Graphics::Graphics(HDC hdc) {
  if (!hdc || !hdc->Device()) {
    m_status = InvalidParameter;
    return;
  }
  init(hdc->Device());
}

Graphics::Graphics(IDrawDevice* device) {
  if (!device) {
    m_status = InvalidParameter;
    return;
  }
  init(device);
}

Graphics::~Graphics() {
  m_hdc.reset();
  while (!m_saved.empty()) {
    m_saved.pop_back();
    if (m_device) m_device->Restore();
  }
  if (m_device) m_device->SetClip(nullptr, CombineModeReplace);
  if (m_recording) m_recording->EndRecording();
}

void Graphics::init(IDrawDevice* device) {
  m_device = device;
  m_caps = device->Caps();
}

Status Graphics::GetLastStatus() const {
  const Status s = m_status;
  m_status = Ok;
  return s;
}

double Graphics::unitToPixels(Unit unit, bool vertical) const {
  const double dpi = vertical ? m_caps.dpiY : m_caps.dpiX;
  switch (unit) {
    case UnitDisplay: return m_caps.printer ? dpi / 100.0 : 1.0;
    case UnitPoint: return dpi / 72.0;
    case UnitInch: return dpi;
    case UnitDocument: return dpi / 300.0;
    case UnitMillimeter: return dpi / 25.4;
    default: return 1.0;
  }
}

Matrix Graphics::PageTransform() const {
  return Matrix(unitToPixels(m_state.unit, false) * m_state.scale, 0, 0, unitToPixels(m_state.unit, true) * m_state.scale,
                0, 0);
}

Matrix Graphics::WorldToDevice() const { return Matrix::Then(m_state.world, PageTransform()); }

void Graphics::prepare(const Matrix& transform) const {
  m_device->SetTransform(transform);
  m_device->SetAntiAlias(m_state.smoothing == SmoothingModeHighQuality || m_state.smoothing == SmoothingModeAntiAlias);
}

Status Graphics::SetPageUnit(Unit unit) {
  if (unit < UnitWorld || unit > UnitMillimeter || unit == UnitWorld) return status(InvalidParameter);
  m_state.unit = unit;
  return Ok;
}

Status Graphics::SetPageScale(REAL scale) {
  if (!(scale > 0) || !std::isfinite(scale)) return status(InvalidParameter);
  m_state.scale = scale;
  return Ok;
}

Status Graphics::SetTransform(const Matrix* matrix) {
  if (!matrix || !matrix->IsInvertible()) return status(InvalidParameter);
  m_state.world = *matrix;
  return Ok;
}

Status Graphics::GetTransform(Matrix* matrix) const {
  if (!matrix) return status(InvalidParameter);
  *matrix = m_state.world;
  return Ok;
}

Status Graphics::ResetTransform() { return m_state.world.Reset(); }
Status Graphics::TranslateTransform(REAL dx, REAL dy, MatrixOrder order) { return m_state.world.Translate(dx, dy, order); }
Status Graphics::ScaleTransform(REAL sx, REAL sy, MatrixOrder order) { return m_state.world.Scale(sx, sy, order); }
Status Graphics::RotateTransform(REAL degrees, MatrixOrder order) { return m_state.world.Rotate(degrees, order); }
Status Graphics::MultiplyTransform(const Matrix* matrix, MatrixOrder order) { return m_state.world.Multiply(matrix, order); }

Status Graphics::TransformPoints(CoordinateSpace dest, CoordinateSpace source, PointF* points, int count) const {
  if (!points || count < 0) return status(InvalidParameter);
  auto toDevice = [&](CoordinateSpace space) {
    if (space == CoordinateSpaceWorld) return WorldToDevice();
    if (space == CoordinateSpacePage) return PageTransform();
    return Matrix();
  };
  Matrix back = toDevice(dest);
  if (back.Invert() != Ok) return status(InvalidParameter);
  return Matrix::Then(toDevice(source), back).TransformPoints(points, count);
}

Status Graphics::SetSmoothingMode(SmoothingMode mode) {
  if (mode == SmoothingModeInvalid) return status(InvalidParameter);
  m_state.smoothing = mode;
  return Ok;
}

GraphicsState Graphics::Save() {
  m_saved.push_back(m_state);
  m_device->Save();
  return GraphicsState(m_saved.size());
}

Status Graphics::Restore(GraphicsState state) {
  if (state == 0 || state > m_saved.size()) return status(InvalidParameter);
  while (m_saved.size() >= state) {
    m_state = m_saved.back();
    m_saved.pop_back();
    m_device->Restore();
  }
  return Ok;
}

Status Graphics::SetClip(const GraphicsPath* path, CombineMode mode) {
  if (!path) return status(InvalidParameter);
  prepare(WorldToDevice());
  m_device->SetClip(path, mode);
  GraphicsPath device = *path;
  const Matrix toDevice = WorldToDevice();
  device.Transform(&toDevice);
  const Region shape(&device);
  switch (mode) {
    case CombineModeIntersect: m_state.clip.Intersect(shape); break;
    case CombineModeExclude: m_state.clip.Exclude(shape); break;
    case CombineModeUnion: m_state.clip.Union(shape); break;
    case CombineModeXor: m_state.clip.Xor(&shape); break;
    default: m_state.clip = shape; break;
  }
  return Ok;
}

Status Graphics::SetClip(const RectF& rect, CombineMode mode) {
  const GraphicsPath path = rectPath(rect);
  return SetClip(&path, mode);
}

Status Graphics::SetClip(const Region* region, CombineMode mode) {
  if (!region) return status(InvalidParameter);
  if (!region->IsInfinite()) return SetClip(&region->Path(), mode);
  if (mode == CombineModeReplace || mode == CombineModeUnion) return ResetClip();
  if (mode == CombineModeExclude) return SetClip(RectF(), CombineModeIntersect);
  return Ok;
}

Status Graphics::ResetClip() {
  m_device->SetClip(nullptr, CombineModeReplace);
  m_state.clip.MakeInfinite();
  return Ok;
}

Status Graphics::GetClip(Region* region) const {
  if (!region) return status(InvalidParameter);
  *region = m_state.clip;
  Matrix back = WorldToDevice();
  if (back.Invert() == Ok) region->Transform(&back);
  return Ok;
}

Status Graphics::GetClipBounds(RectF* rect) const {
  if (!rect) return status(InvalidParameter);
  Region region;
  GetClip(&region);
  return region.GetBounds(rect);
}

Status Graphics::GetVisibleClipBounds(RectF* rect) const {
  if (!rect) return status(InvalidParameter);
  Region region = m_state.clip;
  if (const auto area = surface(m_caps)) region.Intersect(*area);
  Matrix back = WorldToDevice();
  if (back.Invert() == Ok) region.Transform(&back);
  return region.GetBounds(rect);
}

BOOL Graphics::IsClipEmpty() const { return m_state.clip.IsEmpty(); }

BOOL Graphics::IsVisible(const PointF& point) const {
  PointF p = point;
  WorldToDevice().TransformPoints(&p);
  if (const auto area = surface(m_caps); area && !area->Contains(p)) return FALSE;
  return m_state.clip.IsVisible(p);
}

BOOL Graphics::IsVisible(const RectF& rect) const {
  GraphicsPath device = rectPath(rect);
  const Matrix toDevice = WorldToDevice();
  device.Transform(&toDevice);
  RectF bounds;
  device.GetBounds(&bounds);
  if (coversNothing(device, toDevice, surface(m_caps)) && (bounds.Width > 0 || bounds.Height > 0)) return FALSE;
  return m_state.clip.IsInfinite() || m_state.clip.IsVisible(bounds);
}

void Graphics::strokeLowered(const GraphicsPath& path, const Pen& pen) {
  const Matrix toDevice = WorldToDevice();
  const double scale = toDevice.ScaleFactor();
  if (!(scale > 0)) return;
  prepare(toDevice);
  const CStrokeLowering::Lowered lowered = CStrokeLowering::Lower(path, pen, 1.0 / scale);
  Pen plain = pen.Plain();
  for (const auto& part : lowered.strokes) {
    plain.SetWidth(REAL(part.width));
    m_device->StrokePath(part.path, plain);
  }
  Color color;
  pen.GetColor(&color);
  const SolidBrush fill(color);
  for (const auto& cap : lowered.caps) m_device->FillPath(cap, fill);
}

Status Graphics::DrawPath(const Pen* pen, const GraphicsPath* path) {
  if (!pen || !path) return status(InvalidParameter);
  if (!path->Empty()) strokeLowered(*path, *pen);
  return Ok;
}

Status Graphics::DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2) {
  GraphicsPath path;
  path.AddLine(x1, y1, x2, y2);
  return DrawPath(pen, &path);
}

Status Graphics::DrawLines(const Pen* pen, const PointF* points, int count) {
  if (!points || count < 2) return status(InvalidParameter);
  GraphicsPath path;
  path.AddLines(points, count);
  return DrawPath(pen, &path);
}

Status Graphics::DrawRectangle(const Pen* pen, const RectF& rect) {
  const GraphicsPath path = rectPath(rect);
  return DrawPath(pen, &path);
}

Status Graphics::DrawRectangles(const Pen* pen, const RectF* rects, int count) {
  if (!rects || count <= 0) return status(InvalidParameter);
  GraphicsPath path;
  path.AddRectangles(rects, count);
  return DrawPath(pen, &path);
}

Status Graphics::DrawEllipse(const Pen* pen, const RectF& rect) {
  GraphicsPath path;
  if (path.AddEllipse(rect) != Ok) return status(InvalidParameter);
  return DrawPath(pen, &path);
}

Status Graphics::DrawArc(const Pen* pen, const RectF& rect, REAL startAngle, REAL sweepAngle) {
  GraphicsPath path;
  if (path.AddArc(rect, startAngle, sweepAngle) != Ok) return status(InvalidParameter);
  return DrawPath(pen, &path);
}

Status Graphics::DrawBezier(const Pen* pen, const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4) {
  GraphicsPath path;
  path.AddBezier(p1, p2, p3, p4);
  return DrawPath(pen, &path);
}

Status Graphics::DrawPolygon(const Pen* pen, const PointF* points, int count) {
  GraphicsPath path;
  if (path.AddPolygon(points, count) != Ok) return status(InvalidParameter);
  return DrawPath(pen, &path);
}

Status Graphics::FillPath(const Brush* brush, const GraphicsPath* path) {
  if (!brush || !path) return status(InvalidParameter);
  if (path->Empty()) return Ok;
  prepare(WorldToDevice());
  m_device->FillPath(*path, *brush);
  return Ok;
}

Status Graphics::Clear(const Color& color) {
  RectF area;
  if (const auto drawable = surface(m_caps)) area = *drawable;
  else if (!m_state.clip.IsInfinite()) m_state.clip.GetBounds(&area);
  if (area.IsEmptyArea()) return Ok;
  prepare(Matrix());
  m_device->FillPath(rectPath(area), SolidBrush(color));
  return Ok;
}

Status Graphics::FillRectangle(const Brush* brush, const RectF& rect) {
  const GraphicsPath path = rectPath(rect);
  return FillPath(brush, &path);
}

Status Graphics::FillRectangles(const Brush* brush, const RectF* rects, int count) {
  if (!rects || count <= 0) return status(InvalidParameter);
  GraphicsPath path;
  path.AddRectangles(rects, count);
  return FillPath(brush, &path);
}

Status Graphics::FillEllipse(const Brush* brush, const RectF& rect) {
  GraphicsPath path;
  if (path.AddEllipse(rect) != Ok) return status(InvalidParameter);
  return FillPath(brush, &path);
}

Status Graphics::FillPolygon(const Brush* brush, const PointF* points, int count, FillMode mode) {
  GraphicsPath path(mode);
  if (path.AddPolygon(points, count) != Ok) return status(InvalidParameter);
  return FillPath(brush, &path);
}

Status Graphics::FillRegion(const Brush* brush, const Region* region) {
  if (!brush || !region) return status(InvalidParameter);
  if (region->IsInfinite()) return Clear(brushColor(brush));
  return FillPath(brush, &region->Path());
}

Status Graphics::AddMetafileComment(const BYTE* data, UINT size) {
  if (!data && size > 0) return status(InvalidParameter);
  m_device->Comment(data, size);
  return Ok;
}

HDC Graphics::GetHDC() {
  if (m_hdc) return nullptr;
  m_hdc = std::make_unique<CDC>(m_device, m_caps.printer);
  return m_hdc.get();
}

void Graphics::ReleaseHDC(HDC hdc) {
  if (hdc && hdc == m_hdc.get()) m_hdc.reset();
}

namespace {

struct TextSetup {
  const CFontFace* face;
  double em;  // world units
};

}  // namespace

// Fonts not in world units keep their size whatever the page scale, as in GDI+; the world
// transform scales them.
static TextSetup textSetup(const Graphics& g, const Font& font) {
  TextSetup setup{&font.Face(), 0};
  const double pixels = font.EmPoints(g.GetDpiY()) * g.GetDpiY() / 72.0;
  setup.em = font.GetUnit() == UnitWorld ? font.GetSize() : pixels / g.PageTransform().Elements()[3];
  return setup;
}

Status Graphics::DrawString(const WCHAR* text, int length, const Font* font, const RectF& layout,
                            const StringFormat* format, const Brush* brush) {
  if (!text || !font || !brush) return status(InvalidParameter);
  const StringFormat& f = format ? *format : *StringFormat::GenericDefault();
  const TextSetup setup = textSetup(*this, *font);
  // Only drawn runs name their font; measuring needs none.
  LOGFONT logfont;
  font->GetLogFontW(nullptr, &logfont);
  const std::u16string_view view(text, textLength(text, length));
  const CTextLayoutResult result = CTextLayout::Layout(*setup.face, setup.em, view, layout.Width, layout.Height, f);
  const bool clip = !(f.GetFlags() & StringFormatFlagsNoClip) && layout.Width > 0 && layout.Height > 0;
  if (clip) {
    Save();
    IntersectClip(layout);
  }
  prepare(WorldToDevice());
  for (const CTextLine& line : result.lines) {
    CTextRun run;
    run.font = logfont;
    run.emSize = setup.em;
    run.x = layout.X + line.x;
    run.y = layout.Y + line.baseline;
    run.text = line.text;
    run.advances = line.advances;
    run.color = brushColor(brush);
    m_device->DrawText(run);
  }
  if (clip) Restore(GraphicsState(m_saved.size()));
  return Ok;
}

Status Graphics::DrawString(const WCHAR* text, int length, const Font* font, const PointF& origin,
                            const StringFormat* format, const Brush* brush) {
  return DrawString(text, length, font, RectF(origin.X, origin.Y, 0, 0), format, brush);
}

Status Graphics::MeasureString(const WCHAR* text, int length, const Font* font, const RectF& layout,
                               const StringFormat* format, RectF* bounds, int* fitted, int* lines) const {
  if (!text || !font || !bounds) return status(InvalidParameter);
  const StringFormat& f = format ? *format : *StringFormat::GenericDefault();
  const TextSetup setup = textSetup(*this, *font);
  const std::u16string_view view(text, textLength(text, length));
  const CTextLayoutResult r = CTextLayout::Layout(*setup.face, setup.em, view, layout.Width, layout.Height, f, false);
  *bounds = RectF(REAL(layout.X + r.left), REAL(layout.Y + r.top), REAL(r.width), REAL(r.height));
  if (fitted) *fitted = r.fitted;
  if (lines) *lines = int(r.lineCount);
  return Ok;
}

Status Graphics::MeasureString(const WCHAR* text, int length, const Font* font, const PointF& origin,
                               const StringFormat* format, RectF* bounds) const {
  return MeasureString(text, length, font, RectF(origin.X, origin.Y, 0, 0), format, bounds);
}

Status Graphics::MeasureString(const WCHAR* text, int length, const Font* font, const SizeF& layout,
                               const StringFormat* format, SizeF* size, int* fitted, int* lines) const {
  if (!size) return status(InvalidParameter);
  RectF bounds;
  const Status s = MeasureString(text, length, font, RectF(0, 0, layout.Width, layout.Height), format, &bounds, fitted, lines);
  *size = SizeF(bounds.Width, bounds.Height);
  return s;
}

Status Graphics::MeasureCharacterRanges(const WCHAR* text, int length, const Font* font, const RectF& layout,
                                        const StringFormat* format, int regionCount, Region* regions) const {
  if (!text || !font || !format || !regions || regionCount < format->GetMeasurableCharacterRangeCount())
    return status(InvalidParameter);
  const TextSetup setup = textSetup(*this, *font);
  const std::u16string_view view(text, textLength(text, length));
  const CTextLayoutResult r = CTextLayout::Layout(*setup.face, setup.em, view, layout.Width, layout.Height, *format);
  for (int i = 0; i < format->GetMeasurableCharacterRangeCount(); ++i) {
    const CharacterRange range = format->Ranges()[size_t(i)];
    regions[i].MakeEmpty();
    for (const CTextLine& line : r.lines) {
      double x = layout.X + line.x;
      for (size_t k = 0; k < line.advances.size(); ++k) {
        const int index = int(line.start + k);
        if (index >= range.First && index < range.First + range.Length && k < line.length)
          regions[i].Union(RectF(REAL(x), REAL(layout.Y + line.top), REAL(line.advances[k]), REAL(r.lineSpacing)));
        x += line.advances[k];
      }
    }
  }
  return Ok;
}

Status Graphics::DrawImage(Image* image, const RectF& dest) {
  if (!image) return status(InvalidParameter);
  return DrawImage(image, dest, 0, 0, REAL(image->GetWidth()), REAL(image->GetHeight()), UnitPixel, nullptr);
}

Status Graphics::DrawImage(Image* image, REAL x, REAL y) {
  if (!image) return status(InvalidParameter);
  SizeF inches;
  image->GetPhysicalDimension(&inches);
  const Matrix page = PageTransform();
  const double w = image->GetWidth() / image->GetHorizontalResolution() * m_caps.dpiX / page.Elements()[0];
  const double h = image->GetHeight() / image->GetVerticalResolution() * m_caps.dpiY / page.Elements()[3];
  return DrawImage(image, RectF(x, y, REAL(w), REAL(h)));
}

Status Graphics::DrawImage(Image* image, const PointF* points, int count) {
  if (!image || !points || count != 3) return status(InvalidParameter);
  const RectF own(0, 0, REAL(image->GetWidth()), REAL(image->GetHeight()));
  const Matrix toPoints(own, points);
  const Matrix saved = m_state.world;
  m_state.world = Matrix::Then(toPoints, saved);
  const Status s = DrawImage(image, own);
  m_state.world = saved;
  return s;
}

Status Graphics::DrawImage(Image* image, const RectF& dest, REAL srcX, REAL srcY, REAL srcW, REAL srcH, Unit,
                           const ImageAttributes* attributes) {
  if (!image) return status(InvalidParameter);
  if (image->IsMetafile()) return playMetafile(*image, dest);
  if (image->Pixels().isNull()) return status(InvalidParameter);
  prepare(WorldToDevice());
  const float opacity = attributes ? attributes->Alpha() : 1.0f;
  const bool smooth = m_state.interpolation != InterpolationModeNearestNeighbor;
  m_device->DrawImage(image->Pixels(), RectF(srcX, srcY, srcW, srcH), dest, opacity, smooth);
  return Ok;
}

// The records may change the device's state; the graphics' own is kept around them.
Status Graphics::playMetafile(const Image& image, const RectF& dest) {
  Save();
  const Status played = image.PlayMetafile(*m_device, dest, WorldToDevice());
  Restore(GraphicsState(m_saved.size()));
  return played == Ok ? Ok : status(played);
}

}  // namespace Gdiplus
