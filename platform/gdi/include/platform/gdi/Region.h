#pragma once
// An area: infinite, or the outline of paths combined with the usual set operations. Curves are
// flattened when areas are combined.
#include <memory>

#include "platform/gdi/GraphicsPath.h"

namespace Gdiplus {

class Graphics;

class Region {
public:
  Region() = default;
  explicit Region(const RectF& rect);
  explicit Region(const GraphicsPath* path);
  Region* Clone() const { return new Region(*this); }

  Status MakeInfinite();
  Status MakeEmpty();
  Status Intersect(const RectF& rect) { return Intersect(Region(rect)); }
  Status Intersect(const GraphicsPath* path) { return path ? Intersect(Region(path)) : InvalidParameter; }
  Status Intersect(const Region* region) { return region ? Intersect(*region) : InvalidParameter; }
  Status Union(const RectF& rect) { return Union(Region(rect)); }
  Status Union(const GraphicsPath* path) { return path ? Union(Region(path)) : InvalidParameter; }
  Status Union(const Region* region) { return region ? Union(*region) : InvalidParameter; }
  Status Exclude(const RectF& rect) { return Exclude(Region(rect)); }
  Status Exclude(const GraphicsPath* path) { return path ? Exclude(Region(path)) : InvalidParameter; }
  Status Exclude(const Region* region) { return region ? Exclude(*region) : InvalidParameter; }
  Status Xor(const Region* region);
  Status Translate(REAL dx, REAL dy);
  Status Transform(const Matrix* matrix);
  Status GetBounds(RectF* rect, const Graphics* graphics = nullptr) const;
  BOOL IsVisible(const PointF& point, const Graphics* graphics = nullptr) const;
  BOOL IsVisible(const RectF& rect, const Graphics* graphics = nullptr) const;
  BOOL IsEmpty(const Graphics* graphics = nullptr) const;
  BOOL IsInfinite(const Graphics* = nullptr) const { return m_infinite; }
  Status GetLastStatus() const { return Ok; }

  Status Intersect(const Region& other);
  Status Union(const Region& other);
  Status Exclude(const Region& other);
  // The outline; meaningless for an infinite region.
  const GraphicsPath& Path() const { return m_path; }

private:
  bool m_infinite = true;
  GraphicsPath m_path;
};

}  // namespace Gdiplus
