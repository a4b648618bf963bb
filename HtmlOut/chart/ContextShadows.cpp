// The nine shadow kinds of boxes, pictures and free objects as SVG elements.
#include <algorithm>
#include <cmath>

#include "HtmlOut/HtmlText.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "chart/CHtmlChartContext.h"

namespace {

constexpr double kStep = 0.005;         // one drawing unit
constexpr double kStrokeWeight = 0.02;  // the outlines repeated along a shadow

// The number of one-unit steps of the displacement, by its larger part (dy when equal).
int StepCount(double dx, double dy) {
  const double m = std::abs(std::abs(dx) > std::abs(dy) ? dx : dy);
  return std::abs(int(m / kStep + 0.5));
}

}  // namespace

void CHtmlChartContext::WriteShadowShape(CString& out, const CDRect& rect, EBoxShape shape, COLORREF colour, double dx,
                                         double dy) const {
  CDRect moved = rect;
  moved.OffsetRect(dx, dy);
  CString indent, attributes;
  ShapeAttributes(indent, attributes, shape, moved, false);
  out += indent + u"<path" + attributes + u" fill='" + ColorToHtml(colour) + u"'/>\n";
}

void CHtmlChartContext::WriteShadowStrokes(CString& out, const CDRect& rect, EBoxShape shape, int32_t penStyle,
                                           COLORREF colour, double dx, double dy, double weight) const {
  if (penStyle == LINE_NONE) return;
  const int n = StepCount(dx, dy);
  if (n == 0) return;
  CString indent, attributes, piece;
  GetElementPrefix(indent, attributes, false, false);
  const CString dash = DashStyleAttr(penStyle, weight);
  for (int i = 1; i <= n; ++i) {
    WriteOutline(piece, shape, rect, indent, colour, weight, attributes, dash, i * dx / n, i * dy / n);
    out += piece;
  }
}

void CHtmlChartContext::WriteShadowStrips(CString& out, const CDRect& r, EBoxShape shape, COLORREF colour, double dx,
                                          double dy, bool fullSpan, bool noCorner) const {
  if (dx != 0) {
    CDRect strip(dx > 0 ? r.right : r.left + dx, r.top + dy, dx > 0 ? r.right + dx : r.left, r.bottom + dy);
    if (fullSpan) {
      strip.top = dy <= 0 ? r.top + dy : r.top;
      strip.bottom = dy <= 0 ? r.bottom : r.bottom + dy;
    }
    WriteShadowShape(out, strip, SHAPE_RECTANGLE, colour, 0, 0);
  }
  if (dy != 0) {
    CDRect strip(r.left + dx, dy > 0 ? r.bottom : r.top + dy, r.right + dx, dy > 0 ? r.bottom + dy : r.top);
    if (fullSpan) {
      strip.left = dx < 0 ? r.left + dx : r.left;
      strip.right = dx < 0 ? r.right : r.right + dx;
    }
    WriteShadowShape(out, strip, SHAPE_RECTANGLE, colour, 0, 0);
  }
  if (noCorner || shape != SHAPE_RECTANGLE || (dx == 0 && dy == 0)) return;
  CDRect shifted = r;
  if (dx != 0)
    shifted.OffsetRect(dx > 0 ? -r.Width() : r.Width(), 0);
  else
    shifted.OffsetRect(0, dy > 0 ? -r.Height() : r.Height());
  WriteShadowStrips(out, shifted, shape, colour, dx, dy, false, true);
}

void CHtmlChartContext::WriteBoxShadow(CString& out, const CZTBoxStyle& style, const CDRect& r, bool innerPass) {
  out.Empty();
  const int type = style.GetShadowKind();
  if (!style.IsDecorated() || type == SHADOW_NONE || m_optimizedOutput) return;
  const int kind = style.background.style & 0x3F;
  const bool transparent = kind == CBackground::STYLE_NONE || !style.IsBackgroundEnabled();
  if (style.IsShadowTransparent() && transparent && style.GetBorderStyle() == BORDER_NONE) return;
  const EBoxShape shape = style.GetBoxShape();
  NoteShapeUse(shape);
  const bool inner = type == SHADOW_RAISED_LINE || type == SHADOW_SUNKEN_LINE;
  if (inner != innerPass) return;
  const bool rectangle = shape == SHAPE_RECTANGLE;
  const CDPoint d = ShadowOffset(style);
  const double dx = d.x, dy = d.y;
  const COLORREF first = style.shadowColor, second = style.hiliteColor;
  const int n = StepCount(dx, dy);
  CString indent, attributes, piece;
  GetElementPrefix(indent, attributes, false, false);
  // The receding outlines of the perspective shadows: narrower (3) or wider (4) with each step.
  const auto perspective = [&](bool grow) {
    if (n == 0) return;
    const double s = std::abs(dx) / n, t = dy / n;
    CDRect copy = r;
    for (int i = 1; i <= n; ++i) {
      copy.right = grow ? copy.right + 2 * s : std::max(copy.left, copy.right - 2 * s);
      WriteOutline(piece, shape, copy, indent, first, kStrokeWeight, attributes, CString(), grow ? -i * s : i * s, i * t);
      out += piece;
    }
  };
  switch (type) {
    case SHADOW_DROP:
      if (transparent && rectangle)
        WriteShadowStrips(out, r, shape, first, dx, dy, false, false);
      else
        WriteShadowShape(out, r, shape, first, dx, dy);
      break;
    case SHADOW_CONTINUOUS_DROP:
      if (rectangle && (dx == 0 || dy == 0))
        WriteShadowStrips(out, r, shape, first, dx, dy, false, !transparent);
      else
        WriteShadowStrokes(out, r, shape, LINE_SOLID, first, dx, dy);
      break;
    case SHADOW_DIFFUSE_LIGHT_DROP:
      if (dy == 0 && !transparent) break;
      if (rectangle && dx == 0) {
        WriteShadowStrips(out, r, shape, first, dx, dy, false, !transparent);
      } else if (rectangle && dy == 0) {
        WriteShadowShape(out, CDRect(r.left, r.top, r.left + dx, r.bottom), SHAPE_RECTANGLE, first, 0, 0);
        WriteShadowShape(out, CDRect(r.right - dx, r.top, r.right, r.bottom), SHAPE_RECTANGLE, first, 0, 0);
      } else {
        perspective(false);
      }
      break;
    case SHADOW_POINT_LIGHT_DROP:
      if (dx == 0 && dy == 0) break;
      if (rectangle && dx == 0) {
        WriteShadowStrips(out, r, shape, first, dx, dy, false, false);
      } else if (rectangle && dy == 0) {
        WriteShadowShape(out, CDRect(r.left - std::abs(dx), r.top, r.left, r.bottom), SHAPE_RECTANGLE, first, 0, 0);
        WriteShadowShape(out, CDRect(r.right, r.top, r.right + std::abs(dx), r.bottom), SHAPE_RECTANGLE, first, 0, 0);
      } else {
        perspective(true);
      }
      break;
    case SHADOW_RAISED_LINE:
    case SHADOW_SUNKEN_LINE: {
      const bool raised = type == SHADOW_RAISED_LINE;
      WriteShadowStrokes(out, r, shape, LINE_SOLID, raised ? first : second, dx, dy);
      WriteShadowStrokes(out, r, shape, LINE_SOLID, raised ? second : first, -dx, -dy);
      break;
    }
    case SHADOW_RAISED:
    case SHADOW_SUNKEN: {
      const COLORREF a = type == SHADOW_RAISED ? first : second, b = type == SHADOW_RAISED ? second : first;
      if (rectangle) {
        WriteShadowStrips(out, r, shape, a, dx, dy, true, true);
        WriteShadowStrips(out, r, shape, b, -dx, -dy, true, true);
      } else if (!transparent) {
        WriteShadowShape(out, r, shape, a, dx, dy);
        WriteShadowShape(out, r, shape, b, -dx, -dy);
      }
      break;
    }
    case SHADOW_LINE: {
      double weight = style.GetBorderWidth();
      if (CZTBoxStyle::IsDoubleBorder(style.GetBorderStyle())) {
        CDRect outer, innerRect;
        double second = 0.0;
        BorderBoxInfo(style, CDRect(0, 0, 1, 1), outer, innerRect, weight, second);
      }
      WriteOutline(piece, shape, r, indent, first, weight, attributes, CString(), dx, dy);
      out += piece;
      break;
    }
    default: break;
  }
}
