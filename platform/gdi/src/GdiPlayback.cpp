#include "GdiPlayback.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "Dib.h"
#include "EmfRecords.h"
#include "FontFace.h"
#include "platform/FixedText.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/EmfPlayer.h"
#include "platform/gdi/HatchBrush.h"
#include "platform/gdi/LinearGradientBrush.h"
#include "platform/gdi/PathGradientBrush.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/SolidBrush.h"
#include "platform/gdi/TextureBrush.h"

using namespace Gdiplus;

namespace {

Color opaque(COLORREF c) { return Color(255, GetRValue(c), GetGValue(c), GetBValue(c)); }

float readFloat(CByteReader& in, bool& ok) {
  uint32_t bits = 0;
  ok = in.U32(bits) && ok;
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

bool readXform(CByteReader& in, Matrix& out) {
  bool ok = true;
  float e[6];
  for (float& v : e) v = readFloat(in, ok);
  for (float v : e) ok = ok && std::isfinite(v);
  out = Matrix(e[0], e[1], e[2], e[3], e[4], e[5]);
  return ok && out.IsInvertible();
}

}  // namespace

CGdiPlayback::CGdiPlayback(IDrawDevice& device, const Matrix& toDevice, double dpiX, double dpiY, size_t handles)
    : m_device(device), m_toDevice(toDevice), m_dpiX(dpiX > 0 ? dpiX : 96), m_dpiY(dpiY > 0 ? dpiY : 96),
      m_objects(std::max<size_t>(handles, 1)) {}

CGdiPlayback::~CGdiPlayback() {
  while (!m_saved.empty()) m_saved.pop_back(), m_device.Restore();
}

Matrix CGdiPlayback::page() const {
  double sx = 1, sy = 1;
  switch (m_dc.mapMode) {
    case MM_LOMETRIC: sx = m_dpiX / 254.0, sy = -m_dpiY / 254.0; break;
    case MM_HIMETRIC: sx = m_dpiX / 2540.0, sy = -m_dpiY / 2540.0; break;
    case MM_LOENGLISH: sx = m_dpiX / 100.0, sy = -m_dpiY / 100.0; break;
    case MM_HIENGLISH: sx = m_dpiX / 1000.0, sy = -m_dpiY / 1000.0; break;
    case MM_TWIPS: sx = m_dpiX / 1440.0, sy = -m_dpiY / 1440.0; break;
    case MM_ISOTROPIC:
    case MM_ANISOTROPIC:
      sx = m_dc.wex != 0 ? m_dc.vex / m_dc.wex : 1, sy = m_dc.wey != 0 ? m_dc.vey / m_dc.wey : 1;
      if (m_dc.mapMode == MM_ISOTROPIC) {
        const double s = std::min(std::abs(sx), std::abs(sy));
        sx = std::copysign(s, sx), sy = std::copysign(s, sy);
      }
      break;
    default: break;
  }
  return Matrix(sx, 0, 0, sy, m_dc.vox - m_dc.wox * sx, m_dc.voy - m_dc.woy * sy);
}

std::optional<Pen> CGdiPlayback::pen() const {
  const PenRec& r = m_dc.pen;
  const uint32_t kind = r.style & PS_STYLE_MASK;
  if (kind == PS_NULL) return std::nullopt;
  const bool geometric = (r.style & PS_TYPE_MASK) == PS_GEOMETRIC && r.width > 0;
  std::optional<Pen> p;
  if (r.brushStyle == BS_HATCHED) {
    const HatchBrush hatch(HatchStyle(std::min<uint32_t>(r.hatch, 5)), opaque(r.color),
                           m_dc.bkMode == OPAQUE ? opaque(m_dc.bk) : Color(0, 0, 0, 0));
    p.emplace(&hatch, geometric ? REAL(r.width) : 0.0f);
  } else {
    p.emplace(opaque(r.color), geometric ? REAL(r.width) : 0.0f);
  }
  if (kind == PS_USERSTYLE && !r.entries.empty()) {
    const double unit = geometric ? r.width : 1.0 / std::max(1e-9, toEmfDevice().ScaleFactor());
    std::vector<REAL> pattern;
    for (uint32_t e : r.entries) pattern.push_back(REAL(std::max<double>(e, 1) / unit));
    if (pattern.size() % 2) pattern.push_back(pattern.back());
    p->SetDashPattern(pattern.data(), int(pattern.size()));
  } else if (kind >= PS_DASH && kind <= PS_DASHDOTDOT) {
    p->SetDashStyle(DashStyle(kind));
  }
  if (geometric) {
    const uint32_t cap = r.style & PS_ENDCAP_MASK, join = r.style & PS_JOIN_MASK;
    const LineCap c = cap == PS_ENDCAP_FLAT ? LineCapFlat : cap == PS_ENDCAP_SQUARE ? LineCapSquare : LineCapRound;
    p->SetLineCap(c, c, c == LineCapRound ? DashCapRound : DashCapFlat);
    p->SetLineJoin(join == PS_JOIN_MITER ? LineJoinMiter : join == PS_JOIN_BEVEL ? LineJoinBevel : LineJoinRound);
  }
  return p;
}

std::unique_ptr<Brush> CGdiPlayback::brush(const BrushRec& r) const {
  switch (r.style) {
    case BS_SOLID: return std::make_unique<SolidBrush>(opaque(r.color));
    case BS_HATCHED:
      return std::make_unique<HatchBrush>(HatchStyle(std::min<uint32_t>(r.hatch, 5)), opaque(r.color),
                                          m_dc.bkMode == OPAQUE ? opaque(m_dc.bk) : Color(0, 0, 0, 0));
    case BS_PATTERN:
    case BS_DIBPATTERN: {
      if (r.pattern.isNull()) return nullptr;
      const Bitmap tile(r.pattern);
      return std::make_unique<TextureBrush>(&tile);
    }
    default: return nullptr;
  }
}

void CGdiPlayback::draw(const GraphicsPath& path, bool fill, bool stroke) {
  if (path.Empty()) return;
  m_device.SetTransform(toDevice());
  if (fill)
    if (auto b = brush(m_dc.brush)) m_device.FillPath(path, *b);
  if (stroke)
    if (auto p = pen()) m_device.StrokePath(path, *p);
}

bool CGdiPlayback::points(CByteReader& in, bool wide, uint32_t count, std::vector<PointF>& out) {
  if (count > in.Remaining() / (wide ? 8 : 4)) return false;
  out.resize(count);
  for (auto& p : out) {
    if (wide) {
      int32_t x, y;
      if (!in.I32(x) || !in.I32(y)) return false;
      p = PointF(REAL(x), REAL(y));
    } else {
      int16_t x, y;
      if (!in.I16(x) || !in.I16(y)) return false;
      p = PointF(x, y);
    }
  }
  return true;
}

void CGdiPlayback::addFigure(const std::vector<PointF>& pts, bool closed, bool bezier) {
  if (pts.empty()) return;
  m_pathPoints.push_back(pts[0]);
  m_pathTypes.push_back(PathPointTypeStart);
  for (size_t i = 1; i < pts.size(); ++i) {
    m_pathPoints.push_back(pts[i]);
    m_pathTypes.push_back(bezier ? PathPointTypeBezier : PathPointTypeLine);
  }
  if (closed) m_pathTypes.back() |= PathPointTypeCloseSubpath;
  m_pendingMove = true;
}

void CGdiPlayback::extend(const std::vector<PointF>& pts, bool bezier) {
  if (pts.empty()) return;
  if (m_pendingMove || m_pathTypes.empty()) {
    m_pathPoints.emplace_back(REAL(m_dc.curX), REAL(m_dc.curY));
    m_pathTypes.push_back(PathPointTypeStart);
    m_figureX = m_dc.curX, m_figureY = m_dc.curY;
    m_pendingMove = false;
  }
  for (const PointF& p : pts) {
    m_pathPoints.push_back(p);
    m_pathTypes.push_back(bezier ? PathPointTypeBezier : PathPointTypeLine);
  }
  m_dc.curX = pts.back().X, m_dc.curY = pts.back().Y;
}

GraphicsPath CGdiPlayback::takePath() {
  GraphicsPath path(m_dc.fillMode == WINDING ? FillModeWinding : FillModeAlternate);
  if (!m_pathPoints.empty())
    path = GraphicsPath(m_pathPoints.data(), m_pathTypes.data(), int(m_pathPoints.size()), path.GetFillMode());
  m_pathPoints.clear();
  m_pathTypes.clear();
  m_pendingMove = true;
  return path;
}

// Poly records outside a path bracket draw at once; inside one they add to the path.
bool CGdiPlayback::poly(uint32_t type, CByteReader& in) {
  const bool wide = type <= emr::POLYLINETO;
  uint32_t count;
  std::vector<PointF> pts;
  if (!in.Skip(16) || !in.U32(count) || !points(in, wide, count, pts)) return false;
  const uint32_t base = wide ? type : type - emr::POLYBEZIER16 + emr::POLYBEZIER;
  const bool bezier = base == emr::POLYBEZIER || base == emr::POLYBEZIERTO;
  if (bezier && (base == emr::POLYBEZIER ? (count < 1 || (count - 1) % 3) : count % 3)) return true;
  const bool to = base == emr::POLYBEZIERTO || base == emr::POLYLINETO;
  const bool inPath = m_inPath;
  if (!inPath) takePath(), m_pendingMove = true;
  if (to) extend(pts, bezier);
  else addFigure(pts, base == emr::POLYGON, bezier);
  if (!inPath) {
    const GraphicsPath path = takePath();
    draw(path, base == emr::POLYGON, true);
  }
  return true;
}

bool CGdiPlayback::polyPoly(uint32_t type, CByteReader& in) {
  const bool wide = type == emr::POLYPOLYLINE || type == emr::POLYPOLYGON;
  uint32_t figures, total;
  if (!in.Skip(16) || !in.U32(figures) || !in.U32(total) || figures > in.Remaining() / 4) return false;
  std::vector<uint32_t> counts(figures);
  uint64_t sum = 0;
  for (auto& c : counts) {
    if (!in.U32(c)) return false;
    sum += c;
  }
  if (sum != total) return false;
  std::vector<PointF> all;
  if (!points(in, wide, total, all)) return false;
  const bool polygon = type == emr::POLYPOLYGON || type == emr::POLYPOLYGON16;
  const bool inPath = m_inPath;
  if (!inPath) takePath();
  size_t at = 0;
  for (uint32_t c : counts) {
    addFigure(std::vector<PointF>(all.begin() + long(at), all.begin() + long(at + c)), polygon, false);
    at += c;
  }
  if (!inPath) {
    const GraphicsPath path = takePath();
    draw(path, polygon, true);
  }
  return true;
}

bool CGdiPlayback::select(uint32_t index) {
  if (index & emr::kStockObject) {
    switch (index & 0x7FFFFFFF) {
      case WHITE_BRUSH: m_dc.brush = BrushRec{BS_SOLID, 0, 0xFFFFFF, {}}; break;
      case LTGRAY_BRUSH: m_dc.brush = BrushRec{BS_SOLID, 0, 0xC0C0C0, {}}; break;
      case GRAY_BRUSH: m_dc.brush = BrushRec{BS_SOLID, 0, 0x808080, {}}; break;
      case DKGRAY_BRUSH: m_dc.brush = BrushRec{BS_SOLID, 0, 0x404040, {}}; break;
      case BLACK_BRUSH: m_dc.brush = BrushRec{BS_SOLID, 0, 0, {}}; break;
      case NULL_BRUSH: m_dc.brush = BrushRec{BS_NULL, 0, 0, {}}; break;
      case WHITE_PEN: m_dc.pen = PenRec{PS_SOLID, 0, 0, 0, 0xFFFFFF, {}}; break;
      case BLACK_PEN: m_dc.pen = PenRec{PS_SOLID, 0, 0, 0, 0, {}}; break;
      case NULL_PEN: m_dc.pen = PenRec{PS_NULL, 0, 0, 0, 0, {}}; break;
      default: break;
    }
    return true;
  }
  if (!validIndex(index)) return false;
  const Object& o = m_objects[index];
  if (auto* p = std::get_if<PenRec>(&o)) m_dc.pen = *p;
  else if (auto* b = std::get_if<BrushRec>(&o)) m_dc.brush = *b;
  else if (auto* f = std::get_if<FontRec>(&o)) m_dc.font = *f;
  return true;
}

bool CGdiPlayback::object(uint32_t type, CByteReader& in, const uint8_t* rec, size_t size) {
  uint32_t index;
  if (!in.U32(index)) return false;
  if (type == emr::SELECTOBJECT) return select(index);
  if (!validIndex(index)) return false;
  if (type == emr::DELETEOBJECT) {
    m_objects[index] = std::monostate();
    return true;
  }
  if (type == emr::CREATEPEN) {
    PenRec p;
    int32_t width, ignored;
    if (!in.U32(p.style) || !in.I32(width) || !in.I32(ignored) || !in.U32(p.color)) return false;
    p.width = uint32_t(std::max(0, width));
    if (p.width > 1) p.style |= PS_GEOMETRIC;
    m_objects[index] = p;
  } else if (type == emr::EXTCREATEPEN) {
    PenRec p;
    uint32_t offBmi, cbBmi, offBits, cbBits, count;
    if (!(in.U32(offBmi) && in.U32(cbBmi) && in.U32(offBits) && in.U32(cbBits) && in.U32(p.style) && in.U32(p.width) &&
          in.U32(p.brushStyle) && in.U32(p.color) && in.U32(p.hatch) && in.U32(count)))
      return false;
    if (count > in.Remaining() / 4) return false;
    p.entries.resize(count);
    for (auto& e : p.entries) in.U32(e);
    m_objects[index] = p;
  } else if (type == emr::CREATEBRUSHINDIRECT) {
    BrushRec b;
    if (!in.U32(b.style) || !in.U32(b.color) || !in.U32(b.hatch)) return false;
    m_objects[index] = b;
  } else if (type == emr::CREATEDIBPATTERNBRUSHPT) {
    BrushRec b{BS_DIBPATTERN, 0, 0, {}};
    uint32_t usage, offBmi, cbBmi, offBits, cbBits;
    if (!(in.U32(usage) && in.U32(offBmi) && in.U32(cbBmi) && in.U32(offBits) && in.U32(cbBits))) return false;
    if (uint64_t(offBmi) + cbBmi > size || uint64_t(offBits) + cbBits > size) return false;
    if (!CDib::Read(rec + offBmi, cbBmi, rec + offBits, cbBits, false, b.pattern)) b.style = BS_NULL;
    m_objects[index] = b;
  } else {
    FontRec f;
    if (!ReadLogFont(in, f.lf)) return false;
    m_objects[index] = f;
  }
  return true;
}

bool CGdiPlayback::text(CByteReader& in, const uint8_t* rec, size_t size) {
  int32_t x, y;
  uint32_t chars, offString, options, offDx;
  if (!in.Skip(16 + 12) || !in.I32(x) || !in.I32(y) || !in.U32(chars) || !in.U32(offString) || !in.U32(options) ||
      !in.Skip(16) || !in.U32(offDx))
    return false;
  if (chars == 0) return true;
  const uint64_t dxBytes = uint64_t(chars) * 4 * ((options & ETO_PDY) ? 2 : 1);
  if (uint64_t(offString) + uint64_t(chars) * 2 > size || (offDx && uint64_t(offDx) + dxBytes > size)) return false;
  CTextRun run;
  run.font = m_dc.font.lf;
  run.text.resize(chars);
  for (uint32_t i = 0; i < chars; ++i) run.text[i] = char16_t(rec[offString + 2 * i] | (rec[offString + 2 * i + 1] << 8));
  const CFontFace& face = CFontFace::Get(FixedTextView(run.font.lfFaceName), run.font.lfWeight >= 600, run.font.lfItalic);
  const double h = std::abs(double(run.font.lfHeight));
  run.emSize = run.font.lfHeight < 0 ? h : run.font.lfHeight > 0 ? h / (face.Ascent(1) + face.Descent(1)) : 12;
  if (offDx) {
    const size_t step = (options & ETO_PDY) ? 8 : 4;
    for (uint32_t i = 0; i < chars; ++i) {
      const uint8_t* p = rec + offDx + i * step;
      run.advances.push_back(double(int32_t(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24))));
    }
  } else {
    run.advances = face.Advances(run.text, run.emSize);
  }
  double total = 0;
  for (double a : run.advances) total += a;
  const bool updateCp = m_dc.align & TA_UPDATECP;
  run.x = updateCp ? m_dc.curX : x;
  run.y = updateCp ? m_dc.curY : y;
  const double originX = run.x, originY = run.y;
  if ((m_dc.align & 6) == TA_CENTER) run.x -= total / 2;
  else if ((m_dc.align & 6) == TA_RIGHT) run.x -= total;
  if ((m_dc.align & 24) == TA_TOP) run.y += face.Ascent(run.emSize);
  else if ((m_dc.align & 24) == TA_BOTTOM) run.y -= face.Descent(run.emSize);
  if (updateCp) m_dc.curX += total;
  run.color = opaque(m_dc.text);
  Matrix local;
  if (run.font.lfEscapement) local.RotateAt(REAL(-run.font.lfEscapement / 10.0), PointF(REAL(originX), REAL(originY)));
  const Matrix device = toDevice();
  if (device.Determinant() < 0) local = Matrix::Then(local, Matrix(1, 0, 0, -1, 0, 2 * originY));
  m_device.SetTransform(Matrix::Then(local, device));
  if (m_dc.bkMode == OPAQUE) {
    GraphicsPath box;
    box.AddRectangle(RectF(REAL(run.x), REAL(run.y - face.Ascent(run.emSize)), REAL(total),
                           REAL(face.Ascent(run.emSize) + face.Descent(run.emSize))));
    m_device.FillPath(box, SolidBrush(opaque(m_dc.bk)));
  }
  m_device.DrawText(run);
  return true;
}

void CGdiPlayback::image(const QImage& pixels, const RectF& source, double x, double y, double w, double h, float opacity) {
  QImage img = pixels;
  if (w < 0 || h < 0) img = img.mirrored(w < 0, h < 0);
  if (w < 0) x += w, w = -w;
  if (h < 0) y += h, h = -h;
  RectF src = source;
  if (w != 0 && h != 0 && pixels.width() > 0) {
    m_device.SetTransform(toDevice());
    m_device.DrawImage(img, src, RectF(REAL(x), REAL(y), REAL(w), REAL(h)), opacity, true);
  }
}

bool CGdiPlayback::bitmap(uint32_t type, CByteReader& in, const uint8_t* rec, size_t size) {
  int32_t xd, yd, cxd = 0, cyd = 0, xs = 0, ys = 0, cxs = 0, cys = 0;
  uint32_t rop = emr::kSrcCopy, usage, offBmi, cbBmi, offBits, cbBits, blend = 0;
  bool ok = in.Skip(16) && in.I32(xd) && in.I32(yd);
  if (type == emr::STRETCHDIBITS) {
    ok = ok && in.I32(xs) && in.I32(ys) && in.I32(cxs) && in.I32(cys) && in.U32(offBmi) && in.U32(cbBmi) &&
         in.U32(offBits) && in.U32(cbBits) && in.U32(usage) && in.U32(rop) && in.I32(cxd) && in.I32(cyd);
  } else {
    ok = ok && in.I32(cxd) && in.I32(cyd) && in.U32(type == emr::ALPHABLEND ? blend : rop) && in.I32(xs) && in.I32(ys) &&
         in.Skip(24) && in.Skip(4) && in.U32(usage) && in.U32(offBmi) && in.U32(cbBmi) && in.U32(offBits) && in.U32(cbBits);
    if (type != emr::BITBLT) ok = ok && in.I32(cxs) && in.I32(cys);
  }
  if (!ok) return false;
  if (cbBmi == 0) {
    if (rop == emr::kPatCopy || rop == 0x42 || rop == 0xFF0062) {
      GraphicsPath box;
      box.AddRectangle(RectF(REAL(xd), REAL(yd), REAL(cxd), REAL(cyd)));
      m_device.SetTransform(toDevice());
      if (rop == emr::kPatCopy) {
        if (auto b = brush(m_dc.brush)) m_device.FillPath(box, *b);
      } else {
        m_device.FillPath(box, SolidBrush(rop == 0x42 ? Color(Color::Black) : Color(Color::White)));
      }
    }
    return true;
  }
  if (uint64_t(offBmi) + cbBmi > size || uint64_t(offBits) + cbBits > size) return false;
  const bool alpha = type == emr::ALPHABLEND && (blend >> 24) == 1;
  QImage pixels;
  if (!CDib::Read(rec + offBmi, cbBmi, rec + offBits, cbBits, alpha, pixels)) return true;
  if (type == emr::BITBLT) cxs = cxd, cys = cyd;
  const double sy = type == emr::STRETCHDIBITS ? double(pixels.height()) - ys - cys : ys;
  const float opacity = type == emr::ALPHABLEND ? float((blend >> 16) & 0xFF) / 255.0f : 1.0f;
  image(pixels, RectF(REAL(xs), REAL(sy), REAL(cxs), REAL(cys)), xd, yd, cxd, cyd, opacity);
  return true;
}

bool CGdiPlayback::gradient(CByteReader& in) {
  uint32_t vertices, objects, mode;
  if (!in.Skip(16) || !in.U32(vertices) || !in.U32(objects) || !in.U32(mode)) return false;
  const uint64_t per = mode == 2 ? 12 : 8;
  if (uint64_t(vertices) * 16 + uint64_t(objects) * per > in.Remaining()) return false;
  struct Vertex {
    int32_t x, y;
    Color c;
  };
  std::vector<Vertex> v(vertices);
  for (auto& p : v) {
    uint16_t r = 0, g = 0, b = 0, a = 0;
    in.I32(p.x), in.I32(p.y), in.U16(r), in.U16(g), in.U16(b), in.U16(a);
    p.c = Color(255, BYTE(r >> 8), BYTE(g >> 8), BYTE(b >> 8));
  }
  m_device.SetTransform(toDevice());
  for (uint32_t i = 0; i < objects; ++i) {
    uint32_t idx[3] = {0, 0, 0};
    for (uint32_t k = 0; k < per / 4; ++k) in.U32(idx[k]);
    if (idx[0] >= vertices || idx[1] >= vertices || (mode == 2 && idx[2] >= vertices)) return false;
    const Vertex &a = v[idx[0]], &b = v[idx[1]];
    GraphicsPath path;
    if (mode == 2) {
      const Vertex& c = v[idx[2]];
      const PointF tri[3] = {PointF(REAL(a.x), REAL(a.y)), PointF(REAL(b.x), REAL(b.y)), PointF(REAL(c.x), REAL(c.y))};
      path.AddPolygon(tri, 3);
      PathGradientBrush brush(tri, 3);
      const Color colors[3] = {a.c, b.c, c.c};
      int n = 3;
      brush.SetSurroundColors(colors, &n);
      brush.SetCenterColor(Color(255, BYTE((a.c.GetR() + b.c.GetR() + c.c.GetR()) / 3),
                                 BYTE((a.c.GetG() + b.c.GetG() + c.c.GetG()) / 3), BYTE((a.c.GetB() + b.c.GetB() + c.c.GetB()) / 3)));
      m_device.FillPath(path, brush);
      continue;
    }
    path.AddRectangle(RectF(REAL(std::min(a.x, b.x)), REAL(std::min(a.y, b.y)), REAL(std::abs(double(b.x) - a.x)), REAL(std::abs(double(b.y) - a.y))));
    const PointF end = mode == 0 ? PointF(REAL(b.x), REAL(a.y)) : PointF(REAL(a.x), REAL(b.y));
    if (end == PointF(REAL(a.x), REAL(a.y))) continue;
    m_device.FillPath(path, LinearGradientBrush(PointF(REAL(a.x), REAL(a.y)), end, a.c, b.c));
  }
  return true;
}

bool CGdiPlayback::clipRegion(CByteReader& in) {
  uint32_t bytes, mode;
  if (!in.U32(bytes) || !in.U32(mode)) return false;
  static const CombineMode modes[] = {CombineModeReplace, CombineModeIntersect, CombineModeUnion, CombineModeXor,
                                      CombineModeExclude, CombineModeReplace};
  if (mode < 1 || mode > 5) return true;
  if (bytes == 0) {
    if (mode == RGN_COPY) m_device.SetClip(nullptr, CombineModeReplace);
    return true;
  }
  uint32_t headerSize, kind, count, regionSize;
  if (bytes > in.Remaining() || !in.U32(headerSize) || !in.U32(kind) || !in.U32(count) || !in.U32(regionSize) ||
      headerSize != 32 || !in.Skip(16) || count > (bytes - 32) / 16)
    return false;
  GraphicsPath path;
  for (uint32_t i = 0; i < count; ++i) {
    int32_t l, t, r, b;
    if (!in.I32(l) || !in.I32(t) || !in.I32(r) || !in.I32(b)) return false;
    path.AddRectangle(RectF(REAL(l), REAL(t), REAL(double(r) - l), REAL(double(b) - t)));
  }
  m_device.SetTransform(m_toDevice);
  m_device.SetClip(&path, modes[mode]);
  return true;
}

// FILLRGN and PAINTRGN fill the region with their brush; FRAMERGN paints the band along its
// border, the record's width and height wide. INVERTRGN is not drawn: the device has no
// raster operations.
bool CGdiPlayback::region(uint32_t type, CByteReader& in) {
  uint32_t bytes, brushIndex = 0, headerSize, kind, count, regionSize;
  int32_t cx = 0, cy = 0;
  if (!in.Skip(16) || !in.U32(bytes)) return false;
  if ((type == emr::FILLRGN || type == emr::FRAMERGN) && !in.U32(brushIndex)) return false;
  if (type == emr::FRAMERGN && (!in.I32(cx) || !in.I32(cy))) return false;
  if (bytes > in.Remaining() || bytes < 32 || !in.U32(headerSize) || !in.U32(kind) || !in.U32(count) ||
      !in.U32(regionSize) || !in.Skip(16) || count > (bytes - 32) / 16)
    return false;
  GraphicsPath rects;
  for (uint32_t i = 0; i < count; ++i) {
    int32_t l, t, r, b;
    if (!in.I32(l) || !in.I32(t) || !in.I32(r) || !in.I32(b)) return false;
    rects.AddRectangle(RectF(REAL(l), REAL(t), REAL(double(r) - l), REAL(double(b) - t)));
  }
  if (type == emr::INVERTRGN || count == 0) return true;
  const BrushRec selected = m_dc.brush;
  if (type != emr::PAINTRGN && !select(brushIndex)) return true;
  const std::unique_ptr<Brush> fill = brush(m_dc.brush);
  m_dc.brush = selected;
  if (!fill) return true;
  Region area(&rects);
  if (type == emr::FRAMERGN) {
    // What stays inside when the region is moved by the band in each direction is not the band.
    Region inner(&rects);
    for (const auto& [dx, dy] : {std::pair{cx, 0}, {-cx, 0}, {0, cy}, {0, -cy}}) {
      Region moved(&rects);
      moved.Translate(REAL(dx), REAL(dy));
      inner.Intersect(moved);
    }
    area.Exclude(inner);
  }
  m_device.SetTransform(toDevice());
  m_device.FillPath(area.Path(), *fill);
  return true;
}

void CGdiPlayback::clipRect(CByteReader& in, CombineMode mode) {
  int32_t l, t, r, b;
  if (!in.I32(l) || !in.I32(t) || !in.I32(r) || !in.I32(b)) return;
  GraphicsPath path;
  path.AddRectangle(RectF(REAL(std::min(l, r)), REAL(std::min(t, b)), REAL(std::abs(double(r) - l)), REAL(std::abs(double(b) - t))));
  m_device.SetTransform(toDevice());
  m_device.SetClip(&path, mode);
}

bool CGdiPlayback::state(uint32_t type, CByteReader& in) {
  uint32_t v = 0;
  int32_t a = 0, b = 0;
  switch (type) {
    case emr::SETMAPMODE: if (in.U32(v) && v >= 1 && v <= 8) m_dc.mapMode = int(v); return true;
    case emr::SETWINDOWEXTEX: if (in.I32(a) && in.I32(b) && a && b) m_dc.wex = a, m_dc.wey = b; return true;
    case emr::SETWINDOWORGEX: if (in.I32(a) && in.I32(b)) m_dc.wox = a, m_dc.woy = b; return true;
    case emr::SETVIEWPORTEXTEX: if (in.I32(a) && in.I32(b) && a && b) m_dc.vex = a, m_dc.vey = b; return true;
    case emr::SETVIEWPORTORGEX: if (in.I32(a) && in.I32(b)) m_dc.vox = a, m_dc.voy = b; return true;
    case emr::SETBKMODE: if (in.U32(v)) m_dc.bkMode = v; return true;
    case emr::SETPOLYFILLMODE: if (in.U32(v)) m_dc.fillMode = v; return true;
    case emr::SETTEXTALIGN: if (in.U32(v)) m_dc.align = v; return true;
    case emr::SETTEXTCOLOR: if (in.U32(v)) m_dc.text = v; return true;
    case emr::SETBKCOLOR: if (in.U32(v)) m_dc.bk = v; return true;
    case emr::MOVETOEX:
      if (!in.I32(a) || !in.I32(b)) return false;
      m_dc.curX = a, m_dc.curY = b, m_figureX = a, m_figureY = b, m_pendingMove = true;
      return true;
    case emr::SETWORLDTRANSFORM: {
      Matrix m;
      if (readXform(in, m)) m_dc.world = m;
      return true;
    }
    case emr::MODIFYWORLDTRANSFORM: {
      Matrix m;
      const bool ok = readXform(in, m) && in.U32(v);
      if (v == 1) m_dc.world = Matrix();
      else if (ok && v == 2) m_dc.world = Matrix::Then(m, m_dc.world);
      else if (ok && v == 3) m_dc.world = Matrix::Then(m_dc.world, m);
      else if (ok && v == 4) m_dc.world = m;
      return true;
    }
    case emr::SAVEDC:
      m_saved.push_back(m_dc);
      m_device.Save();
      return true;
    case emr::RESTOREDC: {
      if (!in.I32(a)) return false;
      const int64_t target = a < 0 ? int64_t(m_saved.size()) + a : int64_t(a) - 1;
      if (target < 0 || target >= int64_t(m_saved.size())) return true;
      while (int64_t(m_saved.size()) > target) {
        m_dc = m_saved.back();
        m_saved.pop_back();
        m_device.Restore();
      }
      return true;
    }
    default: return true;
  }
}

bool CGdiPlayback::Record(uint32_t type, const uint8_t* rec, size_t size) {
  CByteReader in(rec + 8, size - 8);
  switch (type) {
    case emr::POLYBEZIER: case emr::POLYGON: case emr::POLYLINE: case emr::POLYBEZIERTO: case emr::POLYLINETO:
    case emr::POLYBEZIER16: case emr::POLYGON16: case emr::POLYLINE16: case emr::POLYBEZIERTO16: case emr::POLYLINETO16:
      return poly(type, in);
    case emr::POLYPOLYLINE: case emr::POLYPOLYGON: case emr::POLYPOLYLINE16: case emr::POLYPOLYGON16:
      return polyPoly(type, in);
    case emr::LINETO: {
      int32_t x, y;
      if (!in.I32(x) || !in.I32(y)) return false;
      const bool inPath = m_inPath;
      if (!inPath) takePath(), m_pendingMove = true;
      extend({PointF(REAL(x), REAL(y))}, false);
      if (!inPath) draw(takePath(), false, true);
      return true;
    }
    case emr::RECTANGLE: case emr::ELLIPSE: case emr::ROUNDRECT: {
      int32_t l, t, r, b, w = 0, h = 0;
      if (!in.I32(l) || !in.I32(t) || !in.I32(r) || !in.I32(b)) return false;
      if (type == emr::ROUNDRECT && (!in.I32(w) || !in.I32(h))) return false;
      const RectF box(REAL(std::min(l, r)), REAL(std::min(t, b)), REAL(std::abs(double(r) - l)), REAL(std::abs(double(b) - t)));
      GraphicsPath path;
      if (type == emr::ELLIPSE) path.AddEllipse(box);
      else if (type == emr::RECTANGLE || w <= 0 || h <= 0) path.AddRectangle(box);
      else {
        const REAL ew = std::min<REAL>(REAL(w), box.Width), eh = std::min<REAL>(REAL(h), box.Height);
        path.AddArc(box.X, box.Y, ew, eh, 180, 90);
        path.AddArc(box.GetRight() - ew, box.Y, ew, eh, 270, 90);
        path.AddArc(box.GetRight() - ew, box.GetBottom() - eh, ew, eh, 0, 90);
        path.AddArc(box.X, box.GetBottom() - eh, ew, eh, 90, 90);
        path.CloseFigure();
      }
      draw(path, true, true);
      return true;
    }
    case emr::BEGINPATH: takePath(); m_inPath = true; return true;
    case emr::ENDPATH: m_inPath = false; return true;
    case emr::ABORTPATH: takePath(); m_inPath = false; return true;
    case emr::CLOSEFIGURE:
      if (!m_pathTypes.empty()) m_pathTypes.back() |= PathPointTypeCloseSubpath;
      m_dc.curX = m_figureX, m_dc.curY = m_figureY, m_pendingMove = true;
      return true;
    case emr::FILLPATH: case emr::STROKEPATH: case emr::STROKEANDFILLPATH:
      m_inPath = false;
      draw(takePath(), type != emr::STROKEPATH, type != emr::FILLPATH);
      return true;
    case emr::SELECTCLIPPATH: {
      uint32_t mode;
      if (!in.U32(mode)) return false;
      static const CombineMode modes[] = {CombineModeReplace, CombineModeIntersect, CombineModeUnion, CombineModeXor,
                                          CombineModeExclude, CombineModeReplace};
      const GraphicsPath path = takePath();
      m_inPath = false;
      m_device.SetTransform(toDevice());
      if (mode >= 1 && mode <= 5) m_device.SetClip(&path, modes[mode]);
      return true;
    }
    case emr::INTERSECTCLIPRECT: clipRect(in, CombineModeIntersect); return true;
    case emr::EXCLUDECLIPRECT: clipRect(in, CombineModeExclude); return true;
    case emr::EXTSELECTCLIPRGN: return clipRegion(in);
    case emr::FILLRGN: case emr::FRAMERGN: case emr::INVERTRGN: case emr::PAINTRGN: return region(type, in);
    case emr::CREATEPEN: case emr::EXTCREATEPEN: case emr::CREATEBRUSHINDIRECT: case emr::CREATEDIBPATTERNBRUSHPT:
    case emr::EXTCREATEFONTINDIRECTW: case emr::SELECTOBJECT: case emr::DELETEOBJECT:
      return object(type, in, rec, size);
    case emr::EXTTEXTOUTW: return text(in, rec, size);
    case emr::STRETCHDIBITS: case emr::BITBLT: case emr::STRETCHBLT: case emr::ALPHABLEND:
      return bitmap(type, in, rec, size);
    case emr::GRADIENTFILL: return gradient(in);
    case emr::GDICOMMENT: {
      uint32_t bytes;
      if (!in.U32(bytes) || bytes > in.Remaining()) return false;
      m_device.Comment(rec + 12, bytes);
      return true;
    }
    default: return state(type, in);
  }
}

bool CGdiPlayback::Run(const uint8_t* data, size_t size, std::string& error, const CEmfPlayer::AfterRecord* after) {
  std::vector<CEmfPlayer::Record> records;
  const bool complete = CEmfPlayer::Records(data, size, records, &error);
  if (after && !records.empty() && !(*after)(0, toDevice())) return complete;
  for (size_t i = 1; i < records.size(); ++i) {
    const auto& r = records[i];
    if (!Record(r.type, data + r.offset, r.size)) {
      error = "damaged record " + std::to_string(r.type) + " at offset " + std::to_string(r.offset);
      return false;
    }
    if (after && !(*after)(i, toDevice())) break;
  }
  return complete;
}

