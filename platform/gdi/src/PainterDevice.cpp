#include "platform/gdi/PainterDevice.h"

#include <QGlyphRun>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>

#include <algorithm>
#include <cmath>

#include "BrushRaster.h"
#include "FontFace.h"
#include "QtConvert.h"
#include "platform/FixedText.h"

using namespace Gdiplus;

namespace {

Qt::PenCapStyle capOf(LineCap cap) {
  return cap == LineCapRound ? Qt::RoundCap : cap == LineCapSquare ? Qt::SquareCap : Qt::FlatCap;
}

// Qt's raster engine draws a glyph from a cached raster when its size by the transform's area is
// small; a glyph that a shear stretches far beyond that size passes that test, and FreeType cannot
// raster it. On a raster target, glyphs larger than this in any direction are filled as outlines;
// a vector target (a PDF, a printer) keeps its text as text at every size.
constexpr double kMaxGlyphRaster = 64;

// The largest factor by which the transform stretches a length.
double maxStretch(const QTransform& t) {
  const double sum = t.m11() * t.m11() + t.m12() * t.m12() + t.m21() * t.m21() + t.m22() * t.m22();
  const double det = t.determinant();
  return std::sqrt((sum + std::sqrt(std::max(0.0, sum * sum - 4 * det * det))) / 2);
}

void fillOutlines(QPainter& painter, const QRawFont& font, const QList<quint32>& glyphs, const QList<QPointF>& positions,
                  const QColor& color) {
  QPainterPath outlines;
  outlines.setFillRule(Qt::WindingFill);
  for (qsizetype i = 0; i < positions.size(); ++i) outlines.addPath(font.pathForGlyph(glyphs[i]).translated(positions[i]));
  const bool smooth = painter.testRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.fillPath(outlines, color);
  painter.setRenderHint(QPainter::Antialiasing, smooth);
}

Qt::PenJoinStyle joinOf(LineJoin join) {
  switch (join) {
    case LineJoinBevel: return Qt::BevelJoin;
    case LineJoinRound: return Qt::RoundJoin;
    case LineJoinMiterClipped: return Qt::SvgMiterJoin;
    default: return Qt::MiterJoin;
  }
}

}  // namespace

CPainterDevice::CPainterDevice(QPaintDevice* target, double dpiX, double dpiY, bool printer)
    : m_painter(std::make_unique<QPainter>(target)) {
  m_caps.dpiX = dpiX > 0 ? dpiX : target->logicalDpiX();
  m_caps.dpiY = dpiY > 0 ? dpiY : target->logicalDpiY();
  m_caps.widthPixels = target->width();
  m_caps.heightPixels = target->height();
  m_caps.printer = printer;
}

CPainterDevice::~CPainterDevice() {
  while (m_depth-- > 0) m_painter->restore();
  m_painter->end();
}

void CPainterDevice::SetTransform(const Matrix& worldToDevice) { m_transform = worldToDevice; }

void CPainterDevice::SetAntiAlias(bool on) {
  m_painter->setRenderHint(QPainter::Antialiasing, on);
  m_painter->setRenderHint(QPainter::SmoothPixmapTransform, on);
}

void CPainterDevice::Save() {
  m_painter->save();
  ++m_depth;
}

void CPainterDevice::Restore() {
  if (m_depth == 0) return;
  m_painter->restore();
  --m_depth;
}

// Qt has no exclusion: unions, exclusions and differences are combined here, in device pixels.
void CPainterDevice::SetClip(const GraphicsPath* path, CombineMode mode) {
  m_painter->setTransform(QTransform());
  if (!path) {
    if (mode == CombineModeReplace) m_painter->setClipping(false);
    return;
  }
  const QPainterPath shape = QtConvert::ToQt(m_transform).map(QtConvert::ToQt(*path));
  // Qt intersects clips itself, and keeps rectangles as rectangles.
  if (mode == CombineModeReplace || mode == CombineModeIntersect) {
    m_painter->setClipPath(shape, mode == CombineModeIntersect && m_painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    return;
  }
  QPainterPath current;
  if (m_painter->hasClipping()) current = m_painter->clipPath();
  else current.addRect(QRectF(-1.0e6, -1.0e6, 2.0e6, 2.0e6));
  switch (mode) {
    case CombineModeExclude: m_painter->setClipPath(current.subtracted(shape)); break;
    case CombineModeUnion: m_painter->setClipPath(m_painter->hasClipping() ? current.united(shape) : current); break;
    case CombineModeXor: m_painter->setClipPath(current.united(shape).subtracted(current.intersected(shape))); break;
    default: break;
  }
}

void CPainterDevice::FillPath(const GraphicsPath& path, const Brush& brush) {
  m_painter->setTransform(QTransform());
  const QPainterPath shape = QtConvert::ToQt(m_transform).map(QtConvert::ToQt(path));
  if (brush.GetType() == BrushTypePathGradient) {
    const QRect area = shape.boundingRect().toAlignedRect();
    if (area.isEmpty()) return;
    const QImage pixels = CBrushRaster::Render(brush, m_transform, area);
    QBrush texture(pixels);
    texture.setTransform(QTransform::fromTranslate(area.x(), area.y()));
    m_painter->fillPath(shape, texture);
    return;
  }
  m_painter->fillPath(shape, CBrushRaster::DeviceBrush(brush, m_transform));
}

void CPainterDevice::StrokePath(const GraphicsPath& path, const Pen& pen) {
  m_painter->setTransform(QtConvert::ToQt(m_transform));
  QPen qpen = pen.GetBrushRef() ? QPen(CBrushRaster::DeviceBrush(*pen.GetBrushRef(), Matrix()), pen.GetWidth())
                                : QPen(QtConvert::ToQt([&] { Color c; pen.GetColor(&c); return c; }()), pen.GetWidth());
  qpen.setCosmetic(pen.GetWidth() <= 0);
  qpen.setCapStyle(capOf(pen.GetStartCap()));
  qpen.setJoinStyle(joinOf(pen.GetLineJoin()));
  qpen.setMiterLimit(pen.GetMiterLimit());
  if (!pen.DashPattern().empty()) {
    QList<qreal> dashes;
    for (REAL v : pen.DashPattern()) dashes.push_back(v);
    qpen.setDashPattern(dashes);
    qpen.setDashOffset(pen.GetDashOffset());
  }
  m_painter->strokePath(QtConvert::ToQt(path), qpen);
}

// Glyphs are placed in a space scaled so that its unit is about one device pixel, where the
// font is used at its pixel size.
void CPainterDevice::DrawText(const CTextRun& run) {
  const double scale = m_transform.ScaleFactor();
  if (run.text.empty() || !(scale > 0) || !(run.emSize > 0)) return;
  const bool bold = run.font.lfWeight >= 600, italic = run.font.lfItalic != 0;
  const CFontFace& face = CFontFace::Get(FixedTextView(run.font.lfFaceName), bold, italic);
  if (!face.Raw().isValid()) return;
  const double em = run.emSize * scale;
  const QTransform glyphSpace = QTransform::fromScale(1 / scale, 1 / scale) * QtConvert::ToQt(m_transform);
  const bool rasterTarget = m_painter->paintEngine() && m_painter->paintEngine()->type() == QPaintEngine::Raster;
  const bool outlined = rasterTarget && em * maxStretch(glyphSpace) > kMaxGlyphRaster;
  const QRawFont raw = rasterTarget && !outlined ? face.KeptForRaster(em) : face.Sized(em);
  m_painter->setTransform(glyphSpace);
  const QList<quint32> glyphs = raw.glyphIndexesForString(QtConvert::ToQt(run.text));
  QList<QPointF> positions;
  double x = run.x * scale;
  for (size_t i = 0, g = 0; i < run.text.size() && g < size_t(glyphs.size()); ++i) {
    if (QChar::isLowSurrogate(run.text[i]) && i > 0 && QChar::isHighSurrogate(run.text[i - 1])) continue;
    positions.push_back(QPointF(x, run.y * scale));
    x += (i < run.advances.size() ? run.advances[i] : 0) * scale;
    ++g;
  }
  if (outlined) {
    fillOutlines(*m_painter, raw, glyphs, positions, QtConvert::ToQt(run.color));
  } else {
    QGlyphRun glyphRun;
    glyphRun.setRawFont(raw);
    glyphRun.setGlyphIndexes(glyphs.mid(0, positions.size()));
    glyphRun.setPositions(positions);
    m_painter->setPen(QtConvert::ToQt(run.color));
    m_painter->drawGlyphRun(QPointF(0, 0), glyphRun);
  }
  const double thickness = face.LineThickness(em), left = run.x * scale;
  if (run.font.lfUnderline)
    m_painter->fillRect(QRectF(left, run.y * scale + face.UnderlinePosition(em), x - left, thickness), QtConvert::ToQt(run.color));
  if (run.font.lfStrikeOut)
    m_painter->fillRect(QRectF(left, run.y * scale - face.Ascent(em) * 0.3, x - left, thickness), QtConvert::ToQt(run.color));
}

void CPainterDevice::DrawImage(const QImage& image, const RectF& source, const RectF& dest, float opacity, bool smooth) {
  if (image.isNull()) return;
  m_painter->setTransform(QtConvert::ToQt(m_transform));
  const qreal old = m_painter->opacity();
  const bool oldSmooth = m_painter->testRenderHint(QPainter::SmoothPixmapTransform);
  m_painter->setOpacity(std::clamp(double(opacity), 0.0, 1.0));
  m_painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
  m_painter->drawImage(QRectF(dest.X, dest.Y, dest.Width, dest.Height), image,
                       QRectF(source.X, source.Y, source.Width, source.Height));
  m_painter->setOpacity(old);
  m_painter->setRenderHint(QPainter::SmoothPixmapTransform, oldSmooth);
}
