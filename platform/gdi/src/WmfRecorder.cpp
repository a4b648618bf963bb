#include "WmfRecorder.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

#include "Charset.h"
#include "FontFace.h"
#include "platform/CString.h"
#include "platform/CodePage.h"
#include "platform/FixedText.h"
#include "platform/gdi/HatchBrush.h"
#include "platform/gdi/LinearGradientBrush.h"
#include "platform/gdi/PathGradientBrush.h"
#include "platform/gdi/SolidBrush.h"
#include "platform/gdi/TextureBrush.h"

using namespace Gdiplus;

namespace {
int16_t clamp16(double v) { return int16_t(std::clamp<long>(std::lround(std::isfinite(v) ? v : 0), -32768, 32767)); }

uint8_t mean(uint32_t a, uint32_t b, int shift) { return uint8_t((((a >> shift) & 0xFF) + ((b >> shift) & 0xFF)) / 2); }
}  // namespace

CWmfRecorder::CWmfRecorder(const CDeviceCaps& caps, int32_t mapMode, int32_t left, int32_t top, int32_t width, int32_t height)
    : m_caps(caps), m_left(left), m_top(top), m_width(width), m_height(height) {
  m_caps.metafile = true;
  words(0x0103, {mapMode});                           // SETMAPMODE
  words(0x020B, {clamp16(top), clamp16(left)});       // SETWINDOWORG
  words(0x020C, {clamp16(height), clamp16(width)});   // SETWINDOWEXT
  words(0x0102, {1});                                 // SETBKMODE transparent
  words(0x012E, {24});                                // SETTEXTALIGN baseline
  CByteWriter& pen = m_out.Begin(0x02FA);             // the null pen, slot 0
  pen.U16(5), pen.I16(0), pen.I16(0), pen.U32(0);
  m_out.End();
  CByteWriter& brush = m_out.Begin(0x02FC);           // the hollow brush, slot 1
  brush.U16(1), brush.U32(0), brush.U16(0);
  m_out.End();
  select(NullPen);
  select(HollowBrush);
}

void CWmfRecorder::words(uint16_t function, std::initializer_list<int32_t> values) {
  CByteWriter& w = m_out.Begin(function);
  for (int32_t v : values) w.I16(int16_t(v));
  m_out.End();
}

COLORREF CWmfRecorder::flatten(const Color& c) {
  const double a = c.GetA() / 255.0;
  auto blend = [&](BYTE v) { return BYTE(std::lround(v * a + 255 * (1 - a))); };
  return RGB(blend(c.GetR()), blend(c.GetG()), blend(c.GetB()));
}

COLORREF CWmfRecorder::meanColor(const Brush& brush) {
  switch (brush.GetType()) {
    case BrushTypeSolidColor: return flatten(static_cast<const SolidBrush&>(brush).GetColorValue());
    case BrushTypeHatchFill: return flatten(static_cast<const HatchBrush&>(brush).Fore());
    case BrushTypeLinearGradient: {
      const auto& g = static_cast<const LinearGradientBrush&>(brush);
      const uint32_t a = g.Color1().GetValue(), b = g.Color2().GetValue();
      return flatten(Color(BYTE((a >> 24) / 2 + (b >> 24) / 2), mean(a, b, 16), mean(a, b, 8), mean(a, b, 0)));
    }
    case BrushTypePathGradient: {
      const auto& g = static_cast<const PathGradientBrush&>(brush);
      const uint32_t a = g.CenterColor().GetValue(), b = g.SurroundColors().front().GetValue();
      return flatten(Color(BYTE((a >> 24) / 2 + (b >> 24) / 2), mean(a, b, 16), mean(a, b, 8), mean(a, b, 0)));
    }
    default: {
      const auto& t = static_cast<const TextureBrush&>(brush);
      if (!t.ImageRef() || t.ImageRef()->IsMetafile() || t.ImageRef()->Pixels().isNull()) return RGB(128, 128, 128);
      const QRgb c = t.ImageRef()->Pixels().scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixel(0, 0);
      return RGB(BYTE(qRed(c)), BYTE(qGreen(c)), BYTE(qBlue(c)));
    }
  }
}

void CWmfRecorder::Save() {
  words(0x001E, {});
  m_savedClip.push_back(m_clipPath);
}

void CWmfRecorder::Restore() {
  if (m_savedClip.empty()) return;
  words(0x0127, {-1});
  m_clipPath = m_savedClip.back();
  m_savedClip.pop_back();
}

bool CWmfRecorder::isRectangle(const GraphicsPath& path) const {
  if (path.GetPointCount() != 4) return false;
  std::vector<double> xs, ys;
  for (const PointF& p : path.Points()) {
    double x, y;
    m_transform.Map(p.X, p.Y, x, y);
    xs.push_back(std::round(x * 16)), ys.push_back(std::round(y * 16));
  }
  std::sort(xs.begin(), xs.end());
  std::sort(ys.begin(), ys.end());
  return xs[0] == xs[1] && xs[2] == xs[3] && ys[0] == ys[1] && ys[2] == ys[3];
}

void CWmfRecorder::SetClip(const GraphicsPath* path, CombineMode mode) {
  if (!path || mode == CombineModeUnion || mode == CombineModeXor) return;
  RectF b;
  path->GetBounds(&b, &m_transform);
  const bool exclude = mode == CombineModeExclude;
  const bool rectangle = isRectangle(*path);
  if (exclude && !rectangle) return;
  if (!exclude && !rectangle) {
    m_clipPath = *path;
    m_clipPath.Transform(&m_transform);
  }
  words(exclude ? 0x0415 : 0x0416, {clamp16(b.GetBottom()), clamp16(b.GetRight()), clamp16(b.Y), clamp16(b.X)});
}

void CWmfRecorder::polygons(const GraphicsPath& path, bool fill) {
  GraphicsPath device = path;
  device.Transform(&m_transform);
  std::vector<bool> closed;
  const auto figures = device.Flattened(0.25, &closed);
  std::vector<std::vector<PointF>> kept;
  for (size_t i = 0; i < figures.size(); ++i) {
    if (figures[i].size() < 2) continue;
    if (!fill && !closed[i]) {
      CByteWriter& w = m_out.Begin(0x0325);  // POLYLINE
      w.I16(int16_t(std::min<size_t>(figures[i].size(), 0x7FFF)));
      for (size_t k = 0; k < figures[i].size() && k < 0x7FFF; ++k) w.I16(clamp16(figures[i][k].X)), w.I16(clamp16(figures[i][k].Y));
      m_out.End();
      continue;
    }
    kept.push_back(figures[i]);
  }
  if (kept.empty()) return;
  CByteWriter& w = m_out.Begin(0x0538);  // POLYPOLYGON
  w.U16(uint16_t(kept.size()));
  for (const auto& f : kept) w.U16(uint16_t(std::min<size_t>(f.size(), 0x7FFF)));
  for (const auto& f : kept)
    for (size_t k = 0; k < f.size() && k < 0x7FFF; ++k) w.I16(clamp16(f[k].X)), w.I16(clamp16(f[k].Y));
  m_out.End();
}

void CWmfRecorder::FillPath(const GraphicsPath& path, const Brush& brush) {
  if (path.Empty()) return;
  if (brush.GetType() == BrushTypeSolidColor && static_cast<const SolidBrush&>(brush).GetColorValue().GetA() == 0) return;
  const bool hatch = brush.GetType() == BrushTypeHatchFill;
  CByteWriter& w = m_out.Begin(0x02FC);
  w.U16(hatch ? 2 : 0);
  w.U32(meanColor(brush));
  w.U16(hatch ? uint16_t(static_cast<const HatchBrush&>(brush).GetHatchStyle()) : 0);
  m_out.End();
  select(Scratch);
  words(0x0106, {path.GetFillMode() == FillModeWinding ? 2 : 1});  // SETPOLYFILLMODE
  polygons(path, true);
  select(HollowBrush);
  remove(Scratch);
}

void CWmfRecorder::StrokePath(const GraphicsPath& path, const Pen& pen) {
  if (path.Empty()) return;
  Color color;
  pen.GetColor(&color);
  if (pen.GetBrushRef()) color = Color(meanColor(*pen.GetBrushRef()) | 0xFF000000u);
  const auto& dashes = pen.DashPattern();
  int style = 0;
  if (dashes.size() == 2) style = dashes[0] > dashes[1] ? 1 : 2;
  else if (dashes.size() == 4) style = 3;
  else if (dashes.size() >= 6) style = 4;
  const int width = pen.GetWidth() > 0 ? std::max(1, int(std::lround(pen.GetWidth() * m_transform.ScaleFactor()))) : 0;
  CByteWriter& w = m_out.Begin(0x02FA);
  w.U16(uint16_t(style)), w.I16(clamp16(width)), w.I16(0), w.U32(color.GetA() ? flatten(color) : RGB(255, 255, 255));
  m_out.End();
  select(Scratch);
  polygons(path, false);
  select(NullPen);
  remove(Scratch);
}

// The text in the code page of its character set (or of one that holds it), one advance per byte.
void CWmfRecorder::DrawText(const CTextRun& run) {
  if (run.text.empty() || run.color.GetA() == 0) return;
  BYTE charset = run.font.lfCharSet;
  CStringA narrow;
  if (!WideToMultiByte(run.text, CCharset::CodePage(charset), narrow)) {
    charset = CCharset::ForText(run.text.data(), run.text.size());
    if (!WideToMultiByte(run.text, CCharset::CodePage(charset), narrow)) return;
  }
  const auto& e = m_transform.Elements();
  const double scale = m_transform.ScaleFactor();
  const double angle = std::atan2(e[1], e[0]) * 180.0 / M_PI;
  LOGFONT lf = run.font;
  CStringA face;
  WideToMultiByte(FixedTextView(run.font.lfFaceName), 1252, face);
  CByteWriter& f = m_out.Begin(0x02FB);
  f.I16(clamp16(-run.emSize * scale)), f.I16(0), f.I16(clamp16(-angle * 10)), f.I16(clamp16(-angle * 10));
  f.I16(int16_t(lf.lfWeight));
  for (BYTE b : {lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut, charset, lf.lfOutPrecision, lf.lfClipPrecision, lf.lfQuality, lf.lfPitchAndFamily}) f.U8(b);
  for (int i = 0; i < 32; ++i) f.U8(i < face.GetLength() && i < 31 ? uint8_t(face[i]) : 0);
  m_out.End();
  select(Scratch);
  words(0x0209, {int32_t(flatten(run.color) & 0xFFFF), int32_t(flatten(run.color) >> 16)});  // SETTEXTCOLOR
  std::vector<int16_t> dx;
  double pos = 0;
  for (size_t i = 0; i < run.text.size(); ++i) {
    CStringA one;
    WideToMultiByte(std::u16string_view(&run.text[i], 1), CCharset::CodePage(charset), one);
    const double next = pos + (i < run.advances.size() ? run.advances[i] : 0) * scale;
    dx.push_back(clamp16(std::lround(next) - std::lround(pos)));
    for (int k = 1; k < one.GetLength(); ++k) dx.push_back(0);
    pos = next;
  }
  dx.resize(size_t(narrow.GetLength()), 0);
  double x, y;
  m_transform.Map(run.x, run.y, x, y);
  CByteWriter& w = m_out.Begin(0x0A32);  // EXTTEXTOUT
  w.I16(clamp16(y)), w.I16(clamp16(x)), w.I16(int16_t(narrow.GetLength())), w.U16(0);
  for (int i = 0; i < narrow.GetLength(); ++i) w.U8(uint8_t(narrow[i]));
  if (narrow.GetLength() % 2) w.U8(0);
  for (int16_t v : dx) w.I16(v);
  m_out.End();
  select(NullPen);
  remove(Scratch);
}

// Under a clip of another shape than a rectangle (a fill the enhanced metafile made of pixels) the
// shape is filled with the image's mean colour; other images are drawn into their bounding box.
void CWmfRecorder::DrawImage(const QImage& image, const RectF& source, const RectF& dest, float opacity, bool) {
  if (image.isNull() || opacity <= 0) return;
  if (!m_clipPath.Empty()) {
    const QColor c = image.copy(source.X, source.Y, std::max(1, int(source.Width)), std::max(1, int(source.Height)))
                         .scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .pixelColor(0, 0);
    const Matrix saved = m_transform;
    m_transform = Matrix();
    FillPath(m_clipPath, SolidBrush(Color(BYTE(c.alpha() * opacity), BYTE(c.red()), BYTE(c.green()), BYTE(c.blue()))));
    m_transform = saved;
    return;
  }
  QImage flat(int(std::max(1.0f, std::ceil(source.Width))), int(std::max(1.0f, std::ceil(source.Height))), QImage::Format_RGB888);
  flat.fill(Qt::white);
  {
    QPainter painter(&flat);
    painter.setOpacity(opacity);
    painter.drawImage(QPointF(0, 0), image, QRectF(source.X, source.Y, source.Width, source.Height));
  }
  GraphicsPath box;
  box.AddRectangle(dest);
  RectF b;
  box.GetBounds(&b, &m_transform);
  const uint32_t stride = (uint32_t(flat.width()) * 3 + 3) & ~3u;
  CByteWriter& w = m_out.Begin(0x0F43);  // STRETCHDIB
  w.U32(0x00CC0020), w.U16(0);
  w.I16(int16_t(flat.height())), w.I16(int16_t(flat.width())), w.I16(0), w.I16(0);
  w.I16(clamp16(b.Height)), w.I16(clamp16(b.Width)), w.I16(clamp16(b.Y)), w.I16(clamp16(b.X));
  w.U32(40), w.I32(flat.width()), w.I32(flat.height()), w.U16(1), w.U16(24), w.U32(0), w.U32(stride * uint32_t(flat.height()));
  for (int i = 0; i < 4; ++i) w.U32(0);
  for (int y = flat.height() - 1; y >= 0; --y) {
    const uint8_t* row = flat.constScanLine(y);
    for (int x = 0; x < flat.width(); ++x) w.U8(row[x * 3 + 2]), w.U8(row[x * 3 + 1]), w.U8(row[x * 3]);
    for (uint32_t pad = uint32_t(flat.width()) * 3; pad < stride; ++pad) w.U8(0);
  }
  m_out.End();
}

std::vector<uint8_t> CWmfRecorder::Finish(bool placeable, const std::vector<uint8_t>& before, uint32_t beforeLargest) const {
  CByteWriter out;
  if (placeable) {
    CByteWriter p;
    p.U32(0x9AC6CDD7), p.U16(0);
    p.I16(clamp16(m_left)), p.I16(clamp16(m_top)), p.I16(clamp16(m_left + m_width)), p.I16(clamp16(m_top + m_height));
    p.U16(uint16_t(std::lround(m_caps.dpiX))), p.U32(0);
    uint16_t sum = 0;
    for (size_t i = 0; i < p.Size(); i += 2) sum ^= uint16_t(p.Data()[i] | (p.Data()[i + 1] << 8));
    p.U16(sum);
    out.Bytes(p.Data().data(), p.Size());
  }
  const uint32_t words = uint32_t((18 + before.size() + m_out.Bytes().size() + 6) / 2);
  out.U16(1), out.U16(9), out.U16(0x300), out.U32(words), out.U16(SlotCount), out.U32(std::max({beforeLargest, m_out.Largest(), 3u})), out.U16(0);
  out.Bytes(before.data(), before.size());
  out.Bytes(m_out.Bytes().data(), m_out.Bytes().size());
  out.U32(3), out.U16(0);
  return out.Data();
}
