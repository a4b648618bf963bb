#pragma once

#include <list>
#include <vector>

#include "layout/LayoutGeometry.h"
#include "layout/NodePool.h"

namespace nsLayout {

// Comparison of an existing x with a new x: positive when the new one is the outer one.
int Lefter(int existing, int fresh);
int Righter(int existing, int fresh);

// The outline of an area in layout units: a bounding rectangle and a left and a right bound, each
// a list of vertical segments sorted from top to bottom. Subtrees are packed against each other by
// their outlines. Both bounds carry a pending offset, so moving an outline costs nothing and a
// consumed outline hands its segments over without copying them.
class CLayoutRects {
public:
  struct CBoundSegment {
    int x = 0;
    int top = 0;
    int bottom = 0;
    bool operator==(const CBoundSegment&) const = default;
  };

  template <int (*Compare)(int, int)>
  class CBound {
  public:
    using List = std::list<CBoundSegment, CNodePool<CBoundSegment>>;
    using Cursor = typename List::iterator;

    void Clear();
    bool IsEmpty() const { return m_list.empty(); }
    Cursor Begin() { return m_list.begin(); }
    // Merges one segment given in absolute units; the cursor only moves forward.
    void Insert(CBoundSegment seg, Cursor& cursor);
    // Inserts every segment of the other bound moved by (dx, dy); with consume the other bound is
    // emptied and its segments are taken over where they no longer interact with this one.
    void MergeShifted(CBound& other, int dx, int dy, bool consume);
    void OffsetAll(int dx, int dy) {
      m_dx += dx;
      m_dy += dy;
    }
    int Leftmost() const;
    int Rightmost() const;
    // Called on the right bound of the placed outline with the left bound of the outline to be
    // placed: the shift that keeps the gap wherever the two overlap in height.
    int Need(const CBound<Lefter>& left, int shift, int gap) const;
    // Moves everything above y into the other bound.
    template <int (*Other)(int, int)>
    void CutAbove(int y, CBound<Other>& other);
    std::vector<CBoundSegment> Segments() const;
    CBoundSegment Front() const { return Abs(m_list.front()); }
    CBoundSegment Back() const { return Abs(m_list.back()); }

    CBoundSegment Abs(const CBoundSegment& s) const { return {s.x + m_dx, s.top + m_dy, s.bottom + m_dy}; }

  private:
    template <int (*Other)(int, int)>
    friend class CBound;
    void InsertStored(CBoundSegment n, Cursor& cursor);
    void Rebias(int dx, int dy);

    List m_list;
    int m_dx = 0;  // pending offset of every stored segment
    int m_dy = 0;
  };

  CLayoutRects() = default;
  CLayoutRects(const CLayoutRects&) = default;
  CLayoutRects& operator=(const CLayoutRects&) = default;

  void Reset(bool empty = true);
  void AddRect(const LRect& rect);
  void SetRect(LRect rect);  // by value: callers pass Rect() itself
  void ClearBounds();
  void Merge(CLayoutRects& other, bool consume = false);
  void MergeOffset(CLayoutRects& other, int dx, int dy, bool consume = false);
  void Offset(int dx, int dy) {
    if (m_bEmpty)
      return;
    m_rect.Offset(dx, dy);
    m_left.OffsetAll(dx, dy);
    m_right.OffsetAll(dx, dy);
  }
  bool Separation(const CLayoutRects& other, int& shift, int gap) const;
  void SplitAbove(int y, CLayoutRects& other);

  bool IsEmpty() const { return m_bEmpty; }
  const LRect& Rect() const { return m_rect; }
  std::vector<CBoundSegment> LeftSegments() const { return m_left.Segments(); }
  std::vector<CBoundSegment> RightSegments() const { return m_right.Segments(); }

private:
  LRect m_rect;
  bool m_bEmpty = true;
  CBound<Lefter> m_left;
  CBound<Righter> m_right;
};

}  // namespace nsLayout
