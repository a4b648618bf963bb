#pragma once
// The outline shapes of boxes and comments. Shape objects are constant and stateless; callers
// address a shape by its EBoxShape value through the static functions, which look the object up
// and forward. Chart rectangles are inches; GDI+ rectangles are in the page unit of the graphics
// they are drawn into; GDI rectangles are device pixels.
#include <vector>

#include "VLZtxx/records/CBoxStyle.h"
#include "ZTChart/ZTChartApi.h"
#include "platform/gdi/CIcon.h"
#include "platform/gdi/GdiGeometry.h"
#include "platform/gdi/GdiplusTypes.h"
#include "vlx/ChartGeometry.h"

class CDC;
namespace Gdiplus {
class Brush;
class Graphics;
class GraphicsPath;
class Pen;
}  // namespace Gdiplus

class ZTCHART_API CZTShape {
public:
  using RectF = Gdiplus::RectF;
  using GraphicsPath = Gdiplus::GraphicsPath;
  using Unit = Gdiplus::Unit;

  // The shape of comments; never offered to the user.
  static constexpr EBoxShape kCommentShape = EBoxShape(100);

  virtual ~CZTShape() = default;

  // Grows a content rectangle to the outer rectangle of the shape; MakeInner goes back.
  virtual void MakeOuter(CDRect& rect) const = 0;
  virtual void GetGraphicPath(const RectF& rect, GraphicsPath& path, Unit unit) const = 0;
  // The area inside an outline of width a that keeps a distance b (both in the rectangle's unit).
  virtual void GetInnerGraphicPath(const RectF& rect, GraphicsPath& path, float a, float b) const;
  virtual void GetInnerGraphicRect(const RectF& rect, RectF& out, float a, float b) const;
  // Outlines that box shadows are filled from: a is the box, b the shadow rectangle.
  virtual void GetShrinkedShapePath(const RectF& a, const RectF& b, GraphicsPath& path, Unit unit) const;
  virtual void GetEnlargedShapePath(const RectF& a, const RectF& b, GraphicsPath& path, Unit unit) const;
  virtual void GetMovePath(const RectF& a, const RectF& b, GraphicsPath& path, Unit unit) const;
  virtual void GetShrinkPath(const RectF& a, const RectF& b, GraphicsPath& path, Unit unit) const;
  virtual void GetEnlargePath(const RectF& a, const RectF& b, GraphicsPath& path, Unit unit) const;
  virtual void FillShape(Gdiplus::Graphics* g, const RectF& rect, const Gdiplus::Brush* brush) const;
  // The GDI outline with the pen and brush the caller selected.
  virtual void DrawShape(CDC* dc, CRect& rect) const;
  // Strokes the outline inside the rectangle.
  virtual void DrawShape(Gdiplus::Graphics* g, const RectF& rect, const Gdiplus::Pen* pen, float width) const;
  // Whether the GDI form draws the shape faithfully.
  virtual bool IsEnableDCDrawShape() const { return false; }
  // Where a horizontal line at y (a vertical line at x) crosses the outline.
  virtual void GetHorzBoundIntersect(const CDRect& rect, double y, double& x1, double& x2) const;
  virtual void GetVertBoundIntersect(const CDRect& rect, double x, double& y1, double& y2) const;
  // Added to the top-left corner, gives where a symbol may sit inside the shape.
  virtual CDPoint GetSymbolPointOffset(bool device, const CDRect& rect, double margin, const CDSize& symbol) const;
  virtual bool IsRectangle() const { return true; }
  virtual bool IsNeedClipForGrid() const { return false; }
  virtual Gdiplus::LineJoin GetLineJoin() const { return Gdiplus::LineJoinMiter; }
  virtual void MakeInner(CDRect& rect) const = 0;
  virtual bool IsInternalShape() const { return false; }
  virtual void DrawInternalShape(Gdiplus::Graphics*, const RectF&, float, const Gdiplus::Pen*) const {}
  virtual int GetNameID() const = 0;
  virtual int GetIconID() const = 0;

  static void MakeOuter(EBoxShape shape, CDRect& rect) { GetShape(shape)->MakeOuter(rect); }
  static void MakeInner(EBoxShape shape, CDRect& rect) { GetShape(shape)->MakeInner(rect); }
  static void GetGraphicPath(EBoxShape shape, const RectF& rect, GraphicsPath& path, Unit unit) {
    GetShape(shape)->GetGraphicPath(rect, path, unit);
  }
  static void GetInnerGraphicPath(EBoxShape shape, const RectF& rect, GraphicsPath& path, float a, float b) {
    GetShape(shape)->GetInnerGraphicPath(rect, path, a, b);
  }
  static void GetInnerGraphicRect(EBoxShape shape, const RectF& rect, RectF& out, float a, float b) {
    GetShape(shape)->GetInnerGraphicRect(rect, out, a, b);
  }
  static void GetShrinkedShapePath(EBoxShape shape, const RectF& a, const RectF& b, GraphicsPath& path, Unit unit) {
    GetShape(shape)->GetShrinkedShapePath(a, b, path, unit);
  }
  static void GetEnlargedShapePath(EBoxShape shape, const RectF& a, const RectF& b, GraphicsPath& path, Unit unit) {
    GetShape(shape)->GetEnlargedShapePath(a, b, path, unit);
  }
  static void GetMovePath(EBoxShape shape, const RectF& a, const RectF& b, GraphicsPath& path, Unit unit) {
    GetShape(shape)->GetMovePath(a, b, path, unit);
  }
  static void GetShrinkPath(EBoxShape shape, const RectF& a, const RectF& b, GraphicsPath& path, Unit unit) {
    GetShape(shape)->GetShrinkPath(a, b, path, unit);
  }
  static void GetEnlargePath(EBoxShape shape, const RectF& a, const RectF& b, GraphicsPath& path, Unit unit) {
    GetShape(shape)->GetEnlargePath(a, b, path, unit);
  }
  static void FillShape(EBoxShape shape, Gdiplus::Graphics* g, const RectF& rect, const Gdiplus::Brush* brush) {
    GetShape(shape)->FillShape(g, rect, brush);
  }
  static void DrawShape(EBoxShape shape, Gdiplus::Graphics* g, const RectF& rect, const Gdiplus::Pen* pen, float width) {
    GetShape(shape)->DrawShape(g, rect, pen, width);
  }
  static void DrawShape(EBoxShape shape, CDC* dc, CRect& rect) { GetShape(shape)->DrawShape(dc, rect); }
  static bool IsEnableDCDrawShape(EBoxShape shape) { return GetShape(shape)->IsEnableDCDrawShape(); }
  static void GetHorzBoundIntersect(EBoxShape shape, const CDRect& rect, double y, double& x1, double& x2) {
    GetShape(shape)->GetHorzBoundIntersect(rect, y, x1, x2);
  }
  static void GetVertBoundIntersect(EBoxShape shape, const CDRect& rect, double x, double& y1, double& y2) {
    GetShape(shape)->GetVertBoundIntersect(rect, x, y1, y2);
  }
  static CDPoint GetSymbolPointOffset(bool device, EBoxShape shape, const CDRect& rect, double margin, const CDSize& symbol) {
    return GetShape(shape)->GetSymbolPointOffset(device, rect, margin, symbol);
  }
  static bool IsRectangle(EBoxShape shape) { return GetShape(shape)->IsRectangle(); }
  static bool IsNeedClipForGrid(EBoxShape shape) { return GetShape(shape)->IsNeedClipForGrid(); }
  static Gdiplus::LineJoin GetLineJoin(EBoxShape shape) { return GetShape(shape)->GetLineJoin(); }
  // The shapes a picker offers, in its order.
  static int GetShapesNumber() { return 9; }
  // The shape's name from the library's string table; false for a shape without one.
  static bool GetShapeName(EBoxShape shape, CString& name);
  // The shape's icon at cx x cy pixels, loaded with LoadImage's flags; null for a shape without one.
  static HICON GetIcon(EBoxShape shape, int cx, int cy, unsigned flags);
  static void GetShapesArray(std::vector<EBoxShape>& shapes);
  // The content rectangle of a box inside its border, and the outer rectangle around a content.
  static CDRect GetInnerRect(const CBoxStyle& style, const CDRect& outer);
  static CDRect GetOuterRect(const CBoxStyle& style, const CDRect& inner);
  // The room the style's border takes on each side, in inches.
  static double GetBorderWidth(const CBoxStyle& style);

  // The shape object of a value; unknown values are rectangles.
  static const CZTShape* GetShape(EBoxShape shape);
};
