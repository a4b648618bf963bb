#include "layout/LayoutRects.h"

#include <algorithm>
#include <climits>

namespace nsLayout {

int Lefter(int existing, int fresh) { return existing - fresh; }
int Righter(int existing, int fresh) { return fresh - existing; }

template <int (*Compare)(int, int)>
void CLayoutRects::CBound<Compare>::Clear() {
  if (m_head != kNil)
    Clear(CBoundPool::Local());
}

template <int (*Compare)(int, int)>
void CLayoutRects::CBound<Compare>::Clear(CBoundPool pool) {
  if (m_head != kNil)
    pool.GiveList(m_head, m_tail);
  m_head = m_tail = kNil;
  m_size = 0;
  m_dx = m_dy = 0;
}

template <int (*Compare)(int, int)>
void CLayoutRects::CBound<Compare>::SetOnly(CBoundPool pool, const CBoundSegment& seg) {
  Clear(pool);
  if (seg.top >= seg.bottom)
    return;
  m_head = m_tail = pool.Take(seg, kNil);
  m_size = 1;
}

template <int (*Compare)(int, int)>
CLayoutRects::CBound<Compare>& CLayoutRects::CBound<Compare>::operator=(const CBound& other) {
  if (this != &other) {
    Clear();
    CopyFrom(other);
  }
  return *this;
}

template <int (*Compare)(int, int)>
CLayoutRects::CBound<Compare>& CLayoutRects::CBound<Compare>::operator=(CBound&& other) noexcept {
  if (this != &other) {
    Clear();
    TakeFrom(other);
  }
  return *this;
}

template <int (*Compare)(int, int)>
void CLayoutRects::CBound<Compare>::CopyFrom(const CBound& other) {
  if (other.m_head == kNil)
    return;
  const CBoundPool pool = CBoundPool::Local();
  Cursor end{kNil, kNil};
  for (uint32_t i = other.m_head; i != kNil; i = Next(pool, i))
    InsertBefore(pool, end, Seg(pool, i));
  m_dx = other.m_dx;
  m_dy = other.m_dy;
}

template <int (*Compare)(int, int)>
void CLayoutRects::CBound<Compare>::TakeFrom(CBound& other) {
  m_head = other.m_head;
  m_tail = other.m_tail;
  m_size = other.m_size;
  m_dx = other.m_dx;
  m_dy = other.m_dy;
  other.m_head = other.m_tail = kNil;
  other.m_size = 0;
  other.m_dx = other.m_dy = 0;
}

// Inline in the loops that store and drop segments, which run for every segment merged.
template <int (*Compare)(int, int)>
[[gnu::always_inline]] inline void CLayoutRects::CBound<Compare>::InsertBefore(CBoundPool pool, Cursor& c,
                                                                              const CBoundSegment& stored) {
  const uint32_t i = pool.Take(stored, c.at);
  Link(pool, c.prev) = i;
  if (c.at == kNil)
    m_tail = i;
  c.prev = i;
  ++m_size;
}

template <int (*Compare)(int, int)>
[[gnu::always_inline]] inline void CLayoutRects::CBound<Compare>::Erase(CBoundPool pool, Cursor& c) {
  const uint32_t next = Next(pool, c.at);
  Link(pool, c.prev) = next;
  if (next == kNil)
    m_tail = c.prev;
  pool.Give(c.at);
  c.at = next;
  --m_size;
}

template <int (*Compare)(int, int)>
void CLayoutRects::CBound<Compare>::PopFront(CBoundPool pool) {
  Cursor front = Begin();
  Erase(pool, front);
}

template <int (*Compare)(int, int)>
void CLayoutRects::CBound<Compare>::SetBoxAndStem(CBoundPool pool, const CBoundSegment& box, CBoundSegment stem) {
  Cursor end = Begin();
  if (box.top < box.bottom) {
    if (box.x == stem.x)
      stem.top = box.top;
    else
      InsertBefore(pool, end, {box.x - m_dx, box.top - m_dy, box.bottom - m_dy});
  }
  InsertBefore(pool, end, {stem.x - m_dx, stem.top - m_dy, stem.bottom - m_dy});
}

template <int (*Compare)(int, int)>
void CLayoutRects::CBound<Compare>::Insert(CBoundSegment seg, Cursor& cursor) {
  Insert(CBoundPool::Local(), seg, cursor);
}

template <int (*Compare)(int, int)>
void CLayoutRects::CBound<Compare>::Insert(CBoundPool pool, CBoundSegment seg, Cursor& cursor) {
  InsertStored(pool, {seg.x - m_dx, seg.top - m_dy, seg.bottom - m_dy}, cursor);
}

// Inline in the merging of outlines, where the cursor then stays in registers from one segment
// to the next.
template <int (*Compare)(int, int)>
[[gnu::always_inline]] inline void CLayoutRects::CBound<Compare>::InsertStored(CBoundPool pool, CBoundSegment n,
                                                                              Cursor& cursor) {
  if (n.top >= n.bottom)
    return;
  while (cursor.at != kNil) {
    // Segments never move in the pool, so s stays valid while others are stored.
    CBoundSegment& s = Seg(pool, cursor.at);
    if (s.bottom < n.top) {
      Advance(pool, cursor);
      continue;
    }
    if (s.top >= n.bottom) {
      if (s.x == n.x)
        s.top = n.top;
      else
        InsertBefore(pool, cursor, n);
      return;
    }
    const int d = Compare(s.x, n.x);
    if (d > 0) {
      if (n.top > s.top) {
        if (n.bottom < s.bottom) {
          InsertBefore(pool, cursor, {s.x, s.top, n.top});
          InsertBefore(pool, cursor, n);
          s.top = n.bottom;
          return;
        }
        s.bottom = n.top;
        Advance(pool, cursor);
        continue;
      }
      if (n.bottom < s.bottom) {
        s.top = n.bottom;
        InsertBefore(pool, cursor, n);
        return;
      }
      Erase(pool, cursor);
      continue;
    }
    if (d < 0) {
      if (n.top < s.top)
        InsertBefore(pool, cursor, {n.x, n.top, s.top});
      if (n.bottom <= s.bottom)
        return;
      n.top = s.bottom;
      Advance(pool, cursor);
      continue;
    }
    n.top = std::min(n.top, s.top);
    s.top = n.top;
    if (n.bottom <= s.bottom)
      return;
    Erase(pool, cursor);
  }
  InsertBefore(pool, cursor, n);
}

template <int (*Compare)(int, int)>
void CLayoutRects::CBound<Compare>::Rebias(CBoundPool pool, int dx, int dy) {
  for (uint32_t i = m_head; i != kNil; i = Next(pool, i)) {
    CBoundSegment& s = Seg(pool, i);
    s.x += m_dx - dx;
    s.top += m_dy - dy;
    s.bottom += m_dy - dy;
  }
  m_dx = dx;
  m_dy = dy;
}

template <int (*Compare)(int, int)>
void CLayoutRects::CBound<Compare>::MergeShifted(CBound& other, int dx, int dy, bool consume) {
  const CBoundPool pool = CBoundPool::Local();
  Cursor cursor = Begin();
  Cursor it = other.Begin();
  uint32_t merged = 0;
  // From the other's stored units to this bound's in one step.
  const int sx = other.m_dx + dx - m_dx, sy = other.m_dy + dy - m_dy;
  for (; it.at != kNil; Advance(pool, it), ++merged) {
    if (consume && cursor.at == kNil)
      break;
    const CBoundSegment& a = Seg(pool, it.at);
    InsertStored(pool, {a.x + sx, a.top + sy, a.bottom + sy}, cursor);
  }
  if (!consume)
    return;
  // Past the end of this bound every further segment is appended as it is: the merged ones go
  // back in one list, the rest is handed over, re-basing whichever side is shorter.
  if (merged != 0) {
    pool.GiveList(other.m_head, it.prev);
    other.m_head = it.at;
    other.m_size -= merged;
  }
  if (other.IsEmpty()) {
    other.Clear(pool);
    return;
  }
  if (m_size <= other.m_size) {
    Rebias(pool, other.m_dx + dx, other.m_dy + dy);
  } else {
    other.Rebias(pool, m_dx - dx, m_dy - dy);
  }
  Link(pool, m_tail) = other.m_head;
  m_tail = other.m_tail;
  m_size += other.m_size;
  other.m_head = other.m_tail = kNil;
  other.Clear(pool);
}

template <int (*Compare)(int, int)>
int CLayoutRects::CBound<Compare>::Leftmost() const {
  const CBoundPool pool = CBoundPool::Local();
  int v = INT_MAX;
  for (uint32_t i = m_head; i != kNil; i = Next(pool, i))
    v = std::min(v, Seg(pool, i).x);
  return v + m_dx;
}

template <int (*Compare)(int, int)>
int CLayoutRects::CBound<Compare>::Rightmost() const {
  const CBoundPool pool = CBoundPool::Local();
  int v = INT_MIN;
  for (uint32_t i = m_head; i != kNil; i = Next(pool, i))
    v = std::max(v, Seg(pool, i).x);
  return v + m_dx;
}

template <int (*Compare)(int, int)>
int CLayoutRects::CBound<Compare>::Need(const CBound<Lefter>& left, int shift, int gap) const {
  const CBoundPool pool = CBoundPool::Local();
  uint32_t cursor = m_head;
  for (uint32_t li = left.m_head; li != kNil; li = Next(pool, li))
    if (!NeedAt(pool, cursor, left.Abs(Seg(pool, li)), gap, shift))
      break;
  return shift;
}

template <int (*Compare)(int, int)>
int CLayoutRects::CBound<Compare>::Need(CBoundPool pool, const CBoundSegment* left, int count, int shift,
                                        int gap) const {
  uint32_t cursor = m_head;
  for (int k = 0; k < count; ++k)
    if (!NeedAt(pool, cursor, left[k], gap, shift))
      break;
  return shift;
}

template <int (*Compare)(int, int)>
bool CLayoutRects::CBound<Compare>::NeedAt(CBoundPool pool, uint32_t& cursor, const CBoundSegment& l, int gap,
                                           int& shift) const {
  while (cursor != kNil && Abs(Seg(pool, cursor)).bottom < l.top)
    cursor = Next(pool, cursor);
  if (cursor == kNil)
    return false;  // nothing of this bound lies lower
  for (uint32_t i = cursor; i != kNil; i = Next(pool, i)) {
    const CBoundSegment r = Abs(Seg(pool, i));
    if (r.top > l.bottom)
      break;
    shift = std::max(shift, r.x - l.x + gap);
  }
  return true;
}

template <int (*Compare)(int, int)>
template <int (*Other)(int, int)>
void CLayoutRects::CBound<Compare>::CutAbove(int y, CBound<Other>& other) {
  const CBoundPool pool = CBoundPool::Local();
  auto cursor = other.Begin();
  while (!IsEmpty()) {
    const CBoundSegment s = Abs(Seg(pool, m_head));
    if (s.bottom <= y) {
      other.Insert(pool, s, cursor);
      PopFront(pool);
    } else {
      if (s.top < y) {
        other.Insert(pool, {s.x, s.top, y}, cursor);
        Seg(pool, m_head).top = y - m_dy;
      }
      return;
    }
  }
}

template <int (*Compare)(int, int)>
std::vector<CLayoutRects::CBoundSegment> CLayoutRects::CBound<Compare>::Segments() const {
  const CBoundPool pool = CBoundPool::Local();
  std::vector<CBoundSegment> out;
  out.reserve(m_size);
  for (uint32_t i = m_head; i != kNil; i = Next(pool, i))
    out.push_back(Abs(Seg(pool, i)));
  return out;
}

template class CLayoutRects::CBound<Lefter>;
template class CLayoutRects::CBound<Righter>;

CLayoutRects::CLayoutRects(const CLayoutRects& other)
    : m_rect(other.m_rect), m_nBounds(other.m_nBounds), m_bEmpty(other.m_bEmpty) {
  if (other.HasPoolBounds())
    m_nBounds = CBoundsPool::Make(other.BoundsAt());
}

CLayoutRects& CLayoutRects::operator=(const CLayoutRects& other) {
  if (this != &other) {
    ClearBounds();
    m_rect = other.m_rect;
    m_bEmpty = other.m_bEmpty;
    m_nBounds = other.HasPoolBounds() ? CBoundsPool::Make(other.BoundsAt()) : other.m_nBounds;
  }
  return *this;
}

CLayoutRects::CLayoutRects(CLayoutRects&& other) noexcept
    : m_rect(other.m_rect), m_nBounds(other.m_nBounds), m_bEmpty(other.m_bEmpty) {
  other.m_nBounds = kNoBounds;
}

CLayoutRects& CLayoutRects::operator=(CLayoutRects&& other) noexcept {
  if (this != &other) {
    ClearBounds();
    m_rect = other.m_rect;
    m_bEmpty = other.m_bEmpty;
    m_nBounds = other.m_nBounds;
    other.m_nBounds = kNoBounds;
  }
  return *this;
}

void CLayoutRects::Reset(bool empty) {
  ClearBounds();
  m_rect = {};
  m_bEmpty = empty;
}

// Flat, so that both insertions stay inline on one look-up of the pool.
[[gnu::flatten]] void CLayoutRects::InsertRect(const LRect& rect) {
  if (HasOwnBounds()) {
    if (IsStemBelow(rect)) {
      AddStem(rect);
      return;
    }
    MoveToPool();
  }
  if (m_bEmpty) {
    m_rect = rect;
    m_bEmpty = false;
  } else {
    m_rect.left = std::min(m_rect.left, rect.left);
    m_rect.top = std::min(m_rect.top, rect.top);
    m_rect.right = std::max(m_rect.right, rect.right);
    m_rect.bottom = std::max(m_rect.bottom, rect.bottom);
  }
  // A rectangle without height adds no segment: the bounds, once there, stay as they are.
  if (rect.top >= rect.bottom && HasBounds())
    return;
  CBounds& b = Bounds();
  const CBoundPool pool = CBoundPool::Local();
  b.left.InsertOne(pool, {rect.left, rect.top, rect.bottom});
  b.right.InsertOne(pool, {rect.right, rect.top, rect.bottom});
}

void CLayoutRects::AddStem(const LRect& stem) {
  const uint32_t i = CBoundsPool::Make();
  CBounds& b = CBoundsPool::At(i);
  const CBoundPool pool = CBoundPool::Local();
  b.left.SetBoxAndStem(pool, {m_rect.left, m_rect.top, m_rect.bottom}, {stem.left, stem.top, stem.bottom});
  b.right.SetBoxAndStem(pool, {m_rect.right, m_rect.top, m_rect.bottom}, {stem.right, stem.top, stem.bottom});
  m_nBounds = i;
  m_rect.left = std::min(m_rect.left, stem.left);
  m_rect.right = std::max(m_rect.right, stem.right);
  m_rect.bottom = stem.bottom;
}

void CLayoutRects::MoveToPool() {
  m_nBounds = CBoundsPool::Make();
  MergeOwn(CBoundsPool::At(m_nBounds), *this, 0, 0);
}

// What Reset and AddRect leave, without the pool.
void CLayoutRects::SetRect(LRect rect) {
  ClearBounds();
  m_rect = rect;
  m_bEmpty = false;
  m_nBounds = kOwnBounds;
}

void CLayoutRects::ClearBounds() {
  if (HasPoolBounds())
    CBoundsPool::Drop(m_nBounds);
  m_nBounds = kNoBounds;
}

void CLayoutRects::Merge(CLayoutRects& other, bool consume) { MergeOffset(other, 0, 0, consume); }

void CLayoutRects::MergeOffset(CLayoutRects& other, int dx, int dy, bool consume) {
  if (other.m_bEmpty)
    return;
  if (HasOwnBounds())
    MoveToPool();
  LRect r = other.m_rect;
  r.Offset(dx, dy);
  if (m_bEmpty) {
    m_rect = r;
    m_bEmpty = false;
  } else {
    m_rect.left = std::min(m_rect.left, r.left);
    m_rect.top = std::min(m_rect.top, r.top);
    m_rect.right = std::max(m_rect.right, r.right);
    m_rect.bottom = std::max(m_rect.bottom, r.bottom);
  }
  if (!other.HasBounds())
    return;
  CBounds& b = Bounds();
  if (other.HasOwnBounds()) {
    MergeOwn(b, other, dx, dy);
  } else {
    CBounds& o = CBoundsPool::At(other.m_nBounds);
    b.left.MergeShifted(o.left, dx, dy, consume);
    b.right.MergeShifted(o.right, dx, dy, consume);
  }
  // A consumed outline has given every segment away.
  if (consume)
    other.ClearBounds();
}

// Flat, so that both insertions stay inline.
[[gnu::flatten]] void CLayoutRects::MergeOwn(CBounds& b, const CLayoutRects& other, int dx, int dy) {
  const LRect& r = other.m_rect;
  if (r.top >= r.bottom)
    return;
  const CBoundPool pool = CBoundPool::Local();
  b.left.InsertOne(pool, {r.left + dx, r.top + dy, r.bottom + dy});
  b.right.InsertOne(pool, {r.right + dx, r.top + dy, r.bottom + dy});
}

bool CLayoutRects::Separation(const CLayoutRects& other, int& shift, int gap) const {
  if (m_bEmpty || other.m_bEmpty)
    return false;
  if (m_rect.top > other.m_rect.bottom || m_rect.bottom < other.m_rect.top)
    return false;
  if (m_rect.right + gap <= other.m_rect.left)
    return false;
  if (!HasBounds() || !other.HasBounds())
    return false;
  if (HasOwnBounds())
    return PooledSeparation(other, shift, gap);
  int n;
  if (other.HasOwnBounds()) {
    CBoundSegment left;
    const int count = other.OwnLeft(left);
    n = BoundsAt().right.Need(&left, count, shift, gap);
  } else {
    n = BoundsAt().right.Need(other.BoundsAt().left, shift, gap);
  }
  if (n <= shift)
    return false;
  shift = n;
  return true;
}

// Flat, so that packing a leaf, the most common case, runs as one step.
[[gnu::flatten]] int CLayoutRects::Pack(CLayoutRects& own, CLayoutRects& sub, int gap, int subGap, bool consume) {
  if (sub.IsEmpty() && own.HasOwnBounds() && HasPoolBounds() && !m_bEmpty)
    return PackRect(own, gap, consume);
  int shift = 0;
  Separation(own, shift, gap);
  if (!sub.IsEmpty())
    Separation(sub, shift, subGap);
  MergeOffset(own, shift, 0, consume);
  if (!sub.IsEmpty())
    MergeOffset(sub, shift, 0, consume);
  return shift;
}

inline int CLayoutRects::PackRect(CLayoutRects& own, int gap, bool consume) {
  const LRect r = own.m_rect;
  CBounds& b = CBoundsPool::At(m_nBounds);
  const CBoundPool pool = CBoundPool::Local();
  int shift = 0;
  if (m_rect.top <= r.bottom && m_rect.bottom >= r.top && m_rect.right + gap > r.left && r.top < r.bottom) {
    const CBoundSegment left{r.left, r.top, r.bottom};
    shift = b.right.Need(pool, &left, 1, 0, gap);
  }
  m_rect.left = std::min(m_rect.left, r.left + shift);
  m_rect.top = std::min(m_rect.top, r.top);
  m_rect.right = std::max(m_rect.right, r.right + shift);
  m_rect.bottom = std::max(m_rect.bottom, r.bottom);
  if (r.top < r.bottom) {
    b.left.InsertOne(pool, {r.left + shift, r.top, r.bottom});
    b.right.InsertOne(pool, {r.right + shift, r.top, r.bottom});
  }
  if (consume)
    own.m_nBounds = kNoBounds;
  return shift;
}

bool CLayoutRects::PooledSeparation(const CLayoutRects& other, int& shift, int gap) const {
  CLayoutRects pooled(*this);
  pooled.MoveToPool();
  return pooled.Separation(other, shift, gap);
}

void CLayoutRects::SplitAbove(int y, CLayoutRects& other) {
  if (!HasBounds()) {
    Reset(true);
    return;
  }
  CBounds& b = Bounds();
  CBounds& o = other.Bounds();
  b.left.CutAbove(y, o.left);
  b.right.CutAbove(y, o.right);
  if (b.left.IsEmpty()) {
    Reset(true);
    return;
  }
  m_rect.top = b.left.Front().top;
  m_rect.bottom = b.left.Back().bottom;
  m_rect.left = b.left.Leftmost();
  if (!b.right.IsEmpty())
    m_rect.right = b.right.Rightmost();
}

std::vector<CLayoutRects::CBoundSegment> CLayoutRects::LeftSegments() const {
  if (HasOwnBounds()) {
    CBoundSegment seg;
    return {&seg, &seg + OwnLeft(seg)};
  }
  return HasBounds() ? BoundsAt().left.Segments() : std::vector<CBoundSegment>{};
}

std::vector<CLayoutRects::CBoundSegment> CLayoutRects::RightSegments() const {
  if (HasOwnBounds()) {
    CBoundSegment seg;
    return {&seg, &seg + OwnRight(seg)};
  }
  return HasBounds() ? BoundsAt().right.Segments() : std::vector<CBoundSegment>{};
}

}  // namespace nsLayout
