#pragma once
// The shape classes behind CZTShape, one constant object each.
#include "ZTChart/elements/styles/CZTShape.h"

class CRectShape : public CZTShape {
public:
  void MakeOuter(CDRect&) const override {}
  void MakeInner(CDRect&) const override {}
  void GetGraphicPath(const RectF& rect, GraphicsPath& path, Unit unit) const override;
  void FillShape(Gdiplus::Graphics* g, const RectF& rect, const Gdiplus::Brush* brush) const override;
  void DrawShape(CDC* dc, CRect& rect) const override;
  using CZTShape::DrawShape;
  bool IsEnableDCDrawShape() const override { return true; }
  int GetNameID() const override { return 3013; }
  int GetIconID() const override { return 3302; }
};

class CRoundRectShape : public CZTShape {
public:
  void MakeOuter(CDRect& rect) const override;
  void MakeInner(CDRect& rect) const override;
  void GetGraphicPath(const RectF& rect, GraphicsPath& path, Unit unit) const override;
  void GetMovePath(const RectF& a, const RectF& b, GraphicsPath& path, Unit unit) const override;
  void DrawShape(CDC* dc, CRect& rect) const override;
  using CZTShape::DrawShape;
  bool IsEnableDCDrawShape() const override { return true; }
  void GetHorzBoundIntersect(const CDRect& rect, double y, double& x1, double& x2) const override;
  void GetVertBoundIntersect(const CDRect& rect, double x, double& y1, double& y2) const override;
  CDPoint GetSymbolPointOffset(bool device, const CDRect& rect, double margin, const CDSize& symbol) const override;
  bool IsRectangle() const override { return false; }
  int GetNameID() const override { return 3028; }
  int GetIconID() const override { return 3301; }
};

class COctagonShape : public CZTShape {
public:
  void MakeOuter(CDRect& rect) const override;
  void MakeInner(CDRect& rect) const override;
  void GetGraphicPath(const RectF& rect, GraphicsPath& path, Unit unit) const override;
  void GetMovePath(const RectF& a, const RectF& b, GraphicsPath& path, Unit unit) const override;
  void DrawShape(CDC* dc, CRect& rect) const override;
  using CZTShape::DrawShape;
  bool IsEnableDCDrawShape() const override { return true; }
  void GetHorzBoundIntersect(const CDRect& rect, double y, double& x1, double& x2) const override;
  void GetVertBoundIntersect(const CDRect& rect, double x, double& y1, double& y2) const override;
  CDPoint GetSymbolPointOffset(bool device, const CDRect& rect, double margin, const CDSize& symbol) const override;
  bool IsRectangle() const override { return false; }
  int GetNameID() const override { return 3026; }
  int GetIconID() const override { return 3304; }
};

class CTriangleShape : public CZTShape {
public:
  void MakeOuter(CDRect& rect) const override;
  void MakeInner(CDRect& rect) const override;
  void GetGraphicPath(const RectF& rect, GraphicsPath& path, Unit unit) const override;
  void GetInnerGraphicRect(const RectF& rect, RectF& out, float a, float b) const override;
  void GetShrinkedShapePath(const RectF& a, const RectF& b, GraphicsPath& path, Unit unit) const override;
  void GetMovePath(const RectF& a, const RectF& b, GraphicsPath& path, Unit unit) const override;
  void GetShrinkPath(const RectF& a, const RectF& b, GraphicsPath& path, Unit unit) const override;
  void GetEnlargePath(const RectF& a, const RectF& b, GraphicsPath& path, Unit unit) const override;
  void DrawShape(CDC* dc, CRect& rect) const override;
  using CZTShape::DrawShape;
  bool IsEnableDCDrawShape() const override { return true; }
  void GetHorzBoundIntersect(const CDRect& rect, double y, double& x1, double& x2) const override;
  void GetVertBoundIntersect(const CDRect& rect, double x, double& y1, double& y2) const override;
  CDPoint GetSymbolPointOffset(bool device, const CDRect& rect, double margin, const CDSize& symbol) const override;
  bool IsRectangle() const override { return false; }
  bool IsNeedClipForGrid() const override { return true; }
  Gdiplus::LineJoin GetLineJoin() const override { return Gdiplus::LineJoinRound; }
  int GetNameID() const override { return 3029; }
  int GetIconID() const override { return 3306; }
};

class CCircleShape : public CZTShape {
public:
  void MakeOuter(CDRect& rect) const override;
  void MakeInner(CDRect& rect) const override;
  void GetGraphicPath(const RectF& rect, GraphicsPath& path, Unit unit) const override;
  void GetShrinkedShapePath(const RectF& a, const RectF& b, GraphicsPath& path, Unit unit) const override;
  void GetEnlargedShapePath(const RectF& a, const RectF& b, GraphicsPath& path, Unit unit) const override;
  void GetMovePath(const RectF& a, const RectF& b, GraphicsPath& path, Unit unit) const override;
  void GetShrinkPath(const RectF& a, const RectF& b, GraphicsPath& path, Unit unit) const override;
  void GetEnlargePath(const RectF& a, const RectF& b, GraphicsPath& path, Unit unit) const override;
  void DrawShape(CDC* dc, CRect& rect) const override;
  using CZTShape::DrawShape;
  bool IsEnableDCDrawShape() const override { return true; }
  void GetHorzBoundIntersect(const CDRect& rect, double y, double& x1, double& x2) const override;
  void GetVertBoundIntersect(const CDRect& rect, double x, double& y1, double& y2) const override;
  CDPoint GetSymbolPointOffset(bool device, const CDRect& rect, double margin, const CDSize& symbol) const override;
  bool IsRectangle() const override { return false; }
  bool IsNeedClipForGrid() const override { return true; }
  int GetNameID() const override { return 3030; }
  int GetIconID() const override { return 3307; }

private:
  // The band between the box and a shadow stretched sideways; shrink asks for the narrow form.
  static void StretchBand(const RectF& a, const RectF& b, GraphicsPath& path, bool shrink);
};

// The composite shapes: an outer rectangle with a second outline drawn inside.
class CTriangleInRectangleShape : public CRectShape {
public:
  void MakeOuter(CDRect& rect) const override;
  void MakeInner(CDRect& rect) const override;
  void GetInnerGraphicPath(const RectF& rect, GraphicsPath& path, float a, float b) const override;
  void GetInnerGraphicRect(const RectF& rect, RectF& out, float a, float b) const override;
  bool IsEnableDCDrawShape() const override { return false; }
  bool IsInternalShape() const override { return true; }
  void DrawInternalShape(Gdiplus::Graphics* g, const RectF& rect, float width, const Gdiplus::Pen* pen) const override;
  int GetNameID() const override { return 3031; }
  int GetIconID() const override { return 3308; }
};

class CCircleInSquareShape : public CRectShape {
public:
  void MakeOuter(CDRect& rect) const override;
  void MakeInner(CDRect& rect) const override;
  void GetInnerGraphicPath(const RectF& rect, GraphicsPath& path, float a, float b) const override;
  void GetInnerGraphicRect(const RectF& rect, RectF& out, float a, float b) const override;
  bool IsEnableDCDrawShape() const override { return false; }
  bool IsInternalShape() const override { return true; }
  void DrawInternalShape(Gdiplus::Graphics* g, const RectF& rect, float width, const Gdiplus::Pen* pen) const override;
  int GetNameID() const override { return 3032; }
  int GetIconID() const override { return 3309; }
};

class CCircleInTriangleShape : public CTriangleShape {
public:
  void MakeOuter(CDRect& rect) const override;
  void MakeInner(CDRect& rect) const override;
  void GetInnerGraphicPath(const RectF& rect, GraphicsPath& path, float a, float b) const override;
  void GetInnerGraphicRect(const RectF& rect, RectF& out, float a, float b) const override;
  bool IsInternalShape() const override { return true; }
  void DrawInternalShape(Gdiplus::Graphics* g, const RectF& rect, float width, const Gdiplus::Pen* pen) const override;
  int GetNameID() const override { return 3033; }
  int GetIconID() const override { return 3310; }
};

class CInvTriangleInRectangleShape : public CRectShape {
public:
  void MakeOuter(CDRect& rect) const override;
  void MakeInner(CDRect& rect) const override;
  void GetInnerGraphicPath(const RectF& rect, GraphicsPath& path, float a, float b) const override;
  void GetInnerGraphicRect(const RectF& rect, RectF& out, float a, float b) const override;
  bool IsEnableDCDrawShape() const override { return false; }
  bool IsInternalShape() const override { return true; }
  void DrawInternalShape(Gdiplus::Graphics* g, const RectF& rect, float width, const Gdiplus::Pen* pen) const override;
  int GetNameID() const override { return 3034; }
  int GetIconID() const override { return 3311; }
};

class CCommentShape : public CRectShape {
public:
  void MakeOuter(CDRect& rect) const override { rect.left -= kPointerDepth; }
  void MakeInner(CDRect& rect) const override { rect.left += kPointerDepth; }
  void GetGraphicPath(const RectF& rect, GraphicsPath& path, Unit unit) const override;
  void GetMovePath(const RectF& a, const RectF& b, GraphicsPath& path, Unit unit) const override;
  void FillShape(Gdiplus::Graphics* g, const RectF& rect, const Gdiplus::Brush* brush) const override;
  void DrawShape(CDC* dc, CRect& rect) const override;
  void DrawShape(Gdiplus::Graphics* g, const RectF& rect, const Gdiplus::Pen* pen, float width) const override;
  int GetNameID() const override { return -1; }
  int GetIconID() const override { return -1; }

private:
  static constexpr double kPointerDepth = 0.125;
  // The outline for a pen of width p, which must lie inside the rectangle.
  static std::vector<Gdiplus::PointF> Outline(const RectF& rect, Unit unit, float p);
};

namespace shapes {

// Moves each side of the rectangle inwards by dx, dy.
inline Gdiplus::RectF Deflated(Gdiplus::RectF r, float dx, float dy) {
  r.Inflate(-dx, -dy);
  return r;
}
// The quadrilateral between the outlines of two rectangles that one sweeps when it slides onto
// the other.
void AddRectangleBand(const Gdiplus::RectF& a, const Gdiplus::RectF& b, Gdiplus::GraphicsPath& path);

}  // namespace shapes
