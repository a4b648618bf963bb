#include "ZTChart/elements/styles/CZTShape.h"

#include "ChartModule.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "elements/styles/BoxShapes.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/ResourceImages.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/GraphicsPath.h"

using Gdiplus::RectF;

namespace {

const CRectShape kRect;
const CRoundRectShape kRoundRect;
const COctagonShape kOctagon;
const CTriangleShape kTriangle;
const CCircleShape kCircle;
const CTriangleInRectangleShape kTriangleInRect;
const CCircleInSquareShape kCircleInRect;
const CCircleInTriangleShape kCircleInTriangle;
const CInvTriangleInRectangleShape kInvTriangleInRect;
const CCommentShape kComment;

const CZTShape* const ms_shapes[] = {&kRect,     &kRect,           &kRoundRect,    &kOctagon,          &kTriangle,
                                     &kCircle,   &kTriangleInRect, &kCircleInRect, &kCircleInTriangle, &kInvTriangleInRect};
const CZTShape* const ms_special_shapes[] = {&kComment};

// The border as the box style draws it; internal shapes draw theirs twice as wide.
double BorderInches(const CBoxStyle& style) {
  const double width = CZTBoxStyle::GetBorderWidth(style.style);
  return CZTShape::GetShape(style.shape)->IsInternalShape() ? 2 * width : width;
}

}  // namespace

namespace shapes {

void AddRectangleBand(const RectF& a, const RectF& b, Gdiplus::GraphicsPath& path) {
  const bool f = b.X < a.X, g = b.GetRight() > a.GetRight();
  const bool u = b.Y < a.Y, v = b.GetBottom() > a.GetBottom();
  const Gdiplus::PointF band[] = {{a.X, f == v ? a.Y : a.GetBottom()},
                                  {a.GetRight(), g == u ? a.GetBottom() : a.Y},
                                  {b.GetRight(), g == u ? b.GetBottom() : b.Y},
                                  {b.X, f == v ? b.Y : b.GetBottom()}};
  path.AddPolygon(band, 4);
}

}  // namespace shapes

const CZTShape* CZTShape::GetShape(EBoxShape shape) {
  if (shape >= 0 && shape < EBoxShape(std::size(ms_shapes))) return ms_shapes[shape];
  if (shape == kCommentShape) return ms_special_shapes[0];
  return &kRect;
}

bool CZTShape::GetShapeName(EBoxShape shape, CString& name) {
  const int id = GetShape(shape)->GetNameID();
  return id >= 0 && AfxLoadString(UINT(id), name);
}

HICON CZTShape::GetIcon(EBoxShape shape, int cx, int cy, unsigned flags) {
  const int id = GetShape(shape)->GetIconID();
  return id < 0 ? nullptr : LoadImage(getZTChartResHinstance(), MAKEINTRESOURCEW(WORD(id)), IMAGE_ICON, cx, cy, flags);
}

void CZTShape::GetShapesArray(std::vector<EBoxShape>& shapes) {
  shapes.clear();
  for (int s = 1; s <= GetShapesNumber(); ++s) shapes.push_back(EBoxShape(s));
}

CDRect CZTShape::GetInnerRect(const CBoxStyle& style, const CDRect& outer) {
  CDRect r = outer;
  const double border = BorderInches(style);
  r.DeflateRect(border, border);
  MakeInner(style.shape, r);
  return r;
}

double CZTShape::GetBorderWidth(const CBoxStyle& style) { return BorderInches(style); }

CDRect CZTShape::GetOuterRect(const CBoxStyle& style, const CDRect& inner) {
  CDRect r = inner;
  MakeOuter(style.shape, r);
  const double border = BorderInches(style);
  r.InflateRect(border, border);
  return r;
}

// --- Base forms ---

void CZTShape::GetInnerGraphicRect(const RectF& rect, RectF& out, float a, float b) const {
  out = rect;
  out.Inflate(b - a, b - a);
}

void CZTShape::GetInnerGraphicPath(const RectF& rect, GraphicsPath& path, float a, float b) const {
  RectF inner;
  GetInnerGraphicRect(rect, inner, a, b);
  GetGraphicPath(inner, path, Gdiplus::UnitInch);
}

void CZTShape::GetShrinkedShapePath(const RectF&, const RectF& b, GraphicsPath& path, Unit unit) const {
  GetGraphicPath(b, path, unit);
}

void CZTShape::GetEnlargedShapePath(const RectF&, const RectF& b, GraphicsPath& path, Unit unit) const {
  GetGraphicPath(b, path, unit);
}

void CZTShape::GetMovePath(const RectF& a, const RectF& b, GraphicsPath& path, Unit) const {
  shapes::AddRectangleBand(a, b, path);
}

void CZTShape::GetShrinkPath(const RectF& a, const RectF& b, GraphicsPath& path, Unit unit) const {
  GetMovePath(a, b, path, unit);
}

void CZTShape::GetEnlargePath(const RectF& a, const RectF& b, GraphicsPath& path, Unit unit) const {
  GetMovePath(a, b, path, unit);
}

void CZTShape::FillShape(Gdiplus::Graphics* g, const RectF& rect, const Gdiplus::Brush* brush) const {
  Gdiplus::GraphicsPath path;
  GetGraphicPath(rect, path, g->GetPageUnit());
  g->FillPath(brush, &path);
}

void CZTShape::DrawShape(CDC* dc, CRect& rect) const { dc->Rectangle(&rect); }

void CZTShape::DrawShape(Gdiplus::Graphics* g, const RectF& rect, const Gdiplus::Pen* pen, float width) const {
  // The stroke stays inside the rectangle.
  RectF r = shapes::Deflated(rect, width / 2, width / 2);
  Gdiplus::GraphicsPath path;
  GetGraphicPath(r, path, g->GetPageUnit());
  g->DrawPath(pen, &path);
  if (!IsInternalShape()) return;
  r = shapes::Deflated(r, width / 2, width / 2);
  DrawInternalShape(g, r, width, pen);
}

void CZTShape::GetHorzBoundIntersect(const CDRect& rect, double, double& x1, double& x2) const {
  x1 = rect.left;
  x2 = rect.right;
}

void CZTShape::GetVertBoundIntersect(const CDRect& rect, double, double& y1, double& y2) const {
  y1 = rect.top;
  y2 = rect.bottom;
}

CDPoint CZTShape::GetSymbolPointOffset(bool, const CDRect&, double margin, const CDSize&) const {
  return {-margin, -margin};
}
