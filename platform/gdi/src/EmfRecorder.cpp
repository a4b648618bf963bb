#include "platform/gdi/EmfRecorder.h"

#include <QPainterPathStroker>

#include <algorithm>
#include <array>
#include <cstring>
#include <tuple>
#include <cmath>
#include <limits>
#include <utility>

#include "BrushRaster.h"
#include "EmfRecords.h"
#include "RecordWriter.h"
#include "FontFace.h"
#include "QtConvert.h"
#include "platform/FixedText.h"
#include "platform/gdi/HatchBrush.h"
#include "platform/gdi/LinearGradientBrush.h"
#include "platform/gdi/ReferenceDevice.h"
#include "platform/gdi/SolidBrush.h"

using namespace Gdiplus;

namespace {

// Rounded halves away from zero, as lround rounds, without its call: every coordinate and extent
// written passes here. Within the clamp the truncated value and what remains are exact.
int32_t toInt(double v) {
  if (!std::isfinite(v)) return 0;
  const double clamped = std::clamp(v, -1073741824.0, 1073741823.0);
  const auto whole = int32_t(clamped);
  const double rest = clamped - whole;
  return whole + (rest >= 0.5) - (rest <= -0.5);
}

COLORREF colorRef(const Color& c) { return c.ToCOLORREF(); }

void writeXform(CByteWriter& out, const Matrix& m) {
  for (double v : m.Elements()) {
    const float f = float(v);
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    out.U32(bits);
  }
}

void writeRect(CByteWriter& out, const RECTL& r) {
  out.I32(r.left);
  out.I32(r.top);
  out.I32(r.right);
  out.I32(r.bottom);
}

bool opaque(const QImage& image) {
  if (!image.hasAlphaChannel()) return true;
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < argb.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x)
      if (qAlpha(row[x]) != 255) return false;
  }
  return true;
}

// The corners of an axis-aligned rectangle of four points, or false.
bool axisRect(const double (&x)[4], const double (&y)[4], RECTL& rect) {
  const bool horizontalFirst = x[0] != x[1];
  if (horizontalFirst ? (y[0] != y[1] || x[1] != x[2] || y[2] != y[3] || x[3] != x[0])
                      : (x[0] != x[1] || y[1] != y[2] || x[2] != x[3] || y[3] != y[0]))
    return false;
  rect = RECTL{toInt(std::min(x[0], x[2])), toInt(std::min(y[0], y[2])), toInt(std::max(x[0], x[2])),
               toInt(std::max(y[0], y[2]))};
  return true;
}

// A path of one figure of four straight sides: its corners in logical units, rounded as written
// when `rounded`, or false (also when a corner is off a whole unit and not rounded).
bool logicalRect(const GraphicsPath& path, const Matrix& toLogical, bool rounded, RECTL& rect) {
  const auto& p = path.Points();
  const auto& t = path.Types();
  if (p.size() != 4) return false;
  for (size_t i = 1; i < 4; ++i)
    if ((t[i] & PathPointTypePathTypeMask) != PathPointTypeLine) return false;
  double x[4], y[4];
  for (int i = 0; i < 4; ++i) {
    toLogical.Map(p[i].X, p[i].Y, x[i], y[i]);
    if (rounded) x[i] = toInt(x[i]), y[i] = toInt(y[i]);
    else if (x[i] != std::round(x[i]) || y[i] != std::round(y[i])) return false;
  }
  return axisRect(x, y, rect);
}

// One open figure of straight lines.
bool isOpenPolyline(const GraphicsPath& path) {
  const auto& t = path.Types();
  if (t.size() < 2 || (t[0] & PathPointTypePathTypeMask) != PathPointTypeStart) return false;
  for (size_t i = 1; i < t.size(); ++i)
    if ((t[i] & PathPointTypePathTypeMask) != PathPointTypeLine) return false;
  return !(t.back() & PathPointTypeCloseSubpath);
}

}  // namespace

CDeviceCaps CEmfRecorder::ScreenReference() {
  CDeviceCaps caps = CReferenceDevice::Reference();
  caps.metafile = true;
  return caps;
}

Matrix CEmfRecorder::base() { return Matrix(1.0 / 16, 0, 0, 1.0 / 16, 0, 0); }

CEmfRecorder::CEmfRecorder(const CDeviceCaps& reference, const RECTL* frame, std::u16string description)
    : m_caps(reference), m_description(std::move(description)), m_writer(std::make_unique<CRecordWriter>()),
      m_held(std::make_unique<CRecordWriter>()) {
  m_caps.metafile = true;
  if (!(m_caps.dpiX > 0)) m_caps.dpiX = 96;
  if (!(m_caps.dpiY > 0)) m_caps.dpiY = 96;
  if (frame) m_hasFrame = true, m_frame = *frame;
  m_x0 = m_y0 = std::numeric_limits<double>::infinity();
  m_x1 = m_y1 = -std::numeric_limits<double>::infinity();
  setWorld(base());
  begin(emr::SETBKMODE);
  out().U32(1);  // TRANSPARENT
  end();
  begin(emr::SETTEXTALIGN);
  out().U32(24);  // TA_BASELINE
  end();
}

CEmfRecorder::~CEmfRecorder() = default;

void CEmfRecorder::begin(uint32_t type) {
  const bool rectangleClip = type == emr::INTERSECTCLIPRECT || type == emr::EXCLUDECLIPRECT;
  switch (type) {
    case emr::SETWORLDTRANSFORM: case emr::SETPOLYFILLMODE: case emr::SELECTOBJECT: case emr::SETTEXTCOLOR:
    case emr::SETBKCOLOR: case emr::SETBKMODE: case emr::EXTSELECTCLIPRGN: case emr::INTERSECTCLIPRECT:
    case emr::EXCLUDECLIPRECT:
      keepSaved(rectangleClip);
      break;
    default: break;
  }
  const bool held = rectangleClip && !m_saved.empty() && m_saved.back().held;
  if (!held) release();
  m_to = held ? m_held.get() : m_writer.get();
  m_to->Begin(type);
}

void CEmfRecorder::beginOutside(uint32_t type) {
  m_to = m_writer.get();
  m_to->Begin(type);
}

void CEmfRecorder::keepSaved(bool hold) {
  if (m_saved.empty() || m_saved.back().written) return;
  // One save waits at most: an outer one goes out before.
  release();
  m_saved.back().written = true;
  m_saved.back().held = hold;
  CRecordWriter& to = hold ? *m_held : *m_writer;
  to.Begin(emr::SAVEDC);
  to.End();
}

void CEmfRecorder::release() {
  if (m_held->Empty()) return;
  m_writer->Take(*m_held);
  for (Saved& saved : m_saved) saved.held = false;
}

// The saves whose SAVEDC is not written before the selection, from the latest down, keep it.
void CEmfRecorder::keepAcrossRestores(uint32_t Selection::*slot) {
  for (auto saved = m_saved.rbegin(); saved != m_saved.rend() && (!saved->written || saved->held); ++saved)
    saved->selected.*slot = m_selected.*slot;
}

CByteWriter& CEmfRecorder::out() { return m_to->Current(); }

void CEmfRecorder::end() { m_to->End(); }

void CEmfRecorder::setWorld(const Matrix& world) {
  const auto& a = world.Elements();
  const auto& b = m_world.Elements();
  bool same = true;
  for (int i = 0; i < 6; ++i) same = same && float(a[i]) == float(b[i]);
  if (same && m_writer->Count() > 0) return;
  begin(emr::SETWORLDTRANSFORM);
  writeXform(out(), world);
  end();
  m_world = asWritten(world);
}

// A power of two keeps the transform of a played recording exactly the one written.
CEmfRecorder::Local CEmfRecorder::local() const {
  const double s = m_transform.ScaleFactor();
  const double q = s > 0 && std::isfinite(s) ? std::exp2(std::round(std::log2(16 * s))) : 16;
  return Local{Matrix::Then(Matrix(1 / q, 0, 0, 1 / q, 0, 0), m_transform), q};
}

// Only what the clip lets through counts towards the extent.
void CEmfRecorder::include(double x0, double y0, double x1, double y1) {
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
  x0 = std::max(x0, m_clip.x0), y0 = std::max(y0, m_clip.y0), x1 = std::min(x1, m_clip.x1), y1 = std::min(y1, m_clip.y1);
  if (x0 >= x1 || y0 >= y1) return;
  m_x0 = std::min(m_x0, x0), m_y0 = std::min(m_y0, y0), m_x1 = std::max(m_x1, x1), m_y1 = std::max(m_y1, y1);
}

// Extents come from the rounded logical coordinates and the transform as written, so that a played
// recording gives the same bounds.
Matrix CEmfRecorder::toLogical() const { return Matrix::Then(m_transform, Matrix(16, 0, 0, 16, 0, 0)); }

void CEmfRecorder::includePath(const GraphicsPath& path, double grow) {
  const RECTL r = logicalBounds(path, toLogical());
  include(r.left / 16.0 - grow, r.top / 16.0 - grow, r.right / 16.0 + grow, r.bottom / 16.0 + grow);
}

RECTL CEmfRecorder::deviceBounds(const GraphicsPath& path, double grow) const {
  const RECTL r = logicalBounds(path, toLogical());
  return RECTL{toInt(std::floor(r.left / 16.0 - grow)), toInt(std::floor(r.top / 16.0 - grow)),
               toInt(std::ceil(r.right / 16.0 + grow)) - 1, toInt(std::ceil(r.bottom / 16.0 + grow)) - 1};
}

Matrix CEmfRecorder::asWritten(const Matrix& m) {
  const auto& e = m.Elements();
  return Matrix(float(e[0]), float(e[1]), float(e[2]), float(e[3]), float(e[4]), float(e[5]));
}

RECTL CEmfRecorder::includeLocal(const RECTL& logical, const Matrix& world) {
  const Matrix written = asWritten(world);
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (auto [lx, ly] : {std::pair{logical.left, logical.top}, std::pair{logical.right, logical.top},
                        std::pair{logical.left, logical.bottom}, std::pair{logical.right, logical.bottom}}) {
    double x, y;
    written.Map(lx, ly, x, y);
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  }
  include(x0, y0, x1, y1);
  return RECTL{toInt(std::floor(x0)), toInt(std::floor(y0)), toInt(std::ceil(x1)) - 1, toInt(std::ceil(y1)) - 1};
}

RECTL CEmfRecorder::logicalBounds(const GraphicsPath& path, const Matrix& toLogical) const {
  RECTL r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (const PointF& p : path.Points()) {
    double x, y;
    toLogical.Map(p.X, p.Y, x, y);
    const int32_t ix = toInt(x), iy = toInt(y);
    r = RECTL{std::min(r.left, ix), std::min(r.top, iy), std::max(r.right, ix), std::max(r.bottom, iy)};
  }
  return path.Empty() ? RECTL{0, 0, 0, 0} : r;
}

void CEmfRecorder::writePath(const GraphicsPath& path, const Matrix& toLogical, bool filled) {
  const auto& points = path.Points();
  const auto& types = path.Types();
  auto point = [&](size_t i) {
    double x, y;
    toLogical.Map(points[i].X, points[i].Y, x, y);
    return POINTL{toInt(x), toInt(y)};
  };
  // A fill closes its figures itself; a closed figure followed by a point that is no start still
  // needs its close.
  auto close = [&](size_t next) {
    if (filled && (next == points.size() || (types[next] & PathPointTypePathTypeMask) == PathPointTypeStart)) return;
    begin(emr::CLOSEFIGURE);
    end();
  };
  begin(emr::BEGINPATH);
  end();
  size_t i = 0;
  while (i < points.size()) {
    const BYTE kind = types[i] & PathPointTypePathTypeMask;
    if (kind == PathPointTypeStart || i == 0) {
      begin(emr::MOVETOEX);
      const POINTL p = point(i);
      out().I32(p.x);
      out().I32(p.y);
      end();
      if (types[i] & PathPointTypeCloseSubpath) close(i + 1);
      ++i;
      continue;
    }
    size_t j = i;
    bool closed = false;
    while (j < points.size() && (types[j] & PathPointTypePathTypeMask) == kind && !closed) closed = (types[j++] & PathPointTypeCloseSubpath) != 0;
    if (kind == PathPointTypeBezier) j = i + (j - i) / 3 * 3;
    if (j == i) j = std::min(points.size(), i + 1);
    std::vector<POINTL> run;
    for (size_t k = i; k < j; ++k) run.push_back(point(k));
    RECTL bounds{run[0].x, run[0].y, run[0].x, run[0].y};
    for (const POINTL& p : run)
      bounds = RECTL{std::min(bounds.left, p.x), std::min(bounds.top, p.y), std::max(bounds.right, p.x), std::max(bounds.bottom, p.y)};
    begin(kind == PathPointTypeBezier ? emr::POLYBEZIERTO : emr::POLYLINETO);
    writeRect(out(), bounds);
    out().U32(uint32_t(run.size()));
    for (const POINTL& p : run) out().I32(p.x), out().I32(p.y);
    end();
    if (types[j - 1] & PathPointTypeCloseSubpath) close(j);
    i = j;
  }
  begin(emr::ENDPATH);
  end();
}

void CEmfRecorder::writePolyline(const GraphicsPath& path, const Matrix& toLogical) {
  std::vector<POINTL> points;
  for (const PointF& p : path.Points()) {
    double x, y;
    toLogical.Map(p.X, p.Y, x, y);
    points.push_back(POINTL{toInt(x), toInt(y)});
  }
  if (points.size() == 2) {
    begin(emr::MOVETOEX);
    out().I32(points[0].x);
    out().I32(points[0].y);
    end();
    begin(emr::LINETO);
    out().I32(points[1].x);
    out().I32(points[1].y);
    end();
    return;
  }
  begin(emr::POLYLINE);
  writeRect(out(), logicalBounds(path, toLogical));
  out().U32(uint32_t(points.size()));
  for (const POINTL& p : points) out().I32(p.x), out().I32(p.y);
  end();
}

void CEmfRecorder::setFillMode(FillMode mode) {
  if (mode == m_fillMode) return;
  begin(emr::SETPOLYFILLMODE);
  out().U32(mode == FillModeWinding ? 2 : 1);
  end();
  m_fillMode = mode;
}

bool CEmfRecorder::selectObject(uint32_t create, const CByteWriter& body, uint32_t Selection::*slot, bool passing,
                                const CByteWriter* context) {
  std::vector<uint8_t>& key = m_key;
  key.resize(4);
  std::memcpy(key.data(), &create, 4);
  key.insert(key.end(), body.Data().begin(), body.Data().end());
  if (context) key.insert(key.end(), context->Data().begin(), context->Data().end());
  const auto found = passing ? m_kept.end() : m_kept.find(key);
  const bool kept = !passing && (found != m_kept.end() || m_kept.size() < kKeptObjects);
  const uint32_t handle = found != m_kept.end() ? found->second : kept ? uint32_t(m_kept.size()) + 1 : kPassingHandle;
  uint32_t& selected = m_selected.*slot;
  // A kept object is made and selected before the saves that wait, so that their restores keep it.
  const auto open = [&](uint32_t type) { kept ? beginOutside(type) : begin(type); };
  if (found == m_kept.end()) {
    if (kept) m_kept.emplace(key, handle);
    open(create);
    out().U32(handle);
    out().Bytes(body.Data().data(), body.Size());
    end();
    m_handles = std::max(m_handles, handle + 1);
    selected = 0;
  }
  if (selected != handle) {
    open(emr::SELECTOBJECT);
    out().U32(handle);
    end();
    selected = handle;
    if (kept) keepAcrossRestores(slot);
  }
  return kept;
}

void CEmfRecorder::dropObject(uint32_t stock, uint32_t Selection::*slot) {
  begin(emr::SELECTOBJECT);
  out().U32(stock);
  end();
  begin(emr::DELETEOBJECT);
  out().U32(kPassingHandle);
  end();
  m_selected.*slot = 0;
}

// Saves with nothing changed inside them write nothing: most keep only a fill or a stroke.
void CEmfRecorder::Save() { m_saved.push_back(Saved{m_world, m_clip, m_clipShape, m_fillMode, m_textColor, m_selected}); }

void CEmfRecorder::Restore() {
  if (m_saved.empty()) return;
  Saved& saved = m_saved.back();
  // A save with nothing drawn since it leaves no trace.
  if (saved.held) {
    m_held->Discard();
  } else if (saved.written) {
    begin(emr::RESTOREDC);
    out().I32(-1);
    end();
  }
  m_world = saved.world;
  m_clip = saved.clip;
  m_clipShape = std::move(saved.clipShape);
  m_fillMode = saved.fillMode;
  m_textColor = saved.textColor;
  m_selected = saved.selected;
  m_saved.pop_back();
}

// The path as a clip records it: fill mode, point types and logical points; a rectangle by its
// corners alone, however its points run.
std::vector<int32_t> CEmfRecorder::clipShape(const GraphicsPath& path) const {
  const Matrix logical = toLogical();
  if (RECTL r; logicalRect(path, logical, true, r)) return {-1, r.left, r.top, r.right, r.bottom};
  std::vector<int32_t> shape{int32_t(path.GetFillMode())};
  shape.reserve(1 + path.Points().size() * 3);
  for (size_t i = 0; i < path.Points().size(); ++i) {
    double x, y;
    logical.Map(path.Points()[i].X, path.Points()[i].Y, x, y);
    shape.insert(shape.end(), {int32_t(path.Types()[i]), toInt(x), toInt(y)});
  }
  return shape;
}

// A clip is written only when it changes what the clip is: setting or intersecting the very path
// that makes the clip, or removing no clip, writes nothing.
void CEmfRecorder::SetClip(const GraphicsPath* path, CombineMode mode) {
  if (!path) {
    if (mode != CombineModeReplace || !m_clipShape.clipped) return;
    begin(emr::EXTSELECTCLIPRGN);
    out().U32(0);
    out().U32(5);  // RGN_COPY
    end();
    m_clip = ClipBox();
    m_clipShape = ClipShape();
    return;
  }
  std::vector<int32_t> shape = clipShape(*path);
  const bool same = m_clipShape.clipped && m_clipShape.exact == shape;
  if (same && (mode == CombineModeReplace || mode == CombineModeIntersect)) return;
  const bool wasClipped = m_clipShape.clipped;
  const bool exact = mode == CombineModeReplace || (mode == CombineModeIntersect && !m_clipShape.clipped);
  m_clipShape = ClipShape{true, exact ? std::move(shape) : std::vector<int32_t>()};
  const RECTL r = logicalBounds(*path, toLogical());
  const ClipBox box{r.left / 16.0, r.top / 16.0, r.right / 16.0, r.bottom / 16.0};
  if (mode == CombineModeReplace) m_clip = box;
  else if (mode == CombineModeIntersect)
    m_clip = ClipBox{std::max(m_clip.x0, box.x0), std::max(m_clip.y0, box.y0), std::min(m_clip.x1, box.x1), std::min(m_clip.y1, box.y1)};
  else if (mode == CombineModeUnion || mode == CombineModeXor)
    m_clip = ClipBox{std::min(m_clip.x0, box.x0), std::min(m_clip.y0, box.y0), std::max(m_clip.x1, box.x1), std::max(m_clip.y1, box.y1)};
  setWorld(base());
  RECTL rect;
  if ((mode == CombineModeIntersect || mode == CombineModeExclude || mode == CombineModeReplace) &&
      logicalRect(*path, toLogical(), true, rect)) {
    if (mode == CombineModeReplace && wasClipped) {
      begin(emr::EXTSELECTCLIPRGN);
      out().U32(0);
      out().U32(5);  // RGN_COPY
      end();
    }
    begin(mode == CombineModeExclude ? emr::EXCLUDECLIPRECT : emr::INTERSECTCLIPRECT);
    writeRect(out(), rect);
    end();
    return;
  }
  keepSaved(false);
  setFillMode(path->GetFillMode());
  writePath(*path, Matrix::Then(m_transform, Matrix(16, 0, 0, 16, 0, 0)));
  begin(emr::SELECTCLIPPATH);
  const uint32_t modes[] = {5, 1, 2, 3, 4, 5};
  out().U32(modes[std::clamp(int(mode), 0, 5)]);
  end();
}

void CEmfRecorder::clipToPath(const GraphicsPath& path) { SetClip(&path, CombineModeIntersect); }

void CEmfRecorder::fillSolid(const GraphicsPath& path, COLORREF color, const Brush* hatch) {
  const Matrix toLogical = Matrix::Then(m_transform, Matrix(16, 0, 0, 16, 0, 0));
  setWorld(base());
  setFillMode(path.GetFillMode());
  const auto* h = static_cast<const HatchBrush*>(hatch);
  CByteWriter brush;
  brush.U32(h ? 2 : 0);  // BS_HATCHED : BS_SOLID
  brush.U32(color);
  brush.U32(h ? uint32_t(h->GetHatchStyle()) : 0);
  const bool kept = selectObject(emr::CREATEBRUSHINDIRECT, brush, &Selection::brush);
  const bool backdrop = h && h->Back().GetA() == 255;
  if (backdrop) {
    begin(emr::SETBKCOLOR);
    out().U32(colorRef(h->Back()));
    end();
    begin(emr::SETBKMODE);
    out().U32(2);
    end();
  }
  writePath(path, toLogical, true);
  begin(emr::FILLPATH);
  writeRect(out(), deviceBounds(path, 0));
  end();
  if (backdrop) {
    begin(emr::SETBKMODE);
    out().U32(1);
    end();
  }
  if (!kept) dropObject(emr::kStockObject | 5, &Selection::brush);  // NULL_BRUSH
}

// A gradient along a device axis whose span covers the path is one GRADIENTFILL of the path's
// bounds; the colours at the bounds come from the gradient line.
bool CEmfRecorder::fillAxisGradient(const GraphicsPath& path, const Brush& brush) {
  const auto& g = static_cast<const LinearGradientBrush&>(brush);
  if (g.Color1().GetA() != 255 || g.Color2().GetA() != 255) return false;
  const Matrix m = Matrix::Then(g.Transform(), m_transform);
  const auto& e = m.Elements();
  if (std::abs(e[1]) > 1e-9 * std::abs(e[0]) || std::abs(e[2]) > 1e-9 * std::abs(e[3])) return false;
  double x1, y1, x2, y2;
  m.Map(g.Start().X, g.Start().Y, x1, y1);
  m.Map(g.End().X, g.End().Y, x2, y2);
  const bool horizontal = std::abs(y2 - y1) <= 1e-9 * std::abs(x2 - x1);
  const bool vertical = std::abs(x2 - x1) <= 1e-9 * std::abs(y2 - y1);
  if (horizontal == vertical) return false;
  const Matrix toLogical = Matrix::Then(m_transform, Matrix(16, 0, 0, 16, 0, 0));
  const RECTL r = logicalBounds(path, toLogical);
  const double a = horizontal ? x1 * 16 : y1 * 16, b = horizontal ? x2 * 16 : y2 * 16;
  const double lo = horizontal ? r.left : r.top, hi = horizontal ? r.right : r.bottom;
  if (std::min(lo, hi) < std::min(a, b) - 8 || std::max(lo, hi) > std::max(a, b) + 8) return false;
  auto colorAt = [&](double v) {
    const double t = std::clamp((v - a) / (b - a), 0.0, 1.0);
    auto ch = [&](int shift) {
      return uint16_t(std::lround(((g.Color1().GetValue() >> shift) & 0xFF) * (1 - t) + ((g.Color2().GetValue() >> shift) & 0xFF) * t) << 8);
    };
    return std::array<uint16_t, 4>{ch(16), ch(8), ch(0), uint16_t(0xFF00)};
  };
  RECTL exact;
  const bool clip = !logicalRect(path, toLogical, false, exact);
  if (clip) {
    Save();
    clipToPath(path);
  }
  setWorld(base());
  begin(emr::GRADIENTFILL);
  writeRect(out(), RECTL{toInt(std::floor(r.left / 16.0)), toInt(std::floor(r.top / 16.0)), toInt(std::ceil(r.right / 16.0)) - 1,
                         toInt(std::ceil(r.bottom / 16.0)) - 1});
  out().U32(2);
  out().U32(1);
  out().U32(horizontal ? 0 : 1);
  for (const auto& [x, y, c] : {std::tuple{r.left, r.top, colorAt(lo)}, std::tuple{r.right, r.bottom, colorAt(hi)}}) {
    out().I32(x);
    out().I32(y);
    for (uint16_t v : c) out().U16(v);
  }
  out().U32(0);
  out().U32(1);
  end();
  if (clip) Restore();
  return true;
}

void CEmfRecorder::fillRaster(const GraphicsPath& path, const Brush& brush) {
  const RECTL d = deviceBounds(path, 0);
  const QRect area(d.left, d.top, std::max(1, d.right - d.left + 1), std::max(1, d.bottom - d.top + 1));
  const double shrink = std::max(1.0, double(std::max(area.width(), area.height())) / kMaxRasterSide);
  const QRect pixels(0, 0, std::max(1, int(std::ceil(area.width() / shrink))), std::max(1, int(std::ceil(area.height() / shrink))));
  const Matrix toPixels = Matrix::Then(m_transform, Matrix(1 / shrink, 0, 0, 1 / shrink, -area.x() / shrink, -area.y() / shrink));
  const QImage image = CBrushRaster::Render(brush, toPixels, pixels);
  const RECTL dest{area.left() * 16, area.top() * 16, (area.left() + area.width()) * 16, (area.top() + area.height()) * 16};
  Save();
  clipToPath(path);
  setWorld(base());
  bitmapRecord(image, dest, !opaque(image), 255);
  Restore();
}

void CEmfRecorder::FillPath(const GraphicsPath& path, const Brush& brush) {
  if (path.Empty()) return;
  includePath(path, 0);
  switch (brush.GetType()) {
    case BrushTypeSolidColor: {
      const Color c = static_cast<const SolidBrush&>(brush).GetColorValue();
      if (c.GetA() == 0) return;
      if (c.GetA() == 255) return fillSolid(path, colorRef(c), nullptr);
      QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
      pixel.setPixelColor(0, 0, QtConvert::ToQt(c));
      const RECTL dest = logicalBounds(path, toLogical());
      Save();
      clipToPath(path);
      setWorld(base());
      bitmapRecord(pixel, dest, true, 255);
      Restore();
      return;
    }
    case BrushTypeHatchFill: {
      const auto& h = static_cast<const HatchBrush&>(brush);
      if (h.Fore().GetA() == 255 && (h.Back().GetA() == 0 || h.Back().GetA() == 255))
        return fillSolid(path, colorRef(h.Fore()), &brush);
      return fillRaster(path, brush);
    }
    case BrushTypeLinearGradient:
      if (fillAxisGradient(path, brush)) return;
      return fillRaster(path, brush);
    default: return fillRaster(path, brush);
  }
}

void CEmfRecorder::StrokePath(const GraphicsPath& path, const Pen& pen) {
  if (path.Empty()) return;
  Color color;
  pen.GetColor(&color);
  const Brush* penBrush = pen.GetBrushRef();
  const bool hatchPen = penBrush && penBrush->GetType() == BrushTypeHatchFill &&
                        static_cast<const HatchBrush*>(penBrush)->Fore().GetA() == 255;
  const double scale = m_transform.ScaleFactor();
  if ((penBrush && !hatchPen) || (!penBrush && color.GetA() != 255)) {
    if (!penBrush && color.GetA() == 0) return;
    QPainterPathStroker stroker;
    stroker.setWidth(pen.GetWidth() > 0 ? pen.GetWidth() * scale : 1.0);
    stroker.setCapStyle(pen.GetStartCap() == LineCapRound ? Qt::RoundCap : pen.GetStartCap() == LineCapSquare ? Qt::SquareCap : Qt::FlatCap);
    stroker.setJoinStyle(pen.GetLineJoin() == LineJoinRound ? Qt::RoundJoin : pen.GetLineJoin() == LineJoinBevel ? Qt::BevelJoin : Qt::MiterJoin);
    if (!pen.DashPattern().empty()) {
      QList<qreal> dashes(pen.DashPattern().begin(), pen.DashPattern().end());
      stroker.setDashPattern(dashes);
    }
    const GraphicsPath outline = QtConvert::FromQt(stroker.createStroke(QtConvert::ToQt(m_transform).map(QtConvert::ToQt(path))).simplified());
    const Matrix saved = m_transform;
    m_transform = Matrix();
    FillPath(outline, penBrush ? *penBrush : static_cast<const Brush&>(SolidBrush(color)));
    m_transform = saved;
    return;
  }
  const bool cosmetic = !(pen.GetWidth() > 0);
  const uint32_t width = cosmetic ? 1 : uint32_t(std::max(1, toInt(pen.GetWidth() * scale * 16)));
  includePath(path, cosmetic ? 1 : width / 32.0);
  uint32_t style = cosmetic ? 0 : 0x10000;  // PS_GEOMETRIC
  style |= pen.DashPattern().empty() ? 0 : 7;
  if (!cosmetic) {
    style |= pen.GetStartCap() == LineCapRound ? 0 : pen.GetStartCap() == LineCapSquare ? 0x100 : 0x200;
    style |= pen.GetLineJoin() == LineJoinRound ? 0 : pen.GetLineJoin() == LineJoinBevel ? 0x1000 : 0x2000;
  }
  std::vector<uint32_t> entries;
  const double exact = cosmetic ? 16.0 : pen.GetWidth() * scale * 16;
  for (REAL v : pen.DashPattern()) entries.push_back(uint32_t(std::max(1, toInt(v * exact))));
  setWorld(base());
  CByteWriter made;
  for (int i = 0; i < 4; ++i) made.U32(0);  // no bitmap
  made.U32(style);
  made.U32(width);
  const auto* hatch = hatchPen ? static_cast<const HatchBrush*>(penBrush) : nullptr;
  made.U32(hatch ? 2 : 0);
  made.U32(hatch ? colorRef(hatch->Fore()) : colorRef(color));
  made.U32(hatch ? uint32_t(hatch->GetHatchStyle()) : 0);
  made.U32(uint32_t(entries.size()));
  for (uint32_t v : entries) made.U32(v);
  const bool kept = selectObject(emr::EXTCREATEPEN, made, &Selection::pen);
  const Matrix toLogical = Matrix::Then(m_transform, Matrix(16, 0, 0, 16, 0, 0));
  // A cosmetic polyline would leave out its last pixel.
  if (!cosmetic && isOpenPolyline(path)) {
    writePolyline(path, toLogical);
  } else {
    writePath(path, toLogical);
    begin(emr::STROKEPATH);
    writeRect(out(), deviceBounds(path, cosmetic ? 1 : width / 32.0));
    end();
  }
  if (!kept) dropObject(emr::kStockObject | 7, &Selection::pen);  // BLACK_PEN
}

void CEmfRecorder::DrawText(const CTextRun& run) {
  if (run.text.empty() || run.color.GetA() == 0 || !(run.emSize > 0)) return;
  const Local l = local();
  LOGFONT font = run.font;
  font.lfHeight = -std::max(1, toInt(run.emSize * l.scale));
  font.lfWidth = font.lfEscapement = font.lfOrientation = 0;
  CByteWriter& made = m_fontBody;
  made.Clear();
  WriteLogFont(made, font);
  // Readers such as LibreOffice size a font by the world transform in force when it is made, so it
  // is made under the text's own, and made again under a world of another scale.
  setWorld(l.emf);
  CByteWriter& world = m_fontWorld;
  world.Clear();
  for (int i = 0; i < 4; ++i) world.F64(m_world.Elements()[i]);
  // What a comment says of a text (its character set, say) is read into the font made next.
  const bool kept = selectObject(emr::EXTCREATEFONTINDIRECTW, made, &Selection::font, m_commentSinceFont, &world);
  m_commentSinceFont = false;
  const COLORREF color = colorRef(run.color);
  if (color != m_textColor) {
    begin(emr::SETTEXTCOLOR);
    out().U32(color);
    end();
    m_textColor = color;
  }
  std::vector<int32_t> dx;
  dx.reserve(run.text.size());
  double pos = run.x;
  for (size_t i = 0; i < run.text.size(); ++i) {
    const double next = pos + (i < run.advances.size() ? run.advances[i] : 0);
    dx.push_back(toInt(next * l.scale) - toInt(pos * l.scale));
    pos = next;
  }
  const CFontFace& face = CFontFace::Get(FixedTextView(run.font.lfFaceName), run.font.lfWeight >= 600, run.font.lfItalic);
  const int32_t x = toInt(run.x * l.scale), y = toInt(run.y * l.scale), em = -font.lfHeight;
  int32_t advance = 0;
  for (int32_t v : dx) advance += v;
  const RECTL box{std::min(x, x + advance), toInt(y - face.Ascent(em)), std::max(x, x + advance), toInt(y + face.Descent(em))};
  const RECTL bounds = includeLocal(box, l.emf);
  const uint32_t chars = uint32_t(run.text.size());
  const uint32_t textBytes = (chars * 2 + 3) / 4 * 4;
  begin(emr::EXTTEXTOUTW);
  writeRect(out(), bounds);
  out().U32(2);  // GM_ADVANCED
  out().U32(0);
  out().U32(0);
  out().I32(x);
  out().I32(y);
  out().U32(chars);
  out().U32(76);
  out().U32(0);
  writeRect(out(), RECTL{0, 0, -1, -1});
  out().U32(76 + textBytes);
  for (char16_t c : run.text) out().U16(c);
  while (out().Size() % 4) out().U8(0);
  for (int32_t v : dx) out().I32(v);
  end();
  if (!kept) dropObject(emr::kStockObject | 13, &Selection::font);  // SYSTEM_FONT
}

void CEmfRecorder::DrawImage(const QImage& image, const RectF& source, const RectF& dest, float opacity, bool) {
  const int alpha = std::clamp(int(std::lround(opacity * 255)), 0, 255);
  if (image.isNull() || alpha == 0) return;
  const QRect src = QRect(int(std::floor(source.X)), int(std::floor(source.Y)), int(std::ceil(source.Width)),
                          int(std::ceil(source.Height))).intersected(image.rect());
  if (src.isEmpty()) return;
  const Local l = local();
  const RECTL d{toInt(dest.X * l.scale), toInt(dest.Y * l.scale), toInt(dest.GetRight() * l.scale), toInt(dest.GetBottom() * l.scale)};
  const QImage crop = image.copy(src);
  includeLocal(d, l.emf);
  setWorld(l.emf);
  bitmapRecord(crop, d, alpha < 255 || !opaque(crop), BYTE(alpha));
}

// STRETCHDIBITS or ALPHABLEND of the whole image as a bottom-up 32-bit DIB (premultiplied for blending).
void CEmfRecorder::bitmapRecord(const QImage& image, const RECTL& dest, bool blendRecord, BYTE alpha) {
  const QImage pixels = image.convertToFormat(blendRecord ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  const uint32_t w = uint32_t(pixels.width()), h = uint32_t(pixels.height());
  const uint32_t bitsBytes = w * h * 4;
  const uint32_t fixed = blendRecord ? 108 : 80;
  begin(blendRecord ? emr::ALPHABLEND : emr::STRETCHDIBITS);
  double x0, y0, x1, y1;
  m_world.Map(dest.left, dest.top, x0, y0);
  m_world.Map(dest.right, dest.bottom, x1, y1);
  writeRect(out(), RECTL{toInt(std::floor(std::min(x0, x1))), toInt(std::floor(std::min(y0, y1))),
                         toInt(std::ceil(std::max(x0, x1))) - 1, toInt(std::ceil(std::max(y0, y1))) - 1});
  out().I32(dest.left);
  out().I32(dest.top);
  if (blendRecord) {
    out().I32(dest.right - dest.left);
    out().I32(dest.bottom - dest.top);
    out().U8(0);
    out().U8(0);
    out().U8(alpha);
    out().U8(1);  // AC_SRC_ALPHA
    out().I32(0);
    out().I32(0);
    writeXform(out(), Matrix());
    out().U32(0);
    out().U32(0);  // DIB_RGB_COLORS
    out().U32(fixed);
    out().U32(40);
    out().U32(fixed + 40);
    out().U32(bitsBytes);
    out().I32(int32_t(w));
    out().I32(int32_t(h));
  } else {
    out().I32(0);
    out().I32(0);
    out().I32(int32_t(w));
    out().I32(int32_t(h));
    out().U32(fixed);
    out().U32(40);
    out().U32(fixed + 40);
    out().U32(bitsBytes);
    out().U32(0);
    out().U32(emr::kSrcCopy);
    out().I32(dest.right - dest.left);
    out().I32(dest.bottom - dest.top);
  }
  out().U32(40);
  out().I32(int32_t(w));
  out().I32(int32_t(h));
  out().U16(1);
  out().U16(32);
  out().U32(0);
  out().U32(bitsBytes);
  for (int i = 0; i < 4; ++i) out().U32(0);
  for (int y = int(h) - 1; y >= 0; --y) {
    const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    for (uint32_t x = 0; x < w; ++x) {
      out().U8(BYTE(qBlue(row[x])));
      out().U8(BYTE(qGreen(row[x])));
      out().U8(BYTE(qRed(row[x])));
      out().U8(blendRecord ? BYTE(qAlpha(row[x])) : 0);
    }
  }
  end();
}

void CEmfRecorder::Comment(const uint8_t* data, size_t size) {
  if (size > 0x7FFFFFF0u) return;
  begin(emr::GDICOMMENT);
  out().U32(uint32_t(size));
  if (size) out().Bytes(data, size);
  end();
  m_commentSinceFont = true;
}

uint32_t CEmfRecorder::HeaderSize() const {
  const size_t units = m_description.empty() ? 0 : m_description.size() + 1;
  return emr::kHeaderBytes + uint32_t(units * 2 + 3) / 4 * 4;
}

CByteWriter CEmfRecorder::header() const {
  const bool drawn = m_x0 <= m_x1 && m_y0 <= m_y1;
  const RECTL bounds = drawn ? RECTL{toInt(std::floor(m_x0)), toInt(std::floor(m_y0)), toInt(std::ceil(m_x1)) - 1,
                                     toInt(std::ceil(m_y1)) - 1}
                             : RECTL{0, 0, -1, -1};
  const double kx = 2540.0 / m_caps.dpiX, ky = 2540.0 / m_caps.dpiY;
  const RECTL frame = m_hasFrame ? m_frame
                      : drawn    ? RECTL{toInt(m_x0 * kx), toInt(m_y0 * ky), toInt(m_x1 * kx), toInt(m_y1 * ky)}
                                 : RECTL{0, 0, 0, 0};
  std::u16string description = m_description;
  if (!description.empty()) description += u'\0';
  const uint32_t headerSize = HeaderSize();
  const uint32_t total = headerSize + uint32_t(m_writer->Size() + m_held->Size()) + 20;
  CByteWriter out;
  out.U32(emr::HEADER);
  out.U32(headerSize);
  writeRect(out, bounds);
  writeRect(out, frame);
  out.U32(0x464D4520);
  out.U32(0x10000);
  out.U32(total);
  out.U32(m_writer->Count() + m_held->Count() + 2);
  out.U16(uint16_t(m_handles));
  out.U16(0);
  out.U32(uint32_t(description.size()));
  out.U32(description.empty() ? 0 : emr::kHeaderBytes);
  out.U32(0);
  out.I32(m_caps.widthPixels);
  out.I32(m_caps.heightPixels);
  out.I32(toInt(m_caps.widthPixels * 25.4 / m_caps.dpiX));
  out.I32(toInt(m_caps.heightPixels * 25.4 / m_caps.dpiY));
  out.U32(0);
  out.U32(0);
  out.U32(0);
  out.I32(toInt(m_caps.widthPixels * 25400.0 / m_caps.dpiX));
  out.I32(toInt(m_caps.heightPixels * 25400.0 / m_caps.dpiY));
  for (char16_t c : description) out.U16(c);
  while (out.Size() % 4) out.U8(0);
  return out;
}

CByteWriter CEmfRecorder::endRecord() {
  CByteWriter eof;
  eof.U32(emr::EOF_);
  eof.U32(20);
  eof.U32(0);
  eof.U32(16);
  eof.U32(20);
  return eof;
}

std::vector<uint8_t> CEmfRecorder::Finish() const {
  const CByteWriter head = header(), eof = endRecord();
  // The records are copied once, into a file of the size it comes to.
  const std::vector<uint8_t>& records = m_writer->Bytes();
  const std::vector<uint8_t>& held = m_held->Bytes();
  std::vector<uint8_t> bytes;
  bytes.reserve(head.Size() + records.size() + held.size() + eof.Size());
  for (const std::vector<uint8_t>* part : {&head.Data(), &records, &held, &eof.Data()})
    bytes.insert(bytes.end(), part->begin(), part->end());
  return bytes;
}

void CEmfRecorder::StreamRecords(std::function<bool(const uint8_t* data, size_t size)> sink) {
  m_writer->StreamTo(std::move(sink));
}

bool CEmfRecorder::FinishStream(std::vector<uint8_t>& head) {
  release();
  bool handed = m_writer->Flush();
  head = header().Data();
  const CByteWriter eof = endRecord();
  m_writer->Current().Bytes(eof.Data().data(), eof.Size());
  handed = m_writer->Flush() && handed;
  return handed;
}
