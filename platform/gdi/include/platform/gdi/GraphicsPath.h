#pragma once
// A GDI+ path: figures of lines and cubic Bézier pieces, each point tagged with its type.
#include <vector>

#include "platform/gdi/GdiplusTypes.h"
#include "platform/gdi/Matrix.h"

namespace Gdiplus {

enum PathPointType : BYTE {
  PathPointTypeStart = 0, PathPointTypeLine = 1, PathPointTypeBezier = 3, PathPointTypePathTypeMask = 0x07,
  PathPointTypeCloseSubpath = 0x80
};

class GraphicsPath {
public:
  explicit GraphicsPath(FillMode fillMode = FillModeAlternate) : m_fillMode(fillMode) {}
  GraphicsPath(const PointF* points, const BYTE* types, int count, FillMode fillMode = FillModeAlternate);

  GraphicsPath* Clone() const { return new GraphicsPath(*this); }
  Status Reset();
  FillMode GetFillMode() const { return m_fillMode; }
  Status SetFillMode(FillMode mode) { m_fillMode = mode; return Ok; }
  Status StartFigure() { m_newFigure = true; return Ok; }
  Status CloseFigure();
  Status CloseAllFigures();

  Status AddLine(REAL x1, REAL y1, REAL x2, REAL y2);
  Status AddLine(const PointF& a, const PointF& b) { return AddLine(a.X, a.Y, b.X, b.Y); }
  Status AddLines(const PointF* points, int count);
  Status AddBezier(const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4);
  Status AddBeziers(const PointF* points, int count);
  Status AddArc(const RectF& rect, REAL startAngle, REAL sweepAngle);
  Status AddArc(REAL x, REAL y, REAL w, REAL h, REAL startAngle, REAL sweepAngle) {
    return AddArc(RectF(x, y, w, h), startAngle, sweepAngle);
  }
  Status AddRectangle(const RectF& rect);
  Status AddRectangles(const RectF* rects, int count);
  Status AddEllipse(const RectF& rect);
  Status AddEllipse(REAL x, REAL y, REAL w, REAL h) { return AddEllipse(RectF(x, y, w, h)); }
  Status AddPie(const RectF& rect, REAL startAngle, REAL sweepAngle);
  Status AddPolygon(const PointF* points, int count);
  Status AddPath(const GraphicsPath* path, bool connect);

  Status Transform(const Matrix* matrix);
  // Bounds of the points (control points included), transformed first when a matrix is given.
  Status GetBounds(RectF* bounds, const Matrix* matrix = nullptr, const void* pen = nullptr) const;
  int GetPointCount() const { return int(m_points.size()); }
  Status GetPathPoints(PointF* points, int count) const;
  Status GetPathTypes(BYTE* types, int count) const;
  Status GetLastPoint(PointF* point) const;
  bool IsVisible(REAL x, REAL y) const;
  Status GetLastStatus() const { return Ok; }

  const std::vector<PointF>& Points() const { return m_points; }
  const std::vector<BYTE>& Types() const { return m_types; }
  bool Empty() const { return m_points.empty(); }
  // The figures with their curves cut into line pieces of at most `tolerance` deviation.
  std::vector<std::vector<PointF>> Flattened(double tolerance, std::vector<bool>* closed = nullptr) const;

private:
  void addPoint(const PointF& p, BYTE type);
  void addArcPoints(const RectF& rect, double startAngle, double sweepAngle, bool continueFigure);

  std::vector<PointF> m_points;
  std::vector<BYTE> m_types;
  FillMode m_fillMode;
  bool m_newFigure = true;
};

}  // namespace Gdiplus
