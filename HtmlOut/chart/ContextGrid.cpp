// The grid lines between the rows and columns of a box's content.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "VLZtxx/records/CBackground.h"
#include "VLZtxx/records/CLineStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/elements/content/CZTBoxLayoutInfo.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "chart/CHtmlChartContext.h"
#include "vlx/ILSBoxLayout.h"

namespace {

// Extent codes of a grid line's style: across the whole box; others stay inside the content.
constexpr int32_t kRowAcrossBox = 3;
constexpr int32_t kColumnAcrossBox = 5;
constexpr double kTolerance = 1e-6;

bool Separator(vlxl6::ILSBoxLayout* layout, int index, bool horizontal, CLineStyle& line) {
  return horizontal ? layout->GetRowSeparator(index, line) : layout->GetColumnSeparator(index, line);
}

// Left and top edges inside, right and bottom outside.
bool Inside(const CDRect& r, const CDPoint& p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

bool CHtmlChartContext::SplitLineAtMergedCells(const CGridLine& line, const std::vector<CDRect>& merged,
                                               bool horizontal, std::vector<CGridLine>& pieces) {
  pieces.assign(1, line);
  bool cut = false;
  for (const CDRect& m : merged) {
    std::vector<CGridLine> kept;
    for (const CGridLine& piece : pieces) {
      const double across = horizontal ? piece.from.y : piece.from.x;
      const double low = horizontal ? m.top : m.left, high = horizontal ? m.bottom : m.right;
      if (across < low || across > high) {
        kept.push_back(piece);
        continue;
      }
      const double mStart = horizontal ? m.left : m.top, mEnd = horizontal ? m.right : m.bottom;
      double start = horizontal ? piece.from.x : piece.from.y, end = horizontal ? piece.to.x : piece.to.y;
      if (start > end) std::swap(start, end);
      if (end < mStart || start > mEnd) {
        kept.push_back(piece);
        continue;
      }
      cut = true;
      const auto make = [&](double a, double b) {
        return horizontal ? CGridLine{{a, across}, {b, across}} : CGridLine{{across, a}, {across, b}};
      };
      if (start < mStart - kTolerance) kept.push_back(make(start, mStart));
      if (end > mEnd + kTolerance) kept.push_back(make(mEnd, end));
    }
    pieces = std::move(kept);
  }
  return cut;
}

void CHtmlChartContext::ClipLineToShape(EBoxShape shape, bool horizontal, const CDRect& s, CDPoint& from, CDPoint& to) {
  const double cx = (s.left + s.right) / 2, cy = (s.top + s.bottom) / 2;
  const double a = s.Width() / 2, b = s.Height() / 2;
  if (shape == SHAPE_TRIANGLE || shape == SHAPE_CIRCLE_IN_TRIANGLE) {
    if (s.Height() <= 0 || a <= 0) return;
    // The left side rises from the bottom-left corner to the apex at (cx, top).
    if (horizontal) {
      const double x = s.left + a * (s.bottom - from.y) / s.Height();
      from.x = x;
      to.x = 2 * cx - x;
    } else {
      const double x = from.x > cx ? 2 * cx - from.x : from.x;
      from.y = s.bottom - s.Height() * (x - s.left) / a;
    }
  } else if (shape == SHAPE_CIRCLE) {
    if (a <= 0 || b <= 0) return;
    const double t = horizontal ? (from.y - cy) / b : (from.x - cx) / a;
    const double reach = std::sqrt(std::max(0.0, 1 - t * t));
    if (horizontal) {
      from.x = cx + a * reach;
      to.x = cx - a * reach;
    } else {
      from.y = cy + b * reach;
      to.y = cy - b * reach;
    }
  }
}

void CHtmlChartContext::WriteBoxGridLines(CString& out, CZTBox& box) {
  out.Empty();
  CZTBoxLayoutInfo* layout = box.GetBoxLayoutInfo();
  vlxl6::ILSBoxLayout* grid = layout ? layout->GetLSBoxLayout() : nullptr;
  if (!grid || !box.GetXPosition() || !m_chart) return;
  const CZTBoxStyle style(&box, false);
  CDRect outer = box.GetRect(false);
  ToPageRect(outer);
  outer.top += layout->GetAboveHeight();
  outer.bottom -= layout->GetBelowHeight();
  CDRect inner = box.GetInnerRect();
  ToPageRect(inner);
  const double halfBorder = style.GetBorderWidth() / 2;
  outer.DeflateRect(halfBorder, halfBorder);

  std::vector<CDRect> merged;
  if (layout->IsHasMergedCells()) {
    for (const auto& element : layout->GetElements()) {
      CDRect clip;
      if (element->IsMerge() && !element->IsAboveOrBelow() &&
          layout->GetMergeCellClipRect(element.get(), outer, inner, clip))
        merged.push_back(clip);
    }
  }
  const auto write = [&](const CGridLine& line, const CLineStyle& look) {
    std::vector<CGridLine> pieces(1, line);
    if (!merged.empty()) SplitLineAtMergedCells(line, merged, line.from.y == line.to.y, pieces);
    CString piece;
    for (const CGridLine& p : pieces) {
      WriteConnectorSegment(piece, p.from, p.to, &look, nullptr);
      out += piece;
    }
  };
  const auto lineStyle = [&](int index, bool horizontal, CLineStyle& look) {
    if (!Separator(grid, index, horizontal, look)) return false;
    if (look.color == CBackground::kNoColor) look.color = style.GetBorderColor();
    return true;
  };

  // The grid moves past every boundary, whether or not it draws a line there, as the chart does.
  double y = inner.top + layout->GetInnerExtraHeight() + layout->GetContentOffset();
  for (int i = 0; i + 1 < layout->GetRowCount(); ++i) {
    const double gap = layout->GetHGridlineHeight(i);
    y += layout->GetRowHeight(i) + gap / 2;
    CLineStyle look;
    if (lineStyle(i, true, look)) {
      CGridLine line{{inner.left, y}, {inner.right, y}};
      if (look.direction == kRowAcrossBox) {
        line = {{outer.left, y}, {outer.right, y}};
        ClipLineToShape(style.GetBoxShape(), true, outer, line.from, line.to);
      }
      write(line, look);
    }
    y += gap / 2;
  }
  double x = inner.left;
  for (int j = 0; j + 1 < layout->GetColumnCount(); ++j) {
    const double gap = layout->GetVGridlineWidth(j);
    x += layout->GetColumnWidth(j) + gap / 2;
    CLineStyle look;
    if (lineStyle(j, false, look)) {
      CGridLine line{{x, inner.top}, {x, inner.bottom}};
      if (look.direction == kColumnAcrossBox) {
        line = {{x, outer.top}, {x, outer.bottom}};
        ClipLineToShape(style.GetBoxShape(), false, outer, line.from, line.to);
      }
      // A fixed-size box cuts its columns off at its edge.
      if (box.IsFixedSize() && !Inside(outer, line.from) && !Inside(outer, line.to)) break;
      write(line, look);
    }
    x += gap / 2;
  }
  CString cells;
  WriteCellBorders(cells, box);
  out += cells;
}
