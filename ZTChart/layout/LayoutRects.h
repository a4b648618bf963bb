#pragma once

#include <cstdint>
#include <vector>

#include "layout/BoundPool.h"
#include "layout/LayoutGeometry.h"
#include "layout/SlotPool.h"

namespace nsLayout {

// Comparison of an existing x with a new x: positive when the new one is the outer one.
int Lefter(int existing, int fresh);
int Righter(int existing, int fresh);

// The outline of an area in layout units: a bounding rectangle and a left and a right bound, each
// a list of vertical segments sorted from top to bottom. Subtrees are packed against each other by
// their outlines. Both bounds carry a pending offset, so moving an outline costs nothing and a
// consumed outline hands its segments over without copying them. The bounds stand in the thread's
// pool, and only while the outline has them, so that an outline without segments is its rectangle.
// An outline that is its rectangle alone, as a leaf's mostly is, keeps no bounds in the pool.
class CLayoutRects {
public:
  using CBoundSegment = nsLayout::CBoundSegment;

  template <int (*Compare)(int, int)>
  class CBound {
  public:
    // A place in the list: the segment there (kNil at the end) and the one before it (kNil at
    // the front).
    struct Cursor {
      uint32_t prev;
      uint32_t at;
    };

    CBound() = default;
    CBound(const CBound& other) { CopyFrom(other); }
    CBound& operator=(const CBound& other);
    CBound(CBound&& other) noexcept { TakeFrom(other); }
    CBound& operator=(CBound&& other) noexcept;
    ~CBound() { Clear(); }

    void Clear();
    // Leaves the one segment given, in absolute units.
    void SetOnly(CBoundPool pool, const CBoundSegment& seg);
    bool IsEmpty() const { return m_head == kNil; }
    Cursor Begin() const { return {kNil, m_head}; }
    // Merges one segment given in absolute units; the cursor only moves forward.
    void Insert(CBoundSegment seg, Cursor& cursor);
    // Merges one segment given in absolute units, from the front, on the pool looked up.
    void InsertOne(CBoundPool pool, const CBoundSegment& seg) {
      Cursor cursor = Begin();
      Insert(pool, seg, cursor);
    }
    // Leaves, in an empty bound, what inserting a box's side and then a stem's side starting at
    // the box's bottom leaves: the two, or one where they are in line or the box has no height.
    void SetBoxAndStem(CBoundPool pool, const CBoundSegment& box, CBoundSegment stem);
    // Inserts every segment of the other bound moved by (dx, dy); with consume the other bound is
    // emptied and its segments are taken over where they no longer interact with this one. Out of
    // line, so that packing, which inlines the rest, stays small.
    [[gnu::noinline]] void MergeShifted(CBound& other, int dx, int dy, bool consume);
    void OffsetAll(int dx, int dy) {
      m_dx += dx;
      m_dy += dy;
    }
    int Leftmost() const;
    int Rightmost() const;
    // Called on the right bound of the placed outline with the left bound of the outline to be
    // placed: the shift that keeps the gap wherever the two overlap in height.
    int Need(const CBound<Lefter>& left, int shift, int gap) const;
    // The same against left segments given in absolute units, from top to bottom.
    int Need(const CBoundSegment* left, int count, int shift, int gap) const {
      return Need(CBoundPool::Local(), left, count, shift, gap);
    }
    int Need(CBoundPool pool, const CBoundSegment* left, int count, int shift, int gap) const;
    // Moves everything above y into the other bound.
    template <int (*Other)(int, int)>
    void CutAbove(int y, CBound<Other>& other);
    std::vector<CBoundSegment> Segments() const;
    CBoundSegment Front() const { return Abs(Seg(CBoundPool::Local(), m_head)); }
    CBoundSegment Back() const { return Abs(Seg(CBoundPool::Local(), m_tail)); }

    CBoundSegment Abs(const CBoundSegment& s) const { return {s.x + m_dx, s.top + m_dy, s.bottom + m_dy}; }

  private:
    template <int (*Other)(int, int)>
    friend class CBound;
    static constexpr uint32_t kNil = CBoundPool::kNil;

    // The steps of an operation, on the pool it looked up.
    static CBoundSegment& Seg(CBoundPool pool, uint32_t i) { return pool.At(i).seg; }
    static uint32_t Next(CBoundPool pool, uint32_t i) { return pool.At(i).next; }
    uint32_t& Link(CBoundPool pool, uint32_t prev) { return prev == kNil ? m_head : pool.At(prev).next; }
    static void Advance(CBoundPool pool, Cursor& c) {
      c.prev = c.at;
      c.at = Next(pool, c.at);
    }
    void Clear(CBoundPool pool);
    // One step of Need: widens the shift for a left segment against this bound from the cursor
    // on, which only moves forward; false once nothing of this bound lies lower.
    bool NeedAt(CBoundPool pool, uint32_t& cursor, const CBoundSegment& l, int gap, int& shift) const;
    void Insert(CBoundPool pool, CBoundSegment seg, Cursor& cursor);
    // Stores a segment before the cursor, which stays on the segment it was on.
    void InsertBefore(CBoundPool pool, Cursor& c, const CBoundSegment& stored);
    // Drops the segment at the cursor, which moves on to the next one.
    void Erase(CBoundPool pool, Cursor& c);
    void PopFront(CBoundPool pool);
    void InsertStored(CBoundPool pool, CBoundSegment n, Cursor& cursor);
    void Rebias(CBoundPool pool, int dx, int dy);
    void CopyFrom(const CBound& other);
    void TakeFrom(CBound& other);

    uint32_t m_head = kNil;
    uint32_t m_tail = kNil;
    uint32_t m_size = 0;
    int m_dx = 0;  // pending offset of every stored segment
    int m_dy = 0;
  };

  struct CBounds {
    CBound<Lefter> left;
    CBound<Righter> right;
  };
  using CBoundsPool = CSlotPool<CBounds>;

  CLayoutRects() = default;
  CLayoutRects(const CLayoutRects& other);
  CLayoutRects& operator=(const CLayoutRects& other);
  CLayoutRects(CLayoutRects&& other) noexcept;
  CLayoutRects& operator=(CLayoutRects&& other) noexcept;
  ~CLayoutRects() { ClearBounds(); }

  void Reset(bool empty = true);
  // A rectangle without height within an outline that is its rectangle, as the stem above a box
  // mostly is, changes nothing, and is told so inline.
  void AddRect(const LRect& rect) {
    if (!HasOwnBounds() || !AddsNothing(rect))
      InsertRect(rect);
  }
  void SetRect(LRect rect);  // by value: callers pass Rect() itself
  void ClearBounds();
  void Merge(CLayoutRects& other, bool consume = false);
  void MergeOffset(CLayoutRects& other, int dx, int dy, bool consume = false);
  void Offset(int dx, int dy) {
    if (m_bEmpty)
      return;
    m_rect.Offset(dx, dy);
    if (HasPoolBounds()) {
      CBounds& b = CBoundsPool::At(m_nBounds);
      b.left.OffsetAll(dx, dy);
      b.right.OffsetAll(dx, dy);
    }
  }
  bool Separation(const CLayoutRects& other, int& shift, int gap) const;
  // Packs a subtree beside this outline: its own outline and the one below it (which may be empty)
  // are kept their gaps away, from no shift, and merged in moved by the shift, which is returned.
  int Pack(CLayoutRects& own, CLayoutRects& sub, int gap, int subGap, bool consume);
  void SplitAbove(int y, CLayoutRects& other);

  bool IsEmpty() const { return m_bEmpty; }
  const LRect& Rect() const { return m_rect; }
  std::vector<CBoundSegment> LeftSegments() const;
  std::vector<CBoundSegment> RightSegments() const;

private:
  static constexpr uint32_t kNoBounds = (1u << 31) - 1;  // beyond any pool
  static constexpr uint32_t kOwnBounds = kNoBounds - 1;   // the bounds are the rectangle's sides

  // The bounds, made on first use.
  CBounds& Bounds() {
    if (m_nBounds == kNoBounds)
      m_nBounds = CBoundsPool::Make();
    else if (m_nBounds == kOwnBounds)
      MoveToPool();
    return CBoundsPool::At(m_nBounds);
  }
  bool HasBounds() const { return m_nBounds != kNoBounds; }
  bool HasOwnBounds() const { return m_nBounds == kOwnBounds; }
  bool HasPoolBounds() const { return m_nBounds < kOwnBounds; }
  const CBounds& BoundsAt() const { return CBoundsPool::At(m_nBounds); }
  // A rectangle without height within the outline, which changes nothing.
  bool AddsNothing(const LRect& rect) const {
    return rect.top >= rect.bottom && rect.left >= m_rect.left && rect.right <= m_rect.right &&
           rect.top >= m_rect.top && rect.bottom <= m_rect.bottom;
  }
  // The own bounds as segments in absolute units; none for a rectangle without height.
  int OwnLeft(CBoundSegment& out) const { return OwnSide(m_rect.left, out); }
  int OwnRight(CBoundSegment& out) const { return OwnSide(m_rect.right, out); }
  int OwnSide(int x, CBoundSegment& out) const {
    out = {x, m_rect.top, m_rect.bottom};
    return m_rect.top < m_rect.bottom ? 1 : 0;
  }
  // A rectangle with height that starts at the bottom of an outline that is its rectangle, as an
  // extended stem is: its bounds are made at once.
  bool IsStemBelow(const LRect& rect) const { return rect.top == m_rect.bottom && rect.top < rect.bottom; }
  void AddStem(const LRect& stem);
  // AddRect of a rectangle that may change the outline.
  void InsertRect(const LRect& rect);
  // Rare in the merging and packing of outlines, so kept out of them.
  [[gnu::noinline]] void MoveToPool();
  static void MergeOwn(CBounds& b, const CLayoutRects& other, int dx, int dy);
  // Pack for a subtree that is its rectangle alone, as a leaf's is, beside an outline with bounds
  // in the pool: the steps of Separation and MergeOffset on one look-up of each pool.
  int PackRect(CLayoutRects& own, int gap, bool consume);
  // Separation for an outline whose bounds are its rectangle's sides, on a copy with the bounds
  // in the pool; rare, so kept out of the packing.
  [[gnu::noinline]] bool PooledSeparation(const CLayoutRects& other, int& shift, int gap) const;

  LRect m_rect;
  // One word for both, so that the outline is 20 bytes.
  uint32_t m_nBounds : 31 = kNoBounds;
  uint32_t m_bEmpty : 1 = true;
};

}  // namespace nsLayout
